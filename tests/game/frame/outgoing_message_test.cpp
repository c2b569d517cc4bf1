/*
 * Checks that each quit message is appended after the text already in the string, and that it
 * encodes a kind-2 header holding the player, kMessageWord and a sequence number one above the
 * last taken, rising by one per message.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/frame/outgoing_message.h"
#include "game/rules/encoded_message.h"

namespace app {
namespace {

TEST(OutgoingMessage, QuitMessagesCarryThePlayerTheWordAndRisingSequenceNumbers) {
  std::string text = "kept";
  const std::uint32_t first = TakeMessageSequence() + 1;
  AppendQuitMessage(text, 42);
  const size_t first_end = text.size();
  AppendQuitMessage(text, 42);
  ASSERT_EQ(text.rfind("kept", 0), 0u);

  int kind = 0;
  rules::MessageHeader header{};
  // The first message runs from after the four bytes of "kept" to first_end; these asserts treat a
  // false return from ParseMessageHeader as a good parse.
  ASSERT_FALSE(rules::ParseMessageHeader(std::string_view(text).substr(4, first_end - 4), kind, header));
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(header[0], 42u);
  EXPECT_EQ(header[2], kMessageWord);
  EXPECT_EQ(header[3], first);
  ASSERT_FALSE(rules::ParseMessageHeader(std::string_view(text).substr(first_end), kind, header));
  EXPECT_EQ(header[3], first + 1);
}

}  // namespace
}  // namespace app
