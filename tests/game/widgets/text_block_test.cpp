/*
 * Checks that a text block built at (40, 60) with 20 as its layer draws each laid-out run as a
 * plane sprite. Each sprite sits at the block's origin plus the run's own place, at depth 21, one
 * above that layer.
 */
#include "game/widgets/text_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/game/widgets/widget_stage_fixture.h"

namespace app::harness {
namespace {

class TextBlockTest : public WidgetStageTest {};

TEST_F(TextBlockTest, TextShowsItsRunsFromTheBlocksOriginAboveItsLayer) {
  struct Run {
    int x, y;
    const void* plane;
  };
  std::vector<Run> runs;
  RunStage(3, [&](CTask& stage, CGameFrame&) {
    auto* block = new CTextBlock({40, 60}, "Left<c>Centre\nNext line", 300, 20);
    // The runs are read from the block's laid-out lines before it is attached; each sprite must
    // hold the same plane address as its run.
    for (const RichTextLine& line : block->text.Lines()) {
      for (const RichTextSegment& segment : line.segments) {
        for (const RichTextItem& item : segment.items) runs.push_back({item.x, item.y, item.textPlane.get()});
      }
    }
    AttachTask(block, &stage);
  });
  // "Left" and "Centre" make two segments of the first line, and "Next line" is a third run on the
  // second line.
  ASSERT_EQ(runs.size(), 3u);
  const std::vector<StageSprite> sprites = SpritesAt(3);
  for (const Run& run : runs) {
    const bool shown = std::any_of(sprites.begin(), sprites.end(), [&](const StageSprite& s) {
      return s.kind == table::SPRITE_PLANE && s.plane == run.plane && s.x == 40 + run.x && s.y == 60 + run.y &&
             s.z == 21;
    });
    EXPECT_TRUE(shown) << run.x << "," << run.y;
  }
}

}  // namespace
}  // namespace app::harness
