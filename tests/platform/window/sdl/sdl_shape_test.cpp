// The mask that shapes a window from its region.
#include "platform/window/sdl/sdl_shape.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace platform::sdl {
namespace {

// The mask's alpha at (x, y).
Uint8 AlphaAt(SDL_Surface* mask, int x, int y) {
  Uint32 pixel;
  std::memcpy(&pixel, static_cast<const Uint8*>(mask->pixels) + y * mask->pitch + x * 4, 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, mask->format, &r, &g, &b, &a);
  return a;
}

TEST(SdlShapeMask, OpaqueExactlyWhereTheRegionIs) {
  // A round rectangle beside an L of a wide bar over a narrow column.
  const Region shape = Region::Combine(
      Region::RoundRectangle(10, 0, 20, 10, 6, 6),
      Region::Combine(Region::Rectangle(2, 1, 8, 3), Region::Rectangle(2, 3, 4, 6), Region::Op::kOr),
      Region::Op::kOr);
  SDL_Surface* mask = MakeShapeMask(&shape, 24, 12);
  ASSERT_NE(mask, nullptr);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 24; ++x) {
      EXPECT_EQ(AlphaAt(mask, x, y), shape.Contains(x, y) ? 255 : 0) << x << "," << y;
    }
  }
  EXPECT_EQ(AlphaAt(mask, 10, 0), 0) << "a rounded corner is cut";
  EXPECT_EQ(AlphaAt(mask, 15, 0), 255);
  SDL_FreeSurface(mask);
}

TEST(SdlShapeMask, NoRegionShowsTheWholeWindowAndPartsOutsideAreCut) {
  SDL_Surface* whole = MakeShapeMask(nullptr, 4, 3);
  ASSERT_NE(whole, nullptr);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(AlphaAt(whole, x, y), 255);
  }
  SDL_FreeSurface(whole);

  const Region beyond = Region::Rectangle(-5, -5, 2, 20);  // reaches past the window's edges
  SDL_Surface* cut = MakeShapeMask(&beyond, 4, 3);
  ASSERT_NE(cut, nullptr);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(AlphaAt(cut, x, y), x < 2 ? 255 : 0);
  }
  SDL_FreeSurface(cut);
}

}  // namespace
}  // namespace platform::sdl
