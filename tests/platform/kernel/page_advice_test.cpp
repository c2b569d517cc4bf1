#include "platform/page_advice.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// Mapping pages in never changes what memory holds: after ranges that start
// and end inside pages, on page edges, or hold no whole page, every byte of
// the buffer (in the range and beside it) is as written.
TEST(PageAdvice, PopulatingLeavesTheContentsAsTheyWere) {
  constexpr std::size_t kPage = 4096;
  struct Case {
    std::size_t offset, bytes;
  };
  const Case cases[] = {{0, 0}, {100, 50}, {kPage - 1, kPage + 2}, {kPage, 3 * kPage}, {17, 5 * kPage - 40}};
  std::vector<std::uint8_t> buffer(6 * kPage);
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i * 7 + 3);
  const std::vector<std::uint8_t> written = buffer;
  for (const Case& c : cases) {
    PopulatePages(buffer.data() + c.offset, c.bytes);
    EXPECT_EQ(buffer, written) << c.offset << " + " << c.bytes;
  }
}

}  // namespace
}  // namespace platform
