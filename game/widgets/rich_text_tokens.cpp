/*
 * Cuts markup into lines and each line into tag and text tokens, and reads a tag's decimal and hex
 * numbers. The lines and tokens are views into the caller's string, so that string must outlive
 * them.
 */
#include "game/widgets/rich_text_tokens.h"

#include <cstdint>
#include <limits>

namespace app {

std::vector<std::string_view> SplitRichTextLines(std::string_view markup) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] != '\n' && markup[i] != '\r') continue;
    lines.push_back(markup.substr(start, i - start));
    // A "\r\n" pair counts as one break, so it does not add an empty line between its two bytes.
    if (markup[i] == '\r' && i + 1 < markup.size() && markup[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < markup.size()) lines.push_back(markup.substr(start));
  return lines;
}

std::vector<std::string_view> TokenizeRichTextLine(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = start;
    if (line[start] == '<') {
      const std::size_t close = line.find('>', start);
      // An unclosed tag takes the rest of the line, so "<b text" is one token.
      end = close == std::string_view::npos ? line.size() : close + 1;
    } else {
      while (end < line.size() && line[end] != '<') {
        const bool twoBytes = IsRichTextLeadByte(static_cast<unsigned char>(line[end])) && end + 1 < line.size();
        end += twoBytes ? 2 : 1;
      }
    }
    tokens.push_back(line.substr(start, end - start));
    start = end;
  }
  return tokens;
}

namespace {

// C's atoi over the text from `from` on: blanks, a sign, digits up to the
// first other character; 0 without digits. Saturates instead of
// overflowing.
int ReadDecimal(std::string_view token, std::size_t from) {
  std::size_t i = from;
  auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < token.size() && isBlank(token[i])) ++i;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  std::int64_t value = 0;
  // The limit is one past INT_MAX so that "-2147483648" reads exactly; digits stop accumulating
  // once it is reached.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    if (value < kLimit) value = value * 10 + (token[i] - '0');
  }
  // A number such as 99999999999 ends above the limit and is pulled back to it; a positive value
  // then clamps to INT_MAX.
  if (value > kLimit) value = kLimit;
  value = negative ? -value : value;
  if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// Any character that is not a hex digit counts as 0.
std::uint32_t HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
  return 0;
}

}  // namespace

RichTextTagValues ReadRichTextTagValues(std::string_view token) {
  RichTextTagValues values;
  // Reading starts at the third character, past '<' and the tag letter, so "<s32>" gives 32 and
  // "<p45,3>" gives 45.
  values.first = ReadDecimal(token, 2);
  const std::size_t comma = token.find(',');
  if (comma != std::string_view::npos) {
    values.second = ReadDecimal(token, comma + 1);
    const std::size_t secondComma = token.find(',', comma + 1);
    if (secondComma != std::string_view::npos) values.third = ReadDecimal(token, secondComma + 1);
  }
  // Every character up to '>' feeds the hex value, so "<#0099ff>" gives 0x0099FF. The shift drops
  // high digits, so more than eight digits keep only the last eight.
  for (std::size_t i = 2; i < token.size() && token[i] != '>'; ++i) {
    values.hex = values.hex << 4 | HexDigitValue(token[i]);
  }
  return values;
}

}  // namespace app
