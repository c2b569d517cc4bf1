/*
 * Draws the waiting-for-resume text in two forms. One is a dialog over the table with a quit
 * button. The other is a full screen that repaints the table background itself and adds the side
 * menu. Both render their title and message once and draw them each frame through DrawWaitPanel.
 */
#include "game/table/panels/resume_wait_dialog.h"

#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/widgets/faded_panel.h"
#include "game/widgets/text_button.h"
#include "game/table/panels/panel_text.h"
#include "game/table/panels/side_menu.h"

namespace app {
namespace {

constexpr int kKeyEscape = 0x01;
constexpr int kTextLayer = 600;
constexpr char kFacePMincho[] = "ＭＳ Ｐ明朝";

// The panel with the title and the message centred on the table.
void DrawWaitPanel(CGameFrame& frame, CTextFastPlane& title, CTextFastPlane& message, int message_y) {
  table::CSpriteRenderer& renderer = frame.GetRenderer();
  DrawFadedPanel(renderer, 160, 160, 448, 448, 0xC0000000, 400);
  // The texts sit at layer 600, above the panel's 400, and are centred on x 384, the middle of the
  // 768-pixel table. The title is placed at y 264 and the message at the caller's y.
  for (const auto& [plane, y] : {std::pair{&title, 264}, std::pair{&message, message_y}}) {
    int width = 0;
    int height = 0;
    plane->GetSize(&width, &height);
    renderer.AddRotatedPlane(plane, 384 - width / 2, y, 0, kTextLayer, table::PLANE_NORMAL);
  }
}

}  // namespace

CResumeWaitDialog::CResumeWaitDialog() {
  // The button also responds to key 0x01, Escape in DirectInput codes like the other key constants
  // here.
  quitButton_ = new CTextButton({209, 424}, "ゲームを終了する", kKeyEscape, SIZE{350, 50}, 20, 0xCBD4DC, 0x67717B);
  AttachTask(quitButton_, this);
  RenderPanelText(title_, {36, 0xFFFFFF, 0, 0, 0, kFacePGothic}, "再開待ち");
  RenderPanelText(message_, {28, 0xFFFFFF, 0, 0, 0, kFacePGothic}, kResumeWaitMessage);
}

void CResumeWaitDialog::OnPreDraw() { DrawWaitPanel(*GetContext(), title_, message_, 374); }

void CResumeWaitDialog::OnMove() {
  // A command is pushed only on the frame the button goes down, so one press asks for one quit.
  if (quitButton_->WentDown()) GetContext()->GetGameData().Get()->scene_commands.push_back(SCENE_QUIT_FLAGGED);
}

CResumeWaitScreen::CResumeWaitScreen() {
  // The full screen uses bigger text than the dialog: 64 and 32 against 36 and 28. Its message is
  // set in the proportional Mincho face, so it is placed 20 pixels lower.
  RenderPanelText(title_, {64, 0xFFFFFF, 0, 0, 0, kFacePGothic}, "再開待ち");
  RenderPanelText(message_, {32, 0xFFFFFF, 0, 0, 0, kFacePMincho, 700, 36}, kResumeWaitMessage);
  CGameFrame& frame = *GetContext();
  table::CSpriteRenderer& renderer = frame.GetRenderer();
  // The table and the side panel, as the table information panel paints them.
  for (const auto& [sheet, x] : {std::pair{4, 0}, std::pair{30, 768}}) {
    table::CFastPlane* picture = frame.GetImageStore().Get(sheet, 0);
    int width = 0;
    int height = 0;
    // A sheet whose picture is missing or unreadable is skipped, leaving that area of the
    // background unpainted.
    if (picture != nullptr && picture->GetSize(&width, &height) == 0) renderer.backgroundPlane.BltPlane(picture, x, 0);
  }
  PlaySE(99);
  // The whole background is marked for redraw so that the newly blitted table and side panel
  // appear.
  renderer.fullRedraw = true;
  AttachTask(new CSideMenu(true), this);
}

void CResumeWaitScreen::OnPreDraw() { DrawWaitPanel(*GetContext(), title_, message_, 394); }

}  // namespace app
