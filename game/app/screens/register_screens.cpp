#include "game/app/screens/register_screens.h"

#include "game/app/scene_makers.h"

namespace app {

void RegisterScreens() {
  [[maybe_unused]] SceneMakers& makers = GetSceneMakers();
}

}  // namespace app
