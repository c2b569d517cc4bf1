/*
 * Implements the headless back end. Attach stamps each mixer with the clock time, and every Sync
 * advances the mixer by the milliseconds since its stamp. Test queries walk a copied list of
 * mixers, locking each mixer in turn and syncing it before reading.
 */
#include "platform/audio/headless/headless_audio.h"

#include <algorithm>

namespace platform::headless {

bool HeadlessAudio::Attach(SoundMixer& mixer) {
  {
    std::lock_guard voices(mixer.Mutex());
    mixer.backend_mark = clock_.GetTime();
  }
  std::lock_guard guard(mutex_);
  mixers_.push_back(&mixer);
  return true;
}

void HeadlessAudio::Detach(SoundMixer& mixer) {
  std::lock_guard guard(mutex_);
  std::erase(mixers_, &mixer);
}

void HeadlessAudio::Sync(SoundMixer& mixer) {
  const DWORD now = clock_.GetTime();
  // DWORD subtraction keeps the elapsed time right across a clock wraparound: a mark of 0xFFFFFFF0
  // and a now of 0x10 give 32 ms.
  mixer.Advance(static_cast<double>(now - mixer.backend_mark));
  mixer.backend_mark = now;
}

// A copy, so that no mixer's mutex is taken under ours (Sync runs under a
// mixer's mutex).
std::vector<SoundMixer*> HeadlessAudio::Mixers() {
  std::lock_guard guard(mutex_);
  return mixers_;
}

std::size_t HeadlessAudio::VoiceCount() {
  std::size_t count = 0;
  for (SoundMixer* mixer : Mixers()) {
    std::lock_guard voices(mixer->Mutex());
    count += mixer->History().size();
  }
  return count;
}

// The index counts across mixers in attach order. An index past the last voice returns a default
// report.
VoiceReport HeadlessAudio::Voice(std::size_t index) {
  VoiceReport report;
  for (SoundMixer* mixer : Mixers()) {
    std::lock_guard voices(mixer->Mutex());
    const auto& history = mixer->History();
    if (index >= history.size()) {
      index -= history.size();
      continue;
    }
    Sync(*mixer);
    const MixerVoice& v = *history[index];
    report.played = v.played;
    report.unlocked = v.unlocked;
    report.size = static_cast<DWORD>(v.data->size());
    report.playing = v.playing;
    report.looping = v.looping;
    report.lost = v.lost;
    report.volume = v.volume;
    report.pan = v.pan;
    report.frequency = v.frequency;
    break;
  }
  return report;
}

void HeadlessAudio::LoseBuffers() {
  for (SoundMixer* mixer : Mixers()) {
    std::lock_guard voices(mixer->Mutex());
    Sync(*mixer);
    // Uses Voices() rather than History(), so only voices currently in the mixer are marked.
    for (const auto& v : mixer->Voices()) {
      v->lost = true;
      v->playing = false;
    }
  }
}

}  // namespace platform::headless
