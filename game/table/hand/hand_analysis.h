// What the hand panel asks about the player's own tiles: the kinds that
// complete them, a win by draw with its yaku, riichi and the tenpai of each
// discard, the closed kans allowed during riichi, the dora on a tile and the
// effective tiles of a discard. Every rule question goes to the rules engine.
#pragma once

#include <array>
#include <vector>

#include "game/rules/hand_result.h"
#include "game/rules/kind_set.h"
#include "game/rules/meld.h"
#include "game/rules/shanten.h"
#include "game/rules/tiles.h"

namespace app {

// Everything besides the tiles that a win is evaluated with.
struct WinContext {
  rules::MeldList melds;
  rules::TileVector doraIndicators;
  rules::TileVector uraIndicators;
  int riichiState = 0;  // 0 none, 1 riichi, 2 double riichi
  bool ippatsu = false;
  bool tsumo = false;
  bool robbingKan = false;  // never set here; kept for the evaluation's signature
  bool afterKan = false;
  bool lastDiscard = false;  // never set here
  bool lastDraw = false;
  bool firstTurn = true;  // first uninterrupted turn
  rules::TileKind roundWind = 27;
  rules::TileKind seatWind = 27;
  rules::TileId winningTile = rules::NO_TILE;
};

// Kinds that complete the tiles, a kind already held four times included;
// none for a hand that is not 3k + 1 tiles.
rules::KindSet WinningKinds(const rules::TileVector& tiles);

// True when the tiles (with `tile` appended and made the winning tile, unless
// it is NO_TILE) are complete, make 14 with three per meld, and their
// evaluation, copied into `result`, holds a yaku besides the dora. A hand
// that is not complete or not 14 tiles leaves `result` alone.
bool CheckWin(const rules::TileVector& tiles, rules::TileId tile, WinContext& context, rules::CHandResult& result);

// True when the yaku set holds a yaku other than dora, red dora, ura-dora
// and nagashi mangan.
bool HasRealYaku(const rules::YakuSet& yaku);

// False with a called meld; otherwise stores the shanten with melds and
// answers whether it is 0 or less.
bool CanDeclareRiichi(const rules::TileVector& tiles, const rules::MeldList& melds, int& shanten);
// The same test on the tiles without the one at `index`.
bool IsTenpaiWithout(const rules::TileVector& tiles, const rules::MeldList& melds, int index);

// The kinds that may be declared as a closed kan during riichi: of the hand
// before the draw (`beforeDraw`, one tile fewer than the full hand), every
// kind held three times that is no wait and is a triplet in every complete
// reading tried with each wait. `counts` gets the kinds of `beforeDraw`.
rules::KindSet RiichiKanKinds(const rules::TileVector& beforeDraw, rules::KindCounts& counts);

// 1 for a red five, plus 1 for every dora indicator pointing at the tile's
// kind, plus 1 for every ura-dora indicator when in riichi.
int CountDora(rules::TileId tile, const rules::TileVector& dora, const rules::TileVector& ura, bool inRiichi);

// The effective tiles of a discard: the kinds that lower the shanten of the
// hand without the discarded tile, with the copies still unseen.
struct EffectiveTiles {
  struct Entry {
    rules::TileKind kind;
    int copies;
  };
  std::vector<Entry> entries;
  int total = 0;
  bool goesBack = false;  // the discard raises the shanten
};

// For the full hand `tiles` and the discard at `index`. Kinds with no unseen
// copy are left out.
EffectiveTiles ComputeEffectiveTiles(const rules::TileVector& tiles, int index, const rules::MeldList& melds,
                                     const std::array<int, rules::KIND_COUNT>& remainingCopies);

}  // namespace app
