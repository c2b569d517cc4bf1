// FluidSynth behind MidiSynth. The synthesizer is driven from one thread at a
// time (the caller holds the mixer's lock), so its own locking is off.
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

#include "platform/midi/midi_synth.h"

namespace platform {

namespace {

// FluidSynth reports to stderr by default; the layer reports through results.
void SilenceFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
  });
}

class FluidMidiSynth : public MidiSynth {
 public:
  FluidMidiSynth(fluid_settings_t* settings, fluid_synth_t* synth) : settings_(settings), synth_(synth) {}
  ~FluidMidiSynth() override {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
  }

  void Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override {
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x80:
        fluid_synth_noteoff(synth_, channel, data1);
        break;
      case 0x90:
        fluid_synth_noteon(synth_, channel, data1, data2);  // velocity 0 is a note-off
        break;
      case 0xA0:
        fluid_synth_key_pressure(synth_, channel, data1, data2);
        break;
      case 0xB0:
        fluid_synth_cc(synth_, channel, data1, data2);
        break;
      case 0xC0:
        fluid_synth_program_change(synth_, channel, data1);
        break;
      case 0xD0:
        fluid_synth_channel_pressure(synth_, channel, data1);
        break;
      case 0xE0:
        fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7));
        break;
      default:
        break;
    }
  }

  void Reset() override {
    fluid_synth_all_sounds_off(synth_, -1);
    fluid_synth_system_reset(synth_);
  }

  void Render(float* out, int frames, float gain) override {
    if (fluid_synth_get_active_voice_count(synth_) == 0) {
      return;
    }
    scratch_.resize(2 * static_cast<std::size_t>(frames));
    fluid_synth_write_float(synth_, frames, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
      out[i] += scratch_[i] * gain;
    }
  }

 private:
  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
  std::vector<float> scratch_;
};

}  // namespace

std::unique_ptr<MidiSynth> MakeFluidMidiSynth(const std::string& soundfont, int rate) {
  if (access(soundfont.c_str(), R_OK) != 0) {
    return nullptr;
  }
  SilenceFluidLog();
  fluid_settings_t* settings = new_fluid_settings();
  if (settings == nullptr) {
    return nullptr;
  }
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setint(settings, "synth.threadsafe-api", 0);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (synth == nullptr) {
    delete_fluid_settings(settings);
    return nullptr;
  }
  auto result = std::make_unique<FluidMidiSynth>(settings, synth);
  if (fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
    return nullptr;
  }
  return result;
}

}  // namespace platform
