// The rig's scratch directory and the moves a test player makes.
#include "support/game_rig.h"

#include <array>

GameRig::GameRig() {
  host.SetView(&view);
  view.Attach(&host, &doc);
  host.probe = [this] { return static_cast<int>(view.LitLamp()); };
}

GameRig::~GameRig() {
  // Workers left waiting still hold the view's count; let them end before the view goes.
  host.RunPendingThreads();
  host.SetView(nullptr);
  host.probe = nullptr;
}

void GameRig::NewGameAndWatch() {
  view.OnNewGame();
  host.RunUntil([this] { return view.GetGameState() == Answering; });
}

platform::Point LampPoint(std::uint8_t lamp) {
  // The gem centres: inside exactly one hit rectangle each.
  static constexpr std::array<platform::Point, 8> kGems = {
      {{308, 106}, {442, 167}, {494, 299}, {439, 435}, {308, 488}, {174, 433}, {116, 298}, {174, 165}}};
  return kGems[lamp - 1];
}

void GameRig::Press(std::uint8_t lamp) {
  view.OnMouseMove(0, LampPoint(lamp));
  view.OnLButtonDown(0, LampPoint(lamp));
  view.OnLButtonUp(0, LampPoint(lamp));
}

void GameRig::AnswerSequence() {
  const auto sequence = view.Sequence();
  for (std::uint8_t lamp : sequence) Press(lamp);
}
