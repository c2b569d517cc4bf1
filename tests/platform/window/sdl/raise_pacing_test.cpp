// A covered box that must stay on top raises itself at once after a quiet
// spell, and backs off while another window covers it again at once.
#include "platform/window/sdl/raise_pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::sdl {
namespace {

// A cover and when the raise that answers it is due; the raise is made then.
struct CoverAndRaise {
  std::uint64_t covered;
  std::uint64_t raised;
};

struct PacingCase {
  const char* what;
  std::vector<CoverAndRaise> steps;
};

TEST(RaisePacing, RaisesAtOnceAfterAQuietSecondAndBacksOffWhileCoveredAgainAtOnce) {
  const PacingCase cases[] = {
      {"the first cover", {{500, 500}}},
      {"a fight: 125, 250, then 500 ms for as long as it goes on",
       {{1000, 1000}, {1001, 1126}, {1127, 1377}, {1378, 1878}, {1879, 2379}, {2380, 2880}}},
      {"a cover just under a second after a raise",
       {{1000, 1000}, {1999, 2124}}},
      {"a quiet second after the longest wait: at once, and the back-off starts over",
       {{1000, 1000}, {1001, 1126}, {1127, 1377}, {1378, 1878}, {2878, 2878}, {2879, 3004}}},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.what);
    RaisePacing pacing;
    for (const CoverAndRaise& step : c.steps) {
      SCOPED_TRACE(step.covered);
      pacing.Covered(step.covered);
      EXPECT_EQ(pacing.RaiseDue(), step.raised);
      pacing.Raised(step.raised);
      EXPECT_EQ(pacing.RaiseDue(), std::nullopt);
    }
  }
}

// The other window's covers while the box waits do not put its raise off.
TEST(RaisePacing, CoversWhileARaiseIsDueKeepItsTime) {
  RaisePacing pacing;
  EXPECT_EQ(pacing.RaiseDue(), std::nullopt) << "never covered";
  pacing.Covered(1000);
  pacing.Raised(1000);
  pacing.Covered(1001);
  pacing.Covered(1100);
  EXPECT_EQ(pacing.RaiseDue(), 1126u);
}

}  // namespace
}  // namespace platform::sdl
