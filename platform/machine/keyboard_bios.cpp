/*
 * Serves keys and the shift byte, polling the back end before each answer; only Take blocks,
 * looping on WaitInput until a key is queued.
 */
#include "platform/machine/keyboard_bios.h"

#include "platform/machine/backend.h"

namespace platform {

uint16_t KeyboardBios::Take() {
  backend_->Poll(buffer_.empty());
  while (buffer_.empty()) backend_->WaitInput();
  uint16_t k = buffer_.front();
  buffer_.pop_front();
  ++generation_;
  return k;
}

std::optional<uint16_t> KeyboardBios::Sense() {
  backend_->Poll(buffer_.empty());
  if (buffer_.empty()) return std::nullopt;
  return buffer_.front();
}

uint8_t KeyboardBios::ShiftByte() {
  backend_->Poll(false);
  return shift_;
}

void KeyboardBios::Flush() {
  // Polled first, so that keys the back end delivers now are dropped with the older ones.
  backend_->Poll(false);
  if (!buffer_.empty()) ++generation_;
  buffer_.clear();
}

void KeyboardBios::SetShift(uint8_t bits, bool down) {
  uint8_t was = shift_;
  shift_ = static_cast<uint8_t>(down ? shift_ | bits : shift_ & ~bits);
  if (shift_ != was) ++generation_;
}

}  // namespace platform
