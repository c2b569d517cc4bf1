#include "sdk/file/lzss.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tamskGameSDK3rd {
namespace {

std::string Decode(const std::string& stream, uint32_t length, int* result = nullptr) {
  CLZSS lzss;
  char* out = nullptr;
  const int r = lzss.Decode(stream.data(), stream.size(), out, length, true);
  if (result != nullptr) *result = r;
  std::string decoded = out != nullptr ? std::string(out, length) : std::string();
  delete[] out;
  return decoded;
}

// The encoded form, or nullopt-like empty vector flagged by result 1.
int Encode(const std::string& source, std::string& stream) {
  CLZSS lzss;
  char* out = nullptr;
  uint32_t length = 0;
  const int r = lzss.Encode(source.data(), out, static_cast<uint32_t>(source.size()), length, true);
  stream = out != nullptr ? std::string(out, length) : std::string();
  delete[] out;
  return r;
}

TEST(LzssTest, HandBuiltStreams) {
  struct Case {
    std::string stream;
    uint32_t length;
    std::string expected;
  };
  const Case cases[] = {
      // One reference to the zero window: 18 zeros.
      {std::string("\x00\x00\x0F", 3), 18, std::string(18, '\0')},
      // A length that ends inside a reference stops exactly there.
      {std::string("\x00\x00\x0F", 3), 5, std::string(5, '\0')},
      // A reference may copy the bytes it has just stored: a literal 'a' at
      // 4,078, then 5 bytes from 4,078.
      {std::string("\x01" "a\xEE\xF2", 4), 6, "aaaaaa"},
      // Two literals and the rest of the group unused.
      {std::string("\xFF" "xy", 3), 2, "xy"},
  };
  for (const Case& c : cases) {
    int result = -1;
    EXPECT_EQ(Decode(c.stream, c.length, &result), c.expected);
    EXPECT_EQ(result, 0);
  }
}

TEST(LzssTest, DecodeFailures) {
  int result = -1;
  EXPECT_EQ(Decode(std::string("\x00\x00\x0F", 3), 0, &result), "");
  EXPECT_EQ(result, 1);
  // Streams that end before the decoded length: no flag byte, a missing
  // literal, half a reference. The output buffer is freed.
  for (const std::string& stream : {std::string(), std::string("\x01", 1), std::string("\x00\x00", 2)}) {
    Decode(stream, 10, &result);
    EXPECT_EQ(result, 2) << ::testing::PrintToString(stream);
  }
  // Without allocation, the caller's buffer is never written past its length.
  CLZSS lzss;
  std::vector<char> buffer(8, 'z');
  char* out = buffer.data();
  EXPECT_EQ(lzss.Decode("\x00\x00\x0F", 3, out, 4, false), 0);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(4, '\0') + "zzzz");
}

TEST(LzssTest, EncodeLimits) {
  std::string stream;
  EXPECT_EQ(Encode(std::string(16, '\0'), stream), 1);
  EXPECT_TRUE(stream.empty());
  // 17 zeros: the look-ahead holds the whole source, one 17-byte reference.
  ASSERT_EQ(Encode(std::string(17, '\0'), stream), 0);
  ASSERT_EQ(stream.size(), 3u);
  EXPECT_EQ(stream[0], 0);             // one reference
  EXPECT_EQ(stream[2] & 0x0F, 17 - 3);  // of 17 bytes
  EXPECT_EQ(Decode(stream, 17), std::string(17, '\0'));
  // 100 zeros: a reference from the first item on.
  ASSERT_EQ(Encode(std::string(100, '\0'), stream), 0);
  EXPECT_EQ(stream[0] & 1, 0);
  EXPECT_EQ(Decode(stream, 100), std::string(100, '\0'));
  // Random bytes do not shrink: eight literals cost nine bytes.
  std::mt19937 rng(1);
  std::string noise(1000, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  EXPECT_EQ(Encode(noise, stream), 1);
  EXPECT_TRUE(stream.empty());
}

TEST(LzssTest, EncoderWritesNoMoreThanTheCallersBuffer) {
  // A source just compressible enough must fit n - 8 bytes.
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    std::string source(17 + rng() % 80, '\0');
    for (char& c : source) c = static_cast<char>('a' + rng() % 3);
    std::vector<char> buffer(source.size() - 8 + 16, '#');
    char* out = buffer.data();
    uint32_t length = 0;
    CLZSS lzss;
    const int r = lzss.Encode(source.data(), out, static_cast<uint32_t>(source.size()), length, false);
    for (size_t i = source.size() - 8; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#');
    if (r == 0) {
      ASSERT_LT(length, source.size() - 8);
      ASSERT_EQ(Decode(std::string(buffer.data(), length), static_cast<uint32_t>(source.size())), source);
    }
  }
}

TEST(LzssTest, RandomRoundTrips) {
  std::mt19937 rng(2024);
  int encoded = 0;
  for (int round = 0; round < 60; ++round) {
    // Texts of few symbols with copied runs, so that matches of every length
    // and positions across the window wrap occur.
    const size_t size = 17 + rng() % (round < 50 ? 3000 : 20000);
    const int alphabet = 1 + static_cast<int>(rng() % 16);
    std::string source;
    while (source.size() < size) {
      if (!source.empty() && rng() % 3 == 0) {
        const size_t from = rng() % source.size();
        const size_t run = 1 + rng() % 40;
        for (size_t k = 0; k < run && source.size() < size; ++k) source += source[from + k];
      } else {
        source += static_cast<char>(rng() % alphabet * 17);
      }
    }
    std::string stream;
    if (Encode(source, stream) != 0) continue;
    ++encoded;
    ASSERT_EQ(Decode(stream, static_cast<uint32_t>(source.size())), source) << "round " << round;
  }
  EXPECT_GT(encoded, 40);
}

TEST(LzssTest, CountedBuffers) {
  const std::string source(100, 'a');
  CLZSS lzss;
  counted_ptr<char> encoded;
  uint32_t length = 0;
  ASSERT_EQ(lzss.EncodeToBuffer(source.data(), encoded, 100, length), 0);
  EXPECT_EQ(encoded.GetElementCount(), length);
  const std::string stream(encoded.Get(), length);

  counted_ptr<char> decoded;
  ASSERT_EQ(lzss.DecodeToBuffer(stream.data(), stream.size(), decoded, 100), 0);
  EXPECT_EQ(std::string(decoded.Get(), 100), source);

  // Into a caller's buffer: it must have room for the whole output.
  counted_ptr<char> small;
  small.Reset(new char[50], true, 50, true, nullptr);
  EXPECT_THROW(lzss.DecodeToBuffer(stream.data(), stream.size(), small, 100), OKR::CIndexOutOfBoundsException);
  EXPECT_THROW(lzss.EncodeToBuffer(source.data(), small, 100, length), OKR::CIndexOutOfBoundsException);
  counted_ptr<char> exact;
  exact.Reset(new char[100], true, 100, true, nullptr);
  ASSERT_EQ(lzss.DecodeToBuffer(stream.data(), stream.size(), exact, 100), 0);
  EXPECT_EQ(std::string(exact.Get(), 100), source);
}

}  // namespace
}  // namespace tamskGameSDK3rd
