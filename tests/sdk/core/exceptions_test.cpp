/*
 * Checks the text each OKR exception class carries when caught through CException. A given text is
 * kept, CException without text yields an empty string, and an empty CRuntimeException or an
 * argument-less class supplies its own fixed text.
 */
#include "sdk/core/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tamskGameSDK3rd::OKR {
namespace {

// The texts are compared with their Shift_JIS bytes, written out.
TEST(Exceptions, MessageTextsAreTheSystemsShiftJisTexts) {
  // Each case pairs a lambda that throws with the exact bytes its message must have.
  struct Case {
    std::function<void()> raise;
    std::string expected;
  };
  const Case cases[] = {
      {[] { throw CException(); }, ""},
      {[] { throw CRuntimeException("bad value"); }, "bad value"},
      {[] { throw CRuntimeException(""); },
       "\x8E\xC0\x8Ds\x8E\x9E\x97\xE1\x8AO\x81i\x94\xCD\x88\xCD\x8AO\x82\xCC\x90\x94\x92l\x82\xAA"
       "\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xE9)"},
      {[] { throw CSyntaxException("two meanings"); }, "two meanings"},
      {[] { throw CNullPointerException(); },
       "Null pointer\x82\xA9\x82\xE7\x82\xCC\x83" "A\x83N\x83Z\x83X"},
      {[] { throw CIndexOutOfBoundsException(); },
       "\x94z\x97\xF1\x94\xCD\x88\xCD\x8AO\x82\xD6\x82\xCC\x83\x81\x83\x82\x83\x8A\x82\xD6\x82\xCC"
       "\x83" "A\x83N\x83Z\x83X"},
      {[] { throw CInterruptedException(); },
       "InterruptedException\x97\xE1\x8AO\x82\xAA\x94\xAD\x90\xB6"},
      {[] { throw CIllegalMonitorStateException(); },
       "CIllegalMonitorStateException\x97\xE1\x8AO\x82\xAA\x94\xAD\x90\xB6"},
  };
  for (const Case& c : cases) {
    // Caught through the base: the text comes from the thrown class.
    try {
      c.raise();
      // Reached only if raise returned without throwing.
      ADD_FAILURE() << "nothing thrown";
    } catch (const CException& e) {
      EXPECT_EQ(e.GetMessageText(), c.expected);
    }
  }
}

}  // namespace
}  // namespace tamskGameSDK3rd::OKR
