// What the scene manager does to the application's window, as one small
// interface: the main game object gives the real window, and a test may
// stand a recording one in front of it.
#pragma once

#include "platform/windef.h"

namespace app {

class ISceneWindow {
 public:
  virtual ~ISceneWindow() = default;
  // Gives the window its region (null: none); the window owns it afterwards.
  virtual void SetRegion(HRGN region) = 0;
  virtual void Show() = 0;
  // Closes the window's input-method editor.
  virtual void CloseIme() = 0;
  // Asks the application to close its window; its thread then stops.
  virtual void RequestClose() = 0;
};

}  // namespace app
