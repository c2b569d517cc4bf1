// The MIDI sounds' surroundings: the application's window (where the MCI
// notification arrives), the headless audio back end with a clock the test
// moves (its synthesizer is the silent one, with the same timing), and a
// fresh current folder holding "a.mid", a two-second piece.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/files/file_system.h"
#include "tests/platform/headless_backends.h"
#include "sdk/file/file_path.h"
#include "sdk/sound/sound_factory.h"
#include "tests/platform/manual_clock.h"
#include "tests/platform/midi/midi_fixtures.h"
#include "tests/sdk/input/app_window_fixture.h"

namespace tamskGameSDK3rd {

class MidiOutputTest : public testing::AppWindowFixture {
 protected:
  void SetUp() override {
    AppWindowFixture::SetUp();
    saved_current_ = GetCurrentDir();
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("kv_midi_" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(root_);
    SetCurrentDir(platform::FromHostPath(root_.string()));
    Write("a.mid", midi_fixtures::AsString(midi_fixtures::TwoSecondPiece()));
    platform::UseAudioBackend(&audio_);
    ResetSoundDeviceTests();
  }
  void TearDown() override {
    platform::ResetAudioBackend();
    ResetSoundDeviceTests();
    SetCurrentDir(saved_current_);
    std::filesystem::remove_all(root_);
    AppWindowFixture::TearDown();
  }

  void Write(const std::string& relative, const std::string& bytes) {
    std::ofstream(root_ / relative, std::ios::binary) << bytes;
  }
  // Moves the clock on and lets the window see what was posted meanwhile.
  // The headless output moves on when asked for a position.
  void Run(ISound& sound, DWORD milliseconds) {
    clock_.Advance(milliseconds);
    sound.GetCurrentPos();
    Pump();
  }

  platform::ManualClock clock_;
  platform::headless::HeadlessAudio audio_{clock_, 10};
  std::filesystem::path root_;
  std::string saved_current_;
};

}  // namespace tamskGameSDK3rd
