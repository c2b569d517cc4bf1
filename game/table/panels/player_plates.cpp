/*
 * Fills the four seat plates of a CTableInfoPanel from the table's per-seat records, taken in
 * order of position relative to the viewing seat. SeatPoint turns each plate item's offset into a
 * point for that seat. BuildPlates also pushes the text of any profile card that already exists.
 * RefreshLevelText re-renders one plate's level after the panel's plates are built.
 */
#include "game/table/panels/player_plates.h"

#include <algorithm>
#include <string>

#include "game/frame/scene_manager.h"
#include "game/rules/table.h"
#include "game/table/panels/panel_text.h"
#include "game/table/panels/profile_card.h"
#include "game/table/panels/table_info_panel.h"

namespace app {
namespace {

constexpr char kFaceUiGothic[] = "MS UI Gothic";
constexpr std::int32_t kWhite = 0xFFFFFF;

const PanelTextStyle kNameStyle = {28, kWhite, 0, 2, 1, kFaceMincho, 900};
const PanelTextStyle kLevelStyle = {20, kWhite, 0, 0, 0, kFaceMincho, 700};
const PanelTextStyle kMedalStyle = {20, 0, 0, 0, 0, kFaceMincho, 700};
const PanelTextStyle kBeltStyle = {20, kWhite, 0, 0, 0, kFaceMincho, 700};
const PanelTextStyle kFlagStyle = {18, kWhite, 0, 1, 1, kFaceUiGothic, 900};

// The record of the seat shown at a position relative to the player.
const rules::CSeatStats& SeatShownAt(const rules::CTable& table, int position) {
  // Without a view seat, seat 0's mapping is used; a mapping that is not a valid seat falls back
  // to the position itself.
  const int view = table.HasViewSeat() ? table.viewSeat : 0;
  const int seat = table.stats[view].up_r2i[position];
  return table.stats[rules::IsSeat(seat) ? seat : position];
}

void BuildPlate(SeatPlate& plate, const rules::CSeatStats& record, int seat) {
  // Flips the plate's layer base between its two values each time the plate is rebuilt.
  plate.layerBase ^= 1;
  RenderPanelText(plate.name, kNameStyle, record.up_unm);
  plate.namePos = SeatPoint(seat, -224, 352);
  RenderPanelText(plate.level, kLevelStyle, "Lv." + std::to_string(record.up_lvl));
  plate.levelPos = SeatPoint(seat, -304, 360);

  // The medal count is clamped to 0 to kPlateMedalCap, so a negative record shows 0.
  plate.medals = std::clamp(record.up_mdl, 0, kPlateMedalCap);
  RenderPanelText(plate.medalCount, kMedalStyle, "×" + std::to_string(plate.medals));
  // A stack of medals with its count stands a little higher than single medals.
  const bool stack = plate.medals >= 4;
  const int medal_y = stack ? 342 : 348;
  plate.medalSlots = {SeatPoint(seat, -384, medal_y), SeatPoint(seat, -360, medal_y), SeatPoint(seat, -336, medal_y)};
  plate.medalCountPos = SeatPoint(seat, -360, stack ? 354 : 360);

  plate.belts = std::clamp(record.up_blt, 0, kPlateBeltCap);
  RenderPanelText(plate.beltCount, kBeltStyle, std::to_string(plate.belts));
  plate.beltPos = SeatPoint(seat, -311, 342);
  plate.beltCountPos = SeatPoint(seat, -253, 362);

  plate.flags = record.up_hata;
  // From a hundred flags the count has no room for its prefix.
  RenderPanelText(plate.flagCount, kFlagStyle,
                  (plate.flags <= 99 ? "旗" : "") + std::to_string(plate.flags));
  int width = 0;
  int height = 0;
  // The size is read after rendering, so the count ends at offset (85, 384). A count 40 pixels
  // wide starts at x offset 45.
  plate.flagCount.GetSize(&width, &height);
  plate.flagRowStart = SeatPoint(seat, 5, 348);
  plate.flagDirection = {kSeatCosine[WrapSeat(seat)], -kSeatSine[WrapSeat(seat)]};
  plate.flagCountPos = SeatPoint(seat, 85 - width, 384 - height);
  plate.flagBoxCorner = SeatPoint(seat, 84, 383);
}

}  // namespace

void BuildPlates(CTableInfoPanel& panel, const rules::CTable& table) {
  for (int position = 0; position < 4; ++position) {
    const rules::CSeatStats& record = SeatShownAt(table, position);
    BuildPlate(panel.plates_[position], record, position);
    // The cards are made when the round window first shows.
    if (auto* card = dynamic_cast<CProfileCard*>(GetProfileCard(position))) {
      BuildProfileCardText(*card, {record.up_prof, record.up_unm, record.up_wseq, record.up_wsq2, record.up_area,
                                   record.up_mflg == 1, record.up_lvl, record.up_hata});
    }
  }
  // Set only after all four plates are built.
  panel.platesShown_ = true;
}

void RefreshLevelText(CTableInfoPanel& panel, const rules::CTable& table, int position) {
  // The index is wrapped, but the position is unwrapped, for levelPos. The text comes from up_nlvl
  // at x offset -336, where BuildPlate uses up_lvl at -304.
  SeatPlate& plate = panel.plates_[WrapSeat(position)];
  plate.layerBase ^= 1;
  RenderPanelText(plate.level, kLevelStyle, "Lv." + std::to_string(SeatShownAt(table, WrapSeat(position)).up_nlvl));
  plate.levelPos = SeatPoint(position, -336, 360);
}

}  // namespace app
