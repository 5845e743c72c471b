// The game view: game state, artwork, geometry, the high-score table and the sound flags.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/paint_board.h"
#include "game/game_commands.h"
#include "platform/commands.h"
#include "platform/geometry.h"
#include "platform/keys.h"
#include "platform/picture.h"
#include "platform/random.h"
#include "platform/view.h"
#include "rules/levels.h"
#include "scores/high_score_table.h"
#include "sound/worker_count.h"

enum GameState : int { Waiting = 0, Showing = 1, Answering = 2 };

inline constexpr int TIMER_CHASE = 1;
inline constexpr int TIMER_SHOW = 2;
inline constexpr unsigned kChasePeriodMs = 150;
// Shortest show period handed to the timer. The interval keeps falling by 5 per sequence, but a
// lamp lit for less than a frame may never reach the screen: the floor keeps each lamp lit for two
// whole frame periods of a 60 Hz display (rounded up), so at least two frames show it whatever the
// phase of the display's refresh. The lamp is painted before its timer starts, so its lit time is
// never shorter than the period.
inline constexpr int kSlowestCommonRefreshHz = 60;
inline constexpr int kFramesEachLampShows = 2;
inline constexpr int kMinShowPeriodMs =
    (kFramesEachLampShows * 1000 + kSlowestCommonRefreshHz - 1) / kSlowestCommonRefreshHz;

inline constexpr int kLampCount = 8;
inline constexpr std::uint8_t kNoLamp = 0;

// The lamp a key stands for: the main row's 1 to 8, and the keypad's digits by their place on the
// star (8 the top lamp, then clockwise 9, 6, 3, 2, 1, 4, 7); kNoLamp for every other key.
std::uint8_t LampForKey(platform::Key key);

// The tone worker's routine, given the view: plays the tone of the lamp lit when it runs. Always 0.
unsigned SoundWorker(void* view);

class CGlowtraceDoc;
struct NewScore;

class CGlowtraceView : public platform::View, public platform::TableCommandTarget<CGlowtraceView> {
 public:
  CGlowtraceView();
  ~CGlowtraceView() override;
  CGlowtraceView(const CGlowtraceView&) = delete;
  CGlowtraceView& operator=(const CGlowtraceView&) = delete;

  // Game state machine.
  void LightLamp(std::uint8_t lamp);
  std::uint8_t LitLamp() const;
  GameState GetGameState() const { return m_gameState.load(); }
  void SetGameState(GameState state);
  bool IsExpectedLamp(std::uint8_t lamp) const;
  void OnNewGame();
  void OnTimer(int id) override;

  // Shell.
  void OnInitialUpdate() override;

  // Painting: OnDraw composes the frame with PaintBoard.
  void OnDraw(platform::Dc& dc) override;
  void PaintBoard(platform::Dc& target);
  platform::ChangedParts ChangedArea(const platform::Rect& client) override;
  bool OnEraseBkgnd(platform::Dc& dc) override;
  const std::array<platform::Rect, 3>& ButtonRects() const { return m_buttonRects; }
  int HoverButton() const { return m_hoverButton; }
  // What the frame shows, set directly, so a frame can be looked at without playing to it.
  struct ReviewState {
    int level = kLevelAdvanced;
    GameState gameState = Waiting;
    std::uint8_t litLamp = kNoLamp;
    int hoverButton = -1;
    std::uint32_t score = 0;
    std::uint32_t longestStreak = 0;
  };
  void ApplyReviewState(const ReviewState& state);

  // Player input.
  std::uint8_t LampAt(platform::Point point) const;
  void OnMouseMove(unsigned flags, platform::Point point) override;
  void OnLButtonDown(unsigned flags, platform::Point point) override;
  void OnLButtonDblClk(unsigned flags, platform::Point point) override { OnLButtonDown(flags, point); }
  void OnLButtonUp(unsigned flags, platform::Point point) override;
  void OnLButtonUpOutside() override;
  // A lamp key going down presses its lamp as the mouse would, and going up releases it there.
  bool OnKeyDown(const platform::KeyStroke& stroke) override;
  bool OnKeyUp(const platform::KeyStroke& stroke) override;
  void OnKillFocus() override;
  // The pointer went off the view while the window over it changed: no button stays highlighted.
  void OnMouseLeave() override;

  // Assistive technology.
  // "Lamp 3, right, green": the lamp's number, place on the star and colour, translated.
  static std::string LampName(std::uint8_t lamp);
  std::string AccessibleName() const override;
  std::vector<platform::AccessibleElement> AccessibleElements() const override;
  void OnAccessiblePress(std::size_t index) override;

  // High scores.
  void RecordHighScore();
  // Puts the running game's score into the level's table under `name` and saves it, when it earns
  // a place there.
  void EnterHighScore(const std::string& name);
  void InsertHighScore(std::size_t rank, std::uint32_t score, const std::string& name);

  // Commands of the Help and Sound menus.
  void OnHowToPlay();
  void OnSoundOn();
  void OnSoundOff();

  // Board geometry.
  platform::Point LampOrigin(std::uint8_t lamp) const { return m_lampOrigins[lamp - 1]; }
  const platform::Picture& LampPicture(std::uint8_t lamp) const { return m_bmpLamp[lamp]; }
  const platform::Picture& BoardPicture() const { return m_bmpBoard; }
  const platform::Picture& ButtonPicture() const { return m_bmpButton; }
  const platform::Picture& LogoPicture() const { return m_bmpLogo; }

  // Score file.
  void LoadScores();
  void SaveScores();
  // Saves the new entry at `rank` into the table as the file holds it now, and shows that table.
  void SaveHighScore(std::size_t rank);

  // Read-only access for the frame, the tests and the review tool.
  const std::vector<std::uint8_t>& Sequence() const { return m_sequence; }
  int Position() const { return m_pos; }
  std::uint32_t Score() const { return m_score; }
  std::uint32_t LongestStreak() const { return m_longestStreak; }
  int Level() const { return m_level; }
  int Interval() const { return m_interval; }
  int TimerId() const { return m_timerId; }
  std::uint8_t LitMask() const { return m_litMask.load(); }
  const std::array<platform::Rect, kLampCount>& LampRects() const { return m_lampRects; }
  const HighScoreTable& HighScores() const { return m_highScores; }
  HighScoreTable& HighScores() { return m_highScores; }

  // Sound.
  int SoundPending() const { return m_soundPending.load(); }
  void ClearSoundPending() { m_soundPending = 0; }
  int SoundOn() const { return m_soundOn; }
  // Waits for running tone workers (each ends within one tone); false if some are still running.
  bool WaitForToneWorkers(unsigned timeoutMs) { return m_workers.WaitIdle(timeoutMs); }

  // Level setters (Level menu).
  void OnLevelBeginner();
  void OnLevelIntermediate();
  void OnLevelAdvanced();

  // Update rules of the Level and Sound menus, and the view's command table.
  void OnUpdateLevelBeginner(platform::CmdUI& ui);
  void OnUpdateLevelIntermediate(platform::CmdUI& ui);
  void OnUpdateLevelAdvanced(platform::CmdUI& ui);
  void OnUpdateSoundOn(platform::CmdUI& ui);
  void OnUpdateSoundOff(platform::CmdUI& ui);
  static std::span<const platform::CommandEntry<CGlowtraceView>> CommandTable();

 private:
  // The level of the row of kLevels whose command is `command`, and that row's update rule: each
  // level's handler and rule above is this, for its own command.
  void SelectLevel(int command);
  void UpdateLevel(platform::CmdUI& ui);
  void SetDocumentTitle(std::string_view title);
  // Writes the table, or with `added` merges that entry into the file's table; the box on failure.
  void SaveTable(const NewScore* added);
  // The show timer's period: the interval, but never below the floor.
  unsigned ShowPeriod() const;
  // Tells assistive technology the number of the lamp just lit in the showing.
  void AnnounceShownLamp();
  // Starts the tone worker of the lamp just lit, when sound is on.
  void StartTone();
  // Starts a worker that plays `lamp`'s tone while no game runs, when sound is on.
  void StartPracticeTone(std::uint8_t lamp);
  // What a press on `lamp` and a release over a lamp do, whether the mouse or a key made them.
  void PressLamp(std::uint8_t lamp);
  void AnswerLitLamp();
  // The action of board button `button` (0 About, 1 New Game, 2 How to Play); none for others.
  void RunBoardButton(int button);

  // Game state machine.
  std::vector<std::uint8_t> m_sequence;
  std::int32_t m_pos = 0;
  std::uint32_t m_score = 0;
  std::uint32_t m_longestStreak = 0;
  std::int32_t m_level = kLevelAdvanced;
  std::int32_t m_interval = kLevelAdvanced;
  std::int32_t m_timerId = -1;
  std::atomic<GameState> m_gameState{Waiting};
  std::atomic<std::uint8_t> m_litMask{0};
  platform::Random m_random;

  // Board geometry and artwork.
  platform::Picture m_bmpBoard;
  std::array<platform::Picture, kLampCount + 1> m_bmpLamp;  // by lamp number; [0] unused
  platform::Picture m_bmpButton;
  platform::Picture m_bmpLogo;
  std::array<platform::Point, kLampCount> m_lampOrigins{};
  std::array<platform::Rect, kLampCount> m_lampRects{};

  // Frame composition.
  std::array<platform::Rect, 3> m_buttonRects{};
  int m_hoverButton = -1;
  FrameInputs CurrentFrameInputs() const;
  FrameArt Art() const { return {m_bmpBoard, m_bmpButton, m_bmpLogo}; }
  // The area lamp `lamp`'s lit picture covers; empty for kNoLamp.
  platform::Rect LitLampArea(std::uint8_t lamp) const;
  // What the window shows, as of its last whole paint and the narrowed repaints since: a lamp lit or
  // put out repaints only the two lamps' areas, a new score, level, table or highlight only the
  // parts of the frame that show it, and a repaint that would change nothing is skipped. The window
  // keeps the rest, so the board is drawn again only where a repaint reaches it.
  struct Shown {
    bool known = false;
    FrameInputs frame{};
    std::uint8_t lit = kNoLamp;
    int width = 0;
    int height = 0;
    bool Shows(const FrameInputs& inputs, int w, int h) const {
      return known && frame == inputs && width == w && height == h;
    }
  };
  Shown m_shown;

  // Player input: one press holds the board at a time, so a second press, by mouse or key, is
  // refused until the first is released.
  platform::Key m_heldKey = platform::Key::Other;  // the lamp key down now
  bool m_mouseHeld = false;                        // the left button is down on the view
  bool m_mouseRefused = false;                     // ... and went down while a key held the board
  bool m_endingLostGame = false;                   // between "You Lose!" and Waiting: the wait cursor holds

  // High scores.
  HighScoreTable m_highScores{};

  // Sound.
  std::atomic<int> m_soundPending{0};
  int m_soundOn = 1;
  WorkerCount m_workers;
};
