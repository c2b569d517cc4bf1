/*
 * Draws the list of tile kinds that still have copies to be had. AddEffectiveKind appends an entry
 * with its count text set to null. LayoutEffectiveList then chooses the large or small layout from
 * the entry count and points each entry at a count plane, cached per number of copies. OnDraw lays
 * the entries out in rows of cells over an opaque backdrop and draws the total text in a strip
 * beneath. LayoutEffectiveList therefore has to run after the last AddEffectiveKind and before the
 * next draw, or an entry is drawn with a null count plane.
 */
#include "game/table/panels/effective_tile_panel.h"

#include "game/frame/game_frame.h"
#include "game/widgets/frame_box.h"
#include "game/widgets/label.h"
#include "game/widgets/widget_text.h"
#include "game/table/panels/panel_text.h"
#include "game/table/panels/seat_geometry.h"
#include "game/render/sprite_record.h"

namespace app {
namespace {

using tamskGameSDK3rd::Draw::CFastPlane;

constexpr int kCountTextSize = 20;
// The list lies over the centre plate and the walls: opaque, so that
// neither shows through its tiles and counts.
constexpr std::uint32_t kBackdropFill = 0xFF000000u;
constexpr int kLargeCountTextSize = 45;
constexpr int kSmallSignSize = 12;
constexpr int kLargeSignSize = 28;

// Cell geometry of the two layouts.
struct ListLayout {
  int columns;
  int width;
  int height;
  ScreenPoint sign;  // the "×" within a cell, after the tile's (12, 10)
  int countX;
};
// Large: 5 columns of 108 x 77 pixels, so the 15 entries the large layout allows fill three rows.
// Small: 9 columns of 60 x 57 pixels.
constexpr ListLayout kLargeLayout = {5, 108, 77, {48, 38}, 72};
constexpr ListLayout kSmallLayout = {9, 60, 57, {32, 30}, 44};

// The count text has a one-pixel shadow offset; the "×" sign has none.
PanelTextStyle CountStyle(int size) { return {size, kTextWhite, kDefaultShadowColour, 1, 1, kFaceMincho}; }
PanelTextStyle SignStyle(int size) { return {size, kTextWhite, kDefaultShadowColour, 0, 0, kFaceMincho}; }

// Renders the plane's text again at another size.
void Resize(CTextFastPlane& plane, const PanelTextStyle& style) { RenderPanelText(plane, style, plane.font.text); }

}  // namespace

CEffectiveTilePanel::CEffectiveTilePanel() {
  SetVisible(false);
  RenderPanelText(totalText, {60, kTextWhite, kDefaultShadowColour, 1, 1, kFaceMincho, 900}, "");
  RenderPanelText(timesSign, SignStyle(kSmallSignSize), "×");
  AttachTask(new CLabel(" 有効牌 ", POINT{x + 2, y - 44}, 0, 1010, 42, 54, false, true, FACE_P_MINCHO, 0xD0000000u),
             this);
}

void CEffectiveTilePanel::AddEffectiveKind(rules::TileKind kind, int copies) {
  // Entries past kMaxEntries are dropped without notice.
  if (count >= kMaxEntries) return;
  kinds[count] = kind;
  copiesOf[count] = copies;
  // Stays null until LayoutEffectiveList runs; OnDraw passes the pointer on unchecked.
  countTexts[count] = nullptr;
  // The toggle cycles through 0 to 15, so an entry's layer 510 + toggle stays within 510 to 525.
  entryToggle[count] = (entryToggle[count] + 1) % 16;
  ++count;
}

void CEffectiveTilePanel::SetEffectiveSummary(const std::string& text, bool highlighted) {
  RenderPanelText(totalText, {60, highlighted ? kTextRed : kTextWhite, kDefaultShadowColour, 1, 1, kFaceMincho, 900},
                  text);
  // Alternates the total's layer between 1000 and 1001.
  totalToggle = 1 - totalToggle;
}

void CEffectiveTilePanel::LayoutEffectiveList() {
  // For example, 15 entries use the large layout and 16 use the small one.
  const bool large = count <= kLargeLayoutEntries;
  Resize(timesSign, SignStyle(large ? kLargeSignSize : kSmallSignSize));
  std::map<int, CTextFastPlane>& counts = large ? largeCountTexts : smallCountTexts;
  for (int i = 0; i < count; ++i) {
    // try_emplace builds a plane only for a copy count not yet seen in this layout, so each number
    // is rendered once per size and reused after that.
    auto [text, made] = counts.try_emplace(copiesOf[i]);
    if (made) {
      RenderPanelText(text->second, CountStyle(large ? kLargeCountTextSize : kCountTextSize),
                      std::to_string(copiesOf[i]));
    }
    // The pointer stays valid as the map grows, because std::map nodes do not move on insertion.
    countTexts[i] = &text->second;
    // Only the large layout advances the entry toggles here.
    if (large) entryToggle[i] = (entryToggle[i] + 1) % 16;
  }
}

void CEffectiveTilePanel::OnDraw() {
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  table::CSpriteRenderer& renderer = frame->GetRenderer();
  table::CImageStore& store = frame->GetImageStore();
  // Two opaque boxes: a 560 x 232 area for the list and a 666 x 64 strip below it, where the total
  // is drawn at y + 234.
  DrawFrameBox(renderer, x, y, 560, 232, kBackdropFill, 0, table::RECT_BLEND, 500);
  DrawFrameBox(renderer, x, y + 231, 666, 64, kBackdropFill, 0, table::RECT_BLEND, 500);

  const bool large = count <= kLargeLayoutEntries;
  const ListLayout& layout = large ? kLargeLayout : kSmallLayout;
  for (int i = 0; i < count; ++i) {
    // For example, entry 7 in the large layout falls in row 1, column 2, so its cell starts at (x
    // + 216, y + 77).
    const int row = i / layout.columns;
    const int column = i % layout.columns;
    const int cellX = x + column * layout.width;
    const int cellY = y + row * layout.height;
    // Copy 1 of the kind: never a red five.
    CFastPlane* tile = store.GetTileImage(kinds[i] | 0x40, !large, false, false);
    renderer.AddRotatedPlane(tile, cellX + 12, cellY + 10, 0, 510, table::PLANE_NORMAL);
    renderer.AddRotatedPlane(&timesSign, cellX + 12 + layout.sign.x, cellY + 10 + layout.sign.y, 0,
                             510 + entryToggle[i], table::PLANE_NORMAL);
    renderer.AddRotatedPlane(countTexts[i], cellX + 12 + layout.countX, cellY + 32, 0, 510 + entryToggle[i],
                             table::PLANE_NORMAL);
    // A 536-pixel white rule sits 2 pixels above the bottom of each row and is drawn once, at the
    // row's first cell; in the large layout, row 0's rule is at y + 75.
    if (column == 0) {
      renderer.AddRect(x + 12, y + (row + 1) * layout.height - 2, 536, 1, 0xFFFFFFFFu, table::RECT_FILL, 500);
    }
  }
  renderer.AddRotatedPlane(&totalText, x + 16, y + 234, 0, 1000 + totalToggle, table::PLANE_NORMAL);
}

}  // namespace app
