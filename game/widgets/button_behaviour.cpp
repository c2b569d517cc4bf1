/*
 * Shared button helpers: the focus blink, a picture size that falls back to 0 x 0, and a sound
 * played only through a task's frame.
 */
#include "game/widgets/button_behaviour.h"

#include "game/frame/game_frame.h"
#include "game/frame/scene_manager.h"
#include "game/frame/task.h"

namespace app {

int BlinkLook(int look, bool blink) {
  // (FrameCounter / 2) % 3 is zero on frames 0 and 1 of every six.
  if (!blink || (FrameCounter / 2) % 3 != 0) return look;
  if (look == 0) return 1;
  if (look == 1) return 0;
  return look;
}

SIZE LoadedPictureSize(tamskGameSDK3rd::Draw::CFastPlane* picture) {
  int width = 0;
  int height = 0;
  if (picture == nullptr || picture->GetSize(&width, &height) != 0) return SIZE{0, 0};
  return SIZE{width, height};
}

void PlayButtonSound(const CTask& task, SoundEffectId id) {
  CGameFrame* frame = task.GetContext();
  if (frame == nullptr) return;
  if (CSoundEffectList* sounds = frame->GetSoundEffects()) sounds->Play(id);
}

}  // namespace app
