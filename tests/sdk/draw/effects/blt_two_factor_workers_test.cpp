// The two-factor blend workers, with and without the colour key, in the
// conformance harness against the reference written from their definition.
#include <gtest/gtest.h>

#include <cstdint>

#include "sdk/draw/blend_tables.h"
#include "tests/sdk/draw/effects/blt_conformance.h"
#include "tests/sdk/draw/effects/two_factor_reference.h"

namespace blt_two_factor_workers_test {
namespace {

using namespace tamskGameSDK3rd::Draw;
using namespace blt_conformance;

class TwoFactorWorkers : public testing::TestWithParam<const BltRoute*> {
 protected:
  static void SetUpTestSuite() { BuildBlendTables(); }
};

TEST_P(TwoFactorWorkers, MatchReferenceOnRandomPlanes) {
  const BltRoute& route = *GetParam();
  ExpectWorkerMatchesReference(route, [&route](const CommandValues& values, std::uint8_t* d,
                                               const std::uint8_t* s) {
    two_factor_reference::Blend2(route.destination, d, route.source, s, values.sourceFactor,
                                 values.destinationFactor);
  });
}

INSTANTIATE_TEST_SUITE_P(All, TwoFactorWorkers,
                         testing::ValuesIn(RoutesOf({BLT_BLEND2, BLT_BLEND2_COLORKEY})),
                         RouteName);

}  // namespace
}  // namespace blt_two_factor_workers_test
