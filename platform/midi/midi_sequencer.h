// Plays a song's messages on a synthesizer as the output's time runs: an
// audio source whose clock is the mixer's, so that a silent back end keeps
// the same timing as a heard one. Every call but the constructor must hold
// the lock of the mixer the sequencer plays in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/midi/midi_file.h"
#include "platform/midi/midi_synth.h"

namespace platform {

class MidiSequencer : public AudioSource {
 public:
  static constexpr std::uint32_t kRepeatForever = 0xFFFFFFFF;

  explicit MidiSequencer(std::unique_ptr<MidiSynth> synth) : synth_(std::move(synth)) {}

  // Starts the song at the time (microseconds), playing it `repeats` more
  // times after the first pass (each from the start). Controllers and
  // programs set before the start point are sent first, notes are not.
  void Start(std::shared_ptr<const MidiSong> song, double from_micros, std::uint32_t repeats);
  // Silences the song and keeps the position.
  void Stop();
  // Stops and forgets the song.
  void Clear();

  bool IsPlaying() const { return playing_; }
  const std::shared_ptr<const MidiSong>& Song() const { return song_; }
  // Within the current pass; at the end once the song has finished.
  double PositionMicros() const { return position_; }

  // Runs when the song finishes (not at a repeat), under the mixer's lock.
  void SetOnEnd(std::function<void()> on_end) { on_end_ = std::move(on_end); }
  // The synthesizer's output gain.
  void SetGain(float gain) { gain_ = gain; }

  void Render(float* out, int frames, int rate) override;
  void Advance(double milliseconds) override;

 private:
  // Moves on by `frames` frames at `rate`, sounding each message when its
  // time is reached; `render(offset, count)` makes the synthesizer's output
  // for the frames in between.
  template <class RenderFrames>
  void Run(std::int64_t frames, double rate, RenderFrames render);
  // Sends every message due at the position; at the song's end repeats it
  // or finishes it.
  void SendDue();
  double NextDue() const;

  std::unique_ptr<MidiSynth> synth_;
  std::shared_ptr<const MidiSong> song_;
  std::size_t next_ = 0;
  double position_ = 0;
  std::uint32_t repeats_ = 0;
  bool playing_ = false;
  float gain_ = 1.0f;
  std::function<void()> on_end_;
};

}  // namespace platform
