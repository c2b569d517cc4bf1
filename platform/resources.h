// Resources embedded in an executable. The program is built without a
// resource section, so every search fails the way a missing resource does.
#pragma once

#include "platform/windef.h"

inline LPCSTR const RT_ICON = MAKEINTRESOURCEA(3);
inline LPCSTR const RT_MENU = MAKEINTRESOURCEA(4);
inline LPCSTR const RT_DIALOG = MAKEINTRESOURCEA(5);

// Null: no resource of that name and type.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
inline constexpr auto& FindResource = FindResourceA;
