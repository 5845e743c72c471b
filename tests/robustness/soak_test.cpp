// Ten thousand whole games in virtual time through the real view: random right and wrong answers,
// levels, restarts, names typed into the high-score dialog; the table and the file checked after
// every game against a model of the rules, and memory that stays flat.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/resource.h>
#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "platform/dc.h"
#include "platform/sdl/sdl_sound.h"
#include "robustness/robust_support.h"
#include "scores/cp1252.h"
#include "scores/name_entry_dlg.h"
#include "scores/score_file.h"
#include "support/game_rig.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// From the sanitizer's allocator, which takes the place of malloc's.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// Bytes the heap holds for the program now.
std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

std::u32string DecodeUtf8(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The name entry's controls as a player at the keyboard meets them: typing stops at the length
// limit and the edit box refuses what its filter refuses.
class TypedControls : public platform::DialogControls {
 public:
  std::string GetText(int id) const override {
    const auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
  }
  void SetText(int id, const std::string& text) override { texts_[id] = text; }
  void SetMaxChars(int id, std::size_t count) override { maxChars_[id] = count; }
  void SetCharacterFilter(int id, std::function<bool(char32_t)> accepts) override { filters_[id] = std::move(accepts); }
  void SetFocus(int) override {}
  void EndDialog(int result) override { ended = result; }

  void Type(int id, const std::string& utf8) {
    std::string& text = texts_[id];
    std::size_t count = DecodeUtf8(text).size();
    for (char32_t c : DecodeUtf8(utf8)) {
      if (filters_.count(id) && !filters_[id](c)) continue;
      if (maxChars_.count(id) && count >= maxChars_[id]) break;
      text += EncodeUtf8(c);
      ++count;
    }
  }
  int ended = 0;

 private:
  std::map<int, std::string> texts_;
  std::map<int, std::size_t> maxChars_;
  std::map<int, std::function<bool(char32_t)>> filters_;
};

// What a player types: plain, accented, longer than the field, characters the file cannot hold,
// control characters, nothing.
const char* const kNames[] = {"Ann",
                              "Zoë",
                              "Ångström Øre",
                              "Œuvre €5",
                              "averyveryverylongplayername",
                              "日本語",
                              "Tab\there",
                              "",
                              "Ünïcødé—dash",
                              "0123456789ABCDEF",
                              "a&b",
                              "   spaced   "};

constexpr int kLevels[] = {kLevelBeginner, kLevelIntermediate, kLevelAdvanced};

// The high-score rules, kept apart from the view: a lost game's score goes in when it beats the
// tenth place, above every entry it equals.
class TableModel {
 public:
  bool Qualifies(int level, std::uint32_t score) const {
    return score > table_[BlockBase(level) + kBlockSize - 1].score;
  }
  void Insert(int level, std::uint32_t score, const std::string& nameBytes) {
    const std::size_t base = BlockBase(level);
    std::size_t at = base;
    while (at < base + kBlockSize && table_[at].score > score) ++at;
    std::copy_backward(table_.begin() + static_cast<std::ptrdiff_t>(at),
                       table_.begin() + static_cast<std::ptrdiff_t>(base + kBlockSize - 1),
                       table_.begin() + static_cast<std::ptrdiff_t>(base + kBlockSize));
    table_[at] = HighScoreEntry{};
    table_[at].score = score;
    std::copy(nameBytes.begin(), nameBytes.end(), table_[at].name.begin());
  }
  const HighScoreTable& Table() const { return table_; }

 private:
  HighScoreTable table_{};
};

struct SoakTally {
  int games = 0;
  int restarts = 0;
  int highScores = 0;
  int cancelledNames = 0;
  std::uint32_t bestScore = 0;
};

// Plays games on a view and checks each one; failures stop the soak at the first wrong game.
class SoakPlayer {
 public:
  SoakPlayer(CGlowtraceView& view, fake::Host& host, unsigned seed) : view_(view), host_(host), random_(seed) {
    host_.onDialog = [this](platform::Dialog& dialog) { return EnterName(dialog); };
  }
  ~SoakPlayer() { host_.onDialog = nullptr; }
  SoakPlayer(const SoakPlayer&) = delete;
  SoakPlayer& operator=(const SoakPlayer&) = delete;

  const SoakTally& Tally() const { return tally_; }

  // One game from the attract chase to its end; false once something went wrong.
  bool PlayGame() {
    host_.ClearRecords();
    if (Chance(0.3)) SelectLevel(kLevels[Below(3)]);
    if (Chance(0.05)) (view_.SoundOn() ? view_.OnSoundOff() : view_.OnSoundOn());
    host_.Advance(Below(2000));
    EXPECT_EQ(view_.GetGameState(), Waiting);
    StartGame();

    static constexpr double kSkills[] = {0.5, 0.8, 0.93, 0.985};
    const double skill = kSkills[Below(4)];
    for (std::uint32_t round = 0;; ++round) {
      if (!WatchShowing()) return false;
      EXPECT_EQ(view_.Sequence().size(), round + 1);
      EXPECT_EQ(view_.Score(), round);
      if (Chance(0.002)) {  // New Game in the middle of a game: this one counts for nothing
        ++tally_.restarts;
        StartGame();
        round = static_cast<std::uint32_t>(-1);
        continue;
      }
      const std::vector<std::uint8_t> sequence = view_.Sequence();
      for (std::size_t pos = 0; pos < sequence.size(); ++pos) {
        if (Chance(0.05)) view_.OnMouseMove(0, {static_cast<int>(Below(790)), static_cast<int>(Below(552))});
        if (!Chance(skill)) return Lose(sequence[pos], round);
        Press(sequence[pos]);
      }
      if (::testing::Test::HasFailure()) return false;
    }
  }

  bool TableMatchesModel() const {
    const ScoreBytes view = EncodeScores(view_.HighScores());
    const ScoreBytes model = EncodeScores(model_.Table());
    EXPECT_EQ(view, model) << "after game " << tally_.games;
    return view == model;
  }

  // Paints the whole frame, as the window does, into an image.
  void Paint() {
    platform::ImageDc frame(host_.client.Width(), host_.client.Height());
    view_.OnEraseBkgnd(frame.dc());
    view_.OnDraw(frame.dc());
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

  void SelectLevel(int level) {
    if (level == kLevelBeginner) view_.OnLevelBeginner();
    if (level == kLevelIntermediate) view_.OnLevelIntermediate();
    if (level == kLevelAdvanced) view_.OnLevelAdvanced();
    EXPECT_EQ(view_.Level(), level);
  }

  // From the menu or from the board's button, which needs the pointer over it at the release.
  void StartGame() {
    if (Chance(0.5)) {
      view_.OnNewGame();
    } else {
      const platform::Rect button = view_.ButtonRects()[1];
      const platform::Point at{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
      view_.OnMouseMove(0, at);
      view_.OnLButtonDown(0, at);
      view_.OnLButtonUp(0, at);
      view_.OnMouseMove(0, {5, 300});
    }
    EXPECT_EQ(view_.GetGameState(), Showing);
  }

  void Press(std::uint8_t lamp) {
    view_.OnMouseMove(0, LampPoint(lamp));
    view_.OnLButtonDown(0, LampPoint(lamp));
    view_.OnLButtonUp(0, LampPoint(lamp));
  }

  // Runs the showing tick by tick; now and then a press that must change nothing.
  bool WatchShowing() {
    for (int ticks = 0; view_.GetGameState() == Showing; ++ticks) {
      if (ticks > 10000) {
        ADD_FAILURE() << "the showing does not end";
        return false;
      }
      if (Chance(0.02)) {
        const std::uint8_t lit = view_.LitLamp();
        Press(static_cast<std::uint8_t>(1 + Below(8)));
        EXPECT_EQ(view_.LitLamp(), lit) << "a press during the showing changed the lamps";
        EXPECT_EQ(view_.GetGameState(), Showing);
      }
      host_.Advance(host_.TimerPeriod(TIMER_SHOW));
    }
    EXPECT_EQ(view_.GetGameState(), Answering);
    EXPECT_EQ(view_.LitLamp(), kNoLamp);
    return view_.GetGameState() == Answering;
  }

  bool Lose(std::uint8_t expected, std::uint32_t score) {
    const std::uint8_t wrong = static_cast<std::uint8_t>((expected + Below(7)) % 8 + 1);
    const bool qualifies = model_.Qualifies(view_.Level(), score);
    typedName_.reset();
    Press(wrong);
    ++tally_.games;
    tally_.bestScore = std::max(tally_.bestScore, score);

    EXPECT_EQ(view_.GetGameState(), Waiting);
    EXPECT_EQ(view_.Score(), 0u);
    EXPECT_TRUE(view_.Sequence().empty());
    EXPECT_EQ(view_.LongestStreak(), tally_.bestScore);
    EXPECT_EQ(host_.dialogsRun, qualifies ? 1 : 0) << "score " << score;
    EXPECT_TRUE(!host_.boxes.empty() && host_.boxes.front().text == "You Lose!");
    EXPECT_EQ(host_.boxes.size(), 1u) << "no other box, such as a failed save";
    if (qualifies && typedName_) {
      ++tally_.highScores;
      model_.Insert(view_.Level(), score, Utf8ToCp1252(*typedName_).value_or("?"));
    }
    if (!TableMatchesModel()) return false;
    if (qualifies) {
      const ScoreBytes saved = EncodeScores(model_.Table());
      EXPECT_EQ(robust::ReadBytes(kScoreFileName), robust::Bytes(saved.begin(), saved.end()))
          << "the file after the save";
    }
    return !::testing::Test::HasFailure();
  }

  int EnterName(platform::Dialog& dialog) {
    auto* entry = dynamic_cast<CNameEntryDlg*>(&dialog);
    EXPECT_NE(entry, nullptr);
    if (!entry) return platform::kIdCancel;
    TypedControls controls;
    dialog.Attach(&controls);
    dialog.OnInitDialog();
    controls.Type(IDC_NAME_EDIT, kNames[Below(std::size(kNames))]);
    if (Chance(0.1)) {
      dialog.OnCancel();
      ++tally_.cancelledNames;
      typedName_ = std::string();  // the score still goes in, without a name
    } else {
      const std::string typed = controls.GetText(IDC_NAME_EDIT);
      dialog.OnOK();
      typedName_ = typed;
      EXPECT_EQ(entry->m_name, typed);
    }
    dialog.Attach(nullptr);
    return controls.ended;
  }

  CGlowtraceView& view_;
  fake::Host& host_;
  std::mt19937 random_;
  TableModel model_;
  SoakTally tally_;
  std::optional<std::string> typedName_;
};

constexpr int kSoakGames = 10000;
// Games before memory is first measured: caches of fonts and glyphs, the table and the file have
// reached their size by then.
constexpr int kWarmUpGames = 1000;
// Growth of the live heap over the 9,000 games after the warm-up that counts as flat: a leak of a
// few bytes a game would pass it several times over.
constexpr std::size_t kFlatHeapBytes = 64 * 1024;
// Virtual time the soaks allow a game: about three times what the longest of them takes.
constexpr std::int64_t kVirtualMsPerGame = 60'000;

// Guards the whole game over a long session: the state machine, the high-score rules and the file
// stay right game after game, and nothing accumulates.
TEST(Soak, TenThousandGamesKeepTheTableRightAndMemoryFlat) {
  GameRig rig;
  rig.host.virtualTimeLimitMs = kSoakGames * kVirtualMsPerGame;
  rig.Start();
  SoakPlayer player(rig.view, rig.host, 1234567);
  player.Paint();  // the buttons get their places from the first paint
  std::size_t heapAfterWarmUp = 0;
  for (int game = 0; game < kSoakGames; ++game) {
    ASSERT_TRUE(player.PlayGame()) << "game " << game;
    rig.sound.Clear();
    if (game % 100 == 0) player.Paint();
    if (game + 1 == kWarmUpGames) heapAfterWarmUp = LiveHeapBytes();
  }
  const std::size_t heapAtEnd = LiveHeapBytes();
  const SoakTally& tally = player.Tally();
  EXPECT_EQ(tally.games, kSoakGames);
  EXPECT_GE(tally.highScores, 30) << "every block filled at least";
  EXPECT_GT(tally.cancelledNames, 0);
  EXPECT_GT(tally.restarts, 0);
  EXPECT_LE(heapAtEnd, heapAfterWarmUp + kFlatHeapBytes) << "the heap grew by " << (heapAtEnd - heapAfterWarmUp)
                                                         << " bytes over " << (kSoakGames - kWarmUpGames) << " games";

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  ::testing::Test::RecordProperty("peak_rss_kib", static_cast<int>(usage.ru_maxrss));
  ::testing::Test::RecordProperty("heap_growth_bytes", static_cast<int>(heapAtEnd) - static_cast<int>(heapAfterWarmUp));
  ::testing::Test::RecordProperty("high_scores", tally.highScores);
  ::testing::Test::RecordProperty("best_score", static_cast<int>(tally.bestScore));
}

// Guards the same play with tone workers on threads of their own and the real sound output (SDL's
// dummy device), so the workers race the game for the lamps and the output as they do in play.
TEST(SoakWorkers, GamesWithRealWorkersAndOutputAllEnd) {
  constexpr int kWorkerSoakGames = 300;
  platform::SdlSoundOutput output;
  ASSERT_TRUE(output.HasDevice()) << "SDL's dummy driver is missing";
  platform::SoundOutput* previous = platform::GetSoundOutput();
  platform::SetSoundOutput(&output);
  {
    robust::ThreadedRig rig;
    rig.host.virtualTimeLimitMs = kWorkerSoakGames * kVirtualMsPerGame;
    rig.view.OnInitialUpdate();
    SoakPlayer player(rig.view, rig.host, 7654321);
    player.Paint();
    for (int game = 0; game < kWorkerSoakGames; ++game) {
      ASSERT_TRUE(player.PlayGame()) << "game " << game;
    }
    output.Stop();
    bool idle = false;
    for (int attempt = 0; attempt < 1000 && !idle; ++attempt) {
      output.Stop();
      idle = rig.view.WaitForToneWorkers(10);
    }
    EXPECT_TRUE(idle);
    EXPECT_GT(rig.host.threadsStarted, 1000);
    EXPECT_GT(output.VoicesStarted(), 0u);
  }
  platform::SetSoundOutput(previous);
}

}  // namespace
