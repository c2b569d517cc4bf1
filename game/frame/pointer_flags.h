// The process-wide pointer state that the root task reads to choose the
// cursor: the caption buttons set it while the window is dragged.
#pragma once

namespace app {

inline bool CaptionDragFlag = false;

}  // namespace app
