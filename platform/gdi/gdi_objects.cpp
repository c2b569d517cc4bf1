/*
 * Keeps GDI objects behind handles in one mutex-guarded map from counter-made handles to owned
 * objects, while the stock brushes and the default bitmap live in a separate static set whose
 * handles are their own addresses. FindGdiObject answers a stock handle by casting it back and any
 * other by lookup; TakeGdiObject and DeleteObject remove entries from the map. The region calls
 * wrap a Region in a RegionObject, and each region operation answers how complex its result is.
 */
#include "platform/gdi/gdi_objects.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/device_context.h"
#include "platform/gdi/dib_bitmap.h"
#include "platform/gdi32.h"

namespace platform {
namespace {

class RegionObject : public GdiObject {
 public:
  explicit RegionObject(Region region) : region(std::move(region)) {}
  Region region;
};

class StockBrush : public GdiObject {};

struct GdiTable {
  std::mutex mutex;
  std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>> objects;
  // AddGdiObject adds 4 before handing a value out, so the first handle is 0x1004; the counter is
  // only ever increased, never reset.
  std::uintptr_t next_handle = 0x1000;
};

GdiTable& Table() {
  static GdiTable table;
  return table;
}

// Stock objects live outside the table, so DeleteObject cannot free them.
// The 1 x 1 bitmap is what a new memory context holds before the caller
// selects its own.
struct StockObjects {
  StockBrush white, black, null_brush;
  DibBitmap default_bitmap = DibBitmap::MakeDefault();
};

StockObjects& Stock() {
  static StockObjects stock;
  return stock;
}

// A stock object's handle is simply its address, which lets FindGdiObject turn it back into the
// object without the table.
HGDIOBJ HandleOf(GdiObject& object) { return static_cast<void*>(&object); }

bool IsStock(HGDIOBJ handle) {
  StockObjects& stock = Stock();
  return handle == HandleOf(stock.white) || handle == HandleOf(stock.black) ||
         handle == HandleOf(stock.null_brush) || handle == HandleOf(stock.default_bitmap);
}

HRGN AddRegion(Region region) {
  return static_cast<HRGN>(AddGdiObject(std::make_unique<RegionObject>(std::move(region))));
}

// Empty gives NULLREGION, a single rectangle SIMPLEREGION, and anything else COMPLEXREGION.
int Complexity(const Region& region) {
  if (region.IsEmpty()) return NULLREGION;
  return region.IsRectangle() ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HGDIOBJ DefaultBitmap() { return HandleOf(Stock().default_bitmap); }

HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object) {
  GdiTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.next_handle += 4;
  auto handle = reinterpret_cast<HGDIOBJ>(table.next_handle);
  table.objects.emplace(handle, std::move(object));
  return handle;
}

GdiObject* FindGdiObject(HGDIOBJ handle) {
  // Stock handles are answered before the table's lock is taken, by casting the address back.
  if (IsStock(handle)) return static_cast<GdiObject*>(handle);
  GdiTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.objects.find(handle);
  return found == table.objects.end() ? nullptr : found->second.get();
}

std::unique_ptr<GdiObject> TakeGdiObject(HGDIOBJ handle) {
  GdiTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto found = table.objects.find(handle);
  if (found == table.objects.end()) return nullptr;
  std::unique_ptr<GdiObject> object = std::move(found->second);
  table.objects.erase(found);
  return object;
}

const Region* FindRegion(HRGN handle) {
  auto* object = FindGdiObjectAs<RegionObject>(handle);
  return object ? &object->region : nullptr;
}

std::unique_ptr<Region> TakeRegion(HRGN handle) {
  // The type is checked first, so a handle of another kind stays in the table and null is
  // answered; past this line the object is known to be a RegionObject.
  if (!FindRegion(handle)) return nullptr;
  auto object = TakeGdiObject(handle);
  return std::make_unique<Region>(std::move(static_cast<RegionObject&>(*object).region));
}

}  // namespace platform

using platform::Region;

HGDIOBJ GetStockObject(int index) {
  platform::StockObjects& stock = platform::Stock();
  switch (index) {
    case WHITE_BRUSH: return platform::HandleOf(stock.white);
    case BLACK_BRUSH: return platform::HandleOf(stock.black);
    case NULL_BRUSH: return platform::HandleOf(stock.null_brush);
    // Any other stock index answers a null handle.
    default: return nullptr;
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  // Deleting a stock object reports success but frees nothing.
  if (platform::IsStock(object)) return TRUE;
  // Contexts go with DeleteDC; selected objects stay until deselected.
  const platform::GdiObject* found = platform::FindGdiObject(object);
  // Refused while any context holds the object selected, and always for a device context.
  if (found && (found->selections > 0 || dynamic_cast<const platform::DeviceContext*>(found))) {
    return FALSE;
  }
  // An unknown handle answers FALSE.
  return platform::TakeGdiObject(object) ? TRUE : FALSE;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return platform::AddRegion(Region::Rectangle(left, top, right, bottom));
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipse_width,
                        int ellipse_height) {
  return platform::AddRegion(
      Region::RoundRectangle(left, top, right, bottom, ellipse_width, ellipse_height));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  auto* target = platform::FindGdiObjectAs<platform::RegionObject>(destination);
  const Region* a = platform::FindRegion(source1);
  if (!target || !a) return RGN_ERROR;
  // RGN_COPY reads only the first source, so source2 may be any handle here.
  if (mode == RGN_COPY) {
    target->region = *a;
    return platform::Complexity(target->region);
  }
  const Region* b = platform::FindRegion(source2);
  if (!b) return RGN_ERROR;
  Region::Op op;
  switch (mode) {
    case RGN_AND: op = Region::Op::kAnd; break;
    case RGN_OR: op = Region::Op::kOr; break;
    case RGN_XOR: op = Region::Op::kXor; break;
    case RGN_DIFF: op = Region::Op::kDiff; break;
    // An unknown mode leaves the destination unchanged.
    default: return RGN_ERROR;
  }
  target->region = Region::Combine(*a, *b, op);
  return platform::Complexity(target->region);
}

int GetRgnBox(HRGN region, RECT* box) {
  const Region* found = platform::FindRegion(region);
  if (!found || !box) return RGN_ERROR;
  *box = found->Bounds();
  return platform::Complexity(*found);
}
