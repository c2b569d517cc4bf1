// CButtonNotify: the one slot through which an owner tells a button that it
// has the keyboard focus, so that it blinks.
#pragma once

namespace app {

class CButtonNotify {
 public:
  virtual ~CButtonNotify() = default;
  // Buttons that can blink store the value; the default ignores it.
  virtual void SetBlink(bool blink) { (void)blink; }
};

}  // namespace app
