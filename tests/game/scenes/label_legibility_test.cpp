// Every text that the screens draw, on the built data set and with the
// longest values the formatted texts take: it stands out from the pixels
// under it by WCAG AA's contrast ratio (4.5 : 1), and its ink stays inside
// the panel it is drawn on (or the screen, where it has none).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/frame/exam_tally.h"
#include "game/frame/play_record.h"
#include "game/frame/scene_command.h"
#include "game/scenes/after_match_panel.h"
#include "game/scenes/puzzle_scene.h"
#include "game/table/hand/hand_panel.h"
#include "tests/game/scenes/after_match_fixture.h"
#include "tests/game/scenes/exam_tally_fixture.h"
#include "tests/game/scenes/label_survey.h"
#include "tests/game/scenes/rigged_walls.h"
#include "tests/game/scenes/screens_fixture.h"

namespace app {
namespace {

constexpr double kMinimumContrast = 4.5;
// On screens whose backdrop hides the table, the table's texts under it do
// not show through as ghosts.
constexpr double kMostShowThrough = 1.1;

class LabelLegibilityTest;

struct ScreenCase {
  const char* name;
  int command;
  // Scripts the run; it surveys with SurveyAt or SurveyNow.
  std::function<void(LabelLegibilityTest&)> script;
  int frames;
  // A backdrop hides the table: nothing under it may show through.
  bool backdropHidesTable = false;
  friend void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }
};

class LabelLegibilityTest : public ScreensTest, public ::testing::WithParamInterface<ScreenCase> {
 public:
  // The scripts of the table below drive the run through these.
  using GameHarness::AtFrame;
  using GameHarness::Data;
  using ScreensTest::PressKey;

  void SurveyAt(int frame) {
    AtFrame(frame, [this] { SurveyNow(); });
    CaptureFrame(frame);
  }
  void SurveyNow() {
    const std::vector<DrawnLabel> found = SurveyLabels(Frame().GetRenderer());
    labels_.insert(labels_.end(), found.begin(), found.end());
    ++surveys_;
  }

  // Plays the problem until the player is to discard from a full hand,
  // then selects the drawn tile with the left arrow, which shows the
  // effective tiles of that discard, and surveys a few frames later.
  void SurveyFirstDiscard(int from_frame, int to_frame) {
    for (int frame = from_frame; frame < to_frame; ++frame) {
      AtFrame(frame, [this, frame] {
        CPuzzleScene* scene = FindTask<CPuzzleScene>();
        if (selected_at_ != 0 || scene == nullptr || scene->hand == nullptr || !scene->handModel.inputEnabled ||
            scene->hand->TileCount() != 14) {
          return;
        }
        selected_at_ = frame;
        Video().InjectKey(GameWindow(), 0, kKeyLeft, false, true);
      });
      AtFrame(frame, [this, frame] {
        if (selected_at_ != 0 && frame == selected_at_ + 1) Video().InjectKey(GameWindow(), 0, kKeyLeft, false, false);
        if (selected_at_ != 0 && frame == selected_at_ + 6) SurveyNow();
      });
    }
  }

  // Plays the problem with Enter pushed every other frame (it discards,
  // and takes a win when one is offered) until the hand-result panel
  // shows, and surveys it once its texts have come in. With `win` the wall
  // is rigged to give a win on the second draw.
  void SurveyTheResult(int from_frame, int to_frame, bool win) {
    for (int frame = from_frame; frame < to_frame; ++frame) {
      AtFrame(frame, [this, frame, win] {
        CPuzzleScene* scene = FindTask<CPuzzleScene>();
        if (scene == nullptr) return;
        if (win && scene->state == PUZZLE_DEAL_ANIMATION && scene->hand->TileCount() == 0) RigWinningWall(scene->puzzleWall);
        if (scene->resultPanel != nullptr && result_at_ == 0) result_at_ = frame;
        if (result_at_ != 0) {
          if (frame == result_at_ + kResultSettleFrames) SurveyNow();
          Video().InjectKey(GameWindow(), 0, kKeyEnter, false, false);
          return;
        }
        Video().InjectKey(GameWindow(), 0, kKeyEnter, false, frame % 2 == 0);
      });
    }
  }

  // Lays the after-match panel over the table of a practice problem, as
  // after a match: the ranking of a finished table, and then the menu. The
  // hand plays by itself, as at the end of a hand, with no effective tiles
  // shown.
  void ShowAfterMatchAt(int frame, bool report) {
    AtFrame(frame, [this, report] {
      FillFinishedTable(GetGlobalTable());
      Data().player_points = 500;
      Data().points_for_next_game = 80;
      CPuzzleScene* scene = FindTask<CPuzzleScene>();
      ASSERT_NE(scene, nullptr);
      scene->hand->SetAutoPlay(true);
      AttachTask(new CPostGamePanel(scene->tablePanel, report, CGameFrame::GetFrameClock(), calendar_), scene);
    });
  }

  static constexpr int kResultSettleFrames = 90;
  AfterMatchCalendar calendar_;
  std::vector<DrawnLabel> labels_;
  int surveys_ = 0;
  int selected_at_ = 0;
  int result_at_ = 0;
};

// A record whose every value is at its widest for its format; the counts of
// examinations per grade at five digits, the most a player can reach.
void FillWidestRecord(PlayRecord& record) {
  for (int grade = 0; grade < kGradeClassCount; ++grade) record.exams_by_grade[grade] = 99999;
  record.exams = 999999999;
  record.wins = 1;
  record.han_sum = 999999;
  record.points_sum = 99999999;
  record.turns_sum = 99999;
  record.tenpai_count = 999999999;
  record.best_average_han = 9999999;
  record.best_average_points = 99999999;
  record.best_average_turns = 2700;
  record.best_win_rate = 10000;
  record.best_tenpai_rate = 10000;
  record.most_han = 999999999;
  record.fewest_turns = 27;
  record.best_han_sum = 999999999;
  record.best_points_sum = 999999999;
  for (int id = 0; id < rules::kYakuCount; ++id) record.yaku_counts[id] = 9999;
  for (int kind = 0; kind < rules::KIND_COUNT; ++kind) record.tile_counts[kind] = 99999;
}

ExamTally WidestTally(int grade) {
  ExamTally tally = ExamTallyFixture(grade);
  tally.average_han = 9999999;
  tally.average_points = 99999999;
  tally.average_turns = 2700;
  tally.win_rate = 10000;
  tally.tenpai_rate = 10000;
  tally.han_sum = 999999999;
  tally.points_sum = 999999999;
  tally.most_han = 999999999;
  tally.fewest_turns = 27;
  tally.standard_score = 9999999;
  return tally;
}

// The records screen turns a page with Enter; a page is built four frames
// after the press.
void SurveyRecordPages(LabelLegibilityTest& test) {
  test.AtFrame(1, [&test] { FillWidestRecord(test.Data().play_record); });
  for (int page = 0, frame = 8; page < 6; ++page, frame += 7) {
    test.SurveyAt(frame);
    test.PressKey(frame + 1, 0x1C);
  }
}

void SurveyExamResult(LabelLegibilityTest& test, int grade) {
  test.AtFrame(1, [&test, grade] { test.Data().exam_tally = WidestTally(grade); });
  test.SurveyAt(195);
}

const ScreenCase kScreens[] = {
    // The prompt's veil is clear when the pulse, counted from the scene's
    // first frame, is a multiple of 64.
    {"Title", SCENE_TITLE, [](LabelLegibilityTest& t) { t.SurveyAt(67); }, 68},
    {"Menu", SCENE_MENU, [](LabelLegibilityTest& t) { t.SurveyAt(8); }, 9},
    // The options screen keeps the menu's background: it is reached from the
    // menu's fourth row.
    {"Options", SCENE_MENU,
     [](LabelLegibilityTest& t) {
       for (const int frame : {4, 6, 8}) t.PressKey(frame, 0xD0);
       t.PressKey(10, 0x1C);
       t.SurveyAt(20);
     },
     21},
    {"Records", SCENE_RECORDS, SurveyRecordPages, 52},
    {"ExamResultKyu", SCENE_EXAM_RESULT, [](LabelLegibilityTest& t) { SurveyExamResult(t, 9); }, 196},
    {"ExamResultDan", SCENE_EXAM_RESULT, [](LabelLegibilityTest& t) { SurveyExamResult(t, 15); }, 196},
    {"PracticeRules", SCENE_PRACTICE, [](LabelLegibilityTest& t) { t.SurveyAt(10); }, 11},
    {"ExamRules", SCENE_EXAM, [](LabelLegibilityTest& t) { t.SurveyAt(10); }, 11},
    {"PracticeProblem", SCENE_PRACTICE,
     [](LabelLegibilityTest& t) {
       t.PressKey(10, 0x1C);
       t.SurveyFirstDiscard(12, 300);
     },
     300},
    // The tenth problem's title is the examination's longest.
    {"TenthExamProblem", SCENE_EXAM,
     [](LabelLegibilityTest& t) {
       t.AtFrame(1, [&t] { t.Data().exam_tally.answered = 9; });
       t.SurveyFirstDiscard(2, 300);
     },
     300},
    {"ExamWin", SCENE_EXAM, [](LabelLegibilityTest& t) { t.SurveyTheResult(2, 300, true); }, 300},
    // The winner and the ranking, then the experience bars and the menu
    // with the countdown; the report of a match the computer finished.
    {"AfterMatch", SCENE_PRACTICE,
     [](LabelLegibilityTest& t) {
       t.PressKey(10, 0x1C);
       t.ShowAfterMatchAt(120, false);
       t.SurveyAt(140);
       t.SurveyAt(330);
     },
     331, true},
    {"AfterMatchReport", SCENE_PRACTICE,
     [](LabelLegibilityTest& t) {
       t.PressKey(10, 0x1C);
       t.ShowAfterMatchAt(120, true);
       t.SurveyAt(140);
     },
     141, true},
    {"PracticeExhaustiveDraw", SCENE_PRACTICE, [](LabelLegibilityTest& t) { t.SurveyTheResult(2, 700, false); },
     700},
};

TEST_P(LabelLegibilityTest, EveryLabelStandsOutFromWhatIsUnderItAndStaysInItsPanel) {
  const ScreenCase& screen = GetParam();
  UseBuiltDataSet();
  StartAt(screen.command);
  screen.script(*this);
  Run(screen.frames);
  ASSERT_GT(surveys_, 0) << screen.name << " was never surveyed";
  // The screens surveyed at a frame, as PNG files to look at.
  if (const char* folder = std::getenv("KV_FRAMES_DIR")) {
    for (const auto& [frame, image] : CapturedFrames()) {
      const std::filesystem::path path =
          std::filesystem::path(folder) / (std::string(screen.name) + "_" + std::to_string(frame) + ".png");
      EXPECT_TRUE(image.SavePng(path)) << path;
    }
  }
  EXPECT_FALSE(labels_.empty()) << screen.name << " drew no text";
  for (const DrawnLabel& label : labels_) {
    if (label.hidden) {
      if (!screen.backdropHidesTable) continue;
      EXPECT_LE(label.contrast, kMostShowThrough)
          << screen.name << ": \"" << label.text << "\" at (" << label.x << ", " << label.y
          << ") shows through the box above it";
      continue;
    }
    EXPECT_GE(label.contrast, kMinimumContrast) << screen.name << ": \"" << label.text << "\" at (" << label.x
                                                << ", " << label.y << ")";
    EXPECT_TRUE(Inside(label.ink, label.panel))
        << screen.name << ": \"" << label.text << "\" inks (" << label.ink.left << ", " << label.ink.top << ")-("
        << label.ink.right << ", " << label.ink.bottom << ") outside its panel (" << label.panel.left << ", "
        << label.panel.top << ")-(" << label.panel.right << ", " << label.panel.bottom << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LabelLegibilityTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace app
