/*
 * Drives the caption strip of a running game window through the screens fixture and checks its
 * effects. Holding close queues one quit command and one close request. Minimise minimises the
 * window. A press in the strip starts a window drag only inside an area set by the current screen
 * command, and the banner opens the campaign page except on a few screens. Each looping test
 * starts on the options screen. Per case, it clears scripts and records, reloads the built data
 * set, queues another screen command at frame 4 when needed, and presses a few frames later.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/frame/campaign_urls.h"
#include "game/frame/scene_command.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {
namespace {

// Points inside the caption's buttons as the built data set draws them.
constexpr POINT kCaptionMinimise{976, 12};
constexpr POINT kCaptionClose{1004, 12};
constexpr POINT kCaptionBanner{900, 660};

class CaptionButtonsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The button points below match only the built data set's drawing.
    UseBuiltDataSet();
  }
  // The left button goes down at (x, y) in `frame` and stays down.
  void PressAt(int frame, POINT point) {
    AtFrame(frame, [this, point] {
      Video().InjectMouse(GameWindow(), platform::NativeEvent::Kind::kMouseMove, point.x, point.y);
      Video().InjectMouse(GameWindow(), platform::NativeEvent::Kind::kButtonDown, point.x, point.y);
    });
  }
  // Returns -1 when no window view was recorded, so a missing view is kept apart from a recorded
  // zero.
  int Drags() const { return LastWindowView() ? LastWindowView()->drags : -1; }
};

TEST_F(CaptionButtonsTest, CloseAsksToQuitOnceForAPressHeldOverSeveralFrames) {
  StartAt(SCENE_OPTIONS);
  PressAt(4, kCaptionClose);
  std::deque<int> queued;
  // The queue is copied in frame 5, the frame after the press, before the quit command is
  // consumed.
  AtFrame(5, [&] { queued = Data().scene_commands; });
  Run(12);
  EXPECT_EQ(queued, std::deque<int>{SCENE_QUIT});
  int closes = 0;
  // Close requests are counted over the whole run; a button held down through frames 4 to 12 must
  // give exactly one.
  for (const harness::WindowCall& call : WindowCalls()) closes += call.kind == harness::WindowCall::kRequestClose;
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Drags(), 0);
}

TEST_F(CaptionButtonsTest, MinimiseMinimisesTheWindow) {
  StartAt(SCENE_OPTIONS);
  ClickAt(4, kCaptionMinimise.x, kCaptionMinimise.y);
  Run(8);
  ASSERT_TRUE(LastWindowView());
  EXPECT_TRUE(LastWindowView()->minimized);
  EXPECT_EQ(Drags(), 0);
}

// The screen's command decides where the strip starts: x >= 768 for most,
// the whole width for the menu with its welcome panel.
TEST_F(CaptionButtonsTest, StripDragsFromSevenSixtyEightOrTheWholeWidthButNeverOverAButton) {
  struct Case {
    int command;
    POINT press;
    bool drags;
  };
  // The strip spans rows 0 to 31. On options, (767, 10) gives no drag, while (768, 10) and (1023,
  // 31) do, and (900, 32) is below the strip. On the menu intro, x from 0 drags, but (300, 40)
  // does not.
  const Case cases[] = {
      {SCENE_OPTIONS, {700, 10}, false},  {SCENE_OPTIONS, {767, 10}, false}, {SCENE_OPTIONS, {768, 10}, true},
      {SCENE_OPTIONS, {1023, 31}, true},  {SCENE_OPTIONS, {900, 32}, false}, {SCENE_OPTIONS, kCaptionClose, false},
      {SCENE_MENU_INTRO, {100, 10}, true}, {SCENE_MENU_INTRO, {0, 0}, true},   {SCENE_MENU_INTRO, {300, 40}, false},
      {SCENE_MENU_INTRO, kCaptionMinimise, false},
  };
  // The screen under test follows the options screen that the run starts on.
  StartAt(SCENE_OPTIONS);
  for (const Case& c : cases) {
    ForgetScripts();
    ForgetRecords();
    UseBuiltDataSet();
    // The lambda captures c by reference, which holds because Run finishes within the same loop
    // pass.
    if (c.command != SCENE_OPTIONS) AtFrame(4, [&] { Data().scene_commands.push_back(c.command); });
    PressAt(8, c.press);
    Run(11);
    EXPECT_EQ(Drags() > 0, c.drags) << c.command << " at " << c.press.x << ", " << c.press.y;
  }
}

TEST_F(CaptionButtonsTest, BannerOpensTheCampaignPageExceptOnBootTitleAndMenu) {
  struct Case {
    int command;
    bool opens;
  };
  const Case cases[] = {{SCENE_OPTIONS, true}, {SCENE_BOOT, false}, {SCENE_TITLE, false},
                        {SCENE_MENU, false},   {SCENE_MENU_INTRO, false}};
  StartAt(SCENE_OPTIONS);
  for (const Case& c : cases) {
    ForgetScripts();
    ForgetRecords();
    UseBuiltDataSet();
    if (c.command != SCENE_OPTIONS) AtFrame(4, [&] { Data().scene_commands.push_back(c.command); });
    ClickAt(7, kCaptionBanner.x, kCaptionBanner.y);
    Run(10);
    const std::vector<std::string> expected =
        c.opens ? std::vector<std::string>{CampaignUrl} : std::vector<std::string>{};
    EXPECT_EQ(OpenedPages(), expected) << c.command;
  }
  // The campaign page is the service home URL with "campaign/index.html" appended.
  EXPECT_EQ(std::string(CampaignUrl), std::string(kServiceHomeUrl) + "campaign/index.html");
}

}  // namespace
}  // namespace app
