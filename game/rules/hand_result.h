// The record of an evaluated winning hand: its reading, yaku, dora, shape,
// flags, wait, fu, han and score class.
#pragma once

#include <vector>

#include "game/rules/meld.h"
#include "game/rules/score_class.h"
#include "game/rules/yaku.h"

namespace rules {

enum WaitKind : int {
  WAIT_SINGLE = 0,
  WAIT_DOUBLE_PAIR = 1,
  WAIT_TWO_SIDED = 2,
  WAIT_EDGE = 3,
  WAIT_CLOSED = 4,
  WAIT_UNDEFINED = 5,
};

enum HandShape : int {
  SHAPE_NORMAL = 0,
  SHAPE_SEVEN_PAIRS = 1,
  SHAPE_THIRTEEN_ORPHANS = 2,
  SHAPE_NAGASHI_MANGAN = 3,
};

// The concealed groups of one reading, by tile kind (a sequence by its
// lowest kind), and all groups of it with the declared melds.
struct HandReading {
  std::vector<TileKind> allTriplets;
  std::vector<TileKind> allSequences;
  std::vector<TileKind> concealedTriplets;
  std::vector<TileKind> concealedSequences;
};

// What the whole hand brings to every reading of it.
struct HandSituation {
  const MeldList* melds = nullptr;
  YakuSet yaku;
  int dora = 0;
  int ura = 0;
  int aka = 0;
  bool concealed = true;
  bool tsumo = false;
};

class CHandResult : public CSerializable {
 public:
  static constexpr int kMeldCount = 5;

  void Save(KeyValueMap& map) const override;
  void Load(KeyValueMap& map) override;

  // Fu, han and class of the filled record (Score runs the three in order).
  void CalcFu();
  void CalcHan();
  ScoreId Score();

  // Scores one reading into this record.
  void EvaluateDecomposition(const HandSituation& situation, const HandReading& reading,
                             bool pairPlain, TileKind pairKind, TileId winningTile);
  // Rebuilds the chosen reading's concealed groups and pair from the tiles.
  void AssignHandTiles(const TileVector& hand, TileId winningTile, bool pairPlain);
  ScoreId SetChiitoi(const YakuSet& yakuSet, int doraCount, int uraCount, int akaCount);
  ScoreId SetKokushi(const YakuSet& yakuSet);
  ScoreId SetNagashiMangan();

  CMeld mentsu[kMeldCount];
  TileKind head = NO_TILE;
  YakuSet yaku;
  int dora = 0;
  int ura = 0;
  int aka = 0;
  int sp_type = SHAPE_NORMAL;
  unsigned char i_chi = 0;  // seven pairs or thirteen orphans
  unsigned char i_kui = 0;  // 20 fu raised to 30
  unsigned char i_mzr = 0;  // concealed hand won by ron
  unsigned char i_tsm = 0;  // won by self-draw
  unsigned char i_fnh = 0;  // the pair is a value tile
  unsigned char i_oya = 0;  // the winner is the dealer
  unsigned char i_mzn = 0;  // the hand is concealed
  unsigned char i_ykm = 0;  // a yakuman applies
  unsigned char i_rch = 0;  // riichi was declared
  int machi = WAIT_UNDEFINED;
  int fu = 0;
  int han = 0;
  ScoreId scalias = 0;
  std::vector<TileId> c_pai;  // the concealed tiles as evaluated
};

}  // namespace rules
