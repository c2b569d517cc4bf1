#include "game/render/turned_image_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/render/sprite_drawing.h"
#include "game/render/sprite_record.h"
#include "tests/game/render/plane_fixture.h"

namespace table::testing {
namespace {

class TurnedImageCache : public PlaneTest {};

// Opaque inside, soft and transparent towards the edges, every pixel different.
std::uint32_t SoftPicture(int x, int y) {
  const std::uint32_t alpha = x == 0 || y == 0 ? 0 : x == 1 || y == 1 ? 0x60 : x % 5 == 3 ? 0xC0 : 0xFF;
  return alpha << 24 | static_cast<std::uint32_t>(x * 9 << 16 | y * 7 << 8 | (x ^ y));
}

std::vector<std::uint8_t> MaskBytes(const CPixelMask& mask) {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) bytes.push_back(mask.At(x, y));
  }
  return bytes;
}

CPixelMask ClearedMask(int w, int h) {
  CPixelMask mask;
  mask.Allocate(w, h);
  mask.ClearRect(mask.Bounds());
  return mask;
}

// A kept picture, drawn and cast in any piece, gives what turning the
// picture for that piece gives: at every angle, offset and clip, near the
// target's edges too.
TEST_F(TurnedImageCache, KeptPicturesDrawAndCastAsPicturesTurnedForEachDraw) {
  auto src = MakePlane(19, 26, SoftPicture);
  CTurnedImageCache cache;
  const RECT clips[] = {{-50, -50, 200, 200}, {30, 28, 47, 41}, {0, 0, 36, 80}, {38, 0, 80, 33}, {45, 45, 46, 46}};
  for (int angle : {0, 1, 100, 256, 300, 512, 640, 768, 1000}) {
    for (const POINT sub : {POINT{0, 0}, POINT{0x8000, 0x3000}, POINT{0xFFFF, 0x10}}) {
      for (const POINT at : {POINT{36, 32}, POINT{4, 6}, POINT{70, 60}}) {
        const TurnedImage* kept = cache.Find(src.get(), angle, sub.x, sub.y, true);
        ASSERT_NE(kept, nullptr);
        for (const RECT& clip : clips) {
          SCOPED_TRACE(::testing::Message() << angle << " " << sub.x << " " << at.x << " " << clip.left);
          auto turned = MakeFilledPlane(72, 64, 0xFF102030);
          auto drawn = MakeFilledPlane(72, 64, 0xFF102030);
          DrawRotatedImage(turned.get(), src.get(), angle, at.x, at.y, sub.x, sub.y, &clip);
          DrawTurnedImage(drawn.get(), *kept, at.x, at.y, &clip);
          EXPECT_EQ(PlaneCrc(*drawn), PlaneCrc(*turned));
          for (int mode : {SHADOW_NEAR, SHADOW_FAR}) {
            CPixelMask stamped = ClearedMask(72, 64);
            CPixelMask cast = ClearedMask(72, 64);
            if (mode == SHADOW_NEAR) {
              StampNearShadow(stamped, src.get(), angle, at.x, at.y, sub.x, sub.y, &clip);
            } else {
              StampFarShadow(stamped, src.get(), angle, at.x, at.y, sub.x, sub.y, &clip);
            }
            StampTurnedShadow(cast, *kept, mode, at.x, at.y, &clip);
            EXPECT_EQ(MaskBytes(cast), MaskBytes(stamped)) << mode;
          }
        }
      }
    }
  }
}

// A picture drawn into again, or its plane made anew at another size, is
// turned anew in the next frame; one that did not change is the kept one.
TEST_F(TurnedImageCache, ChangedPicturesAreTurnedAgain) {
  auto src = MakePlane(16, 12, SoftPicture);
  CTurnedImageCache cache;
  const TurnedImage* first = cache.Find(src.get(), 128, 0, 0, true);
  ASSERT_NE(first, nullptr);
  const std::vector<std::uint32_t> before = first->pixels;
  EXPECT_EQ(cache.Find(src.get(), 128, 0, 0, true), first);
  EXPECT_EQ(cache.Find(src.get(), 128 + 1024, 0x10000, 0, true), first);  // the same turn and offset
  const std::vector<std::uint32_t> otherBefore = cache.Find(src.get(), 300, 0, 0, true)->pixels;

  // The change is seen at every angle, also by the entry asked for after
  // the plane was checked in this frame.
  PixelAt(*src, 8, 6) ^= 0x00FFFFFF;
  cache.EndFrame();
  const TurnedImage* redrawn = cache.Find(src.get(), 128, 0, 0, true);
  ASSERT_NE(redrawn, nullptr);
  EXPECT_NE(redrawn->pixels, before);
  EXPECT_NE(cache.Find(src.get(), 300, 0, 0, true)->pixels, otherBefore);
  EXPECT_EQ(cache.Entries(), 2u);

  ASSERT_EQ(src->CreateDIB(30, 20, tamskGameSDK3rd::Draw::ST_ARGB8888), 0);
  cache.EndFrame();
  const TurnedImage* resized = cache.Find(src.get(), 128, 0, 0, true);
  ASSERT_NE(resized, nullptr);
  auto fresh = MakeFilledPlane(30, 20, 0);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) PixelAt(*fresh, x, y) = PixelAt(*src, x, y);
  }
  auto drawn = MakeFilledPlane(64, 64, 0);
  auto turned = MakeFilledPlane(64, 64, 0);
  DrawTurnedImage(drawn.get(), *resized, 32, 32, nullptr);
  DrawRotatedImage(turned.get(), fresh.get(), 128, 32, 32, 0, 0, nullptr);
  EXPECT_EQ(PlaneCrc(*drawn), PlaneCrc(*turned));
}

// Pictures asked for without `keep` and large ones are not kept; kept ones
// are dropped once unused for long.
TEST_F(TurnedImageCache, KeepsOnlyWhatIsAskedForAndUsed) {
  auto tile = MakePlane(16, 12, SoftPicture);
  auto other = MakePlane(10, 10, SoftPicture);
  auto large = MakeFilledPlane(300, 300, 0xFFFFFFFF);
  CFastPlane empty(nullptr);
  CTurnedImageCache cache;
  const TurnedImage* scratch = cache.Find(tile.get(), 10, 0, 0, false);
  ASSERT_NE(scratch, nullptr);
  const std::vector<std::uint32_t> before = scratch->pixels;
  PixelAt(*tile, 8, 6) ^= 0x00FFFFFF;
  EXPECT_EQ(cache.Find(tile.get(), 10, 0, 0, false)->pixels, before);  // the same frame
  cache.EndFrame();
  EXPECT_NE(cache.Find(tile.get(), 10, 0, 0, false)->pixels, before);
  EXPECT_EQ(cache.Entries(), 0u);
  EXPECT_EQ(cache.Find(large.get(), 0, 0, 0, true), nullptr);
  EXPECT_EQ(cache.Find(&empty, 0, 0, 0, true), nullptr);
  EXPECT_EQ(cache.Entries(), 0u);

  cache.Find(tile.get(), 10, 0, 0, true);
  cache.Find(other.get(), 10, 0, 0, true);
  EXPECT_EQ(cache.Entries(), 2u);
  EXPECT_GT(cache.Bytes(), 0u);
  for (std::uint64_t frame = 0; frame <= CTurnedImageCache::kKeptFrames; ++frame) {
    cache.Find(tile.get(), 10, 0, 0, false);  // used, so kept
    cache.EndFrame();
  }
  EXPECT_EQ(cache.Entries(), 1u);
  // The pixels kept of a plane go with its last entry.
  for (std::uint64_t frame = 0; frame <= CTurnedImageCache::kKeptFrames + 1; ++frame) cache.EndFrame();
  EXPECT_EQ(cache.Entries(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
  cache.Find(tile.get(), 10, 0, 0, true);
  cache.Clear();
  EXPECT_EQ(cache.Entries(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
}  // namespace table::testing
