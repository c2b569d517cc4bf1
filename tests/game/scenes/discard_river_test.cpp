#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/scenes/discard_river.h"
#include "game/scenes/discard_warning.h"
#include "game/rules/runtime_random.h"
#include "tests/game/widgets/widget_stage_fixture.h"

namespace app {
namespace {

// Where a discard came to rest and at what angle.
struct RiverPlace {
  int x, y, angle;
  bool operator==(const RiverPlace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RiverPlace& p) {
  return out << "(" << p.x << ", " << p.y << ") angle " << p.angle;
}

class DiscardRiverTest : public harness::WidgetStageTest {
 protected:
  // Lays the discards (tile, style, riichi) in a river of `seat` as the
  // stage is made and answers their final places.
  std::vector<RiverPlace> Lay(int seat, const std::vector<std::tuple<int, int, bool>>& discards) {
    std::vector<RiverPlace> places;
    RunStage(1, [&](CTask& stage, CGameFrame&) {
      rules::ApplicationRandom().Seed(99);
      auto* river = static_cast<CRiverView*>(AttachTask(new CRiverView(seat), &stage));
      for (const auto& [tile, style, riichi] : discards) river->Discard(tile, style, riichi, 0);
      for (const CDiscardTile* tile : river->tiles) places.push_back({tile->finalX, tile->finalY, tile->finalAngle});
    });
    return places;
  }
};

TEST_F(DiscardRiverTest, PlacedDiscardsFillRowsOfSixAndTheFourthRowGoesOn) {
  // 27 discards, the most a problem can have.
  std::vector<std::tuple<int, int, bool>> discards;
  for (int i = 0; i < 27; ++i) discards.emplace_back(i % 34, 0, false);
  const std::vector<RiverPlace> places = Lay(0, discards);
  ASSERT_EQ(places.size(), 27u);
  for (int i = 0; i < 27; ++i) {
    // Rows of six 30 pixels apart from 15 + (-76) = -61, rows 40 apart from
    // 84 + 20; the 19th and later stay on the fourth row.
    const int row = std::min(i / 6, 3);
    const int column = i < 18 ? i % 6 : i - 18;
    EXPECT_EQ(places[static_cast<size_t>(i)], (RiverPlace{384 - 61 + 30 * column, 384 + 104 + 40 * row, 0}))
        << "discard " << i + 1;
  }
  // The 27th tile's right edge stays well inside the table.
  EXPECT_LT(places.back().x + 15, 600);
}

TEST_F(DiscardRiverTest, TheRiichiTileLiesSidewaysAndSixthSitsTenPixelsLower) {
  struct Case {
    const char* name;
    int before;  // upright discards before the riichi tile
    RiverPlace riichi;
    RiverPlace after;  // the next upright discard
  };
  // A sideways tile is 40 wide and 30 high: centre 20 in and 15 down.
  const Case cases[] = {
      {"first", 0, {384 - 76 + 20, 384 + 84 + 15, 256}, {384 - 76 + 40 + 15, 384 + 104, 0}},
      {"fifth", 4, {384 - 76 + 120 + 20, 384 + 84 + 15, 256}, {384 - 76 + 160 + 15, 384 + 104, 0}},
      {"sixth", 5, {384 - 76 + 150 + 20, 384 + 84 + 15 + 10, 256}, {384 - 61, 384 + 144, 0}},
  };
  for (const Case& c : cases) {
    ResetStage();
    std::vector<std::tuple<int, int, bool>> discards(static_cast<size_t>(c.before), {1, 0, false});
    discards.emplace_back(2, 0, true);
    discards.emplace_back(3, 0, false);
    const std::vector<RiverPlace> places = Lay(0, discards);
    ASSERT_EQ(places.size(), static_cast<size_t>(c.before + 2)) << c.name;
    EXPECT_EQ(places[static_cast<size_t>(c.before)], c.riichi) << c.name;
    EXPECT_EQ(places[static_cast<size_t>(c.before + 1)], c.after) << c.name;
  }
}

TEST_F(DiscardRiverTest, OtherSeatsTurnTheRiverAboutTheCentre) {
  struct Case {
    int seat;
    RiverPlace first;
  };
  // The first place (-61, 104) of the seat's frame, turned.
  for (const Case& c : {Case{1, {384 + 104, 384 + 61, 256}}, Case{2, {384 + 61, 384 - 104, 512}},
                        Case{3, {384 - 104, 384 - 61, 768}}}) {
    ResetStage();
    const std::vector<RiverPlace> places = Lay(c.seat, {{5, 0, false}});
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0], c.first) << "seat " << c.seat;
  }
}

TEST_F(DiscardRiverTest, ThrownTilesTiltWithinTheirStyle) {
  for (int style : {1, 2}) {
    ResetStage();
    std::vector<std::tuple<int, int, bool>> discards(12, {7, style, false});
    const std::vector<RiverPlace> places = Lay(0, discards);
    std::set<int> tilts;
    for (const RiverPlace& p : places) {
      const int tilt = p.angle;
      tilts.insert(tilt);
      if (style == 1) {
        EXPECT_TRUE(tilt >= -4 && tilt <= 3) << tilt;
      } else {
        EXPECT_TRUE((tilt >= 12 && tilt <= 23) || (tilt >= -24 && tilt <= -13)) << tilt;
      }
    }
    EXPECT_GT(tilts.size(), 2u) << "style " << style;
  }
}

TEST_F(DiscardRiverTest, EachDiscardPlaysOneOfItsStylesTwoSoundsFromItsSeat) {
  for (int seat = 0; seat < 4; ++seat) {
    for (int style = 0; style < 3; ++style) {
      ResetStage();
      Lay(seat, std::vector<std::tuple<int, int, bool>>(16, {9, style, false}));
      std::set<int> slots;
      std::set<int> pans;
      for (const harness::SoundPlay& play : Sounds()) {
        slots.insert(play.slot);
        pans.insert(play.pan > 0 ? 1 : play.pan < 0 ? -1 : 0);
      }
      EXPECT_EQ(Sounds().size(), 16u);
      EXPECT_EQ(slots, (std::set<int>{style, style + 3})) << "seat " << seat << " style " << style;
      // The player's and the opposite seat's sounds are centred, the right
      // seat's to the right, the left seat's to the left.
      const int side = seat == 1 ? 1 : seat == 3 ? -1 : 0;
      EXPECT_EQ(pans, (std::set<int>{side})) << "seat " << seat;
    }
  }
}

TEST_F(DiscardRiverTest, ATileRestsWhereItLandedThenSlidesIntoPlace) {
  std::vector<RiverPlace> seen;
  CDiscardTile* tile = nullptr;
  OnStageMove([&](int) { seen.push_back({tile->glide.x, tile->glide.y, tile->glide.angle}); });
  RiverPlace start{};
  RiverPlace place{};
  RunStage(20, [&](CTask& stage, CGameFrame&) {
    rules::ApplicationRandom().Seed(5);
    auto* river = static_cast<CRiverView*>(AttachTask(new CRiverView(0), &stage));
    river->Discard(11, 0, false, 0);
    tile = river->tiles[0];
    start = {tile->glide.x, tile->glide.y, tile->glide.angle};
    place = {tile->finalX, tile->finalY, tile->finalAngle};
  });
  // Frames 2 to 15 at the landing point; from frame 16 a third, a half and
  // the rest of the way.
  ASSERT_GE(seen.size(), 18u);
  for (size_t f = 0; f < 14; ++f) EXPECT_EQ(seen[f], start) << "frame " << f + 2;
  EXPECT_NE(seen[14], start);
  EXPECT_NE(seen[15], place);
  EXPECT_EQ(seen[16], place);
  EXPECT_EQ(seen.back(), place);
  EXPECT_GE(start.x - place.x, 8);
  EXPECT_LE(start.x - place.x, 15);
}

TEST(DiscardRiverExtents, TurnedBoxesRoundUp) {
  struct Case {
    int w, h, angle;
    TileExtents extents;
  };
  const Case cases[] = {
      {15, 20, 0, {15, 20}},   {20, 15, 0, {20, 15}},   {15, 20, 256, {20, 15}},
      {15, 20, 512, {15, 20}}, {15, 20, -4, {16, 21}}, {15, 20, 23, {18, 22}},
  };
  for (const Case& c : cases) {
    const TileExtents e = RotatedExtents(c.w, c.h, c.angle);
    EXPECT_EQ(e.halfWidth, c.extents.halfWidth) << c.angle;
    EXPECT_EQ(e.halfHeight, c.extents.halfHeight) << c.angle;
  }
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(DiscardRiverWarning, WordsOfTheFlagsOnePerLine) {
  struct Case {
    int flags;
    const char* text;
  };
  const Case cases[] = {
      {1, "フリテン"}, {2, "役無し"}, {4, "鳴き無し"}, {5, "フリテン\n鳴き無し"}, {7, "フリテン\n役無し\n鳴き無し"},
  };
  for (const Case& c : cases) EXPECT_EQ(CDiscardWarning::WarningText(c.flags), c.text) << c.flags;
}

TEST_F(DiscardRiverTest, AWarningShowsForTwoSecondsWithoutTheCallModeHint) {
  CRiverView* river = nullptr;
  std::vector<int> warnings;
  std::vector<size_t> children;
  OnStageMove([&](int) {
    int count = 0;
    for (CTask* child : river->GetChildren()) count += dynamic_cast<CDiscardWarning*>(child) != nullptr;
    warnings.push_back(count);
    children.push_back(river->GetChildren().size());
  });
  RunStage(70, [&](CTask& stage, CGameFrame&) {
    river = static_cast<CRiverView*>(AttachTask(new CRiverView(0), &stage));
    river->Discard(3, 1, false, CRiverView::WARN_FURITEN | CRiverView::WARN_NO_CALLS);
  });
  // 33 ms a frame: gone once more than 2000 ms have passed, about frame 62;
  // the hint never joins the river in this game.
  ASSERT_GE(warnings.size(), 68u);
  EXPECT_EQ(warnings.front(), 1);
  EXPECT_EQ(warnings.back(), 0);
  const auto gone = std::find(warnings.begin(), warnings.end(), 0) - warnings.begin();
  EXPECT_GE(gone, 59);
  EXPECT_LE(gone, 63);
  EXPECT_EQ(*std::max_element(children.begin(), children.end()), 2u);
}

}  // namespace
}  // namespace app
