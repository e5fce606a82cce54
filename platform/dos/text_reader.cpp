/*
 * Serves a host file by offsets in its converted form, growing a list of marks one segment at a
 * time until the wanted offset is covered. A request for bytes or line ends then finds its segment
 * by binary search and uses what is kept of it, or reads and converts it again. Reading fills one
 * shared buffer of host bytes, and choosing the form, converting and measuring all work on that
 * buffer, so the read has to come first. The file may change between calls: a segment converted
 * again is compared with its marks, and the later marks are dropped when they disagree.
 */
#include "platform/dos/text_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/text/line_end.h"

namespace platform {

TextReader::TextReader(int fd, int64_t body_start, Cp932Converter& converter, uint64_t& read_calls,
                       uint64_t& bytes_read)
    : fd_(fd), converter_(&converter), read_calls_(read_calls), bytes_read_(bytes_read) {
  // Host offset body_start pairs with converted offset 0. With a converter set and decided_from_
  // at 0, no form is looked for.
  marks_.push_back({body_start, 0});
}

TextReader::TextReader(int fd, ConverterFor pick, uint64_t& read_calls, uint64_t& bytes_read)
    : fd_(fd),
      converter_(nullptr),
      pick_(std::move(pick)),
      read_calls_(read_calls),
      bytes_read_(bytes_read) {
  marks_.push_back({0, 0});
}

int TextReader::Decide(int64_t from, std::string_view bytes, size_t at) {
  // The sample starts at the line of the byte, as a file's first bytes do.
  size_t line = bytes.rfind('\n', at);
  line = line == std::string_view::npos ? 0 : line + 1;
  std::string_view sample = bytes.substr(line, kFormSample);
  std::string more;
  if (sample.size() < kFormSample && line + sample.size() == bytes.size()) {
    // The segment ends before the sample: read the sample on its own.
    more.resize(kFormSample);
    ssize_t n;
    // Read into a string of its own, because bytes is a view of host_ and is still to be
    // converted. If the line starts at 3000 in a first segment of 4096 bytes, only 1096 are left
    // there, so up to 4096 are read from that line on.
    do n = pread(fd_, more.data(), more.size(), from + static_cast<int64_t>(line));
    while (n < 0 && errno == EINTR);
    ++read_calls_;
    if (n < 0) return errno == EIO ? err::kDiskMedia : err::kDeviceIo;
    bytes_read_ += static_cast<uint64_t>(n);
    more.resize(static_cast<size_t>(n));
    sample = more;
  }
  converter_ = &pick_(DetectTextForm(sample).form);
  return 0;
}

int TextReader::ReadHost(size_t s, int64_t from, bool& file_end) {
  const size_t bytes = SegmentBytes(s);
  // The segment read last, wanted again at once (one measured, then
  // converted for its bytes), is taken from the bytes read for it.
  if (from == host_from_ && host_.size() == bytes) {
    // Only a full read passes the size test, so it did not meet the file's end. A short one is
    // read again, which notices a file that has grown.
    file_end = false;
    return 0;
  }
  // Forgotten before the buffer changes, so that a failed read cannot later pass for this
  // segment's bytes.
  host_from_ = -1;
  host_.resize(bytes);
  ssize_t n;
  do n = pread(fd_, host_.data(), host_.size(), from);
  while (n < 0 && errno == EINTR);
  ++read_calls_;
  if (n < 0) return errno == EIO ? err::kDiskMedia : err::kDeviceIo;
  bytes_read_ += static_cast<uint64_t>(n);
  // A short read: the file ends here, as it is now.
  file_end = static_cast<size_t>(n) < bytes;
  host_.resize(static_cast<size_t>(n));
  host_from_ = from;
  return 0;
}

int TextReader::ConvertRead(int64_t from, bool file_end, size_t& consumed, std::string& text) {
  std::string_view bytes(host_);
  text.clear();
  // Before the segment where the form was found the file is ASCII: copied,
  // as when it was first read.
  if (!converter_ || from < decided_from_) {
    size_t ascii = AsciiEnd(bytes);
    if (ascii == bytes.size()) {
      text.assign(bytes);  // the same in every form
      consumed = bytes.size();
      return 0;
    }
    if (int e = Decide(from, bytes, ascii)) return e;
    // Set only once Decide has succeeded; after a failed read the form is looked for again.
    decided_from_ = from;
  }
  consumed = converter_->Convert(bytes, file_end, text);
  // A segment always holds whole characters; should none fit, the bytes go
  // as they are, so that reading always moves on.
  if (consumed == 0 && !bytes.empty()) consumed = converter_->Convert(bytes, true, text);
  return 0;
}

int TextReader::ConvertAt(size_t s, int64_t from, size_t& consumed, bool& file_end,
                          std::string& text) {
  if (int e = ReadHost(s, from, file_end)) return e;
  return ConvertRead(from, file_end, consumed, text);
}

bool TextReader::MeasureRead(int64_t from, int64_t text_at, bool file_end, size_t longest,
                             size_t& consumed, size_t& length, std::vector<LineEndByte>& ends) {
  std::string_view bytes(host_);
  if (!converter_ || from < decided_from_) {
    // ASCII before the form is known reads as it is (see ConvertRead).
    if (AsciiEnd(bytes) != bytes.size()) return false;
    ForEachLineEnd(bytes, [&](size_t i, char b) {
      ends.push_back({text_at + static_cast<int64_t>(i), b});
    });
    consumed = length = bytes.size();
    return true;
  }
  // Nothing consumed from bytes that are there counts as not measurable, which leaves the case to
  // ConvertRead and its forced conversion.
  return converter_->Measure(bytes, file_end, text_at, longest, consumed, length, ends) &&
         (consumed > 0 || bytes.empty());
}

TextReader::Converted& TextReader::Slot() {
  // The slot not used last is given out, so the text used most recently survives the next
  // conversion.
  last_slot_ = 1 - last_slot_;
  return cache_[last_slot_];
}

int TextReader::Extend(bool keep, bool measure, size_t longest) {
  const Mark last = marks_.back();
  size_t consumed = 0;
  bool file_end = false;
  if (int e = ReadHost(marks_.size() - 1, last.host, file_end)) return e;
  if (measure || !keep) {
    std::vector<LineEndByte> ends;
    size_t length = 0;
    if (MeasureRead(last.host, last.text, file_end, longest, consumed, length, ends)) {
      at_end_ = file_end;
      // Only an empty read gets here with nothing consumed. It is also a short read, so at_end_ is
      // now true and the callers' loops stop.
      if (consumed == 0) return 0;
      marks_.push_back(
          {last.host + static_cast<int64_t>(consumed), last.text + static_cast<int64_t>(length)});
      // The new mark ends the segment, so the segment's own number is two below the count of
      // marks.
      if (measure) measured_ = {marks_.size() - 2, std::move(ends)};
      return 0;
    }
  }
  Converted* slot = keep ? &Slot() : nullptr;
  std::string scratch;
  std::string& text = slot ? slot->text : scratch;
  // The slot's old text is about to be overwritten; without this, an error would leave it filed
  // under the old number.
  if (slot) slot->segment = SIZE_MAX;
  if (int e = ConvertRead(last.host, file_end, consumed, text)) return e;
  at_end_ = file_end;
  if (consumed == 0) return 0;
  // The next segment starts at the first byte not consumed, so a cut character is read again
  // whole. In EUC-JP, an ASCII byte and 2047 two-byte characters use 4095 of 4096 bytes, and the
  // next read starts at 4095 with the lone lead byte. A segment of half-width katakana alone gives
  // 4096 host bytes but 2048 converted ones.
  marks_.push_back(
      {last.host + static_cast<int64_t>(consumed), last.text + static_cast<int64_t>(text.size())});
  if (slot) slot->segment = marks_.size() - 2;
  return 0;
}

// Needs a mark behind s, as the result is compared with marks_[s + 1]; callers ensure it by
// passing only segments that hold an offset below the last mark.
int TextReader::Segment(size_t s, const std::string*& text) {
  for (size_t i = 0; i < cache_.size(); ++i) {
    if (cache_[i].segment == s) {
      // A hit counts as use, so Slot will replace the other text next.
      last_slot_ = i;
      text = &cache_[i].text;
      return 0;
    }
  }
  Converted& slot = Slot();
  slot.segment = SIZE_MAX;
  size_t consumed = 0;
  bool file_end = false;
  if (int e = ConvertAt(s, marks_[s].host, consumed, file_end, slot.text)) return e;
  const Mark end{marks_[s].host + static_cast<int64_t>(consumed),
                 marks_[s].text + static_cast<int64_t>(slot.text.size())};
  if (end.host != marks_[s + 1].host || end.text != marks_[s + 1].text) {
    // The file has changed since: the marks from here on follow it as it is now.
    marks_.resize(s + 1);
    if (measured_.segment != SIZE_MAX && measured_.segment >= s) measured_ = {};
    for (Converted& c : cache_)
      if (c.segment != SIZE_MAX && c.segment > s) c.segment = SIZE_MAX;
    if (consumed > 0) marks_.push_back(end);
    // The last mark may no longer be the file's end, so this is set anew; when false, Extend
    // carries on from there.
    at_end_ = file_end || consumed == 0;
  }
  slot.segment = s;
  text = &slot.text;
  return 0;
}

int TextReader::Fill(int64_t pos, std::string_view& bytes, int64_t& start) {
  bytes = {};
  start = pos;
  while (pos >= marks_.back().text && !at_end_)
    if (int e = Extend(true)) return e;
  if (pos < 0 || pos >= marks_.back().text) return 0;
  // Finds the first mark beyond pos; the one before it starts the segment. With marks at 0, 2048
  // and 9000, offset 2048 falls in segment 1.
  auto after = std::upper_bound(marks_.begin(), marks_.end(), pos,
                                [](int64_t p, const Mark& m) { return p < m.text; });
  size_t s = static_cast<size_t>(after - marks_.begin()) - 1;
  const std::string* text = nullptr;
  if (int e = Segment(s, text)) return e;
  if (pos >= marks_[s].text + static_cast<int64_t>(text->size())) return 0;  // the file shrank
  bytes = *text;
  start = marks_[s].text;
  return 0;
}

int TextReader::Has(int64_t pos, bool& has) {
  while (pos >= marks_.back().text && !at_end_)
    if (int e = Extend(true)) return e;
  has = pos >= 0 && pos < marks_.back().text;
  return 0;
}

int TextReader::LineEnds(int64_t pos, size_t longest, std::vector<LineEndByte>& ends, int64_t& to) {
  to = pos;
  while (pos >= marks_.back().text && !at_end_)
    if (int e = Extend(true, true, longest)) return e;
  if (pos < 0 || pos >= marks_.back().text) return 0;
  auto after = std::upper_bound(marks_.begin(), marks_.end(), pos,
                                [](int64_t p, const Mark& m) { return p < m.text; });
  const size_t s = static_cast<size_t>(after - marks_.begin()) - 1;
  if (measured_.segment == s) {
    auto from = std::lower_bound(measured_.ends.begin(), measured_.ends.end(), pos,
                                 [](const LineEndByte& e, int64_t p) { return e.at < p; });
    // The kept offsets are already those of the whole converted form and ascend, so the ones
    // before pos are skipped by a search.
    ends.insert(ends.end(), from, measured_.ends.end());
    to = marks_[s + 1].text;
    return 0;
  }
  const std::string* text = nullptr;
  if (int e = Segment(s, text)) return e;
  const int64_t start = marks_[s].text, end = start + static_cast<int64_t>(text->size());
  if (pos >= end) return 0;  // the file shrank
  const size_t from = static_cast<size_t>(pos - start);
  ForEachLineEnd(std::string_view(*text).substr(from), [&](size_t i, char b) {
    ends.push_back({pos + static_cast<int64_t>(i), b});
  });
  to = end;
  return 0;
}

int TextReader::Length(int64_t& length) {
  // No text is kept, so the cached segments stay; each new segment is measured where possible and
  // converted into a scratch string otherwise.
  while (!at_end_)
    if (int e = Extend(false)) return e;
  length = marks_.back().text;
  return 0;
}

}  // namespace platform
