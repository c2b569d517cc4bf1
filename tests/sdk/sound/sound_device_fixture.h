// A DirectSound device on the headless audio back end with a clock the test
// moves, and the wave output over it; files go to a fresh current folder.
#pragma once

#include "tests/platform/headless_backends.h"
#include "sdk/sound/direct_sound.h"
#include "sdk/sound/wave_output.h"
#include "tests/platform/manual_clock.h"
#include "tests/sdk/file/temp_folder_fixture.h"
#include "tests/sdk/sound/sound_fixtures.h"

namespace tamskGameSDK3rd {

class SoundDeviceTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    platform::UseAudioBackend(&audio_);
    device_ = new CDirectSound;
    output_ = new CWaveOutputDirectSound(device_);
  }
  void TearDown() override {
    delete output_;
    delete device_;
    platform::ResetAudioBackend();
    TempFolderTest::TearDown();
  }

  void Write(const std::string& name, const sound_fixtures::Bytes& bytes) { WriteHost(name, sound_fixtures::AsString(bytes)); }

  // The newest buffer's report.
  platform::headless::VoiceReport Last() { return audio_.Voice(audio_.VoiceCount() - 1); }

  platform::ManualClock clock_;
  platform::headless::HeadlessAudio audio_{clock_, 10};
  CDirectSound* device_ = nullptr;
  CWaveOutputDirectSound* output_ = nullptr;
};

}  // namespace tamskGameSDK3rd
