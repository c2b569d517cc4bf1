/*
 * Mixes DirectSound voices and synthesizer sources in software. Voices are rings of 8- or 16-bit
 * PCM whose play position moves at their own frequency. Advance moves the positions by elapsed
 * time without sound, and Render resamples them into interleaved float stereo with volume and pan.
 * Both use Settle to wrap looping voices or stop others at the end of the ring. While recording,
 * the bytes passed over are copied into each voice's record.
 */
#include "platform/audio/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The gain is 10^(volume/2000): -2000 gives 0.1 and -600 about 0.5. Anything at or below -10000 is
// silent.
double VolumeGain(LONG volume) {
  return volume <= -10000 ? 0.0 : std::pow(10.0, volume / 2000.0);
}

// Pan only lowers the far side: pan 2000 gives left 0.1 and right 1.0, and pan 0 leaves both at
// 1.0.
void PanGains(LONG pan, double& left, double& right) {
  left = pan > 0 ? VolumeGain(-pan) : 1.0;
  right = pan < 0 ? VolumeGain(pan) : 1.0;
}

// The history keeps its own shared pointer, so a recorded voice and its bytes outlive Remove.
void SoundMixer::Add(const std::shared_ptr<MixerVoice>& voice) {
  voices_.push_back(voice);
  if (record_) {
    history_.push_back(voice);
  }
}

// Matching is by address: every entry for that voice goes, and an unknown voice changes nothing.
void SoundMixer::Remove(const MixerVoice* voice) {
  std::erase_if(voices_, [voice](const auto& v) { return v.get() == voice; });
}

void SoundMixer::AddSource(const std::shared_ptr<AudioSource>& source) { sources_.push_back(source); }

void SoundMixer::RemoveSource(const AudioSource* source) {
  std::erase_if(sources_, [source](const auto& s) { return s.get() == source; });
}

namespace {

// Wraps or ends the voice's position once it reaches the end of the ring.
void Settle(MixerVoice& voice, double frames) {
  // For example, with a 100-frame ring a looping voice at 250 wraps to 50, and a non-looping one
  // stops and rewinds to 0.
  if (voice.position < frames) {
    return;
  }
  if (voice.looping) {
    voice.position = std::fmod(voice.position, frames);
  } else {
    voice.playing = false;
    voice.position = 0;
  }
}

// Appends the whole frames from `from` up to `to` (which may run past the
// end of the ring once or more when looping) to the voice's record.
void Record(MixerVoice& voice, double from, double to, double frames) {
  // Positions are cut to whole frames, and a non-looping voice is clipped at the ring's end. With
  // a 100-frame looping ring, 90 to 130 copies frames 90 to 99 and then 0 to 29.
  const std::size_t block = voice.format.nBlockAlign;
  std::uint64_t first = static_cast<std::uint64_t>(from);
  std::uint64_t last = static_cast<std::uint64_t>(to);
  if (!voice.looping) {
    last = std::min<std::uint64_t>(last, static_cast<std::uint64_t>(frames));
  }
  const std::uint64_t ring = static_cast<std::uint64_t>(frames);
  for (std::uint64_t f = first; f < last;) {
    const std::uint64_t at = f % ring;
    // Each run ends at the ring's end or at last, whichever comes first.
    const std::uint64_t run = std::min(last - f, ring - at);
    const auto* bytes = voice.data->data() + at * block;
    voice.played.insert(voice.played.end(), bytes, bytes + run * block);
    f += run;
  }
}

// 8-bit samples are unsigned and centred on 128. Any other width is read as signed 16-bit
// little-endian. Mono reads channel 0 for both sides.
float Sample(const MixerVoice& voice, DWORD frame, int channel) {
  const std::uint8_t* p = voice.data->data() + std::size_t{frame} * voice.format.nBlockAlign;
  const int c = voice.format.nChannels == 1 ? 0 : channel;
  if (voice.format.wBitsPerSample == 8) {
    return (static_cast<int>(p[c]) - 128) / 128.0f;
  }
  const auto value = static_cast<std::int16_t>(p[2 * c] | (p[2 * c + 1] << 8));
  return value / 32768.0f;
}

}  // namespace

void SoundMixer::Advance(double milliseconds) {
  for (const auto& voice : voices_) {
    const double frames = voice->Frames();
    if (!voice->playing || frames == 0) {
      continue;
    }
    // For example, 10 ms at 22050 Hz moves the voice 220.5 frames.
    const double to = voice->position + milliseconds * voice->frequency / 1000.0;
    if (record_) {
      // Recording happens before Settle, so a position run past the end still records the wrapped
      // bytes.
      Record(*voice, voice->position, to, frames);
    }
    voice->position = to;
    Settle(*voice, frames);
  }
  for (const auto& source : sources_) {
    source->Advance(milliseconds);
  }
}

void SoundMixer::Render(float* out, int frames, int device_rate) {
  // Voices add into out, so it starts silent.
  std::fill(out, out + 2 * frames, 0.0f);
  for (const auto& voice : voices_) {
    const DWORD length = voice->Frames();
    if (!voice->playing || length == 0) {
      continue;
    }
    double left;
    double right;
    PanGains(voice->pan, left, right);
    const double gain = VolumeGain(voice->volume);
    const auto gain_left = static_cast<float>(gain * left);
    const auto gain_right = static_cast<float>(gain * right);
    // The source frames per device frame: 22050 Hz into 44100 gives 0.5, so each source frame
    // serves two device frames.
    const double step = static_cast<double>(voice->frequency) / device_rate;
    // A non-looping voice that ends mid-buffer stops here and adds nothing to the rest.
    for (int i = 0; i < frames && voice->playing; ++i) {
      // Linear interpolation between this frame and the next (the first
      // again when looping, silence after the end otherwise).
      const auto frame = static_cast<DWORD>(voice->position);
      const auto fraction = static_cast<float>(voice->position - frame);
      // At the last frame a looping voice blends toward frame 0; a non-looping one holds its last
      // sample.
      const DWORD next = frame + 1 < length ? frame + 1 : (voice->looping ? 0 : frame);
      for (int c = 0; c < 2; ++c) {
        const float a = Sample(*voice, frame, c);
        const float b = Sample(*voice, next, c);
        out[2 * i + c] += (a + (b - a) * fraction) * (c == 0 ? gain_left : gain_right);
      }
      voice->position += step;
      // Settling after every frame keeps frame and next inside the ring for the next pass.
      Settle(*voice, length);
    }
  }
  for (const auto& source : sources_) {
    // Sources add their samples after the voices and before the shared clamp.
    source->Render(out, frames, device_rate);
  }
  for (int i = 0; i < 2 * frames; ++i) {
    // The clamp comes last so that overlapping voices and sources cannot push a sample outside -1
    // to 1.
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
}

}  // namespace platform
