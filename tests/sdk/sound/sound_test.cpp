/*
 * Checks the null sound, which takes every call and answers with fixed values, and its conversions
 * between milliseconds and hours, minutes, seconds and leftover milliseconds in both directions.
 * Also checks the stream config's defaults and its replaceable factory.
 */
#include "sdk/sound/sound.h"

#include <gtest/gtest.h>

#include "sdk/sound/sound_stream_config.h"

namespace tamskGameSDK3rd {
namespace {

TEST(NullSoundTest, AcceptsEverythingAndKnowsNothing) {
  CNullSound sound;
  EXPECT_EQ(sound.Open("any.wav"), 0);
  EXPECT_EQ(sound.GetFileName(), "");
  EXPECT_EQ(sound.Play(), 0);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(sound.SetLoop(true), 0);
  EXPECT_TRUE(sound.IsLoop());
  EXPECT_EQ(sound.GetVolume(), -10000);
  EXPECT_EQ(sound.GetPan(), 0);
  EXPECT_EQ(sound.GetLength(), -1);
  EXPECT_EQ(sound.SetVolume(0), -1);
  EXPECT_EQ(sound.GetType(), SOUND_NULL);
}

TEST(NullSoundTest, ConvertsBetweenMillisecondsAndHours) {
  CNullSound sound;
  // (62 * 60 + 3) * 1000 + 4 = 3723004 ms, which must split back into 1 h, 2 m, 3 s and 4 ms.
  const int32_t ms = ((1 * 60 + 2) * 60 + 3) * 1000 + 4;
  int h = 9, m = 9, s = 9, rest = 9;
  ASSERT_EQ(sound.ConvertToHMS(ms, h, m, s, rest), 0);
  EXPECT_EQ((std::vector<int>{h, m, s, rest}), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(sound.ConvertToHMS(-1, h, m, s, rest), -1);
  // 2147483647 ms is 596 h 31 m 23 s 647 ms, the parts that the conversion back below must turn
  // into INT32_MAX again.
  ASSERT_EQ(sound.ConvertToHMS(INT32_MAX, h, m, s, rest), 0);
  EXPECT_EQ(h, 596);  // hours are not reduced

  int32_t back = 0;
  ASSERT_EQ(sound.ConvertFromHMS(back, 1, 2, 3, 4), 0);
  EXPECT_EQ(back, ms);
  back = 7;
  EXPECT_EQ(sound.ConvertFromHMS(back, 0, -1, 0, 0), -1);
  // 597 h is 2149200000 ms, more than INT32_MAX, so the call is refused and back keeps its 7.
  EXPECT_EQ(sound.ConvertFromHMS(back, 597, 0, 0, 0), -1);  // beyond 32 bits
  EXPECT_EQ(back, 7);
  ASSERT_EQ(sound.ConvertFromHMS(back, 596, 31, 23, 647), 0);
  EXPECT_EQ(back, INT32_MAX);
}

TEST(SoundStreamConfigTest, DefaultsAndTheSharedFactory) {
  CSoundStreamConfig config;
  EXPECT_FALSE(config.IsGlobalFocus());
  EXPECT_TRUE(config.IsCtrlPan());
  EXPECT_FALSE(config.IsCtrlFrequency());
  counted_ptr<CSoundStreamFactory> first = config.GetStreamFactory();
  ASSERT_FALSE(first.IsNull());
  counted_ptr<CSoundStreamFactory> replacement(new CSoundStreamFactory, true);
  config.SetStreamFactory(replacement);
  EXPECT_EQ(config.GetStreamFactory().Get(), replacement.Get());
}

}  // namespace
}  // namespace tamskGameSDK3rd
