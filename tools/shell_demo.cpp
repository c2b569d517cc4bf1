// The game's shell with two stand-in scenes, to look at by hand: the boot
// shows nothing for two seconds (its window keeps the empty region it was
// made with), then a title in the round window shows the start-up picture on
// green. Alt+F4 or a close ends it through the exit steps. Run it from a
// folder holding audio.kvd, image.kvd, param.kvd, config.ini and
// param/param.txt with "HAIPAIOUT=OFF;", as the game.
#include "game/frame/game_frame.h"
#include "game/frame/program_entry.h"
#include "game/frame/scene_command.h"
#include "game/frame/scene_makers.h"
#include "game/render/sprite_record.h"

namespace {

class StandInBoot : public app::CTask {
 public:
  void OnMove() override {
    if (++frames_ == 60) GetContext()->GetGameData().Get()->scene_commands.push_back(app::SCENE_TITLE);
  }

 private:
  int frames_ = 0;
};

class StandInTitle : public app::CTask {
 public:
  void OnDraw() override {
    table::CSpriteRenderer& renderer = GetContext()->GetRenderer();
    renderer.AddRect(0, 0, 1024, 768, 0xFF008040u, table::RECT_FILL, 0);
    renderer.AddImage(&GetContext()->GetStartupPlane(), 512, 384, 0, 1, 0, 0, 0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  app::SceneMakers& makers = app::GetSceneMakers();
  makers.scenes[app::SCENE_BOOT] = [](app::CGameFrame*, int) -> app::CTask* { return new StandInBoot; };
  makers.scenes[app::SCENE_TITLE] = [](app::CGameFrame*, int) -> app::CTask* { return new StandInTitle; };
  return app::RunProgram(argc, argv);
}
