// A game view on the fake platform, in a scratch working directory of its own.
#pragma once

#include <string>

#include "game/glowtrace_doc.h"
#include "game/glowtrace_view.h"
#include "support/fake_platform.h"
#include "support/scratch_dir.h"

struct GameRig {
  ScratchDir dir;
  fake::Host host;
  fake::Sound sound;
  CGlowtraceDoc doc;
  CGlowtraceView view;

  GameRig();
  ~GameRig();
  // The view's first update, as the frame gives it at start-up.
  void Start() { view.OnInitialUpdate(); }
  // From New Game to the first moment the player may answer.
  void NewGameAndWatch();
  // Presses and releases lamp `lamp` at its gem.
  void Press(std::uint8_t lamp);
  // Plays the shown sequence back correctly.
  void AnswerSequence();
};

// A point well inside lamp `lamp`'s hit rectangle and no other's.
platform::Point LampPoint(std::uint8_t lamp);
