/*
 * Tests CLabel and CPanel by building them in a stage and reading the sprites of frame 3. A
 * label's text is matched as a plane sprite by position, layer and turn. A framed label's box is
 * matched as rectangles on the two layers just under the text.
 */
#include "game/widgets/label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/widgets/panel.h"
#include "game/widgets/widget_text.h"
#include "tests/game/widgets/widget_stage_fixture.h"

namespace app::harness {
namespace {

constexpr std::uint32_t kLabelBoxFill = 0x80203040;
// A framed label's box lies on layers 48 and 49, just under the text on layer 50.
constexpr int kLabelZ = 50;

struct TurnedLabelCase {
  POINT at;
  int angle;
};

class LabelTest : public WidgetStageTest {
 protected:
  // The rectangles a frame added on layer z.
  std::vector<StageSprite> RectsOn(int frame, int z) {
    std::vector<StageSprite> rects;
    for (const StageSprite& s : SpritesAt(frame)) {
      if (s.kind == table::SPRITE_RECT && s.z == z) rects.push_back(s);
    }
    return rects;
  }
};

TEST_F(LabelTest, FramedLabelsDrawTheirBoxTurnedWithTheTextAndTwoPixelsOff) {
  // Angles are in 1024ths of a turn, so the four cases are the four quarter turns.
  const std::vector<TurnedLabelCase> cases = {{{200, 200}, 0}, {{400, 300}, 256}, {{600, 400}, 512}, {{800, 500}, 768}};
  std::vector<const void*> planes;  // noted as built: the labels go with the run
  std::vector<SIZE> sizes;
  RunStage(3, [&](CTask& stage, CGameFrame&) {
    for (const TurnedLabelCase& c : cases) {
      auto* label = new CLabel("Mahjong", c.at, c.angle, kLabelZ, 20, 0, false, true, FACE_GOTHIC, kLabelBoxFill);
      planes.push_back(&label->plane);
      sizes.push_back({label->width, label->height});
      AttachTask(label, &stage);
    }
  });
  std::vector<StageSprite> outer = RectsOn(3, kLabelZ - 2);
  std::vector<StageSprite> inner = RectsOn(3, kLabelZ - 1);
  // Each layer holds five rectangles per label, the four edges and the inside, as a frame box
  // draws them.
  EXPECT_EQ(outer.size(), 5 * cases.size());
  EXPECT_EQ(inner.size(), 5 * cases.size());
  const std::vector<StageSprite> sprites = SpritesAt(3);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int x = cases[i].at.x;
    const int y = cases[i].at.y + 2;  // framed labels sit 2 pixels lower
    const int w = sizes[i].cx;
    const int h = sizes[i].cy;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // The sprite is turned the other way, wrapped into 0..1023; for example, angle 256 gives -256
    // & 1023 = 768.
    const StageSprite text{table::SPRITE_PLANE, x, y, kLabelZ, -cases[i].angle & 1023, 0, 0, 0, 1, planes[i]};
    EXPECT_NE(std::find(sprites.begin(), sprites.end(), text), sprites.end()) << "angle " << cases[i].angle;
    RECT box{};  // left, top, width, height
    // The box is the text's width and height, swapped on odd quarter turns, and anchored so it
    // reaches 2 pixels past the text's point. For angle 0 at (200, 202), the box's left and top
    // are 198 and 200.
    switch (cases[i].angle / 256) {
      case 0: box = {x - 2, y - 2, w, h}; break;
      case 1: box = {x - 2, y - w + 2, h, w}; break;
      case 2: box = {x - w + 2, y - h + 2, w, h}; break;
      default: box = {x - h + 2, y - 2, h, w}; break;
    }
    // The boxes' insides: the fill under a clear one inside the white border.
    const StageSprite fill{table::SPRITE_RECT, box.left + 1, box.top + 1, kLabelZ - 2, 0, box.right - 2,
                           box.bottom - 2, kLabelBoxFill, table::RECT_BLEND, nullptr};
    const StageSprite clear{table::SPRITE_RECT, box.left + 1, box.top + 1, kLabelZ - 1, 0, box.right - 2,
                            box.bottom - 2, 0, table::RECT_BLEND, nullptr};
    // The white left edge lies on the inner layer, over the clear inside.
    const StageSprite left_edge{table::SPRITE_RECT, box.left, box.top, kLabelZ - 1, 0, 1,
                                box.bottom, 0xFFFFFFFF, table::RECT_BLEND, nullptr};
    EXPECT_NE(std::find(outer.begin(), outer.end(), fill), outer.end()) << "angle " << cases[i].angle;
    EXPECT_NE(std::find(inner.begin(), inner.end(), clear), inner.end()) << "angle " << cases[i].angle;
    EXPECT_NE(std::find(inner.begin(), inner.end(), left_edge), inner.end()) << "angle " << cases[i].angle;
  }
}

TEST_F(LabelTest, PlainLabelStaysAtItsPointAndPanelIsABlendedFrameBox) {
  const void* plane = nullptr;
  RunStage(3, [&](CTask& stage, CGameFrame&) {
    auto* label = new CLabel("Mahjong", {100, 600}, 0, kLabelZ, 20, 0, false, false, FACE_MINCHO, kLabelBoxFill);
    plane = &label->plane;
    AttachTask(label, &stage);
    AttachTask(new CPanel(10, 20, 30, 40, 9, 0xFF010203, 0x40050607), &stage);
  });
  const std::vector<StageSprite> sprites = SpritesAt(3);
  // An unframed label sits exactly at its point, with no 2-pixel shift and no box under it.
  const StageSprite text{table::SPRITE_PLANE, 100, 600, kLabelZ, 0, 0, 0, 0, 1, plane};
  EXPECT_NE(std::find(sprites.begin(), sprites.end(), text), sprites.end());
  EXPECT_TRUE(RectsOn(3, kLabelZ - 2).empty());
  const std::vector<StageSprite> panel = RectsOn(3, 9);
  ASSERT_EQ(panel.size(), 5u);
  // A 30 x 40 panel at (10, 20) leaves an inside of 28 x 38 at (11, 21), drawn in the second
  // colour.
  const StageSprite inside{table::SPRITE_RECT, 11, 21, 9, 0, 28, 38, 0x40050607, table::RECT_BLEND, nullptr};
  EXPECT_NE(std::find(panel.begin(), panel.end(), inside), panel.end());
  EXPECT_TRUE(std::all_of(panel.begin(), panel.end(), [](const StageSprite& s) { return s.mode == table::RECT_BLEND; }));
}

}  // namespace
}  // namespace app::harness
