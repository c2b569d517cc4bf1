#include "platform/image/jpeg_decoder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/test_support/image_test_support.h"

namespace jpeg_decoder_test {
namespace {

using platform::DecodeJpeg;
using platform::JpegOutcome;
using platform::JpegPixels;
using platform::test_support::MakeHeadersOnlyJpeg;
using platform::test_support::MakeScanBombJpeg;

constexpr int kMaxSide = 16384;
constexpr long long kMaxPixels = 1LL << 24;

JpegOutcome Decode(const std::vector<std::uint8_t>& bytes, JpegPixels* pixels) {
  return DecodeJpeg(bytes.data(), bytes.size(), kMaxSide, kMaxPixels, pixels);
}

TEST(JpegDecoderTest, DecodesABaselinePictureToItsColours) {
  // Left half red, right half blue, 16 x 8.
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) rgb.insert(rgb.end(), x < 8 ? std::initializer_list<std::uint8_t>{220, 20, 20}
                                                             : std::initializer_list<std::uint8_t>{20, 20, 220});
  }
  const std::vector<std::uint8_t> bytes = platform::test_support::EncodeTestJpeg(16, 8, rgb, 95);
  JpegPixels pixels;
  ASSERT_EQ(Decode(bytes, &pixels), JpegOutcome::kDecoded);
  ASSERT_EQ(pixels.width, 16);
  ASSERT_EQ(pixels.height, 8);
  for (int x : {1, 14}) {
    const std::uint8_t* pixel = pixels.rgb.get() + (4 * 16 + x) * 3;
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(pixel[channel], rgb[(4 * 16 + x) * 3 + channel], 24);
  }
}

TEST(JpegDecoderTest, DecodesAProgressivePictureOfUpToTheScanLimit) {
  JpegPixels pixels;
  ASSERT_EQ(Decode(MakeScanBombJpeg(64, platform::kMaxJpegScans, true), &pixels), JpegOutcome::kDecoded);
  ASSERT_EQ(pixels.width, 64);
  // Every coefficient is 0: mid grey everywhere.
  for (int i = 0; i < 64 * 64 * 3; ++i) ASSERT_EQ(pixels.rgb.get()[i], 128) << i;
}

struct RefusedCase {
  std::string name;
  std::vector<std::uint8_t> bytes;
  JpegOutcome outcome;
};

// The first bytes of a picture.
std::vector<std::uint8_t> Head(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Where the nth scan's header (from 1) starts.
std::size_t ScanStart(const std::vector<std::uint8_t>& bytes, int n) {
  for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
    if (bytes[at] == 0xFF && bytes[at + 1] == 0xDA && --n == 0) return at;
  }
  return bytes.size();
}

// The 500-scan picture with a reserved marker inside the coded data of its
// 90th scan: decoded, it would be refused only after 89 scans' work.
std::vector<std::uint8_t> ReservedMarkerInScan90() {
  std::vector<std::uint8_t> bytes = MakeScanBombJpeg(4096, 500, true);
  const std::size_t data = ScanStart(bytes, 90) + 10;
  bytes[data] = 0xFF;
  bytes[data + 1] = 0x09;
  return bytes;
}

std::vector<RefusedCase> RefusedCases() {
  const std::vector<std::uint8_t> bomb = MakeScanBombJpeg(4096, 500, true);
  return {
      {"one scan over the limit", MakeScanBombJpeg(64, platform::kMaxJpegScans + 1, true),
       JpegOutcome::kTooManyScans},
      {"4096 square, 500 scans", bomb, JpegOutcome::kTooManyScans},
      {"4096 square, 5000 scans", MakeScanBombJpeg(4096, 5000, true), JpegOutcome::kTooManyScans},
      {"500 scans cut inside the 90th", Head(bomb, ScanStart(bomb, 90) + 20), JpegOutcome::kDamaged},
      {"500 scans, a reserved marker in the 90th", ReservedMarkerInScan90(), JpegOutcome::kDamaged},
      {"4096 square, 500 scans without data", MakeScanBombJpeg(4096, 500, false), JpegOutcome::kTooManyScans},
      {"4096 square, 50 scans without data", MakeScanBombJpeg(4096, 50, false), JpegOutcome::kDamaged},
      {"4096 square, headers alone", MakeHeadersOnlyJpeg(4096), JpegOutcome::kDamaged},
      {"more pixels than allowed", MakeScanBombJpeg(8192, 2, false), JpegOutcome::kTooLarge},
      {"cut inside its headers", Head(MakeHeadersOnlyJpeg(64), 40), JpegOutcome::kDamaged},
  };
}

TEST(JpegDecoderTest, RefusesDamagedOversizedAndManyScanPictures) {
  for (const RefusedCase& refused : RefusedCases()) {
    SCOPED_TRACE(refused.name);
    JpegPixels pixels;
    EXPECT_EQ(Decode(refused.bytes, &pixels), refused.outcome);
    EXPECT_EQ(pixels.rgb, nullptr);
    EXPECT_EQ(pixels.width, 0);
  }
}

// What one run of work cost a child process: its CPU seconds and its peak
// resident memory in bytes.
struct Cost {
  double cpu_seconds = 0;
  long long peak_bytes = 0;
};

Cost CostInChild(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(child, &status, 0, &usage), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return {usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
          static_cast<long long>(usage.ru_maxrss) * 1024};
}

// The bombs are refused within half a CPU second and 64 MB, the whole child
// process counted. The sanitizers' own memory and slowdown would swamp
// both figures, so there the refusal alone is checked (above).
TEST(JpegDecoderTest, RefusesBombsQuicklyAndWithLittleMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers change the cost of every allocation and step";
#endif
  for (const RefusedCase& refused : RefusedCases()) {
    SCOPED_TRACE(refused.name);
    const Cost cost = CostInChild([&refused] {
      JpegPixels pixels;
      if (Decode(refused.bytes, &pixels) == JpegOutcome::kDecoded) _exit(1);
    });
    EXPECT_LT(cost.cpu_seconds, 0.5);
    EXPECT_LT(cost.peak_bytes, 64'000'000);
  }
}

}  // namespace
}  // namespace jpeg_decoder_test
