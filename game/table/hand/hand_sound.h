// Sound effects of the player's hand, played through the frame's list while
// the frame loop runs (a hand made outside it stays silent), with the random
// choices of the application's generator.
#pragma once

#include "game/app/sound_effect_list.h"
#include "game/app/task.h"
#include "game/rules/runtime_random.h"
#include "game/table/panels/panel_sound.h"

namespace app {

inline void PlayHandSound(const CTask& task, SoundEffectId id) {
  if (CSoundEffectList* sounds = PanelSounds(task)) sounds->Play(id);
}

// One of `count` sounds from `first` on, at random.
inline void PlayHandSoundOf(const CTask& task, SoundEffectId first, int count) {
  PlayHandSound(task, first + rules::ApplicationRandom().Next() % count);
}

}  // namespace app
