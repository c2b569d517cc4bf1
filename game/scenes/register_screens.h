// Fills the scene manager's table of makers with the game's screens; the
// program calls it once before the game starts, tests before they run it.
#pragma once

namespace app {

void RegisterScreens();

}  // namespace app
