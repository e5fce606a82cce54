#include "platform/terminal/input_feeder.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/dos/system.h"
#include "platform/machine/backend.h"
#include "platform/text/keys.h"

namespace platform::terminal {
namespace {

// A back end whose every poll is one step of the feeder, as in the terminal.
class FeederBackend : public Backend {
 public:
  void Attach(Machine& m) override {
    Backend::Attach(m);
    feeder = std::make_unique<InputFeeder>(m);
  }
  void Poll(bool) override { feeder->Advance(); }
  std::unique_ptr<InputFeeder> feeder;
};

class InputFeederTest : public ::testing::Test {
 protected:
  InputEvent Key(uint8_t scan_code, uint8_t code, bool alt = false) {
    InputEvent e;
    e.kind = InputEvent::Kind::kKey;
    e.scan = scan_code, e.code = code, e.alt = alt;
    return e;
  }
  InputEvent Of(InputEvent::Kind k) {
    InputEvent e;
    e.kind = k;
    return e;
  }
  bool Grph() { return m.keyboard.ShiftByte() & KeyboardBios::kGrph; }
  // Polls until every hold has run out.
  void Settle() {
    for (int i = 0; i < 100 && feeder.Busy(); ++i) m.keyboard.ShiftByte();
  }
  FeederBackend backend;
  Machine m{&backend};
  InputFeeder& feeder = *backend.feeder;
};

TEST_F(InputFeederTest, GrphTapIsSeenDownThenUpBeforeTheNextKey) {
  feeder.Feed(Of(InputEvent::Kind::kGrphTap));
  feeder.Feed(Key(scan::kDown, 0));
  int down = 0;
  while (Grph()) ++down;
  EXPECT_GE(down, 3);  // a few reads of the shift byte see it
  // The arrow typed right after it is not delivered while GRPH is down, and
  // GRPH is seen up before it arrives.
  EXPECT_FALSE(Grph());
  auto k = m.keyboard.Sense();
  for (int i = 0; i < 20 && !k; ++i) k = m.keyboard.Sense();
  ASSERT_TRUE(k);
  EXPECT_EQ(*k, scan::kDown << 8);
}

TEST_F(InputFeederTest, AltLetterHoldsGrphUntilTheLetterIsTaken) {
  feeder.Feed(Key(0x20, 'f', true));
  feeder.Feed(Key(0x1D, 'a'));
  // GRPH goes down first, with no key waiting yet (the menu starts on it).
  EXPECT_TRUE(Grph());
  EXPECT_TRUE(m.keyboard.Empty());
  std::optional<uint16_t> k;
  for (int i = 0; i < 20 && !k; ++i) {
    EXPECT_TRUE(Grph());
    k = m.keyboard.Sense();
  }
  ASSERT_TRUE(k);
  EXPECT_EQ(*k, 0x20 << 8 | 'f');
  // Not taken: GRPH stays down.
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(Grph());
  m.keyboard.Take();
  EXPECT_TRUE(Grph());  // still down for a few polls after the take
  int polls = 0;
  while (Grph() && polls < 100) ++polls;
  EXPECT_LT(polls, 100);
  // The plain letter comes only after GRPH is up.
  std::optional<uint16_t> next;
  for (int i = 0; i < 20 && !next; ++i) {
    next = m.keyboard.Sense();
    if (!next) {
      EXPECT_FALSE(Grph());
    }
  }
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, 0x1D << 8 | 'a');
  EXPECT_FALSE(Grph());
}

TEST_F(InputFeederTest, KittyAltPressAndReleaseAreGrph) {
  feeder.Feed(Of(InputEvent::Kind::kGrphDown));
  feeder.Feed(Of(InputEvent::Kind::kGrphUp));  // released in the same read
  int down = 0;
  while (Grph()) ++down;
  EXPECT_GE(down, 3);
  Settle();
  // Alt held with a letter: GRPH is already down, the letter simply waits.
  feeder.Feed(Of(InputEvent::Kind::kGrphDown));
  feeder.Feed(Key(0x20, 'f', true));
  feeder.Feed(Of(InputEvent::Kind::kGrphUp));
  std::optional<uint16_t> k;
  for (int i = 0; i < 20 && !k; ++i) {
    EXPECT_TRUE(Grph());
    k = m.keyboard.Sense();
  }
  ASSERT_TRUE(k);
  m.keyboard.Take();
  int polls = 0;
  while (Grph() && polls < 100) ++polls;
  EXPECT_LT(polls, 100);
}

TEST_F(InputFeederTest, TextIsDeliveredByteByByte) {
  InputEvent e = Of(InputEvent::Kind::kText);
  e.text = "\x93\xfa";
  feeder.Feed(e);
  EXPECT_EQ(m.keyboard.Take(), scan::kNone << 8 | 0x93);
  EXPECT_EQ(m.keyboard.Take(), scan::kNone << 8 | 0xFA);
}

TEST_F(InputFeederTest, AWheelNotchIsAKeyOfItsOwnAndNoButton) {
  InputEvent e = Of(InputEvent::Kind::kWheel);
  e.wheel = 1;
  feeder.Feed(e);
  e.wheel = -1;
  feeder.Feed(e);
  Settle();
  EXPECT_EQ(keys::KeyStringOf(m.keyboard.Take()), keys::kWheelDown);
  EXPECT_EQ(keys::KeyStringOf(m.keyboard.Take()), keys::kWheelUp);
  EXPECT_TRUE(m.keyboard.Empty());
  EXPECT_EQ(m.mouse.Buttons(), 0) << "no button down";
}

TEST_F(InputFeederTest, MouseDragKeepsItsButtonAndClicksAreSeen) {
  using A = InputEvent::MouseAction;
  auto mouse = [&](A action, int button, int col, int row) {
    InputEvent e = Of(InputEvent::Kind::kMouse);
    e.action = action, e.button = button, e.col = col, e.row = row;
    feeder.Feed(e);
  };
  auto poll = [&] {
    int16_t ax = 3, bx = 0, cx = 0, dx = 0;
    m.mouse.Call(ax, bx, cx, dx);
    return std::array<int, 3>{bx, cx, dx};
  };
  // A click read in one piece: the press is still seen by a position poll.
  mouse(A::kPress, 0, 10, 5);
  mouse(A::kRelease, 0, 10, 5);
  auto p = poll();
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 9 * 8 + 4);
  EXPECT_EQ(p[2], 4 * 16 + 8);
  for (int i = 0; i < 20; ++i) p = poll();
  EXPECT_EQ(p[0], 0);
  // Right-button drag, released by a report that names no button.
  mouse(A::kPress, 2, 1, 1);
  mouse(A::kMotion, 2, 3, 2);
  mouse(A::kRelease, -1, 3, 2);
  p = poll();
  EXPECT_EQ(p[0], 2);
  for (int i = 0; i < 20 && p[0]; ++i) p = poll();
  EXPECT_EQ(p[0], 0);
  Settle();
  EXPECT_EQ(p[1], 2 * 8 + 4);
  EXPECT_EQ(p[2], 1 * 16 + 8);
  // A terminal larger than the screen: positions stay on the screen.
  mouse(A::kMotion, -1, 120, 40);
  p = poll();
  EXPECT_EQ(p[1], 79 * 8 + 4);
  EXPECT_EQ(p[2], 24 * 16 + 8);
}

}  // namespace
}  // namespace platform::terminal
