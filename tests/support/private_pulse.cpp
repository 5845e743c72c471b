// Starting, freezing and recording a private PulseAudio server for sound tests and benchmarks.
#include "support/private_pulse.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Generous: a loaded two-core machine starts the server in well under a second.
constexpr auto kStartBound = 20s;
constexpr const char* kSink = "glowtrace_test";

// Runs `argv` with standard output to `out_fd` (or /dev/null), everything else quiet, and `env`
// added to the environment; the child dies with the test. Everything is built before the fork, so
// the child of a threaded process only calls what is safe there.
pid_t Spawn(const std::vector<std::string>& argv, int out_fd, const std::vector<std::string>& env) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> environment;
  for (const std::string& e : env) environment.push_back(const_cast<char*>(e.c_str()));
  for (char** e = environ; *e; ++e) environment.push_back(*e);
  environment.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(out_fd >= 0 ? out_fd : null, 1);
  dup2(null, 2);
  execvpe(args[0], args.data(), environment.data());
  _exit(127);
}

bool Exited(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

void EndChild(pid_t pid) {
  kill(pid, SIGCONT);
  kill(pid, SIGTERM);
  const auto until = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < until) {
    if (Exited(pid)) return;
    std::this_thread::sleep_for(5ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

PrivatePulse::PrivatePulse(Kind kind, Priority priority, GraphRecording graph_recording)
    : PrivatePulse(kind, priority, graph_recording, true) {}

std::unique_ptr<PrivatePulse> PrivatePulse::PipeWireWithoutSink() {
  return std::unique_ptr<PrivatePulse>(
      new PrivatePulse(Kind::PipeWire, Priority::Plain, GraphRecording::Off, /*with_sink=*/false));
}

PrivatePulse::PrivatePulse(Kind kind, Priority priority, GraphRecording graph_recording, bool with_sink)
    : kind_(kind), priority_(priority), graph_recording_(graph_recording), with_sink_(with_sink) {
  char pattern[] = "/tmp/glowtrace-pulse-XXXXXX";
  if (!mkdtemp(pattern)) {
    why_ = "no scratch directory";
    return;
  }
  dir_ = pattern;
  std::filesystem::create_directories(dir_ / "run");
  std::filesystem::permissions(dir_ / "run", std::filesystem::perms::owner_all);
  {
    std::ofstream client(dir_ / "client.conf");
    client << "autospawn = no\n";
  }
  if (kind_ == Kind::PulseAudio) {
    socket_ = (dir_ / "native").string();
    std::ofstream config(dir_ / "server.pa");
    config << "load-module module-null-sink sink_name=" << kSink << " rate=44100 channels=2\n"
           << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << socket_ << "\n"
           << "set-default-sink " << kSink << "\n";
  } else {
    socket_ = (dir_ / "run" / "pulse" / "native").string();
    // The graph runs at the tones' rate, so what the monitor records is what was played, sample for
    // sample; WirePlumber leaves the machine's own cards alone and makes the null sink the default.
    std::filesystem::create_directories(dir_ / "config" / "pipewire" / "pipewire.conf.d");
    std::filesystem::create_directories(dir_ / "config" / "wireplumber" / "main.lua.d");
    std::ofstream graph(dir_ / "config" / "pipewire" / "pipewire.conf.d" / "glowtrace.conf");
    graph << "context.properties = { default.clock.rate = 44100 default.clock.allowed-rates = [ 44100 ] }\n";
    if (with_sink_)
      graph << "context.objects = [ { factory = adapter args = { factory.name = support.null-audio-sink node.name = "
            << kSink << " node.description = " << kSink
            << " media.class = Audio/Sink audio.position = [ FL FR ] audio.rate = 44100 priority.session = 100000 "
               "monitor.channel-volumes = true } } ]\n";
    if (graph_recording_ == GraphRecording::On) {
      // A capture stream of the graph's own, in the server's process and on its data thread, that
      // writes the sink's monitor into a pipe: it is run in the cycle that plays the sound, so it
      // never misses one. The pipe is made here, before the server opens it.
      mkfifo(GraphPipe().c_str(), 0600);
      graph << "context.modules = [ { name = libpipewire-module-pipe-tunnel args = { tunnel.mode = capture "
            << "pipe.filename = \"" << GraphPipe().string() << "\" audio.format = S16LE audio.rate = 44100 "
            << "audio.channels = 2 audio.position = [ FL FR ] target.object = " << kSink
            << " stream.props = { node.name = glowtrace_graph_recording stream.capture.sink = true } } } ]\n";
    }
    std::ofstream manager(dir_ / "config" / "wireplumber" / "main.lua.d" / "51-glowtrace.lua");
    manager << "alsa_monitor.enabled = false\n";
  }
  Start();
}

bool PrivatePulse::Start() {
  std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + (dir_ / "run").string(), "HOME=" + dir_.string(),
                                  "DBUS_SESSION_BUS_ADDRESS=disabled:"};
  if (kind_ == Kind::PulseAudio) {
    const std::string desktop = priority_ == Priority::Desktop ? "yes" : "no";
    server_ = Spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--system=no", "--use-pid-file=no",
                     "--realtime=" + desktop, "--high-priority=" + desktop, "--disallow-exit", "--log-target=stderr",
                     "-F", (dir_ / "server.pa").string()},
                    -1, env);
    if (server_ <= 0) {
      why_ = "cannot start pulseaudio";
      server_ = -1;
      return false;
    }
  } else if (!StartPipeWire(env)) {
    return false;
  }
  if (!with_sink_) return true;
  // PipeWire's server answers before its session manager has made the null sink the default.
  const std::string ready = kind_ == Kind::PulseAudio ? "Server Name" : std::string("Default Sink: ") + kSink;
  const auto until = std::chrono::steady_clock::now() + kStartBound;
  while (true) {
    if (Exited(server_)) {
      why_ = kind_ == Kind::PulseAudio ? "pulseaudio exited at start (not installed, or refused to run here)"
                                       : "pipewire-pulse exited at start (not installed, or refused to run here)";
      server_ = -1;
      EndServers();
      return false;
    }
    if (Pactl("info").find(ready) != std::string::npos && AcceptsStream()) return true;
    if (std::chrono::steady_clock::now() > until) {
      why_ = kind_ == Kind::PulseAudio ? "pulseaudio did not answer" : "pipewire-pulse did not offer the null sink";
      EndServers();
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }
}

// Whether a playback stream can connect: PipeWire's server refuses streams for a moment after its
// session manager has named the default sink.
bool PrivatePulse::AcceptsStream() const {
  const std::string command = "PULSE_CLIENTCONFIG='" + (dir_ / "client.conf").string() +
                              "' timeout 10 pacat -s 'unix:" + socket_ + "' --raw /dev/null >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// PipeWire, WirePlumber (on a bus of their own, which it needs) and pipewire-pulse, each waited for
// before the next starts.
bool PrivatePulse::StartPipeWire(const std::vector<std::string>& base_env) {
  const std::filesystem::path bus = dir_ / "bus";
  const std::filesystem::path run = dir_ / "run";
  std::error_code ignored;
  std::filesystem::remove(bus, ignored);
  std::filesystem::remove(run / "pipewire-0", ignored);
  std::filesystem::remove_all(run / "pulse", ignored);
  std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + run.string(),
                                  "PIPEWIRE_RUNTIME_DIR=" + run.string(),
                                  "PIPEWIRE_REMOTE=pipewire-0",
                                  "HOME=" + dir_.string(),
                                  "XDG_CONFIG_HOME=" + (dir_ / "config").string(),
                                  "XDG_STATE_HOME=" + (dir_ / "state").string(),
                                  "DBUS_SESSION_BUS_ADDRESS=unix:path=" + bus.string()};
  env.insert(env.end(), base_env.begin(), base_env.end());
  auto wait_for = [&](pid_t pid, const std::filesystem::path& file, const char* name) {
    const auto until = std::chrono::steady_clock::now() + kStartBound;
    while (!std::filesystem::exists(file)) {
      if (pid <= 0 || Exited(pid) || std::chrono::steady_clock::now() > until) {
        why_ = std::string(name) + " did not start (not installed, or refused to run here)";
        EndServers();
        return false;
      }
      std::this_thread::sleep_for(10ms);
    }
    return true;
  };
  const pid_t dbus =
      Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + bus.string()}, -1, env);
  helpers_.push_back(dbus);
  if (!wait_for(dbus, bus, "dbus-daemon")) return false;
  const pid_t pipewire = Spawn({"pipewire"}, -1, env);
  helpers_.push_back(pipewire);
  graph_ = pipewire;
  if (!wait_for(pipewire, run / "pipewire-0", "pipewire")) return false;
  if (!with_sink_) {
    // Answering on its own protocol is all it does: it stands for the server here.
    helpers_.pop_back();
    server_ = pipewire;
    return true;
  }
  helpers_.push_back(Spawn({"wireplumber"}, -1, env));
  server_ = Spawn({"pipewire-pulse"}, -1, env);
  if (server_ <= 0) {
    why_ = "cannot start pipewire-pulse";
    server_ = -1;
    EndServers();
    return false;
  }
  return true;
}

void PrivatePulse::EndServers() {
  if (server_ > 0) EndChild(server_);
  server_ = -1;
  for (auto pid = helpers_.rbegin(); pid != helpers_.rend(); ++pid)
    if (*pid > 0) EndChild(*pid);
  helpers_.clear();
}

bool PrivatePulse::Restart() {
  std::vector<pid_t> all = helpers_;
  if (server_ > 0) all.push_back(server_);
  for (pid_t pid : all) kill(pid, SIGKILL);
  for (pid_t pid : all) waitpid(pid, nullptr, 0);
  helpers_.clear();
  server_ = -1;
  std::error_code ignored;
  std::filesystem::remove(socket_, ignored);
  return Start();
}

PrivatePulse::~PrivatePulse() {
  // Newest first, so that a variable set twice (by both Use calls) gets back what it held before.
  while (!env_.empty()) env_.pop_back();
  EndServers();
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

void PrivatePulse::UseFromThisProcess() {
  env_.push_back(std::make_unique<ScopedEnv>("PULSE_SERVER", "unix:" + socket_));
  env_.push_back(std::make_unique<ScopedEnv>("PULSE_CLIENTCONFIG", (dir_ / "client.conf").string()));
  env_.push_back(std::make_unique<ScopedEnv>("SDL_AUDIODRIVER", "pulseaudio"));
}

void PrivatePulse::UseNativelyFromThisProcess() {
  env_.push_back(std::make_unique<ScopedEnv>("PIPEWIRE_RUNTIME_DIR", (dir_ / "run").string()));
  env_.push_back(std::make_unique<ScopedEnv>("PIPEWIRE_REMOTE", "pipewire-0"));
  env_.push_back(std::make_unique<ScopedEnv>("SDL_AUDIODRIVER", "pipewire"));
}

std::vector<std::string> PrivatePulse::Environment() const {
  std::vector<std::string> env = {"PULSE_SERVER=unix:" + socket_,
                                  "PULSE_CLIENTCONFIG=" + (dir_ / "client.conf").string()};
  if (kind_ == Kind::PipeWire) {
    env.push_back("PIPEWIRE_RUNTIME_DIR=" + (dir_ / "run").string());
    env.push_back("PIPEWIRE_REMOTE=pipewire-0");
  }
  return env;
}

pid_t PrivatePulse::PidOf(Part part) const { return part == Part::Graph && kind_ == Kind::PipeWire ? graph_ : server_; }
void PrivatePulse::Freeze(Part part) { kill(PidOf(part), SIGSTOP); }
void PrivatePulse::Thaw(Part part) { kill(PidOf(part), SIGCONT); }

std::string PrivatePulse::Pactl(const std::string& arguments) const {
  const std::string command = "PULSE_CLIENTCONFIG='" + (dir_ / "client.conf").string() +
                              "' timeout 10 pactl -s 'unix:" + socket_ + "' " + arguments + " 2>/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
  }
  return out;
}

PrivatePulse::Recorder::Recorder(const PrivatePulse& server, Source source, int latency_ms) {
  if (source == Source::Graph) {
    if (server.graph_recording_ != GraphRecording::On) return;
    pipe_ = open(server.GraphPipe().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    int stop[2];
    if (pipe_ < 0 || pipe2(stop, O_CLOEXEC) != 0) return;
    // Room for seconds of sound, so a reader kept waiting by the load loses none of it.
    fcntl(pipe_, F_SETPIPE_SZ, 1 << 20);
    // What the graph wrote before this recording began is left out, as a new parec's would be.
    std::array<char, 65536> stale;
    while (read(pipe_, stale.data(), stale.size()) > 0) {
    }
    stop_ = stop[1];
    reader_ = std::thread([this, stop_read = stop[0]] {
      Read(stop_read);
      close(stop_read);
    });
    started_ = true;
    return;
  }
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  pid_ = Spawn({"parec", "-s", "unix:" + server.socket_, "-d", std::string(kSink) + ".monitor", "--raw",
                "--format=s16le", "--channels=2", "--rate=44100", "--latency-msec=" + std::to_string(latency_ms)},
               fds[1], {"PULSE_CLIENTCONFIG=" + (server.dir_ / "client.conf").string()});
  close(fds[1]);
  pipe_ = fds[0];
  if (pid_ <= 0) {
    pid_ = -1;
    return;
  }
  started_ = true;
  reader_ = std::thread([this] { Read(-1); });
}

PrivatePulse::Recorder::~Recorder() { Stop(); }

void PrivatePulse::Recorder::Read(int stop) {
  std::array<char, 65536> buffer;
  std::string partial;
  while (true) {
    if (stop >= 0) {
      std::array<pollfd, 2> fds{{{pipe_, POLLIN, 0}, {stop, POLLIN, 0}}};
      if (poll(fds.data(), fds.size(), -1) < 0 && errno == EINTR) continue;
      if (fds[1].revents != 0) break;
    }
    const ssize_t n = read(pipe_, buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    const auto now = std::chrono::steady_clock::now();
    partial.append(buffer.data(), static_cast<std::size_t>(n));
    // Stereo frames, of which the left channel is kept: a mono stream reaches both channels as it
    // is, where a mono recording would be their mix (PipeWire's raises it by 3 dB).
    const std::size_t whole = partial.size() / 4;
    if (whole == 0) continue;
    std::lock_guard lock(mutex_);
    blocks_.push_back({now, samples_.size()});
    const std::size_t at = samples_.size();
    samples_.resize(at + whole);
    for (std::size_t i = 0; i < whole; ++i) std::memcpy(&samples_[at + i], partial.data() + 4 * i, 2);
    partial.erase(0, whole * 4);
  }
}

std::size_t PrivatePulse::Recorder::Arrived() const {
  std::lock_guard lock(mutex_);
  return samples_.size();
}

bool PrivatePulse::Recorder::WaitRecording() {
  // An idle null sink renders two-second blocks and keeps to its current one even when a stream
  // asks for less latency: everything stalls until that block is over. The first samples at the
  // monitor mean it is, and the sink runs at the recorder's short latency from then on.
  const auto until = std::chrono::steady_clock::now() + kStartBound;
  while (started_ && std::chrono::steady_clock::now() < until) {
    if (Arrived() > 0) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

void PrivatePulse::Recorder::Stop() {
  if (pid_ > 0) EndChild(pid_);
  pid_ = -1;
  started_ = false;
  if (stop_ >= 0) {
    const char end = 0;
    (void)!write(stop_, &end, 1);
  }
  if (reader_.joinable()) reader_.join();
  if (pipe_ >= 0) close(pipe_);
  pipe_ = -1;
  if (stop_ >= 0) close(stop_);
  stop_ = -1;
}

std::chrono::steady_clock::time_point PrivatePulse::Recorder::ArrivalOf(std::uint64_t index) const {
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    const std::uint64_t end = b + 1 < blocks_.size() ? blocks_[b + 1].first_sample : samples_.size();
    if (index < end) {
      const auto after = std::chrono::microseconds(static_cast<std::int64_t>((end - 1 - index) * 1000000 / 44100));
      return blocks_[b].arrived - after;
    }
  }
  return {};
}
