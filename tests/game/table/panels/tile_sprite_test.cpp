// The small tile picture: the tint it subtracts, and what it adds to the
// renderer with and without a tint.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/frame/game_frame.h"
#include "game/frame/scene_makers.h"
#include "game/table/panels/tile_sprite.h"
#include "tests/game/frame/game_harness.h"

namespace app {
namespace {

TEST(TileSpriteTint, TheColourIsInvertedAndTheAlphaKept) {
  const struct {
    std::uint32_t tint;
    std::uint32_t subtracted;
  } cases[] = {{0xFF0000, 0x00FFFF}, {0xFFE090, 0x001F6F}, {0x80A0FFA0, 0x805F005F}, {0xFFFFFFFF, 0xFF000000}};
  for (const auto& c : cases) EXPECT_EQ(CTileSprite::SubtractiveTint(c.tint), c.subtracted) << std::hex << c.tint;
  EXPECT_EQ(CTileSprite(5, 0, 0, 0).GetStoredTint(), 0u) << "no tint stays none";
  EXPECT_EQ(CTileSprite(5, 0, 0, 0xFF0000).GetStoredTint(), 0x00FFFFu);
}

class TileSpriteDrawTest : public harness::GameHarness {
 protected:
  static constexpr int kTileCommand = 23;
  static inline std::uint32_t tint = 0;

  static CTask* MakeTileScene(CGameFrame*, int) {
    auto* scene = new CTask;
    AttachTask(new CTileSprite(rules::MakeTileId(1, 4), 100, 200, tint), scene);
    return scene;
  }
  void TearDown() override {
    GetSceneMakers().scenes.erase(kTileCommand);
    GameHarness::TearDown();
  }
};

TEST_F(TileSpriteDrawTest, ATintAddsOneRectangleOverTheTile) {
  GetSceneMakers().scenes[kTileCommand] = &MakeTileScene;
  StartAt(kTileCommand);
  std::vector<size_t> sprites;
  for (const std::uint32_t t : {0u, 0xFF0000u}) {
    tint = t;
    // The harness's data set has no tile pictures: only the tint's
    // rectangle is a sprite; a missing picture adds nothing.
    AtFrame(5, [this, &sprites] { sprites.push_back(Frame().GetRenderer().SpriteCount()); });
    Run(6);
    ForgetScripts();
  }
  EXPECT_EQ(sprites, (std::vector<size_t>{0, 1}));
}

}  // namespace
}  // namespace app
