/*
 * Creates the scene manager once a frame context exists and drives its scene change and its
 * after-move step. It also picks the cursor each frame: the hand during a caption drag or over a
 * frame button, otherwise none.
 */
#include "game/frame/root_task.h"

#include "game/frame/game_frame.h"
#include "game/frame/pointer_flags.h"
#include "platform/user32.h"
#include "sdk/draw/planes/fast_draw.h"

namespace app {

CRootTask::CRootTask() : hand_cursor_(LoadCursorA(nullptr, IDC_HAND)) {}

CRootTask::~CRootTask() { scene_manager_.reset(); }

// The call that creates the manager returns false, so that pass only creates it.
bool CRootTask::EnsureSceneManager() {
  if (scene_manager_) return true;
  if (GetContext() != nullptr) scene_manager_ = std::make_unique<CSceneManager>(GetContext());
  return false;
}

void CRootTask::OnPreMove() {
  if (EnsureSceneManager()) scene_manager_->ChangeScene(this);
}

void CRootTask::OnMove() {
  if (EnsureSceneManager()) scene_manager_->AfterMove();
}

void CRootTask::OnPreDraw() {
  using tamskGameSDK3rd::Draw::CFastDraw;
  if (CaptionDragFlag) {
    CFastDraw::cursor = hand_cursor_;
    return;
  }
  CGameFrame* frame = GetContext();
  CFastDraw::cursor = frame != nullptr && frame->PointerOverButton() ? hand_cursor_ : nullptr;
  // The mark is cleared after each use, so the frame must set it again before the next pre-draw to
  // keep the hand.
  if (frame != nullptr) frame->ForgetPointerOverButton();
}

}  // namespace app
