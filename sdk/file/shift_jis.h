// Shift_JIS character stepping and the case rules that the SDK's text and
// path scanners share.
#pragma once

#include <string>
#include <string_view>

namespace tamskGameSDK3rd {

// True for the first byte of a double-byte character: 0x81-0x9F, 0xE0-0xFC.
constexpr bool IsShiftJISLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The length of the character that starts at index i: 2 for a lead byte with
// a byte after it, else 1 (a lead byte at the end stands alone).
inline size_t ShiftJISCharLength(std::string_view text, size_t i) {
  return IsShiftJISLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// A-Z only, so that no locale can touch the bytes 0xA1-0xDF.
constexpr char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Lower-cases every single-byte character; double-byte characters stay.
void ToLowerShiftJIS(std::string& text);

// Replaces every non-overlapping occurrence of find, left to right, that
// starts at a character boundary. Without exact, single-byte characters
// compare regardless of ASCII case; the second byte of a double-byte
// character always compares exactly.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement, bool exact);

}  // namespace tamskGameSDK3rd
