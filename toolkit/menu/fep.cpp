#include <cstdint>

#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "toolkit/binding/binding.h"
#include "toolkit/menu/menu.h"
#include "toolkit/menu/menu_state.h"

namespace toolkit {

namespace {

using menu_detail::FepKind;
using menu_detail::FepState;
using menu_detail::kFepOff;
using menu_detail::kFepOn;

void Detect(FepState& fep) {
  fep.detected = true;
  if (FileExists("MS$KANJI")) {
    platform::Dos& dos = platform::dos();
    // A failed step goes on with the service's empty result and is noted:
    // the device going away between the two opens means no converter.
    bool failed = false;
    platform::Dos::RuleScope rule(dos, [&failed](int) {
      failed = true;
      return platform::Resume::kNext;
    });
    std::string control;
    try {
      int channel = dos.FreeFile();
      if (!failed) dos.Open("MS$KANJI", platform::FileMode::kInput, channel);
      if (failed) return;
      control = dos.IoctlRead(channel);
      dos.Close(channel);
    } catch (const platform::DosError&) {
      return;  // asked while another rule runs: no converter
    }
    if (failed) return;
    control.resize(4, '\0');
    auto byte = [&](int i) {
      return static_cast<uint16_t>(static_cast<unsigned char>(control[i]));
    };
    fep.entryOffset = static_cast<uint16_t>(byte(0) | byte(1) << 8);
    fep.entrySegment = static_cast<uint16_t>(byte(2) | byte(3) << 8);
    fep.kind = FepKind::kMsKanji;
  } else if (FileExists("ATOKF%%%")) {
    fep.kind = FepKind::kAtok;
  }
}

// One call of the MS-KANJI entry with function 5 and the mode word; the mode
// word as the interface leaves it.
uint16_t MsKanjiCall(const FepState& fep, uint16_t mode) {
  uint8_t block[4] = {5, 0, static_cast<uint8_t>(mode & 0xFF), static_cast<uint8_t>(mode >> 8)};
  platform::Machine& m = platform::machine();
  if (m.converter) {
    uint32_t entry = static_cast<uint32_t>(fep.entrySegment) << 16 | fep.entryOffset;
    m.converter->FarCall(entry, block, 4);
  }
  // The answer comes back in the block itself; with no converter attached the caller gets its own
  // mode word back.
  return static_cast<uint16_t>(block[2] | block[3] << 8);
}

uint16_t AtokCall(uint16_t ax) {
  platform::Registers r;
  r.ax = ax;
  platform::machine().Int6F(r);
  return r.ax;
}

void MsKanji(FepState& fep, const std::string& c) {
  if (c == "ON") {
    MsKanjiCall(fep, 0x800A);
  } else if (c == "OFF") {
    MsKanjiCall(fep, 0x8001);
  } else if (c == "SAVE" || c == "SAVE2") {
    fep.slot[c == "SAVE" ? 0 : 1] = (MsKanjiCall(fep, 0x0000) & 2) ? kFepOn : kFepOff;
  } else if (c == "LOAD" || c == "LOAD2") {
    if (fep.slot[c == "LOAD" ? 0 : 1] == kFepOn) MsKanjiCall(fep, 0x800A);
  }
}

void Atok(FepState& fep, const std::string& c) {
  // The AX returned by the first call is the request of the second, so their order matters.
  auto on = [] { AtokCall(AtokCall(0x6600)); };
  if (c == "ON") {
    on();
  } else if (c == "OFF") {
    AtokCall(0x0B00);
  } else if (c == "SAVE" || c == "SAVE2") {
    fep.slot[c == "SAVE" ? 0 : 1] = (AtokCall(0x6600) & 0xFF) ? kFepOn : kFepOff;
  } else if (c == "LOAD" || c == "LOAD2") {
    if (fep.slot[c == "LOAD" ? 0 : 1] == kFepOn) on();
  }
}

}  // namespace

int FileExists(const std::string& name) {
  // The open's error, if any, is noted by the rule instead of thrown: this
  // runs at every program's start (the converter check), where a missing
  // device is the normal case.
  platform::Dos& dos = platform::dos();
  bool failed = false;
  platform::Dos::RuleScope rule(dos, [&failed](int) {
    failed = true;
    return platform::Resume::kNext;
  });
  try {
    int channel = dos.FreeFile();
    if (!failed) dos.Open(name, platform::FileMode::kInput, channel);
    if (failed) return 0;
    dos.Close(channel);
    return -1;
  } catch (const platform::DosError&) {
    return 0;  // asked while another rule runs (an alert of a rule): no rule of ours
  }
}

void FepSwitch(const std::string& command) {
  FepState& fep = BoundPart<FepState>();
  if (!fep.detected) Detect(fep);
  switch (fep.kind) {
    case FepKind::kMsKanji: MsKanji(fep, command); break;
    case FepKind::kAtok: Atok(fep, command); break;
    case FepKind::kNone: break;
  }
}

void FepReset() { BoundPart<FepState>() = FepState{}; }

}  // namespace toolkit
