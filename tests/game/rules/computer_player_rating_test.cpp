#include "game/rules/computer_player_rating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "game/rules/computer_player_text.h"
#include "game/rules/int_to_string.h"
#include "tests/game/rules/computer_seat_view.h"
#include "tests/game/rules/tile_allocator.h"

namespace rules {
namespace {

using testing::ComputerSeatView;
using testing::TileAllocator;

// Seat 0 of a table in the middle of a hand, east round, seat wind south.
// Tiles are written as in TileAllocator ("0" a red five); every meld is
// called from the previous seat.
struct Scene {
  std::string hand;
  std::vector<std::string> melds;
  std::string ownDiscards;    // seat 0's river
  std::string otherDiscards;  // seat 1's river
  std::string dora;           // indicators
  int tilesLeft = 20;
};

class SceneTable {
 public:
  explicit SceneTable(const Scene& scene) {
    table_.GameStart();
    table_.HandStart();
    table_.CreateSeatCommand(0);
    table_.referee.roundWind = 27;
    table_.hands[0].tp_jkz = 28;
    table_.commands[0]->ts_pai = tiles_.Take(scene.hand);
    for (const std::string& text : scene.melds) {
      const TileVector t = tiles_.Take(text);
      table_.hands[0].tp_furo.push_back(CMeld(t.at(0), t.at(1), t.at(2), FROM_PREVIOUS_SEAT));
    }
    Discard(0, scene.ownDiscards);
    Discard(1, scene.otherDiscards);
    table_.roundInfo.yp_dora = tiles_.Take(scene.dora);
    table_.roundInfo.yp_crest = scene.tilesLeft;
  }

  ComputerSeatView View() const { return testing::ViewOfSeat(table_, 0); }

 private:
  void Discard(SeatIndex seat, const std::string& text) {
    CRiver& river = table_.rivers[seat];
    river.kp_p1 = tiles_.Take(text);
    river.kp_p2 = river.kp_p1;
    river.kp_f1.assign(river.kp_p1.size(), 0);
    river.kp_f2 = river.kp_f1;
  }

  CTable table_;
  TileAllocator tiles_;
};

std::vector<int> VisionRatings(const Scene& scene) {
  std::vector<int> ratings = {99};  // the rater clears what was there
  testing::RateByVision(ratings, SceneTable(scene).View());
  return ratings;
}

// A concealed hand on a table where only seat 1 has discarded.
Scene Concealed(const char* hand, int tilesLeft = 20, const char* otherDiscards = "") {
  Scene scene;
  scene.hand = hand;
  scene.otherDiscards = otherDiscards;
  scene.tilesLeft = tilesLeft;
  return scene;
}

std::string VisionText(Vision vision) { return VisionName(vision); }

TEST(ComputerPlayerRatingTest, ShantenRaterByHand) {
  struct Case {
    const char* hand;
    std::vector<int> ratings;
  };
  const Case cases[] = {
      // Three melds implied. The red five with all four neighbours held
      // gets the largest shape adjustment: 3 + 4 + 6 + 4 + 6 + 4 = 27.
      {"34067m", {28, 34, 67, 34, 28}},
      {"34567m", {28, 34, 63, 34, 28}},
      // Two melds implied: a kept pair of honours +2, the red five +3 +4,
      // a lone 9 nothing, a 2 +1, a lone honour nothing.
      {"111z99m0p2s7z", {66, 66, 66, 64, 64, 47, 41, 40}},
  };
  for (const Case& c : cases) {
    TileAllocator tiles;
    std::vector<int> ratings = {99};
    RateDiscardsByShanten(ratings, tiles.Take(c.hand));
    EXPECT_EQ(ratings, c.ratings) << c.hand;
  }
}

// Three melds, five tiles, far from ready: the normal plan. Indicator 4m
// makes the red 5m a dora; nothing else is seen.
Scene SimpleHand() {
  Scene scene;
  scene.hand = "130m7z9s";
  scene.melds = {"222p", "345s", "666z"};
  scene.dora = "4m";
  return scene;
}

TEST(ComputerPlayerRatingTest, VisionRaterSimpleHand) {
  // 1m: shanten 1 (59), +8 for the 2m a 3m would want again.
  // 3m: shanten 2 (83), +8 (2m) +6 (4m, one copy seen as the indicator) +2.
  // 5m: 59, dora +3, red +4, +6 (4m), +2.  Red dragon: 59 +1 (no copy seen
  // elsewhere).  9s: 59 and nothing else: the best discard.
  EXPECT_EQ(VisionRatings(SimpleHand()), (std::vector<int>{67, 99, 74, 60, 59}));
  EXPECT_EQ(ComputerPlayerVisionText, VisionText(Vision::kSets));
}

TEST(ComputerPlayerRatingTest, AlreadyDiscardedKindRatesThreeLess) {
  Scene scene = SimpleHand();
  scene.ownDiscards = "9s";
  // Only the 9s changes: its kind lies in the seat's own river.
  EXPECT_EQ(VisionRatings(scene), (std::vector<int>{67, 99, 74, 60, 56}));
}

TEST(ComputerPlayerRatingTest, OneSuitPlanProtectsItsSuitAndLiveHonours) {
  Scene scene;
  scene.hand = "457m11z2p8s6z";
  scene.melds = {"123m", "999m"};  // characters 9 with the melds, others 2
  scene.ownDiscards = "6z";
  scene.tilesLeft = 60;
  // The characters and the live east rate 272; the green dragon, already
  // discarded, is not protected and is the best discard (80, no +3).
  EXPECT_EQ(VisionRatings(scene), (std::vector<int>{272, 272, 272, 272, 272, 84, 84, 80}));
  // The ratings follow the normal plan, the text keeps the one-suit name.
  EXPECT_EQ(ComputerPlayerVisionText, VisionText(Vision::kCharacters));
}

TEST(ComputerPlayerRatingTest, ReadyHandWaitsWithoutYakuAddFive) {
  Scene scene;
  scene.hand = "234m3z9s";
  scene.melds = {"234p", "888s", "567m"};
  // A ready plan tile starts at -5. Breaking the run leaves no wait; keeping
  // it leaves a single wait on 9s or on west, neither with a yaku on an
  // open hand: +5 each.
  EXPECT_EQ(VisionRatings(scene), (std::vector<int>{-4, -3, -3, 0, 0}));
  EXPECT_EQ(ComputerPlayerVisionText, VisionText(Vision::kReadyChanges));
}

TEST(ComputerPlayerRatingTest, ReadyHandPricesEachWaitByItsWins) {
  Scene scene;
  scene.hand = "234m11z99s3z";
  scene.melds = {"234p", "888s"};
  // Discarding west waits on east (round wind, two copies live) and 9s (no
  // yaku, +5). East by self-draw: 40 fu 1 han, 1500 in all; by ron: 30 fu
  // 1 han, 1000. -5 - 2 x 15 - 2 x (2 x 10) + 5 = -70.
  EXPECT_EQ(VisionRatings(scene), (std::vector<int>{-4, -3, -3, -5, -5, -5, -5, -70}));
}

TEST(ComputerPlayerRatingTest, VisionPlanChoice) {
  struct Case {
    const char* name;
    Scene scene;
    Vision vision;
  };
  const Case cases[] = {
      // Five pairs: twice the seven-pairs shanten (2) is below the normal 3.
      {"seven pairs", Concealed("11m44m77p22s55s9m3p8s1z"), Vision::kSevenPairs},
      // A tie with the normal shanten keeps the normal plan.
      {"tie", Concealed("11m23m44m77p6p22s55s1z"), Vision::kSets},
      {"thirteen orphans", Concealed("19m19p19s123456z5m5p"), Vision::kThirteenOrphans},
      // Every red dragon seen: the orphans are out of reach.
      {"orphans dead", Concealed("19m19p19s123456z5m5p", 20, "7777z"), Vision::kSets},
      // Discarding the 3m would leave 3p and 3s beside 2p and 4s.
      {"three colours", Concealed("359m238p134s12567z"), Vision::kThreeColours},
      // Five characters and three others: one suit only between 25 and 48
      // tiles left (3 and fewer than 4), not earlier (7 and fewer than 5).
      {"early", Concealed("12345m1p9s1234567z", 49), Vision::kThirteenOrphans},
      {"middle from 48", Concealed("12345m1p9s1234567z", 48), Vision::kCharacters},
      {"middle to 25", Concealed("12345m1p9s1234567z", 25), Vision::kCharacters},
      {"late", Concealed("12345m1p9s1234567z", 24), Vision::kThirteenOrphans},
      {"circles", Concealed("12345p1m9s1234567z", 30), Vision::kCircles},
      {"bamboo", Concealed("12345s1m9p1234567z", 30), Vision::kBamboo},
  };
  for (const Case& c : cases) {
    ComputerPlayerVisionText = "left from before";
    const std::vector<int> ratings = VisionRatings(c.scene);
    EXPECT_EQ(ComputerPlayerVisionText, VisionText(c.vision)) << c.name;
    EXPECT_EQ(ratings.size(), 14u) << c.name;
  }
}

// Random deals at every stage of a hand, with and without melds: one rating
// per tile from both raters, and a plan name from the vision rater.
TEST(ComputerPlayerRatingTest, OneRatingPerTileOnRandomHands) {
  std::mt19937 rng(7);
  const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (int v = 0; v <= static_cast<int>(Vision::kThreeColours); ++v) {
      all.push_back(VisionName(static_cast<Vision>(v)));
    }
    return all;
  }();
  for (int deal = 0; deal < 300; ++deal) {
    TileVector wall;
    for (TileId id = 0; id < 256; ++id) {
      if (IsValidTileId(id)) wall.push_back(id);
    }
    std::shuffle(wall.begin(), wall.end(), rng);
    ComputerSeatView view;
    const int melds = deal % 4;
    for (int m = 0; m < melds; ++m) {
      // A pon of whatever kind comes next, drawn from the wall.
      const TileKind kind = KindOf(wall.back());
      TileVector copies;
      for (TileId id : wall) {
        if (KindOf(id) == kind && copies.size() < 3) copies.push_back(id);
      }
      if (copies.size() < 3) continue;
      for (TileId id : copies) wall.erase(std::find(wall.begin(), wall.end(), id));
      view.melds.push_back(CMeld(copies[0], copies[1], copies[2], FROM_NEXT_SEAT));
    }
    const int handSize = 14 - 3 * static_cast<int>(view.melds.size());
    view.hand.assign(wall.end() - handSize, wall.end());
    wall.resize(wall.size() - handSize);
    view.ownDiscards.assign(wall.begin(), wall.begin() + deal % 12);
    view.doraIndicators = {wall[20]};
    view.tilesLeft = static_cast<int>(rng() % 70);
    view.seatWind = 27 + deal % 4;
    for (TileId id : view.hand) ++view.seen[KindOf(id)];
    for (const CMeld& m : view.melds) view.seen[m.min] += 3;
    for (TileId id : view.ownDiscards) view.seen[KindOf(id)] = std::min(view.seen[KindOf(id)] + 1, 4);

    std::vector<int> ratings;
    RateDiscardsByShanten(ratings, view.hand);
    EXPECT_EQ(ratings.size(), view.hand.size());
    testing::RateByVision(ratings, view);
    EXPECT_EQ(ratings.size(), view.hand.size());
    EXPECT_NE(std::find(names.begin(), names.end(), ComputerPlayerVisionText), names.end());
  }
}

TEST(ComputerPlayerRatingTest, BrokenHandThrows) {
  std::vector<int> ratings;
  EXPECT_THROW(RateDiscardsByShanten(ratings, {0, 1, NO_TILE}), std::out_of_range);
  EXPECT_THROW(RateDiscardsByVision(ratings, {0, 64, 128, 192, 0}, {}, 27, 27, {}, 50, {}, KindCounts{}),
               std::out_of_range);
}

TEST(ComputerPlayerRatingTest, IntToText) {
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {7, "7"}, {-1, "-1"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(IntToText(value), text);
}

}  // namespace
}  // namespace rules
