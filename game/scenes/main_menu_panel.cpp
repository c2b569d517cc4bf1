/*
 * Builds the main menu over the menu background: a selector of five label buttons, one per row of
 * kMenuRows, each with a dark panel and a description beside it, plus a picture banner with its
 * own panel below and a heading. Each frame OnMove turns the selector's choice into a scene
 * command pushed onto the game data's queue. The banner opens the campaign page whenever it goes
 * down.
 */
#include "game/scenes/main_menu_panel.h"

#include <cstdint>

#include "game/frame/campaign_urls.h"
#include "game/frame/exam_tally.h"
#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/scenes/background_picture.h"
#include "game/widgets/flat_picture_button.h"
#include "game/widgets/image_button.h"
#include "game/widgets/panel.h"
#include "game/widgets/selector.h"
#include "game/widgets/text_block.h"
#include "game/rules/runtime_random.h"

namespace app {
namespace {

constexpr int kBackgroundSheet = 4;
constexpr int kBackgroundIndex = 1;
constexpr int kLargeBannerSheet = 3;
constexpr int kRowPitch = 70;
constexpr SIZE kButtonSize{220, 64};
constexpr int kButtonFontSize = 22;
constexpr std::uint32_t kPanelBorder = 0xffffffff;
constexpr std::uint32_t kPanelFill = 0xE0000000;

// The descriptions are light grey: on the dark panels over the menu's
// picture they stand out by at least 4.5 : 1.
struct MenuRow {
  const char* label;
  const char* description;
  int scheme;
  int command;
};

// Indexed by Row, so the order must match kPractice to kQuit: OnMove looks up
// kMenuRows[chosen_].command. Only the quit row uses scheme 3.
constexpr MenuRow kMenuRows[CMainMenuPanel::kRowCount] = {
    {"練習開始", "<l0><s20><g><#888888>練習モードを始める</#>\n", 1, SCENE_PRACTICE},
    {"試験開始", "<l0><s20><g><#888888>麻雀思牌試験を始める</#>\n", 1, SCENE_EXAM},
    {"成績閲覧", "<l0><s20><g><#888888>これまでの成績を見る</#>\n", 1, SCENE_RECORDS},
    {"設定", "<l0><s20><g><#888888>オプションを設定する</#>\n", 1, SCENE_OPTIONS},
    {"終了", "<l0><s20><g><#888888>ゲームを終了する</#>\n", 3, SCENE_QUIT},
};

}  // namespace

CMainMenuPanel::CMainMenuPanel() {
  CopyToBackground(*GetContext(), kBackgroundSheet, kBackgroundIndex, 0, 0, 0);
  selector_ = new CSelector(kRowCount, true, false);
  AttachTask(selector_, this);
  for (int i = 0; i < kRowCount; ++i) {
    // Rows stand kRowPitch apart: row 2 sits at y = 240 + 70 * 2 = 380.
    auto* button = new CImageButton({421, 240 + kRowPitch * i}, kMenuRows[i].label, -1, -1, kButtonSize,
                                    kButtonFontSize, kMenuRows[i].scheme, 0, 0);
    AttachTask(button, this);
    selector_->SetButton(i, button);
    button->pointerMark = true;
    if (!selector_->focusSet) selector_->GiveFocus(i);
  }
  banner_ = static_cast<CFlatPictureButton*>(AttachTask(new CFlatPictureButton({122, 590}, kLargeBannerSheet), this));
  for (int i = 0; i < kRowCount; ++i) {
    // Each panel starts two pixels above its button (238 against 240), and its description 15
    // pixels below it (255).
    AttachTask(new CPanel(121, 238 + kRowPitch * i, 515, 58, 999, kPanelBorder, kPanelFill), this);
    AttachTask(new CTextBlock({128, 255 + kRowPitch * i}, kMenuRows[i].description, 196, 1010 + zBase_), this);
  }
  AttachTask(new CPanel(121, 588, 515, 96, 99, kPanelBorder, kPanelFill), this);
  // Starts with no choice, so the first move pushes no command.
  selector_->chosen = -1;
  AttachTask(new CTextBlock({320, 164}, "<l0><s36><g><b><#000000>　　　メニュー</#>\n", 600, 1000), this);
}

void CMainMenuPanel::OnMove() {
  chosen_ = selector_->chosen;
  CGameDataHandle data = GetContext()->GetGameData();
  switch (chosen_) {
    case kPractice:
    case kExam:
      // A fresh deal each time: the rules engine's generator starts from
      // the multimedia time. The choice stays, so the selector rests.
      rules::ApplicationRandom().Seed(CGameFrame::GetFrameClock().GetTime());
      ResetExamTally(data.Get()->exam_tally);
      data.Get()->scene_commands.push_back(kMenuRows[chosen_].command);
      break;
    case kRecords:
    case kOptions:
    // These clear the choice after pushing, so the same row can be picked again on a later frame.
    case kQuit:
      data.Get()->scene_commands.push_back(kMenuRows[chosen_].command);
      selector_->chosen = -1;
      break;
    default:
      break;
  }
  if (banner_->WentDown()) OpenCampaignPage();
}

}  // namespace app
