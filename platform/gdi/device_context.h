// A device context behind an HDC: the screen context, or a memory context
// that draws into the bitmap selected into it. One object of each
// selection slot (bitmap, font, ...) is selected at a time, so the text
// functions draw with the font and into the bitmap of the same context.
#pragma once

#include <array>

#include "platform/gdi/dib_bitmap.h"
#include "platform/gdi/gdi_objects.h"

namespace platform {

class DeviceContext : public GdiObject {
 public:
  explicit DeviceContext(bool screen) : screen_(screen) {}

  bool IsScreen() const { return screen_; }
  // The object selected in the slot, or null.
  HGDIOBJ Selected(SelectionSlot slot) const { return selected_[Index(slot)]; }
  // Puts the object in its slot and answers the one it replaces.
  HGDIOBJ Select(SelectionSlot slot, HGDIOBJ handle, GdiObject& object);
  // Gives every selected object back (their selection counts drop).
  void DeselectAll();

  // The selected bitmap, or null for the screen context.
  DibBitmap* Bitmap() const;

  // How TextOutA draws: the glyphs' colour, and whether the cells behind
  // them are first filled with the background colour (OPAQUE).
  COLORREF text_color = 0x000000;
  COLORREF back_color = 0xFFFFFF;
  int back_mode = 2;  // OPAQUE

 private:
  static int Index(SelectionSlot slot) { return static_cast<int>(slot); }

  bool screen_;
  std::array<HGDIOBJ, static_cast<int>(SelectionSlot::kCount)> selected_{};
  std::array<GdiObject*, static_cast<int>(SelectionSlot::kCount)> objects_{};
};

// The context behind a handle, or null.
DeviceContext* FindDeviceContext(HDC dc);

}  // namespace platform
