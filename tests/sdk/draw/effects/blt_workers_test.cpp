// Which routes still run a placeholder worker, and the installed table.
#include "sdk/draw/effects/blt_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sdk/draw/effects/blt_placeholder.h"
#include "sdk/draw/surface_info.h"

namespace {

using namespace tamskGameSDK3rd::Draw;

// The kinds whose workers are still being written: only their routes may
// answer through a placeholder. A family that writes the workers of a kind
// takes the kind out of this list in the same change; the list ends empty.
const BltKind kKindsStillPending[] = {
    // add and subtract, colour-keyed and level-scaled
    BLT_ADD_COLORKEY, BLT_SUB_COLORKEY, BLT_ADD_LEVEL_COLORKEY, BLT_SUB_LEVEL_COLORKEY,
    // two-factor blends
    BLT_BLEND2_COLORKEY,
};

bool IsPending(int kind) {
  return std::find(std::begin(kKindsStillPending), std::end(kKindsStillPending), kind) !=
         std::end(kKindsStillPending);
}

TEST(BltWorkers, OnlyPendingKindsAnswerThroughAPlaceholder) {
  for (const BltRoute& route : AllBltRoutes()) {
    EXPECT_TRUE(!route.placeholder || IsPending(route.kind))
        << route.name << " (kind " << route.kind << ") still answers through a placeholder";
  }
}

// The list only shrinks: a kind whose routes all have their workers leaves it.
TEST(BltWorkers, EveryPendingKindStillHasAPlaceholder) {
  for (const BltKind kind : kKindsStillPending) {
    const auto routes = AllBltRoutes();
    EXPECT_TRUE(std::any_of(routes.begin(), routes.end(), [kind](const BltRoute& route) {
      return route.kind == kind && route.placeholder;
    })) << "kind " << kind << " has all its workers: take it out of kKindsStillPending";
  }
}

// Every route of the list reaches the table installed for the dispatchers.
TEST(BltWorkers, InstalledTableHoldsEveryRoute) {
  ASSERT_NE(GetBltWorkers(), nullptr);
  const BltWorkerTable& table = *GetBltWorkers();
  for (const BltRoute& route : AllBltRoutes()) {
    EXPECT_EQ(table.FindRoute(route.kind, route.destination, route.source), &route) << route.name;
  }
}

// A placeholder draws nothing and answers 1.
TEST(BltWorkers, PlaceholderDrawsNothing) {
  std::vector<std::uint8_t> source(16, 0x55);
  std::vector<std::uint8_t> destination(16, 0xAA);
  const SIZE size{2, 2};
  CSurfaceInfo from;
  from.Init(source.data(), 8, &size, ST_XRGB8888);
  CSurfaceInfo onto;
  onto.Init(destination.data(), 8, &size, ST_XRGB8888);
  const BltInfo info{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  EXPECT_EQ(BltPlaceholder<BLT_ADD>(from, onto, {}, info), 1);
  EXPECT_EQ(destination, std::vector<std::uint8_t>(16, 0xAA));
}

}  // namespace
