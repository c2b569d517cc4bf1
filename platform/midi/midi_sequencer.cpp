#include "platform/midi/midi_sequencer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Microseconds that tempo arithmetic may be off by: a message or the end
// this close to the position is due.
constexpr double kSlack = 1e-3;

}  // namespace

void MidiSequencer::Start(std::shared_ptr<const MidiSong> song, double from_micros, std::uint32_t repeats) {
  song_ = std::move(song);
  synth_->Reset();
  position_ = std::clamp(from_micros, 0.0, song_->length_micros);
  repeats_ = repeats;
  next_ = 0;
  // Chase: the state of every channel at the start point, without its notes.
  for (; next_ < song_->events.size() && song_->events[next_].micros < position_; ++next_) {
    const MidiEvent& e = song_->events[next_];
    const std::uint8_t kind = e.status & 0xF0;
    if (kind != 0x80 && kind != 0x90 && kind != 0xA0) {
      synth_->Send(e.status, e.data1, e.data2);
    }
  }
  playing_ = true;
}

void MidiSequencer::Stop() {
  if (playing_) {
    playing_ = false;
    synth_->Reset();
  }
}

void MidiSequencer::Clear() {
  Stop();
  song_.reset();
  position_ = 0;
}

double MidiSequencer::NextDue() const {
  return next_ < song_->events.size() ? song_->events[next_].micros : song_->length_micros;
}

void MidiSequencer::SendDue() {
  const std::vector<MidiEvent>& events = song_->events;
  for (;;) {
    for (; next_ < events.size() && events[next_].micros <= position_ + kSlack; ++next_) {
      synth_->Send(events[next_].status, events[next_].data1, events[next_].data2);
    }
    if (next_ < events.size() || position_ + kSlack < song_->length_micros) {
      return;
    }
    // The end of a pass. An empty song cannot repeat: it would never move.
    if (repeats_ == 0 || song_->length_micros <= 0) {
      playing_ = false;
      position_ = song_->length_micros;
      if (on_end_) on_end_();
      return;
    }
    if (repeats_ != kRepeatForever) --repeats_;
    position_ = std::fmod(std::max(position_ - song_->length_micros, 0.0), song_->length_micros);
    next_ = 0;
  }
}

template <class RenderFrames>
void MidiSequencer::Run(std::int64_t frames, double rate, RenderFrames render) {
  const double frame_micros = 1e6 / rate;
  for (std::int64_t done = 0; done < frames;) {
    std::int64_t count = frames - done;
    if (playing_) {
      SendDue();
    }
    if (playing_) {
      // Up to the next message (at most one frame late), never nothing.
      const double until = NextDue() - position_ - kSlack;
      count = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(until / frame_micros)), 1, count);
      position_ += static_cast<double>(count) * frame_micros;
    }
    render(done, count);
    done += count;
  }
  if (playing_) {
    SendDue();  // a song that ends exactly here finishes now
  }
}

void MidiSequencer::Render(float* out, int frames, int rate) {
  if (song_ == nullptr) {
    synth_->Render(out, frames, gain_);  // tails of the last notes
    return;
  }
  Run(frames, rate, [&](std::int64_t offset, std::int64_t count) {
    synth_->Render(out + 2 * offset, static_cast<int>(count), gain_);
  });
}

void MidiSequencer::Advance(double milliseconds) {
  if (song_ == nullptr || !playing_) {
    return;
  }
  // A microsecond per frame: time moves on exactly as the song's own.
  Run(std::llround(milliseconds * 1000), 1e6, [](std::int64_t, std::int64_t) {});
}

}  // namespace platform
