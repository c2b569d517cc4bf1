/*
 * Holds the single program-wide strategy text that the vision rater writes.
 */
#include "game/rules/computer_player_text.h"

namespace rules {

std::string ComputerPlayerVisionText;

}  // namespace rules
