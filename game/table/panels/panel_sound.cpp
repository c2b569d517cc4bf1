/*
 * Finds a panel's sound list through its frame and plays a sound chosen at random from a range of
 * slots on it.
 */
#include "game/table/panels/panel_sound.h"

#include "game/frame/game_frame.h"
#include "game/rules/runtime_random.h"

namespace app {

CSoundEffectList* PanelSounds(const CTask& task) {
  CGameFrame* frame = task.GetContext();
  return frame != nullptr ? frame->GetSoundEffects() : nullptr;
}

void PlayRandomPanelSound(const CTask& task, SoundEffectId first, int choices) {
  // For example, with first 10 and 3 choices, the sound is 10, 11 or 12.
  const SoundEffectId sound = first + rules::ApplicationRandom().Next() % choices;
  if (CSoundEffectList* sounds = PanelSounds(task)) sounds->Play(sound);
}

}  // namespace app
