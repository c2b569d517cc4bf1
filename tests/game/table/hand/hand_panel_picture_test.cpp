#include <gtest/gtest.h>

#include <filesystem>

#include "game/table/hand/hand_keys.h"
#include "game/table/hand/hand_meld_sprite.h"
#include "game/table/hand/hand_tile_sprite.h"
#include "game/table/panels/table_info_panel.h"
#include "tests/game/rules/hand_notation.h"
#include "tests/game/table/hand/hand_harness.h"

namespace app::hand_testing {
namespace {

using rules::testing::Hand;
using rules::testing::Kind;

class HandPanelPicture : public HandHarness {};

// The hand with a pon beside it, a selected drawn tile, the riichi and kan
// buttons and a dora badge, as the game composes it.
TEST_F(HandPanelPicture, TheHandIsDrawnWithItsTilesMeldAndButtons) {
  MakePanelAt(2, Hand("1115m 456p 789s 9p 55z"), [this](CHandPanel& panel) {
    Model().autoSort = false;
    panel.OfferCall(rules::MakeTileId(2, Kind("5z")), rules::FROM_OPPOSITE_SEAT, 0);
    Model().chosenAction = rules::COM_PON;
    Model().phase = HandPhase::ActionChosen;
  });
  CheckAt(40, [this](CHandPanel& panel) {
    panel.DiscardTile(rules::MakeTileId(0, Kind("9p")));
    panel.NoteTile(true, rules::MakeTileId(1, Kind("4m")));
    panel.OnTileDrawn(rules::MakeTileId(3, Kind("1m")), false, false, false);
    for (int s = 0; s < panel.TileCount(); ++s) {
      panel.SpriteOfSlot(s)->doraCount = Model().CountDora(panel.SpriteOfSlot(s)->tile);
    }
  });
  int keyHelpShown = -1;
  CheckAt(55, [&](CHandPanel&) { keyHelpShown = infoPanel->KeyHelpShown() ? 1 : 0; });
  CaptureFrame(56);
  Run(57);
  ASSERT_EQ(CapturedFrames().count(56), 1u);
  const harness::FrameImage& image = CapturedFrames().at(56);
  const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "hand_panel.png";
  EXPECT_TRUE(image.SavePng(path)) << path;
  RecordProperty("picture", path.string());
  EXPECT_EQ(keyHelpShown, 1);

  // A resting tile's face lies 16 pixels below the row's top: its middle is
  // light, not the frame box's dark fill.
  const auto pixel = [&](int x, int y) { return image.pixels[y * image.width + x]; };
  const auto brightness = [](std::uint32_t rgb) { return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF); };
  EXPECT_GT(brightness(pixel(kRowX + 24, kRowY + 16 + 32)), 3 * 150);
  // The buttons stand above the row's right part.
  EXPECT_NE(pixel(CHandPanel::kButtonX + 79, kRowY - 20), pixel(CHandPanel::kButtonX + 79, kRowY - 200));
}

}  // namespace
}  // namespace app::hand_testing
