#include "game/scenes/figure_text.h"

namespace app {

// The product is off by far less than half a hundredth for any value that
// sums of int32 entries give, so two decimals give back the exact digits.
std::string HundredthsText(int64_t hundredths, const char* unit) {
  return FormatFigure("%9.2f%s", static_cast<double>(hundredths) * 0.01, unit);
}

}  // namespace app
