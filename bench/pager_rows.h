// The pager bench's rows for the speed goals that need more than a file and a
// few keys: a UTF-8 file, the end jump on files up to 1 GB, program starts
// inside the suite; and the goals with what was measured against them.
#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Output this long without a byte ends an answer.
constexpr int kQuietMs = 150;

struct Pager {
  std::string name;
  std::vector<std::string> argv;  // the file is appended
  std::vector<std::string> env;
};

// One row: the medians of ours, less and lv with the ratios, and the goal
// when there is one.
void Row(const char* what, const std::vector<double>& ours, const std::vector<double>& less,
         const std::vector<double>& lv, const char* unit, const char* goal = nullptr);

// ours / theirs; not a number when either is missing (not positive), which
// meets no goal.
double Ratio(double ours, double theirs);
// A time in ms, not a number when it is missing (not positive).
double Measured(double ms);

// The goals, each a figure that must be at most its limit, listed by kind in
// this order whatever order they were measured in.
enum class GoalKind {
  kFirstScreen,
  kUtf8FirstScreen,
  kPageDown,
  kCursorDown,
  kPeakMemory,
  kDocumentPage,
  kSuiteStart,
  kIdle,
  kNames
};
class Goals {
 public:
  void Add(GoalKind kind, std::string what, double value, double limit, std::string unit);
  // The block of every goal: the figure, the limit, met or not met.
  void Print() const;

 private:
  struct Goal {
    GoalKind kind;
    std::string what;
    double value, limit;
    std::string unit;
  };
  std::vector<Goal> goals_;
};

using LabelledFile = std::pair<std::string, std::filesystem::path>;

// The same text in UTF-8 with LF line ends.
std::filesystem::path WriteUtf8Copy(const std::string& sjis, const std::filesystem::path& to);

// block written times over into to with large writes; false, with a note
// printed, when the disk has no room for it (nothing is left behind).
bool WriteRepeated(const std::string& block, int times, const std::filesystem::path& to);

// First screen of a UTF-8 file: velk against lv -Iu8 -Ou8 and less with
// LESSCHARSET=utf-8, in interleaved rounds.
void Utf8FirstScreenRow(const Pager& velk, const std::filesystem::path& file,
                        const std::string& dir, int rounds, Goals& goals);

// The jump to the last line: ours through its menu against less's and lv's G
// (lv -Is -Ou8, LESSCHARSET=dos), per file, in interleaved rounds.
void EndJumpRows(const Pager& velk, const std::vector<LabelledFile>& files, const std::string& dir,
                 int rounds);

// VELKV's manual (VELKD) and VELKD's return to VELKV, from the key that starts
// the program to the last byte of its screen.
void SuiteStartRows(const Pager& velk, const std::filesystem::path& file, const std::string& dir,
                    int rounds, Goals& goals);

}  // namespace bench
