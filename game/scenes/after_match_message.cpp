/*
 * Builds the after-match message into the caller's outgoing text through the shared
 * encoded-message builder, throttled by one process-wide record of the last successful build.
 */
#include "game/scenes/after_match_message.h"

#include <array>

#include "game/frame/outgoing_message.h"
#include "game/rules/encoded_message.h"
#include "game/rules/game_state_text.h"

namespace app {

PostGameMessageLog& LastPostGameMessage() {
  static PostGameMessageLog log;
  return log;
}

bool AppendPostGameMessage(std::string& text, std::uint8_t first, std::uint8_t second, int playerNumber,
                           DWORD nowMs, std::int64_t nowSeconds) {
  PostGameMessageLog& last = LastPostGameMessage();
  // Unsigned difference: right across the clock's wrap.
  if (last.built && nowMs - last.lastTime <= kPostGameMessageInterval) return false;
  // The header words every sender of the builder shares; this message fills none.
  static constexpr std::array<std::uint32_t, 32> kNoWords{};
  const std::array<std::uint8_t, 2> payload = {first, second};
  // Emptied before the build, which takes this shared text as its last argument.
  rules::GameStateText[0] = '\0';
  std::string message;
  const bool failed = rules::BuildEncodedMessage(
      message, kPostGameMessageKind, static_cast<std::uint32_t>(playerNumber), static_cast<std::uint32_t>(nowSeconds),
      kMessageWord, TakeMessageSequence(), kNoWords, payload, rules::GameStateText);
  // The sequence number was taken before this line, so for player 0 the reset follows the build
  // whether or not it failed.
  if (playerNumber == 0) ResetMessageSequence();
  // A failed build leaves the log untouched, so the next call may try again at once.
  if (failed) return false;
  text += message;
  last = {true, nowMs};
  return true;
}

}  // namespace app
