// The sound-effect list a panel plays through: its frame's, while the frame
// loop runs; null otherwise (a panel made outside the loop stays silent).
#pragma once

#include "game/app/sound_effect_list.h"
#include "game/app/task.h"

namespace app {

CSoundEffectList* PanelSounds(const CTask& task);

}  // namespace app
