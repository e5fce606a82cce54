/*
 * Turns head movements and printed cells into pages of positioned marks in doc_. Printing goes
 * through Place, which wraps at the right margin, stamps the head's position on the mark and
 * advances the head, while feeds past the printable part go to NewPage. Reach tracks the furthest
 * column used and widens the carriage once. Finish comes last, since the final page and the
 * counted notes reach doc_ there.
 */
#include "printer/pdf/print_head.h"

#include <algorithm>

namespace pdf_printer {

PrintHead::PrintHead(Document& doc) : doc_(doc) {
  // Power-on tab stops: every eight columns of 10 characters per inch.
  for (int x = 8 * kInch / 10; x < kPrintWidth; x += 8 * kInch / 10) tabs_.push_back(x);
}

void PrintHead::MoveTo(int x) { x_ = std::clamp(x, 0, right_margin_); }

void PrintHead::SetLeftMargin(int margin) {
  left_margin_ = std::clamp(margin, 0, right_margin_);
  if (x_ < left_margin_) x_ = left_margin_;
}

void PrintHead::SetRightMargin(int margin) {
  right_margin_ = std::clamp(margin, left_margin_ + kInch / 10, print_width_);
}

void PrintHead::SetTabs(std::vector<int> stops) {
  // unique drops only neighbouring duplicates, and the binary search in Tab needs ascending stops.
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  stops.erase(std::remove_if(stops.begin(), stops.end(),
                             [](int s) { return s < 0 || s > kWidePrintWidth; }),
              stops.end());
  tabs_ = std::move(stops);
}

void PrintHead::ClearTabs(const std::vector<int>& stops) {
  std::erase_if(tabs_,
                [&](int t) { return std::find(stops.begin(), stops.end(), t) != stops.end(); });
}

void PrintHead::Tab() {
  // Strictly right of the head: from the power-on stop at 0.8 inch it finds 1.6.
  auto next = std::upper_bound(tabs_.begin(), tabs_.end(), x_);
  if (next == tabs_.end() || *next > right_margin_) return;
  x_ = *next;
  Reach(x_);
}

void PrintHead::Feed(int amount, bool carriage_return) {
  if (carriage_return) x_ = left_margin_;
  y_ = std::max(top_, y_ + amount);
  // An 11-inch page with a 1-inch skip turns as soon as y_ is 10 inches.
  if (y_ >= page_length_ - bottom_) NewPage();
}

void PrintHead::SetPageLength(int length, int top, int bottom) {
  // Done first, because NewPage stamps the old page_length_ on the page it stores.
  if (!page_.marks.empty()) NewPage();
  page_length_ = std::clamp(length, kInch, 22 * kInch);
  top_ = std::clamp(top, 0, page_length_ / 2);
  SetBottomSkip(bottom);
  y_ = top_;
}

void PrintHead::SetBottomSkip(int bottom) { bottom_ = std::clamp(bottom, 0, page_length_ / 2); }

void PrintHead::Print(char32_t cp, int width) {
  Mark m;
  m.cp = cp;
  m.width = width;
  Place(m);
}

void PrintHead::PrintPattern(int pattern, int width, int dot_left) {
  Mark m;
  m.pattern = pattern;
  m.width = width;
  m.dot_left = dot_left;
  Place(m);
}

void PrintHead::Place(Mark m) {
  // A cell wider than the line still prints at the left margin, where a feed would gain it no
  // room.
  if (x_ + m.width > right_margin_ && x_ > left_margin_) LineFeed();
  m.x = x_;
  m.y = y_;
  x_ += m.width;
  Reach(x_);
  if (!full_) page_.marks.push_back(m);
}

void PrintHead::Reach(int x) {
  doc_.extent = std::max(doc_.extent, x);
  if (doc_.extent < kFold || print_width_ == kWidePrintWidth) return;
  // The 15-inch paper: the carriage reaches further (a margin set stays).
  if (right_margin_ == print_width_) right_margin_ = kWidePrintWidth;
  // Changed last, since the comparison above needs the old width.
  print_width_ = kWidePrintWidth;
}

void PrintHead::NewPage() {
  if (full_) {
    Note("pages beyond the " + std::to_string(kMaxPages) + " kept",
         "page " + std::to_string(kMaxPages + 1));
  } else {
    page_.length = page_length_;
    doc_.pages.push_back(std::move(page_));
    full_ = doc_.pages.size() >= kMaxPages;
  }
  page_ = Page{};
  x_ = left_margin_;
  y_ = top_;
}

void PrintHead::Note(const std::string& kind, const std::string& example) {
  auto c =
      std::find_if(counts_.begin(), counts_.end(), [&](const Count& k) { return k.kind == kind; });
  if (c == counts_.end()) c = counts_.insert(counts_.end(), Count{kind, example, 0});
  ++c->n;
}

void PrintHead::Finish() {
  // A page left empty by a closing form feed is dropped, but a job that printed nothing still gets
  // one blank page.
  if (!full_ && (!page_.marks.empty() || doc_.pages.empty())) {
    page_.length = page_length_;
    doc_.pages.push_back(std::move(page_));
  }
  page_ = Page{};
  for (const Count& c : counts_)
    doc_.notes.push_back(c.kind + ": " + std::to_string(c.n) + " (the first: " + c.example + ")");
  counts_.clear();
}

}  // namespace pdf_printer
