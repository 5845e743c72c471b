// A sound server of the test's own that speaks PulseAudio's protocol, in a runtime directory of its
// own, with one null sink at 44.1 kHz, and a recorder of that sink's monitor: what the server played,
// sample by sample. Either PulseAudio itself, or PipeWire with WirePlumber and pipewire-pulse (as a
// Debian 12 GNOME desktop runs), which SDL can also reach through its own PipeWire driver.
#pragma once

#include <pthread.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/scoped_env.h"

class PrivatePulse {
 public:
  enum class Kind { PulseAudio, PipeWire };
  // How PulseAudio's threads are scheduled: as it starts by hand, or with the real-time priority
  // that a desktop's rtkit gives it (Debian's daemon.conf asks for it), where this process may grant
  // it. PipeWire takes real-time priority itself wherever it may.
  enum class Priority { Plain, Desktop };
  // Whether PipeWire's graph also writes the sink's monitor into a pipe from its own data thread
  // (Recorder::Source::Graph): a recorder that is a client of the server misses a cycle whenever its
  // thread wakes a quantum late, one inside the graph cannot. PulseAudio keeps what its clients have
  // not read yet, so its recorders need none.
  enum class GraphRecording { Off, On };

  // Starts the server and waits (boundedly) until it answers. On failure Running() is false and
  // Why() says what went wrong; nothing is left behind.
  explicit PrivatePulse(Kind kind = Kind::PulseAudio, Priority priority = Priority::Plain,
                        GraphRecording graph_recording = GraphRecording::Off);
  // PipeWire alone, with no sink, no session manager and no server for PulseAudio's protocol: as a
  // desktop runs it whose sound another server plays (for screen sharing, say). It answers on its
  // own protocol only; Running() and Why() as above.
  static std::unique_ptr<PrivatePulse> PipeWireWithoutSink();
  ~PrivatePulse();
  PrivatePulse(const PrivatePulse&) = delete;
  PrivatePulse& operator=(const PrivatePulse&) = delete;

  bool Running() const { return server_ > 0; }
  const std::string& Why() const { return why_; }
  Kind GetKind() const { return kind_; }
  // The process that answers the PulseAudio protocol (pulseaudio or pipewire-pulse).
  pid_t ServerPid() const { return server_; }
  // The environment that points SDL's PulseAudio driver (and libpulse) at this server, for as long
  // as it lives.
  void UseFromThisProcess();
  // The same for PipeWire's own protocol (libpipewire, and SDL's PipeWire driver); PipeWire only.
  void UseNativelyFromThisProcess();
  // Kills the server (every process of a PipeWire one) at once, as a crash or a desktop's restart
  // does, and starts it again at the same address; false, with Why() set, when it does not answer
  // again. Recorders of the old server record nothing more.
  bool Restart();

  // Freezes and thaws the server that answers the PulseAudio protocol (or, with Part::Graph, the
  // PipeWire server whose graph plays the sound and which its own protocol's clients reach), as a
  // machine under pressure or a debugger would.
  enum class Part { PulseProtocol, Graph };
  void Freeze(Part part = Part::PulseProtocol);
  void Thaw(Part part = Part::PulseProtocol);

  // What a command beside the test needs to reach this server, on either protocol: PULSE_SERVER, and
  // for PipeWire also PIPEWIRE_RUNTIME_DIR and PIPEWIRE_REMOTE, as NAME=VALUE.
  std::vector<std::string> Environment() const;

  // Runs `pactl` against the server; its standard output.
  std::string Pactl(const std::string& arguments) const;

  // Records the sink's monitor, its left channel, 16-bit at 44,100 Hz, each block stamped on arrival.
  class Recorder {
   public:
    struct Block {
      std::chrono::steady_clock::time_point arrived;
      std::uint64_t first_sample = 0;  // index of the block's first sample in Samples()
    };
    // Monitor: `parec`, a client of the server that answers PulseAudio's protocol. Graph: the pipe
    // that PipeWire's graph writes with GraphRecording::On; none where it does not.
    // `latency_ms` is what `parec` asks of the server: on either server the sink then runs at no more
    // latency than that, so a recorder asking less than the output under test speeds the sink up.
    enum class Source { Monitor, Graph };
    explicit Recorder(const PrivatePulse& server, Source source = Source::Monitor, int latency_ms = 2);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    bool Running() const { return started_; }
    // Waits (boundedly) until the monitor's first samples have arrived.
    bool WaitRecording();
    // How many samples have arrived so far.
    std::size_t Arrived() const;
    // The thread that reads the recording, to leave its CPU out of a measurement.
    pthread_t ReaderThread() { return reader_.native_handle(); }
    // Ends the recording; what it holds is read with the calls below only after this.
    void Stop();
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    const std::vector<Block>& Blocks() const { return blocks_; }
    // When sample `index` arrived at the recorder (the stamp of its block, less the samples
    // after it in that block).
    std::chrono::steady_clock::time_point ArrivalOf(std::uint64_t index) const;

   private:
    // Reads the recording until its writer ends it, or until `stop` (where not -1) is readable.
    void Read(int stop);
    bool started_ = false;
    pid_t pid_ = -1;
    int pipe_ = -1;
    int stop_ = -1;  // written at Stop: the graph's pipe has a writer for as long as the server runs
    mutable std::mutex mutex_;
    std::vector<std::int16_t> samples_;  // guarded by mutex_ until Stop
    std::vector<Block> blocks_;          // the same
    std::thread reader_;
  };

 private:
  bool Start();
  bool StartPipeWire(const std::vector<std::string>& env);
  bool AcceptsStream() const;
  void EndServers();
  pid_t PidOf(Part part) const;

  PrivatePulse(Kind kind, Priority priority, GraphRecording graph_recording, bool with_sink);
  std::filesystem::path GraphPipe() const { return dir_ / "graph-monitor"; }

  Kind kind_;
  Priority priority_;
  GraphRecording graph_recording_;
  bool with_sink_ = true;
  std::filesystem::path dir_;
  std::string socket_;
  pid_t server_ = -1;
  std::vector<pid_t> helpers_;  // a PipeWire server's other processes, in the order they started
  pid_t graph_ = -1;            // PipeWire's own server, one of helpers_
  std::string why_;
  std::vector<std::unique_ptr<ScopedEnv>> env_;
};
