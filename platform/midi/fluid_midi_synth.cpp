// FluidSynth behind MidiSynth. The synthesizer is driven from one thread at a
// time (the caller holds the mixer's lock), so its own locking is off.
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

#include "platform/kernel/system_library.h"
#include "platform/midi/midi_synth.h"

namespace platform {

namespace {

// The library's functions that the synthesizer calls.
#define KV_FLUID_FUNCTIONS(X)                                                                       \
  X(fluid_set_log_function) X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setnum) \
  X(fluid_settings_setint) X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload)           \
  X(fluid_synth_noteoff) X(fluid_synth_noteon) X(fluid_synth_key_pressure) X(fluid_synth_cc)        \
  X(fluid_synth_program_change) X(fluid_synth_channel_pressure) X(fluid_synth_pitch_bend)           \
  X(fluid_synth_all_sounds_off) X(fluid_synth_system_reset) X(fluid_synth_get_active_voice_count)   \
  X(fluid_synth_write_float)

// One pointer per library function, typed from the header's declarations and null until bound.
struct FluidFunctions {
#define KV_FLUID_POINTER(name) decltype(&::name) name = nullptr;
  KV_FLUID_FUNCTIONS(KV_FLUID_POINTER)
#undef KV_FLUID_POINTER
};

// Filled once by LoadFluid, then only read, by synthesizers made after it.
FluidFunctions fluid;

// Opens the library at the first synthesizer; false when it cannot be.
bool LoadFluid() {
  // call_once loads the library once even when two synthesizers start together; a failure is
  // cached and never retried.
  static std::once_flag once;
  static bool usable = false;
  std::call_once(once, [] {
    SystemLibrary library(KV_FLUIDSYNTH_SONAME, "MIDI music is off");
#define KV_FLUID_BIND(name) library.Bind(fluid.name, #name);
    KV_FLUID_FUNCTIONS(KV_FLUID_BIND)
#undef KV_FLUID_BIND
    usable = library.Usable();
    if (!usable) return;
    // FluidSynth reports to stderr by default; the layer reports through results.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      // A null handler silences each level.
      fluid.fluid_set_log_function(level, nullptr, nullptr);
    }
  });
  return usable;
}

class FluidMidiSynth : public MidiSynth {
 public:
  // Owns both; the destructor frees the synthesizer before the settings it was made from.
  FluidMidiSynth(fluid_settings_t* settings, fluid_synth_t* synth) : settings_(settings), synth_(synth) {}
  ~FluidMidiSynth() override {
    fluid.delete_fluid_synth(synth_);
    fluid.delete_fluid_settings(settings_);
  }

  void Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) override {
    // The low nibble is the channel and the high nibble the message kind; system messages (0xF0)
    // fall to default and are dropped.
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x80:
        fluid.fluid_synth_noteoff(synth_, channel, data1);
        break;
      case 0x90:
        fluid.fluid_synth_noteon(synth_, channel, data1, data2);  // velocity 0 is a note-off
        break;
      case 0xA0:
        fluid.fluid_synth_key_pressure(synth_, channel, data1, data2);
        break;
      case 0xB0:
        fluid.fluid_synth_cc(synth_, channel, data1, data2);
        break;
      case 0xC0:
        fluid.fluid_synth_program_change(synth_, channel, data1);
        break;
      case 0xD0:
        fluid.fluid_synth_channel_pressure(synth_, channel, data1);
        break;
      case 0xE0:
        // Two 7-bit halves form the 14-bit bend: data1 0x00 and data2 0x40 give 8192, the centre.
        fluid.fluid_synth_pitch_bend(synth_, channel, data1 | (data2 << 7));
        break;
      default:
        break;
    }
  }

  void Reset() override {
    // Channel -1 silences every channel before the reset.
    fluid.fluid_synth_all_sounds_off(synth_, -1);
    fluid.fluid_synth_system_reset(synth_);
  }

  void Render(float* out, int frames, float gain) override {
    // Nothing is added while no voice sounds, which skips rendering silence; out must already hold
    // the mix.
    if (fluid.fluid_synth_get_active_voice_count(synth_) == 0) {
      return;
    }
    // Interleaved stereo: left at even offsets, right at odd, both with a stride of 2, so out must
    // hold 2 × frames floats.
    scratch_.resize(2 * static_cast<std::size_t>(frames));
    fluid.fluid_synth_write_float(synth_, frames, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
      // Added, not copied, so the synthesizer mixes into what other sources wrote.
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
  // A missing or unreadable soundfont is refused before the library is even loaded.
  if (access(soundfont.c_str(), R_OK) != 0) {
    return nullptr;
  }
  if (!LoadFluid()) {
    return nullptr;
  }
  fluid_settings_t* settings = fluid.new_fluid_settings();
  if (settings == nullptr) {
    return nullptr;
  }
  // Rendering runs at the caller's sample rate.
  fluid.fluid_settings_setnum(settings, "synth.sample-rate", rate);
  // Off because the caller's lock already serialises every call.
  fluid.fluid_settings_setint(settings, "synth.threadsafe-api", 0);
  fluid_synth_t* synth = fluid.new_fluid_synth(settings);
  if (synth == nullptr) {
    fluid.delete_fluid_settings(settings);
    return nullptr;
  }
  // Wrapped before the soundfont loads, so a failed load frees synthesizer and settings through
  // the destructor.
  auto result = std::make_unique<FluidMidiSynth>(settings, synth);
  if (fluid.fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
    return nullptr;
  }
  return result;
}

}  // namespace platform
