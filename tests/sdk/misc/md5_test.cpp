/*
 * Tests the MD5 class against known digests, with the input given at once, byte by byte, from a
 * FILE or from a stream. It also checks misuse of a finished or unfinished digest. Built from a
 * string, an MD5 is finished at once. A default-built one needs update calls and then finalize
 * before any digest can be read. Misuse prints a fixed message to stderr and leaves the state
 * unchanged.
 */
#include "sdk/misc/md5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

namespace tamskGameSDK3rd {
namespace {

// An input string with its expected digest as lowercase hex.
struct Vector {
  std::string input;
  std::string digest;
};

// The test suite of RFC 1321, and inputs around the padding boundary (55
// bytes fit one block with the length, 56 and 64 need a second one).
const Vector kVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
};

const std::uint8_t* Bytes(const std::string& text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

TEST(MD5, MatchesKnownDigestsWholeOrByteByByte) {
  for (const Vector& v : kVectors) {
    // Built from a C string, the digest is finished and readable at once. The inputs here contain
    // no zero bytes.
    EXPECT_EQ(MD5(v.input.c_str()).hex_digest(), v.digest) << v.input.size() << " bytes";

    MD5 piecewise;
    for (std::size_t i = 0; i < v.input.size(); ++i) {
      // Feeding one byte per update crosses every block and padding boundary one byte at a time.
      piecewise.update(Bytes(v.input) + i, 1);
    }
    // finalize must come before hex_digest, or the digest reads empty.
    piecewise.finalize();
    EXPECT_EQ(piecewise.hex_digest(), v.digest) << v.input.size() << " bytes, byte by byte";
  }
}

TEST(MD5, ReadsFilesAndStreamsToTheirEnd) {
  // Index 10 is the 1000-byte input.
  const Vector& v = kVectors[10];  // longer than one read block
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(v.input.data(), 1, v.input.size(), file);
  std::rewind(file);
  EXPECT_EQ(MD5(file).hex_digest(), v.digest);  // closes the file

  // Three copies make 3000 bytes. The stream result must match hashing the concatenation in one
  // go.
  std::istringstream stream(v.input + v.input + v.input);
  MD5 from_stream(stream);
  MD5 whole((v.input + v.input + v.input).c_str());
  EXPECT_EQ(from_stream.raw_digest(), whole.raw_digest());

  std::ostringstream out;
  // The stream operator writes the same lowercase hex as hex_digest.
  out << MD5("abc");
  EXPECT_EQ(out.str(), "900150983cd24fb0d6963f7d28e17f72");
}

// Misuse writes a message on the standard error stream and changes nothing;
// an unfinished digest reads as all zeros or empty.
TEST(MD5, MisuseIsReportedAndIgnored) {
  struct Case {
    std::function<void()> misuse;
    std::string message;
  };
  // finished is finalized by its constructor, and open never is. Together they cover both sides of
  // the misuse rules.
  MD5 finished("abc");
  MD5 open;
  const Case cases[] = {
      {[&] { finished.update(Bytes("x"), 1); }, "MD5::update:  Can't update a finalized digest!\n"},
      {[&] { finished.finalize(); }, "MD5::finalize:  Already finalized this digest!\n"},
      {[&] { EXPECT_EQ(open.raw_digest(), MD5::Digest{}); },
       "MD5::raw_digest:  Can't get digest if you haven't finalized the digest!\n"},
      {[&] { EXPECT_EQ(open.hex_digest(), ""); },
       "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!\n"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    c.misuse();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
  }
  // None of the misuses changed the finished digest.
  EXPECT_EQ(finished.hex_digest(), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
}  // namespace tamskGameSDK3rd
