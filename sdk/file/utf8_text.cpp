/*
 * Forwards to the platform's code page 932 to UTF-8 conversion.
 */
#include "sdk/file/utf8_text.h"

#include "platform/files/code_page.h"

namespace tamskGameSDK3rd {

std::string ShiftJISToUtf8(std::string_view text) { return platform::ShiftJisToUtf8(text); }

}  // namespace tamskGameSDK3rd
