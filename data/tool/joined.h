// Strings made of parts by appending them one after another: GCC 12 at -O3
// mistakes a chained sum of strings for an overlapping copy.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace data {

inline std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) joined.append(part);
  return joined;
}

}  // namespace data
