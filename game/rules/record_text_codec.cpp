/*
 * Maps digits to characters through the alphabet and back through a 256-entry table built at
 * compile time. Encoding packs each group of up to three bytes into one value, low byte first, and
 * writes its 6-bit digits low first. Word coding reuses the byte path through a little-endian byte
 * buffer, and decoding runs the same groups in reverse.
 */
#include "game/rules/record_text_codec.h"

#include <algorithm>
#include <array>
#include <vector>

namespace rules {

namespace {

constexpr std::string_view kAlphabet = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
static_assert(kAlphabet.size() == 64);

// The exact inverse of the alphabet; -1 everywhere else.
constexpr std::array<int8_t, 256> MakeReverseAlphabet() {
  std::array<int8_t, 256> reverse{};
  // Filling with -1 first leaves every character outside the alphabet at -1.
  reverse.fill(-1);
  for (size_t i = 0; i < kAlphabet.size(); ++i) reverse[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return reverse;
}
constexpr std::array<int8_t, 256> kReverseAlphabet = MakeReverseAlphabet();

// A foreign character reads as all six bits set.
uint32_t LenientDigit(char c) { return static_cast<uint32_t>(DecodeTextDigit(c)) & 63; }

}  // namespace

// The mask lets EncodeBytes pass its shifted group unmasked, because only the low six bits choose
// the character.
char EncodeTextDigit(int digit) { return kAlphabet[static_cast<size_t>(digit) & 63]; }

int DecodeTextDigit(char c) { return kReverseAlphabet[static_cast<uint8_t>(c)]; }

void EncodeBytes(std::string& text, std::span<const uint8_t> bytes) {
  text.reserve(text.size() + EncodedByteLength(bytes.size()));
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t groupSize = std::min<size_t>(3, bytes.size() - i);
    uint32_t bits = 0;
    // The first byte takes the lowest bits: a lone byte of 200 gives the digits 200 & 63 = 8, then
    // 200 >> 6 = 3.
    for (size_t k = 0; k < groupSize; ++k) bits |= static_cast<uint32_t>(bytes[i + k]) << (8 * k);
    // n bytes carry 8n bits: two digits for one byte, three for two, four for three.
    for (size_t digit = 0; digit < groupSize + 1; ++digit) text.push_back(EncodeTextDigit(static_cast<int>(bits >> (6 * digit))));
  }
}

void EncodeWords(std::string& text, std::span<const uint32_t> words) {
  std::vector<uint8_t> bytes;
  bytes.reserve(4 * words.size());
  for (uint32_t word : words)
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
  EncodeBytes(text, bytes);
}

std::optional<size_t> DecodeBytes(std::string_view text, std::span<uint8_t> output) {
  const size_t length = EncodedByteLength(output.size());
  if (text.size() < length) return std::nullopt;
  size_t pos = 0;
  for (size_t i = 0; i < output.size(); i += 3) {
    const size_t groupSize = std::min<size_t>(3, output.size() - i);
    uint32_t bits = 0;
    // pos runs on across groups, and characters past the encoded length are never read.
    for (size_t digit = 0; digit < groupSize + 1; ++digit) bits |= LenientDigit(text[pos++]) << (6 * digit);
    for (size_t k = 0; k < groupSize; ++k) output[i + k] = static_cast<uint8_t>(bits >> (8 * k));
  }
  return length;
}

std::optional<size_t> DecodeWords(std::string_view text, std::span<uint32_t> output) {
  // Bytes are decoded into scratch space first, so `output` is written only once the text has
  // proved long enough.
  std::vector<uint8_t> bytes(4 * output.size());
  const std::optional<size_t> consumed = DecodeBytes(text, bytes);
  if (!consumed) return std::nullopt;
  for (size_t i = 0; i < output.size(); ++i) {
    output[i] = 0;
    for (int k = 0; k < 4; ++k) output[i] |= static_cast<uint32_t>(bytes[4 * i + k]) << (8 * k);
  }
  return consumed;
}

}  // namespace rules
