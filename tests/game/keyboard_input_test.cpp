// The lamp keys in virtual time: which key is which lamp, a game played by keys, and keys meeting the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/dc.h"
#include "sound/tone_table.h"
#include "support/game_rig.h"

namespace {

using platform::Key;

class KeyboardInput : public ::testing::Test {
 protected:
  GameRig rig;
  CGlowtraceView& view = rig.view;
  fake::Host& host = rig.host;

  void SetUp() override { rig.Start(); }

  static Key MainKey(std::uint8_t lamp) { return static_cast<Key>(static_cast<int>(Key::Main0) + lamp); }
  static Key PadKey(std::uint8_t lamp) {
    static constexpr Key kPadOf[] = {Key::Other, Key::Pad8, Key::Pad9, Key::Pad6, Key::Pad3,
                                     Key::Pad2,  Key::Pad1, Key::Pad4, Key::Pad7};
    return kPadOf[lamp];
  }
  bool KeyDown(Key key, bool repeat = false) { return view.OnKeyDown({key, repeat, false}); }
  bool KeyUp(Key key, bool repeat = false) { return view.OnKeyUp({key, repeat, false}); }
  void Tap(Key key) {
    KeyDown(key);
    KeyUp(key);
  }
  std::uint8_t Expected() const { return view.Sequence()[static_cast<std::size_t>(view.Position())]; }
  static std::uint8_t Other(std::uint8_t lamp) { return static_cast<std::uint8_t>(lamp % 8 + 1); }
  void ToAnswering() {
    host.RunUntil([&] { return view.GetGameState() == Answering; });
  }
};

// Guards the key map: the main row's 1 to 8, the keypad by the star's points, nothing else.
TEST(LampKeys, MainRowByNumberKeypadByPlaceOnTheStar) {
  const std::vector<std::pair<Key, int>> cases = {
      {Key::Main1, 1}, {Key::Main2, 2}, {Key::Main3, 3}, {Key::Main4, 4}, {Key::Main5, 5}, {Key::Main6, 6},
      {Key::Main7, 7}, {Key::Main8, 8}, {Key::Pad8, 1},  {Key::Pad9, 2},  {Key::Pad6, 3},  {Key::Pad3, 4},
      {Key::Pad2, 5},  {Key::Pad1, 6},  {Key::Pad4, 7},  {Key::Pad7, 8},  {Key::Main0, 0}, {Key::Main9, 0},
      {Key::Pad0, 0},  {Key::Pad5, 0},  {Key::Other, 0},
  };
  for (const auto& [key, lamp] : cases) EXPECT_EQ(LampForKey(key), lamp) << static_cast<int>(key);
}

// Guards a whole game by keys alone: each key lights its lamp with its tone while held, its release
// answers, completed sequences score, and a wrong key loses with "You Lose!".
TEST_F(KeyboardInput, WholeGameByKeys) {
  view.OnNewGame();
  ToAnswering();
  for (std::uint32_t round = 1; round <= 4; ++round) {
    const std::vector<std::uint8_t> sequence = view.Sequence();
    ASSERT_EQ(sequence.size(), round);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
      // Main row and keypad by turns.
      const Key key = i % 2 ? PadKey(sequence[i]) : MainKey(sequence[i]);
      rig.sound.Clear();
      EXPECT_TRUE(KeyDown(key));
      EXPECT_EQ(view.LitLamp(), sequence[i]) << "lit while held";
      const std::vector<fake::Sound::Call> calls = rig.sound.Calls();
      ASSERT_FALSE(calls.empty()) << "no tone at the press of the key for lamp " << int{sequence[i]};
      EXPECT_EQ(calls.back(), (fake::Sound::Call{true, ToneResourceId(sequence[i])}));
      EXPECT_TRUE(KeyUp(key));
      if (i + 1 < sequence.size()) {
        EXPECT_EQ(view.LitLamp(), 0);  // the last one starts the next showing
      }
    }
    EXPECT_EQ(view.Score(), round);
    EXPECT_EQ(view.GetGameState(), Showing);
    ToAnswering();
  }
  Tap(MainKey(Other(Expected())));
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].text, "You Lose!");
  EXPECT_EQ(view.GetGameState(), Waiting);
  EXPECT_EQ(view.LongestStreak(), 4u);
}

// Guards the rule of one press at a time: a key while the mouse holds a lamp, the mouse while a key
// holds one, and a second key while a first is down change nothing, and the first release answers.
TEST_F(KeyboardInput, SecondPressWhileOneIsHeldDoesNothing) {
  using Step = std::function<void(std::uint8_t lamp)>;
  const Step mouseDown = [&](std::uint8_t lamp) { view.OnLButtonDown(0, LampPoint(lamp)); };
  const Step mouseUp = [&](std::uint8_t lamp) { view.OnLButtonUp(0, LampPoint(lamp)); };
  const Step mainDown = [&](std::uint8_t lamp) { KeyDown(MainKey(lamp)); };
  const Step mainUp = [&](std::uint8_t lamp) { KeyUp(MainKey(lamp)); };
  const Step padDown = [&](std::uint8_t lamp) { KeyDown(PadKey(lamp)); };
  const Step padUp = [&](std::uint8_t lamp) { KeyUp(PadKey(lamp)); };
  struct Case {
    const char* what;
    Step holdFirst, pressSecond, releaseSecond, releaseFirst;
  };
  const Case cases[] = {
      {"a key while the mouse holds a lamp", mouseDown, mainDown, mainUp, mouseUp},
      {"the mouse while a key holds a lamp", mainDown, mouseDown, mouseUp, mainUp},
      {"a second key while a first is down", mainDown, padDown, padUp, mainUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    view.OnNewGame();
    ToAnswering();
    host.ClearRecords();
    const std::uint8_t lamp = Expected();
    const std::uint8_t other = Other(lamp);
    c.holdFirst(lamp);
    ASSERT_EQ(view.LitLamp(), lamp);
    const std::size_t repaints = host.repaints.size();
    c.pressSecond(other);
    c.releaseSecond(other);
    EXPECT_EQ(view.LitLamp(), lamp) << "the second press and its release did nothing";
    EXPECT_EQ(host.repaints.size(), repaints);
    EXPECT_EQ(view.GetGameState(), Answering);
    c.releaseFirst(lamp);
    EXPECT_EQ(view.Score(), 1u) << "the first release answered its lamp";
    EXPECT_EQ(view.GetGameState(), Showing);
    EXPECT_TRUE(host.boxes.empty());
  }
}

// Guards keys outside Answering: in Waiting and Showing a lamp key lights nothing and repaints
// nothing, and a key held from the showing into Answering answers nothing when it goes up.
TEST_F(KeyboardInput, KeysDoNothingWhileWaitingOrShowing) {
  host.ClearRecords();
  Tap(Key::Main3);
  host.Advance(150);
  EXPECT_EQ(view.LitLamp(), 1) << "the chase went on undisturbed";
  EXPECT_EQ(host.repaints.size(), 1u);

  view.OnNewGame();
  host.Advance(100);
  ASSERT_EQ(view.GetGameState(), Showing);
  const std::uint8_t shown = view.LitLamp();
  host.ClearRecords();
  for (std::uint8_t lamp = 1; lamp <= 8; ++lamp) Tap(MainKey(lamp));
  EXPECT_TRUE(host.repaints.empty());
  EXPECT_EQ(view.LitLamp(), shown);

  const std::uint8_t first = view.Sequence()[0];
  KeyDown(MainKey(first));
  ToAnswering();
  KeyUp(MainKey(first));
  EXPECT_EQ(view.Position(), 0);
  EXPECT_EQ(view.Score(), 0u);
  EXPECT_TRUE(host.boxes.empty());
  Tap(MainKey(first));
  EXPECT_EQ(view.Score(), 1u) << "the next press and release answer";
}

// Guards auto-repeat: the repeated presses and releases of a held key change nothing; the real
// release answers once.
TEST_F(KeyboardInput, AutoRepeatIsIgnored) {
  view.OnNewGame();
  ToAnswering();
  const std::uint8_t lamp = Expected();
  KeyDown(MainKey(lamp));
  host.ClearRecords();
  rig.sound.Clear();
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(KeyUp(MainKey(lamp), true));
    EXPECT_TRUE(KeyDown(MainKey(lamp), true));
  }
  EXPECT_EQ(view.LitLamp(), lamp);
  EXPECT_TRUE(host.repaints.empty());
  EXPECT_TRUE(rig.sound.Calls().empty()) << "no tone started again";
  KeyUp(MainKey(lamp));
  EXPECT_EQ(view.Score(), 1u);
}

// Guards a key released while the focus is elsewhere: it counts as released, the lamp goes dark
// and nothing is answered; its late release changes nothing and the next key works.
TEST_F(KeyboardInput, FocusLostWhileHeldReleasesWithoutAnswer) {
  view.OnNewGame();
  ToAnswering();
  const std::uint8_t lamp = Expected();
  KeyDown(MainKey(lamp));
  view.OnKillFocus();
  EXPECT_EQ(view.LitLamp(), 0);
  KeyUp(MainKey(lamp));
  EXPECT_EQ(view.Position(), 0);
  EXPECT_EQ(view.Score(), 0u);
  EXPECT_TRUE(host.boxes.empty());
  Tap(MainKey(lamp));
  EXPECT_EQ(view.Score(), 1u);
}

// Guards the key's release standing for a release over its lamp: a board button that the pointer
// rests on does not act, only the answer is given.
TEST_F(KeyboardInput, ReleaseAnswersWithoutTheHoveredButton) {
  platform::ImageDc frame(790, 552);
  view.PaintBoard(frame.dc());
  view.OnNewGame();
  ToAnswering();
  const platform::Rect newGame = view.ButtonRects()[1];
  view.OnMouseMove(0, {(newGame.left + newGame.right) / 2, (newGame.top + newGame.bottom) / 2});
  ASSERT_EQ(view.HoverButton(), 1);
  Tap(MainKey(Expected()));
  EXPECT_EQ(view.Score(), 1u) << "answered, and no new game was started";
}

// Guards what the keys leave to others: Ctrl, Alt or Meta with a digit and other keys are not taken,
// and a mouse button released outside the view no longer blocks the keys.
TEST_F(KeyboardInput, OtherKeysAndModifiedDigitsAreLeftAlone) {
  view.OnNewGame();
  ToAnswering();
  const std::uint8_t lamp = Expected();
  host.ClearRecords();
  EXPECT_FALSE(view.OnKeyDown({MainKey(lamp), false, true}));
  view.OnKeyUp({MainKey(lamp), false, true});
  for (const Key key : {Key::Other, Key::Main0, Key::Main9, Key::Pad0, Key::Pad5}) {
    EXPECT_FALSE(KeyDown(key));
    EXPECT_FALSE(KeyUp(key));
  }
  EXPECT_TRUE(host.repaints.empty());

  view.OnLButtonDown(0, LampPoint(Other(lamp)));
  view.OnLButtonUpOutside();
  EXPECT_EQ(view.LitLamp(), Other(lamp)) << "the lamp stays lit, as with no release";
  Tap(MainKey(lamp));
  EXPECT_EQ(view.Score(), 1u) << "the key lit its lamp in place of the other and answered it";
}

}  // namespace
