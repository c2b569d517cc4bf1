/*
 * Drives a CTable through games and hands for tests. Every choice comes from a seeded random
 * generator and configurable chance rates, and each move is checked before it is passed to the
 * table's broadcasts. Beside the table, the driver keeps per-hand state: live and replacement
 * draws made, the last drawn tile, the discard still open to calls and its discarder, and whether
 * and how the hand ended. Calls go StartGame, then StartHand, PlayToEnd and Settle for each hand
 * (PlayHand does all three), then EndGame. An observer, when set, sees the table after each step,
 * and misuse throws DriverError.
 */
#include "tests/game/rules/table_driver.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/rules/call_restrictions.h"
#include "game/rules/command_judge.h"
#include "game/rules/seat_command.h"
#include "game/rules/shanten.h"

namespace rules::testing {

namespace {

constexpr int kDealtTiles = CWall::kDealtTiles;
constexpr int kDrawsPerHand = CRoundInfo::kLiveTilesAtStart;
constexpr int kMaxKans = 4;
// A seat may declare riichi only with a score of at least this much.
constexpr int32_t kRiichiCost = 10;

// All randomness goes through the application generator, which StartHand reseeds from the driver's
// own seed sequence.
CRuntimeRandom& Random() { return ApplicationRandom(); }

int CountKind(const TileVector& tiles, TileKind kind) {
  return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [&](TileId t) { return KindOf(t) == kind; }));
}

bool Contains(const TileVector& tiles, TileId tile) {
  return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

// Whether some tile of `tiles` may be discarded with `forbidden` in force.
bool HasAllowedDiscard(const TileVector& tiles, const KindSet& forbidden) {
  return std::any_of(tiles.begin(), tiles.end(), [&](TileId t) { return !forbidden.Contains(KindOf(t)); });
}

}  // namespace

// Tries one tile per kind, in hand order, and keeps every tile whose removal gives the lowest
// shanten. Kinds in ts_noc are skipped unless every tile is forbidden. Starting above
// IMPOSSIBLE_SHANTEN lets the first kind tried always set the best. Ties are broken at random, so
// if two kinds both leave shanten 1, either tile may come back. An empty hand throws.
TileId LowestShantenDiscard(const CTable& table, SeatIndex seat) {
  const CSeatCommand& command = *table.commands[seat];
  const TileVector& hand = command.ts_pai;
  const bool anyAllowed = HasAllowedDiscard(hand, command.ts_noc);
  std::vector<TileId> best;
  int bestShanten = IMPOSSIBLE_SHANTEN + 1;
  KindSet tried;
  TileVector rest;
  for (TileId tile : hand) {
    const TileKind kind = KindOf(tile);
    if ((anyAllowed && command.ts_noc.Contains(kind)) || tried.Contains(kind)) continue;
    tried.Set(kind);
    rest = hand;
    RemoveTile(tile, rest);
    const int shanten = CalcShanten(rest);
    if (shanten < bestShanten) {
      bestShanten = shanten;
      best.clear();
    }
    if (shanten == bestShanten) best.push_back(tile);
  }
  if (best.empty()) throw DriverError("seat " + std::to_string(seat) + " has no tile to discard");
  return best[Random().Next() % best.size()];
}

// Commands are created for every seat because Tiles and the choice helpers read each seat's hand
// through its command.
CTableDriver::CTableDriver(CTable& table, uint32_t seed) : table_(table), seeds_(seed) {
  table_.viewSeat = CTable::kNoViewSeat;
  table_.viewSeatCopy = CTable::kNoViewSeat;
  table_.CreateAllSeatCommands();
}

const TileVector& CTableDriver::Tiles(SeatIndex seat) const { return table_.commands[seat]->ts_pai; }

// The first `count` tiles of the kind in the seat's hand, in hand order.
TileVector CTableDriver::TakeTiles(SeatIndex seat, TileKind kind, int count) const {
  TileVector taken;
  for (TileId tile : Tiles(seat)) {
    if (KindOf(tile) == kind && static_cast<int>(taken.size()) < count) taken.push_back(tile);
  }
  if (static_cast<int>(taken.size()) < count) {
    throw DriverError("seat " + std::to_string(seat) + " holds fewer than " + std::to_string(count) + " of kind " +
                      std::to_string(kind));
  }
  return taken;
}

bool CTableDriver::Chance(int percent) const { return static_cast<int>(Random().Next() % 100) < percent; }

void CTableDriver::Notify() const {
  if (observer_) observer_(table_);
}

// The discard a call takes: another seat's, still on the table.
TileId CTableDriver::TakePendingDiscard(SeatIndex caller, const char* call) {
  if (pendingDiscard_ == NO_TILE || caller == pendingDiscarder_) {
    throw DriverError(std::string(call) + " by seat " + std::to_string(caller) + " without another seat's discard");
  }
  return std::exchange(pendingDiscard_, NO_TILE);
}

// Steps to the seat after this one in gp_oyj, wrapping round. With {2,3,0,1}, seat 1 is at index
// 3, so the next seat is 2.
SeatIndex CTableDriver::NextSeat(SeatIndex seat) const {
  const auto& order = table_.referee.gp_oyj;
  const auto at = std::find(order.begin(), order.end(), seat);
  return order[(at - order.begin() + 1) % SEAT_COUNT];
}

void CTableDriver::StartGame(const std::array<SeatIndex, SEAT_COUNT>& seatOrder) {
  table_.GameStart();
  table_.referee.gp_oyj = seatOrder;
  gameOver_ = false;
}

void CTableDriver::StartHand(const WallSetup& setup) {
  liveDraws_ = 0;
  replacementDraws_ = 0;
  pendingDiscard_ = NO_TILE;
  pendingDiscarder_ = -1;
  ended_ = false;
  ending_ = HandOutcome{};
  table_.HandStart();

  // A new wall seeds the generator from the clock; reseed and shuffle again
  // so that the driver's seed alone decides the wall.
  CWall& wall = table_.CreateWall();
  // Shift binds tighter than xor, so the seed is the first value shifted left 16 bits, xored with
  // the second.
  Random().Seed(static_cast<uint32_t>(seeds_.Next()) << 16 ^ static_cast<uint32_t>(seeds_.Next()));
  wall.Reset();
  table_.referee.gp_d0 = Random().Next() % 6 + 1;
  table_.referee.gp_d1 = Random().Next() % 6 + 1;
  table_.roundInfo.SetWallBreak(false);
  // The optional setup may change the wall and its break position before anything is dealt.
  if (setup) setup(wall, table_.roundInfo.yp_pw);

  std::array<TileVector, SEAT_COUNT> dealt;
  wall.Deal(table_.roundInfo.yp_pw, dealt);
  for (int position = 0; position < SEAT_COUNT; ++position) {
    // dealt[position] goes to the seat that many places after gp_loya in gp_oyj. With gp_loya 1
    // and order {2,3,0,1}, position 0 goes to seat 3.
    table_.Deal(table_.referee.gp_oyj[(table_.referee.gp_loya + position) % SEAT_COUNT], dealt[position]);
  }
  lastDrawn_ = dealt[0].back();  // the dealer's fourteenth tile
  Notify();
}

TileId CTableDriver::Draw(SeatIndex seat) {
  const CWall& wall = *table_.wall;
  if (DrawsMade() >= kDrawsPerHand) throw DriverError("draw after the last live tile");
  TileId tile;
  // When gp_irin is nonzero, the tile is the next replacement tile. Otherwise it is the next live
  // tile, counted past the dealt tiles from the break position, so the first live draw reads
  // IndexAt(kDealtTiles).
  if (table_.referee.gp_irin) {
    if (replacementDraws_ >= static_cast<int>(wall.replacementTiles.size())) {
      throw DriverError("more replacement draws than replacement tiles");
    }
    tile = wall.replacementTiles[replacementDraws_++];
  } else {
    tile = wall.tiles[table_.roundInfo.yp_pw.IndexAt(kDealtTiles + liveDraws_++)];
  }
  // Drawing closes the last discard to calls and makes a later Win count as tsumo.
  pendingDiscard_ = NO_TILE;
  lastDrawn_ = tile;
  table_.Draw(seat, tile);
  Notify();
  return tile;
}

void CTableDriver::Discard(SeatIndex seat, TileId tile) {
  if (!Contains(Tiles(seat), tile)) {
    throw DriverError("seat " + std::to_string(seat) + " does not hold tile " + std::to_string(tile));
  }
  table_.Discard(seat, 0, tile);
  pendingDiscard_ = tile;
  pendingDiscarder_ = seat;
  Notify();
}

void CTableDriver::Riichi(SeatIndex seat, TileId tile) {
  table_.Reach(seat);
  Notify();
  Discard(seat, tile);
}

void CTableDriver::Pon(SeatIndex seat) {
  const TileId called = TakePendingDiscard(seat, "pon");
  table_.Pon(seat, called, 0, TakeTiles(seat, KindOf(called), 2).data());
  Notify();
}

void CTableDriver::Chi(SeatIndex seat, TileKind sequenceLow) {
  const TileId called = TakePendingDiscard(seat, "chi");
  TileVector hand;
  // Takes one tile of each sequence kind except the called one. If the called kind lies outside
  // the sequence, three tiles are taken and the size check throws.
  for (TileKind kind = sequenceLow; kind < sequenceLow + 3; ++kind) {
    if (kind != KindOf(called)) hand.push_back(TakeTiles(seat, kind, 1).front());
  }
  if (hand.size() != 2) throw DriverError("chi sequence does not hold the called kind");
  table_.Chi(seat, called, 0, hand.data());
  Notify();
}

void CTableDriver::Minkan(SeatIndex seat) {
  const TileId called = TakePendingDiscard(seat, "open kan");
  table_.Minkan(seat, called, 0, TakeTiles(seat, KindOf(called), 3).data());
  Notify();
}

void CTableDriver::Ankan(SeatIndex seat, TileKind kind) {
  table_.Ankan(seat, 0, TakeTiles(seat, kind, 4).data());
  Notify();
}

void CTableDriver::Kakan(SeatIndex seat, TileKind kind) {
  table_.Kakan(seat, 0, TakeTiles(seat, kind, 1).front());
  Notify();
}

void CTableDriver::Win(const std::vector<SeatIndex>& winners, bool nagashi) {
  // A discard still open means ron, and none means tsumo. Since Draw clears the open discard, a
  // win after a draw counts as tsumo.
  ending_.end = nagashi ? HandEnd::kNagashi : pendingDiscard_ != NO_TILE ? HandEnd::kRon : HandEnd::kTsumo;
  ending_.winners = winners;
  ended_ = true;
  table_.Win(winners, nagashi ? 1 : 0);
  Notify();
}

void CTableDriver::ExhaustiveDraw() {
  ending_.end = HandEnd::kExhaustiveDraw;
  ending_.winners.clear();
  ended_ = true;
  table_.ExhaustiveDraw();
  Notify();
}

HandOutcome CTableDriver::Settle() {
  if (!ended_) throw DriverError("hand settled before it ended");
  CReferee& referee = table_.referee;
  HandOutcome outcome = ending_;
  // gp_iren is read before HandCounted and HandSettled run.
  outcome.dealerKeeps = referee.gp_iren != 0;
  table_.HandCounted();
  table_.HandSettled();

  // The caller's part: honba grow on a dealer's win or a draw and restart
  // after another seat's win; the deal moves on unless the dealer keeps it.
  const bool draw = outcome.end == HandEnd::kExhaustiveDraw;
  referee.gp_lren = outcome.dealerKeeps || draw ? referee.gp_lren + 1 : 0;
  // For example, with rp_pl 4, gp_loya 3 and the deal passing on, gp_loya wraps to 0 and gp_lbak
  // grows by one.
  if (!outcome.dealerKeeps && ++referee.gp_loya >= table_.rp_pl) {
    referee.gp_loya = 0;
    ++referee.gp_lbak;
  }
  UpdateRanks();
  const bool bust = std::any_of(table_.stats.begin(), table_.stats.end(),
                                [](const CSeatStats& stats) { return stats.up_hsc <= 0; });
  // The game is over once any score is 0 or below, or gp_lbak reaches rp_bk.
  gameOver_ = bust || referee.gp_lbak >= table_.rp_bk;
  Notify();
  return outcome;
}

// Ranks by score; of two equal scores the seat earlier in the seat order
// ranks higher. The rank before this hand is kept as the previous rank.
void CTableDriver::UpdateRanks() {
  std::array<SeatIndex, SEAT_COUNT> bySeatOrder = table_.referee.gp_oyj;
  // stable_sort keeps gp_oyj order among equal scores. With order {2,3,0,1} and seats 2 and 0
  // tied, seat 2 ranks first. Ranks start at 0.
  std::stable_sort(bySeatOrder.begin(), bySeatOrder.end(), [&](SeatIndex a, SeatIndex b) {
    return table_.stats[a].up_hsc > table_.stats[b].up_hsc;
  });
  for (int rank = 0; rank < SEAT_COUNT; ++rank) {
    CSeatStats& stats = table_.stats[bySeatOrder[rank]];
    stats.up_brnk = stats.up_rnk;
    stats.up_rnk = rank;
  }
}

void CTableDriver::EndGame() {
  table_.GameEnd();
  Notify();
}

HandOutcome CTableDriver::PlayHand() {
  StartHand();
  PlayToEnd();
  return Settle();
}

HandOutcome CTableDriver::PlayToEnd() {
  SeatIndex seat = table_.referee.gp_oya;
  bool drew = true;  // the dealer's fourteenth tile counts as its draw
  while (!ended_) {
    // A seat that has drawn may first tsumo or kan. After a kan's replacement draw, its options
    // are read again before it discards.
    if (drew) {
      bool drewAgain = false;
      if (TakeSelfOptions(seat, drewAgain)) break;
      if (drewAgain) continue;
    }
    bool riichi = false;
    const TileId tile = ChooseDiscard(seat, drew, riichi);
    riichi ? Riichi(seat, tile) : Discard(seat, tile);
    // Ron is tried before the exhaustive check, so a ron on the last discard still wins.
    if (TakeRon(seat)) break;
    if (DrawsMade() >= kDrawsPerHand) {
      std::vector<SeatIndex> nagashi;
      // After the last live draw, every seat whose river has kp_ngm set wins by nagashi together.
      // With none, the hand is an exhaustive draw.
      for (SeatIndex s : table_.referee.gp_oyj) {
        if (table_.rivers[s].kp_ngm) nagashi.push_back(s);
      }
      nagashi.empty() ? ExhaustiveDraw() : Win(nagashi, true);
      break;
    }
    bool needsDraw = false;
    const SeatIndex caller = TakeCall(seat, needsDraw);
    // The caller takes the turn. After an open kan it draws a replacement and may act on it. After
    // pon or chi, drew is false, so it discards at once.
    if (caller >= 0) {
      seat = caller;
      drew = needsDraw;
      if (needsDraw) Draw(seat);
      continue;
    }
    seat = NextSeat(seat);
    Draw(seat);
    drew = true;
  }
  return ending_;
}

// Tsumo, then a concealed or added kan (followed by its replacement draw,
// after which the seat's options are read again).
bool CTableDriver::TakeSelfOptions(SeatIndex seat, bool& drewAgain) {
  const uint32_t flags = table_.commands[seat]->ts_cbt;
  if ((flags & FLAG_TSUMO) && Chance(rates_.tsumo)) {
    Win({seat});
    return true;
  }
  // A kan needs the flag, fewer than four kans made and a successful roll.
  if (!(flags & FLAG_KAN) || table_.roundInfo.yp_ckan >= kMaxKans || !Chance(rates_.kan)) return false;
  const TileVector& hand = Tiles(seat);
  const CSeatHand& seatHand = table_.hands[seat];
  if (seatHand.tp_rlv != 0) {
    // In riichi only the drawn tile may complete a concealed kan.
    Ankan(seat, KindOf(lastDrawn_));
  } else {
    // Outside riichi, a concealed quad is preferred over an added kan. With several candidates,
    // the one last in hand or meld order is used.
    TileKind quad = NO_TILE;
    for (TileId tile : hand) {
      if (CountKind(hand, KindOf(tile)) == 4) quad = KindOf(tile);
    }
    TileKind added = NO_TILE;
    for (const CMeld& meld : seatHand.tp_furo) {
      if (meld.typ == KOUTSU && CountKind(hand, meld.min) > 0) added = meld.min;
    }
    if (quad != NO_TILE) {
      Ankan(seat, quad);
    } else if (added != NO_TILE) {
      Kakan(seat, added);
    } else {
      throw DriverError("kan offered to seat " + std::to_string(seat) + " without a quad or a triplet to add to");
    }
  }
  // This is the replacement draw. drewAgain sends the loop back to read this seat's options before
  // any discard.
  Draw(seat);
  drewAgain = true;
  return false;
}

TileId CTableDriver::ChooseDiscard(SeatIndex seat, bool drew, bool& riichi) {
  const CSeatHand& seatHand = table_.hands[seat];
  if (seatHand.tp_rlv != 0) return lastDrawn_;
  CSeatCommand& command = *table_.commands[seat];
  // Riichi is tried only right after a draw, with tp_mzn set, enough score and at least SEAT_COUNT
  // live draws still to come.
  const bool mayRiichi = drew && seatHand.tp_mzn && table_.stats[seat].up_hsc >= kRiichiCost &&
                         DrawsMade() <= kDrawsPerHand - SEAT_COUNT;
  if (mayRiichi && Chance(rates_.riichi)) {
    command.judge.FillRiichiDiscards();
    // When no riichi discard exists, ts_cnc stays empty, the policy chooses, and no riichi is
    // declared. Otherwise the drawn tile is preferred when its kind qualifies.
    if (!command.ts_cnc.Empty()) {
      riichi = true;
      if (command.ts_cnc.Contains(KindOf(lastDrawn_))) return lastDrawn_;
      for (TileId tile : command.ts_pai) {
        if (command.ts_cnc.Contains(KindOf(tile))) return tile;
      }
      throw DriverError("riichi discards of seat " + std::to_string(seat) + " name no tile of its hand");
    }
  }
  const TileId tile = discardPolicy_(table_, seat);
  if (!Contains(command.ts_pai, tile)) {
    throw DriverError("policy chose tile " + std::to_string(tile) + " not held by seat " + std::to_string(seat));
  }
  // A forbidden kind is rejected only while the hand still holds some allowed tile.
  if (command.ts_noc.Contains(KindOf(tile)) && HasAllowedDiscard(command.ts_pai, command.ts_noc)) {
    throw DriverError("policy chose a discard forbidden after the call of seat " + std::to_string(seat));
  }
  return tile;
}

// Every seat offered a ron that takes it wins, nearest to the discarder first.
bool CTableDriver::TakeRon(SeatIndex discarder) {
  std::vector<SeatIndex> winners;
  for (SeatIndex seat = NextSeat(discarder); seat != discarder; seat = NextSeat(seat)) {
    if ((table_.commands[seat]->ts_cbt & FLAG_RON) && Chance(rates_.ron)) winners.push_back(seat);
  }
  if (winners.empty()) return false;
  Win(winners);
  return true;
}

// The sequences (by lowest kind) that can take the called kind and still
// leave the caller a tile it may discard.
std::vector<TileKind> CTableDriver::ChiOptions(SeatIndex seat, TileKind called) const {
  std::vector<TileKind> options;
  const TileVector& hand = Tiles(seat);
  const int suit = SuitOfKind(called);
  if (suit < SUIT_CHARACTERS || suit > SUIT_BAMBOO) return options;
  // Tries each low kind from called-2 to called whose sequence stays in the suit. For a called 3
  // that gives 123, 234 and 345. For a called 1 it gives only 123.
  for (TileKind low = called - 2; low <= called; ++low) {
    if (low < 0 || SuitOfKind(low) != suit || SuitOfKind(low + 2) != suit) continue;
    TileVector rest = hand;
    bool held = true;
    for (TileKind kind = low; kind < low + 3; ++kind) {
      if (kind != called) held = held && RemoveFirstOfKind(kind, rest) != NO_TILE;
    }
    // A sequence counts only if the hand holds its other two kinds and the rest still has a tile
    // allowed after this call.
    if (held && HasAllowedDiscard(rest, ForbiddenDiscardsAfterCall(called, low))) options.push_back(low);
  }
  return options;
}

// An open kan or pon by any seat comes before a chi by the next seat.
SeatIndex CTableDriver::TakeCall(SeatIndex discarder, bool& needsDraw) {
  const TileKind kind = KindOf(pendingDiscard_);
  // Going round from the seat after the discarder, the first seat to take an open kan or pon gets
  // the discard. A pon is passed over when the rest of that hand would leave no allowed discard.
  for (SeatIndex seat = NextSeat(discarder); seat != discarder; seat = NextSeat(seat)) {
    const uint32_t flags = table_.commands[seat]->ts_cbt;
    if ((flags & FLAG_KAN) && table_.roundInfo.yp_ckan < kMaxKans && Chance(rates_.kan)) {
      Minkan(seat);
      needsDraw = true;
      return seat;
    }
    if ((flags & FLAG_PON) && Chance(rates_.pon)) {
      TileVector rest = Tiles(seat);
      RemoveFirstOfKind(kind, rest);
      RemoveFirstOfKind(kind, rest);
      if (!HasAllowedDiscard(rest, ForbiddenDiscardsAfterCall(kind, -1))) continue;
      Pon(seat);
      return seat;
    }
  }
  // Only the seat right after the discarder may chi, and only when no kan or pon was taken.
  const SeatIndex next = NextSeat(discarder);
  if ((table_.commands[next]->ts_cbt & FLAG_CHI) && Chance(rates_.chi)) {
    const std::vector<TileKind> options = ChiOptions(next, kind);
    if (options.empty()) {
      throw DriverError("chi offered to seat " + std::to_string(next) + " that no sequence of its hand can take");
    }
    Chi(next, options[Random().Next() % options.size()]);
    return next;
  }
  // -1 means no call was made. PlayToEnd then moves on to the next seat's draw.
  return -1;
}

}  // namespace rules::testing
