// The Dos facade: every service call goes to the service that does it.
#include "platform/dos/dos.h"

#include "platform/dos/dos_services.h"

namespace platform {

// Forwards each call to the service that does the work, held in one Services object that takes the
// machine, the console and lent_ by reference. lent_ is declared before services_, so it exists
// before the services are built and outlives them. RuleScope and Subject change shared state in
// the error service and put it back when they end, so they must end in the reverse of the order
// they began.
Dos::Dos(Machine& m, Console& console) : services_(std::make_unique<Services>(m, console, lent_)) {}

// Defined here because Services is only forward-declared in dos.h, and destroying the unique_ptr
// needs the complete type.
Dos::~Dos() = default;

// ---- error rules ------------------------------------------------------------------------

Dos::RuleScope::RuleScope(Dos& dos, ErrorRule rule)
    : dos_(dos), previous_(dos.services_->errors.Install(std::move(rule))) {}
// Install hands back the rule it replaced. With rule B installed inside A's scope, the end of B's
// scope puts A back, also when an exception unwinds the routine.
Dos::RuleScope::~RuleScope() { dos_.services_->errors.Install(std::move(previous_)); }

// The name is copied into a string, so the caller's view need not outlive this constructor.
Dos::Subject::Subject(Dos& dos, std::string_view name)
    : dos_(dos), previous_(dos.services_->errors.SetSubject(std::string(name))) {}
Dos::Subject::~Subject() { dos_.services_->errors.SetSubject(std::move(previous_)); }

// The answer is only a decision: the caller has to repeat or skip the failed step itself.
Resume Dos::Raise(int n) { return services_->errors.Raise(n); }

// ---- files on channels --------------------------------------------------------------------

int Dos::FreeFile() { return services_->channels.FreeFile(); }
void Dos::Open(const std::string& dos_name, FileMode mode, int channel) {
  services_->channels.Open(dos_name, mode, channel);
}
void Dos::Close(int channel) { services_->channels.Close(channel); }
void Dos::CloseAll() { services_->channels.CloseAll(); }
std::string Dos::InputField(int channel) { return services_->channels.InputField(channel); }
int16_t Dos::InputInteger(int channel) { return services_->channels.InputInteger(channel); }
std::string Dos::LineInput(int channel) { return services_->channels.LineInput(channel); }
void Dos::LineInput(int channel, std::string& line) {
  services_->channels.LineInput(channel, line);
}
bool Dos::Eof(int channel) { return services_->channels.Eof(channel); }
int32_t Dos::Lof(int channel) { return services_->channels.Lof(channel); }
int32_t Dos::LineEnds(int channel, int32_t pos, int longest, std::vector<LineEndMark>& ends) {
  return services_->channels.LineEnds(channel, pos, longest, ends);
}
std::string Dos::ReadBlock(int channel, int32_t pos, int n) {
  return services_->channels.ReadBlock(channel, pos, n);
}
// Reached from the inline ReadBlock when the block is not wholly inside the lent window. With a
// window over offsets 0 to 65536, pos 65530 and n 10 give at 65529 and an end of 65539, so the
// call comes here.
int Dos::ReadBlockChecked(int channel, int32_t pos, int n, std::string_view& bytes) {
  return services_->channels.ReadBlockChecked(channel, pos, n, bytes);
}
void Dos::Write(int channel, std::string_view text, bool new_line) {
  services_->channels.Write(channel, text, new_line);
}
std::string Dos::IoctlRead(int channel) { return services_->channels.IoctlRead(channel); }

// ---- directories and drives -------------------------------------------------------------

std::string Dos::Dir(const std::string& pattern) { return services_->directories.Dir(pattern); }
// Continues the search begun by Dir. FindFirst and FindNext keep a search of their own, so the two
// pairs can be interleaved.
std::string Dos::DirNext() { return services_->directories.DirNext(); }
bool Dos::FindFirst(const std::string& pattern, FindRecord& record) {
  return services_->directories.FindFirst(pattern, record);
}
bool Dos::FindNext(FindRecord& record) { return services_->directories.FindNext(record); }
char Dos::CurrentDrive() const { return services_->drives.CurrentDrive(); }
std::string Dos::CurrentDirectory(char drive) const {
  return services_->drives.CurrentDirectory(drive);
}
void Dos::ChangeDirectory(const std::string& dos_path) {
  services_->drives.ChangeDirectory(dos_path);
}
void Dos::ChangeDrive(char drive) { services_->drives.ChangeDrive(drive); }
std::string Dos::HostPath(const std::string& dos_path) const {
  return services_->drives.HostPath(dos_path);
}
std::string Dos::DosPath(const std::string& host_path) const {
  return services_->drives.DosPath(host_path);
}

// ---- programs ----------------------------------------------------------------------------

int Dos::Shell(const std::string& command_line) { return services_->shell.Shell(command_line); }
const std::vector<std::string>& Dos::ShellMessages() const { return services_->shell.Messages(); }
void Dos::SetCommandCapture(CommandCapture* capture) {
  services_->shell.SetCommandCapture(capture);
}
// Declared [[noreturn]], so the call behind it has to leave by other means than returning, such as
// an exception.
void Dos::Chain(const std::string& dos_program) { services_->starts.Chain(dos_program); }
std::optional<ProgramStart> Dos::PrepareStart(const std::string& dos_program) {
  return services_->starts.Prepare(dos_program);
}
void Dos::End(int exit_code) { services_->starts.End(exit_code); }
// A reference, so what the caller writes goes into the block held by the start service.
HandOverBlock& Dos::HandOver() { return services_->starts.HandOver(); }

}  // namespace platform
