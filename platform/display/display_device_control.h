// What a test does to the DirectDraw device in memory: make its calls fail
// the way a real device may, take the surfaces' memory away, and read back
// each presentation. Tests only; the game never includes it.
#pragma once

#include <vector>

#include "platform/windef.h"

namespace platform::display {

// Every switch off (the default) lets the device work.
struct DeviceSwitches {
  bool refuse_creation = false;       // CoCreateInstance fails
  bool refuse_emulation_only = false; // Initialize(DDCREATE_EMULATIONONLY) fails
  bool refuse_default_driver = false; // Initialize(null) fails
  bool refuse_full_screen = false;    // the exclusive level fails
  bool refuse_windowed = false;       // the normal level fails
  bool refuse_primary = false;        // CreateSurface of the primary fails
  bool refuse_offscreen = false;      // CreateSurface of an offscreen surface fails
  int still_drawing_locks = 0;        // so many Locks answer DDERR_WASSTILLDRAWING first
};

// One copy onto the primary surface.
struct Presentation {
  HWND window = nullptr;
  RECT client_rect{};  // where the picture went, in the window's client area
  bool fast = false;   // BltFast (full screen) rather than Blt (windowed)
};

void SetDeviceSwitches(const DeviceSwitches& switches);
// Marks every live surface lost, as a mode change by another program would.
void LoseAllSurfaces();
// The presentations since the last call, oldest first.
std::vector<Presentation> TakePresentations();
// Switches off and no presentation recorded.
void ResetDevice();

}  // namespace platform::display
