// The common controls. The game draws every control itself, so there is
// nothing to register.
#pragma once

inline void InitCommonControls() {}
