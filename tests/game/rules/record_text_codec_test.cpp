/*
 * Tests a codec that packs bytes and 32-bit words into six-bit digits, each written as one of 64
 * characters (letters, digits, '-' and '_'). Encoders append to a string. Decoders fill a span and
 * return the number of characters read, or no value when the text is too short. The tests cover
 * the alphabet's exact inversion, encoded lengths, the order of bits in the digits, round trips
 * that re-encode to the same text, and how short or foreign input is handled.
 */
#include "game/rules/record_text_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <random>
#include <set>
#include <vector>

namespace rules {
namespace {

TEST(RecordTextCodecTest, AlphabetIsPrintableAndExactlyInverted) {
  std::set<char> seen;
  for (int digit = 0; digit < 64; ++digit) {
    const char c = EncodeTextDigit(digit);
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << digit;
    EXPECT_EQ(DecodeTextDigit(c), digit);
    seen.insert(c);
  }
  EXPECT_EQ(seen.size(), 64u);
  int foreign = 0;
  // Every one of the 256 char values is tried, so exactly 192 must decode as negative.
  for (int c = 0; c < 256; ++c) foreign += DecodeTextDigit(static_cast<char>(c)) < 0;
  EXPECT_EQ(foreign, 256 - 64);
  EXPECT_EQ(DecodeTextDigit('.'), -1);
  EXPECT_EQ(DecodeTextDigit('\0'), -1);
}

TEST(RecordTextCodecTest, EncodedLengths) {
  // A length is the bit count over six, rounded up: 4 bytes are 32 bits, so 6 characters; 5 bytes
  // are 40 bits, so 7.
  const size_t byteLengths[] = {0, 2, 3, 4, 6, 7, 8};
  for (size_t n = 0; n < std::size(byteLengths); ++n) {
    EXPECT_EQ(EncodedByteLength(n), byteLengths[n]) << n;
    std::string text;
    EncodeBytes(text, std::vector<uint8_t>(n, 0xA5));
    EXPECT_EQ(text.size(), byteLengths[n]) << n;
  }
  // Words are encoded as their bytes, so two words are 64 bits and take 11 characters.
  const size_t wordLengths[] = {0, 6, 11, 16, 22};
  for (size_t n = 0; n < std::size(wordLengths); ++n) {
    EXPECT_EQ(EncodedWordLength(n), wordLengths[n]) << n;
    std::string text;
    EncodeWords(text, std::vector<uint32_t>(n, 0xDEADBEEF));
    EXPECT_EQ(text.size(), wordLengths[n]) << n;
  }
}

TEST(RecordTextCodecTest, DigitsRunFromTheLeastSignificantBits) {
  // 0x030201: digits 000001, 001000, 110000 (0x30 -> 48), 000000.
  std::string text;
  EncodeBytes(text, std::array<uint8_t, 3>{1, 2, 3});
  const std::string expected = {EncodeTextDigit(1), EncodeTextDigit(8), EncodeTextDigit(48), EncodeTextDigit(0)};
  EXPECT_EQ(text, expected);
  // One byte: its low six bits, then its top two; two bytes: b1 >> 4 last.
  text.clear();
  EncodeBytes(text, std::array<uint8_t, 1>{0xFF});
  EXPECT_EQ(text, std::string({EncodeTextDigit(63), EncodeTextDigit(3)}));
  text.clear();
  EncodeBytes(text, std::array<uint8_t, 2>{0x00, 0xF0});
  EXPECT_EQ(text, std::string({EncodeTextDigit(0), EncodeTextDigit(0), EncodeTextDigit(15)}));
  // A word is its little-endian bytes.
  std::string word;
  EncodeWords(word, std::array<uint32_t, 1>{0x04030201});
  std::string bytes;
  EncodeBytes(bytes, std::array<uint8_t, 4>{1, 2, 3, 4});
  EXPECT_EQ(word, bytes);
}

TEST(RecordTextCodecTest, RandomDataRoundTripsAndReencodesToTheSameText) {
  std::mt19937 random(7);
  for (size_t n = 0; n < 40; ++n) {
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    // The prefix shows that encoding appends rather than replaces, and decoding starts after its
    // six characters.
    std::string text = "prefix";
    EncodeBytes(text, bytes);
    // The buffer is prefilled with 0x5A so that any byte the decoder skips would show as a
    // mismatch.
    std::vector<uint8_t> back(n, 0x5A);
    EXPECT_EQ(DecodeBytes(std::string_view(text).substr(6), back), EncodedByteLength(n));
    EXPECT_EQ(back, bytes);
    std::string again = "prefix";
    EncodeBytes(again, back);
    EXPECT_EQ(again, text);

    // n % 7 keeps word counts between 0 and 6.
    std::vector<uint32_t> words(n % 7);
    for (auto& w : words) w = static_cast<uint32_t>(random());
    std::string wordText;
    EncodeWords(wordText, words);
    std::vector<uint32_t> wordsBack(words.size());
    EXPECT_EQ(DecodeWords(wordText, wordsBack), wordText.size());
    EXPECT_EQ(wordsBack, words);
  }
}

TEST(RecordTextCodecTest, ShortTextsAreRefusedAndForeignCharactersAreLenient) {
  std::array<uint8_t, 4> bytes = {9, 9, 9, 9};
  // Four bytes need six characters; five are not enough and nothing is written.
  EXPECT_FALSE(DecodeBytes("-----", bytes).has_value());
  EXPECT_EQ(bytes, (std::array<uint8_t, 4>{9, 9, 9, 9}));
  std::array<uint32_t, 2> words = {};
  EXPECT_FALSE(DecodeWords(std::string(10, '-'), words).has_value());
  // Empty text into an empty span reads zero characters and still succeeds.
  EXPECT_EQ(DecodeBytes("", std::span<uint8_t>()), 0u);
  // A character outside the alphabet reads as the digit 63.
  std::array<uint8_t, 3> decoded{};
  const std::string allOnes(4, EncodeTextDigit(63));
  // The expected bytes come from decoding four real 63 digits, so the test makes no assumption
  // about the resulting bits.
  std::array<uint8_t, 3> expected{};
  DecodeBytes(allOnes, expected);
  // The '\x81' character also checks a char value above 127.
  EXPECT_EQ(DecodeBytes("*. \x81", decoded), 4u);
  EXPECT_EQ(decoded, expected);
}

}  // namespace
}  // namespace rules
