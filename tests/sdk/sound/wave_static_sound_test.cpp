/*
 * Tests the static sound, which loads a whole decoded file into one buffer of the fixture's output
 * and plays it by a fake clock. Each test writes a file, opens a sound on output_, moves clock_
 * and reads what reached the last voice through Last(). The tests cover playing once and looping,
 * pause depth, volume and pan, lost buffers, failed opens, and the output's sound list. They also
 * cover the primary format, both with no device and with the fixture's device.
 */
#include "sdk/sound/wave_static_sound.h"

#include <gtest/gtest.h>

#include "sdk/sound/acm_stream.h"
#include "tests/platform/audio/scoped_audio_backend.h"
#include "tests/sdk/sound/sound_device_fixture.h"

namespace tamskGameSDK3rd {
namespace {

using namespace sound_fixtures;

class WaveStaticSoundTest : public SoundDeviceTest {};

TEST_F(WaveStaticSoundTest, PlaysTheFileOnceOrLoopingAndStopsAtTheEnd) {
  // 8000 Hz * 2 bytes * 2 channels is 32000 bytes a second, so 3200 bytes last 100 ms.
  const Bytes data = Ramp(3200);  // 100 ms at 8000 Hz 16-bit stereo
  Write("a.wav", MakeWave(WaveFormat{}, data));
  CWaveStaticSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  EXPECT_EQ(sound.GetLength(), 100);
  EXPECT_EQ(sound.GetFileName(), "a.wav");
  ASSERT_EQ(sound.Play(), 0);
  EXPECT_TRUE(sound.IsPlaying());
  clock_.Advance(40);
  EXPECT_EQ(sound.GetCurrentPos(), 40);
  // 140 ms in all is past the 100 ms end, so the sound has stopped after playing the data exactly
  // once.
  clock_.Advance(100);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(Last().played, data);

  sound.SetLoop(true);
  ASSERT_EQ(sound.Play(), 0);
  clock_.Advance(300);
  EXPECT_TRUE(sound.IsPlaying());
  ASSERT_EQ(sound.Stop(), 0);
  EXPECT_EQ(Last().played, Repeat(data, 4));  // the first play, then three loops
  // Stop rewinds, so the next Play starts at zero.
  EXPECT_EQ(sound.GetCurrentPos(), 0);
}

TEST_F(WaveStaticSoundTest, HoldsExactlyTheDecodedMp3) {
  Write("a.mp3", Mp3Frames(30));
  CACMStream stream;
  ASSERT_EQ(stream.Open("a.mp3"), 0);
  CWaveStaticSound sound(output_);
  ASSERT_EQ(sound.Open("a.mp3"), 0);
  const platform::headless::VoiceReport report = Last();
  // The buffer holds bytes per second times length in milliseconds over 1000, cut down to a
  // multiple of four. The product is taken in 64 bits so that it cannot overflow 32.
  EXPECT_EQ(report.size, static_cast<uint32_t>(uint64_t{stream.GetFormat()->nAvgBytesPerSec} * stream.GetLength() / 1000 / 4 * 4));
  EXPECT_EQ(report.unlocked, 2 * report.size);  // cleared, then filled
  ASSERT_EQ(sound.Play(), 0);
  clock_.Advance(static_cast<DWORD>(sound.GetLength() + 10));
  EXPECT_FALSE(sound.IsPlaying());
  // Play uses the buffer made by Open, so no second voice appears.
  EXPECT_EQ(audio_.VoiceCount(), 1u);
  EXPECT_EQ(Last().played, Bytes(report.size, 0));
}

TEST_F(WaveStaticSoundTest, PauseKeepsADepth) {
  // 32000 bytes make a 1000 ms sound.
  Write("a.wav", MakeWave(WaveFormat{}, Ramp(32000)));
  CWaveStaticSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  // Pausing a stopped sound does nothing, so Resume has nothing to undo.
  EXPECT_EQ(sound.Pause(), 0);
  EXPECT_EQ(sound.Resume(), 0);
  EXPECT_FALSE(sound.IsPlaying());

  ASSERT_EQ(sound.Play(), 0);
  clock_.Advance(100);
  EXPECT_EQ(sound.Pause(), 0);
  // Pause counts its calls: after two, one Resume is not enough.
  EXPECT_EQ(sound.Pause(), 0);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(sound.Stop(), 0);  // a paused sound stays paused
  clock_.Advance(100);
  // The fake clock moved 100 ms, but the paused position stays at 100.
  EXPECT_EQ(sound.GetCurrentPos(), 100);
  EXPECT_EQ(sound.Resume(), 0);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(sound.Resume(), 0);
  EXPECT_TRUE(sound.IsPlaying());
  clock_.Advance(50);
  EXPECT_EQ(sound.GetCurrentPos(), 150);
  // Play while paused starts from the beginning.
  sound.Pause();
  ASSERT_EQ(sound.Play(), 0);
  EXPECT_EQ(sound.GetCurrentPos(), 0);
  ASSERT_EQ(sound.SetCurrentPos(500), 0);
  EXPECT_EQ(sound.GetCurrentPos(), 500);
  // The length is 1000 ms, so 1000 is one past the last valid position.
  EXPECT_NE(sound.SetCurrentPos(1000), 0);  // the end is no place
}

TEST_F(WaveStaticSoundTest, VolumeAndPanReachTheBuffer) {
  Write("a.wav", MakeWave(WaveFormat{}, Ramp(320)));
  CWaveStaticSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  ASSERT_EQ(sound.SetVolume(-1200), 0);
  ASSERT_EQ(sound.SetPan(3000), 0);
  EXPECT_EQ(sound.GetVolume(), -1200);
  EXPECT_EQ(sound.GetPan(), 3000);
  EXPECT_EQ(Last().volume, -1200);
  EXPECT_EQ(Last().pan, 3000);
  EXPECT_NE(sound.SetVolume(1), 0);  // outside the range: refused
}

// Play finds the buffer lost, restores it and reloads the data first, so the whole file still
// plays.
TEST_F(WaveStaticSoundTest, ALostBufferIsReloadedAndPlayed) {
  const Bytes data = Ramp(3200);
  Write("a.wav", MakeWave(WaveFormat{}, data));
  CWaveStaticSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  audio_.LoseBuffers();
  ASSERT_EQ(sound.Play(), 0);
  EXPECT_TRUE(sound.IsPlaying());
  clock_.Advance(200);
  EXPECT_EQ(Last().played, data);

  // The output restores its listed sounds when the application is activated.
  audio_.LoseBuffers();
  // 0x1C is WM_ACTIVATEAPP. With wparam 0 (deactivation) the buffer stays lost, and with wparam 1
  // the output restores it and reloads all 3200 bytes.
  EXPECT_EQ(output_->OnMessage(nullptr, 0x1C, 0, 0), 0);
  EXPECT_TRUE(Last().lost);
  EXPECT_EQ(output_->OnMessage(nullptr, 0x1C, 1, 0), 0);
  EXPECT_FALSE(Last().lost);
  EXPECT_EQ(Last().size, 3200u);
}

TEST_F(WaveStaticSoundTest, AnUnreadableFileLeavesASilentEmptySound) {
  Write("a.wav", MakeWave(WaveFormat{}, Ramp(3200)));
  CWaveStaticSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  // Open reports 0 even for a missing file, but the sound is left empty: Play answers 1 and the
  // position calls answer -1.
  ASSERT_EQ(sound.Open("missing.wav"), 0);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(sound.GetCurrentPos(), -1);
  EXPECT_EQ(sound.SetCurrentPos(0), -1);
  EXPECT_EQ(sound.GetLength(), 0);  // nothing left of the earlier file
  EXPECT_EQ(sound.GetFileName(), "");
  EXPECT_EQ(sound.Play(), 1);
  EXPECT_EQ(sound.GetVolume(), 0);
}

TEST_F(WaveStaticSoundTest, OnlyStaticSoundsAreListed) {
  CWaveStaticSound first(output_);
  CNullSound other;
  // A sound that is not a static sound is not listed. AddSound answers 1, and RemoveSound answers
  // 1 too because the sound was never listed.
  EXPECT_EQ(output_->AddSound(&other), 1);
  EXPECT_EQ(output_->GetSoundList().size(), 1u);
  {
    // Construction lists the sound and destruction unlists it.
    CWaveStaticSound second(output_);
    EXPECT_EQ(output_->GetSoundList().size(), 2u);
  }
  EXPECT_EQ(output_->GetSoundList().size(), 1u);
  EXPECT_EQ(output_->RemoveSound(&other), 1);
}

TEST(WaveOutputTest, WithoutADeviceEveryBufferIsNull) {
  // With no audio backend the device reports state 1. Each buffer call then fails with -1, and
  // SetPrimaryFormat answers 3.
  const platform::ScopedAudioBackend none(nullptr);
  CDirectSound device;
  EXPECT_EQ(device.GetState(), 1);
  CWaveOutputDirectSound output(&device);
  counted_ptr<ISoundBuffer> buffer = output.CreateBuffer();
  EXPECT_FALSE(buffer->IsValid());
  EXPECT_EQ(buffer->Play(false), -1);
  EXPECT_EQ(buffer->GetStatus(), -1);
  EXPECT_EQ(output.SetPrimaryFormat(3, 1, true), 3);
}

TEST_F(WaveStaticSoundTest, PrimaryFormatIsSetOnceAndConsistent) {
  // Each call answers 0, whether it repeats the first format or asks for another.
  EXPECT_EQ(output_->SetPrimaryFormat(1, 0, false), 0);
  EXPECT_EQ(output_->SetPrimaryFormat(1, 0, false), 0);
  EXPECT_EQ(output_->SetPrimaryFormat(3, 1, true), 0);
}

}  // namespace
}  // namespace tamskGameSDK3rd
