#include "game/rules/command_judge.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/rules/kv_algebra.h"
#include "game/rules/seat_command.h"
#include "game/rules/shanten.h"
#include "game/rules/table.h"
#include "tests/game/rules/random_hand.h"
#include "tests/game/rules/seat_command_fixture.h"
#include "tests/game/rules/table_driver.h"
#include "tests/game/rules/tile_allocator.h"

namespace rules::testing {
namespace {

constexpr uint32_t CHI = FLAG_CHI, PON = FLAG_PON, KAN = FLAG_KAN, RON = FLAG_RON, TSUMO = FLAG_TSUMO,
                   NINE = FLAG_NINE_TERMINALS, CANCEL = FLAG_CANCEL;

KindSet Kinds(const std::string& text) {
  KindSet set;
  for (TileId t : TileAllocator().Take(WithoutSpaces(text))) set.Set(KindOf(t));
  return set;
}

std::string HandText(const TileVector& hand) {
  std::string text;
  for (TileId t : hand) text += TileText(t) + " ";
  return text;
}

std::string KindsText(const KindSet& set) {
  std::string text;
  for (TileKind k = 0; k < KIND_COUNT; ++k) {
    if (set.Contains(k)) text += Notation(k);
  }
  return text;
}

using CommandJudgeTest = SeatCommandFixture;

// ---------------------------------------------------------------------------
// A fresh hand

TEST_F(CommandJudgeTest, DealtFourteenTilesOfferTheirCommands) {
  struct Case {
    const char* hand;
    uint32_t flags;
  } cases[] = {
      {"123m 456m 789p 123s 55z", TSUMO},           // complete
      {"1199m 1199p 1199s 11z", TSUMO},             // seven pairs
      {"19m 19p 19s 1234567z 1z", TSUMO | NINE},    // thirteen orphans
      {"1111m 258p 369s 1357z", KAN},               // a quad
      {"19m 19p 19s 123z 2468m 5p", NINE},          // nine orphan kinds
      {"258m 258p 258s 1234z 6z", 0},               // nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    NewHand();
    Deal(c.hand);
    EXPECT_EQ(command.ts_cbt, c.flags);
    EXPECT_EQ(judge().ti_md3, 2);
    EXPECT_EQ(Verify(), "");
  }
}

TEST_F(CommandJudgeTest, DealtThirteenTilesWaitOnTheirWinningKinds) {
  struct Case {
    const char* hand;
    const char* waits;
  } cases[] = {
      {"19m 19p 19s 1234567z", "19m19p19s1234567z"},  // thirteen orphans once each
      {"19m 19p 19s 123567z 1m", "4z"},               // north missing, a pair of 1m
      {"1199m 1199p 1199s 1z", "1z"},                 // seven pairs
      {"22334455m 66778p", "5p8p"},                   // seven pairs and the normal shape
      {"234m 567p 678s 34s 88p", "2s5s"},             // two-sided
      {"1112345678999m", "123456789m"},               // nine gates
      {"258m 258p 258s 1234z", ""},                   // far from tenpai
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    NewHand();
    Deal(c.hand);
    EXPECT_EQ(KindsText(judge().ti_crn), KindsText(Kinds(c.waits)));
    EXPECT_EQ(command.ts_cbt, 0u);
    EXPECT_EQ(Verify(), "");
  }
}

// ---------------------------------------------------------------------------
// Another seat's discard

struct DiscardCase {
  const char* name;
  const char* hand;
  const char* thrownBefore;  // drawn and thrown by the seat first ("" none)
  int riichi, firstGoAround, lastDiscard, temporaryFuriten, kans;
  SeatIndex discarder;
  const char* tile;
  uint32_t flags;
};

TEST_F(CommandJudgeTest, AnotherSeatsDiscardOffersCallsAndRon) {
  const char* tanyao = "234m 567p 678s 34s 88p";         // waits 2s 5s, all-simples
  const char* noYaku = "123m 789p 456s 99s 57m";         // closed kanchan on 6m, no yaku
  const char* triplet = "111m 234p 567p 789s 5z";        // waits 5z
  const DiscardCase cases[] = {
      {"ron with a yaku", tanyao, "", 0, 0, 0, 0, 0, 2, "5s", RON | CANCEL},
      {"chi only from the seat before", tanyao, "", 0, 0, 0, 0, 0, 3, "5s", CHI | RON | CANCEL},
      {"pon from any seat", tanyao, "", 0, 0, 0, 0, 0, 1, "8p", PON | CANCEL},
      {"pon and chi from the seat before", tanyao, "", 0, 0, 0, 0, 0, 3, "8p", CHI | PON | CANCEL},
      {"nothing offered, nothing to decline", tanyao, "", 0, 0, 0, 0, 0, 1, "7z", 0},
      {"furiten by an own discard", tanyao, "2s", 0, 0, 0, 0, 0, 2, "5s", 0},
      {"furiten still allows chi", tanyao, "2s", 0, 0, 0, 0, 0, 3, "5s", CHI | CANCEL},
      {"temporary furiten", tanyao, "", 0, 0, 0, 1, 0, 2, "5s", 0},
      {"a win without a yaku is refused", noYaku, "", 0, 0, 0, 0, 0, 2, "6m", 0},
      {"first go-around", noYaku, "", 0, 1, 0, 0, 0, 2, "6m", RON | CANCEL},
      {"last discard: a win, no calls", noYaku, "", 0, 0, 1, 0, 0, 3, "6m", RON | CANCEL},
      {"riichi is a yaku, no calls", noYaku, "", 1, 0, 0, 0, 0, 3, "6m", RON | CANCEL},
      {"riichi and temporary furiten", noYaku, "", 1, 0, 0, 1, 0, 2, "6m", 0},
      {"seven pairs", "1199m 1199p 1199s 1z", "", 0, 0, 0, 0, 0, 2, "1z", RON | CANCEL},
      {"thirteen orphans", "19m 19p 19s 1234567z", "", 0, 0, 0, 0, 0, 1, "9m", RON | CANCEL},
      {"open kan and pon", triplet, "", 0, 0, 0, 0, 0, 1, "1m", PON | KAN | CANCEL},
      {"no fifth kan", triplet, "", 0, 0, 0, 0, 4, 1, "1m", PON | CANCEL},
      {"no calls on the last discard", triplet, "", 0, 0, 1, 0, 0, 1, "1m", 0},
  };
  for (const DiscardCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewHand();
    Deal(c.hand);
    if (*c.thrownBefore) DrawAndDiscard(c.thrownBefore, c.thrownBefore);
    hand().tp_rlv = c.riichi;
    table.referee.gp_ifst = static_cast<uint8_t>(c.firstGoAround);
    table.referee.gp_ihot = static_cast<uint8_t>(c.lastDiscard);
    table.roundInfo.yp_ckan = c.kans;
    command.ts_nfs = static_cast<uint8_t>(c.temporaryFuriten);
    EXPECT_EQ(OtherDiscard(c.discarder, c.tile), c.flags);
    EXPECT_EQ(Verify(), "");
  }
}

// The drawn tile thrown straight back keeps the hand as it was; when that
// kind is a wait (here of seven pairs) the seat is furiten on it.
TEST_F(CommandJudgeTest, ThrowingTheDrawnWinningTileIsFuriten) {
  Deal("1199m 1199p 1199s 1z");
  ASSERT_GT(command.ts_snm, 0);
  const int algebra = judge().ti_m3s;
  const auto residues = judge().ti_cm3;
  EXPECT_EQ(Draw("1z"), TSUMO);
  Discard("1z");
  EXPECT_EQ(judge().ti_m3s, algebra);
  EXPECT_EQ(judge().ti_cm3, residues);
  EXPECT_EQ(judge().ti_md3, 1);
  EXPECT_EQ(command.ts_nfl, 1);
  EXPECT_EQ(Verify(), "");
  EXPECT_EQ(OtherDiscard(2, "1z"), 0u);
}

TEST_F(CommandJudgeTest, ThrowingTheDrawnTileRestoresTheStateBeforeTheDraw) {
  Deal("147m 258p 369s 1234z");
  const int algebra = judge().ti_m3s;
  const auto residues = judge().ti_cm3;
  const int normal = command.ts_snm;
  Draw("5z");
  EXPECT_NE(judge().ti_m3s, algebra);
  Discard("5z");
  EXPECT_EQ(judge().ti_m3s, algebra);
  EXPECT_EQ(judge().ti_cm3, residues);
  EXPECT_EQ(judge().ti_md3, 1);
  EXPECT_EQ(command.ts_snm, normal);
  EXPECT_EQ(command.ts_nfl, 0);
  EXPECT_EQ(Verify(), "");
}

// Each discard lowers the stored normal value by one; only a bound below 2
// is checked against the exact value.
TEST_F(CommandJudgeTest, NormalShantenIsALowerBoundUntilItMayBeTenpai) {
  Deal("159m 159p 159s 1357z");
  ASSERT_EQ(command.ts_snm, 8);
  command.ts_snm = 3;  // as if an earlier bound had come down to 3
  DrawAndDiscard("2m", "1m");
  EXPECT_EQ(command.ts_snm, 2);
  EXPECT_EQ(Verify(), "");
  DrawAndDiscard("2p", "1p");
  EXPECT_EQ(command.ts_snm, 8);  // below 2: worked out exactly
  EXPECT_EQ(Verify(), "");
}

TEST_F(CommandJudgeTest, OwnDiscardOfAWaitIsFuritenUntilTheWaitChanges) {
  Deal("234m 567p 678s 34s 88p");
  DrawAndDiscard("2s", "4m");  // 23m 234s: waits 1m 4m
  DrawAndDiscard("6z", "6z");
  EXPECT_EQ(command.ts_nfl, 1);
  EXPECT_EQ(KindsText(judge().ti_crn), "1m4m");
  EXPECT_EQ(OtherDiscard(2, "1m"), 0u);
  DrawAndDiscard("3m", "2m");  // 33m 88p: waits 3m 8p, none of them discarded
  EXPECT_EQ(KindsText(judge().ti_crn), "3m8p");
  EXPECT_EQ(command.ts_nfl, 0);
  EXPECT_EQ(Verify(), "");
}

// ---------------------------------------------------------------------------
// The seat's own draw

struct DrawCase {
  const char* name;
  const char* pon;  // a declared pon, "555z" style ("" none)
  const char* chi;  // a declared chi ("" none)
  const char* hand;
  const char* drawn;
  int firstGoAround, replacement, lastTile, tilesLeft, kans;
  uint32_t flags;
};

TEST_F(CommandJudgeTest, OwnDrawOffersTsumoKanAndNineTerminals) {
  const DrawCase cases[] = {
      {"closed hand wins by self-draw", "", "", "234m 567p 678s 34s 88p", "5s", 0, 0, 0, 50, 0, TSUMO},
      {"a draw that does not win", "", "", "234m 567p 678s 34s 88p", "9s", 0, 0, 0, 50, 0, 0},
      {"open hand without a yaku", "", "123m", "789p 456s 99s 57m", "6m", 0, 0, 0, 50, 0, 0},
      {"replacement draw", "", "123m", "789p 456s 99s 57m", "6m", 0, 1, 0, 50, 0, TSUMO},
      {"last tile", "", "123m", "789p 456s 99s 57m", "6m", 0, 0, 1, 0, 0, TSUMO},
      {"open hand with a dragon pon", "5z", "", "789p 456s 99s 57m", "6m", 0, 0, 0, 50, 0, TSUMO},
      {"a quad in hand", "", "", "1111m 234p 567p 789s", "6z", 0, 0, 0, 50, 0, KAN},
      {"no kan without a tile left", "", "", "1111m 234p 567p 789s", "6z", 0, 0, 0, 0, 0, 0},
      {"no fifth kan", "", "", "1111m 234p 567p 789s", "6z", 0, 0, 0, 50, 4, 0},
      {"added kan on a pon", "5z", "", "234m 567p 678s 9s", "5z", 0, 0, 0, 50, 0, KAN},
      {"no added kan on a chi", "", "345m", "789p 456s 99s 11z", "3m", 0, 0, 0, 50, 0, 0},
      {"nine terminals in the first go-around", "", "", "19m 19p 19s 123z 2468m", "5p", 1, 0, 0, 50, 0, NINE},
      {"nine terminals only then", "", "", "19m 19p 19s 123z 2468m", "5p", 0, 0, 0, 50, 0, 0},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewHand();
    if (*c.pon) DeclarePon(c.pon);
    if (*c.chi) DeclareChi(c.chi);
    Deal(c.hand);
    ASSERT_NE(command.ts_snm, 127);
    table.referee.gp_ifst = static_cast<uint8_t>(c.firstGoAround);
    table.referee.gp_irin = static_cast<uint8_t>(c.replacement);
    table.referee.gp_ihti = static_cast<uint8_t>(c.lastTile);
    table.roundInfo.yp_crest = c.tilesLeft;
    table.roundInfo.yp_ckan = c.kans;
    EXPECT_EQ(Draw(c.drawn), c.flags);
    EXPECT_EQ(Verify(), "");
  }
}

// During riichi a concealed kan is offered only for the drawn tile, and only
// when the triplet is a triplet in every reading of the waiting hand.
TEST_F(CommandJudgeTest, RiichiKanOnlyWhenTheTripletStaysATriplet) {
  struct Case {
    const char* hand;
    const char* drawn;
    uint32_t flags;
  } cases[] = {
      {"111m 456p 789s 23s 55z", "1m", KAN},  // waits 1s 4s; 1m only a triplet
      {"3334m 456p 789s 555z", "3m", 0},      // 3m is also the pair of a 234m reading
      {"3334m 456p 789s 555z", "5z", KAN},    // 5z is a triplet in every reading
      {"111m 456p 789s 23s 55z", "6z", 0},    // no kan for another tile
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    NewHand();
    Deal(c.hand);
    Draw("7z");
    hand().tp_trc = 1;  // riichi declared with this discard
    Discard("7z");
    hand().tp_trc = 0;
    hand().tp_rlv = 1;
    EXPECT_EQ(Draw(c.drawn), c.flags);
  }
}

// ---------------------------------------------------------------------------
// Calls

TEST_F(CommandJudgeTest, CallsForbidTheCalledKindAndTheOtherEndOfAChi) {
  struct Case {
    const char* name;
    const char* hand;
    const char* called;
    const char* first;
    const char* second;  // "" for a pon
    const char* forbidden;
  } cases[] = {
      {"pon", "55m 123p 456p 789s 1z 3z", "5m", "5m", "", "5m"},
      {"chi at the low end", "56m 123p 456p 789s 1z 3z", "4m", "5m", "6m", "4m7m"},
      {"chi in the middle", "35m 123p 456p 789s 1z 3z", "4m", "3m", "5m", "4m"},
      {"chi at the high end", "56m 123p 456p 789s 1z 3z", "7m", "5m", "6m", "4m7m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewHand();
    Deal(c.hand);
    const int normal = command.ts_snm;
    if (*c.second) {
      Chi(c.called, c.first, c.second);
    } else {
      Pon(c.called, 2);
    }
    EXPECT_EQ(KindsText(command.ts_noc), KindsText(Kinds(c.forbidden)));
    EXPECT_EQ(command.ts_snm, normal - 1);
    EXPECT_EQ(command.ts_spr, 127);
    EXPECT_EQ(command.ts_skk, 127);
    EXPECT_EQ(Verify(), "");
    Discard("1z");
    EXPECT_TRUE(command.ts_noc.Empty());
    EXPECT_EQ(Verify(), "");
  }
}

// A chi is not offered when every way of making it would leave only kinds
// that may not be discarded right after it.
TEST_F(CommandJudgeTest, ChiThatLeavesNoAllowedDiscardIsNotOffered) {
  struct Case {
    const char* hand;
    const char* thrown;
    bool chi;
  } cases[] = {
      {"3445m", "4m", false},     // k-1 k k k+1
      {"2344m", "4m", false},     // k-2 k-1 k k
      {"1234m", "4m", false},     // k-3 .. k
      {"1123m", "4m", false},     // k-3 k-3 k-2 k-1
      {"4456m", "4m", false},     // k k k+1 k+2
      {"4567m", "4m", false},     // k .. k+3
      {"5677m", "4m", false},     // k+1 k+2 k+3 k+3
      {"7899m", "9m", false},     // k-2 k-1 k k at the top of the suit
      {"3459m", "4m", true},      // 9m may go
      {"2346m", "4m", true},      // 6m may go after 234
      {"7889m", "8m", false},     // k-1 k k k+1 at the top of the suit
      {"4445677m", "4m", false},  // seven tiles, all forbidden after 456
      {"4445678m", "4m", true},   // 8m may go after 456
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    NewHand();
    const int melds = 4 - static_cast<int>(std::string(c.hand).size() - 1) / 3;
    const char* sets[] = {"123p", "456p", "789p"};
    for (int i = 0; i < melds; ++i) DeclareChi(sets[i]);
    Deal(c.hand);
    ASSERT_NE(command.ts_snm, 127);
    EXPECT_EQ((OtherDiscard(kSeatBefore, c.thrown) & CHI) != 0, c.chi);
  }
}

TEST_F(CommandJudgeTest, KansKeepTheStateCurrent) {
  Deal("1111m 234p 555p 78s 1z");
  EXPECT_EQ(Draw("6z"), KAN);
  Ankan("1m");
  EXPECT_EQ(Verify(), "");
  Draw("9s");
  Discard("6z");
  EXPECT_EQ(Verify(), "");
  EXPECT_EQ(KindsText(judge().ti_crn), "1z");
  Minkan("5p", 2);
  EXPECT_EQ(KindsText(judge().ti_crn), "1z");
  EXPECT_EQ(Verify(), "");
  Draw("6s");
  Discard("1z");
  EXPECT_EQ(KindsText(judge().ti_crn), "6s9s");
  EXPECT_EQ(Verify(), "");
}

TEST_F(CommandJudgeTest, AddedKanAfterAPon) {
  Deal("55z 234m 567p 678s 1z 9s");
  Pon("5z", 2);
  Discard("1z");
  constexpr TileKind kWhite = 31;
  EXPECT_EQ(judge().ti_nkf[KindOf(Held("9s"))] & 0x40, 0);
  EXPECT_NE(judge().ti_nkf[kWhite] & 0x40, 0);
  EXPECT_EQ(Draw("5z"), KAN);
  Kakan("5z");
  EXPECT_EQ(Verify(), "");
  EXPECT_EQ(judge().ti_nkf[kWhite] & 0x40, 0);
}

// ---------------------------------------------------------------------------
// Riichi discards

TEST_F(CommandJudgeTest, RiichiDiscardsAreTheDiscardsThatKeepTenpai) {
  struct Case {
    const char* hand;
    const char* discards;
  } cases[] = {
      {"234m 567p 678s 34s 88p 6z", "6z"},
      {"123m 456m 789p 123s 55z", "123456m789p123s5z"},  // complete: any tile
      {"1199m 1199p 1199s 1z 2z", "1z2z"},
      {"19m 19p 19s 1234567z 5m", "5m"},
      {"19m 19p 19s 123456z 11z", "1z"},   // twelve orphan kinds and a triplet
      {"19m 19p 19s 123456z 1m 5m", "5m"},  // a pair and a stray tile
      {"11167m 567888s 444z", "1m6m7m5s8s4z"},  // the waiting block or a complete one gives a tile
      {"123m 345s 89s 999p 567p", "9p8s9s"},
      {"4m 77888899m 333s 77z", "4m"},           // sets and a pair, its pair kind used up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    NewHand();
    Deal(c.hand);
    command.ts_cnc.Clear();
    judge().FillRiichiDiscards();
    EXPECT_EQ(KindsText(command.ts_cnc), KindsText(Kinds(c.discards)));
  }
}

// ---------------------------------------------------------------------------
// Random play: after every event the kept state equals a recomputation, and
// a tenpai hand's waits are exactly the kinds that complete it.

KindSet WaitOracle(const KindCounts& counts, const MeldList& melds) {
  KindCounts meldCounts{};
  for (const CMeld& m : melds) {
    for (TileId t : m.ctt) {
      if (t != NO_TILE) ++meldCounts[KindOf(t)];
    }
  }
  const int meldCount = static_cast<int>(melds.size());
  const TileVector none;
  KindSet normal, special;
  bool live = false;
  KindCounts with = counts;
  for (TileKind k = 0; k < KIND_COUNT; ++k) {
    if (counts[k] >= 4) continue;
    ++with[k];
    SuitCounts suits{};
    for (TileKind j = 0; j < KIND_COUNT; ++j) suits[SuitOfKind(j)] += with[j];
    if (CalcNormalShanten(none, meldCount, suits, with) == -1) {
      normal.Set(k);
      live |= counts[k] + meldCounts[k] < 4;
    }
    if (CalcChiitoi(none, meldCount, suits, with) == -1 || CalcKokushi(none, meldCount, suits, with) == -1) {
      special.Set(k);
    }
    --with[k];
  }
  KindSet waits = special;
  if (live) {
    for (TileKind k = 0; k < KIND_COUNT; ++k) {
      if (normal.Contains(k)) waits.Set(k);
    }
  }
  return waits;
}

class RandomPlay : public SeatCommandFixture {
 protected:
  explicit RandomPlay(unsigned seed) : random_(seed) {}
  RandomPlay() : RandomPlay(1) {}

  int Random(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  TileId NextTile() {
    const TileId t = wall_.back();
    wall_.pop_back();
    return t;
  }

  void Check(const char* event) {
    ASSERT_EQ(Verify(), "") << "after " << event << " in hand " << hand_;
    if (judge().ti_md3 != 1) return;
    ASSERT_EQ(KindsText(judge().ti_crn), KindsText(WaitOracle(judge().ti_sum, hand().tp_furo)))
        << "after " << event << " in hand " << hand_;
  }

  void DiscardSome(bool mayThrowDrawn, TileId drawn) {
    TileId tile = drawn;
    if (!mayThrowDrawn || drawn == NO_TILE || Random(3) != 0) {
      std::vector<TileId> allowed;
      for (TileId t : command.ts_pai) {
        if (!command.ts_noc.Contains(KindOf(t))) allowed.push_back(t);
      }
      ASSERT_FALSE(allowed.empty()) << "no allowed discard in hand " << hand_;
      tile = allowed[Random(static_cast<int>(allowed.size()))];
    }
    hand().tp_fln.Set(KindOf(tile));
    command.OnDiscard(kSeat, 1, 0, tile);
    Check("discard");
    // Furiten: some winning kind is among the seat's own discards.
    bool discardedWait = false;
    for (TileKind k = 0; k < KIND_COUNT; ++k) discardedWait |= judge().ti_crn.Contains(k) && hand().tp_fln.Contains(k);
    ASSERT_EQ(command.ts_nfl != 0, discardedWait) << "in hand " << hand_;
  }

  void OwnDraw() {
    const TileId drawn = NextTile();
    command.OnDraw(kSeat, 1, drawn);
    Check("draw");
    const KindCounts& counts = judge().ti_sum;
    if ((command.ts_cbt & FLAG_KAN) && Random(2) == 0 && !wall_.empty()) {
      for (const CMeld& m : hand().tp_furo) {
        if (m.typ == KOUTSU && counts[m.min] == 1) {
          Kakan(Notation(m.min));
          Check("added kan");
          return OwnDraw();
        }
      }
      for (TileKind k = 0; k < KIND_COUNT; ++k) {
        if (counts[k] == 4) {
          Ankan(Notation(k));
          Check("concealed kan");
          return OwnDraw();
        }
      }
    }
    DiscardSome(true, drawn);
  }

  void OtherSeatDiscards() {
    const TileId tile = NextTile();
    const SeatIndex seat = 1 + Random(3);
    command.OnDiscard(seat, 0, 0, tile);
    Check("another seat's discard");
    const uint32_t flags = command.ts_cbt;
    const TileKind k = KindOf(tile);
    const int counts = judge().ti_sum[k];
    if (flags & FLAG_PON) {
      ASSERT_GE(counts, 2);
    }
    if (flags & FLAG_CHI) {
      ASSERT_EQ(seat, kSeatBefore);
    }
    if ((flags & FLAG_KAN) && !wall_.empty() && Random(2) == 0) {
      TileId three[3];
      int n = 0;
      for (TileId t : command.ts_pai) {
        if (KindOf(t) == k && n < 3) three[n++] = t;
      }
      hand().tp_furo.push_back(CMeld(tile, three[0], three[1], three[2], FROM_OPPOSITE_SEAT));
      hand().tp_mzn = 0;
      command.OnMinkan(kSeat, 1, tile, 0, three);
      Check("open kan");
      OwnDraw();
    } else if ((flags & FLAG_PON) && Random(3) == 0) {
      TileId two[2];
      int n = 0;
      for (TileId t : command.ts_pai) {
        if (KindOf(t) == k && n < 2) two[n++] = t;
      }
      hand().tp_furo.push_back(CMeld(tile, two[0], two[1], FROM_OPPOSITE_SEAT));
      hand().tp_mzn = 0;
      command.OnPon(kSeat, 1, tile, 0, two);
      Check("pon");
      DiscardSome(false, NO_TILE);
    } else if ((flags & FLAG_CHI) && Random(2) == 0) {
      const uint8_t bits = judge().ti_nkf[k];
      int option = 0;
      while (!(bits & (1 << option))) ++option;
      const TileKind low = k - option;
      TileId two[2];
      int n = 0;
      for (TileKind j = low; j < low + 3; ++j) {
        if (j != k) two[n++] = Held(Notation(j));
      }
      hand().tp_furo.push_back(CMeld(tile, two[0], two[1], FROM_PREVIOUS_SEAT));
      hand().tp_mzn = 0;
      command.OnChi(kSeat, 1, tile, 0, two);
      Check("chi");
      DiscardSome(false, NO_TILE);
    }
  }

  void PlayHand() {
    wall_.clear();
    for (TileId id = 0; id < 256; ++id) {
      if (IsValidTileId(id)) wall_.push_back(id);
    }
    std::shuffle(wall_.begin(), wall_.end(), random_);
    hand().tp_furo.clear();
    hand().tp_mzn = 1;
    hand().tp_fln.Clear();
    TileVector dealt(wall_.end() - 13, wall_.end());
    wall_.resize(wall_.size() - 13);
    hand_ = HandText(dealt);
    command.OnHandStart();
    command.OnDeal(kSeat, 1, dealt);
    Check("deal");
    while (wall_.size() > 4) {
      if (Random(2) == 0) {
        OtherSeatDiscards();
      } else {
        OwnDraw();
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  std::mt19937 random_;
  TileVector wall_;
  std::string hand_;
};

TEST_F(RandomPlay, StateEqualsARecomputationAfterEveryEvent) {
#ifdef __SANITIZE_ADDRESS__
  const int hands = 100;
#else
  const int hands = 1500;
#endif
  for (int i = 0; i < hands; ++i) {
    PlayHand();
    if (HasFatalFailure()) return;
  }
}

// Hands built near tenpai reach the exact waits far more often than random
// deals: swap one tile of a complete hand and play on from there.
TEST_F(RandomPlay, WaitsOfNearlyCompleteHandsMatchTheOracle) {
  RandomHandMaker maker(3);
#ifdef __SANITIZE_ADDRESS__
  const int hands = 300;
#else
  const int hands = 3000;
#endif
  for (int i = 0; i < hands; ++i) {
    RandomHand made = maker.Make(2);
    made.hand.erase(made.hand.begin() + Random(static_cast<int>(made.hand.size())));
    hand().tp_furo = made.melds;
    hand().tp_mzn = made.melds.empty() ? 1 : 0;
    hand().tp_fln.Clear();
    hand_ = HandText(made.hand);
    command.OnHandStart();
    command.ts_pai = made.hand;
    judge().ResetFromHand(false);
    Check("a nearly complete hand");
    if (HasFatalFailure()) return;
  }
}

// Whole games on a table whose parts all run: every seat's judge, fed by
// its command object in the table's broadcast order, matches a
// recomputation after each event until the hand is won or drawn.
TEST(CommandJudgeInPlay, EveryJudgeMatchesARecomputationThroughWholeGames) {
#ifdef __SANITIZE_ADDRESS__
  const int games = 3;
#else
  const int games = 30;
#endif
  CTable table;
  CTableDriver driver(table, 2026);
  std::string failure;
  int checked = 0;
  driver.SetObserver([&](const CTable& observed) {
    if (!failure.empty() || driver.HandOver()) return;
    for (SeatIndex seat = 0; seat < SEAT_COUNT; ++seat) {
      const CSeatCommand& command = *observed.commands[seat];
      std::string found = command.judge.Verify();
      if (found.empty() && command.judge.ti_md3 == 1) {
        const std::string waits = KindsText(command.judge.ti_crn);
        const std::string expected = KindsText(WaitOracle(command.judge.ti_sum, observed.hands[seat].tp_furo));
        if (waits != expected) found = "waits " + waits + ", expected " + expected;
      }
      if (!found.empty()) failure = "seat " + std::to_string(seat) + ": " + found + " in hand " + HandText(command.ts_pai);
      ++checked;
    }
  });
  for (int game = 0; game < games && failure.empty(); ++game) {
    driver.StartGame();
    while (!driver.GameOver() && failure.empty()) driver.PlayHand();
    driver.EndGame();
  }
  EXPECT_EQ(failure, "");
  EXPECT_GT(checked, 1000);
}

// ---------------------------------------------------------------------------

TEST_F(CommandJudgeTest, CacheShantenRecomputesChangedBlocksOnly) {
  Deal("123m 456p 789s 11z 23m");
  int sets[4], partials[4];
  uint8_t pairs[4];
  judge().ti_tgc = CCommandJudge::kAllBlocks;
  // Every block recomputed: three sets, the 23m and 11z partial blocks, and
  // one more partial block with a pair counted in the characters.
  EXPECT_EQ(judge().CalcShantenFromCache(0, sets, partials, pairs, 0), 0);
  EXPECT_EQ(sets[0] + sets[1] + sets[2] + sets[3], 3);
  // A block that held more sets before than it does now cannot be read
  // from the cache.
  judge().ti_ct[1] = 2;
  EXPECT_EQ(judge().CalcShantenFromCache(9, sets, partials, pairs, 0), 127);
}

}  // namespace
}  // namespace rules::testing
