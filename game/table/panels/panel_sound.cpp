#include "game/table/panels/panel_sound.h"

#include "game/app/game_frame.h"

namespace app {

CSoundEffectList* PanelSounds(const CTask& task) {
  CGameFrame* frame = task.GetContext();
  return frame != nullptr ? frame->GetSoundEffects() : nullptr;
}

}  // namespace app
