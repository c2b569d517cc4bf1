// Rich text over an image store holding a few known pictures, with a run
// renderer that measures instead of drawing glyphs: every byte advances
// half the font size and a run is as tall as its size, so that a layout
// can be worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/widgets/rich_text.h"
#include "game/render/image_store.h"
#include "sdk/file/memory_block.h"
#include "tests/game/render/plane_fixture.h"
#include "tests/sdk/draw/image_fixtures.h"

namespace app::rich_text_tests {

// The run's plane filled in its colour (white for none), full alpha.
inline void RenderHalfCellRun(CTextFastPlane& plane) {
  const auto& font = plane.font;
  const int w = static_cast<int>(font.text.size()) * font.height / 2;
  if (plane.CreateDIB(w, font.height, tamskGameSDK3rd::Draw::ST_ARGB8888) != 0) return;
  const auto bgr = static_cast<std::uint32_t>(font.color);
  const std::uint32_t argb = 0xFF000000u | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
  for (int y = 0; y < font.height; ++y) {
    for (int x = 0; x < w; ++x) table::testing::PixelAt(plane, x, y) = argb;
  }
}

class RichTextTest : public table::testing::PlaneTest {
 protected:
  // Pictures 45,3 (10 x 6) and 46,0 (7 x 9); 47,0 failed to load.
  void SetUp() override {
    PlaneTest::SetUp();
    StorePicture(45, 3, 10, 6, 0xFF20C040);
    StorePicture(46, 0, 7, 9, 0x80FF8000);
    store_.CreatePlane("!not a block", 47, 0, 0);
  }

  void StorePicture(int sheet, int index, int w, int h, std::uint32_t argb) {
    image_fixtures::Bytes channels;
    for (int shift : {16, 8, 0, 24}) {
      channels.insert(channels.end(), static_cast<std::size_t>(w * h), static_cast<std::uint8_t>(argb >> shift));
    }
    const image_fixtures::Bytes psd = image_fixtures::Psd(w, h, 4, 0, channels);
    const std::string name = tamskGameSDK3rd::RegisterMemoryBlock(psd.data(), static_cast<std::uint32_t>(psd.size()));
    EXPECT_EQ(store_.CreatePlane(name, sheet, index, 0), 0);
    tamskGameSDK3rd::UnregisterMemoryBlock(psd.data());
  }

  table::CImageStore store_;
};

}  // namespace app::rich_text_tests
