// The text buffer that the game's service messages share. Each sender of a
// service message clears it and passes it as the message text; the online
// game state arrives in it as a zero-terminated key/value text.
#pragma once

#include <cstddef>

namespace rules {

inline constexpr size_t GAME_STATE_TEXT_SIZE = 65536;

extern char GameStateText[GAME_STATE_TEXT_SIZE];

}  // namespace rules
