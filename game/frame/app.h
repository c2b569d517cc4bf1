// CApp: the application the program entry starts on its own thread. It
// describes the game's window (borderless, 1024 x 768, with an empty region
// so nothing shows until the first scene shapes it), keeps a copy of the
// game-data handle and runs the main game object on the application thread.
#pragma once

#include <string>

#include "game/frame/game_data.h"
#include "sdk/core/application_base.h"

namespace app {

inline constexpr char kWindowCaption[] = "Korvane麻雀思牌塾3";
inline constexpr char kWindowClassName[] = "KORVANEVELMAPP";

class CApp : public tamskGameSDK3rd::CAppBase {
 public:
  CApp(const CGameDataHandle& data, const std::string& name);

  // Builds the main game object on this thread's stack and runs its frame
  // loop until it ends.
  void MainThread() override;
  int GetWindowOption(tamskGameSDK3rd::WindowOption& option) override;

 private:
  CGameDataHandle data_;
  std::string name_;
};

}  // namespace app
