// What every button of the screens does alike: the strict hit test, a press
// that follows its mouse button or key, the blink of a focused button and
// its two sounds.
#pragma once

#include "game/frame/sound_effect_list.h"
#include "platform/windef.h"
#include "sdk/draw/planes/fast_plane.h"

namespace tamskGameSDK3rd {
class CKeyInput;
}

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

// A pressed button stays pressed while its source is held; a released one
// goes down when the source is pushed in this frame.
inline bool FollowPress(bool pressed, bool held, bool pushed) { return pressed ? held : pushed; }

// A button's keys (-1 for none) press it as the mouse button does: the
// press follows either key; with neither set it stays as it is.
bool FollowKeys(bool pressed, const tamskGameSDK3rd::CKeyInput& keys, int key1, int key2 = -1);

// A button goes down on the frame `pressed` turns true: on that frame it
// plays the click sound and raises the owner's clicked flag (may be null).
// wasPressed then follows pressed.
void ReportPress(const CTask& task, bool pressed, bool& wasPressed, bool* clicked);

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
