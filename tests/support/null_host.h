// A window that stands still, for tools that only load and paint: timers never tick, sleeps and
// repaints return at once, threads run where they are started, boxes are counted and answered OK.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/host.h"
#include "platform/modal.h"

namespace fake {

class NullHost : public platform::ViewHost, public platform::ModalUi {
 public:
  explicit NullHost(platform::Rect clientArea) : client(clientArea) {}

  int SetTimer(int id, unsigned) override { return id; }
  void KillTimer(int) override {}
  void Sleep(unsigned) override {}
  void RedrawWindow(const platform::Rect*, unsigned) override {}
  void SetCursor(platform::Cursor) override {}
  platform::Rect ClientRect() const override { return client; }
  void StartThread(std::function<void()> work) override { work(); }
  std::int64_t Time() const override { return epochSeconds; }
  void SendCommand(int) override {}

  int MessageBox(std::string_view, unsigned) override {
    ++boxes;
    return platform::kIdOk;
  }
  int RunModal(platform::Dialog&) override { return platform::kIdCancel; }

  platform::Rect client;
  std::int64_t epochSeconds = 1700000000;
  int boxes = 0;
};

}  // namespace fake
