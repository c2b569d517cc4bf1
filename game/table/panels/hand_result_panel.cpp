/*
 * Shows a hand's end across pages: 0 is the result, 1 the rest of the wall, 2 the discards (which
 * have no panel, so every page is hidden there) and 3 a win's score table. Both constructors build
 * page 0 through MakeResultPage. A win's close button waits until OnMove sees the yaku panel
 * report done. Once ready, OnMove turns pages with Up and Down, which wrap at lastPage, or with
 * the clicked flags. It closes once, on the button, on the countdown's expiry or at once with
 * autoClose. The wall is held through a CTaskRef, so a wall the scene has killed reads as null.
 */
#include "game/table/panels/hand_result_panel.h"

#include <utility>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/widgets/frame_box.h"
#include "game/widgets/key_codes.h"
#include "game/widgets/text_button.h"
#include "game/table/panels/countdown_panel.h"
#include "game/table/panels/panel_sound.h"
#include "game/table/panels/result_caption_panel.h"
#include "game/table/panels/score_table_panel.h"
#include "game/table/panels/title_plate.h"
#include "game/table/panels/wall_guide_panel.h"
#include "game/table/panels/wall_view.h"
#include "game/table/panels/yaku_score_panel.h"

namespace app {
namespace {

constexpr int kWallPage = 1;
constexpr int kDiscardPage = 2;  // no panel of its own
constexpr int kScorePage = 3;

}  // namespace

// Pages outside 0 to 3 get an empty title.
const char* CResultPanel::PageTitle(int p) {
  static constexpr const char* kTitles[] = {" 結果表示 ", " 山牌表示 ", " 捨牌表示 ", "符計算表示"};
  return p >= 0 && p < 4 ? kTitles[p] : "";
}

CResultPanel::CResultPanel(int kind, const rules::CHandResult& result, CWallView* wall, std::function<void()> closed)
    : onClosed(std::move(closed)), result(result), kind(kind), wall_(wall) {
  MakeResultPage(wall);
  ShowPage(0);
}

CResultPanel::CResultPanel(CWallView* wall, int kind, const rules::CHandResult& result,
                           const rules::KindSet& waitKinds, std::function<void()> closed, bool timed)
    : timed(timed),
      buttonEnabled(timed),
      onClosed(std::move(closed)),
      waitKinds(waitKinds),
      result(result),
      kind(kind),
      wall_(wall) {
  // A hand that is not a win ends at the discards page.
  lastPage = IsWinEnd(kind) ? kScorePage : kDiscardPage;
  MakeResultPage(wall);
  // The pages are given the members, not the constructor's reference parameters.
  if (IsWinEnd(kind)) scorePage = AddHiddenPage(new CScoreTablePanel(this->result));
  if (wall != nullptr) wallPage = AddHiddenPage(new CWallGuidePanel(*wall, this->waitKinds));
  // The game data's explanation flag decides whether the panel closes as soon as it is ready.
  autoClose = GetContext()->GetGameData().Get()->explanation;
  ShowPage(0);
}

void CResultPanel::MakeResultPage(CWallView* wall) {
  if (IsWinEnd(kind)) {
    yakuPanel = new CYakuScorePanel(result, wall != nullptr ? &wall->Wall() : nullptr);
    AttachTask(yakuPanel, this);
  } else {
    captionPanel = new CResultCaptionPanel(kind);
    AttachTask(captionPanel, this);
    // Only a hand that is not a win gets its button at once; a win waits for the yaku panel in
    // OnMove.
    CreateButtons(timed, buttonEnabled);
    ready = true;
  }
}

CTask* CResultPanel::AddHiddenPage(CTask* page) {
  page->SetVisible(false);
  return AttachTask(page, this);
}

void CResultPanel::CreateButtons(bool timed, bool enabled) {
  auto* button = new CTextButton(POINT{814, 566}, "次へ(Enter)", KEY_ENTER, SIZE{160, 64}, 24, 0x798AA6, 0x43546C);
  AttachTask(button, this);
  buttons[0] = button;
  if (timed) {
    expired = false;
    // The countdown asks through expired whether to stop and sets expired when it stops, and
    // OnMove then closes on that flag.
    CountdownLinks links{
        .stopAsked = [this] { return expired; }, .stopped = [this] { expired = true; }, .bankInUse = {}};
    AttachTask(new CCountdownPanel(960, 607, std::move(links), false, nullptr, GetGlobalTable().rp_ll), this);
  }
  // In the paged panel buttonEnabled equals timed, so an untimed paged panel starts with its
  // button disabled.
  if (!enabled) button->disabled = true;
}

void CResultPanel::ShowPage(int p) {
  // The title plates are remade on every call, even for the page already shown.
  for (CTitlePlate*& plate : titlePlates) {
    if (plate != nullptr) plate->Kill();
  }
  titlePlates[0] = static_cast<CTitlePlate*>(AttachTask(new CTitlePlate(PageTitle(p), 8, 3), this));
  titlePlates[1] = static_cast<CTitlePlate*>(AttachTask(new CTitlePlate(PageTitle(p), 576, 728), this));
  // The constructors' ShowPage(0) returns here, because page starts at 0. Page 0 is left visible
  // while the other pages were built hidden.
  if (p == page) return;
  if (CSoundEffectList* sounds = PanelSounds(*this)) sounds->Play(kPageSound);
  CWallView* wall = wall_.Get();
  // Leaving the wall page covers the revealed wall again.
  if (page == kWallPage && wall != nullptr) wall->CloseRemainingWall();
  for (CTask* panel : {static_cast<CTask*>(yakuPanel), scorePage, static_cast<CTask*>(captionPanel), wallPage}) {
    if (panel != nullptr) panel->SetVisible(false);
  }
  CTask* shown = nullptr;
  switch (p) {
    case 0: shown = yakuPanel != nullptr ? static_cast<CTask*>(yakuPanel) : captionPanel; break;
    case kWallPage:
      if (wall != nullptr) wall->RevealRemainingWall(waitKinds);
      shown = wallPage;
      break;
    case kScorePage: shown = scorePage; break;
    default: break;
  }
  if (shown != nullptr) shown->SetVisible(true);
  page = p;
}

void CResultPanel::OnMove() {
  // Until ready, no keys, clicks or closing are handled.
  if (!ready) {
    if (yakuPanel != nullptr && yakuPanel->done) {
      CreateButtons(timed, buttonEnabled);
      ready = true;
    }
    return;
  }
  const tamskGameSDK3rd::CKeyInput& keys = GetContext()->GetKeyInput();
  if (keys.IsPush(KEY_UP)) {
    // Up from page 0 wraps to lastPage; with lastPage 3 it goes to 3, and Down from 3 goes back to
    // 0.
    ShowPage(page == 0 ? lastPage : page - 1);
  } else if (keys.IsPush(KEY_DOWN)) {
    ShowPage(page == lastPage ? 0 : page + 1);
  } else if (!closed_ && ((buttons[0] != nullptr && buttons[0]->WentDown()) || expired || autoClose)) {
    // Closed once: the button is gone afterwards and the panel lives on
    // until its owner ends it.
    closed_ = true;
    if (onClosed) onClosed();
    expired = true;
    if (buttons[0] != nullptr) buttons[0]->Kill();
    buttons[0] = nullptr;
  }
  // The clicked flags for pages 0 to lastPage start at index 3; the first flag set wins. They are
  // checked after the keys in the same frame.
  for (int i = 0; i <= lastPage; ++i) {
    if (clicked[static_cast<size_t>(kPageClickBase + i)]) {
      if (i != page) ShowPage(i);
      break;
    }
  }
}

void CResultPanel::OnDraw() {
  // The close button's backdrop starts below the side panel's "終了する"
  // button (814, 516, 200 x 40), which stays while the result is shown:
  // a backdrop from y 512 would frame that button as part of the result.
  DrawFrameBox(GetContext()->GetRenderer(), 768, 560, 240, 72, 0xC0000000, 0xFFFFFFFF, table::RECT_BLEND, 5);
}

}  // namespace app
