// A host file read in its code page 932 form, converted as the program reads
// it: the file is taken in segments of 32 KB of host bytes (the first 4 KB),
// each converted
// when a byte of it is first wanted. Only the segment marks (where each
// segment starts in the host file and in the converted form) and the last
// two converted segments are kept, so the memory held follows what was read,
// not the file. Offsets here are 0-based offsets of the converted form. A
// file whose form is found only at its first byte that is not ASCII reads
// as it is up to there.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/text_form.h"

namespace platform {

class TextReader {
 public:
  static constexpr size_t kSegment = 32 * 1024;
  // The first segment is shorter: a program's first page needs only the
  // file's start converted.
  static constexpr size_t kFirstSegment = 4 * 1024;
  static constexpr size_t SegmentBytes(size_t s) { return s == 0 ? kFirstSegment : kSegment; }

  // The converter for a form (kept by the caller, outliving the reader).
  using ConverterFor = std::function<Cp932Converter&(TextForm)>;

  // Reads fd from host offset body_start on (behind a byte-order mark);
  // counts its host reads into read_calls and bytes_read.
  TextReader(int fd, int64_t body_start, Cp932Converter& converter, uint64_t& read_calls,
             uint64_t& bytes_read);
  // Reads fd from its start, whose form is not known yet: ASCII reads the
  // same in every form, so the form is found at the first other byte,
  // wherever it lies, from the text there, and pick gives its converter.
  TextReader(int fd, ConverterFor pick, uint64_t& read_calls, uint64_t& bytes_read);

  // The converted bytes of the segment holding offset pos (bytes, from
  // offset start); empty when pos lies at or past the end. The view stays
  // valid until the next call. 0 or a DOS error number.
  int Fill(int64_t pos, std::string_view& bytes, int64_t& start);
  // Whether the converted form has a byte at offset pos.
  int Has(int64_t pos, bool& has);
  // The length of the converted form; reads the file to its end once.
  int Length(int64_t& length);
  // The line-end bytes (CR, LF) of the converted form from offset pos to the
  // end of the segment holding pos, appended to ends; to is where that
  // segment ends (pos when pos lies at or past the end). A segment not read
  // yet is measured rather than converted where its text allows and its
  // lines are at most longest bytes (Cp932Converter::Measure), so that a
  // program can find where lines end without the conversion.
  int LineEnds(int64_t pos, size_t longest, std::vector<LineEndByte>& ends, int64_t& to);

 private:
  struct Mark {
    int64_t host;  // host offset where a segment starts
    int64_t text;  // its offset in the converted form
  };
  struct Converted {
    size_t segment = SIZE_MAX;
    std::string text;
  };

  // Converts the segment behind the known ones; keep: hold its text. With
  // measure the segment is measured instead where its text allows (lines of
  // at most longest bytes), its line ends kept in measured_.
  int Extend(bool keep, bool measure = false, size_t longest = SIZE_MAX);
  // The converted text of known segment s, converting it again if needed.
  int Segment(size_t s, const std::string*& text);
  // Reads and converts segment s's host bytes from `from`; consumed and text set.
  int ConvertAt(size_t s, int64_t from, size_t& consumed, bool& file_end, std::string& text);
  // Reads segment s's host bytes from `from` into host_.
  int ReadHost(size_t s, int64_t from, bool& file_end);
  // Converts the host bytes read from `from`.
  int ConvertRead(int64_t from, bool file_end, size_t& consumed, std::string& text);
  // Measures them instead (see Extend); false when they must be converted.
  bool MeasureRead(int64_t from, int64_t text_at, bool file_end, size_t longest, size_t& consumed,
                   size_t& length, std::vector<LineEndByte>& ends);
  Converted& Slot();

  // Finds the form of the text at host offset at (within bytes, read from
  // host offset from) and takes its converter.
  int Decide(int64_t from, std::string_view bytes, size_t at);

  int fd_;
  Cp932Converter* converter_;  // nullptr until the form is known
  ConverterFor pick_;
  int64_t decided_from_ = 0;  // host offset of the segment where it was found
  uint64_t& read_calls_;
  uint64_t& bytes_read_;
  std::vector<Mark> marks_;  // marks_[s] starts segment s; the last ends the known part
  bool at_end_ = false;      // the last mark is the end of the file
  std::array<Converted, 2> cache_;
  size_t last_slot_ = 0;
  std::string host_;        // host bytes of the segment being converted
  int64_t host_from_ = -1;  // where host_ was read from (a whole segment)
  // The last segment measured rather than converted, and its line ends.
  struct Measured {
    size_t segment = SIZE_MAX;
    std::vector<LineEndByte> ends;
  };
  Measured measured_;
};

}  // namespace platform
