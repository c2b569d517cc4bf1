// The add and subtract workers, plain, colour-keyed and level-scaled, in the
// conformance harness against the reference written from their definitions.
#include <gtest/gtest.h>

#include <cstdint>

#include "sdk/draw/blend_tables.h"
#include "tests/sdk/draw/effects/blt_conformance.h"
#include "tests/sdk/draw/effects/saturating_reference.h"

namespace blt_add_sub_workers_test {
namespace {

using namespace tamskGameSDK3rd::Draw;
using namespace blt_conformance;

// BuildBlendTables runs once, before the first test of the suite, so every route's worker finds
// the tables built.
class AddSubWorkers : public testing::TestWithParam<const BltRoute*> {
 protected:
  static void SetUpTestSuite() { BuildBlendTables(); }
};

TEST_P(AddSubWorkers, MatchReferenceOnRandomPlanes) {
  const BltRoute& route = *GetParam();
  ExpectWorkerMatchesReference(route, [&route](const CommandValues& values, std::uint8_t* d,
                                               const std::uint8_t* s) {
    // The reference applies the route's kind, both surface types and the command's level to each
    // pixel that the harness hands it.
    saturating_reference::Saturate(route.kind, route.destination, d, route.source, s, values.level);
  });
}

// One instance for each route of the eight add and subtract kinds, named by RouteName.
INSTANTIATE_TEST_SUITE_P(All, AddSubWorkers,
                         testing::ValuesIn(RoutesOf({BLT_ADD, BLT_SUB, BLT_ADD_COLORKEY,
                                                          BLT_SUB_COLORKEY, BLT_ADD_LEVEL,
                                                          BLT_SUB_LEVEL, BLT_ADD_LEVEL_COLORKEY,
                                                          BLT_SUB_LEVEL_COLORKEY})),
                         RouteName);

}  // namespace
}  // namespace blt_add_sub_workers_test
