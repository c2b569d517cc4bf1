// Which side of the country a player's area lies on: the profile card tints
// the area's name by it.
#pragma once

#include <string>

namespace rules {

// Whether the area is exactly one of the eighteen prefectures of eastern Japan.
bool IsEasternPrefecture(const std::string& area);

}  // namespace rules
