// DOS services: files on numbered channels.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/dos/dos_channels.h"
#include "platform/host/host.h"
#include "platform/host/settings.h"
#include "platform/machine/machine.h"
#include "platform/text/line_end.h"
#include "platform/text/sjis.h"

namespace platform {
namespace {

constexpr int kEnd = -1, kFail = -2;  // Peek results besides a byte
constexpr size_t kFlushAt = 16 * 1024;

bool SameName(std::string a, std::string b) { return UpperAscii(a) == UpperAscii(b); }

}  // namespace

// Channel helpers, free functions over the channels' table.
namespace {

// Reads the window that holds the read position: host bytes as they are, or
// the converted form's segment. 0 or a DOS error number.
int Refill(ChannelTable& d, Channel& c) {
  if (c.reader) return c.reader->Fill(c.pos, c.window, c.window_start);
  c.window = {};
  if (!c.buffer) c.buffer.reset(new char[ChannelTable::kWindow]);
  ssize_t n;
  do n = pread(c.fd, c.buffer.get(), ChannelTable::kWindow, c.pos);
  while (n < 0 && errno == EINTR);
  ++d.read_calls;
  if (n < 0) return errno == EIO ? err::kDiskMedia : err::kDeviceIo;
  d.bytes_read += static_cast<uint64_t>(n);
  c.window = std::string_view(c.buffer.get(), static_cast<size_t>(n));
  c.window_start = c.pos;
  return 0;
}

// The byte at the read position of a sequential or binary channel.
int Peek(ChannelTable& d, Channel& c, int& error) {
  if (c.null_device || c.device || c.fd < 0) return kEnd;
  int64_t off = c.pos - c.window_start;
  if (off < 0 || off >= static_cast<int64_t>(c.window.size())) {
    if (int e = Refill(d, c)) {
      error = e;
      return kFail;
    }
    off = c.pos - c.window_start;
    if (off < 0 || off >= static_cast<int64_t>(c.window.size())) return kEnd;
  }
  unsigned char b = static_cast<unsigned char>(c.window[static_cast<size_t>(off)]);
  if (b == 0x1A && c.mode == FileMode::kInput) return kEnd;  // DOS end-of-text mark
  return b;
}

// Hands the pending bytes to the host; what was written leaves pending, so a
// retry goes on where the failure came.
int Flush(Channel& c) {
  size_t done = 0;
  int e = WriteAll(c.fd, c.pending, &done);
  c.pending.erase(0, done);
  if (!e) return 0;
  return e == ENOSPC || e == EDQUOT ? err::kDiskFull : e == EIO ? err::kDiskMedia : err::kDeviceIo;
}

void Discard(std::unique_ptr<Channel>& c) {
  if (!c) return;
  if (c->fd >= 0) {
    if (!c->pending.empty()) Flush(*c);
    close(c->fd);
  }
  c.reset();
}

// Reads one item of field input; error set on failure.
std::string ReadField(ChannelTable& d, Channel& c, bool numeric, int& error) {
  std::string out;
  int b = Peek(d, c, error);
  while (b == ' ' || (numeric && (b == '\r' || b == '\n'))) {
    ++c.pos;
    b = Peek(d, c, error);
  }
  if (b == kFail) return out;
  if (b == kEnd) {
    error = err::kInputPastEnd;
    return out;
  }
  if (b == '"') {
    ++c.pos;
    while ((b = Peek(d, c, error)) >= 0 && b != '"') {
      out += static_cast<char>(b);
      ++c.pos;
    }
    if (b == '"') ++c.pos;
    while ((b = Peek(d, c, error)) == ' ') ++c.pos;
  } else {
    while ((b = Peek(d, c, error)) >= 0 && b != ',' && b != '\r' && b != '\n') {
      out += static_cast<char>(b);
      ++c.pos;
    }
  }
  if (b == ',' || b == '\n') {
    ++c.pos;
  } else if (b == '\r') {
    ++c.pos;
    if (Peek(d, c, error) == '\n') ++c.pos;
  }
  if (b == kFail) out.clear();
  return out;
}

}  // namespace

// ---- opening and closing -----------------------------------------------------------

int Channels::FreeFile() {
  int free = 0;
  Retry(errors_, [&] {
    for (int i = 1; i <= ChannelTable::kMaxChannel && !free; ++i)
      if (!t_.channels[i]) free = i;
    return free ? 0 : err::kTooManyFiles;
  });
  return free;
}

namespace {

// A checksum of a window, eight bytes at a step (the library's string hash
// takes several times as long over 64 KB).
uint64_t WindowSum(std::string_view w) {
  uint64_t h = w.size();
  size_t i = 0;
  for (uint64_t x; i + 8 <= w.size(); i += 8) {
    std::memcpy(&x, w.data() + i, 8);
    h = (h ^ x) * 0x9E3779B97F4A7C15ull;
  }
  for (; i < w.size(); ++i) h = (h ^ static_cast<unsigned char>(w[i])) * 0x100000001B3ull;
  return h;
}

// The form of the file open on c from its first window; a file that is the
// one last judged, unchanged, keeps its form (VELKD reads its document on two
// channels, VELKV looks at its file before it reads it). Only the bytes the
// form is told from are summed.
DetectedForm FormOf(ChannelTable& d, const Channel& c) {
  struct stat st;
  if (fstat(c.fd, &st) != 0) return DetectTextForm(c.window);
  const auto ns = [](const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
  ChannelTable::Judged now{static_cast<uint64_t>(st.st_dev),
                           static_cast<uint64_t>(st.st_ino),
                           static_cast<uint64_t>(st.st_size),
                           c.window.size(),
                           WindowSum(c.window.substr(0, FormSampleEnd(c.window))),
                           ns(st.st_mtim),
                           ns(st.st_ctim)};
  if (!d.judged_form || !(d.judged == now)) {
    d.judged = now;
    d.judged_form = DetectTextForm(c.window);
  }
  return *d.judged_form;
}

// A file opened for reading is shown to the program as Shift-JIS: a UTF-8 or
// EUC-JP file (found from its first bytes, or named by VELK_TEXT_ENCODING)
// in its converted form, any other as it is, its first bytes being the first
// window. A file of ASCII alone for its first window has its form found
// where its first other byte lies. 0 or the DOS error number.
int StartReading(ChannelTable& d, Channel& c) {
  std::optional<TextForm> forced = ForcedTextForm(std::getenv(settings::kTextEncoding));
  if (forced == TextForm::kAsIs) return 0;
  if (int e = Refill(d, c)) return e;
  DetectedForm f =
      forced ? DetectedForm{*forced, *forced == TextForm::kUtf8 ? Utf8BomLength(c.window) : 0}
             : FormOf(d, c);
  auto converter_for = [&d](TextForm form) -> Cp932Converter& {
    std::unique_ptr<Cp932Converter>& converter = form == TextForm::kUtf8    ? d.utf8_converter
                                                 : form == TextForm::kEucJp ? d.euc_converter
                                                                            : d.as_is_converter;
    if (!converter) converter = std::make_unique<Cp932Converter>(form);
    return *converter;
  };
  if (!forced && f.form == TextForm::kAsIs && c.window.size() == ChannelTable::kWindow &&
      AsciiEnd(c.window) == c.window.size()) {
    // ASCII as far as the window goes: the form is found where the first
    // other byte comes.
    c.reader = std::make_unique<TextReader>(c.fd, converter_for, d.read_calls, d.bytes_read);
  } else if (f.form == TextForm::kAsIs) {
    return 0;
  } else {
    c.reader = std::make_unique<TextReader>(c.fd, static_cast<int64_t>(f.bom),
                                            converter_for(f.form), d.read_calls, d.bytes_read);
  }
  c.window = {};
  c.buffer.reset();
  return 0;
}

// Opens a host file for a channel. A file written (a work file such as
// TEMP1.TMP) is never reached through a link that someone else planted: a
// link is followed only when it is the user's own, else the open fails
// with EACCES.
int OpenHost(const std::string& host, int flags, FileMode mode) {
  if (mode != FileMode::kOutput && mode != FileMode::kAppend) return open(host.c_str(), flags);
  int fd = open(host.c_str(), flags | O_NOFOLLOW, 0666);
  if (fd >= 0 || errno != ELOOP) return fd;
  struct stat st;
  if (lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return -1;
  if (st.st_uid != getuid()) {
    errno = EACCES;
    return -1;
  }
  return open(host.c_str(), flags, 0666);
}

// Opens dos_name as a channel record in c; 0 or the DOS error number.
int OpenChannel(ChannelTable& d, const Drives& drives, Machine& m, const std::string& dos_name,
                Channel& c) {
  Resolved r = drives.Resolve(dos_name);
  std::string last = r.parts.empty() ? "" : r.parts.back();
  if (r.error) return r.error;
  if (last == "MS$KANJI" || last == "ATOKF%%%") {
    // The converter's device exists only while a converter is resident.
    if (!m.converter || !SameName(m.converter->DeviceName(), last)) return err::kFileNotFound;
    c.device = m.converter.get();
    return 0;
  }
  if (last == "NUL") {
    c.null_device = true;
    return 0;
  }
  if (r.parts.empty()) return err::kPathFileAccess;
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (c.mode) {
    case FileMode::kInput:
    case FileMode::kBinary: flags |= O_RDONLY; break;
    case FileMode::kOutput: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case FileMode::kAppend: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
  }
  int fd = OpenHost(r.host, flags, c.mode);
  if (fd < 0) return Drives::ErrorOf(errno, r);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return err::kPathFileAccess;  // a directory or a device given as a file
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  c.fd = fd;
  c.host_path = r.host;
  c.length = st.st_size;
  if (c.mode == FileMode::kInput || c.mode == FileMode::kBinary) {
    if (int e = StartReading(d, c)) {
      close(fd);
      c.fd = -1;
      return e;
    }
  }
  return 0;
}

}  // namespace

void Channels::Open(const std::string& dos_name, FileMode mode, int channel) {
  ErrorRules::SubjectScope subject(errors_, dos_name);
  Retry(errors_, [&] {
    if (channel < 1 || channel > ChannelTable::kMaxChannel) return err::kBadFileNumber;
    if (t_.channels[channel]) return err::kFileAlreadyOpen;
    auto c = std::make_unique<Channel>();
    c->mode = mode;
    if (int e = OpenChannel(t_, drives_, m_, dos_name, *c)) return e;
    t_.channels[channel] = std::move(c);
    return 0;
  });
}

void Channels::Close(int channel) {
  ForgetLent();
  if (channel < 1 || channel > ChannelTable::kMaxChannel || !t_.channels[channel]) return;
  Channel& c = *t_.channels[channel];
  if (c.fd >= 0 && !Retry(errors_, [&] { return Flush(c); })) c.pending.clear();
  Discard(t_.channels[channel]);
}

void Channels::CloseAll() {
  ForgetLent();
  for (auto& c : t_.channels) Discard(c);
}

// ---- reading ------------------------------------------------------------------------------

namespace {

// The channel for a service, or the error number why it cannot serve.
Channel* Use(ChannelTable& d, int channel, bool reading, bool binary, int& e) {
  if (channel < 1 || channel > ChannelTable::kMaxChannel || !d.channels[channel]) {
    e = err::kBadFileNumber;
    return nullptr;
  }
  Channel* c = d.channels[channel].get();
  bool ok = reading ? (binary ? c->mode == FileMode::kBinary : c->mode == FileMode::kInput)
                    : (c->mode == FileMode::kOutput || c->mode == FileMode::kAppend);
  if (c->device || c->null_device) ok = true;
  if (!ok) {
    e = err::kBadFileMode;
    return nullptr;
  }
  return c;
}

}  // namespace

std::string Channels::InputField(int channel) {
  std::string field;
  Retry(errors_, [&] {
    int e = 0;
    if (Channel* c = Use(t_, channel, true, false, e)) {
      int64_t start = c->pos;
      field = ReadField(t_, *c, false, e);
      if (e) c->pos = start, field.clear();
    }
    return e;
  });
  return field;
}

namespace {

// The number a field reads as (leading blanks and a sign allowed, digits up to
// the first other byte); err::kOverflow past 16 bits.
int ParseInteger(const std::string& s, int16_t& value) {
  size_t i = s.find_first_not_of(' ');
  long v = 0;
  bool neg = false;
  if (i != std::string::npos && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v <= 100000; ++i) v = v * 10 + (s[i] - '0');
  if (neg) v = -v;
  if (v < INT16_MIN || v > INT16_MAX) return err::kOverflow;
  value = static_cast<int16_t>(v);
  return 0;
}

}  // namespace

int16_t Channels::InputInteger(int channel) {
  int16_t value = 0;
  Retry(errors_, [&] {
    int e = 0;
    if (Channel* c = Use(t_, channel, true, false, e)) {
      int64_t start = c->pos;
      std::string s = ReadField(t_, *c, true, e);
      if (e)
        c->pos = start;
      else
        e = ParseInteger(s, value);
    }
    return e;
  });
  return value;
}

std::string Channels::LineInput(int channel) {
  std::string line;
  LineInput(channel, line);
  return line;
}

void Channels::LineInput(int channel, std::string& line) {
  Retry(errors_, [&] {
    line.clear();
    int e = 0;
    if (Channel* c = Use(t_, channel, true, false, e)) {
      int64_t start = c->pos;
      int b = Peek(t_, *c, e);
      if (b == kEnd) e = err::kInputPastEnd;
      while (b >= 0 && b != '\r' && b != '\n') {
        // The bytes up to the line end (or the end-of-text mark) go in
        // pieces of the window, each searched at most so far.
        constexpr size_t kPiece = 256;
        std::string_view piece =
            c->window.substr(static_cast<size_t>(c->pos - c->window_start), kPiece);
        const size_t k = std::min(FirstLineEnd(piece, true), piece.size());
        line.append(piece.data(), k);
        c->pos += static_cast<int64_t>(k);
        b = Peek(t_, *c, e);
      }
      if (b == '\n') {
        ++c->pos;
      } else if (b == '\r') {
        ++c->pos;
        if (Peek(t_, *c, e) == '\n') ++c->pos;
      }
      if (e) c->pos = start, line.clear();
    }
    return e;
  });
}

bool Channels::Eof(int channel) {
  if (channel == lent_.channel) ForgetLent();  // the reader may convert further
  bool at_end = true;
  Retry(errors_, [&] {
    if (channel < 1 || channel > ChannelTable::kMaxChannel || !t_.channels[channel])
      return err::kBadFileNumber;
    Channel& c = *t_.channels[channel];
    if (c.mode == FileMode::kBinary && c.reader) {
      bool has = false;
      if (int e = c.reader->Has(c.pos, has)) return e;
      at_end = !has;
    } else if (c.mode == FileMode::kBinary) {
      at_end = c.pos >= c.length;
    } else if (c.mode == FileMode::kInput) {
      int e = 0;
      int b = Peek(t_, c, e);
      if (b == kFail) return e;
      at_end = b == kEnd;
    }
    return 0;
  });
  return at_end;
}

int32_t Channels::Lof(int channel) {
  if (channel == lent_.channel) ForgetLent();
  int64_t length = 0;
  Retry(errors_, [&] {
    if (channel < 1 || channel > ChannelTable::kMaxChannel || !t_.channels[channel])
      return err::kBadFileNumber;
    Channel& c = *t_.channels[channel];
    if (c.fd < 0) return 0;
    if (c.reader) return c.reader->Length(length);
    if (c.mode == FileMode::kBinary) {
      length = c.length;
      return 0;
    }
    if (int e = Flush(c)) return e;
    struct stat st;
    if (fstat(c.fd, &st) != 0) return err::kDeviceIo;
    length = st.st_size;
    return 0;
  });
  return static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX));
}

namespace {

// Copies the bytes from offset at into out as far as the file goes (a file
// read as it is ends at its length at open, so a file that grows or shrinks
// meanwhile never moves the end); the number copied, error set on failure.
size_t CopyBytes(ChannelTable& d, Channel& c, int64_t at, std::span<char> out, int& error) {
  size_t i = 0;
  while (i < out.size()) {
    c.pos = at + static_cast<int64_t>(i);
    if (!c.reader && c.pos >= c.length) break;
    int64_t off = c.pos - c.window_start;
    if (off < 0 || off >= static_cast<int64_t>(c.window.size())) {
      if (Peek(d, c, error) < 0) break;
      off = c.pos - c.window_start;
    }
    size_t k = std::min(out.size() - i, c.window.size() - static_cast<size_t>(off));
    if (!c.reader) k = std::min(k, static_cast<size_t>(c.length - c.pos));
    std::memcpy(out.data() + i, c.window.data() + off, k);
    i += k;
  }
  c.pos = at + static_cast<int64_t>(out.size());
  return i;
}

}  // namespace

bool Channels::ReadInto(int channel, int32_t pos, std::span<char> out, size_t& got) {
  ForgetLent();
  got = 0;
  bool ok = Retry(errors_, [&] {
    int e = 0;
    Channel* c = Use(t_, channel, true, true, e);
    if (!c) return e;
    if (pos < 1) return err::kBadRecordNumber;
    got = CopyBytes(t_, *c, static_cast<int64_t>(pos) - 1, out, e);
    return e;
  });
  if (!ok) got = 0;
  std::memset(out.data() + got, ' ', out.size() - got);
  return ok;
}

int Channels::ReadBlockChecked(int channel, int32_t pos, int n, std::string_view& bytes) {
  ForgetLent();
  const size_t want = static_cast<size_t>(std::max(n, 0));
  size_t got = 0;
  block_.assign(want, ' ');
  bytes = block_;
  if (!ReadInto(channel, pos, block_, got)) return 0;
  Channel& c = *t_.channels[channel];
  const int64_t at = static_cast<int64_t>(pos) - 1, off = at - c.window_start;
  int64_t end = c.window_start + static_cast<int64_t>(c.window.size());
  if (!c.reader) end = std::min(end, c.length);
  if (off >= 0 && at + static_cast<int64_t>(want) <= end) {
    // The block lies in the window: lend it, and the window for the blocks after it.
    lent_ = {channel, c.window.data(), c.window_start, end, &c.pos};
    bytes = c.window.substr(static_cast<size_t>(off), want);
  }
  return static_cast<int>(got);
}

int32_t Channels::LineEnds(int channel, int32_t pos, int longest, std::vector<LineEndMark>& ends) {
  int32_t to = pos;
  auto position = [](int64_t at) {
    return static_cast<int32_t>(std::min<int64_t>(at + 1, INT32_MAX));
  };
  Retry(errors_, [&] {
    int e = 0;
    Channel* c = Use(t_, channel, true, true, e);
    if (!c) return e;
    if (pos < 1) return err::kBadRecordNumber;
    // A file read as it is (or a device): its block reads cost no more,
    // nothing is looked at.
    if (!c->reader) return 0;
    ForgetLent();
    found_.clear();
    const int64_t at = static_cast<int64_t>(pos) - 1;
    int64_t end = at;
    e = c->reader->LineEnds(at, static_cast<size_t>(std::max(longest, 0)), found_, end);
    c->window = {};  // the reader's segments may have moved on
    if (e) return e;
    const size_t had = ends.size();
    ends.resize(had + found_.size());
    for (size_t k = 0; k < found_.size(); ++k)
      ends[had + k] = {position(found_[k].at), found_[k].byte};
    to = position(end);
    return 0;
  });
  return to;
}

std::string Channels::ReadBlock(int channel, int32_t pos, int n) {
  std::string block(static_cast<size_t>(std::max(n, 0)), ' ');
  size_t got = 0;
  if (!ReadInto(channel, pos, block, got)) block.clear();
  return block;
}

// ---- writing ------------------------------------------------------------------------------

void Channels::Write(int channel, std::string_view text, bool new_line) {
  Channel* c = nullptr;
  if (!Retry(errors_, [&] {
        int e = 0;
        c = Use(t_, channel, false, false, e);
        return e;
      }))
    return;
  if (c->null_device || c->device) return;
  c->pending += text;
  if (new_line) c->pending += "\r\n";
  if (c->pending.size() >= kFlushAt && !Retry(errors_, [&] { return Flush(*c); }))
    c->pending.clear();
}

// ---- character devices -------------------------------------------------------------------

std::string Channels::IoctlRead(int channel) {
  std::string control;
  Retry(errors_, [&] {
    if (channel < 1 || channel > ChannelTable::kMaxChannel || !t_.channels[channel])
      return err::kBadFileNumber;
    Converter* dev = t_.channels[channel]->device;
    if (!dev) return err::kIllegalFunction;
    control = dev->ControlString();
    return 0;
  });
  return control;
}

}  // namespace platform
