// Conversion between the system's Shift_JIS text (code page 932) and UTF-8.
// It happens only at the platform boundary: fonts, captions, message boxes,
// file names and the terminal.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Bytes that are not valid in the source encoding become U+FFFD (to UTF-8)
// or '?' (to Shift_JIS); the conversion never fails.
std::string ShiftJisToUtf8(std::string_view sjis);
std::string Utf8ToShiftJis(std::string_view utf8);

}  // namespace platform
