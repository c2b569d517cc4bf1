#include "game/scenes/after_match_exp_bar.h"

#include <algorithm>
#include <array>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/scenes/after_match_boxes.h"
#include "game/scenes/after_match_banners.h"
#include "game/scenes/after_match_texts.h"
#include "game/rules/table.h"

namespace app {
namespace {

constexpr int kCountFrames = 30;
constexpr int kTextLayer = 1000;
constexpr POINT kNextLevelPoint = {430, 520};
// The level-up banner (64 pixels of text) stands in the free band between
// the winner's name and the ranking: lower down it would cover the menu and
// the player's plate, whose level it has just raised.
constexpr POINT kLevelUpPoint = {64, 256};

const PanelTextStyle kGainStyle = {32, kTextWhite, 0, 0, 0, kFaceMincho, 700};

// One row of the flag column per final rank.
struct FlagRow {
  int index;       // picture on the flag sheet
  int eastOnly;    // count in an east-only game
  int eastSouth;   // count in an east-south game
  int layerBase;
};
constexpr std::array<FlagRow, 4> kFlagRows = {{
    {CExpBarPanel::kFlagGainIndex, 3, 6, 980},
    {CExpBarPanel::kFlagGainIndex, 1, 2, 980},
    {CExpBarPanel::kFlagLossIndex, 2, 4, 980},
    {CExpBarPanel::kFlagLossIndex, 3, 6, 960},
}};
constexpr int kFlagX = 512;
constexpr int kFlagOverlap = 8;
constexpr int kRowTop = 347;
constexpr int kRowPitch = 40;
constexpr int kRowHeight = 41;

const rules::CSeatStats* PlayerRecord(const rules::CTable& table) {
  return table.HasViewSeat() ? &table.stats[table.viewSeat] : nullptr;
}

}  // namespace

CExpBarPanel::CExpBarPanel(POINT point, int target, bool showNextLevel)
    : text(nullptr), x(point.x), y(point.y), step(std::max(target / kCountFrames, 1)), target(target),
      showNextLevel(showNextLevel) {
  RenderPanelText(text, kGainStyle, ExperienceGainText(0));
}

void CExpBarPanel::SetTarget(int value) {
  target = value;
  const rules::CSeatStats* record = PlayerRecord(GetGlobalTable());
  const int divisor = record != nullptr && record->up_rtt != 0 ? record->up_rtt : kCountFrames;
  // A divisor of -1 would overflow the lowest value.
  step = std::max(divisor == -1 ? 1 : value / divisor, 1);
}

void CExpBarPanel::OnMove() {
  if (current >= target) return;
  // Step up to the target without passing it, and without overflowing near
  // the top of the range.
  if (step >= target - current) {
    current = target;
    if (showNextLevel) ShowNextLevel();
  } else {
    current += step;
  }
  RenderPanelText(text, kGainStyle, ExperienceGainText(current));
  layerToggle ^= 1;
}

void CExpBarPanel::ShowNextLevel() {
  const rules::CSeatStats* record = PlayerRecord(GetGlobalTable());
  if (record == nullptr) return;
  const std::string line = ExperienceLeftLine(record->up_bexp, record->up_nexp);
  AttachAfterMatchLabel(this, line, kNextLevelPoint, 20);
  // Ten pixels a byte and a margin that holds the last glyph's overhang.
  const int width = 10 * static_cast<int>(line.size()) + 8;
  AttachPlayerBox(this, kNextLevelPoint.x - 2, kNextLevelPoint.y - 2, width, 24);
  if (record->up_nlvl > record->up_lvl) AttachTask(new CLevelUpPanel(kLevelUpPoint), this);
}

void CExpBarPanel::OnDraw() {
  if (flagCount < kMaxFlagCount) ++flagCount;
  table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
  renderer.AddRotatedPlane(&text, x, y, 0, kTextLayer + layerToggle, table::PLANE_NORMAL);
  DrawFlagColumn();
  renderer.AddRect(512, 128, 128, 512, 0x01000000, table::RECT_BLEND, 10);
}

void CExpBarPanel::DrawFlagColumn() {
  table::CImageStore& store = GetContext()->GetImageStore();
  table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
  auto* gain = store.Get(kFlagSheet, kFlagGainIndex);
  int width = 0;
  int height = 0;
  // The gain picture's size places every row.
  if (gain == nullptr || gain->GetSize(&width, &height) != 0) return;
  const bool eastSouth = GetGlobalTable().rp_bk > 1;
  for (int rank = 0; rank < 4; ++rank) {
    const FlagRow& row = kFlagRows[rank];
    auto* picture = store.Get(kFlagSheet, row.index);
    if (picture == nullptr) continue;
    const int shown = std::min(eastSouth ? row.eastSouth : row.eastOnly, flagCount);
    const int rowY = kRowTop + kRowPitch * rank + (kRowHeight - height) / 2;
    for (int i = 0; i < shown; ++i) {
      renderer.AddRotatedPlane(picture, kFlagX + i * (width - kFlagOverlap), rowY, 0, row.layerBase + flagCount + i,
                               table::PLANE_NORMAL);
    }
  }
}

}  // namespace app
