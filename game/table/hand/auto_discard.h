// The discard the computer makes for the player's hand: a tenpai hand keeps
// its shape by throwing the drawn tile, any other hand throws the tile the
// rules engine's shanten rating likes best, never a locked one.
#pragma once

#include <span>

#include "game/rules/tiles.h"

namespace app {

// `tiles` are the hand in slot order, the drawn tile last; `displayPos` and
// `locked` are per slot. Answers the slot to discard, or -1 when every slot
// that could go is locked. Of equally rated tiles the one furthest right on
// screen goes.
int ChooseAutoDiscard(const rules::TileVector& tiles, std::span<const int> displayPos, std::span<const bool> locked);

}  // namespace app
