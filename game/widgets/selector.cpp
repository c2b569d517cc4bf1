/*
 * Moves a focus among a group of image-button slots from the keys and the pointer on each frame,
 * and records the slot chosen by Enter or a click. OnMove turns KeyStep's step into a slot with
 * Stepped, and a button newly under the pointer overrides that slot. MoveFocus then unhovers the
 * old button, and Focus hovers the new one, arms it and plays the hover sound. Slots are checked
 * references, so Button yields null for empty or killed ones, and every loop passes over those.
 * OnMove does nothing until focus lies in 0..count-1, and it stops once chosen is set.
 */
#include "game/widgets/selector.h"

#include <algorithm>

#include "game/frame/game_frame.h"
#include "game/widgets/button_behaviour.h"
#include "game/widgets/image_button.h"
#include "game/widgets/key_codes.h"

namespace app {

// count is clamped so that every loop over 0..count-1 stays inside buttons_; 40 becomes 32 and -3
// becomes 0, which leaves an empty group.
CSelector::CSelector(int count, bool vertical, bool both)
    : count(std::clamp(count, 0, kMaxButtons)), vertical(vertical), both(both) {}

void CSelector::GiveFocus(int index) {
  // An index out of range is ignored, leaving both focus and focusSet as they were.
  if (index < 0 || index >= count) return;
  focus = index;
  focusSet = true;
  // An empty slot still takes the focus index; only the hover, the arming and the sound need a
  // button.
  if (CImageButton* button = Button(index)) Focus(*button, FocusCause::kKeys);
}

// Tab shuts out Up/Down, but Left/Right are still added, so Tab with Right gives 2 and Shift+Tab
// with Left gives -2.
int CSelector::KeyStep() const {
  const tamskGameSDK3rd::CKeyInput& keys = GetContext()->GetKeyInput();
  int step = 0;
  if (keys.IsPush(KEY_TAB)) {
    step = keys.IsPress(KEY_LEFT_SHIFT) || keys.IsPress(KEY_RIGHT_SHIFT) ? -1 : 1;
  } else if (vertical || both) {
    if (keys.IsPush(KEY_UP)) {
      step = -1;
    } else if (keys.IsPush(KEY_DOWN)) {
      step = 1;
    }
  }
  if (!vertical || both) {
    // Left wins when both horizontal keys are pushed on the same frame.
    if (keys.IsPush(KEY_LEFT)) {
      step -= 1;
    } else if (keys.IsPush(KEY_RIGHT)) {
      step += 1;
    }
  }
  return step;
}

// Steps from focus with wraparound, skipping null slots. With count 4, focus 3, step 1 and slot 0
// empty, it goes 3 to 0 (null) to 1 and returns 1.
int CSelector::Stepped(int step) const {
  int n = focus;
  if (step == 0) return n;
  // There are at most count + 1 tries, so with every slot null the loop ends on the last index it
  // reached.
  for (int tries = 0; tries <= count; ++tries) {
    n += step;
    // Wrapping jumps to the far end and does not use a remainder: step -2 from 0 gives count - 1,
    // and step 2 from count - 1 gives 0.
    if (n < 0) {
      n = count - 1;
    } else if (n >= count) {
      n = 0;
    }
    if (Button(n) != nullptr) break;
  }
  return n;
}

void CSelector::SetButton(int index, CImageButton* button) {
  // Slots up to kMaxButtons are accepted even past count, but the loops only read slots below
  // count.
  if (index < 0 || index >= kMaxButtons) return;
  buttons_[index] = CTaskRef<CImageButton>(button);
  if (button != nullptr) button->SetHoverKeptByGroup();
}

CImageButton* CSelector::Button(int index) const {
  return index >= 0 && index < kMaxButtons ? buttons_[index].Get() : nullptr;
}

int CSelector::FirstPointedAt() const {
  for (int i = 0; i < count; ++i) {
    if (const CImageButton* button = Button(i); button != nullptr && button->PointerOver()) return i;
  }
  return -1;
}

int CSelector::FirstWentDown() const {
  for (int i = 0; i < count; ++i) {
    if (const CImageButton* button = Button(i); button != nullptr && button->WentDown()) return i;
  }
  return -1;
}

void CSelector::Focus(CImageButton& button, FocusCause cause) {
  button.hover = true;
  if (cause == FocusCause::kKeys) button.Arm();
  PlayButtonSound(*this, kButtonHoverSound);
}

void CSelector::MoveFocus(int n, FocusCause cause) {
  if (CImageButton* left = Button(focus); left != nullptr) {
    left->hover = false;
    // The pointer may rest on the button the keys took the focus from.
    if (cause == FocusCause::kKeys) left->Arm();
  }
  if (CImageButton* button = Button(n)) Focus(*button, cause);
  // focus changes even when slot n is empty.
  focus = n;
}

void CSelector::OnMove() {
  // Nothing moves after a choice until the owner resets chosen to -1.
  if (chosen != -1 || focus < 0 || focus >= count) return;
  // The pointer takes the focus when it reaches another button; resting on
  // the focused one, it leaves the keys free to move on.
  int n = Stepped(KeyStep());
  FocusCause cause = FocusCause::kKeys;
  if (const int pointed = FirstPointedAt(); pointed >= 0 && pointed != focus) {
    n = pointed;
    cause = FocusCause::kPointer;
  }
  // Enter chooses only on a frame when the focus did not move, so a step and Enter on the same
  // frame only move the focus. Enter is also ignored while Space is held.
  if (n != focus) {
    MoveFocus(n, cause);
  } else {
    const tamskGameSDK3rd::CKeyInput& keys = GetContext()->GetKeyInput();
    if ((keys.IsPush(KEY_ENTER) || keys.IsPush(KEY_PAD_ENTER)) && !keys.IsPress(KEY_SPACE)) chosen = focus;
  }
  // A click counts on the frame the pointer brings the focus as well: a
  // quick move and click reaches the button before the selector sees it.
  if (chosen == -1) chosen = FirstWentDown();
  // A focused button that has lost its hover is hovered again as a keyed focus, which arms it and
  // replays the sound.
  if (CImageButton* focused = Button(focus); focused != nullptr && !focused->hover) {
    Focus(*focused, FocusCause::kKeys);
  }
}

}  // namespace app
