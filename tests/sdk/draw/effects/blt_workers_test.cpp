// Which routes still run a placeholder worker. The list below is the work
// left: it shrinks as the pixel operations of each family are written, and
// a route must leave it exactly when its worker is written.
#include "sdk/draw/effects/blt_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;

TEST(BltWorkers, PlaceholderNamesAreExactlyTheWorkersNotWrittenYet) {
  const std::vector<std::string> expected{
      "BltAddRGB565FromRGB565Alpha", "BltAddRGB555FromRGB555Alpha", "BltAddRGB888FromARGB8888",
      "BltAddBGR888FromABGR8888", "BltAddXRGB8888FromARGB8888", "BltAddXBGR8888FromABGR8888",
      "BltAddRGB565AlphaFromRGB565", "BltAddRGB555AlphaFromRGB555", "BltAddARGB8888FromRGB888",
      "BltAddARGB8888FromBGR888", "BltAddARGB8888FromXRGB8888", "BltAddARGB8888FromXBGR8888",
      "BltAddABGR8888FromRGB888", "BltAddABGR8888FromBGR888", "BltAddABGR8888FromXRGB8888",
      "BltAddABGR8888FromXBGR8888", "BltAddRGB565", "BltAddRGB555", "BltAddRGB888",
      "BltAddBGR888", "BltAdd32bpp", "BltAddRGB565Alpha", "BltAddRGB555Alpha",
      "BltSubRGB565FromRGB565Alpha", "BltSubRGB555FromRGB555Alpha", "BltSubRGB888FromARGB8888",
      "BltSubBGR888FromABGR8888", "BltSubXRGB8888FromARGB8888", "BltSubXBGR8888FromABGR8888",
      "BltSubRGB565AlphaFromRGB565", "BltSubRGB555AlphaFromRGB555", "BltSubARGB8888FromRGB888",
      "BltSubARGB8888FromBGR888", "BltSubARGB8888FromXRGB8888", "BltSubARGB8888FromXBGR8888",
      "BltSubABGR8888FromRGB888", "BltSubABGR8888FromBGR888", "BltSubABGR8888FromXRGB8888",
      "BltSubABGR8888FromXBGR8888", "BltSubRGB565", "BltSubRGB555", "BltSubRGB888",
      "BltSubBGR888", "BltSub32bpp", "BltSubRGB565Alpha", "BltSubRGB555Alpha",
      "BltAddColorKeyRGB565FromRGB565Alpha", "BltAddColorKeyRGB555FromRGB555Alpha",
      "BltAddColorKeyRGB888FromARGB8888", "BltAddColorKeyBGR888FromABGR8888",
      "BltAddColorKeyXRGB8888FromARGB8888", "BltAddColorKeyXBGR8888FromABGR8888",
      "BltAddColorKeyRGB565AlphaFromRGB565", "BltAddColorKeyRGB555AlphaFromRGB555",
      "BltAddColorKeyARGB8888FromRGB888", "BltAddColorKeyARGB8888FromBGR888",
      "BltAddColorKeyARGB8888FromXRGB8888", "BltAddColorKeyARGB8888FromXBGR8888",
      "BltAddColorKeyABGR8888FromRGB888", "BltAddColorKeyABGR8888FromBGR888",
      "BltAddColorKeyABGR8888FromXRGB8888", "BltAddColorKeyABGR8888FromXBGR8888",
      "BltAddColorKeyRGB565", "BltAddColorKeyRGB555", "BltAddColorKeyRGB888",
      "BltAddColorKeyBGR888", "BltAddColorKey32bpp", "BltAddColorKeyRGB565Alpha",
      "BltAddColorKeyRGB555Alpha", "BltAddColorKeyARGB8888", "BltAddColorKeyABGR8888",
      "BltSubColorKeyRGB565FromRGB565Alpha", "BltSubColorKeyRGB555FromRGB555Alpha",
      "BltSubColorKeyRGB888FromARGB8888", "BltSubColorKeyBGR888FromABGR8888",
      "BltSubColorKeyXRGB8888FromARGB8888", "BltSubColorKeyXBGR8888FromABGR8888",
      "BltSubColorKeyRGB565AlphaFromRGB565", "BltSubColorKeyRGB555AlphaFromRGB555",
      "BltSubColorKeyARGB8888FromRGB888", "BltSubColorKeyARGB8888FromBGR888",
      "BltSubColorKeyARGB8888FromXRGB8888", "BltSubColorKeyARGB8888FromXBGR8888",
      "BltSubColorKeyABGR8888FromRGB888", "BltSubColorKeyABGR8888FromBGR888",
      "BltSubColorKeyABGR8888FromXRGB8888", "BltSubColorKeyABGR8888FromXBGR8888",
      "BltSubColorKeyRGB565", "BltSubColorKeyRGB555", "BltSubColorKeyRGB888",
      "BltSubColorKeyBGR888", "BltSubColorKey32bpp", "BltSubColorKeyRGB565Alpha",
      "BltSubColorKeyRGB555Alpha", "BltSubColorKeyARGB8888", "BltSubColorKeyABGR8888",
      "BltAddLevelRGB565FromRGB565Alpha", "BltAddLevelRGB555FromRGB555Alpha",
      "BltAddLevelRGB888FromARGB8888", "BltAddLevelBGR888FromABGR8888",
      "BltAddLevelXRGB8888FromARGB8888", "BltAddLevelXBGR8888FromABGR8888",
      "BltAddLevelRGB565AlphaFromRGB565", "BltAddLevelRGB555AlphaFromRGB555",
      "BltAddLevelARGB8888FromRGB888", "BltAddLevelARGB8888FromBGR888",
      "BltAddLevelARGB8888FromXRGB8888", "BltAddLevelARGB8888FromXBGR8888",
      "BltAddLevelABGR8888FromRGB888", "BltAddLevelABGR8888FromBGR888",
      "BltAddLevelABGR8888FromXRGB8888", "BltAddLevelABGR8888FromXBGR8888", "BltAddLevelRGB565",
      "BltAddLevelRGB555", "BltAddLevelRGB888", "BltAddLevelBGR888", "BltAddLevelXRGB8888",
      "BltAddLevelXBGR8888", "BltAddLevelRGB565Alpha", "BltAddLevelRGB555Alpha",
      "BltAddLevelARGB8888", "BltAddLevelABGR8888", "BltSubLevelRGB565FromRGB565Alpha",
      "BltSubLevelRGB555FromRGB555Alpha", "BltSubLevelRGB888FromARGB8888",
      "BltSubLevelBGR888FromABGR8888", "BltSubLevelXRGB8888FromARGB8888",
      "BltSubLevelXBGR8888FromABGR8888", "BltSubLevelRGB565AlphaFromRGB565",
      "BltSubLevelRGB555AlphaFromRGB555", "BltSubLevelARGB8888FromRGB888",
      "BltSubLevelARGB8888FromBGR888", "BltSubLevelARGB8888FromXRGB8888",
      "BltSubLevelARGB8888FromXBGR8888", "BltSubLevelABGR8888FromRGB888",
      "BltSubLevelABGR8888FromBGR888", "BltSubLevelABGR8888FromXRGB8888",
      "BltSubLevelABGR8888FromXBGR8888", "BltSubLevelRGB565", "BltSubLevelRGB555",
      "BltSubLevelRGB888", "BltSubLevelBGR888", "BltSubLevelXRGB8888", "BltSubLevelXBGR8888",
      "BltSubLevelRGB565Alpha", "BltSubLevelRGB555Alpha", "BltSubLevelARGB8888",
      "BltSubLevelABGR8888", "BltAddLevelColorKeyRGB565", "BltAddLevelColorKeyRGB555",
      "BltAddLevelColorKey24bpp", "BltAddLevelColorKeyXRGB8888", "BltAddLevelColorKeyXBGR8888",
      "BltAddLevelColorKeyRGB565Alpha", "BltAddLevelColorKeyRGB555Alpha",
      "BltAddLevelColorKeyARGB8888", "BltAddLevelColorKeyABGR8888", "BltSubLevelColorKeyRGB565",
      "BltSubLevelColorKeyRGB555", "BltSubLevelColorKey24bpp", "BltSubLevelColorKeyXRGB8888",
      "BltSubLevelColorKeyXBGR8888", "BltSubLevelColorKeyRGB565Alpha",
      "BltSubLevelColorKeyRGB555Alpha", "BltSubLevelColorKeyARGB8888",
      "BltSubLevelColorKeyABGR8888", "BltAlphaRGB565FromRGB565Alpha",
      "BltAlphaRGB555FromRGB555Alpha", "BltAlphaRGB888FromARGB8888",
      "BltAlphaBGR888FromABGR8888", "BltAlphaXRGB8888FromARGB8888",
      "BltAlphaXBGR8888FromABGR8888", "BltAlphaRGB565Alpha", "BltAlphaRGB555Alpha",
      "BltAlphaARGB8888", "BltAlphaABGR8888", "BltBlendRGB565FromRGB565Alpha",
      "BltBlendRGB555FromRGB555Alpha", "BltBlendRGB888FromARGB8888",
      "BltBlendBGR888FromABGR8888", "BltBlendXRGB8888FromARGB8888",
      "BltBlendXBGR8888FromABGR8888", "BltBlendRGB565AlphaFromRGB565",
      "BltBlendRGB555AlphaFromRGB555", "BltBlendARGB8888FromRGB888",
      "BltBlendARGB8888FromBGR888", "BltBlendARGB8888FromXRGB8888",
      "BltBlendARGB8888FromXBGR8888", "BltBlendABGR8888FromRGB888",
      "BltBlendABGR8888FromBGR888", "BltBlendABGR8888FromXRGB8888",
      "BltBlendABGR8888FromXBGR8888", "BltBlendRGB565", "BltBlendRGB555", "BltBlendRGB888",
      "BltBlendBGR888", "BltBlendXRGB8888Select", "BltBlendXBGR8888", "BltBlendRGB565Alpha",
      "BltBlendRGB555Alpha", "BltBlendARGB8888", "BltBlendABGR8888",
      "BltBlendColorKeyRGB565FromRGB565Alpha", "BltBlendColorKeyRGB555FromRGB555Alpha",
      "BltBlendColorKeyRGB888FromARGB8888", "BltBlendColorKeyBGR888FromABGR8888",
      "BltBlendColorKeyXRGB8888FromARGB8888", "BltBlendColorKeyXBGR8888FromABGR8888",
      "BltBlendColorKeyRGB565AlphaFromRGB565", "BltBlendColorKeyRGB555AlphaFromRGB555",
      "BltBlendColorKeyARGB8888FromRGB888", "BltBlendColorKeyARGB8888FromBGR888",
      "BltBlendColorKeyARGB8888FromXRGB8888", "BltBlendColorKeyARGB8888FromXBGR8888",
      "BltBlendColorKeyABGR8888FromRGB888", "BltBlendColorKeyABGR8888FromBGR888",
      "BltBlendColorKeyABGR8888FromXRGB8888", "BltBlendColorKeyABGR8888FromXBGR8888",
      "BltBlendColorKeyRGB565", "BltBlendColorKeyRGB555", "BltBlendColorKeyRGB888",
      "BltBlendColorKeyBGR888", "BltBlendColorKeyXRGB8888", "BltBlendColorKeyXBGR8888",
      "BltBlendColorKeyRGB565Alpha", "BltBlendColorKeyRGB555Alpha", "BltBlendColorKeyARGB8888",
      "BltBlendColorKeyABGR8888", "BltBlend2RGB565FromRGB565Alpha",
      "BltBlend2RGB555FromRGB555Alpha", "BltBlend2RGB888FromARGB8888",
      "BltBlend2BGR888FromABGR8888", "BltBlend2XRGB8888FromARGB8888",
      "BltBlend2XBGR8888FromABGR8888", "BltBlend2RGB565AlphaFromRGB565",
      "BltBlend2RGB555AlphaFromRGB555", "BltBlend2ARGB8888FromRGB888",
      "BltBlend2ARGB8888FromBGR888", "BltBlend2ARGB8888FromXRGB8888",
      "BltBlend2ARGB8888FromXBGR8888", "BltBlend2ABGR8888FromRGB888",
      "BltBlend2ABGR8888FromBGR888", "BltBlend2ABGR8888FromXRGB8888",
      "BltBlend2ABGR8888FromXBGR8888", "BltBlend2RGB565", "BltBlend2RGB555", "BltBlend2RGB888",
      "BltBlend2BGR888", "BltBlend2XRGB8888", "BltBlend2XBGR8888", "BltBlend2RGB565Alpha",
      "BltBlend2RGB555Alpha", "BltBlend2ARGB8888", "BltBlend2ABGR8888",
      "BltBlend2ColorKeyRGB565FromRGB565Alpha", "BltBlend2ColorKeyRGB555FromRGB555Alpha",
      "BltBlend2ColorKeyRGB888FromARGB8888", "BltBlend2ColorKeyBGR888FromABGR8888",
      "BltBlend2ColorKeyXRGB8888FromARGB8888", "BltBlend2ColorKeyXBGR8888FromABGR8888",
      "BltBlend2ColorKeyRGB565AlphaFromRGB565", "BltBlend2ColorKeyRGB555AlphaFromRGB555",
      "BltBlend2ColorKeyARGB8888FromRGB888", "BltBlend2ColorKeyARGB8888FromBGR888",
      "BltBlend2ColorKeyARGB8888FromXRGB8888", "BltBlend2ColorKeyARGB8888FromXBGR8888",
      "BltBlend2ColorKeyABGR8888FromRGB888", "BltBlend2ColorKeyABGR8888FromBGR888",
      "BltBlend2ColorKeyABGR8888FromXRGB8888", "BltBlend2ColorKeyABGR8888FromXBGR8888",
      "BltBlend2ColorKeyRGB565", "BltBlend2ColorKeyRGB555", "BltBlend2ColorKeyRGB888",
      "BltBlend2ColorKeyBGR888", "BltBlend2ColorKeyXRGB8888", "BltBlend2ColorKeyXBGR8888",
      "BltBlend2ColorKeyRGB565Alpha", "BltBlend2ColorKeyRGB555Alpha",
      "BltBlend2ColorKeyARGB8888", "BltBlend2ColorKeyABGR8888",
  };
  std::vector<std::string> placeholders;
  for (const BltRoute& route : AllBltRoutes()) {
    if (route.placeholder &&
        std::find(placeholders.begin(), placeholders.end(), route.name) == placeholders.end()) {
      placeholders.push_back(route.name);
    }
  }
  EXPECT_EQ(placeholders, expected);
}

// Every route of the list reaches the table installed for the dispatchers.
TEST(BltWorkers, InstalledTableHoldsEveryRoute) {
  ASSERT_NE(GetBltWorkers(), nullptr);
  const BltWorkerTable& table = *GetBltWorkers();
  for (const BltRoute& route : AllBltRoutes()) {
    EXPECT_EQ(table.FindRoute(route.kind, route.destination, route.source), &route) << route.name;
  }
}

// A placeholder draws nothing; the dispatcher still answers as for a worker.
TEST(BltWorkers, PlaceholderDrawsNothing) {
  std::vector<std::uint8_t> source(16, 0x55);
  std::vector<std::uint8_t> destination(16, 0xAA);
  const SIZE size{2, 2};
  CSurfaceInfo from;
  from.Init(source.data(), 8, &size, ST_XRGB8888);
  CSurfaceInfo onto;
  onto.Init(destination.data(), 8, &size, ST_XRGB8888);
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  EXPECT_EQ(onto.Blt({BLT_ADD, &from, &info, nullptr}), 0);
  EXPECT_EQ(destination, std::vector<std::uint8_t>(16, 0xAA));
}

}  // namespace
