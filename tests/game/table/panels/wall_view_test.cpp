/*
 * Builds a CWallView over a rules::CPuzzleWall in a bare task tree and checks where its 136
 * sprites sit, how they jitter, which leave on a deal and how they fly and tint. SpriteAt takes a
 * wall position from 0 to 135, with each stack's upper tile at the even position and its lower
 * tile at the odd one. The test plays the owner's part: it reveals indicators and draws from the
 * model itself, then tells the view, so model and view must be advanced in step. Frames are run by
 * hand so flights can be watched as they move.
 */
#include "game/table/panels/wall_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/frame/game_data.h"
#include "game/frame/task.h"
#include "game/rules/runtime_random.h"

namespace app {
namespace {

class WallViewTest : public testing::Test {
 protected:
  // A fixed seed makes every test's shuffle and jitter the same; TearDown resets seat 0's up_nxt,
  // which the reveal test sets on the shared table.
  void SetUp() override {
    CreateTaskRegistry();
    root_ = new CTask;
    GetTaskRegistry()->root = root_;
    rules::ApplicationRandom().Seed(20261214);
  }
  void TearDown() override {
    DestroyTaskRegistry();
    GetGlobalTable().stats[0].up_nxt = 0;
  }

  // As the puzzle scene makes it: the wall shuffled on from the generator,
  // then its view.
  CWallView* MakeWall(int dealerSeat) {
    // Each call shuffles the same model again from the generator's current state, so a later case
    // in a loop gets a new order.
    wall_.Shuffle(rules::ApplicationRandom(), -1, 0);
    return static_cast<CWallView*>(AttachTask(new CWallView(dealerSeat, wall_), root_));
  }
  // The break with the first indicator turned up, as a problem is dealt.
  void SetBreak(CWallView& view, int wall, int offset) {
    wall_.RevealIndicator();
    view.SetBreak(wall, offset);
  }
  // One frame; `afterMove` looks at the tree before killed tasks go.
  void RunFrame(const std::function<void()>& afterMove = {}) {
    MoveTaskTree(root_);
    if (afterMove) afterMove();
    DrawTaskTree(root_);
    DeleteKilledTasks();
  }

  rules::CPuzzleWall wall_;
  CTask* root_ = nullptr;
};

TEST_F(WallViewTest, ConstructionDrawsJitterAndSubPixelsPerTileFromTheGenerator) {
  // Reseeding with 777 lets a local copy of the generator predict each draw.
  rules::ApplicationRandom().Seed(777);
  rules::CPuzzleWall wall_model;
  CWallView* wall = static_cast<CWallView*>(AttachTask(new CWallView(0, wall_model), root_));
  struct {
    std::uint32_t state;
    int Next() {
      // Multiplies by 214013 and adds 2531011 modulo 2^32, then returns bits 16 to 30, a value
      // from 0 to 32767.
      state = state * 214013u + 2531011u;
      return static_cast<int>(state >> 16 & 0x7FFF);
    }
  } reference{777};
  int jittered = 0;
  // All 68 lower tiles come first, then all 68 upper ones. Each tile takes one draw that jitters
  // it when its residue mod 17 is below 3, a second draw for a jitter of −2 to 2 only then, and
  // one draw each for subX and subY; any other order would make the generator drift.
  for (const bool upper : {false, true}) {
    for (int stack = 0; stack < 68; ++stack) {
      const CWallTileSprite* sprite = wall->SpriteAt(2 * stack + (upper ? 0 : 1));
      ASSERT_NE(sprite, nullptr);
      int jitter = 0;
      if (reference.Next() % 17 < 3) jitter = reference.Next() % 5 - 2;
      const int subX = reference.Next() % 65535;
      const int subY = reference.Next() % 65535;
      EXPECT_EQ(sprite->jitter, jitter) << stack;
      EXPECT_EQ(sprite->subX, subX) << stack;
      EXPECT_EQ(sprite->subY, subY) << stack;
      // Tiles at angle 256 or 768 jitter along x, the others along y.
      const bool across = sprite->angle == 256 || sprite->angle == 768;
      EXPECT_EQ(sprite->x - sprite->homeX, across ? jitter : 0);
      EXPECT_EQ(sprite->y - sprite->homeY, across ? 0 : jitter);
      jittered += jitter != 0;
    }
  }
  EXPECT_GT(jittered, 0);
  // Equal states show the view took exactly these draws and no more.
  EXPECT_EQ(rules::ApplicationRandom().State(), reference.state);
}

TEST_F(WallViewTest, DealersWallStartsOnTheDealersSide) {
  struct Case {
    int dealer;
    ScreenPoint lower;
    int angle;
  };
  // The dealer's seat picks the first stack's place and angle; the upper tile always sits one
  // right and four up from its lower one.
  const Case cases[] = {{0, {636, 636}, 0}, {1, {636, 130}, 256}, {2, {130, 130}, 512}, {3, {130, 636}, 768}};
  for (const Case& c : cases) {
    CWallView* wall = MakeWall(c.dealer);
    const CWallTileSprite* lower = wall->SpriteAt(1);
    const CWallTileSprite* upper = wall->SpriteAt(0);
    EXPECT_EQ((ScreenPoint{lower->homeX, lower->homeY}), c.lower) << c.dealer;
    EXPECT_EQ((ScreenPoint{upper->homeX, upper->homeY}), (ScreenPoint{c.lower.x + 1, c.lower.y - 4})) << c.dealer;
    EXPECT_EQ(lower->angle, c.angle) << c.dealer;
    EXPECT_EQ(lower->layer, 20);
    EXPECT_EQ(upper->layer, 25);
    // Killed without a frame, so the view stays until deleted; the next case adds another view
    // over the reshuffled model.
    wall->Kill();
  }
  // The second stack of the player's wall lies one pitch to the left.
  const CWallTileSprite* second = MakeWall(0)->SpriteAt(3);
  // 636 − 607 gives a pitch of 29 pixels.
  EXPECT_EQ((ScreenPoint{second->homeX, second->homeY}), (ScreenPoint{607, 636}));
}

TEST_F(WallViewTest, DiceSumPlacesTheBreakAndIndicatorsGoBackFromIt) {
  struct Case {
    int diceSum;
    int breakPosition;
  };
  // The cases fit break = (34 × ((4 − wall) % 4) + 2 × sum) % 136 with wall = (sum − 1) % 4: sum
  // 12 gives wall 3 and 34 + 24 = 58.
  for (const Case c : {Case{7, 82}, Case{5, 10}, Case{12, 58}, Case{2, 106}}) {
    CWallView* wall = MakeWall(0);
    SetBreak(*wall, (c.diceSum - 1) % 4, c.diceSum);
    EXPECT_EQ(wall->BreakPosition(), c.breakPosition) << c.diceSum;
    EXPECT_EQ(wall->DrawPosition(), c.breakPosition);
    // Up to the fifth indicator, which for break 10 lies across position 0.
    for (int k = 0; k < 5; ++k) {
      // Indicator k is the upper tile 2k + 6 places before the break, wrapped: for break 10 and k
      // 4, (10 − 14) % 136 is −4, and adding 136 gives 132.
      const int position = ((c.breakPosition - (2 * k + 6)) % 136 + 136) % 136;
      if (k > 0) {
        wall_.RevealIndicator();
        EXPECT_FALSE(wall->SpriteAt(position)->alwaysFaceUp) << "shown only once the view is told";
        wall->ShowIndicators();
      }
      const CWallTileSprite* sprite = wall->SpriteAt(position);
      ASSERT_NE(sprite, nullptr);
      EXPECT_TRUE(sprite->alwaysFaceUp) << c.diceSum << " k " << k;
      // The model's indicators step back two at a time from index 130, as the view's places do.
      EXPECT_EQ(sprite->code, wall_.AllTiles()[130 - 2 * k]);
      EXPECT_FALSE(wall->SpriteAt(position + 1)->alwaysFaceUp) << "the under-indicator stays down";
    }
    wall->Kill();
  }
}

TEST_F(WallViewTest, ReplacementTilesLeaveInOrderAndNoFifthIsTaken) {
  CWallView* wall = MakeWall(0);
  SetBreak(*wall, 0, 1);  // break 2: the offsets cross position 0
  std::vector<int> taken;
  // Each step records which places lose their sprite, and the model's replacement is drawn after
  // it to stay in step.
  for (int n = 0; n < 4; ++n) {
    std::array<bool, 136> present{};
    for (int p = 0; p < 136; ++p) present[p] = wall->SpriteAt(p) != nullptr;
    wall->DealStep(0, 13, true);
    for (int p = 0; p < 136; ++p) {
      if (present[p] && wall->SpriteAt(p) == nullptr) taken.push_back(p);
    }
    // The owner draws the tile once it has arrived.
    wall_.DrawReplacement();
  }
  // The replacements leave the stack just before the break, upper then lower, then the stack
  // before that, wrapped to 134 and 135.
  EXPECT_EQ(taken, (std::vector<int>{0, 1, 134, 135}));
  EXPECT_EQ(wall->DrawPosition(), 2) << "the live wall does not move";

  wall->ClearDealFlags();
  std::array<bool, 136> present{};
  for (int p = 0; p < 136; ++p) present[p] = wall->SpriteAt(p) != nullptr;
  // After four replacements a fifth step removes no sprite but still starts an animation that
  // finishes within eight frames.
  wall->DealStep(0, 13, true);
  for (int p = 0; p < 136; ++p) EXPECT_EQ(wall->SpriteAt(p) != nullptr, present[p]) << p;
  EXPECT_TRUE(wall->animating);
  for (int frame = 0; frame < 8; ++frame) RunFrame();
  EXPECT_TRUE(wall->animationDone);
}

TEST_F(WallViewTest, DealFlightLandsOnTheSlotInSevenFramesAtAnEvenPace) {
  CWallView* wall = MakeWall(0);
  SetBreak(*wall, 2, 7);
  CWallTileSprite* tile = wall->SpriteAt(82);
  const ScreenPoint target = HandSlotPosition(0, 3);
  // The tile at draw position 82 leaves the view's slots at once and flies toward seat 0's slot 3;
  // the view advances its draw position but draws nothing from the model.
  wall->DealStep(0, 3, false);
  EXPECT_EQ(wall->DrawPosition(), 83);
  EXPECT_EQ(wall_.LiveDrawn(), 0) << "the owner draws the tiles it moves into the hand";
  EXPECT_EQ(wall->SpriteAt(82), nullptr);
  EXPECT_TRUE(tile->castShadow);
  EXPECT_EQ(tile->angle, 0);
  int x = tile->x;
  int y = tile->y;
  // Each frame moves the tile by the remaining distance divided by the frames left, n + 1, in
  // integer steps: 70 pixels to go gives 10 on the first frame, then 60 / 6 = 10, so the pace is
  // even and frame 7 lands exactly.
  for (int frame = 1; frame <= 7; ++frame) {
    const int n = 7 - frame;
    x += (target.x - x) / (n + 1);
    y += (target.y - y) / (n + 1);
    RunFrame([&] {
      EXPECT_EQ(tile->x, x) << frame;
      EXPECT_EQ(tile->y, y) << frame;
      EXPECT_EQ(tile->flying, frame < 7) << frame;
      EXPECT_EQ(wall->animationDone, frame == 7) << frame;
      EXPECT_EQ(tile->IsAlive(), frame < 7) << "landed tiles leave the wall";
    });
  }
  EXPECT_EQ((ScreenPoint{x, y}), target);
}

TEST_F(WallViewTest, DealStepOnAnEmptyPlaceStillAdvancesAndEndsNextFrame) {
  CWallView* wall = MakeWall(0);
  SetBreak(*wall, 2, 7);
  // Four replacement steps for seat 1 empty four places before the break.
  for (int n = 0; n < 4; ++n) {
    wall->DealStep(1, n, true);
    wall_.DrawReplacement();
  }
  for (int frame = 0; frame < 8; ++frame) RunFrame();
  wall->ClearDealFlags();
  // The live wall runs into the places the replacements left.
  for (int n = 0; n < 132; ++n) wall->TakeNextTile();
  ASSERT_EQ(wall->DrawPosition(), 78);
  ASSERT_EQ(wall->SpriteAt(78), nullptr);
  // A step on an empty place still moves the draw position on and ends on the next frame.
  wall->DealStep(0, 0, false);
  EXPECT_EQ(wall->DrawPosition(), 79);
  EXPECT_TRUE(wall->animating);
  EXPECT_FALSE(wall->animationDone);
  RunFrame();
  EXPECT_FALSE(wall->animating);
  EXPECT_TRUE(wall->animationDone);
}

TEST_F(WallViewTest, RevealRemainingWallTintsLiveAndDeadWallAndCloseRestoresIt) {
  rules::CTable& table = GetGlobalTable();
  table.viewSeat = 0;
  table.referee.gp_lp = 0;
  table.stats[0].up_nxt = 1;
  table.stats[0].up_i2r = {0, 1, 2, 3};
  CWallView* wall = MakeWall(0);
  SetBreak(*wall, 2, 7);  // break 82
  wall_.RevealIndicator();
  wall->ShowIndicators();
  // 100 live draws from 82 leave the draw position at 182 − 136 = 46; the replacement below takes
  // a dead-wall tile and does not move it.
  for (int n = 0; n < 100; ++n) {
    wall_.DrawLive();
    wall->TakeNextTile();
  }
  wall->DealStep(0, 13, true);  // one replacement: the live wall ends at 121
  wall_.DrawReplacement();
  for (int frame = 0; frame < 8; ++frame) RunFrame();
  const int draw = wall->DrawPosition();
  ASSERT_EQ(draw, 46);

  rules::KindSet wanted;
  const int wantedIndex = 110;
  wanted.Set(rules::KindOf(wall_.AllTiles()[wantedIndex]));
  wall->RevealRemainingWall(wanted);

  // Gives the expected tint by deal index j, which also indexes AllTiles: among live tiles a
  // wanted kind wins, then the next four draws, 100 to 103, then the player's draws; the dead wall
  // splits into replacement tiles from 132, indicator stacks from 128, and the rest.
  const auto expectedTint = [&](int j) -> std::uint32_t {
    const int position = (82 + j) % 136;
    if (j < 121) {
      if (wanted.Contains(rules::KindOf(wall_.AllTiles()[j]))) return CWallView::kTintWanted;
      if (j < 104) return CWallView::kTintNextDraws;
      // Seat 1 draws next: the player's draws are every fourth from the
      // fourth tile on.
      if (((position - (draw - 1)) % 4 + 4) % 4 == 0) return CWallView::kTintPlayerDraws;
      return 0;
    }
    if (j >= 132) return CWallView::kTintReplacement;
    if (j >= 128) return CWallView::kTintIndicator;  // two indicators and their under tiles
    return CWallView::kTintDeadWall;
  };
  int checked = 0;
  int playerDraws = 0;
  // Indices 100 to 135 are 36 tiles; one replacement has left, so 35 sprites remain to check.
  for (int j = 100; j < 136; ++j) {
    CWallTileSprite* sprite = wall->SpriteAt(82 + j);
    if (sprite == nullptr) continue;
    ++checked;
    playerDraws += sprite->highlight == CWallView::kTintPlayerDraws;
    EXPECT_EQ(sprite->highlight, expectedTint(j)) << "deal index " << j;
    EXPECT_EQ(sprite->code, wall_.AllTiles()[j]);
    EXPECT_TRUE(sprite->revealed);
    EXPECT_TRUE(sprite->flying);
  }
  EXPECT_EQ(checked, 35);
  EXPECT_GT(playerDraws, 0);

  // Position 46 is an upper tile of the left side: it ends where its lower
  // tile's place moved by A, and the lower tile moves on by B.
  for (int frame = 0; frame < 4; ++frame) RunFrame();
  const CWallTileSprite* upper = wall->SpriteAt(46);
  const CWallTileSprite* lower = wall->SpriteAt(47);
  EXPECT_EQ(upper->angle, 768);
  EXPECT_EQ((ScreenPoint{upper->x, upper->y}), (ScreenPoint{lower->homeX + 20, lower->homeY + 20}));
  EXPECT_EQ((ScreenPoint{lower->x, lower->y}), (ScreenPoint{lower->homeX - 20, lower->homeY + 20}));

  // Four frames bring every checked sprite home with its highlight and revealed mark cleared.
  wall->CloseRemainingWall();
  for (int frame = 0; frame < 4; ++frame) RunFrame();
  for (int j = 100; j < 136; ++j) {
    const CWallTileSprite* sprite = wall->SpriteAt(82 + j);
    if (sprite == nullptr) continue;
    EXPECT_EQ(sprite->highlight, 0u);
    EXPECT_FALSE(sprite->revealed);
    EXPECT_EQ((ScreenPoint{sprite->x, sprite->y}), (ScreenPoint{sprite->homeX, sprite->homeY}));
  }
}

}  // namespace
}  // namespace app
