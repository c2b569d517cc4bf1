#include <gtest/gtest.h>

#include <vector>

#include "game/frame/scene_command.h"
#include "game/scenes/boot_scene.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {
namespace {

TEST(BootPicture, IsCentredWithTheOddPixelRightAndDown) {
  struct Case {
    int width, height;
    LONG x, y;
  };
  const Case cases[] = {
      {440, 280, 292, 244}, {441, 281, 291, 243}, {1, 1, 511, 383}, {1023, 767, 0, 0}, {1024, 768, 0, 0},
      // Wider than the screen: the division truncates towards zero.
      {1025, 769, 0, 0}, {1027, 771, -1, -1},
  };
  for (const Case& c : cases) {
    const POINT point = BootPicturePoint(c.width, c.height);
    EXPECT_EQ(point.x, c.x) << c.width << " x " << c.height;
    EXPECT_EQ(point.y, c.y) << c.width << " x " << c.height;
  }
}

class BootSceneTest : public ScreensTest {};

TEST_F(BootSceneTest, ShowsAnOddSizedPictureCentredOnWhiteThenAsksForTheTitle) {
  constexpr std::uint32_t kRed = 0xff0000;
  // The start-up picture becomes a red 441 x 281 plane before the boot
  // scene draws it.
  AtFrame(2, [this] {
    auto& picture = Frame().GetStartupPlane();
    picture.Release();
    picture.SetSystemMemory(true);
    picture.CreateDIB(441, 281, tamskGameSDK3rd::Draw::ST_ARGB8888);
    picture.SetFillColor(0xffff0000);
    picture.Clear(nullptr);
  });
  CaptureFrame(2);
  Run(8);

  const harness::FrameImage& image = CapturedFrames().at(2);
  ASSERT_EQ(image.width, 1024);
  auto pixel = [&](int x, int y) { return image.pixels[y * image.width + x] & 0xffffff; };
  EXPECT_EQ(pixel(0, 0), 0xffffffu);
  EXPECT_EQ(pixel(291, 243), kRed);
  EXPECT_EQ(pixel(290, 243), 0xffffffu);
  EXPECT_EQ(pixel(291, 242), 0xffffffu);
  EXPECT_EQ(pixel(291 + 440, 243 + 280), kRed);
  EXPECT_EQ(pixel(291 + 441, 243 + 280), 0xffffffu);
  EXPECT_EQ(pixel(291 + 440, 243 + 281), 0xffffffu);

  // Boot in frame 2, its loader in frame 3, the title asked for in frame 5
  // and shown from frame 6.
  const std::vector<int> expected = {0, SCENE_BOOT, SCENE_BOOT, SCENE_BOOT, SCENE_BOOT, SCENE_TITLE, SCENE_TITLE,
                                     SCENE_TITLE};
  EXPECT_EQ(Commands(), expected);
  EXPECT_TRUE(Data().scene_commands.empty());
}

}  // namespace
}  // namespace app
