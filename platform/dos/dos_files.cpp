// DOS services: files on numbered channels.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/dos/dos.h"
#include "platform/dos/dos_state.h"
#include "platform/machine/machine.h"
#include "platform/sjis.h"

namespace platform {
namespace {

constexpr int kOverflow = 6, kBadRecordNumber = 63;
constexpr int kEnd = -1, kFail = -2;  // Peek results besides a byte
constexpr size_t kFlushAt = 16 * 1024;

bool SameName(std::string a, std::string b) { return UpperAscii(a) == UpperAscii(b); }

}  // namespace

// Channel helpers live here as free functions over the impl.
namespace {

// The byte at the read position of a sequential or binary channel.
int Peek(Dos::Impl& d, Channel& c, int& error) {
  if (c.null_device || c.device || c.fd < 0) return kEnd;
  int64_t off = c.pos - c.window_start;
  if (off < 0 || off >= static_cast<int64_t>(c.window.size())) {
    c.window.resize(Dos::Impl::kWindow);
    ssize_t n;
    do n = pread(c.fd, c.window.data(), c.window.size(), c.pos);
    while (n < 0 && errno == EINTR);
    ++d.read_calls;
    if (n < 0) {
      error = errno == EIO ? err::kDiskMedia : err::kDeviceIo;
      c.window.clear();
      return kFail;
    }
    d.bytes_read += static_cast<uint64_t>(n);
    c.window.resize(static_cast<size_t>(n));
    c.window_start = c.pos;
    off = 0;
    if (n == 0) return kEnd;
  }
  unsigned char b = static_cast<unsigned char>(c.window[static_cast<size_t>(off)]);
  if (b == 0x1A && c.mode == FileMode::kInput) return kEnd;  // DOS end-of-text mark
  return b;
}

int Flush(Channel& c) {
  size_t done = 0;
  while (done < c.pending.size()) {
    ssize_t n = write(c.fd, c.pending.data() + done, c.pending.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      c.pending.erase(0, done);
      return errno == ENOSPC || errno == EDQUOT ? err::kDiskFull
             : errno == EIO                     ? err::kDiskMedia
                                                : err::kDeviceIo;
    }
    done += static_cast<size_t>(n);
  }
  c.pending.clear();
  return 0;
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
std::string ReadField(Dos::Impl& d, Channel& c, bool numeric, int& error) {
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

int Dos::FreeFile() {
  for (;;) {
    for (int i = 1; i <= Impl::kMaxChannel; ++i)
      if (!impl_->channels[i]) return i;
    if (Raise(err::kTooManyFiles) == Resume::kNext) return 0;
  }
}

void Dos::Open(const std::string& dos_name, FileMode mode, int channel) {
  for (;;) {
    int e = 0;
    if (channel < 1 || channel > Impl::kMaxChannel) {
      e = err::kBadFileNumber;
    } else if (impl_->channels[channel]) {
      e = err::kFileAlreadyOpen;
    } else {
      Resolved r = impl_->Resolve(dos_name);
      auto c = std::make_unique<Channel>();
      c->mode = mode;
      std::string last = r.parts.empty() ? "" : r.parts.back();
      if (r.error) {
        e = r.error;
      } else if (last == "MS$KANJI" || last == "ATOKF%%%") {
        // The converter's device exists only while a converter is resident.
        if (m_.converter && SameName(m_.converter->DeviceName(), last)) c->device = m_.converter.get();
        else e = err::kFileNotFound;
      } else if (last == "NUL") {
        c->null_device = true;
      } else if (r.parts.empty()) {
        e = err::kPathFileAccess;
      } else {
        int flags = O_CLOEXEC;
        switch (mode) {
          case FileMode::kInput:
          case FileMode::kBinary: flags |= O_RDONLY | O_NONBLOCK; break;
          case FileMode::kOutput: flags |= O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK; break;
          case FileMode::kAppend: flags |= O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK; break;
        }
        int fd = open(r.host.c_str(), flags, 0666);
        struct stat st;
        if (fd < 0) {
          e = Impl::ErrorOf(errno, r);
        } else if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
          close(fd);
          e = err::kPathFileAccess;  // a directory or a device given as a file
        } else {
          fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
          c->fd = fd;
          c->host_path = r.host;
          c->length = st.st_size;
        }
      }
      if (!e) {
        impl_->channels[channel] = std::move(c);
        return;
      }
    }
    if (Raise(e) == Resume::kNext) return;
  }
}

void Dos::Close(int channel) {
  if (channel < 1 || channel > Impl::kMaxChannel || !impl_->channels[channel]) return;
  Channel& c = *impl_->channels[channel];
  while (c.fd >= 0 && !c.pending.empty()) {
    int e = Flush(c);
    if (e && Raise(e) == Resume::kNext) c.pending.clear();
  }
  Discard(impl_->channels[channel]);
}

void Dos::CloseAll() {
  if (!impl_) return;
  for (auto& c : impl_->channels) Discard(c);
}

// ---- reading ------------------------------------------------------------------------------

namespace {

// The channel for a service, or the error number why it cannot serve.
Channel* Use(Dos::Impl& d, int channel, bool reading, bool binary, int& e) {
  if (channel < 1 || channel > Dos::Impl::kMaxChannel || !d.channels[channel]) {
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

std::string Dos::InputField(int channel) {
  for (;;) {
    int e = 0;
    if (Channel* c = Use(*impl_, channel, true, false, e)) {
      int64_t start = c->pos;
      std::string s = ReadField(*impl_, *c, false, e);
      if (!e) return s;
      c->pos = start;
    }
    if (Raise(e) == Resume::kNext) return "";
  }
}

int16_t Dos::InputInteger(int channel) {
  for (;;) {
    int e = 0;
    if (Channel* c = Use(*impl_, channel, true, false, e)) {
      int64_t start = c->pos;
      std::string s = ReadField(*impl_, *c, true, e);
      if (!e) {
        size_t i = s.find_first_not_of(' ');
        long v = 0;
        bool neg = false;
        if (i != std::string::npos && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v <= 100000; ++i) v = v * 10 + (s[i] - '0');
        if (neg) v = -v;
        if (v >= INT16_MIN && v <= INT16_MAX) return static_cast<int16_t>(v);
        e = kOverflow;
      } else {
        c->pos = start;
      }
    }
    if (Raise(e) == Resume::kNext) return 0;
  }
}

std::string Dos::LineInput(int channel) {
  for (;;) {
    int e = 0;
    if (Channel* c = Use(*impl_, channel, true, false, e)) {
      int64_t start = c->pos;
      std::string out;
      int b = Peek(*impl_, *c, e);
      if (b == kEnd) e = err::kInputPastEnd;
      while (b >= 0 && b != '\r' && b != '\n') {
        out += static_cast<char>(b);
        ++c->pos;
        b = Peek(*impl_, *c, e);
      }
      if (b == '\n') {
        ++c->pos;
      } else if (b == '\r') {
        ++c->pos;
        if (Peek(*impl_, *c, e) == '\n') ++c->pos;
      }
      if (!e) return out;
      c->pos = start;
    }
    if (Raise(e) == Resume::kNext) return "";
  }
}

bool Dos::Eof(int channel) {
  for (;;) {
    int e = 0;
    if (channel < 1 || channel > Impl::kMaxChannel || !impl_->channels[channel]) {
      e = err::kBadFileNumber;
    } else {
      Channel& c = *impl_->channels[channel];
      if (c.mode == FileMode::kBinary) return c.pos >= c.length;
      if (c.mode != FileMode::kInput) return true;
      int b = Peek(*impl_, c, e);
      if (b != kFail) return b == kEnd;
    }
    if (Raise(e) == Resume::kNext) return true;
  }
}

int32_t Dos::Lof(int channel) {
  for (;;) {
    int e = 0;
    if (channel < 1 || channel > Impl::kMaxChannel || !impl_->channels[channel]) {
      e = err::kBadFileNumber;
    } else {
      Channel& c = *impl_->channels[channel];
      if (c.fd < 0) return 0;
      if (c.mode == FileMode::kBinary) return static_cast<int32_t>(std::min<int64_t>(c.length, INT32_MAX));
      if (!c.pending.empty()) e = Flush(c);
      struct stat st;
      if (!e && fstat(c.fd, &st) == 0) return static_cast<int32_t>(std::min<int64_t>(st.st_size, INT32_MAX));
      if (!e) e = err::kDeviceIo;
    }
    if (Raise(e) == Resume::kNext) return 0;
  }
}

std::string Dos::ReadBlock(int channel, int32_t pos, int n) {
  for (;;) {
    int e = 0;
    if (Channel* c = Use(*impl_, channel, true, true, e)) {
      if (pos < 1) {
        e = kBadRecordNumber;
      } else {
        std::string out(static_cast<size_t>(std::max(n, 0)), ' ');
        int64_t at = static_cast<int64_t>(pos) - 1;
        for (size_t i = 0; i < out.size() && !e; ++i) {
          c->pos = at + static_cast<int64_t>(i);
          if (c->pos >= c->length) break;
          int b = Peek(*impl_, *c, e);
          if (b >= 0) out[i] = static_cast<char>(b);
        }
        c->pos = at + static_cast<int64_t>(out.size());
        if (!e) return out;
      }
    }
    if (Raise(e) == Resume::kNext) return "";
  }
}

uint64_t Dos::ReadCalls() const { return impl_->read_calls; }
uint64_t Dos::BytesRead() const { return impl_->bytes_read; }

// ---- writing ------------------------------------------------------------------------------

void Dos::Write(int channel, std::string_view text, bool new_line) {
  for (;;) {
    int e = 0;
    if (Channel* c = Use(*impl_, channel, false, false, e)) {
      if (c->null_device || c->device) return;
      c->pending += text;
      if (new_line) c->pending += "\r\n";
      text = {};
      new_line = false;
      if (c->pending.size() < kFlushAt || !(e = Flush(*c))) return;
      if (Raise(e) == Resume::kNext) {
        c->pending.clear();
        return;
      }
      continue;
    }
    if (Raise(e) == Resume::kNext) return;
  }
}

// ---- character devices -------------------------------------------------------------------

std::string Dos::IoctlRead(int channel) {
  for (;;) {
    int e = err::kBadFileNumber;
    if (channel >= 1 && channel <= Impl::kMaxChannel && impl_->channels[channel]) {
      if (Converter* dev = impl_->channels[channel]->device) return dev->ControlString();
      e = err::kIllegalFunction;
    }
    if (Raise(e) == Resume::kNext) return "";
  }
}

}  // namespace platform
