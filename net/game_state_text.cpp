/*
 * Defines the fixed-size, zero-filled text buffer from which the online game state is decoded.
 */
#include "net/game_state_text.h"

namespace net {

char GameStateText[GAME_STATE_TEXT_SIZE] = {};

}  // namespace net
