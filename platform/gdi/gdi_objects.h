// The process-wide table behind GDI object handles. Each kind of object
// (regions, brushes, and whatever later GDI families add) derives from
// GdiObject; DeleteObject frees any of them through the table.
#pragma once

#include <atomic>
#include <memory>

#include "platform/gdi/region.h"
#include "platform/windef.h"

namespace platform {

// Where an object goes when it is selected into a device context: one
// object of each kind is selected at a time.
enum class SelectionSlot { kNone, kBitmap, kFont, kCount };

class GdiObject {
 public:
  virtual ~GdiObject() = default;
  // kNone for objects that are never selected (regions, contexts).
  virtual SelectionSlot Slot() const { return SelectionSlot::kNone; }
  // Whether a further context may select it while others hold it (a
  // bitmap lives in one context at a time).
  virtual bool Shareable() const { return true; }

  // How many contexts hold the object selected; DeleteObject refuses it
  // while any does. Atomic because the stock bitmap sits in every new
  // memory context, whichever thread made it.
  std::atomic<int> selections = 0;
};

// Takes ownership; the handle is never reused within the process.
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object);

// The object behind a handle, or null for an unknown handle. The pointer
// stays valid until the handle is deleted or taken.
GdiObject* FindGdiObject(HGDIOBJ handle);

template <typename T>
T* FindGdiObjectAs(HGDIOBJ handle) {
  return dynamic_cast<T*>(FindGdiObject(handle));
}

// Removes the handle from the table and hands the object to the caller, as
// when the system takes over a region given to a window. Null when unknown
// or a stock object.
std::unique_ptr<GdiObject> TakeGdiObject(HGDIOBJ handle);

// The stock 1 x 1 bitmap that new memory contexts hold.
HGDIOBJ DefaultBitmap();

// Typed views of region handles, for the window layer.
const Region* FindRegion(HRGN handle);
std::unique_ptr<Region> TakeRegion(HRGN handle);

}  // namespace platform
