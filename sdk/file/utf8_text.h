// The program's Shift_JIS text (code page 932) in UTF-8, for what leaves the
// program as text to be read outside it: standard error, which a terminal
// or the session's journal shows as UTF-8 whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace tamskGameSDK3rd {

// Each byte that begins no character of code page 932 (a lone lead byte,
// an undefined byte) becomes U+FFFD and the text goes on after it: a
// damaged text still comes out whole and readable.
std::string ShiftJISToUtf8(std::string_view text);

}  // namespace tamskGameSDK3rd
