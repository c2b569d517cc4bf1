#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/frame/scene_command.h"
#include "game/scenes/title_scene.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {
namespace {

TEST(TitleVeil, PulsesFromTransparentToOpaqueOverSixtyFourFrames) {
  struct Case {
    int pulse;
    int alpha;
  };
  // k = ((4 pulse) mod 256 - 128) & 511: 384 at pulse 0, 0 at pulse 32.
  const Case cases[] = {{0, 0}, {16, 180}, {32, 255}, {48, 180}, {64, 0}, {96, 255}, {65535, 12}, {65504, 255}};
  for (const Case& c : cases) EXPECT_EQ(TitleVeilAlpha(c.pulse), c.alpha) << "pulse " << c.pulse;
  for (int pulse = 0; pulse < 64; ++pulse) {
    const int alpha = TitleVeilAlpha(pulse);
    EXPECT_GE(alpha, 0) << pulse;
    EXPECT_LE(alpha, 255) << pulse;
    EXPECT_EQ(alpha, TitleVeilAlpha(64 - pulse)) << "symmetric about pulse 32: " << pulse;
    if (pulse > 0 && pulse <= 32) {
      EXPECT_GE(alpha, TitleVeilAlpha(pulse - 1)) << "rises until 32: " << pulse;
    }
  }
}

class TitleSceneTest : public ScreensTest {
 protected:
  // The harness makes the title in frame 2, so the title's frame n is
  // harness frame n + 1, and a snapshot at the start of harness frame n + 1
  // holds what the title's frames before n did.
  static constexpr int kFrameOffset = 1;
  static constexpr int kLogoSound = 117;

  int LogoSounds() const {
    return static_cast<int>(std::count_if(Sounds().begin(), Sounds().end(),
                                          [](const harness::SoundPlay& play) { return play.slot == kLogoSound; }));
  }
  bool Started() const {
    return std::find(Commands().begin(), Commands().end(), SCENE_MENU_INTRO) != Commands().end();
  }
};

TEST_F(TitleSceneTest, LogoSoundsAtFrameFifteenAndThePromptShowsFromFrameThirty) {
  StartAt(SCENE_TITLE);
  std::vector<int> logo_sounds_before;
  std::vector<size_t> sprites_before;
  for (int frame : {15, 16, 30, 31}) {
    AtFrame(kFrameOffset + frame, [&] {
      logo_sounds_before.push_back(LogoSounds());
      sprites_before.push_back(Frame().GetRenderer().SpriteCount());
    });
  }
  Run(kFrameOffset + 40);
  EXPECT_EQ(logo_sounds_before, (std::vector<int>{0, 1, 1, 1}));
  // The prompt, the version and the veil over the prompt, from frame 30.
  EXPECT_EQ(sprites_before, (std::vector<size_t>{0, 0, 0, 3}));
  EXPECT_EQ(LogoSounds(), 1);
  EXPECT_FALSE(Started());
}

TEST_F(TitleSceneTest, ClickOrEnterWithoutSpaceStartsFromTheFirstFrame) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // held from frame 3, in this order
    bool click;
    bool starts;
  };
  const Case cases[] = {
      {"a click before the prompt shows", {}, true, true},
      {"Enter", {kKeyEnter}, false, true},
      {"keypad Enter", {kKeyPadEnter}, false, true},
      {"Enter while Space is held", {kKeySpace, kKeyEnter}, false, false},
      {"Space alone", {kKeySpace}, false, false},
  };
  // The start command holds for every run.
  StartAt(SCENE_TITLE);
  for (const Case& c : cases) {
    ForgetScripts();
    ForgetRecords();
    int frame = 3;
    for (int key : c.keys) KeyAt(frame++, key, true);
    if (c.click) ClickAt(3, 500, 400);
    Run(12);
    EXPECT_EQ(Started(), c.starts) << c.name;
  }
}

}  // namespace
}  // namespace app
