/*
 * Shows the records screen one page at a time. The scene makes a page task, and the page makes its
 * buttons and turns the content entries into child tasks. Each frame the page turns its button
 * group's choice into a requested page number; when the scene sees that number differ from its
 * own, it kills the page and makes the new one on its next move, so there is at most one page at a
 * time. The menu button instead queues a scene command.
 */
#include "game/scenes/records_scene.h"

#include <array>

#include "game/frame/game_frame.h"
#include "game/frame/scene_command.h"
#include "game/scenes/background_picture.h"
#include "game/scenes/page_button_group.h"
#include "game/scenes/records_page_content.h"
#include "game/widgets/image_button.h"
#include "game/widgets/panel.h"
#include "game/widgets/text_block.h"
#include "game/table/panels/tile_sprite.h"

namespace app {
namespace {

constexpr int kTextWidth = 200;
constexpr int kTextLayer = 1000;
constexpr int kPanelLayer = 999;
constexpr std::uint32_t kPanelBorder = 0xE0000000;
constexpr int kButtonFontSize = 22;

// DirectInput codes of the page keys.
constexpr int kKeyEscape = 0x01;
constexpr int kKeyBackspace = 0x0E;
constexpr int kKeyReturn = 0x1C;
constexpr int kKeyLeft = 0xCB;
constexpr int kKeyRight = 0xCD;

struct PageButton {
  const char* label;
  POINT point;
  SIZE size;
  int key1;
  int key2;
  int scheme;
};
// Indexed by the Choice values, slot 0 previous, 1 menu, 2 next; each button answers to two keys,
// and the menu button's two are both Escape.
constexpr std::array<PageButton, CPageButtonGroup::kButtonCount> kPageButtons = {{
    {"←戻る(BS)", {72, 672}, {192, 48}, kKeyLeft, kKeyBackspace, 1},
    {"メニューへ戻る(ESC)", {264, 672}, {240, 48}, kKeyEscape, kKeyEscape, 3},
    {"次へ(Enter)→", {504, 672}, {192, 48}, kKeyRight, kKeyReturn, 1},
}};

}  // namespace

CRecordsPage::CRecordsPage(int page) : page_(page), requested_page_(page) {
  CopyToBackground(*GetContext(), 4, 1, 0, 0, 0);
  group_ = static_cast<CPageButtonGroup*>(AttachTask(new CPageButtonGroup, this));
  MakeButtons();
  // Both the page's and the group's choice start at -1, which OnMove treats as no choice.
  chosen_ = -1;
  group_->chosen = -1;
  MakeContent();
}

void CRecordsPage::MakeButtons() {
  // The first page has no previous button and the last no next button.
  for (int slot = 0; slot < CPageButtonGroup::kButtonCount; ++slot) {
    if ((slot == kPrevious && page_ == 0) || (slot == kNext && page_ == kRecordsPageCount - 1)) continue;
    const PageButton& layout = kPageButtons[slot];
    auto* button = new CImageButton(layout.point, layout.label, layout.key1, layout.key2, layout.size,
                                    kButtonFontSize, layout.scheme, 0, 0);
    group_->SetButton(slot, button);
    AttachTask(button, this);
  }
}

void CRecordsPage::MakeContent() {
  // The record is taken by value once, so the page shows it as it stood when the page was built.
  const PlayRecord record = GetContext()->GetGameData().Get()->play_record;
  for (const RecordsPageEntry& entry : BuildRecordsPageContent(page_, record)) {
    switch (entry.kind) {
      case RecordsPageEntry::kText:
        AttachTask(new CTextBlock({entry.x, entry.y}, entry.markup, kTextWidth, kTextLayer), this);
        break;
      case RecordsPageEntry::kTile:
        AttachTask(new CTileSprite(static_cast<rules::TileId>(entry.tile), entry.x, entry.y), this);
        break;
      case RecordsPageEntry::kPanel:
        AttachTask(new CPanel(entry.x, entry.y, entry.width, entry.height, kPanelLayer, kPanelBorder, 0), this);
        break;
    }
  }
}

void CRecordsPage::OnMove() {
  chosen_ = group_->chosen;
  switch (chosen_) {
    case kPrevious:
      // The requested page never goes below 0; next has no upper check here, and the last page
      // makes no next button.
      if (requested_page_ > 0) --requested_page_;
      break;
    case kMenu:
      GetContext()->GetGameData().Get()->scene_commands.push_back(SCENE_MENU);
      // Resetting the choice after queuing SCENE_MENU keeps the next frame from queuing it again
      // unless the group sets it anew.
      group_->chosen = -1;
      break;
    case kNext:
      ++requested_page_;
      break;
    default: break;
  }
}

CRecordsScene::CRecordsScene(int page) : page_(page) {}

void CRecordsScene::OnMove() {
  switch (state_) {
    case kMakePage:
      page_panel_ = static_cast<CRecordsPage*>(AttachTask(new CRecordsPage(page_), this));
      state_ = kShowingPage;
      break;
    case kShowingPage:
      // The new page is built in the next frame, from the record as it is.
      if (page_panel_->GetRequestedPage() != page_) {
        page_ = page_panel_->GetRequestedPage();
        page_panel_->Kill();
        page_panel_ = nullptr;
        state_ = kMakePage;
      }
      break;
  }
}

// The frame and the command are not used; the screen always opens on page 0.
CTask* MakeRecordsScene(CGameFrame* /*frame*/, int /*command*/) { return new CRecordsScene(0); }

}  // namespace app
