// The figures of the records and examination result screens as text: a
// number in one of the screens' printf formats, and an average or rate kept
// in hundredths shown with two decimals. Both screens go through here, so a
// figure reads the same on each.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace app {

// The formats are literals of the screens, so a value never reaches the
// format itself.
template <typename... Values>
std::string FormatFigure(const char* format, Values... values) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), format, values...);
  return text.data();
}

// "%9.2f" of the hundredths, then the unit.
std::string HundredthsText(int64_t hundredths, const char* unit);

}  // namespace app
