// DirectInput codes of the keys the widgets read.
#pragma once

namespace app {

enum WidgetKey : int {
  KEY_TAB = 0x0F,
  KEY_LEFT_SHIFT = 0x2A,
  KEY_RIGHT_SHIFT = 0x36,
  KEY_ENTER = 0x1C,
  KEY_PAD_ENTER = 0x9C,
  KEY_SPACE = 0x39,
  KEY_UP = 0xC8,
  KEY_DOWN = 0xD0,
  KEY_LEFT = 0xCB,
  KEY_RIGHT = 0xCD,
};

}  // namespace app
