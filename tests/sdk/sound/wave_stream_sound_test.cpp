#include "sdk/sound/wave_stream_sound.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "sdk/sound/acm_stream.h"
#include "tests/sdk/sound/sound_device_fixture.h"

namespace tamskGameSDK3rd {
namespace {

using namespace sound_fixtures;

constexpr uint32_t kRate = 32000;  // bytes a second: 8000 Hz 16-bit stereo

class WaveStreamSoundTest : public SoundDeviceTest {
 protected:
  // Moves the clock on in 50 ms steps until `done` holds, each time letting
  // the worker (which polls in real time) catch up until at least 1.5 s of
  // data lie ahead of the play cursor or the data are all written. False
  // when the worker fell behind for seconds.
  template <class Done>
  bool Run(uint64_t data_bytes, Done done, int max_steps = 400) {
    for (int step = 0; step < max_steps; ++step) {
      if (done()) {
        return true;
      }
      clock_.Advance(50);
      const platform::DWORD start = platform::timeGetTime();
      for (;;) {
        const platform::headless::VoiceReport r = Last();
        const uint64_t written = r.unlocked > r.size ? r.unlocked - r.size : 0;  // the clear is no data
        if (!r.playing || written >= r.played.size() + kRate * 3 / 2 || written >= data_bytes) {
          break;
        }
        if (platform::timeGetTime() - start > 5000) {
          return false;
        }
        platform::Sleep(1);
      }
    }
    return done();
  }
};

Bytes Repeat(const Bytes& b, int times) {
  Bytes all;
  for (int i = 0; i < times; ++i) {
    all.insert(all.end(), b.begin(), b.end());
  }
  return all;
}

TEST_F(WaveStreamSoundTest, LongLoopsKeepTheirLead) {
  // Longer than the buffer: every pass rewinds inside a refill, and after
  // many passes no stale audio has played.
  const Bytes data = Ramp(kRate * 4 + 8, 5);
  Write("a.wav", MakeWave(WaveFormat{}, data));
  CWaveStreamSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  sound.SetLoop(true);
  ASSERT_EQ(sound.Play(), 0);
  ASSERT_TRUE(Run(UINT64_MAX, [&] { return Last().played.size() >= 3 * data.size(); }, 1000));
  const Bytes played = Last().played;
  EXPECT_EQ(Bytes(played.begin(), played.begin() + 3 * data.size()), Repeat(data, 3));
}

TEST_F(WaveStreamSoundTest, VolumeAndPanHoldForEveryPlay) {
  Write("a.wav", MakeWave(WaveFormat{}, Ramp(kRate)));
  CWaveStreamSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  EXPECT_EQ(sound.SetVolume(-700), -1);  // no buffer yet: remembered only
  EXPECT_EQ(sound.SetPan(2500), -1);
  ASSERT_EQ(sound.Play(), 0);
  EXPECT_EQ(Last().volume, -700);
  EXPECT_EQ(Last().pan, 2500);
  EXPECT_EQ(sound.GetPan(), 2500);
  ASSERT_EQ(sound.SetPan(-300), 0);
  ASSERT_EQ(sound.Play(), 0);
  EXPECT_EQ(Last().pan, -300);
}

TEST_F(WaveStreamSoundTest, Mp3PlaysTheDecodedBytes) {
  Write("a.mp3", Mp3Frames(120));  // about 3.1 s
  CACMStream stream;
  ASSERT_EQ(stream.Open("a.mp3"), 0);
  Bytes decoded(1 << 22);
  uint32_t total = 0;
  for (int32_t got; (got = stream.Read(decoded.data() + total, 100000)) > 0;) {
    total += static_cast<uint32_t>(got);
  }
  CWaveStreamSound sound(output_);
  ASSERT_EQ(sound.Open("a.mp3"), 0);
  ASSERT_EQ(sound.Play(), 0);
  ASSERT_TRUE(Run(total, [&] { return !sound.IsPlaying(); }));
  const Bytes played = Last().played;
  EXPECT_GE(played.size(), total);
  EXPECT_EQ(played, Bytes(played.size(), 0));
}

TEST_F(WaveStreamSoundTest, AnUnreadableFileDoesNotPlay) {
  CWaveStreamSound sound(output_);
  EXPECT_EQ(sound.Open("missing.wav"), 0);
  EXPECT_EQ(sound.GetCurrentPos(), -1);
  EXPECT_EQ(sound.Play(), 1);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(output_->GetSoundList().size(), 0u);  // never listed
}

}  // namespace
}  // namespace tamskGameSDK3rd
