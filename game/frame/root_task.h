// CRootTask: the root of the task tree. It owns the scene manager, which it
// makes on its first move step, and chooses the mouse cursor each frame.
#pragma once

#include <memory>

#include "game/frame/scene_manager.h"
#include "game/frame/task.h"
#include "platform/windef.h"

namespace app {

class CRootTask : public CTask {
 public:
  CRootTask();
  // The scene manager goes first, then every task under the root.
  ~CRootTask() override;

  // The scene manager's ChangeScene; on the first frame, makes the manager.
  void OnPreMove() override;
  // The hand while the window is dragged or the pointer is over a button,
  // else the standard arrow; then the button mark is cleared.
  void OnPreDraw() override;
  // The scene manager's AfterMove; makes the manager when it is missing.
  void OnMove() override;

  CSceneManager* GetSceneManager() const { return scene_manager_.get(); }

 private:
  // True when the manager existed already.
  bool EnsureSceneManager();

  std::unique_ptr<CSceneManager> scene_manager_;
  HCURSOR hand_cursor_;
};

}  // namespace app
