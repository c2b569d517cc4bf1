/*
 * Tests SystemLibrary, which opens a library by soname and binds function pointers by symbol name.
 * It reports the first failure on stderr, prefixed with the text given to its constructor.
 */
#include "platform/kernel/system_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace platform {
namespace {

// A library that opens binds every symbol; a missing library or symbol
// leaves it unusable with every later symbol null, said once on stderr.
TEST(SystemLibrary, BindsEverySymbolOrSaysOnceWhyNot) {
  const struct {
    const char* soname;
    const char* second_symbol;
    bool usable;
    const char* message_start;
  } cases[] = {
      {"libm.so.6", "sin", true, ""},
      {"libm.so.6", "kv_no_such_function", false, "Sums are off: libm.so.6 has no kv_no_such_function.\n"},
      {"libkv_no_such_library.so.1", "sin", false, "Sums are off: libkv_no_such_library.so.1 cannot be loaded ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.soname + std::string(" ") + c.second_symbol);
    double (*cosine)(double) = nullptr;
    double (*second)(double) = nullptr;
    double (*tangent)(double) = nullptr;
    ::testing::internal::CaptureStderr();
    // stderr is captured from before construction, so a load failure reported there is counted as
    // well.
    SystemLibrary library(c.soname, "Sums are off");
    library.Bind(cosine, "cos");
    library.Bind(second, c.second_symbol);
    library.Bind(tangent, "tan");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(library.Usable(), c.usable);
    // rfind at position 0 only checks that the message begins with the expected text; after the
    // parenthesis the rest is not compared.
    EXPECT_EQ(said.rfind(c.message_start, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.usable ? 0 : 1) << said;
    // `cosine` is not checked here because in the missing-symbol case it was bound before the
    // failure; `tangent`, bound after it, stays null.
    EXPECT_EQ(second != nullptr, c.usable);
    EXPECT_EQ(tangent != nullptr, c.usable);
    if (c.usable) {
      EXPECT_EQ(cosine(0.0), 1.0);
    }
  }
}

}  // namespace
}  // namespace platform
