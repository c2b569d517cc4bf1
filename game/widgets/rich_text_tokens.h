// Reading rich-text markup: its lines, the tokens of a line (tags and runs
// of plain Shift_JIS text) and the numbers written in a tag.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace app {

// The lines of `markup`, cut at "\r\n", "\n" and a lone "\r". A break at
// the very end adds no line: "a\n" is one line, "\n\n" two empty ones.
std::vector<std::string_view> SplitRichTextLines(std::string_view markup);

// A byte that starts a two-byte Shift_JIS character.
constexpr bool IsRichTextLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0;
}

// The tokens of one line: a tag runs from '<' through the next '>' (or to
// the line's end), a text run up to the next '<'. A two-byte character is
// taken whole, so its second byte is never read as '<'; a lead byte that
// ends the line is a character of its own.
std::vector<std::string_view> TokenizeRichTextLine(std::string_view line);

// The numbers of a tag such as "<p45,3>" or "<#0099ff>".
struct RichTextTagValues {
  int first = 0;           // the decimal number from the third character
  int second = 0;          // the decimal number after the first ','
  int third = 0;           // the decimal number after the second ','
  std::uint32_t hex = 0;   // the hex digits from the third character to '>'
};
RichTextTagValues ReadRichTextTagValues(std::string_view token);

}  // namespace app
