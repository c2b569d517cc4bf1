/*
 * Cursor-based readers for zero-terminated text. ParseInt and ParseInt64 share ReadDigits, which
 * clamps the magnitude at a per-type limit, and Signed, which turns that magnitude into a value.
 * ReadIntField builds its two field forms on SkipSeparators and ParseInt.
 */
#include "sdk/file/text_scan.h"

#include <limits>

namespace tamskGameSDK3rd {
namespace {

bool IsSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsColumnSeparator(char c) { return c == '\t' || c == ',' || c == '/'; }

// Accumulates the digits at the cursor into a magnitude that stops growing
// at limit. Returns whether any digit was read.
bool ReadDigits(const char*& cursor, uint64_t limit, uint64_t& magnitude) {
  const char* start = cursor;
  magnitude = 0;
  for (; IsDigit(*cursor); ++cursor) {
    const uint64_t digit = static_cast<uint64_t>(*cursor - '0');
    // Grows only while magnitude * 10 + digit stays at or below limit: with limit 2147483647,
    // 214748364 followed by 7 gives 2147483647, and followed by 8 clamps to 2147483647.
    magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
  }
  return cursor != start;
}

template <typename Int>
Int Signed(uint64_t magnitude, bool negative) {
  // Negates magnitude - 1 and then subtracts one, so that 2147483648 becomes the most negative int
  // without negating a value that does not fit.
  if (negative) return magnitude == 0 ? 0 : static_cast<Int>(-static_cast<Int>(magnitude - 1) - 1);
  return static_cast<Int>(magnitude);
}

}  // namespace

bool SkipSpaces(const char*& cursor) {
  while (IsSpace(*cursor)) ++cursor;
  return *cursor == '\0';
}

bool SkipSeparators(const char*& cursor) {
  while (IsSpace(*cursor) || *cursor == ',') ++cursor;
  return *cursor == '\0';
}

int ParseInt(const char*& cursor, int& value) {
  value = 0;
  if (SkipSpaces(cursor)) return -1;
  const bool negative = *cursor == '-';
  if (*cursor == '-' || *cursor == '+') ++cursor;
  // One more for a minus sign, since the most negative int has a magnitude one above the maximum.
  const uint64_t limit = negative ? uint64_t{1} + std::numeric_limits<int>::max() : std::numeric_limits<int>::max();
  uint64_t magnitude;
  // A sign without digits leaves the cursor past the sign.
  if (!ReadDigits(cursor, limit, magnitude)) return 1;
  value = Signed<int>(magnitude, negative);
  return 0;
}

int ReadIntField(const char*& cursor, int& value, bool column) {
  if (!column) {
    value = 0;
    if (SkipSeparators(cursor)) return 1;
    return ParseInt(cursor, value) == 0 ? 0 : 2;
  }
  if (IsColumnSeparator(*cursor)) {
    ++cursor;
    value = 0;
    return 0;
  }
  const int parsed = ParseInt(cursor, value);
  // Consumes one separator after the number, so the cursor stands at the next column.
  if (IsColumnSeparator(*cursor)) ++cursor;
  return parsed == 0 ? 0 : 2;
}

int ParseInt64(std::string_view text, int64_t& value) {
  value = 0;
  std::string digits(text);  // zero-terminated for the cursor
  const char* cursor = digits.c_str();
  // Unlike ParseInt, no leading space or "+" is accepted.
  const bool negative = *cursor == '-';
  if (negative) ++cursor;
  const uint64_t limit = negative ? uint64_t{1} << 63 : std::numeric_limits<int64_t>::max();
  uint64_t magnitude;
  if (!ReadDigits(cursor, limit, magnitude)) return 1;
  value = Signed<int64_t>(magnitude, negative);
  return 0;
}

std::string ReadToken(const char*& cursor) {
  const char* start = cursor;
  while (*cursor != '\0' && *cursor != ' ' && *cursor != '\t' && *cursor != '\n') ++cursor;
  return std::string(start, cursor);
}

std::string ReadField(const char*& cursor) {
  const char* start = cursor;
  while (*cursor != '\0' && *cursor != ',' && *cursor != '/') ++cursor;
  return std::string(start, cursor);
}

void Int64ToString(int64_t value, std::string& text) {
  // Unsigned negation, so INT64_MIN gives 9223372036854775808 without overflow.
  uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  text.clear();
  // A do-while loop, so that 0 still produces "0".
  do {
    text.insert(text.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) text.insert(text.begin(), '-');
}

}  // namespace tamskGameSDK3rd
