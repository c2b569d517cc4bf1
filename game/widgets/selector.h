// CSelector: keyboard navigation over a group of up to 32 image buttons. Tab
// and the arrow keys move a focus (the focused button blinks between its
// normal and hovered looks), the pointer takes the focus over, and Enter or
// a click chooses a button, which the owner reads from `chosen`. A button
// that keys give the focus is armed at the pointer, so that a pointer at rest
// does not take the focus back; one the pointer reaches is not, so the first
// click on it presses it.
#pragma once

#include "game/frame/task.h"
#include "game/frame/task_ref.h"

namespace app {

class CImageButton;

class CSelector : public CTask {
 public:
  static constexpr int kMaxButtons = 32;

  // A group of `count` buttons (at most kMaxButtons): Left and Right move
  // the focus, or Up and Down only when `vertical`, or all four with `both`.
  // No focus, nothing chosen, every entry cleared.
  CSelector(int count, bool vertical, bool both);

  void OnMove() override;

  // Gives button `index` the focus, as owners do for the first button once
  // the group is built: it is hovered and armed at the pointer, the hover
  // sound plays, and focusSet is set.
  void GiveFocus(int index);

  // Enters the button (may be null) into slot `index`; the selector keeps
  // its hover as the focus from then on. The buttons are the owner's: the
  // selector holds checked references to them.
  void SetButton(int index, CImageButton* button);
  // The button of slot `index`; null for an empty slot or a button that has
  // been killed, which the selector passes over.
  CImageButton* Button(int index) const;
  // The owner has given the focus.
  bool focusSet = false;
  // The focused button, -1 for none (the selector then does nothing).
  int focus = -1;
  // The chosen button, -1 until one is chosen; the owner sets it back to -1
  // to let the player choose again.
  int chosen = -1;
  int count;
  bool vertical;
  bool both;

 protected:
  enum class FocusCause { kKeys, kPointer };

  // Hovers the button with the hover sound; a focus given by keys (or by
  // the owner) also arms it at the pointer.
  void Focus(CImageButton& button, FocusCause cause);
  // The focus leaves the focused button for button n (either may be null).
  // Moved by keys, the button left is armed too: the pointer may rest on it.
  void MoveFocus(int n, FocusCause cause);
  // The lowest slot whose button the pointer was over, or went down, in its
  // last move; -1 for none.
  int FirstPointedAt() const;
  int FirstWentDown() const;

 private:
  // The keyboard's step, -2..2: Tab or Up/Down, plus Left/Right.
  int KeyStep() const;
  // The first non-null index from focus stepping by `step`, wrapping.
  int Stepped(int step) const;

  CTaskRef<CImageButton> buttons_[kMaxButtons];
};

}  // namespace app
