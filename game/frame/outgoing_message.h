// Messages for the online service, numbered by one process-wide sequence
// that every sender shares.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// The fixed word every outgoing message carries.
inline constexpr std::uint32_t kMessageWord = 0x10622;

// The sequence number's value before this call; each call raises it by one.
std::uint32_t TakeMessageSequence();
// Sets the sequence number back to 0.
void ResetMessageSequence();

// Appends a quit message (kind 2) of the player, stamped with the current
// time, to the text.
void AppendQuitMessage(std::string& text, int player_number);

}  // namespace app
