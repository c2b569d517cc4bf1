/*
 * Tests the string wrappers around DeflateBuffer and InflateBuffer. Deflate and Inflate turn the
 * returned buffers into std::string, and an empty string stands for a null result. The tests check
 * that varied inputs round-trip and that each deflated buffer starts with the byte 1. They also
 * check that damaged, cut or foreign streams fail and leave no text, and that inflation stops at
 * the given size limit.
 */
#include "sdk/file/zlib_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tamskGameSDK3rd {
namespace {

std::string Deflate(const std::string& source) {
  size_t size = 0;
  // DeflateBuffer writes the output length through size and returns null on failure, which becomes
  // an empty string here.
  const std::unique_ptr<char[]> out = DeflateBuffer(size, source.data(), source.size());
  return out ? std::string(out.get(), size) : std::string();
}

bool Inflate(const std::string& marked, std::string& text, size_t limit = kInflateLimit) {
  size_t size = 0;
  const std::unique_ptr<char[]> out = InflateBuffer(size, marked.data(), marked.size(), limit);
  // The text is cleared on failure, so a test can check both the result and that nothing partial
  // leaked out.
  text = out ? std::string(out.get(), size) : std::string();
  return out != nullptr;
}

TEST(ZlibBufferTest, RoundTrips) {
  std::mt19937 rng(5);
  std::string noise(100000, '\0');
  for (char& c : noise) c = static_cast<char>(rng());
  // The cases are empty, short, long and repetitive, and 100000 random bytes that hardly compress,
  // so both stored and compressed paths are crossed.
  for (const std::string& source : {std::string(), std::string("hello"), std::string(300000, 'x'), noise}) {
    const std::string marked = Deflate(source);
    ASSERT_GE(marked.size(), 2u);
    EXPECT_EQ(marked[0], 1);
    std::string text;
    ASSERT_TRUE(Inflate(marked, text));
    EXPECT_EQ(text, source);
  }
}

TEST(ZlibBufferTest, BadStreamsFailWithoutHanging) {
  const std::string marked = Deflate(std::string(5000, 'q') + "tail");
  std::string corrupt = marked;
  corrupt[marked.size() / 2] ^= 0x55;
  // One flip lands mid-stream and one just after the leading marker byte, so at least one of them
  // reaches the header or early data.
  corrupt[3] ^= 0x40;
  const std::string cases[] = {
      "",                                  // not even a marker
      "\x01",                              // a marker and nothing
      marked.substr(0, marked.size() / 2),  // truncated: must not wait for input forever
      marked.substr(0, marked.size() - 1),  // the checksum cut
      corrupt,
      std::string("\x01garbage", 8),
  };
  for (const std::string& input : cases) {
    std::string text;
    EXPECT_FALSE(Inflate(input, text)) << input.size();
    EXPECT_TRUE(text.empty());
  }
}

TEST(ZlibBufferTest, OutputIsBounded) {
  const std::string bomb = Deflate(std::string(1 << 20, '\0'));
  std::string text;
  // A mebibyte of zeros deflates small. A limit of half of it fails, while a limit equal to the
  // output succeeds, so the limit is inclusive.
  EXPECT_FALSE(Inflate(bomb, text, 1 << 19));
  EXPECT_TRUE(Inflate(bomb, text, 1 << 20));
  EXPECT_EQ(text.size(), size_t{1} << 20);
}

}  // namespace
}  // namespace tamskGameSDK3rd
