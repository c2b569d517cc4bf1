// The captions of the two boxes that the topmost-boxes program puts up.
#pragma once

namespace topmost_boxes {

inline constexpr char kOlderCaption[] = "older topmost box";
inline constexpr char kNewerCaption[] = "newer topmost box";

}  // namespace topmost_boxes
