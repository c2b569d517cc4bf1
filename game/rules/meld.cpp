/*
 * Builds meld records from up to four tiles and a source. Fill tells a pair, triplet, sequence or
 * kan apart by which tiles are NO_TILE and whether their kinds match. It then sets fu, the
 * red-five count, the taken tile and the concealed mark, and orders `ctt` so that the taken tile's
 * slot shows its seat. UpgradeToKan turns a triplet into an added kan and Text prints a record.
 * Save and Load carry every field through the map, and Load maps a stored -1 source to the own
 * hand.
 */
#include "game/rules/meld.h"

#include <algorithm>
#include <ostream>

#include "game/rules/bit_stream.h"

namespace rules {

namespace {

// Indexed by MeldKind; Text uses "UNKNOWN" for a kind outside 0-4.
const char* const kMeldKindNames[] = {"UNKNOWN", "SHUNTSU", "KOUTSU", "KANTSU", "TOITSU"};

int RedFives(std::initializer_list<TileId> tiles) {
  return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), IsRedFive));
}

// Set fu: open or concealed, doubled for terminals and honours.
int SetFu(TileKind kind, bool open, int openPlainFu) {
  // Example for a triplet (openPlainFu 2): open simple 2, concealed simple 4, concealed terminal
  // 8. For a kan (openPlainFu 8): open simple 8, concealed terminal 32.
  const int fu = open ? openPlainFu : 2 * openPlainFu;
  return IsTerminalOrHonourKind(kind) ? 2 * fu : fu;
}

void SetTiles(TileId* ctt, TileId a, TileId b, TileId c, TileId d) {
  ctt[0] = a;
  ctt[1] = b;
  ctt[2] = c;
  ctt[3] = d;
}

// -1 and FROM_OWN_HAND both mean the own hand and end up stored as 0.
int NormalisedSource(int source) { return source == -1 ? FROM_OWN_HAND : source; }

}  // namespace

CMeld::CMeld(TileId a, TileId b, TileId c, TileId d, int source) { Fill(a, b, c, d, source); }
CMeld::CMeld(TileId a, TileId b, TileId c, int source) { Fill(a, b, c, NO_TILE, source); }
CMeld::CMeld(TileId a, TileId b, int source) { Fill(a, b, NO_TILE, NO_TILE, source); }

void CMeld::Fill(TileId a, TileId b, TileId c, TileId d, int source) {
  const int s = NormalisedSource(source);
  frm = s;
  // All four slots are cleared first, so any slot not set below stays NO_TILE.
  SetTiles(ctt, NO_TILE, NO_TILE, NO_TILE, NO_TILE);
  // A missing third tile means a pair and d is ignored; a pair counts as concealed, has no taken
  // tile and gives 0 fu.
  if (c == NO_TILE) {
    typ = TOITSU;
    SetTiles(ctt, a, b, NO_TILE, NO_TILE);
    min = max = KindOf(a);
    tgt = NO_TILE;
    ivt = 1;
    fu = 0;
    red = RedFives({a, b});
    return;
  }
  // Only an open group records a taken tile, and that tile is always a.
  const bool open = s != FROM_OWN_HAND;
  tgt = open ? a : NO_TILE;
  if (d == NO_TILE) {
    red = RedFives({a, b, c});
    min = std::min({KindOf(a), KindOf(b), KindOf(c)});
    max = std::max({KindOf(a), KindOf(b), KindOf(c)});
    ivt = open ? 0 : 1;
    // Equal lowest and highest kinds mean a triplet; otherwise the group is a sequence worth 0 fu,
    // kept in the given order.
    if (min == max) {
      typ = KOUTSU;
      fu = SetFu(min, open, 2);
      switch (s) {
        // The taken tile a goes last when it came from the next seat and in the middle when it
        // came from the opposite seat. For the previous seat, a discard or the own hand it stays
        // first.
        case FROM_NEXT_SEAT: SetTiles(ctt, b, c, a, NO_TILE); break;
        case FROM_OPPOSITE_SEAT: SetTiles(ctt, b, a, c, NO_TILE); break;
        case FROM_OWN_HAND:
        case FROM_PREVIOUS_SEAT:
        case FROM_DISCARD: SetTiles(ctt, a, b, c, NO_TILE); break;
        default: break;
      }
    } else {
      typ = SHUNTSU;
      fu = 0;
      SetTiles(ctt, a, b, c, NO_TILE);
    }
    return;
  }
  // Four tiles make a kan, and its kind is taken from a.
  typ = KANTSU;
  min = max = KindOf(a);
  if (IsFiveKind(min)) red = 1;  // a kan of fives always holds the red five
  ivt = 0;
  // A kan's fu is four times a triplet's, e.g. open simple 8 against 2.
  fu = SetFu(min, open, 8);
  switch (s) {
    // The same placement rule as the triplet, with four slots: the taken tile goes last for the
    // next seat and second for the opposite seat.
    case FROM_NEXT_SEAT: SetTiles(ctt, b, c, d, a); break;
    case FROM_OPPOSITE_SEAT: SetTiles(ctt, b, a, c, d); break;
    case FROM_PREVIOUS_SEAT: SetTiles(ctt, a, b, c, d); break;
    case FROM_OWN_HAND:
      // A concealed kan shows its red five second.
      if (IsRedFive(a)) SetTiles(ctt, b, a, c, d);
      else if (IsRedFive(d)) SetTiles(ctt, a, b, d, c);
      else SetTiles(ctt, a, b, c, d);
      break;
    default: break;
  }
}

// From the previous seat the taken tile stays first and t fills the last slot. Otherwise t goes
// first and the three held tiles shift right. Multiplying fu by 4 turns an open simple triplet's 2
// into 8, the value SetFu gives an open kan.
void CMeld::UpgradeToKan(TileId t) {
  typ = KANTSU;
  if (frm == FROM_PREVIOUS_SEAT) {
    ctt[3] = t;
  } else {
    SetTiles(ctt, t, ctt[0], ctt[1], ctt[2]);
  }
  fu *= 4;
  if (IsFive(t)) red = 1;
}

void CMeld::Text(std::ostream& out) const {
  // The unsigned cast sends negative kinds to the fallback name as well.
  const char* kind = static_cast<unsigned>(typ) < 5 ? kMeldKindNames[typ] : kMeldKindNames[UNKNOWN];
  out << '{' << KindText(min) << ".." << KindText(max) << ',' << TileText(tgt) << '-' << frm << ','
      << kind << '}';
}

void CMeld::Save(KeyValueMap& map) const {
  BitStreamWriteInt32Array(map["ctt"], ctt, 4);
  BitStreamWriteInt32(map["min"], min);
  BitStreamWriteInt32(map["max"], max);
  BitStreamWriteInt32(map["tgt"], tgt);
  BitStreamWriteInt32(map["frm"], frm);
  BitStreamWriteInt32(map["typ"], typ);
  BitStreamWriteInt32(map["red"], red);
  BitStreamWriteInt32(map["fu"], fu);
  BitStreamWriteBool(map["ivt"], ivt != 0);
}

void CMeld::Load(KeyValueMap& map) {
  BitStreamReadInt32Array(map["ctt"], 0, ctt, 4);
  BitStreamReadInt32(map["min"], 0, min);
  BitStreamReadInt32(map["max"], 0, max);
  BitStreamReadInt32(map["tgt"], 0, tgt);
  BitStreamReadInt32(map["frm"], 0, frm);
  // Normalised so that a stored -1 comes back as the own hand.
  frm = NormalisedSource(frm);
  int32_t kind = 0;
  BitStreamReadInt32(map["typ"], 0, kind);
  typ = static_cast<MeldKind>(kind);
  BitStreamReadInt32(map["red"], 0, red);
  BitStreamReadInt32(map["fu"], 0, fu);
  bool concealed = false;
  BitStreamReadBool(map["ivt"], 0, concealed);
  ivt = concealed ? 1 : 0;
}

}  // namespace rules
