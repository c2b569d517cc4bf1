// Drawing laid-out markup: once onto a plane, and every frame through the
// sprite renderer, which must give the same picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/widgets/rich_text.h"
#include "game/render/sprite_renderer.h"
#include "tests/game/frame/game_harness.h"
#include "tests/game/widgets/rich_text_fixture.h"

namespace app::rich_text_tests {
namespace {

using table::testing::MakeFilledPlane;
using table::testing::PixelAt;
using table::testing::PlaneCrc;

constexpr int kRichTextPlaneW = 240;
constexpr int kRichTextPlaneH = 112;

// Colours, bold, a shadow, an underline, pictures (one half transparent),
// the three alignments and a fixed-pitch line without a gap.
const std::string kRichTextSample =
    "<s20><g><#0000ff>赤</#><b>太字</b> <#3399ff>Lv.5</#>\n"
    "<c><u>下線付き</u><p45,3>\n"
    "<c><c><w000000><#ffff66>右寄せ</#></w>\n"
    "<l0><s16><o>ＡＢ固定<p46>";

// The plane as the harness keeps frames, saved as a PNG in the temporary
// folder so that a changed picture can be looked at.
std::filesystem::path RichTextSavePlane(CFastPlane& plane, const std::string& name) {
  harness::FrameImage image;
  plane.GetSize(&image.width, &image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(PixelAt(plane, x, y) & 0x00FFFFFF);
  }
  const std::filesystem::path path = std::filesystem::temp_directory_path() / (name + ".png");
  image.SavePng(path);
  return path;
}

using RichTextDrawing = RichTextTest;

TEST_F(RichTextDrawing, ASampleDrawnOntoAPlaneWithTheGameFonts) {
  CRichText text(kRichTextSample, kRichTextPlaneW - 16);
  auto plane = MakeFilledPlane(kRichTextPlaneW, kRichTextPlaneH, 0xFF303848);
  text.DrawToPlane(plane.get(), 8, 8);
  const std::uint32_t crc = PlaneCrc(*plane);
  EXPECT_EQ(crc, 0x19A5888Du) << std::hex << "CRC 0x" << crc << ", saved as "
                     << RichTextSavePlane(*plane, "rich_text_sample");
}

TEST_F(RichTextDrawing, TheRendererShowsWhatThePlaneGets) {
  CRichText text(RenderHalfCellRun);
  text.Layout(kRichTextSample, kRichTextPlaneW - 16);
  auto plane = MakeFilledPlane(kRichTextPlaneW, kRichTextPlaneH, 0xFF000000);
  text.DrawToPlane(plane.get(), 8, 8);

  table::CSpriteRenderer renderer;
  renderer.Init(kRichTextPlaneW, kRichTextPlaneH);
  renderer.fullRedraw = true;
  text.AddToRenderer(&renderer, 8, 8, 3);
  renderer.Render();
  EXPECT_EQ(PlaneCrc(renderer.ComposedPlane()), PlaneCrc(*plane))
      << "renderer " << RichTextSavePlane(renderer.ComposedPlane(), "rich_text_renderer") << ", plane "
      << RichTextSavePlane(*plane, "rich_text_plane");
}

TEST_F(RichTextDrawing, AnUnderlineLiesTwoRowsAboveTheRunsFootInTheRunsColour) {
  // A run of one transparent pixel row over its underline: size 6, so the
  // underline is row 4 of the run.
  CRichText text([](CTextFastPlane& plane) {
    ASSERT_EQ(plane.CreateDIB(12, plane.font.height, tamskGameSDK3rd::Draw::ST_ARGB8888), 0);
    plane.Clear(nullptr);
  });
  text.Layout("<s6><#3399ff><u>ab", 20);
  auto plane = MakeFilledPlane(20, 10, 0xFF000000);
  plane->SetFillColor(0xFF102030);
  text.DrawToPlane(plane.get(), 2, 1);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool underline = y == 1 + 6 - 2 && x >= 2 && x < 14;
      EXPECT_EQ(PixelAt(*plane, x, y), underline ? 0xFFFF9933u : 0xFF000000u) << x << "," << y;
    }
  }
  EXPECT_EQ(plane->GetFillColor(), 0xFF102030u);  // the plane's own fill colour is put back
}

}  // namespace
}  // namespace app::rich_text_tests
