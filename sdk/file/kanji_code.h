// Conversion between the three Japanese encodings that texts arrive in.
// Half-width katakana are widened to full width on the way, and a half-width
// voicing mark merges with the katakana before it.
#pragma once

#include <string>
#include <string_view>

namespace tamskGameSDK3rd {

enum KanjiCode {
  KANJI_CODE_DETECT = 0,
  KANJI_CODE_ISO2022JP = 1,
  KANJI_CODE_SHIFT_JIS = 2,
  KANJI_CODE_EUC_JP = 3,
};

// 1 at the first ESC, 2 at the first byte 0x81-0x9F, else 3.
int DetectKanjiCode(std::string_view text);

// 2 when any byte is 0x81-0x9F, else 3.
int DetectShiftJISOrEUC(std::string_view text);

// Re-encodes the text in place from the input code (0 detects it) into the
// output code. NUL and the control bytes other than TAB, LF, CR and 0x01 are
// dropped; 0x80 and 0xA0 become spaces.
void ConvertKanjiCode(std::string& text, int output_code, int input_code);

}  // namespace tamskGameSDK3rd
