/*
 * Holds the single process-wide maker table, built on first call.
 */
#include "game/frame/scene_makers.h"

namespace app {

SceneMakers& GetSceneMakers() {
  static SceneMakers makers;
  return makers;
}

}  // namespace app
