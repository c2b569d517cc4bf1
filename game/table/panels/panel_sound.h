// The sound-effect list a panel plays through: its frame's, while the frame
// loop runs; null otherwise (a panel made outside the loop stays silent).
#pragma once

#include "game/frame/sound_effect_list.h"
#include "game/frame/task.h"

namespace app {

CSoundEffectList* PanelSounds(const CTask& task);

// Plays one of `choices` sounds from slot `first` on, chosen by the
// application's random generator, which draws even when nothing sounds: the
// wall's later draws must not depend on whether sound is available.
void PlayRandomPanelSound(const CTask& task, SoundEffectId first, int choices);

}  // namespace app
