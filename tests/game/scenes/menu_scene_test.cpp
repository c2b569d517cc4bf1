#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/frame/campaign_urls.h"
#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/scenes/intro_panel.h"
#include "game/scenes/main_menu_panel.h"
#include "game/widgets/selector.h"
#include "game/rules/runtime_random.h"
#include "platform/files/code_page.h"
#include "tests/game/scenes/screens_fixture.h"
#include "tests/platform/shell/stand_in_opener.h"

namespace app {
namespace {

class MenuSceneTest : public ScreensTest {
 protected:
  struct Shown {
    bool intro = false;
    bool main_menu = false;
  };
  // What the menu scene shows at the start of `frame`.
  void SnapshotAt(int frame, Shown& shown) {
    AtFrame(frame, [this, &shown] {
      shown.intro = FindTask<CIntroPanel>() != nullptr;
      shown.main_menu = FindTask<CMainMenuPanel>() != nullptr;
    });
  }
  bool Took(int command) const {
    return std::find(Commands().begin(), Commands().end(), command) != Commands().end();
  }
};

TEST_F(MenuSceneTest, ReturningShowsTheMainMenuAtOnceWithoutTheWelcomePanel) {
  // The scene is made in frame 2 and makes its first panel in its first move.
  StartAt(SCENE_MENU);
  Shown returning;
  SnapshotAt(3, returning);
  Run(4);
  EXPECT_FALSE(returning.intro);
  EXPECT_TRUE(returning.main_menu);
}

TEST_F(MenuSceneTest, WelcomePanelGoesOnToTheMainMenuOrOpensTheCampaignPageAndStays) {
  StartAt(SCENE_MENU_INTRO);
  Shown first, after_page, after_choice;
  SnapshotAt(3, first);
  // Right moves the focus to the second button, which opens the page.
  PressKey(4, kKeyRight);
  PressKey(6, kKeyEnter);
  int chosen_after_page = -2;
  AtFrame(9, [&] { chosen_after_page = FindTask<CSelector>(FindTask<CIntroPanel>())->chosen; });
  SnapshotAt(9, after_page);
  // Left back to the first, which goes on.
  PressKey(10, kKeyLeft);
  PressKey(12, kKeyEnter);
  // Chosen in frame 12, done in 13, removed at the end of 14 and the main
  // menu made in 15.
  SnapshotAt(16, after_choice);
  Run(17);
  EXPECT_TRUE(first.intro);
  EXPECT_FALSE(first.main_menu);
  EXPECT_EQ(OpenedPages(), std::vector<std::string>{CampaignUrl});
  EXPECT_TRUE(after_page.intro);
  EXPECT_FALSE(after_page.main_menu);
  EXPECT_EQ(chosen_after_page, -1);
  EXPECT_FALSE(after_choice.intro);
  EXPECT_TRUE(after_choice.main_menu);
}

TEST_F(MenuSceneTest, EachRowPushesItsCommand) {
  struct Case {
    int row;
    int command;
  };
  const Case cases[] = {{0, SCENE_PRACTICE}, {1, SCENE_EXAM}, {2, SCENE_RECORDS}, {3, SCENE_OPTIONS}, {4, SCENE_QUIT}};
  StartAt(SCENE_MENU);
  for (const Case& c : cases) {
    ForgetScripts();
    ForgetRecords();
    int frame = 4;
    for (int i = 0; i < c.row; ++i, frame += 2) PressKey(frame, kKeyDown);
    std::vector<int> pushed;
    // The choice is made in `frame` and taken by the scene manager in the next.
    AtFrame(frame + 1, [&] { pushed.assign(Data().scene_commands.begin(), Data().scene_commands.end()); });
    PressKey(frame, kKeyEnter);
    Run(frame + 3);
    EXPECT_EQ(pushed, std::vector<int>{c.command}) << "row " << c.row;
    EXPECT_TRUE(Took(c.command)) << "row " << c.row;
  }
}

TEST_F(MenuSceneTest, PracticeAndExamResetTheTallyAndSeedTheGeneratorFromTheFrameClock) {
  struct Case {
    int row;
    int command;
  };
  const Case cases[] = {{0, SCENE_PRACTICE}, {1, SCENE_EXAM}};
  StartAt(SCENE_MENU);
  for (const Case& c : cases) {
    ForgetScripts();
    ForgetRecords();
    const int choice_frame = 4 + 2 * c.row;
    if (c.row > 0) PressKey(4, kKeyDown);
    DWORD clock_at_choice = 0;
    uint32_t seed = 0;
    AtFrame(3, [&] { Data().exam_tally.answered = 4; });
    // The clock stands still within a frame: the one the choice is made in.
    AtFrame(choice_frame, [&] { clock_at_choice = CGameFrame::GetFrameClock().GetTime(); });
    AtFrame(choice_frame + 1, [&] { seed = rules::ApplicationRandom().State(); });
    PressKey(choice_frame, kKeyEnter);
    Run(choice_frame + 2);
    EXPECT_NE(clock_at_choice, 0u);
    EXPECT_EQ(seed, clock_at_choice) << "row " << c.row;
    EXPECT_EQ(Data().exam_tally.answered, 0) << "row " << c.row;
    EXPECT_TRUE(Took(c.command)) << "row " << c.row;
  }
}

TEST_F(MenuSceneTest, BannerClickAndAChoiceInOneFrameBothTakeEffect) {
  UseBuiltDataSet();
  StartAt(SCENE_MENU);
  PressKey(5, kKeyEnter);
  ClickAt(5, 300, 630);
  std::vector<int> pushed;
  AtFrame(6, [&] { pushed.assign(Data().scene_commands.begin(), Data().scene_commands.end()); });
  Run(7);
  EXPECT_EQ(pushed, std::vector<int>{SCENE_PRACTICE});
  EXPECT_EQ(OpenedPages(), std::vector<std::string>{CampaignUrl});
}

TEST_F(MenuSceneTest, ACampaignPageThatCannotOpenIsReportedInABox) {
  // An address the shell refuses stands for a desktop without a browser;
  // the game reads the address at start, so it is spoilt after that.
  UseBuiltDataSet();
  StartAt(SCENE_MENU);
  AtFrame(4, [] { SetUrl(CampaignUrl, "no browser"); });
  ClickAt(5, 300, 630);
  AtFrame(7, [this] { Frame().GetPageOpener().WaitForAnswers(); });
  Run(8);
  EXPECT_TRUE(OpenedPages().empty());
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].caption, platform::ShiftJisToUtf8("キャンペーン"));
  EXPECT_EQ(MessageBoxes()[0].text, platform::ShiftJisToUtf8("ブラウザでページを開けませんでした。\nno browser"));
}

// The desktop's opener answers only once the game has drawn a frame after
// the click, and then finds no browser: the game goes on without waiting
// for it, and tells the failure in a box on a later frame.
TEST_F(MenuSceneTest, TheGameDrawsFramesWhileTheLinkOpenerRunsAndTellsItsFailureLater) {
  const std::filesystem::path programs = root_ / "programs";
  platform::test_support::StandInOpener opener(programs, "xdg-open");
  const std::string search_path = std::getenv("PATH");
  setenv("PATH", (programs.string() + ":" + search_path).c_str(), 1);
  Video().SetOpensPagesInBrowser(true);
  UseBuiltDataSet();
  StartAt(SCENE_MENU);
  ClickAt(5, 300, 630);
  bool drawn_while_running = false;
  AtFrame(6, [&] {
    drawn_while_running = opener.WaitUntilStarted() && !opener.Ended() && MessageBoxes().empty();
    opener.Answer(3);
  });
  AtFrame(7, [this] { Frame().GetPageOpener().WaitForAnswers(); });
  Run(8);
  setenv("PATH", search_path.c_str(), 1);
  EXPECT_TRUE(drawn_while_running);
  ASSERT_EQ(MessageBoxes().size(), 1u);
  EXPECT_EQ(MessageBoxes()[0].caption, platform::ShiftJisToUtf8("キャンペーン"));
  EXPECT_EQ(MessageBoxes()[0].text, platform::ShiftJisToUtf8("ブラウザでページを開けませんでした。\n") + CampaignUrl);
}

}  // namespace
}  // namespace app
