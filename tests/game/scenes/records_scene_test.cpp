// The records screen in the running game: which buttons each page has, the
// keys that turn pages and those that do nothing at the ends, the rebuilt
// page after a turn, leaving for the menu, the pages as shown, and the
// pages after a save that failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/frame/exam_tally.h"
#include "game/frame/play_record_file.h"
#include "game/frame/scene_command.h"
#include "game/scenes/page_button_group.h"
#include "game/scenes/records_page_content.h"
#include "game/scenes/records_scene.h"
#include "game/widgets/image_button.h"
#include "platform/test_support/save_fault_test_support.h"
#include "tests/game/scenes/records_text_blocks.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {
namespace {

class RecordsSceneTest : public ScreensTest {
 protected:
  static constexpr int kKeyBackspace = 0x0E;
  // Frames from a key press until the new page is on screen: the group
  // reads the click a frame later, the scene builds the page a frame after
  // that.
  static constexpr int kTurnFrames = 4;

  struct PageView {
    int page = -1;
    CRecordsPage* panel = nullptr;
    // Tells a new page from the old one: a new one may be made where the old
    // one was.
    std::uint64_t panel_serial = 0;
    bool buttons[CPageButtonGroup::kButtonCount] = {};
    bool any_focus = false;
    std::vector<std::string> texts;
  };

  // What the screen shows at the start of `frame`.
  void SnapshotAt(int frame, std::vector<PageView>& views) {
    AtFrame(frame, [&views] {
      PageView view;
      if (CRecordsScene* scene = FindTask<CRecordsScene>(); scene != nullptr && scene->GetPagePanel() != nullptr) {
        view.page = scene->GetPage();
        view.panel = scene->GetPagePanel();
        view.panel_serial = view.panel->GetSerial();
        view.texts = TextBlocksUnder(*view.panel);
        for (int slot = 0; slot < CPageButtonGroup::kButtonCount; ++slot) {
          CImageButton* button = view.panel->GetGroup().Button(slot);
          view.buttons[slot] = button != nullptr;
          if (button != nullptr && (button->blink || button->hover)) view.any_focus = true;
        }
      }
      views.push_back(view);
    });
  }
};

TEST_F(RecordsSceneTest, TheEndPagesLackTheButtonAndKeysThatLeadOut) {
  StartAt(SCENE_RECORDS);
  std::vector<PageView> views;
  int frame = 6;
  SnapshotAt(frame, views);
  // On the first page Backspace and Left do nothing.
  PressKey(frame, kKeyBackspace);
  PressKey(frame + 2, kKeyLeft);
  frame += 2 + kTurnFrames;
  SnapshotAt(frame, views);
  // Five turns forward, alternating Return and Right, to the last page.
  for (int turn = 0; turn < 5; ++turn) {
    PressKey(frame, turn % 2 == 0 ? kKeyEnter : kKeyRight);
    frame += kTurnFrames;
  }
  SnapshotAt(frame, views);
  // On the last page Return and Right do nothing.
  PressKey(frame, kKeyEnter);
  PressKey(frame + 2, kKeyRight);
  frame += 2 + kTurnFrames;
  SnapshotAt(frame, views);
  // One page back with Backspace.
  PressKey(frame, kKeyBackspace);
  frame += kTurnFrames;
  SnapshotAt(frame, views);
  Run(frame + 1);

  ASSERT_EQ(views.size(), 5u);
  const int expected_pages[] = {0, 0, 5, 5, 4};
  for (size_t i = 0; i < views.size(); ++i) EXPECT_EQ(views[i].page, expected_pages[i]) << "snapshot " << i;
  EXPECT_EQ(views[0].panel_serial, views[1].panel_serial) << "no turn on the first page";
  EXPECT_EQ(views[2].panel_serial, views[3].panel_serial) << "no turn on the last page";
  for (const PageView& view : {views[0], views[1]}) {
    EXPECT_FALSE(view.buttons[CRecordsPage::kPrevious]);
    EXPECT_TRUE(view.buttons[CRecordsPage::kMenu]);
    EXPECT_TRUE(view.buttons[CRecordsPage::kNext]);
  }
  for (const PageView& view : {views[2], views[3]}) {
    EXPECT_TRUE(view.buttons[CRecordsPage::kPrevious]);
    EXPECT_TRUE(view.buttons[CRecordsPage::kMenu]);
    EXPECT_FALSE(view.buttons[CRecordsPage::kNext]);
  }
  EXPECT_TRUE(views[4].buttons[CRecordsPage::kPrevious] && views[4].buttons[CRecordsPage::kNext]);
  EXPECT_EQ(Data().current_command, SCENE_RECORDS);
}

TEST_F(RecordsSceneTest, ATurnBuildsANewPageWithoutFocusFromTheRecordAsItIsNow) {
  StartAt(SCENE_RECORDS);
  std::vector<PageView> views;
  SnapshotAt(6, views);
  // The record changes while page 0 shows; page 1 is built from it.
  AtFrame(6, [this] { Data().play_record.exams = 7; });
  PressKey(6, kKeyEnter);
  SnapshotAt(6 + kTurnFrames, views);
  Run(6 + kTurnFrames + 1);

  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[1].page, 1);
  EXPECT_NE(views[1].panel_serial, views[0].panel_serial);
  EXPECT_FALSE(views[1].any_focus);
  EXPECT_FALSE(views[0].any_focus);
  // Heading, page name, then the play count's label and value.
  ASSERT_GE(views[1].texts.size(), 4u);
  EXPECT_EQ(views[1].texts[0], "　　成績閲覧２");
  EXPECT_EQ(views[1].texts[3], "        7回");
}

// An examination ends while no file can grow (a full disk): the pages shown
// then are those the next start shows from the file, without the
// examination whose save failed.
TEST_F(RecordsSceneTest, AfterAFailedSaveThePagesShowWhatTheNextStartShows) {
  PlayRecord kept{};
  SetPlayRecordDefaults(kept);
  kept.exams = 3;
  kept.exams_by_grade[2] = 3;
  ASSERT_TRUE(SavePlayRecord(kept));
  StartAt(SCENE_RECORDS);
  const auto show_every_page = [this](std::vector<PageView>& views) {
    for (int page = 0, frame = 6; page < kRecordsPageCount; ++page, frame += kTurnFrames) {
      SnapshotAt(frame, views);
      PressKey(frame, kKeyEnter);
    }
    Run(6 + kRecordsPageCount * kTurnFrames);
  };
  bool save_failed = false;
  AtFrame(1, [this, &save_failed] {
    platform::test_support::ScopedFileSizeLimit full_disk(0);
    ASSERT_TRUE(full_disk.active());
    CGameData& data = Data();
    ResetExamTally(data.exam_tally);
    PlayRecordSave save;
    for (int answer = 0; answer < kExamProblemCount; ++answer) {
      save = RecordExamAnswer({true, true, 2, 2000, 9}, {}, data.play_record, data.exam_tally);
    }
    save_failed = !save;
  });
  std::vector<PageView> after_failure;
  show_every_page(after_failure);
  ASSERT_TRUE(save_failed);

  ForgetScripts();
  std::vector<PageView> next_start;
  show_every_page(next_start);
  ASSERT_EQ(after_failure.size(), next_start.size());
  for (size_t page = 0; page < next_start.size(); ++page) {
    ASSERT_EQ(after_failure[page].page, static_cast<int>(page));
    EXPECT_EQ(after_failure[page].texts, next_start[page].texts) << "page " << page;
  }
  EXPECT_EQ(Data().play_record, kept);
}

TEST_F(RecordsSceneTest, EscapeLeavesForTheMenu) {
  StartAt(SCENE_RECORDS);
  PressKey(6, kKeyEscape);
  Run(12);
  EXPECT_NE(std::find(Commands().begin(), Commands().end(), SCENE_MENU), Commands().end());
  EXPECT_EQ(Data().current_command, SCENE_MENU);
}

// The six pages of a fixture record on the built data set, against the
// CRCs of their pictures as looked at.
TEST_F(RecordsSceneTest, TheSixPagesAsShown) {
  UseBuiltDataSet();
  StartAt(SCENE_RECORDS);
  AtFrame(1, [this] {
    PlayRecord& record = Data().play_record;
    for (int grade = 0; grade < kGradeClassCount; ++grade) record.exams_by_grade[grade] = grade % 4;
    record.exams = 9;
    record.wins = 41;
    record.han_sum = 127;
    record.points_sum = 301200;
    record.turns_sum = 466;
    record.tenpai_count = 63;
    record.best_average_han = 388;
    record.best_average_points = 1012000;
    record.best_average_turns = 1040;
    record.best_win_rate = 7000;
    record.best_tenpai_rate = 9000;
    record.most_han = 13;
    record.fewest_turns = 5;
    record.best_han_sum = 31;
    record.best_points_sum = 88100;
    for (int id = 0; id < rules::kYakuCount; ++id) record.yaku_counts[id] = (id * 37) % 120;
    for (int kind = 0; kind < rules::KIND_COUNT; ++kind) record.tile_counts[kind] = 300 + kind * 13;
  });
  const std::uint32_t crcs[kRecordsPageCount] = {0x7ab56b3f, 0x9b673005, 0x9fa06e61, 0xd34b1a5c, 0x46dd700c, 0x508d136c};
  int frame = 8;
  for (int page = 0; page < kRecordsPageCount; ++page) {
    CaptureFrame(frame);
    PressKey(frame + 1, kKeyEnter);
    frame += 1 + kTurnFrames + 2;
  }
  Run(frame);
  frame = 8;
  for (int page = 0; page < kRecordsPageCount; ++page) {
    ExpectFrameCrc(frame, crcs[page]);
    frame += 1 + kTurnFrames + 2;
  }
}

}  // namespace
}  // namespace app
