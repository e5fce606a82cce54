// VELKD's tests: a headless machine in a fresh directory with a toolkit
// bound, a document state, and documents of numbered lines.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "VELKD/display.h"
#include "VELKD/document_state.h"
#include "VELKD/index.h"
#include "platform/start/entry/run.h"
#include "platform/text/sjis.h"
#include "tests/support/directory_fixture.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace velkd_test {

// n lines "<prefix>1" ... "<prefix>n", each ended by CR LF.
inline std::string Lines(int n, const std::string& prefix = "line ") {
  std::string s;
  for (int i = 1; i <= n; ++i) s += prefix + std::to_string(i) + "\r\n";
  return s;
}

inline std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class DocTest : public testsupport::InDirectoryTest {
 protected:
  velkd::DocumentState d;

  void SetUp() override {
    toolkit::MenuInit();
    toolkit::WindowInit();
  }
  // Writes VELK.DOC and runs the first indexing pass over it.
  void Open(const std::string& bytes) {
    dir.Write("VELK.DOC", bytes);
    velkd::IndexDocument(d, d.DocumentName);
  }
  // The same with a fresh document state, for each case of a table.
  void Reopen(const std::string& bytes) {
    d = velkd::DocumentState();
    m.dos().CloseAll();
    Open(bytes);
  }
  // Shows the document from line top with the cursor on text row row.
  void ShowAt(int top, int row = 1) {
    d.TopLine = static_cast<int16_t>(top);
    d.CursorTextRow = static_cast<int16_t>(row);
    velkd::RefillRows(d, top);
  }
  std::string Row(int screen_row) const { return Trimmed(hl.Row(screen_row)); }
  // Text row k as stored, without trailing blanks, in UTF-8.
  std::string TextRow(int k) { return platform::Utf8(Trimmed(d.Row(k))); }
  bool Shows(const std::string& utf8) const {
    return hl.ScreenText().find(utf8) != std::string::npos;
  }
};

}  // namespace velkd_test
