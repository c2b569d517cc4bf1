// A sound that makes its own samples (a synthesizer), mixed into a DirectSound
// device's output beside the buffers' voices.
#pragma once

#include <memory>
#include <mutex>

#include "platform/dsound.h"

namespace platform {

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Adds `frames` frames of interleaved float stereo at `rate` into `out`.
  virtual void Render(float* out, int frames, int rate) = 0;
  // Moves on by the time without making sound (a back end without output).
  virtual void Advance(double milliseconds) = 0;
};

// A source playing in a device's mixer; it leaves the mixer when this goes.
class AudioSourceLink {
 public:
  virtual ~AudioSourceLink() = default;
  // The mixer's lock, with the positions brought up to now: every call that
  // reads or changes the source holds it, as the mixer does while it runs it.
  virtual std::unique_lock<std::mutex> Lock() = 0;
};

// Null when the device is not an initialised device of this layer.
std::unique_ptr<AudioSourceLink> LinkAudioSource(IDirectSound* device, std::shared_ptr<AudioSource> source);

}  // namespace platform
