// The main frame: no sizing border, always its one size.
#pragma once

#include "platform/frame_window.h"

class CMainFrame : public platform::FrameWindow {
 public:
  CMainFrame();
};
