/*
 * Keeps the hand's tiles, the selection and drag, and the offered actions. The judging methods
 * pass the tiles and the win context to the hand-analysis functions. CanDeclareKan caches the
 * kinds that may be declared as a kan during riichi, and every call made out of riichi marks that
 * cache stale.
 */
#include "game/table/hand/hand_model.h"

#include <algorithm>

namespace app {

bool CHandModel::AddTile(rules::TileId tile) {
  if (TileCount() >= kMaxTiles) return false;
  tiles_.push_back(tile);
  return true;
}

// Selection and drag end before the slot is overwritten, because `removed` is a reference that
// gets the last tile; removing the last slot copies that tile onto itself and then pops it.
void CHandModel::RemoveSlot(int slot) {
  rules::TileId& removed = tiles_.at(static_cast<size_t>(slot));
  if (removed == selected_) Unselect();
  if (removed == dragged_) EndDrag();
  removed = tiles_.back();
  tiles_.pop_back();
}

int CHandModel::FindSlotOfTile(rules::TileId tile) const {
  const auto found = std::find(tiles_.begin(), tiles_.end(), tile);
  return found == tiles_.end() ? -1 : static_cast<int>(found - tiles_.begin());
}

bool CHandModel::Select(rules::TileId tile) {
  if (FindSlotOfTile(tile) < 0) return false;
  selected_ = tile;
  return true;
}

bool CHandModel::PickUp(rules::TileId tile) {
  if (FindSlotOfTile(tile) < 0) return false;
  dragged_ = tile;
  return true;
}

void CHandModel::Offer(int mask) {
  actionCount_ = 0;
  for (int code = 0; code < kMaxActions; ++code) {
    // Set bits are stored in rising code order, so mask 0b10000101 gives actions 0, 2 and 7.
    if ((mask & (1 << code)) != 0) actions_[static_cast<size_t>(actionCount_++)] = code;
  }
}

bool CHandModel::Offers(int action) const {
  return std::find(actions_.begin(), actions_.begin() + actionCount_, action) != actions_.begin() + actionCount_;
}

bool CHandModel::CheckWin(rules::TileId tile) { return app::CheckWin(tiles_, tile, win, handResult); }

bool CHandModel::CanDeclareRiichi() { return app::CanDeclareRiichi(tiles_, win.melds, riichiShanten); }

bool CHandModel::IsTenpaiWithout(int slot) const { return app::IsTenpaiWithout(tiles_, win.melds, slot); }

bool CHandModel::CanDeclareKan() {
  if (tiles_.empty()) return false;
  if (inRiichi) {
    // The kinds are recomputed only when stale, so they are reused across riichi turns until a
    // call out of riichi marks them again.
    if (riichiKanDirty_) UpdateRiichiKanKinds();
    const rules::TileKind drawn = rules::KindOf(tiles_.back());
    return kindCounts_[drawn] >= 3 && riichiKanKinds_.Contains(drawn);
  }
  riichiKanDirty_ = true;
  rules::KindCounts counts{};
  for (rules::TileId tile : tiles_) {
    // True as soon as any kind reaches four held copies.
    if (++counts[rules::KindOf(tile)] == 4) return true;
  }
  return false;
}

void CHandModel::UpdateRiichiKanKinds() {
  riichiKanDirty_ = false;
  rules::TileVector beforeDraw = tiles_;
  // The drawn tile, which is last in slot order, is left out.
  if (!beforeDraw.empty()) beforeDraw.pop_back();
  riichiKanKinds_ = RiichiKanKinds(beforeDraw, kindCounts_);
}

int CHandModel::CountDora(rules::TileId tile) const {
  return app::CountDora(tile, win.doraIndicators, win.uraIndicators, inRiichi);
}

}  // namespace app
