/*
 * Keeps one replaceable error rule and subject, and turns a DOS error number into the rule's
 * answer or a thrown DosError.
 */
#include "platform/dos/dos_errors.h"

#include <utility>

namespace platform {

DosError::DosError(int n, std::string subject_name)
    : std::runtime_error("DOS error " + std::to_string(n)),
      number(n),
      subject(std::move(subject_name)) {}

ErrorRule ErrorRules::Install(ErrorRule rule) { return std::exchange(rule_, std::move(rule)); }

std::string ErrorRules::SetSubject(std::string name) {
  return std::exchange(subject_, std::move(name));
}

Resume ErrorRules::Raise(int n) {
  // An error raised while the rule itself runs throws at once, so a rule never re-enters itself.
  if (!rule_ || in_rule_) throw DosError(n, subject_);
  in_rule_ = true;
  try {
    Resume r = rule_(n);
    in_rule_ = false;
    return r;
  } catch (...) {
    in_rule_ = false;
    throw;
  }
}

}  // namespace platform
