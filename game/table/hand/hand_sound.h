// Sound effects of the player's hand, played through the frame's list while
// the frame loop runs (a hand made outside it stays silent), with the random
// choices of the application's generator.
#pragma once

#include "game/frame/sound_effect_list.h"
#include "game/frame/task.h"
#include "game/rules/runtime_random.h"
#include "game/table/panels/panel_sound.h"

namespace app {

// The hand's sound effect ids; a range after an id is the set one of which
// is picked at random.
namespace hand_sounds {
inline constexpr SoundEffectId kMeldSound = 53;        // 53-54
inline constexpr SoundEffectId kShortSlideSound = 55;  // 55-57, also a meld tile turning sideways
inline constexpr SoundEffectId kSelectSound = 63;
inline constexpr SoundEffectId kLongSlideSound = 65;   // 65-68
inline constexpr SoundEffectId kReorderSound = 69;     // 69-71
inline constexpr SoundEffectId kMeldVoiceSound = 74;   // 74-76
inline constexpr SoundEffectId kConfirmSound = 112;
inline constexpr SoundEffectId kCarryOutSound = 113;   // an action chosen by its key or carried out
inline constexpr SoundEffectId kCursorSound = 114;
inline constexpr SoundEffectId kPassSound = 116;
}  // namespace hand_sounds

inline void PlayHandSound(const CTask& task, SoundEffectId id) {
  if (CSoundEffectList* sounds = PanelSounds(task)) sounds->Play(id);
}

// One of `count` sounds from `first` on, at random.
inline void PlayHandSoundOf(const CTask& task, SoundEffectId first, int count) {
  PlayHandSound(task, first + rules::ApplicationRandom().Next() % count);
}

}  // namespace app
