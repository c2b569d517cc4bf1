#include "sdk/file/kanji_code.h"

#include <gtest/gtest.h>
#include <iconv.h>  // the reference converter the round trip is checked against

#include <string>

namespace tamskGameSDK3rd {
namespace {

struct ConversionCase {
  std::string input;
  int output_code, input_code;
  std::string expected;
};

TEST(KanjiCodeTest, Conversions) {
  const ConversionCase cases[] = {
      // Half-width katakana merge with a following voicing mark.
      {"\xB6\xDE", 2, 2, "\x83\x4B"},
      {"\xCA\xDF", 2, 2, "\x83\x70"},
      {"\xB3\xDE", 2, 2, "\x83\x94"},
      {"\xB1\xDE", 2, 2, "\x83\x41\x81\x4A"},
      {"\xB6\xDF", 2, 2, "\x83\x4A\x81\x4B"},
      // Full-width katakana take a half-width mark too.
      {"\x83\x6E\xDF", 2, 2, "\x83\x70"},
      {"\xB4\xC1", 2, 3, "\x8A\xBF"},
      {"\x8E\xB6", 2, 3, "\x83\x4A"},
      {"a\x8A\xBF" "b", 1, 2, "a\x1B$B\x34\x41\x1B(Bb"},
      {"\x8A\xBF", 1, 2, "\x1B$B\x34\x41\x1B(B"},
      {"\x1B$B\x34\x41\x1B(B", 2, 1, "\x8A\xBF"},
      {"\x1B$B\x34\x41\x1B(B", 2, 0, "\x8A\xBF"},
      {"\x8A\xBF", 3, 0, "\xB4\xC1"},
      {"\xB4\xC1", 2, 0, "\x8A\xBF"},
      // Seven-bit katakana after ESC ( I, and after SO until SI.
      {"\x1B(I\x36\x1B(B", 2, 1, "\x83\x4A"},
      {"\x0E\x36\x0Fz", 2, 1, "\x83\x4Az"},
      // Control bytes but TAB, CR, LF and 0x01 are dropped; 0x80 and 0xA0 become spaces.
      {std::string("a\x00\x02\x01\t\r\n\x7F\x80\xA0" "b", 11), 2, 2, "a\x01\t\r\n\x7F  b"},
      // Odd rows: a trail byte that would be 0x7F moves to 0x80.
      {"\xA1\xDF", 2, 3, "\x81\x7E"},
      {"\xA1\xE0", 2, 3, "\x81\x80"},
      {"\x81\x80", 3, 2, "\xA1\xE0"},
      // Truncated input: a lone lead byte, a lone ESC, ESC with one byte.
      {"a\x8A", 2, 2, "a"},
      {"a\x1B", 2, 1, "a"},
      {"a\x1B$", 2, 1, "a"},
      {"\x8A\xBF", 9, 2, ""},
  };
  for (const ConversionCase& c : cases) {
    std::string text = c.input;
    ConvertKanjiCode(text, c.output_code, c.input_code);
    EXPECT_EQ(text, c.expected) << ::testing::PrintToString(c.input) << " " << c.output_code << "<-" << c.input_code;
  }
}

TEST(KanjiCodeTest, HalfWidthKatakanaWiden) {
  std::string half;
  for (int b = 0xA1; b <= 0xDF; ++b) half += static_cast<char>(b);
  ConvertKanjiCode(half, 2, 2);
  EXPECT_EQ(half,
            "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリル"
            "レロワン゛゜");
}

TEST(KanjiCodeTest, Detection) {
  EXPECT_EQ(DetectKanjiCode("ab\x1B\x8A"), 1);
  EXPECT_EQ(DetectKanjiCode("ab\x8A\x1B"), 2);
  EXPECT_EQ(DetectKanjiCode("ab\xB4\xC1"), 3);
  EXPECT_EQ(DetectShiftJISOrEUC("\x1B\x9F"), 2);
  EXPECT_EQ(DetectShiftJISOrEUC("\xE0\xA1"), 3);
}

std::string Iconv(iconv_t cd, const std::string& input) {
  char out[16];
  char* in_ptr = const_cast<char*>(input.data());
  size_t in_left = input.size();
  char* out_ptr = out;
  size_t out_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1)) return {};
  return std::string(out, out_ptr);
}

// Every JIS X 0208 character that the reference converter knows goes from
// EUC-JP to the same Shift_JIS bytes, back to the same EUC-JP bytes, and to
// ISO-2022-JP as its row and cell.
TEST(KanjiCodeTest, EveryJisX0208CharacterRoundTrips) {
  const iconv_t cd = iconv_open("SHIFT_JIS", "EUC-JP");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int checked = 0;
  for (int row = 0x21; row <= 0x7E; ++row) {
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      const std::string euc{static_cast<char>(row | 0x80), static_cast<char>(cell | 0x80)};
      const std::string reference = Iconv(cd, euc);
      if (reference.size() != 2) continue;
      ++checked;
      std::string sjis = euc;
      ConvertKanjiCode(sjis, 2, 3);
      ASSERT_EQ(sjis, reference) << std::hex << row << " " << cell;
      std::string back = sjis;
      ConvertKanjiCode(back, 3, 2);
      ASSERT_EQ(back, euc) << std::hex << row << " " << cell;
      std::string jis = sjis;
      ConvertKanjiCode(jis, 1, 2);
      ASSERT_EQ(jis, std::string("\x1B$B") + static_cast<char>(row) + static_cast<char>(cell) + "\x1B(B");
    }
  }
  iconv_close(cd);
  EXPECT_GT(checked, 6800);
}

}  // namespace
}  // namespace tamskGameSDK3rd
