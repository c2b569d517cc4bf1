// What the buttons of the screens and their groups share: the strict hit
// test, the blink of a focused button and the two sounds.
#pragma once

#include "game/frame/sound_effect_list.h"
#include "platform/windef.h"
#include "sdk/draw/planes/fast_plane.h"

namespace app {

class CTask;

inline constexpr SoundEffectId kButtonHoverSound = 114;
inline constexpr SoundEffectId kButtonClickSound = 112;

// The size of a caption button built without one.
inline constexpr SIZE kCaptionButtonSize{163, 44};

// The pointer lies inside a button when it is strictly within the box: a
// point on any of the four edges is outside.
inline bool PointerInside(int x, int y, int width, int height, int px, int py) {
  return x < px && px < x + width && y < py && py < y + height;
}

// The look a button draws this frame: with blink set, normal (0) and hovered
// (1) swap on two frames of every six of FrameCounter; other looks stay.
int BlinkLook(int look, bool blink);

// The size of a button's picture; 0 x 0 for a missing picture or one that
// did not load.
SIZE LoadedPictureSize(tamskGameSDK3rd::Draw::CFastPlane* picture);

// Plays a button sound through the task's frame when the frame has its
// sound-effect list (it has none outside the frame loop).
void PlayButtonSound(const CTask& task, SoundEffectId id);

}  // namespace app
