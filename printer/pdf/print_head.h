// The paper and the print head both command sets drive: the head's position,
// margins and tab stops, line feeds, the page length and the skip over the
// perforation, form feeds. The command-set readers work it; it fills a
// Document.
#pragma once
#include <string>
#include <vector>

#include "printer/pdf/page_model.h"

namespace pdf_printer {

// A wide-carriage printer's print width: a character that would pass it
// starts a new line first.
constexpr int kPrintWidth = kInch * 136 / 10;
// Printing or tabbing this far right of column 0 takes the 15-inch paper
// (the booklet's right page starts here), whose printable width, between
// the two sprocket strips, is then the carriage's reach.
constexpr int kFold = 7 * kInch;
constexpr int kWidePrintWidth = 14 * kInch;
// More pages than this are not kept (the rest of the stream is still read).
constexpr size_t kMaxPages = 20000;

class PrintHead {
 public:
  explicit PrintHead(Document& doc);

  int x() const { return x_; }
  int left_margin() const { return left_margin_; }
  int line_spacing = kInch / 6;

  // Horizontal motion. Positions are clamped to the print width.
  void CarriageReturn() { x_ = left_margin_; }
  void MoveTo(int x);
  void SetLeftMargin(int margin);
  void SetRightMargin(int margin);
  // No right margin: the carriage's reach.
  void ClearRightMargin() { right_margin_ = print_width_; }
  // Absolute stop positions; Tab moves to the first one right of the head.
  void SetTabs(std::vector<int> stops);
  void ClearTabs(const std::vector<int>& stops);
  void Tab();

  // Vertical motion: down (or up, clamped at the top margin) by amount,
  // onto the next page once past the printable part of this one.
  // LineFeed also returns the carriage.
  void LineFeed() { Feed(line_spacing, true); }
  void Feed(int amount, bool carriage_return);
  void FormFeed() { NewPage(); }
  // The page length and the margins at its top and bottom (over the
  // perforation). The current line becomes the top of form: a page with
  // print on it ends here.
  void SetPageLength(int length, int top, int bottom);
  void SetBottomSkip(int bottom);
  int page_length() const { return page_length_; }

  // Prints in a cell of width at the head, which moves past it.
  void Print(char32_t cp, int width);
  void PrintPattern(int pattern, int width, int dot_left);
  // Something that could not be printed; counted under its kind, the first
  // example kept.
  void Note(const std::string& kind, const std::string& example);

  // Ends the last page and writes the notes into the document.
  void Finish();

 private:
  void Place(Mark m);
  void NewPage();
  void Reach(int x);

  Document& doc_;
  Page page_;
  int x_ = 0, y_ = 0;
  int print_width_ = kPrintWidth;  // kWidePrintWidth on the 15-inch paper
  int left_margin_ = 0, right_margin_ = kPrintWidth;
  int page_length_ = 11 * kInch, top_ = 0, bottom_ = 0;
  std::vector<int> tabs_;
  bool full_ = false;  // kMaxPages reached
  struct Count {
    std::string kind, example;
    long n = 0;
  };
  std::vector<Count> counts_;
};

}  // namespace pdf_printer
