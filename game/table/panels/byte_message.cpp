#include "game/table/panels/byte_message.h"

#include <array>
#include <ctime>

#include "game/frame/outgoing_message.h"
#include "game/rules/encoded_message.h"
#include "game/rules/game_state_text.h"
#include "sdk/core/error_log.h"

namespace app {
namespace {

// The payload and header records of the message; this message fills only
// the payload's first byte.
std::array<std::uint8_t, rules::MAX_MESSAGE_BYTES> payload{};
std::array<std::uint32_t, rules::MAX_MESSAGE_WORDS> header_records{};

}  // namespace

bool AppendByteMessage(std::uint8_t code, std::string& text, int player_number) {
  payload[0] = code;
  // The shared text buffer carries no text with this message.
  rules::GameStateText[0] = '\0';
  const std::uint32_t sequence = TakeMessageSequence();
  std::string message;
  if (rules::BuildEncodedMessage(message, kByteMessageKind, static_cast<std::uint32_t>(player_number),
                                 static_cast<std::uint32_t>(std::time(nullptr)), kMessageWord, sequence,
                                 header_records, payload, rules::GameStateText)) {
    tamskGameSDK3rd::CErrorLog::GetInstance().Out("AppendByteMessage: message %u of code %u not built; not sent",
                                                  sequence, static_cast<unsigned>(code));
    return false;
  }
  text += message;
  return true;
}

}  // namespace app
