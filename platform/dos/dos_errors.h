// Inside the DOS services: the error rule. A service step that fails reports
// its DOS error number to the rule installed for the running routine, which
// retries the step, lets the program go on, or gives up; with no rule the
// error ends the program (DosError), naming the service's subject.
#pragma once
#include <string>
#include <string_view>

#include "platform/dos/dos.h"

namespace platform {

class ErrorRules {
 public:
  // Each gives back what it replaces, for the scope that ends to restore.
  ErrorRule Install(ErrorRule rule);
  std::string SetSubject(std::string name);

  // Reports error n to the installed rule; throws DosError without one.
  Resume Raise(int n);

  // The subject of the service steps while it lives.
  class SubjectScope {
   public:
    SubjectScope(ErrorRules& rules, std::string_view name)
        : rules_(rules), previous_(rules.SetSubject(std::string(name))) {}
    ~SubjectScope() { rules_.SetSubject(std::move(previous_)); }
    SubjectScope(const SubjectScope&) = delete;
    SubjectScope& operator=(const SubjectScope&) = delete;

   private:
    ErrorRules& rules_;
    std::string previous_;
  };

 private:
  ErrorRule rule_;
  bool in_rule_ = false;
  std::string subject_;
};

// One step of a service under the error rule: step() returns 0 when it has
// done its work, else a DOS error number, which goes to the rule; the step is
// repeated while the rule says retry. False when the rule lets the program go
// on after the error: the service then gives its empty result.
template <class Step>
bool Retry(ErrorRules& rules, Step&& step) {
  for (;;) {
    int e = step();
    if (e == 0) return true;
    if (rules.Raise(e) == Resume::kNext) return false;
  }
}

}  // namespace platform
