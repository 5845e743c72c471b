// Virtual time for the game, but tone workers on threads of their own, as the real window starts
// them: the workers then race the game for the lamp and the sound as they do in play.
#pragma once

#include <functional>
#include <thread>

#include "game/glowtrace_doc.h"
#include "game/glowtrace_view.h"
#include "support/fake_platform.h"
#include "support/scratch_dir.h"

class ThreadedHost : public fake::Host {
 public:
  void StartThread(std::function<void()> work) override {
    ++threadsStarted;
    std::thread(std::move(work)).detach();
  }
};

// A view on the threaded host in a scratch working directory. No sound output is installed: the
// caller installs the one it means.
struct ThreadedRig {
  ScratchDir dir;
  ThreadedHost host;
  CGlowtraceDoc doc;
  CGlowtraceView view;

  ThreadedRig() {
    host.SetView(&view);
    view.Attach(&host, &doc);
  }
  ~ThreadedRig() { host.SetView(nullptr); }
};
