// The process-wide table behind GDI object handles. Each kind of object
// (regions, brushes, and whatever later GDI families add) derives from
// GdiObject; DeleteObject frees any of them through the table.
#pragma once

#include <memory>

#include "platform/gdi/region.h"
#include "platform/windef.h"

namespace platform {

class GdiObject {
 public:
  virtual ~GdiObject() = default;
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

// Typed views of region handles, for the window layer.
const Region* FindRegion(HRGN handle);
std::unique_ptr<Region> TakeRegion(HRGN handle);

}  // namespace platform
