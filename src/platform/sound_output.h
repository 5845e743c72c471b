// One voice for the whole program: a stop that ends any sound at once and a play that blocks.
#pragma once

namespace platform {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Ends whatever sound is playing, at once, whichever thread started it; returns at once.
  virtual void Stop() = 0;
  // Plays the built-in WAVE resource `id` and blocks the calling thread until the sound has ended
  // or has been cut off by another Play or Stop from any thread. Returns at once when nothing can play.
  virtual void PlayResource(int id) = 0;
  // Gets ready for a first play soon, without waiting for it: an output that loads its back end
  // on first need starts loading it. Returns at once; does nothing where nothing is to be got ready.
  virtual void Prepare() {}
  // The same with what is at hand, for events that come long before any press and many to a
  // second: an output that loads its back end on first need loads nothing, and one whose server
  // has gone does not connect again.
  virtual void PrepareCheaply() { Prepare(); }
  // While a game runs, a tone may follow any press, a key's among them, whose tone would otherwise
  // wait for a stream that idleness closed: from KeepReady(true), which gets ready as Prepare does,
  // to KeepReady(false) an output whose resting stream costs nothing keeps it, and its idle period
  // counts from the release. One whose open device costs wake-ups keeps its own idle close.
  virtual void KeepReady(bool /*keep*/) {}
};

// The program's sound output, installed at start-up (or by a test); never null once installed.
void SetSoundOutput(SoundOutput* output);
SoundOutput* GetSoundOutput();

}  // namespace platform
