// Process-wide pointer states that the root task reads to choose the cursor:
// the caption buttons set the first while the window is dragged, every
// button sets the second in its move step while the pointer is over it.
#pragma once

namespace app {

inline bool CaptionDragFlag = false;
inline bool PointerOverButtonFlag = false;

}  // namespace app
