// The player's mouse: button hover and actions, lamp presses and the checking of answers.
#include "game/glowtrace_view.h"

std::uint8_t CGlowtraceView::LampAt(platform::Point /*point*/) const { return kNoLamp; }
void CGlowtraceView::OnMouseMove(unsigned /*flags*/, platform::Point /*point*/) {}
void CGlowtraceView::OnLButtonDown(unsigned /*flags*/, platform::Point /*point*/) {}
void CGlowtraceView::OnLButtonUp(unsigned /*flags*/, platform::Point /*point*/) {}
