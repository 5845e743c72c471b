// The application object: start-up of the one document, frame and game view.
#pragma once

#include <memory>

#include "platform/application.h"

inline constexpr int IDR_MAINFRAME = 128;
// The view's client area, in pixels.
inline constexpr int kClientWidth = 790;
inline constexpr int kClientHeight = 552;

class CGlowtraceApp : public platform::Application {
 public:
  bool StartApplication() override;
  // Help > About: the modal About box.
  void OnAppAbout();
  // The application object, as the view's About button reaches it; null when there is none.
  static CGlowtraceApp* Instance() { return static_cast<CGlowtraceApp*>(platform::Application::Current()); }
};
