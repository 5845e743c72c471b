// What the game has a screen reader say, in virtual time: the turns of a game, and the lamp keys between games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "sound/tone_table.h"
#include "support/game_rig.h"
#include "support/scoped_language.h"

namespace {

using platform::Key;

class Announcements : public ::testing::Test {
 protected:
  GameRig rig;
  CGlowtraceView& view = rig.view;
  fake::Host& host = rig.host;

  void SetUp() override { rig.Start(); }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const fake::Announcement& a : host.announcements) texts.push_back(a.text);
    return texts;
  }
  // When the repaint that lit `lamp` came, after `fromMs`.
  std::int64_t LitAt(std::uint8_t lamp, std::int64_t fromMs) const {
    for (const fake::Repaint& r : host.repaints) {
      if (r.timeMs >= fromMs && r.probe == lamp) return r.timeMs;
    }
    return -1;
  }
  void Tap(Key key) {
    view.OnKeyDown({key, false, false});
    view.OnKeyUp({key, false, false});
  }
};

// Guards the turns of a game: "Watch" as the board goes dark, each lamp's number as it lights,
// "Your turn" as the showing ends, the new score with the next "Watch", and nothing of the loss
// (the box says it) nor of the chase.
TEST_F(Announcements, AGameSpeaksItsTurns) {
  host.probe = [&] { return static_cast<int>(view.LitLamp()); };
  host.Advance(600);
  EXPECT_TRUE(host.announcements.empty()) << "the chase is not told";

  const std::int64_t start = host.Now();
  view.OnNewGame();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  const std::uint8_t first = view.Sequence()[0];
  ASSERT_EQ(Texts(), (std::vector<std::string>{"Watch", std::to_string(first), "Your turn"}));
  EXPECT_EQ(host.announcements[0].timeMs, start) << "before the dark pause, not after it";
  EXPECT_EQ(host.announcements[1].timeMs, LitAt(first, start));
  EXPECT_EQ(host.announcements[2].timeMs, start + 500 + 350);

  host.ClearRecords();
  rig.AnswerSequence();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  const std::vector<std::uint8_t> shown = view.Sequence();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Score 1", "Watch", std::to_string(shown[0]), std::to_string(shown[1]),
                                               "Your turn"}));

  host.ClearRecords();
  rig.Press(static_cast<std::uint8_t>(shown[0] % 8 + 1));
  EXPECT_EQ(view.GetGameState(), Waiting);
  host.Advance(1200);
  EXPECT_TRUE(host.announcements.empty());
}

// Guards the texts' translation: the turns are said in the player's language.
TEST_F(Announcements, TurnsAreSaidInThePlayersLanguage) {
  const ScopedLanguage german("de");
  view.OnNewGame();
  host.RunUntil([&] { return view.GetGameState() == Answering; });
  rig.AnswerSequence();
  const std::vector<std::string> texts = Texts();
  ASSERT_GE(texts.size(), 4u);
  for (const char* english : {"Watch", "Your turn", "Score 1"}) {
    EXPECT_EQ(std::count(texts.begin(), texts.end(), english), 0) << english;
  }
}

// Guards the tones between games: a lamp key, main row or keypad, plays that lamp's tone and says
// its name, lights nothing and leaves the chase as it goes; with sound off only the name is said;
// while a sequence is shown the keys say and play nothing.
TEST_F(Announcements, LampKeysBetweenGamesTeachTheTones) {
  struct Case {
    Key key;
    std::uint8_t lamp;
    const char* name;
  };
  const std::vector<Case> cases = {{Key::Main3, 3, "Lamp 3, right, green"},
                                   {Key::Pad7, 8, "Lamp 8, top left, cyan"},
                                   {Key::Main1, 1, "Lamp 1, top, red"},
                                   {Key::Pad2, 5, "Lamp 5, bottom, blue"}};
  host.Advance(150);
  for (const Case& c : cases) {
    host.ClearRecords();
    rig.sound.Clear();
    const std::uint8_t chased = view.LitLamp();
    Tap(c.key);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.name});
    EXPECT_EQ(rig.sound.Calls(), (std::vector<fake::Sound::Call>{{false, 0}, {true, ToneResourceId(c.lamp)}}))
        << c.name;
    EXPECT_EQ(view.LitLamp(), chased) << "nothing lights but the chase";
    EXPECT_TRUE(host.repaints.empty());
  }
  host.Advance(150);
  EXPECT_EQ(view.GetGameState(), Waiting);

  view.OnSoundOff();
  rig.sound.Clear();
  host.ClearRecords();
  Tap(Key::Main4);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Lamp 4, bottom right, white"});
  EXPECT_TRUE(rig.sound.Calls().empty());
  view.OnSoundOn();

  view.OnNewGame();
  host.Advance(100);
  ASSERT_EQ(view.GetGameState(), Showing);
  host.ClearRecords();
  rig.sound.Clear();
  Tap(Key::Main4);
  EXPECT_TRUE(host.announcements.empty());
  EXPECT_TRUE(rig.sound.Calls().empty());
}

}  // namespace
