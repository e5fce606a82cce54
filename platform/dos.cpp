// Placeholder: replaced by the DOS services implementation.
#include "platform/dos.h"

#include "platform/machine.h"

namespace platform {

struct Dos::Impl {
  HandOverBlock block;
};

DosError::DosError(int n) : std::runtime_error("DOS error " + std::to_string(n)), number(n) {}

Dos::Dos(Machine& m) : m_(m), impl_(std::make_unique<Impl>()) {}
Dos::~Dos() = default;

// The old rule is moved aside before the new one goes in and comes back in the destructor, so
// scopes must end in reverse order.
Dos::RuleScope::RuleScope(Dos& dos, ErrorRule rule) : dos_(dos), previous_(std::move(dos.rule_)) {
  dos_.rule_ = std::move(rule);
}
Dos::RuleScope::~RuleScope() { dos_.rule_ = std::move(previous_); }

// An error raised while the rule itself runs throws DosError instead of calling the rule again.
Resume Dos::Raise(int n) {
  if (!rule_ || in_rule_) throw DosError(n);
  in_rule_ = true;
  try {
    Resume r = rule_(n);
    in_rule_ = false;
    return r;
  } catch (...) {
    // Left set, this would keep later errors from reaching the rule.
    in_rule_ = false;
    throw;
  }
}

void Dos::CloseAll() {}
HandOverBlock& Dos::HandOver() { return impl_->block; }

}  // namespace platform
