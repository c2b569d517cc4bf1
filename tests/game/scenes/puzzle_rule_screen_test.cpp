/*
 * Tests the puzzle rule screen. RunRules attaches a single CPuzzleRuleScreen to the stage, records
 * its result and the SCENE_MENU commands queued on every stage move, and collects the text of each
 * label child. The tests check what the Enter and Escape keys produce, and which parameter texts
 * each mode shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/frame/param_table.h"
#include "game/frame/scene_command.h"
#include "game/scenes/puzzle_rule_screen.h"
#include "game/widgets/label.h"
#include "tests/game/widgets/widget_stage_fixture.h"

namespace app {
namespace {

constexpr int kRuleScreenEnter = 0x1C;
constexpr int kRuleScreenEscape = 0x01;

class PuzzleRuleScreenTest : public harness::WidgetStageTest {
 protected:
  struct RuleRun {
    std::vector<int> results;
    int menuPushes = 0;
    std::vector<std::string> labels;
  };

  // Runs a rule screen of `mode` with `key` pressed at frame 4 (0: none).
  RuleRun RunRules(int mode, int key) {
    RuleRun run;
    CPuzzleRuleScreen* screen = nullptr;
    bool made = false;
    OnStageMove([&](int) {
      if (screen == nullptr) return;
      // Sampled only while the screen exists. Each rebuild of the stage clears the pointer, so
      // sampling stops once a menu command remakes the stage.
      run.results.push_back(screen->result);
      const SceneCommandQueue& queue = Frame().GetGameData().Get()->scene_commands;
      // Summed over every move, so a command that stays queued across moves is counted once per
      // move.
      run.menuPushes += static_cast<int>(std::count(queue.begin(), queue.end(), SCENE_MENU));
    });
    if (key != 0) {
      KeyAt(4, key, true);
      KeyAt(5, key, false);
    }
    RunStage(6, [&](CTask& stage, CGameFrame&) {
      // The menu command makes the stage again, empty.
      screen = nullptr;
      // Only the first build attaches a screen. Later rebuilds stay empty.
      if (made) return;
      made = true;
      screen = static_cast<CPuzzleRuleScreen*>(AttachTask(new CPuzzleRuleScreen(mode), &stage));
      for (CTask* child : screen->GetChildren()) {
        if (auto* label = dynamic_cast<CLabel*>(child)) run.labels.push_back(label->plane.font.text);
      }
    });
    return run;
  }
};

TEST_F(PuzzleRuleScreenTest, EnterStartsAndEscapeGoesBackOnce) {
  const RuleRun start = RunRules(0, kRuleScreenEnter);
  EXPECT_EQ(start.results, (std::vector<int>{-1, -1, 0, 0, 0, 0}));
  EXPECT_EQ(start.menuPushes, 0);
  ResetStage();
  const RuleRun back = RunRules(1, kRuleScreenEscape);
  // Escape yields 1 and pushes the menu. The stage then rebuilds empty, so no fourth sample
  // follows.
  EXPECT_EQ(back.results, (std::vector<int>{-1, -1, 1}));
  EXPECT_EQ(back.menuPushes, 1);
}

TEST_F(PuzzleRuleScreenTest, TitleAndRulesComeFromTheModesTexts) {
  WriteParams(
      "HAIPAIOUT=OFF;PUZZLE_TITLE=\"試験\";PUZZLE_RULE=\"試験の規則\";"
      "PUZZLE_PRACTICE_TITLE=\"練習\";PUZZLE_PRACTICE_RULE=\"練習の規則\";");
  // Mode 0 reads the practice texts, and mode 1 reads the exam texts.
  EXPECT_EQ(RunRules(0, 0).labels, (std::vector<std::string>{"練習", "練習の規則"}));
  ResetStage();
  EXPECT_EQ(RunRules(1, 0).labels, (std::vector<std::string>{"試験", "試験の規則"}));
  ResetStage();
  WriteParams("HAIPAIOUT=OFF;");
  // With a fresh table, both labels come out empty.
  GetParamTable() = ParamTable();
  EXPECT_EQ(RunRules(1, 0).labels, (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace app
