// The mouse as screens see it. Buttons travel as one integer: bit 0 the
// right button, bit 1 the left button.
#pragma once

namespace tamskGameSDK3rd {

class IMouseInput {
 public:
  static constexpr int kRightButton = 1;
  static constexpr int kLeftButton = 2;

  virtual int GetXY(int& x, int& y) = 0;
  virtual bool IsRButton() = 0;
  virtual bool IsLButton() = 0;
  virtual int GetInfo(int& x, int& y, int& buttons) = 0;
  // Each push: down now and up before; returns the left push.
  virtual bool GetButtonPush(bool& leftPush, bool& rightPush) = 0;
  virtual bool Reset() = 0;
  // Moves the system cursor to a position in the window's coordinates.
  virtual int SetXY(int x, int y) = 0;
  // When set, the buttons stay as they are while the cursor is outside the
  // window's client area.
  virtual void SetKeepOutside(bool keep) = 0;
  virtual ~IMouseInput() = default;
};

}  // namespace tamskGameSDK3rd
