/*
 * Keeps one seat's discard lists in step with the table's events; the actor flag tells whether an
 * event is this seat's own. Hand start and an own deal empty the lists, and an own discard goes
 * into both lists. A pon, chi or open kan calls TakeLastDiscard, which changes only the river that
 * made the last discard.
 */
#include "game/rules/river.h"

namespace rules {

void CRiver::Clear() {
  kp_p1.clear();
  kp_f1.clear();
  kp_p2.clear();
  kp_f2.clear();
  // Nagashi starts on for each hand and is only ever turned off afterwards.
  kp_ngm = 1;
  holdsLastDiscard_ = false;
}

void CRiver::OnHandStart() { Clear(); }

void CRiver::OnDealCount(SeatIndex, uint8_t actor, int32_t) {
  if (actor) Clear();
}

void CRiver::OnDeal(SeatIndex, uint8_t actor, const TileVector&) {
  if (actor) Clear();
}

void CRiver::OnDiscard(SeatIndex, uint8_t actor, int32_t, TileId tile) {
  // Set on every discard, own or not, so another seat's discard always clears it.
  holdsLastDiscard_ = actor != 0;
  if (!actor) return;
  kp_p1.push_back(tile);
  kp_f1.push_back(0);
  kp_p2.push_back(tile);
  kp_f2.push_back(0);
  if (!IsTerminalOrHonour(tile)) kp_ngm = 0;
}

void CRiver::TakeLastDiscard() {
  // A river without the last discard, or an empty one, is left alone by a call.
  if (!holdsLastDiscard_ || kp_p2.empty()) return;
  holdsLastDiscard_ = false;
  // The call ends nagashi. kp_f1 keeps the tile, marked kCalled, while kp_p2 and kp_f2 drop it.
  kp_ngm = 0;
  kp_f1.back() = kCalled;
  kp_p2.pop_back();
  kp_f2.pop_back();
}

void CRiver::OnPon(SeatIndex, uint8_t, TileId, int32_t, const TileId*) { TakeLastDiscard(); }
void CRiver::OnChi(SeatIndex, uint8_t, TileId, int32_t, const TileId*) { TakeLastDiscard(); }
void CRiver::OnMinkan(SeatIndex, uint8_t, TileId, int32_t, const TileId*) { TakeLastDiscard(); }

}  // namespace rules
