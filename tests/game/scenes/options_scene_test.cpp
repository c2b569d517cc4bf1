#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "game/frame/play_record_file.h"
#include "game/frame/scene_command.h"
#include "game/scenes/options_selector.h"
#include "game/frame/sound_effect_list.h"
#include "platform/files/code_page.h"
#include "platform/test_support/save_fault_test_support.h"
#include "platform/user32.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {
namespace {

// The middle of each options button.
constexpr POINT kOptionsButtonCentre[] = {{192, 324}, {580, 324}, {384, 444}, {384, 564}};

class OptionsSceneTest : public ScreensTest {
 protected:
  // The options scene is made in frame 2 and its buttons take input from
  // frame 3; each step below gets three frames.
  static constexpr int kFirstStep = 4;
  static constexpr int kStepFrames = 3;

  // The volume outlives the game's runs: the next test starts at the highest.
  void TearDown() override {
    GetSoundEffectList().SetMasterVolume(kMaxMasterVolume);
    DestroySoundEffectList();
    ScreensTest::TearDown();
  }

  struct Step {
    std::function<void(int frame)> act;  // scripts the step from its frame
    int focus;                            // the selector's focus after it
    int volume;                           // the master volume after it
  };

  std::function<void(int)> Key(int dik_code) {
    return [this, dik_code](int frame) { PressKey(frame, dik_code); };
  }
  std::function<void(int)> ShiftKey(int dik_code) {
    return [this, dik_code](int frame) {
      KeyAt(frame, kKeyShift, true);
      PressKey(frame, dik_code);
      KeyAt(frame + 1, kKeyShift, false);
    };
  }
  std::function<void(int)> PointAt(int button) {
    return [this, button](int frame) {
      MoveMouseAt(frame, kOptionsButtonCentre[button].x, kOptionsButtonCentre[button].y);
    };
  }

  // Runs the steps on the options screen, checking each.
  void RunSteps(const std::vector<Step>& steps) {
    StartAt(SCENE_OPTIONS);
    std::vector<int> focus(steps.size(), -2);
    std::vector<int> volume(steps.size(), -2);
    for (size_t i = 0; i < steps.size(); ++i) {
      const int frame = kFirstStep + kStepFrames * static_cast<int>(i);
      steps[i].act(frame);
      AtFrame(frame + kStepFrames, [&, i] {
        focus[i] = FindTask<COptionsSelector>()->focus;
        volume[i] = GetSoundEffectList().GetMasterVolume();
      });
    }
    Run(kFirstStep + kStepFrames * static_cast<int>(steps.size()) + 1);
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(focus[i], steps[i].focus) << "step " << i;
      EXPECT_EQ(volume[i], steps[i].volume) << "step " << i;
    }
  }

  // Goes to "成績をクリアする" and chooses it with Enter; the start command
  // holds for every later run of the test.
  void ChooseClearRecords() {
    StartAt(SCENE_OPTIONS);
    PressKey(kFirstStep, kKeyDown);
    PressKey(kFirstStep + kStepFrames, kKeyEnter);
  }

  static PlayRecord SavedRecord() {
    PlayRecord record{};
    SetPlayRecordDefaults(record);
    record.exams = 7;
    record.wins = 31;
    return record;
  }
  static PlayRecord DefaultRecord() {
    PlayRecord record{};
    SetPlayRecordDefaults(record);
    return record;
  }
  static std::string Utf8(const char* text) { return platform::ShiftJisToUtf8(text); }
};

TEST_F(OptionsSceneTest, FocusPassesOverTheSecondVolumeButtonAndArrowsWorkTheVolumeOnlyOnItsRow) {
  RunSteps({
      {Key(kKeyDown), 2, 9},       // Down from the first volume button skips the second
      {Key(kKeyUp), 0, 9},         // and Up from the clearing button goes back to the first
      {ShiftKey(kKeyTab), 3, 9},   // Shift+Tab wraps to the last button
      {Key(kKeyTab), 0, 9},        // Tab wraps to the first
      {Key(kKeyTab), 2, 9},
      {Key(kKeyLeft), 2, 9},       // off the volume row Left and Right do nothing
      {Key(kKeyRight), 2, 9},
      {Key(kKeyDown), 3, 9},
      {Key(kKeyDown), 0, 9},
      {Key(kKeyLeft), 0, 8},       // on the row Left lowers the volume
      {PointAt(1), 1, 8},          // the pointer can focus the second volume button
      {Key(kKeyRight), 1, 9},
  });
}

// The sound-effect list ends with each run of the frame loop; the volume
// chosen lives on into the next run of the same process (nothing saves it).
TEST_F(OptionsSceneTest, VolumeOutlivesTheFrameLoopsSoundEffectList) {
  RunSteps({{Key(kKeyLeft), 0, 8}, {Key(kKeyLeft), 0, 7}});
  ForgetScripts();
  int volume = -1;
  AtFrame(3, [&] { volume = GetSoundEffectList().GetMasterVolume(); });
  Run(4);
  EXPECT_EQ(volume, 7);
}

TEST_F(OptionsSceneTest, VolumeIsHeldBetweenZeroAndNine) {
  std::vector<Step> steps = {{Key(kKeyRight), 1, 9}};
  for (int volume = 8; volume >= 0; --volume) steps.push_back({Key(kKeyLeft), 0, volume});
  steps.push_back({Key(kKeyLeft), 0, 0});
  steps.push_back({Key(kKeyRight), 1, 1});
  RunSteps(steps);
}

TEST_F(OptionsSceneTest, ClearingAsksFirstAndErasesOnlyOnYes) {
  struct Case {
    const char* name;
    int answer;  // 0: the box is closed by the desktop without a choice
    bool file_kept;
    bool record_kept;
    std::vector<std::string> boxes;  // the texts shown
  };
  const std::string ask = Utf8("今までの全ての成績が消去されます。\nよろしいですか？");
  const Case cases[] = {
      {"Yes", IDYES, false, false, {ask, Utf8("消去しました。")}},
      {"No", IDNO, true, true, {ask}},
      {"Closed", 0, true, true, {ask}},
  };
  ChooseClearRecords();
  for (const Case& c : cases) {
    ForgetRecords();
    ASSERT_TRUE(SavePlayRecord(SavedRecord()));
    const std::string saved = ReadBytes(PlayRecordPath());
    if (c.answer != 0) {
      AnswerMessageBox(c.answer);
    } else {
      CloseMessageBox();
    }
    Run(kFirstStep + 3 * kStepFrames);

    std::vector<std::string> texts;
    for (const auto& box : MessageBoxes()) {
      texts.push_back(box.text);
      EXPECT_EQ(box.caption, Utf8("成績消去")) << c.name;
    }
    EXPECT_EQ(texts, c.boxes) << c.name;
    EXPECT_EQ(Exists(PlayRecordPath()), c.file_kept) << c.name;
    if (c.file_kept) {
      EXPECT_EQ(ReadBytes(PlayRecordPath()), saved) << c.name;
    }
    EXPECT_EQ(Data().play_record == SavedRecord(), c.record_kept) << c.name;
    EXPECT_EQ(Data().play_record == DefaultRecord(), !c.record_kept) << c.name;
    // The screen stays, ready for another choice.
    EXPECT_EQ(Commands().back(), SCENE_OPTIONS) << c.name;
  }
}

TEST_F(OptionsSceneTest, ClearingWithoutAFileSucceedsAndAPathThatCannotGoIsReported) {
  // Nothing to delete: erased all the same, and no file is made.
  ChooseClearRecords();
  AnswerMessageBox(IDYES);
  Run(kFirstStep + 3 * kStepFrames);
  ASSERT_EQ(MessageBoxes().size(), 2u);
  EXPECT_EQ(MessageBoxes()[1].text, Utf8("消去しました。"));
  EXPECT_FALSE(Exists(PlayRecordPath()));

  // A folder put in the file's place while the game runs (one there at the
  // start is moved aside as a damaged record) can neither be deleted nor
  // replaced.
  ForgetRecords();
  AtFrame(1, [this] { std::filesystem::create_directories(Host(PlayRecordPath()) / "kept"); });
  AnswerMessageBox(IDYES);
  Run(kFirstStep + 3 * kStepFrames);
  ASSERT_EQ(MessageBoxes().size(), 2u);
  EXPECT_EQ(MessageBoxes()[1].text, Utf8("消去できませんでした。"));
  EXPECT_TRUE(std::filesystem::is_directory(Host(PlayRecordPath()) / "kept"));
}

// A record in a folder that may not be written stays in the file, and the
// game goes on showing it.
TEST_F(OptionsSceneTest, AFileThatCannotBeErasedKeepsTheRecordsShown) {
  ASSERT_TRUE(SavePlayRecord(SavedRecord()));
  const std::string saved = ReadBytes(PlayRecordPath());
  const std::filesystem::path folder = Host(PlayRecordPath()).parent_path();
  struct FolderMode {
    std::filesystem::path folder;
    ~FolderMode() {
      std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
  } restore{folder};
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  ChooseClearRecords();
  AnswerMessageBox(IDYES);
  {
    platform::test_support::ScopedFilePermissionsEnforced read_only;
    ASSERT_TRUE(read_only.active());
    Run(kFirstStep + 3 * kStepFrames);
  }
  ASSERT_EQ(MessageBoxes().size(), 2u);
  EXPECT_EQ(MessageBoxes()[1].text, Utf8("消去できませんでした。"));
  EXPECT_EQ(ReadBytes(PlayRecordPath()), saved);
  EXPECT_EQ(Data().play_record, SavedRecord());
}

TEST_F(OptionsSceneTest, EscapeGoesBackToTheMenuFromAnyFocus) {
  struct Case {
    int focus;
    std::vector<int> keys;  // pressed first, one per step
    int pointed_button;     // -1: the pointer stays away
  };
  const Case cases[] = {{0, {}, -1}, {1, {}, 1}, {2, {kKeyDown}, -1}, {3, {kKeyDown, kKeyDown}, -1}};
  StartAt(SCENE_OPTIONS);
  for (const Case& c : cases) {
    ForgetScripts();
    ForgetRecords();
    int frame = kFirstStep;
    for (int key : c.keys) {
      PressKey(frame, key);
      frame += kStepFrames;
    }
    if (c.pointed_button >= 0) {
      PointAt(c.pointed_button)(frame);
      frame += kStepFrames;
    }
    int focus = -2;
    AtFrame(frame, [&] { focus = FindTask<COptionsSelector>()->focus; });
    PressKey(frame, kKeyEscape);
    Run(frame + 4);
    EXPECT_EQ(focus, c.focus);
    EXPECT_NE(std::find(Commands().begin(), Commands().end(), SCENE_MENU), Commands().end()) << "focus " << c.focus;
  }
}

}  // namespace
}  // namespace app
