// For the tools that show one part of the game in its window by hand: the
// boot stand-in asks for the practice scene at its first frame, and the
// practice scene is the tool's own scene, so the window opens on it at once.
#pragma once

#include "game/frame/game_frame.h"
#include "game/frame/program_entry.h"
#include "game/frame/scene_command.h"
#include "game/frame/scene_makers.h"

namespace tools {

// Asks for the practice scene once, at its first frame.
class StandInBoot : public app::CTask {
 public:
  void OnMove() override {
    if (!pushed_) GetContext()->GetGameData().Get()->scene_commands.push_back(app::SCENE_PRACTICE);
    pushed_ = true;
  }

 private:
  bool pushed_ = false;
};

// Loads the table's picture set unless it is loaded already.
inline void LoadTableImagesOnce(app::CGameFrame& frame) {
  table::CImageStore& store = frame.GetImageStore();
  if (!store.loaded) {
    store.LoadTableImageSet();
    store.loaded = true;
  }
}

// Runs the game with Scene, made from the frame, as its practice scene.
template <class Scene>
int RunWithPracticeScene(int argc, char** argv) {
  app::SceneMakers& makers = app::GetSceneMakers();
  makers.scenes[app::SCENE_BOOT] = [](app::CGameFrame*, int) -> app::CTask* { return new StandInBoot; };
  makers.scenes[app::SCENE_PRACTICE] = [](app::CGameFrame* frame, int) -> app::CTask* { return new Scene(frame); };
  return app::RunProgram(argc, argv);
}

}  // namespace tools
