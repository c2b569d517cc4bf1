#include "game/frame/outgoing_message.h"

#include <array>
#include <atomic>
#include <ctime>

#include "game/rules/encoded_message.h"

namespace app {
namespace {

std::atomic<std::uint32_t> message_sequence{0};

}  // namespace

std::uint32_t TakeMessageSequence() { return message_sequence++; }

void ResetMessageSequence() { message_sequence = 0; }

void AppendQuitMessage(std::string& text, int player_number) {
  // The header words and payload that every sender shares; a quit message
  // fills none of them.
  static constexpr std::array<std::uint32_t, 32> kNoWords{};
  static constexpr std::array<std::uint8_t, 64> kNoBytes{};
  std::string message;
  rules::BuildEncodedMessage(message, 2, static_cast<std::uint32_t>(player_number),
                             static_cast<std::uint32_t>(std::time(nullptr)), kMessageWord, TakeMessageSequence(),
                             kNoWords, kNoBytes, "");
  text += message;
}

}  // namespace app
