/*
 * Shows the rules: two labels whose texts come from the parameter table by key, a start button on
 * Enter and a back button on Escape, all over a dark panel drawn every frame. OnMove only sets
 * result. The puzzle scene reads kStart and kills the screen, while back also queues the menu
 * command itself.
 */
#include "game/scenes/puzzle_rule_screen.h"

#include "game/frame/game_frame.h"
#include "game/frame/param_table.h"
#include "game/frame/scene_command.h"
#include "game/widgets/faded_panel.h"
#include "game/widgets/key_codes.h"
#include "game/widgets/label.h"
#include "game/widgets/text_button.h"
#include "game/widgets/widget_text.h"

namespace app {
namespace {

constexpr int kTextLayer = 505;
constexpr int kPanelLayer = 500;
constexpr int kKeyEscape = 0x01;
constexpr int kButtonFontSize = 20;

struct RuleTexts {
  const char* titleKey;
  const char* ruleKey;
  POINT titlePoint;
};
// The titles start at different x: 258 for practice, 294 for the examination. Both rules texts
// share one point.
constexpr RuleTexts kPracticeTexts = {"PUZZLE_PRACTICE_TITLE", "PUZZLE_PRACTICE_RULE", {258, 120}};
constexpr RuleTexts kExamTexts = {"PUZZLE_TITLE", "PUZZLE_RULE", {294, 120}};

}  // namespace

CPuzzleRuleScreen::CPuzzleRuleScreen(int mode) : mode(mode) {
  // Any mode other than 1 gets the practice texts.
  const RuleTexts& texts = mode == 1 ? kExamTexts : kPracticeTexts;
  AttachTask(new CLabel(GetParamString(texts.titleKey), texts.titlePoint, 0, kTextLayer, 36, 0, false, false,
                        FACE_MINCHO, 0),
             this);
  AttachTask(new CLabel(GetParamString(texts.ruleKey), POINT{128, 176}, 0, kTextLayer, 24, 30, false, false,
                        FACE_P_MINCHO, 0),
             this);
  // Start and back differ only in their colours and height (64 against 42).
  startButton_ = new CTextButton(POINT{192, 540}, "開始する(Enter)", KEY_ENTER, SIZE{384, 64}, kButtonFontSize,
                                 0x798AA6, 0x43546C);
  AttachTask(startButton_, this);
  backButton_ = new CTextButton(POINT{192, 612}, "メニューへ戻る(Esc)", kKeyEscape, SIZE{384, 42}, kButtonFontSize,
                                0xCBD4DC, 0x67717B);
  AttachTask(backButton_, this);
}

void CPuzzleRuleScreen::OnMove() {
  if (startButton_->WentDown()) {
    result = kStart;
  } else if (backButton_->WentDown()) {
    result = kBack;
    GetContext()->GetGameData().Get()->scene_commands.push_back(SCENE_MENU);
  }
}

void CPuzzleRuleScreen::OnDraw() {
  // The panel spans 96 to 672 on both axes, under the text at layer 505.
  DrawFadedPanel(GetContext()->GetRenderer(), 96, 96, 576, 576, 0xC0000000, kPanelLayer);
}

}  // namespace app
