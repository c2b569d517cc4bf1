/*
 * Checks the text bit stream, which packs integers, strings and containers into six-bit
 * Base64-style digits, each value ending on a digit boundary. Every reader takes the text and a
 * start position and returns the position after its value, and the tests chain these positions.
 * Fixed texts pin the digits of small values. Further cases cover reads at and past the end of the
 * text, foreign characters, and magnitudes or counts too large for the text. Container readers
 * append to what they are given, and unique-key containers keep the first of equal keys.
 */
#include "game/rules/bit_stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace rules {
namespace {

// Packs a string of '0'/'1' into Base64 digits, padding the last with 1s.
std::string PackBits(std::string bits) {
  while (bits.size() % 6 != 0) bits.push_back('1');
  std::string text;
  // Each six characters are parsed as a binary number, most significant bit first, and become one
  // digit. Padding with 1s matches how a reader treats the end of the text, as 1 bits.
  for (size_t i = 0; i < bits.size(); i += 6) text.push_back(BitStreamEncodeDigit(std::stoi(bits.substr(i, 6), nullptr, 2)));
  return text;
}

struct SignedCase {
  int32_t value;
  const char* text;
};

TEST(BitStreamTest, SignedValuesHaveTheirFixedTexts) {
  // The digit count grows with the magnitude: 5 needs two digits, 33 three and 1000 four. 1 and -1
  // differ only in their single digit, and 255 and -255 only in their last.
  const SignedCase cases[] = {
      {0, "v"},    {1, "b"},    {-1, "f"},     {2, "G"},     {5, "Rv"},     {13, "Rb"},
      {33, "QBv"}, {64, "AAb"}, {100, "BBb"}, {255, "VVW"}, {-255, "VVX"}, {1000, "ARVb"},
  };
  for (const auto& c : cases) {
    std::string text;
    EXPECT_EQ(BitStreamWriteSigned(text, c.value), static_cast<int>(strlen(c.text))) << c.value;
    EXPECT_EQ(text, c.text) << c.value;
    // Starts with a value no case uses, so a reader that left it untouched would fail the check.
    int32_t back = 12345;
    // The text holds a single value, so the returned position must equal its length.
    EXPECT_EQ(BitStreamReadSigned(text, 0, back), text.size());
    EXPECT_EQ(back, c.value);
    // For non-negative values the unsigned writer must produce exactly the signed writer's digits.
    if (c.value >= 0) {
      std::string unsignedText;
      BitStreamWriteUnsigned(unsignedText, static_cast<uint32_t>(c.value));
      EXPECT_EQ(unsignedText, c.text);
    }
  }
}

TEST(BitStreamTest, ValuesFollowEachOtherOnDigitBoundaries) {
  std::string text;
  // Each of 1, 2 and 3 fits in one digit, so the positions returned are 1, 2 and 3 in turn: no two
  // values share a digit.
  for (int v : {1, 2, 3}) BitStreamWriteInt32(text, v);
  EXPECT_EQ(text, "bGW");
  size_t pos = 0;
  for (int expected : {1, 2, 3}) {
    int32_t v = 0;
    pos = BitStreamReadInt32(text, pos, v);
    EXPECT_EQ(v, expected);
    EXPECT_EQ(pos, static_cast<size_t>(expected));
  }
}

TEST(BitStreamTest, DigitsDecodeWithTheTwoForeignValues) {
  EXPECT_EQ(BitStreamDecodeDigit('A'), 0);
  EXPECT_EQ(BitStreamDecodeDigit('/'), 63);
  // '=' decodes to 126, and any other character outside the alphabet, a byte above 0x7F included,
  // decodes to 127. Both lie above 63, so neither can be mistaken for a valid digit.
  EXPECT_EQ(BitStreamDecodeDigit('='), 126);
  EXPECT_EQ(BitStreamDecodeDigit('*'), 127);
  EXPECT_EQ(BitStreamDecodeDigit('\x93'), 127);
  // Every six-bit value must survive encoding followed by decoding.
  for (int i = 0; i < 64; ++i) EXPECT_EQ(BitStreamDecodeDigit(BitStreamEncodeDigit(i)), i);
}

struct ReadCase {
  std::string text;
  size_t start;
  int32_t value;
  size_t end;
};

TEST(BitStreamTest, ReadingAtTheEdgesOfTheText) {
  // A start at or past the end yields 0 and returns the start unchanged. Running off the end in
  // the middle of a value returns one past the last character: one 'R' gives 2, and twenty 'A's
  // give 21.
  const ReadCase cases[] = {
      {"R", 0, -5, 2},                     // the end reads as 1 bits: terminator with sign
      {"Rv", 2, 0, 2},                     // at the end: 0, position unchanged
      {"Rv", 9, 0, 9},                     // past the end likewise
      {"R*", 0, -5, 2},                    // a foreign character reads as 1 bits too
      {"R=", 0, -5, 2},                    // "=" is 111110: still a terminator with sign
      {std::string(20, 'A'), 0, 0, 21},    // only zero bits, then the end
      {PackBits(std::string(66, '0') + "01" + "10"), 0, 0, 12},  // bit 33 is dropped
  };
  for (const auto& c : cases) {
    // The value 777 shows that every case writes its result, the end-of-text cases writing 0.
    int32_t value = 777;
    EXPECT_EQ(BitStreamReadSigned(c.text, c.start, value), c.end) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(BitStreamTest, MagnitudeBitsAboveTheThirtySecondAreDropped) {
  std::string bits;
  for (int k = 0; k < 40; ++k) bits += "01";
  bits += "10";
  uint32_t value = 0;
  // The pattern carries more than 32 magnitude bits and pads from 82 to 84 bits, fourteen digits.
  // The reader drops the bits above the 32nd, leaves all 32 lower bits set and still consumes
  // every digit.
  const std::string text = PackBits(bits);
  EXPECT_EQ(BitStreamReadUnsigned(text, 0, value), text.size());
  EXPECT_EQ(value, 0xFFFFFFFFu);
}

TEST(BitStreamTest, ExtremeIntegersRoundTrip) {
  // INT32_MIN, whose magnitude does not fit in int32_t, must round-trip like the rest. 31/32 and
  // 63/64 sit on either side of power-of-two sizes.
  for (int32_t v : {INT32_MIN, INT32_MIN + 1, INT32_MAX, -2, 31, 32, 63, 64}) {
    std::string text;
    BitStreamWriteSigned(text, v);
    int32_t back = 0;
    BitStreamReadSigned(text, 0, back);
    EXPECT_EQ(back, v);
  }
  std::string text;
  // UINT32_MAX is the largest magnitude the unsigned writer accepts.
  BitStreamWriteUnsigned(text, UINT32_MAX);
  uint32_t back = 0;
  BitStreamReadUnsigned(text, 0, back);
  EXPECT_EQ(back, UINT32_MAX);
}

TEST(BitStreamTest, NarrowIntegersAndBools) {
  std::string text;
  BitStreamWriteInt8(text, -128);
  BitStreamWriteInt16(text, -30000);
  BitStreamWriteUInt8(text, 255);
  BitStreamWriteUInt16(text, 65535);
  BitStreamWriteBool(text, true);
  BitStreamWriteBool(text, false);
  BitStreamWriteInt32(text, -1);  // read back as a bool
  BitStreamWriteInt32(text, 300);  // read back as a truncated 8-bit value
  int8_t i8 = 0;
  int16_t i16 = 0;
  uint8_t u8 = 0;
  uint16_t u16 = 0;
  bool t = false, f = true, minusOne = false;
  int8_t truncated = 0;
  // Each narrow reader consumes exactly what its writer produced, so the chained positions end at
  // text.size().
  size_t pos = BitStreamReadInt8(text, 0, i8);
  pos = BitStreamReadInt16(text, pos, i16);
  pos = BitStreamReadUInt8(text, pos, u8);
  pos = BitStreamReadUInt16(text, pos, u16);
  pos = BitStreamReadBool(text, pos, t);
  pos = BitStreamReadBool(text, pos, f);
  // The bool reader accepts any integer, and -1 reads as true.
  pos = BitStreamReadBool(text, pos, minusOne);
  // 300 does not fit in int8_t and reads back as its int8_t conversion, not clamped.
  pos = BitStreamReadInt8(text, pos, truncated);
  EXPECT_EQ(pos, text.size());
  EXPECT_EQ(i8, -128);
  EXPECT_EQ(i16, -30000);
  EXPECT_EQ(u8, 255);
  EXPECT_EQ(u16, 65535);
  EXPECT_TRUE(t);
  EXPECT_FALSE(f);
  EXPECT_TRUE(minusOne);
  EXPECT_EQ(truncated, static_cast<int8_t>(300));
}

TEST(BitStreamTest, StringsAreALengthAndRawBytes) {
  std::string text;
  // A string is written as its length, an unsigned value, followed by its bytes unchanged rather
  // than as digits. The empty string is just its length.
  BitStreamWriteString(text, "abc");
  BitStreamWriteString(text, "ab");
  BitStreamWriteString(text, "");
  BitStreamWriteString(text, "\x93\x8c");  // Shift_JIS bytes pass unchanged
  // The prefixes are the single digits that 3, 2 and 0 give on their own in the tests above.
  EXPECT_EQ(text, std::string("Wabc") + "Gab" + "v" + "G\x93\x8c");
  // The output for the empty string starts out non-empty, which shows that a zero length clears
  // it.
  std::string a, b, empty = "x", sjis;
  size_t pos = BitStreamReadString(text, 0, a);
  pos = BitStreamReadString(text, pos, b);
  pos = BitStreamReadString(text, pos, empty);
  pos = BitStreamReadString(text, pos, sjis);
  EXPECT_EQ(pos, text.size());
  EXPECT_EQ(a, "abc");
  EXPECT_EQ(b, "ab");
  EXPECT_EQ(empty, "");
  EXPECT_EQ(sjis, "\x93\x8c");
}

TEST(BitStreamTest, AStringLongerThanTheTextYieldsTheRestAndEndsTheRecord) {
  std::string text;
  BitStreamWriteUnsigned(text, 0xFFFFFFFFu);
  text += "xyz";
  std::string value;
  // A length of 0xFFFFFFFF with only three bytes after it yields those bytes and a position past
  // the end of the text.
  const size_t pos = BitStreamReadString(text, 0, value);
  EXPECT_EQ(value, "xyz");
  EXPECT_GT(pos, text.size());
  int32_t after = 5;
  // From that position every read returns it unchanged and yields 0, so the rest of the record
  // reads as empty.
  EXPECT_EQ(BitStreamReadInt32(text, pos, after), pos);
  EXPECT_EQ(after, 0);
}

TEST(BitStreamTest, ContainersRoundTrip) {
  const std::vector<int32_t> vec = {3, -1, 3, 1000000};
  const std::set<int32_t> set = {-7, 0, 55};
  const std::multiset<int32_t> multiset = {2, 2, 9};
  const std::map<int32_t, int32_t> map = {{1, -1}, {40, 4}};
  const std::vector<std::string> strings = {"", "abc", "\x81\x40"};
  const std::map<int32_t, std::string> intStrings = {{0, "zero"}, {-3, "minus"}};
  const std::map<std::string, int32_t> stringInts = {{"a", 1}, {"b", -2}};
  const std::multimap<std::string, std::string> stringMulti = {{"k", "1"}, {"k", "2"}};
  // Bits 0, 17 and 33 cover both ends and the middle of the 34 bits.
  std::bitset<34> kinds;
  kinds.set(0).set(33).set(17);
  const std::bitset<4> four("1010");
  const int32_t fixed[3] = {-5, 0, 5};

  std::string text;
  BitStreamWriteIntVector(text, vec);
  BitStreamWriteIntSet(text, set);
  BitStreamWriteIntSet(text, multiset);
  BitStreamWriteIntMap(text, map);
  BitStreamWriteStringVector(text, strings);
  BitStreamWriteIntStringMap(text, intStrings);
  BitStreamWriteStringIntMap(text, stringInts);
  BitStreamWriteStringMap(text, stringMulti);
  BitStreamWriteBitset34(text, kinds);
  BitStreamWriteBitset4(text, four);
  BitStreamWriteSignedArray(text, fixed, 3);
  BitStreamWriteStringPair(text, {"p", "q"});
  BitStreamWriteIntPair(text, {-1, 1});

  std::vector<int32_t> vec2 = {99};  // readers append
  std::set<int32_t> set2;
  std::multiset<int32_t> multiset2;
  std::map<int32_t, int32_t> map2;
  std::vector<std::string> strings2;
  std::map<int32_t, std::string> intStrings2;
  std::map<std::string, int32_t> stringInts2;
  std::multimap<std::string, std::string> stringMulti2;
  std::bitset<34> kinds2;
  std::bitset<4> four2;
  int32_t fixed2[3] = {};
  std::pair<std::string, std::string> stringPair;
  std::pair<int32_t, int32_t> intPair;
  size_t pos = BitStreamReadIntVector(text, 0, vec2);
  pos = BitStreamReadIntSet(text, pos, set2);
  pos = BitStreamReadIntSet(text, pos, multiset2);
  pos = BitStreamReadIntMap(text, pos, map2);
  pos = BitStreamReadStringVector(text, pos, strings2);
  pos = BitStreamReadIntStringMap(text, pos, intStrings2);
  pos = BitStreamReadStringIntMap(text, pos, stringInts2);
  pos = BitStreamReadStringMap(text, pos, stringMulti2);
  pos = BitStreamReadBitset34(text, pos, kinds2);
  pos = BitStreamReadBitset4(text, pos, four2);
  pos = BitStreamReadSignedArray(text, pos, fixed2, 3);
  pos = BitStreamReadStringPair(text, pos, stringPair);
  pos = BitStreamReadIntPair(text, pos, intPair);
  // Each of the thirteen reads returns the position after its own value, so the chain ends exactly
  // at the end of the text.
  EXPECT_EQ(pos, text.size());

  std::vector<int32_t> expectedVec = {99};
  expectedVec.insert(expectedVec.end(), vec.begin(), vec.end());
  EXPECT_EQ(vec2, expectedVec);
  EXPECT_EQ(set2, set);
  EXPECT_EQ(multiset2, multiset);
  EXPECT_EQ(map2, map);
  EXPECT_EQ(strings2, strings);
  EXPECT_EQ(intStrings2, intStrings);
  EXPECT_EQ(stringInts2, stringInts);
  EXPECT_EQ(stringMulti2, stringMulti);
  EXPECT_EQ(kinds2, kinds);
  EXPECT_EQ(four2, four);
  EXPECT_EQ(fixed2[0], -5);
  EXPECT_EQ(fixed2[2], 5);
  EXPECT_EQ(stringPair, std::make_pair(std::string("p"), std::string("q")));
  EXPECT_EQ(intPair, std::make_pair(-1, 1));
}

TEST(BitStreamTest, ContainerLayoutIsCountThenElements) {
  std::string empty;
  BitStreamWriteStringMap(empty, std::map<std::string, std::string>{});
  // An empty container is only its count of 0, the same digit as the integer 0.
  EXPECT_EQ(empty, "v");
  std::string set;
  BitStreamWriteIntSet(set, std::set<int32_t>{2, 1});
  EXPECT_EQ(set, "G" "b" "G");  // count 2, then 1 and 2 ascending
  std::string bits;
  BitStreamWriteBitset4(bits, std::bitset<4>("0001"));
  EXPECT_EQ(bits, "bvvv");  // bit 0 first
}

TEST(BitStreamTest, UniqueKeyReadersKeepTheFirstOfEqualKeys) {
  std::string text;
  // A count of 2 followed by two key-value pairs, both with key 1.
  BitStreamWriteUnsigned(text, 2);
  for (int v : {1, 5, 1, 7}) BitStreamWriteSigned(text, v);
  std::map<int32_t, int32_t> unique;
  std::multimap<int32_t, int32_t> multi;
  BitStreamReadIntMap(text, 0, unique);
  BitStreamReadIntMap(text, 0, multi);
  // The map keeps the first value 5 for key 1 and drops 7, while the multimap keeps both pairs.
  EXPECT_EQ(unique, (std::map<int32_t, int32_t>{{1, 5}}));
  EXPECT_EQ(multi.size(), 2u);
}

TEST(BitStreamTest, ReadersAtTheEndLeaveArraysAndContainersUntouched) {
  const std::string text = "b";
  std::vector<int32_t> vec = {4};
  std::bitset<4> bits("1111");
  bool flags[2] = {true, true};
  // At or past the end no count is read, so each reader returns its start, even 3 in a
  // one-character text, and leaves its output as it was.
  EXPECT_EQ(BitStreamReadIntVector(text, 1, vec), 1u);
  EXPECT_EQ(BitStreamReadBitset4(text, 1, bits), 1u);
  EXPECT_EQ(BitStreamReadBoolArray(text, 3, flags, 2), 3u);
  EXPECT_EQ(vec, std::vector<int32_t>{4});
  EXPECT_TRUE(bits.all());
  EXPECT_TRUE(flags[0] && flags[1]);
}

TEST(BitStreamTest, AHugeCountStopsAtTheEndOfTheText) {
  std::string text;
  BitStreamWriteUnsigned(text, 0xFFFFFFFFu);
  BitStreamWriteSigned(text, 8);
  BitStreamWriteSigned(text, 9);
  std::vector<int32_t> vec;
  // The count far exceeds what the text holds. The vector reader stops at the end of the text
  // after the two values present, appending nothing for the rest.
  EXPECT_EQ(BitStreamReadIntVector(text, 0, vec), text.size());
  EXPECT_EQ(vec, (std::vector<int32_t>{8, 9}));
  std::map<std::string, std::string> map;
  BitStreamReadStringMap(text, 0, map);
  // Read as a string map, the same digits hold at most two entries.
  EXPECT_LE(map.size(), 2u);
}

TEST(BitStreamTest, RandomIntegersRoundTripInSequence) {
  std::mt19937 rng(7);
  std::vector<int32_t> values(500);
  // Shifting a random 32-bit value right by 0 to 31 spreads magnitudes over every bit length, and
  // the arithmetic shift keeps negative values negative.
  for (auto& v : values) v = static_cast<int32_t>(rng()) >> (rng() % 32);
  std::string text;
  for (int32_t v : values) BitStreamWriteSigned(text, v);
  size_t pos = 0;
  for (int32_t v : values) {
    int32_t back = 0;
    pos = BitStreamReadSigned(text, pos, back);
    ASSERT_EQ(back, v);
  }
  EXPECT_EQ(pos, text.size());
}

}  // namespace
}  // namespace rules
