// The after-match panel's message to the online service (kind 4, two bytes),
// sent at most once in 8 seconds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"

namespace app {

inline constexpr int kPostGameMessageKind = 4;
inline constexpr DWORD kPostGameMessageInterval = 8000;  // ms

// When the last message was built, for the whole process.
struct PostGameMessageLog {
  bool built = false;
  DWORD lastTime = 0;
};
PostGameMessageLog& LastPostGameMessage();

// Appends to `text` a kind-4 message of the player carrying the bytes first
// and second, stamped with nowSeconds, unless one was built no more than
// 8000 ms before nowMs; the first message is always built. The shared game
// state text is emptied, as every sender does. The message sequence number
// goes up by one, and back to 0 for player number 0. Answers whether a
// message was appended.
bool AppendPostGameMessage(std::string& text, std::uint8_t first, std::uint8_t second, int playerNumber,
                           DWORD nowMs, std::int64_t nowSeconds);

}  // namespace app
