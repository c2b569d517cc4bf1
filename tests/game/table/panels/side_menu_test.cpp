// The side menu in the running game: the pictures its toggles cycle, the
// blinking point warning that goes with the purchase page, the addresses
// it opens, the short form, and committing pending seat values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/frame/campaign_urls.h"
#include "game/frame/game_frame.h"
#include "game/frame/scene_makers.h"
#include "game/widgets/label.h"
#include "game/rules/table.h"
#include "game/table/panels/seat_value_commit.h"
#include "game/table/panels/side_menu.h"
#include "tests/game/frame/game_harness.h"

namespace app {
namespace {

// Each test starts the game at command 23, whose scene maker builds a task holding one CSideMenu,
// after writing parameters that give the help and purchase pages; tests then script key presses
// and reads at chosen frames.
class SideMenuTest : public harness::GameHarness {
 protected:
  static constexpr int kMenuCommand = 23;
  static constexpr int kF1 = 0x3B, kF3 = 0x3D, kF5 = 0x3F, kF7 = 0x41, kF8 = 0x42, kF9 = 0x43;
  // Read by the static scene maker, which cannot reach the fixture; TearDown sets it back to false
  // so later tests get the full menu.
  static inline bool short_menu = false;

  static CTask* MakeMenuScene(CGameFrame*, int) {
    auto* scene = new CTask;
    AttachTask(new CSideMenu(short_menu), scene);
    return scene;
  }
  void SetUp() override {
    GameHarness::SetUp();
    GetSceneMakers().scenes[kMenuCommand] = &MakeMenuScene;
    WriteParams("HAIPAIOUT=OFF;URL_S_HELP=help/rules.html;URL_D_BUY=buy/points.html;");
    StartAt(kMenuCommand);
  }
  void TearDown() override {
    // Erasing the maker keeps command 23 free for other tests that share the scene table.
    GetSceneMakers().scenes.erase(kMenuCommand);
    short_menu = false;
    GameHarness::TearDown();
  }
  // Down on one frame and up on the next; the tests leave three frames between presses.
  void Press(int frame, int key) {
    KeyAt(frame, key, true);
    KeyAt(frame + 1, key, false);
  }
  // Looks only at the root's scenes and their direct children and returns the first CSideMenu, or
  // nullptr; callers dereference it, so they must run at frames where the menu exists.
  static CSideMenu* Menu() {
    for (CTask* scene : GetTaskRegistry()->root->GetChildren()) {
      for (CTask* child : scene->GetChildren()) {
        if (auto* menu = dynamic_cast<CSideMenu*>(child)) return menu;
      }
    }
    return nullptr;
  }
  // In these tests each toggle press plays slot 104 once: six presses give six plays, and the
  // short menu's ignored F7 gives none.
  int ToggleSounds() const {
    return static_cast<int>(std::count_if(Sounds().begin(), Sounds().end(),
                                          [](const harness::SoundPlay& play) { return play.slot == 104; }));
  }
};

TEST_F(SideMenuTest, TheCallPicturesCycleAsTheirButtonsAreUsed) {
  struct Offsets {
    int discard, call, call_set, sort;
    bool operator==(const Offsets&) const = default;
  };
  std::vector<Offsets> seen;
  const auto note = [this, &seen](int frame) {
    AtFrame(frame, [&seen] {
      const CSideMenu& menu = *Menu();
      seen.push_back({menu.GetPictureOffset(CSideMenu::kDiscardStyle), menu.GetPictureOffset(CSideMenu::kCallMode),
                      menu.GetPictureOffset(CSideMenu::kCallSet), menu.GetPictureOffset(CSideMenu::kAutoSort)});
    });
  };
  // Set at frame 1, before the first look at frame 4, so sorting starts on.
  AtFrame(1, [this] { Data().auto_sort = true; });
  note(4);
  // Presses fall on frames 4, 7, 10, 13, 16 and 19, each followed three frames later by a look,
  // giving seven snapshots with the first.
  const int keys[] = {kF7, kF7, kF8, kF7, kF5, kF9};
  int frame = 4;
  for (const int key : keys) {
    Press(frame, key);
    frame += 3;
    note(frame);
  }
  Run(frame + 1);
  const std::vector<Offsets> expected = {
      {0, 2, 0, 1},  // pictures 10 and 13; sorting on
      {0, 1, 0, 1},  // F7: picture 9
      {0, 2, 0, 1},  // F7: picture 10 again
      {0, 0, 1, 1},  // F8: the call set on, the call mode's picture 8
      {0, 1, 0, 1},  // F7: picture 9, the call set off
      {1, 1, 0, 1},  // F5: the discard style
      {1, 1, 0, 0},  // F9: sorting off
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(ToggleSounds(), 6);
}

TEST_F(SideMenuTest, TheWarningBlinksUntilThePurchasePageIsOpened) {
  AtFrame(1, [this] {
    Data().player_points = 40;
    Data().points_for_next_game = 80;
  });
  std::vector<bool> shown;
  // One sample for each of frames 10 to 129: 120 in all.
  for (int frame = 10; frame < 130; ++frame) {
    AtFrame(frame, [&shown] {
      const CLabel* warning = Menu()->GetWarning();
      shown.push_back(warning != nullptr && warning->IsVisible());
    });
  }
  bool gone = false;
  Press(130, kF3);
  AtFrame(133, [&gone] { gone = Menu()->GetWarning() == nullptr; });
  Run(134);
  ASSERT_EQ(shown.size(), 120u);
  // Thirty frames of every sixty, in one run.
  EXPECT_EQ(std::count(shown.begin(), shown.begin() + 60, true), 30);
  EXPECT_EQ(std::count(shown.begin() + 60, shown.end(), true), 30);
  // Each sample equals the one sixty frames on, so the pattern repeats every sixty frames.
  for (size_t i = 0; i + 60 < shown.size(); ++i) EXPECT_EQ(shown[i], shown[i + 60]) << i;
  EXPECT_TRUE(gone);
  // The purchase page is kServiceHomeUrl, then sys/, then the URL_D_BUY value.
  EXPECT_EQ(OpenedPages(),
            (std::vector<std::string>{std::string(kServiceHomeUrl) + "sys/buy/points.html"}));
}

TEST_F(SideMenuTest, EnoughPointsOrUnknownPointsShowNoWarning) {
  // 80 and -1 are checked in turn; ForgetScripts drops the first pass's frame scripts so the
  // second pass runs only its own.
  for (const int points : {80, -1}) {
    AtFrame(1, [this, points] { Data().player_points = points; });
    bool warned = true;
    AtFrame(5, [&warned] { warned = Menu()->GetWarning() != nullptr; });
    Run(6);
    EXPECT_FALSE(warned) << points;
    ForgetScripts();
  }
}

TEST_F(SideMenuTest, HelpOpensOurAddressWithTheParameterAndTheShortMenuHasThreeButtons) {
  short_menu = true;
  int buttons = 0;
  AtFrame(5, [&buttons] { buttons = Menu()->GetButtonCount(); });
  // F1 opens kServiceHomeUrl followed by the URL_S_HELP value, with no sys/ part.
  Press(5, kF1);
  // The toggles are not there to answer their keys.
  Press(8, kF7);
  Run(12);
  EXPECT_EQ(buttons, 3);
  EXPECT_EQ(OpenedPages(), (std::vector<std::string>{std::string(kServiceHomeUrl) + "help/rules.html"}));
  EXPECT_EQ(std::count_if(Sounds().begin(), Sounds().end(),
                          [](const harness::SoundPlay& play) { return play.slot == 104; }),
            0);
}

TEST_F(SideMenuTest, PendingSeatValuesAreCommittedOnce) {
  std::vector<bool> answers;
  int score = 0, rank = 0, think = 0;
  AtFrame(3, [&] {
    CGameData& data = Data();
    // Nothing is pending yet, so the first call answers false; after one commit the pending values
    // are gone and the third call answers false again.
    answers.push_back(CommitSeatValues(data));
    data.seat_values_pending = true;
    // Three arrays indexed by seat; seat 2 takes the third entry of each: 190, 3 and 9.
    data.pending_seat_values = {{{250, 310, 190, 250}, {1, 0, 3, 2}, {15, 12, 9, 6}}};
    answers.push_back(CommitSeatValues(data));
    answers.push_back(CommitSeatValues(data));
    const rules::CSeatStats& seat2 = GetGlobalTable().stats[2];
    score = seat2.up_hsc;
    rank = seat2.up_rnk;
    think = seat2.up_rtt;
  });
  Run(4);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(score, 190);
  EXPECT_EQ(rank, 3);
  EXPECT_EQ(think, 9);
}

}  // namespace
}  // namespace app
