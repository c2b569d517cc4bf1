/*
 * Runs the result screen as a three-state machine in OnMove. kStart sets the first wait;
 * kRevealing counts timer_ down and then reveals one item per expiry through RevealNext and
 * AddStatRow; kChoosing polls the selector built by MakeButtons. The grade read from the game data
 * decides whether a twelfth item, the seal, follows the rows, and which waits and sounds are used.
 * Choosing queues the next scene command, and a retry resets the tally first.
 */
#include "game/scenes/exam_result_scene.h"

#include <array>

#include "game/frame/exam_tally.h"
#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/scenes/background_picture.h"
#include "game/scenes/exam_result_rows.h"
#include "game/frame/sound_effect_list.h"
#include "game/widgets/image_button.h"
#include "game/widgets/panel.h"
#include "game/widgets/selector.h"
#include "game/widgets/text_block.h"

namespace app {
namespace {

constexpr int kRowWidth = 196;
constexpr int kRowLayer = 1010;
constexpr int kRuleLayer = 1500;
constexpr POINT kSealPoint = {580, 564};

constexpr SoundEffectId kRowSound = 2;
constexpr SoundEffectId kKyuGradeRowSound = 108;  // before the grade of a kyu grade
constexpr SoundEffectId kDanGradeRowSound = 110;  // before the grade of a dan grade
constexpr SoundEffectId kGradeSound = 112;

struct ResultButton {
  const char* label;
  POINT point;
};
constexpr std::array<ResultButton, 2> kResultButtons = {{
    {"再挑戦", {140, 688}},
    {"メニューへ戻る", {436, 688}},
}};

}  // namespace

CExamResultScene::CExamResultScene() {
  CopyToBackground(*GetContext(), 4, 2, 0, 0, 0);
  AttachTask(new CTextBlock({322, 72}, "<l0><s30><g><b><#000000>試験結果</#>\n", 600, 1000), this);
}

void CExamResultScene::OnMove() {
  switch (state_) {
    case kStart:
      timer_ = kFirstWait;
      state_ = kRevealing;
      break;
    case kRevealing: {
      if (timer_ > 0) {
        --timer_;
        break;
      }
      const int grade = GetContext()->GetGameData().Get()->exam_tally.grade_class;
      // A dan grade adds the seal after the eleven rows.
      const int items = IsDanGrade(grade) ? kExamResultRowCount + 1 : kExamResultRowCount;
      if (rows_shown_ >= items) {
        MakeButtons();
        state_ = kChoosing;
      } else {
        RevealNext(grade);
      }
      break;
    }
    case kChoosing: {
      // chosen_ mirrors the selector on every move; -1 means nothing has been chosen yet.
      chosen_ = selector_->chosen;
      CGameData& data = *GetContext()->GetGameData().Get();
      if (chosen_ == kRetry) {
        ResetExamTally(data.exam_tally);
        data.scene_commands.push_back(SCENE_EXAM);
        // Resetting to -1 keeps the same choice from pushing the command again on the next move.
        selector_->chosen = -1;
      } else if (chosen_ == kMenu) {
        data.scene_commands.push_back(SCENE_MENU);
        selector_->chosen = -1;
      }
      break;
    }
  }
}

void CExamResultScene::RevealNext(int grade) {
  // Indexes 0 to 10 become stat rows; index 11 is the seal, reached only for a dan grade.
  if (rows_shown_ < kExamResultRowCount) {
    AddStatRow(rows_shown_);
  } else {
    AttachTask(new CTextBlock(kSealPoint, "<p46>", kRowWidth, kRowLayer), this);
  }
  const int shown = ++rows_shown_;
  const bool dan = IsDanGrade(grade);
  // The wait after each item is in frames. A kyu grade waits 20 after the ninth row, 30 after the
  // tenth and 30 after the grade row; a dan grade waits 20, 20 and 30; every other item waits 10.
  switch (shown) {
    case 9: timer_ = 20; break;
    case 10: timer_ = dan ? 20 : 30; break;
    case 11: timer_ = 30; break;
    default: timer_ = 10; break;
  }
  switch (shown) {
    // The eleventh item is the grade row and the tenth is the row before it, each with its own
    // sound; a seal as the twelfth item plays the ordinary row sound.
    case 11: PlaySE(kGradeSound); break;
    case 10: PlaySE(dan ? kDanGradeRowSound : kKyuGradeRowSound); break;
    default: PlaySE(kRowSound); break;
  }
}

void CExamResultScene::AddStatRow(int row) {
  const ExamResultRow texts = BuildExamResultRow(row, GetContext()->GetGameData().Get()->exam_tally);
  AttachTask(new CTextBlock({texts.label_x, texts.label_y}, texts.label, kRowWidth, kRowLayer), this);
  AttachTask(new CTextBlock({texts.value_x, texts.value_y}, texts.value, kRowWidth, kRowLayer), this);
  // A rule under the grade.
  if (row == kExamGradeRow) AttachTask(new CPanel(186, 646, 370, 4, kRuleLayer, 0xFFFFFFFF, 0xE0000000), this);
}

void CExamResultScene::MakeButtons() {
  selector_ = static_cast<CSelector*>(AttachTask(new CSelector(2, false, false), this));
  for (int slot = 0; slot < 2; ++slot) {
    auto* button =
        new CImageButton(kResultButtons[slot].point, kResultButtons[slot].label, -1, -1, SIZE{196, 48}, 22, 1, 0, 0);
    button->pointerMark = true;
    selector_->SetButton(slot, button);
    AttachTask(button, this);
  }
  // Focus starts on retry, and both chosen values are cleared so that no stale choice is acted on
  // in kChoosing.
  selector_->GiveFocus(0);
  chosen_ = -1;
  selector_->chosen = -1;
}

CTask* MakeExamResultScene(CGameFrame* /*frame*/, int /*command*/) { return new CExamResultScene; }

}  // namespace app
