// Shared pieces of the fault and soak tests: file bytes, a host whose tone workers are real threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "app/glowtrace_doc.h"
#include "game/glowtrace_view.h"
#include "support/fake_platform.h"
#include "support/scratch_dir.h"

namespace robust {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Virtual time for the game, but tone workers on threads of their own, as the real window starts
// them: the workers then race the game for the lamp and the sound as they do in play.
class ThreadedHost : public fake::Host {
 public:
  void StartThread(std::function<void()> work) override {
    ++threadsStarted;
    std::thread(std::move(work)).detach();
  }
};

// A view on the threaded host in a scratch working directory. No sound output is installed: the
// test installs the one it means.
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

}  // namespace robust
