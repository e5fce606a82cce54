// A resident kana-kanji converter.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A resident kana-kanji converter, when one is installed (none on a host; tests
// install a fake). The MS-KANJI kind answers as the device "MS$KANJI" with an
// entry address in its control string; the ATOK kind as "ATOKF%%%" with its
// services on interrupt 6Fh.
class Converter {
 public:
  virtual ~Converter() = default;
  virtual std::string DeviceName() const = 0;
  virtual std::string ControlString() const { return std::string(4, '\0'); }
  // Far call to the MS-KANJI entry with the parameter block's bytes.
  virtual void FarCall(uint32_t /*entry*/, uint8_t* /*block*/, int /*length*/) {}
  // Interrupt 6Fh, registers in and out.
  virtual void Int6F(uint16_t& /*ax*/) {}
};

}  // namespace platform
