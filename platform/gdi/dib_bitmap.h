// A bitmap behind an HBITMAP: a device-independent section whose zeroed
// pixels this object owns and lends to the caller.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/dib_format.h"
#include "platform/gdi/gdi_objects.h"

namespace platform {

class DibBitmap : public GdiObject {
 public:
  // Null when the pixels would exceed the memory cap.
  static std::unique_ptr<DibBitmap> Create(const DibFormat& format);
  // The 1 x 1 monochrome bitmap that new memory contexts hold.
  static DibBitmap MakeDefault();

  SelectionSlot Slot() const override { return SelectionSlot::kBitmap; }
  bool Shareable() const override { return false; }

  const DibFormat& Format() const { return format_; }
  std::uint8_t* Bits() { return pixels_.get(); }
  // Row `row` counted from the top of the picture.
  std::uint8_t* Row(int row) { return pixels_.get() + format_.RowOffset(row); }
  bool Contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < format_.width && y < format_.height;
  }

 private:
  DibBitmap(const DibFormat& format, std::unique_ptr<std::uint8_t[]> pixels);

  DibFormat format_;
  std::unique_ptr<std::uint8_t[]> pixels_;
};

}  // namespace platform
