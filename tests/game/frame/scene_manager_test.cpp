#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "game/frame/game_frame.h"
#include "game/frame/play_record_file.h"
#include "game/frame/scene_command.h"
#include "game/frame/scene_makers.h"
#include "game/frame/scene_manager.h"
#include "platform/files/code_page.h"
#include "platform/ime.h"
#include "tests/game/frame/game_harness.h"
#include "tests/sdk/core/error_log_capture.h"

namespace app::harness {
namespace {

// A scene that can push commands in its move step at chosen frames of the
// run, and counts how many scenes of each command exist.
struct SceneScript {
  std::map<int, std::vector<int>> pushes;  // run frame -> commands pushed
  std::vector<int> made;                   // commands whose scene was made
  int* frame_number = nullptr;
};
SceneScript* scene_script = nullptr;

class ScriptedScene : public CTask {
 public:
  void OnMove() override {
    const auto push = scene_script->pushes.find(*scene_script->frame_number);
    if (push == scene_script->pushes.end()) return;
    for (int command : push->second) GetContext()->GetGameData().Get()->scene_commands.push_back(command);
    scene_script->pushes.erase(push);
  }
};

CTask* MakeScriptedScene(CGameFrame*, int command) {
  scene_script->made.push_back(command);
  return new ScriptedScene;
}

class RecordedCaptionButtons : public CCaptionButtonsTask {
 public:
  static inline int made = 0;
  static inline bool link_enabled = false;
  static inline bool full_width = false;
  void SetCampaignLinkEnabled(bool enabled) override { link_enabled = enabled; }
  void SetFullWidthDrag(bool full) override { full_width = full; }
};

struct CountedCard : IProfileCard {
  static inline int made = 0;
};

class SceneManagerTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    script_.frame_number = &frame_number_;
    scene_script = &script_;
    SceneMakers& makers = GetSceneMakers();
    saved_makers_ = makers;
    makers = {};
    for (int command : {SCENE_BOOT, SCENE_TITLE, SCENE_MENU, SCENE_OPTIONS, SCENE_MENU_INTRO, SCENE_PRACTICE}) {
      makers.scenes[command] = &MakeScriptedScene;
    }
    makers.caption_buttons = [](CGameFrame*) -> CCaptionButtonsTask* {
      ++RecordedCaptionButtons::made;
      return new RecordedCaptionButtons;
    };
    makers.profile_card = [](CGameFrame*, int) -> std::unique_ptr<IProfileCard> {
      ++CountedCard::made;
      return std::make_unique<CountedCard>();
    };
    RecordedCaptionButtons::made = 0;
    CountedCard::made = 0;
    platform::ForgetImeOpenStatus();
    // Every frame counts along; scenes read it to push at their frame.
    for (int frame = 1; frame <= 40; ++frame) AtFrame(frame, [this, frame] { frame_number_ = frame; });
  }
  void TearDown() override {
    GetSceneMakers() = saved_makers_;
    scene_script = nullptr;
    GameHarness::TearDown();
  }
  std::vector<WindowCall> CallsAt(int frame) const {
    std::vector<WindowCall> calls;
    for (const WindowCall& call : WindowCalls()) {
      if (call.frame == frame) calls.push_back(call);
    }
    return calls;
  }

  SceneScript script_;
  SceneMakers saved_makers_;
  int frame_number_ = 0;
};

TEST_F(SceneManagerTest, BootsOnTheSecondFrameInAWindowThatShowsNothing) {
  EXPECT_EQ(Run(3), 3);
  EXPECT_EQ(script_.made, (std::vector<int>{SCENE_BOOT}));
  EXPECT_EQ(Commands(), (std::vector<int>{SCENE_NONE, SCENE_BOOT, SCENE_BOOT}));
  const std::vector<WindowCall> calls = CallsAt(2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, WindowCall::kShow);
  ASSERT_TRUE(LastWindowView());
  EXPECT_TRUE(LastWindowView()->visible);
  ASSERT_TRUE(LastWindowView()->shape);
  EXPECT_TRUE(LastWindowView()->shape->IsEmpty());
}

TEST_F(SceneManagerTest, UsualRunShapesTheWindowForEachScene) {
  script_.pushes[3] = {SCENE_TITLE};
  script_.pushes[5] = {SCENE_MENU_INTRO};
  AtFrame(5, [] { EXPECT_NE(GetProfileCard(3), nullptr); });
  Run(7);
  EXPECT_EQ(script_.made, (std::vector<int>{SCENE_BOOT, SCENE_TITLE, SCENE_MENU_INTRO}));

  // Title: the round window, the four profile cards, no caption buttons.
  const std::vector<WindowCall> title = CallsAt(4);
  ASSERT_EQ(title.size(), 2u);
  EXPECT_EQ(title[0].kind, WindowCall::kRegion);
  ASSERT_TRUE(title[0].region_box);
  EXPECT_EQ(title[0].region_box->left, 120);
  EXPECT_EQ(title[0].region_box->top, 120);
  EXPECT_EQ(title[0].region_box->right, 904);
  EXPECT_EQ(title[0].region_box->bottom, 648);
  EXPECT_EQ(title[1].kind, WindowCall::kShow);
  EXPECT_EQ(CountedCard::made, 4);

  // Intro: the IME closed, the full rectangle, the caption buttons made,
  // their link disabled and their drag strip across the whole width.
  const std::vector<WindowCall> intro = CallsAt(6);
  ASSERT_EQ(intro.size(), 3u);
  EXPECT_EQ(intro[0].kind, WindowCall::kCloseIme);
  EXPECT_EQ(intro[1].kind, WindowCall::kRegion);
  EXPECT_EQ(intro[1].region_box->right, 1024);
  EXPECT_EQ(intro[1].region_box->bottom, 768);
  EXPECT_EQ(RecordedCaptionButtons::made, 1);
  EXPECT_FALSE(RecordedCaptionButtons::link_enabled);
  EXPECT_TRUE(RecordedCaptionButtons::full_width);
  EXPECT_EQ(platform::RecordedImeOpenStatus().size(), 1u);
  ASSERT_TRUE(LastWindowView()->shape);
  EXPECT_EQ(LastWindowView()->shape->Bounds().right, 1024);
}

TEST_F(SceneManagerTest, SceneOfTheSameWindowModeMakesNoWindowCall) {
  StartAt(SCENE_OPTIONS);
  script_.pushes[3] = {SCENE_MENU};
  Run(5);
  EXPECT_EQ(script_.made, (std::vector<int>{SCENE_OPTIONS, SCENE_MENU}));
  EXPECT_TRUE(CallsAt(4).empty());
  EXPECT_TRUE(RecordedCaptionButtons::link_enabled == false);  // SCENE_MENU disables the link
  EXPECT_FALSE(RecordedCaptionButtons::full_width);
}

TEST_F(SceneManagerTest, CommandsPushedTogetherAreTakenOnePerTwoFramesInOrder) {
  StartAt(SCENE_OPTIONS);
  script_.pushes[3] = {SCENE_MENU, SCENE_PRACTICE, SCENE_OPTIONS};
  Run(9);
  EXPECT_EQ(script_.made, (std::vector<int>{SCENE_OPTIONS, SCENE_MENU, SCENE_PRACTICE, SCENE_OPTIONS}));
  EXPECT_EQ(Commands(), (std::vector<int>{SCENE_NONE, SCENE_OPTIONS, SCENE_OPTIONS, SCENE_MENU, SCENE_MENU,
                                          SCENE_PRACTICE, SCENE_PRACTICE, SCENE_OPTIONS, SCENE_OPTIONS}));
  EXPECT_TRUE(RecordedCaptionButtons::link_enabled);
}

TEST_F(SceneManagerTest, CommandWithoutASceneBootsAgainAndZeroIsOnlyPopped) {
  StartAt(SCENE_NONE);
  StartAt(99);
  Run(6);
  // Frame 2 pops the 0 and, without a scene, queues a boot behind the 99;
  // frame 3 takes the 99, which makes no scene and queues another boot;
  // frame 4 boots, and the second boot waiting replaces that scene after
  // its first frame.
  EXPECT_EQ(script_.made, (std::vector<int>{SCENE_BOOT, SCENE_BOOT}));
  EXPECT_EQ(Commands(), (std::vector<int>{SCENE_NONE, SCENE_NONE, 99, SCENE_BOOT, SCENE_BOOT, SCENE_BOOT}));
}

TEST_F(SceneManagerTest, QuitOnTheTitleClosesTheWindowAndKeepsItsShape) {
  script_.pushes[3] = {SCENE_TITLE};
  script_.pushes[5] = {SCENE_QUIT};
  EXPECT_EQ(Run(20), 6);
  const std::vector<WindowCall> quit = CallsAt(6);
  ASSERT_EQ(quit.size(), 1u);
  EXPECT_EQ(quit[0].kind, WindowCall::kRequestClose);
  EXPECT_EQ(Commands().back(), SCENE_QUIT);
  ASSERT_TRUE(LastWindowView()->shape);
  EXPECT_EQ(LastWindowView()->shape->Bounds().left, 120);
}

TEST_F(SceneManagerTest, BootEndsTheProcessUnlessHaipaiOutIsExactlyOff) {
  for (const char* params : {"", "HAIPAIOUT=off;", "HAIPAIOUT=\"OFF \";"}) {
    WriteParams(params);
    ForgetRecords();
    script_.made.clear();
    Run(5);
    ASSERT_EQ(ExitCode(), 1u) << params;
    ASSERT_EQ(MessageBoxes().size(), 1u) << params;
    EXPECT_EQ(MessageBoxes()[0].caption, platform::ShiftJisToUtf8("実行できません"));
    EXPECT_NE(MessageBoxes()[0].text.find(platform::ShiftJisToUtf8("インストールしなおしてから")), std::string::npos);
    EXPECT_TRUE(script_.made.empty());
  }
}

// Each start on a damaged record file tells the player once, in a box over
// the first screen, where the file was put, and the error log names the
// record and the copy by their places on disk as the box does; three such
// starts in a row keep three copies, and a start on a sound file shows no
// box.
TEST_F(SceneManagerTest, ADamagedRecordIsToldOnceAtStartAndEachCopyIsKept) {
  const std::string damaged[] = {"short", std::string(489, '\x01'), std::string()};
  for (int n = 1; n <= 3; ++n) {
    WriteBytes(PlayRecordPath(), damaged[n - 1]);
    ForgetRecords();
    script_.made.clear();
    script_.pushes[4] = {SCENE_TITLE};
    const tamskGameSDK3rd::testing::ErrorLogCapture log;
    Run(8);
    const std::string moved = "LoadPlayRecord " + Place(PlayRecordPath()) + "の大きさが不正、" +
                              Place(DamagedPlayRecordPath(n)) + "へ移動";
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), moved), 1) << n;
    ASSERT_EQ(MessageBoxes().size(), 1u) << n;
    EXPECT_EQ(MessageBoxes()[0].caption, platform::ShiftJisToUtf8("成績読み込み"));
    EXPECT_NE(MessageBoxes()[0].text.find(Host(DamagedPlayRecordPath(n)).string()), std::string::npos)
        << MessageBoxes()[0].text;
    EXPECT_EQ(script_.made, (std::vector<int>{SCENE_BOOT, SCENE_TITLE})) << "the game goes on";
  }
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(ReadBytes(DamagedPlayRecordPath(n)), damaged[n - 1]) << n;

  ASSERT_TRUE(SavePlayRecord(Data().play_record));
  ForgetRecords();
  Run(8);
  EXPECT_TRUE(MessageBoxes().empty());
  EXPECT_FALSE(Exists(DamagedPlayRecordPath(4)));
}

}  // namespace
}  // namespace app::harness
