// Inside the DOS services: files on numbered channels (1 to 255), read and
// written as the programs' file statements do. A host file in UTF-8 or EUC-JP
// is read in its Shift-JIS form (text_form.h, text_reader.h).
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/text_form.h"
#include "platform/dos/text_reader.h"

namespace platform {

class Converter;
class Machine;

// One open channel.
struct Channel {
  FileMode mode = FileMode::kInput;
  int fd = -1;
  std::string host_path;
  Converter* device = nullptr;  // a character device of the converter
  bool null_device = false;     // NUL
  // Reading: a window of the file as the program sees it, from byte offset
  // window_start; its bytes are in `buffer`, or in the reader's segment for
  // a file read in its converted form.
  std::string_view window;
  // Made once per channel and never cleared: only the pages a read fills
  // are ever touched.
  std::unique_ptr<char[]> buffer;
  int64_t window_start = 0;
  int64_t pos = 0;     // next byte offset of sequential input / binary reads
  int64_t length = 0;  // binary channels read as they are: the length at open
  // A UTF-8 or EUC-JP file, read as Shift-JIS, or one of ASCII up to where
  // its form is found.
  std::unique_ptr<TextReader> reader;
  // Writing: bytes not yet handed to the host.
  std::string pending;
};

// The channels and what their readers share, as the channel helpers see them.
struct ChannelTable {
  static constexpr int kMaxChannel = 255;
  static constexpr size_t kWindow = 64 * 1024;

  // The converters of host text forms, made on first use and shared by the
  // channels (declared before them: they outlive every reader).
  std::unique_ptr<Cp932Converter> utf8_converter, euc_converter, as_is_converter;
  std::array<std::unique_ptr<Channel>, kMaxChannel + 1> channels;
  // Read-access count of the host (tests and benchmarks): calls and bytes.
  uint64_t read_calls = 0, bytes_read = 0;
  // The form last found for a file's first bytes, and what tells that file
  // and those bytes again: a file opened again unchanged is not judged again.
  struct Judged {
    uint64_t dev = 0, ino = 0, size = 0, window = 0, hash = 0;
    int64_t mtime = 0, ctime = 0;
    bool operator==(const Judged&) const = default;
  };
  Judged judged;
  std::optional<DetectedForm> judged_form;
};

class Channels {
 public:
  Channels(const Drives& drives, ErrorRules& errors, Machine& m, dos_detail::LentWindow& lent)
      : drives_(drives), errors_(errors), m_(m), lent_(lent) {}
  ~Channels() { CloseAll(); }
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  int FreeFile();
  void Open(const std::string& dos_name, FileMode mode, int channel);
  void Close(int channel);
  void CloseAll();
  std::string InputField(int channel);
  int16_t InputInteger(int channel);
  std::string LineInput(int channel);
  void LineInput(int channel, std::string& line);
  bool Eof(int channel);
  int32_t Lof(int channel);
  std::string ReadBlock(int channel, int32_t pos, int n);
  // The block read of Dos::ReadBlock when the block does not lie in the lent
  // window; lends the window the block lies in.
  int ReadBlockChecked(int channel, int32_t pos, int n, std::string_view& bytes);
  int32_t LineEnds(int channel, int32_t pos, int longest, std::vector<LineEndMark>& ends);
  void Write(int channel, std::string_view text, bool new_line);
  std::string IoctlRead(int channel);

  uint64_t ReadCalls() const { return t_.read_calls; }
  uint64_t BytesRead() const { return t_.bytes_read; }

 private:
  // A block read into out: false when the rule let the program go on after
  // an error; got is the number of the file's bytes, the rest are blanks.
  bool ReadInto(int channel, int32_t pos, std::span<char> out, size_t& got);
  void ForgetLent() { lent_.channel = 0; }

  const Drives& drives_;
  ErrorRules& errors_;
  Machine& m_;
  dos_detail::LentWindow& lent_;
  ChannelTable t_;
  std::string block_;               // a block read that does not lie in one window
  std::vector<LineEndByte> found_;  // line ends as a reader finds them
};

}  // namespace platform
