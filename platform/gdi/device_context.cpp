/*
 * Implements the GDI device-context calls over DeviceContext objects. The screen context is one
 * static object, and its address serves as its handle. Each memory context is a registered GDI
 * object that starts out holding the stock default bitmap. Each GdiObject's selection count tracks
 * how many context slots hold it. That count lets SelectObject refuse a non-shareable bitmap that
 * is already held, and lets DeleteDC release every selection before it passes the handle to
 * TakeGdiObject. The pixel calls read and write through the selected bitmap's DibFormat.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi32.h"

namespace platform {
namespace {

// The screen context has no pixels: it is the model for compatible
// contexts and answers the screen's resolution.
constexpr int kScreenDpi = 96;
constexpr int kScreenBitsPerPixel = 32;

// A function-local static, so it is built on first use. Nothing in this file selects into it.
DeviceContext& ScreenContext() {
  static DeviceContext screen(true);
  return screen;
}

// FindDeviceContext compares against this address before it looks in the object registry.
HDC ScreenHandle() { return reinterpret_cast<HDC>(&ScreenContext()); }

}  // namespace

// Moves one selection count from the replaced object to the new one. If it is the same object, the
// net change is zero. Answers the old handle, which is null on the slot's first selection.
HGDIOBJ DeviceContext::Select(SelectionSlot slot, HGDIOBJ handle, GdiObject& object) {
  const int index = Index(slot);
  HGDIOBJ previous = selected_[index];
  if (objects_[index]) --objects_[index]->selections;
  selected_[index] = handle;
  objects_[index] = &object;
  ++object.selections;
  return previous;
}

// Every slot ends up empty, so a second call changes no counts.
void DeviceContext::DeselectAll() {
  for (int i = 0; i < static_cast<int>(objects_.size()); ++i) {
    if (objects_[i]) --objects_[i]->selections;
    objects_[i] = nullptr;
    selected_[i] = nullptr;
  }
}

// The cast relies on this slot only ever holding bitmaps, because SelectObject takes the slot from
// the object's own Slot().
DibBitmap* DeviceContext::Bitmap() const {
  return static_cast<DibBitmap*>(objects_[Index(SelectionSlot::kBitmap)]);
}

DeviceContext* FindDeviceContext(HDC dc) {
  if (dc == nullptr) return nullptr;
  if (dc == ScreenHandle()) return &ScreenContext();
  return FindGdiObjectAs<DeviceContext>(dc);
}

}  // namespace platform

using platform::DeviceContext;
using platform::DibBitmap;
using platform::DibFormat;

// Only the desktop (a null window) has a context here; any other window gets null.
HDC GetDC(HWND window) { return window == nullptr ? platform::ScreenHandle() : nullptr; }

// Answers 1 only for the exact pair that GetDC(nullptr) handed out.
int ReleaseDC(HWND window, HDC dc) {
  return window == nullptr && dc == platform::ScreenHandle() ? 1 : 0;
}

// The model is ignored. Each new context holds the stock bitmap, whose selection count rises by
// one.
HDC CreateCompatibleDC(HDC /*model*/) {
  auto context = std::make_unique<DeviceContext>(false);
  HGDIOBJ stock = platform::DefaultBitmap();
  context->Select(platform::SelectionSlot::kBitmap, stock, *platform::FindGdiObject(stock));
  return static_cast<HDC>(platform::AddGdiObject(std::move(context)));
}

// Deselecting first lowers the counts of the bitmap and other objects, so they can be selected
// into another context afterwards.
BOOL DeleteDC(HDC dc) {
  DeviceContext* context = platform::FindGdiObjectAs<DeviceContext>(dc);
  if (!context) return FALSE;
  context->DeselectAll();
  return platform::TakeGdiObject(dc) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = platform::FindGdiObjectAs<DeviceContext>(dc);
  platform::GdiObject* found = platform::FindGdiObject(object);
  if (!context || !found) return nullptr;
  const platform::SelectionSlot slot = found->Slot();
  if (slot == platform::SelectionSlot::kNone) return nullptr;
  // Selecting the object a slot already holds answers it and leaves the counts untouched.
  if (context->Selected(slot) == object) return object;
  // The stock bitmap may sit in any number of contexts; a section in one.
  if (!found->Shareable() && found->selections > 0 && object != platform::DefaultBitmap()) {
    // Example: a section held by context A has a selection count of 1, so selecting it into
    // context B answers null and B keeps its current bitmap.
    return nullptr;
  }
  return context->Select(slot, object, *found);
}

// Clears *bits first, so every failure leaves it null. The new section's pixels are zeroed and
// owned by the bitmap object.
HBITMAP CreateDIBSection(HDC /*dc*/, const BITMAPINFO* info, UINT usage, void** bits,
                         HANDLE /*section*/, DWORD /*offset*/) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS) return nullptr;
  const std::optional<DibFormat> format = DibFormat::Read(info);
  if (!format) return nullptr;
  std::unique_ptr<DibBitmap> bitmap = DibBitmap::Create(*format);
  if (!bitmap) return nullptr;
  if (bits) *bits = bitmap->Bits();
  return static_cast<HBITMAP>(platform::AddGdiObject(std::move(bitmap)));
}

// Gives CLR_INVALID when no bitmap is selected or when the point lies outside it.
COLORREF GetPixel(HDC dc, int x, int y) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  DibBitmap* bitmap = context ? context->Bitmap() : nullptr;
  if (!bitmap || !bitmap->Contains(x, y)) return CLR_INVALID;
  return bitmap->Format().ReadPixel(bitmap->Row(y), x);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  DibBitmap* bitmap = context ? context->Bitmap() : nullptr;
  if (!bitmap || !bitmap->Contains(x, y)) return CLR_INVALID;
  // The top byte of the COLORREF is dropped. The answer is the colour actually stored, such as the
  // nearest palette entry.
  return bitmap->Format().WritePixel(bitmap->Row(y), x, color & 0xFFFFFF);
}

// Copies a rectangle of width by height source pixels to (x, y), pixel by pixel through COLORREF,
// clipped to both bitmaps. The buffer bits holds only the stored rows from first_line to
// first_line + lines - 1; any rectangle row outside that band is skipped.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int x_source, int y_source,
                      UINT first_line, UINT lines, const void* bits, const BITMAPINFO* info,
                      UINT usage) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  DibBitmap* target = context ? context->Bitmap() : nullptr;
  if (!target || !bits || !info || usage != DIB_RGB_COLORS) return 0;
  const std::optional<DibFormat> source = DibFormat::Read(info);
  if (!source || lines == 0) return 0;
  const DibFormat& into = target->Format();
  const auto* data = static_cast<const std::uint8_t*>(bits);
  const std::int64_t columns = std::min<std::int64_t>(width, source->width);
  const std::int64_t rows = std::min<std::int64_t>(height, source->height);
  for (std::int64_t dy = 0; dy < rows; ++dy) {
    const std::int64_t target_y = y + dy;
    if (target_y < 0 || target_y >= into.height) continue;
    // Bottom-up sources count their rectangle from the lower left, in
    // stored order; top-down ones from the top.
    const std::int64_t stored =
        source->top_down ? y_source + dy : y_source + (static_cast<std::int64_t>(rows) - 1 - dy);
    if (stored < first_line || stored >= static_cast<std::int64_t>(first_line) + lines) continue;
    // The offset counts from the first supplied line, in steps of the source's 4-byte-aligned
    // pitch.
    const std::uint8_t* row = data + (stored - first_line) * source->pitch;
    std::uint8_t* target_row = target->Row(static_cast<int>(target_y));
    for (std::int64_t dx = 0; dx < columns; ++dx) {
      const std::int64_t target_x = x + dx, source_x = x_source + dx;
      if (target_x < 0 || target_x >= into.width || source_x < 0 || source_x >= source->width) {
        continue;
      }
      into.WritePixel(target_row, static_cast<int>(target_x),
                      source->ReadPixel(row, static_cast<int>(source_x)));
    }
  }
  // Reports every supplied line as set, whatever the clipping dropped.
  return static_cast<int>(lines);
}

// With no bitmap selected, BITSPIXEL answers the screen's 32 and both resolutions answer 0.
// Otherwise these come from the selected bitmap's format. The DPI is always 96.
int GetDeviceCaps(HDC dc, int index) {
  DeviceContext* context = platform::FindDeviceContext(dc);
  if (!context) return 0;
  const DibBitmap* bitmap = context->Bitmap();
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return platform::kScreenDpi;
    case PLANES: return 1;
    case BITSPIXEL: return bitmap ? bitmap->Format().bits_per_pixel : platform::kScreenBitsPerPixel;
    case HORZRES: return bitmap ? bitmap->Format().width : 0;
    case VERTRES: return bitmap ? bitmap->Format().height : 0;
    default: return 0;
  }
}
