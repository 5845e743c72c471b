// How long the sound module takes to load and make its output (the libraries' load, SDL's start, the
// server's connection and the device's probe), from the Prepare that the player's first press calls
// to the output being ready, each in a fresh process, since a module loads once per process. On a
// private PulseAudio and a private PipeWire (its PulseAudio server, and its own protocol) where they
// start, and on SDL's dummy driver. A New Game's first tone comes half a second after the press at
// the earliest.
// Usage: sound_module_bench [--runs=N]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound_module.h"
#include "support/private_pulse.h"

namespace {

using Clock = std::chrono::steady_clock;

// In the child: one load, printed in microseconds.
int LoadOnce() {
  platform::OnDemandSoundOutput output([] { return platform::LoadSoundModule(GLOWTRACE_SOUND_MODULE); });
  const auto from = Clock::now();
  output.Prepare();
  while (!output.Loaded()) std::this_thread::sleep_for(std::chrono::microseconds(100));
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - from).count();
  std::printf("%lld\n", static_cast<long long>(us));
  return 0;
}

// Runs this program with --once `runs` times, with `env` on top of the environment; the loads in ms.
std::vector<double> Loads(const std::string& self, int runs, const std::vector<std::string>& env) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    int out[2];
    if (pipe(out) != 0) break;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> strings = env;
    for (char** e = environ; *e; ++e) strings.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& s : strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string once = "--once";
    char* argv[] = {const_cast<char*>(self.c_str()), once.data(), nullptr};
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    if (!spawned) break;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!text.empty()) ms.push_back(std::atof(text.c_str()) / 1000.0);
  }
  return ms;
}

void Report(const char* what, std::vector<double> ms) {
  if (ms.empty()) {
    std::printf("  %-44s no load measured\n", what);
    return;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("  %-44s median %.1f ms (min %.1f, max %.1f; %zu loads)\n", what, ms[ms.size() / 2], ms.front(),
              ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--once") return LoadOnce();
  int runs = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--runs=", 0) == 0) runs = std::max(1, std::atoi(arg.c_str() + 7));
  }
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
  std::printf("Prepare to the sound module's output ready, each in a fresh process\n");
  Report("SDL dummy driver", Loads(self, runs, {"SDL_AUDIODRIVER=dummy"}));
  struct Server {
    const char* name;
    PrivatePulse::Kind kind;
    bool own_protocol;
  };
  for (const Server& each : {Server{"private PulseAudio 16 (null sink)", PrivatePulse::Kind::PulseAudio, false},
                             Server{"private PipeWire, its PulseAudio server", PrivatePulse::Kind::PipeWire, false},
                             Server{"private PipeWire, its own protocol", PrivatePulse::Kind::PipeWire, true}}) {
    PrivatePulse server(each.kind);
    if (!server.Running()) {
      std::printf("  %-44s not measured: %s\n", each.name, server.Why().c_str());
      continue;
    }
    if (each.own_protocol) {
      server.UseNativelyFromThisProcess();
    } else {
      server.UseFromThisProcess();
    }
    Report(each.name, Loads(self, runs, {}));
  }
  return 0;
}
