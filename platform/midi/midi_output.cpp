#include "platform/midi/midi_output.h"

#include "platform/audio/audio_backend.h"

namespace platform {

namespace {

// The rate the SDL back end mixes at; the headless one does not render.
constexpr int kSynthRate = 44100;

}  // namespace

std::unique_ptr<MidiOutput> MidiOutput::Open(IDirectSound* device) {
  AudioBackend* backend = Audio();
  if (backend == nullptr) {
    return nullptr;
  }
  std::unique_ptr<MidiSynth> synth = MakeMidiSynth(*backend, kSynthRate);
  if (synth == nullptr) {
    return nullptr;
  }
  if (device != nullptr) {
    device->AddRef();
  } else if (DirectSoundCreate(nullptr, &device, nullptr) != DS_OK) {
    return nullptr;
  } else if (device->Initialize(nullptr) != DS_OK) {
    device->Release();
    return nullptr;
  }
  auto sequencer = std::make_shared<MidiSequencer>(std::move(synth));
  std::unique_ptr<AudioSourceLink> link = LinkAudioSource(device, sequencer);
  if (link == nullptr) {
    device->Release();
    return nullptr;
  }
  return std::unique_ptr<MidiOutput>(new MidiOutput(device, std::move(sequencer), std::move(link)));
}

MidiOutput::~MidiOutput() {
  link_.reset();  // out of the mixer before anything goes
  sequencer_.reset();
  device_->Release();
}

}  // namespace platform
