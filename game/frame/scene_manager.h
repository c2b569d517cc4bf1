// CSceneManager: switches the screens. A screen pushes a SceneCommand into
// the game data's queue; the manager kills the current scene after that
// frame's move pass and, at the start of the next frame, shapes the window
// for the command and makes its scene, which moves and draws in that frame.
// A switch thus takes two frames, and commands pushed together are taken one
// per switch in push order.
#pragma once

#include "game/frame/game_data.h"
#include "game/frame/scene_command.h"
#include "game/frame/scene_makers.h"

namespace app {

class CGameFrame;

// Raised by every ChangeScene; blinking buttons read it.
inline int FrameCounter = 0;

class CSceneManager {
 public:
  // Window mode 2 (the round window), no caption buttons, no scene.
  explicit CSceneManager(CGameFrame* frame);
  // Lets the profile cards go.
  ~CSceneManager();
  CSceneManager(const CSceneManager&) = delete;
  CSceneManager& operator=(const CSceneManager&) = delete;

  // Before the tree moves: acts on the command at the queue's front when no
  // scene is shown.
  void ChangeScene(CTask* root);
  // After the tree moved: boots when no scene exists, and ends the current
  // scene when a command waits, unless the scene was made in this frame.
  void AfterMove();

  int GetWindowMode() const { return window_mode_; }
  CTask* GetCurrentScene() const { return scene_; }

 private:
  void SwitchWindow(WindowMode mode, CTask* root);
  void SetCaptionButtons(int command);

  CGameFrame* frame_;
  int window_mode_ = WINDOW_ROUND;
  CCaptionButtonsTask* caption_buttons_ = nullptr;
  CTask* scene_ = nullptr;
  // The scene was made in this frame's ChangeScene.
  bool scene_is_new_ = false;
  CGameDataHandle data_;
};

// The profile card of a seat (0 to 3) once the round window has been shown
// with a card maker; null before.
IProfileCard* GetProfileCard(int seat);

// Unless the parameter HAIPAIOUT is exactly "OFF": the installation box and
// exit code 1.
void CheckHaipaiOut();

}  // namespace app
