// A one-byte service message (kind 14) for the online service, numbered by
// the process-wide message sequence.
#pragma once

#include <cstdint>
#include <string>

namespace app {

inline constexpr int kByteMessageKind = 14;
// The byte that asks the service for the state of the game.
inline constexpr std::uint8_t kGameStateRequest = 3;

// Appends the message carrying `code` from the player to `text`; false, and
// nothing appended (the error log says why), when it cannot be built.
bool AppendByteMessage(std::uint8_t code, std::string& text, int player_number);

}  // namespace app
