// The engine's own text coding of byte and word data: three bytes become four
// printable characters of a fixed 64-character alphabet.
//
// The 24 bits b0 + 256 b1 + 65536 b2 of each group of three bytes are cut into
// 6-bit digits from the least significant end. A last group of two bytes gives
// three digits, a last single byte two. Words travel as their four bytes in
// little-endian order under the same rule.
//
// The alphabet holds letters, digits, "-" and "_": no whitespace, no quote and
// no ".", which ends a walk over concatenated service messages. Decoding is
// lenient as the format has always been: a character outside the alphabet
// reads as the digit 63 and raises no error. What decoding does check is that
// the text holds every character it needs; a short text is refused before
// anything is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rules {

// The alphabet character of a digit 0-63.
char EncodeTextDigit(int digit);
// The digit 0-63 of an alphabet character, -1 for any other character.
int DecodeTextDigit(char c);

// Characters of the encoded text of `byteCount` bytes or `wordCount` words.
constexpr size_t EncodedByteLength(size_t byteCount) {
  return 4 * (byteCount / 3) + (byteCount % 3 == 0 ? 0 : byteCount % 3 + 1);
}
constexpr size_t EncodedWordLength(size_t wordCount) { return EncodedByteLength(4 * wordCount); }

// Append the encoded text of the bytes or words to `text`.
void EncodeBytes(std::string& text, std::span<const uint8_t> bytes);
void EncodeWords(std::string& text, std::span<const uint32_t> words);

// Decode `output.size()` bytes or words from the start of `text`. Answer the
// number of characters consumed, or nothing (with `output` untouched) when
// `text` is shorter than the encoded length.
std::optional<size_t> DecodeBytes(std::string_view text, std::span<uint8_t> output);
std::optional<size_t> DecodeWords(std::string_view text, std::span<uint32_t> output);

}  // namespace rules
