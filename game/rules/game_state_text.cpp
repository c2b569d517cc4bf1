/*
 * Defines the zero-filled text buffer that the service messages share.
 */
#include "game/rules/game_state_text.h"

namespace rules {

char GameStateText[GAME_STATE_TEXT_SIZE] = {};

}  // namespace rules
