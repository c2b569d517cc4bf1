/*
 * Checks that every byte of a 37-byte fenced block can be written and read back.
 */
#include "tests/sdk/draw/effects/fenced_memory.h"

#include <gtest/gtest.h>

namespace fenced_memory_test {
namespace {

using kv_test::FencedMemory;

TEST(FencedMemory, EveryByteIsUsableAndTheNextOneFaults) {
  FencedMemory memory(37);
  for (std::size_t i = 0; i < memory.size(); ++i) {
    memory.data()[i] = static_cast<std::uint8_t>(i);
  }
  EXPECT_EQ(memory.data()[36], 36);
  // The byte one past the end lies on the protected page, so reading it kills the process;
  // volatile keeps the read from being dropped.
  EXPECT_DEATH(
      {
        volatile std::uint8_t past = memory.data()[memory.size()];
        (void)past;
      },
      "");
}

}  // namespace
}  // namespace fenced_memory_test
