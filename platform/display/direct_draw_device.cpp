// The DirectDraw device in memory. Offscreen surfaces are XRGB8888 blocks
// that stay at one address until their last release, so the drawing layer
// may keep the pointer a Lock gave it. The primary surface has no memory of
// its own: a copy onto it presents that rectangle in a window, through the
// window layer's back end (a streaming texture under SDL2, a kept frame when
// headless).
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/ddraw.h"
#include "platform/display/display_device_control.h"
#include "platform/kernel/com_object.h"
#include "platform/page_advice.h"
#include "platform/user32.h"
#include "platform/window/video_backend.h"
#include "platform/window/window_frame.h"

namespace platform::display {
namespace {

// Each pixel is one 32-bit XRGB word and rows are packed, so a 640-pixel row is 2560 bytes.
constexpr int kBytesPerPixel = 4;
// A surface side beyond this is refused as out of memory.
constexpr DWORD kMaxSide = 16384;

class Surface;

// What the device shares between its objects and the test controls.
struct DeviceState {
  // Guards the three fields below; Present takes it only after PresentWindowFrame has returned.
  std::mutex mutex;
  DeviceSwitches switches;
  // Each live Surface, added by its constructor and removed by its destructor, so the device
  // destructor and LoseAllSurfaces can reach them all.
  std::set<Surface*> surfaces;
  // Appended by Present for each copy that reached a window, drained by TakePresentations.
  std::vector<Presentation> presentations;
};

// Built on first use and shared by every device and surface of the process.
DeviceState& State() {
  static DeviceState state;
  return state;
}

// A copy taken under the lock, so the caller reads a consistent set of switches without holding
// it; Lock, which must count down still_drawing_locks, works on the shared value instead.
DeviceSwitches Switches() {
  std::lock_guard lock(State().mutex);
  return State().switches;
}

// Rectangles are half-open and must be non-empty and inside the surface: on 640 x 480, {0, 0, 640,
// 480} passes, while {5, 5, 5, 10} (no width) or {0, 0, 641, 480} fails.
bool ValidRect(const RECT& rect, LONG width, LONG height) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
         rect.right <= width && rect.bottom <= height;
}

// Remembers one window for a windowed Blt onto the primary; null clears it, any other handle must
// name a live window, and the flags are ignored.
class Clipper final : public ComObject<IDirectDrawClipper> {
 public:
  HRESULT SetHWnd(DWORD, HWND window) override {
    if (window != nullptr && !IsWindow(window)) return DDERR_INVALIDPARAMS;
    window_ = window;
    return DD_OK;
  }
  HRESULT GetHWnd(HWND* window) override {
    if (window == nullptr) return DDERR_INVALIDPARAMS;
    *window = window_;
    return DD_OK;
  }

 protected:
  const IID& Identity() const override { return IID_IUnknown; }

 private:
  HWND window_ = nullptr;
};

class DirectDraw;

class Surface final : public ComObject<IDirectDrawSurface> {
 public:
  // An offscreen surface of width x height, or the primary (no memory) that
  // presents into the windows of `device`'s cooperative level and clipper.
  Surface(DirectDraw* device, bool primary, LONG width, LONG height, DWORD caps)
      : device_(device), primary_(primary), width_(width), height_(height), caps_(caps) {
    // Only an offscreen surface owns memory; the primary's memory_ stays null, which is why Lock
    // refuses the primary and Copy and Present refuse it as a source.
    if (!primary_) {
      // The new memory is cleared whole at once: mapped in together, its
      // pages cost about half of a fault each.
      const std::size_t bytes = static_cast<std::size_t>(Pitch()) * height;
      // make_unique_for_overwrite leaves the bytes uninitialised; the fill_n below is what makes a
      // new surface black.
      memory_ = std::make_unique_for_overwrite<std::uint8_t[]>(bytes);
      PopulatePages(memory_.get(), bytes);
      std::fill_n(memory_.get(), bytes, std::uint8_t{0});
    }
    std::lock_guard lock(State().mutex);
    State().surfaces.insert(this);
  }

  // Called by LoseAllSurfaces under the state mutex; the flag stays until Restore.
  void MarkLost() { lost_ = true; }
  // Clears the pointer only when it names the device being destroyed, so surfaces of another
  // device keep theirs.
  void DetachDevice(const DirectDraw* device) {
    if (device_ == device) device_ = nullptr;
  }
  bool primary() const { return primary_; }
  // Rows carry no padding; Lock and GetSurfaceDesc report this same value.
  LONG Pitch() const { return width_ * kBytesPerPixel; }
  // Byte address of (x, y): on a 640-wide surface (10, 20) is 20 * 2560 + 10 * 4 = 51240 bytes in.
  // Callers validate the point first.
  std::uint8_t* Pixel(LONG x, LONG y) { return memory_.get() + y * Pitch() + x * kBytesPerPixel; }
  RECT Whole() const { return RECT{0, 0, width_, height_}; }

  // The caller must set dwSize; every surface reports 32 bits per pixel, and only an offscreen one
  // adds a pitch, since the primary has nothing to address.
  HRESULT GetSurfaceDesc(DDSURFACEDESC* desc) override {
    if (desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC)) return DDERR_INVALIDPARAMS;
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc->dwWidth = static_cast<DWORD>(width_);
    desc->dwHeight = static_cast<DWORD>(height_);
    desc->ddsCaps.dwCaps = caps_;
    desc->ddpfPixelFormat = DDPIXELFORMAT{sizeof(DDPIXELFORMAT), DDPF_RGB, 32, 0x00FF0000,
                                          0x0000FF00, 0x000000FF};
    if (!primary_) {
      desc->dwFlags |= DDSD_PITCH;
      desc->lPitch = Pitch();
    }
    return DD_OK;
  }

  // A bad desc, a lost surface, the primary and a second lock all fail before the still-drawing
  // count is touched, so only a Lock past those checks uses up one refusal. With
  // still_drawing_locks at 2 the first two such calls answer DDERR_WASSTILLDRAWING and the third
  // proceeds.
  HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD, HANDLE) override {
    if (desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC)) return DDERR_INVALIDPARAMS;
    if (lost_) return DDERR_SURFACELOST;
    if (primary_) return DDERR_CANTLOCKSURFACE;
    if (locked_) return DDERR_SURFACEBUSY;
    {
      std::lock_guard lock(State().mutex);
      if (State().switches.still_drawing_locks > 0) {
        --State().switches.still_drawing_locks;
        return DDERR_WASSTILLDRAWING;
      }
    }
    // A null rect locks the whole surface; lpSurface then points at the rectangle's top-left while
    // lPitch stays the full row, so the caller steps rows by Pitch().
    const RECT area = rect != nullptr ? *rect : Whole();
    if (!ValidRect(area, width_, height_)) return DDERR_INVALIDRECT;
    GetSurfaceDesc(desc);
    desc->dwFlags |= DDSD_LPSURFACE;
    desc->lpSurface = Pixel(area.left, area.top);
    // One lock at a time per surface, whatever rectangle it covered; the flags and event handle
    // are ignored.
    locked_ = true;
    return DD_OK;
  }

  // The pointer is not checked; any call while locked ends the lock.
  HRESULT Unlock(LPVOID) override {
    if (!locked_) return DDERR_NOTLOCKED;
    locked_ = false;
    return DD_OK;
  }

  HRESULT IsLost() override { return lost_ ? DDERR_SURFACELOST : DD_OK; }
  // Clears the lost state only; the pixels are kept as they were.
  HRESULT Restore() override {
    lost_ = false;
    return DD_OK;
  }

  HRESULT Blt(RECT* dest_rect, IDirectDrawSurface* source, RECT* source_rect, DWORD,
              LPVOID) override;
  HRESULT BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, RECT* source_rect,
                  DWORD) override;

  // AddRef comes before Release so that setting the clipper already held cannot drop its count to
  // zero in between.
  HRESULT SetClipper(IDirectDrawClipper* clipper) override {
    if (clipper != nullptr) clipper->AddRef();
    if (clipper_ != nullptr) clipper_->Release();
    clipper_ = clipper;
    return DD_OK;
  }
  // No surface ever hands out a device context, so GDI drawing onto a surface always fails.
  HRESULT GetDC(HDC*) override { return DDERR_CANTCREATEDC; }
  HRESULT ReleaseDC(HDC) override { return DDERR_INVALIDPARAMS; }

 protected:
  const IID& Identity() const override { return IID_IUnknown; }
  // Gives back the clipper reference and leaves the registry, so a later LoseAllSurfaces or device
  // destructor no longer touches this object.
  ~Surface() override {
    SetClipper(nullptr);
    std::lock_guard lock(State().mutex);
    State().surfaces.erase(this);
  }

 private:
  // Copies `from` of `source` so that its top-left corner lands on (x, y).
  HRESULT Copy(Surface* source, const RECT& from, LONG x, LONG y, bool fast);
  HRESULT Present(Surface* source, const RECT& from, HWND window, POINT client, bool fast);

  // Not a counted reference: the device's destructor nulls it, after which a copy onto the primary
  // finds a window only through the clipper.
  DirectDraw* device_;
  const bool primary_;
  const LONG width_;
  const LONG height_;
  const DWORD caps_;
  std::unique_ptr<std::uint8_t[]> memory_;
  // Set by Lock, cleared by Unlock; a second Lock in between answers DDERR_SURFACEBUSY.
  bool locked_ = false;
  bool lost_ = false;
  // Holds one reference from SetClipper until it is replaced or the surface is destroyed.
  IDirectDrawClipper* clipper_ = nullptr;
};

class DirectDraw final : public ComObject<IDirectDraw> {
 public:
  // Each object initialises once. DDCREATE_EMULATIONONLY is checked against refuse_emulation_only;
  // any other driver value, null included, against refuse_default_driver.
  HRESULT Initialize(GUID* driver) override {
    if (initialized_) return DDERR_ALREADYINITIALIZED;
    const DeviceSwitches switches = Switches();
    const bool refused = driver == DDCREATE_EMULATIONONLY ? switches.refuse_emulation_only
                                                          : switches.refuse_default_driver;
    if (refused) return DDERR_GENERIC;
    initialized_ = true;
    return DD_OK;
  }

  // DDSCL_EXCLUSIVE and DDSCL_FULLSCREEN must come together or not at all; only the exclusive
  // level needs a live window. A refused level leaves the previous one in place.
  HRESULT SetCooperativeLevel(HWND window, DWORD flags) override {
    if (!initialized_) return DDERR_NOTINITIALIZED;
    const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    if (exclusive != ((flags & DDSCL_FULLSCREEN) != 0)) return DDERR_INVALIDPARAMS;
    if (exclusive && !IsWindow(window)) return DDERR_INVALIDPARAMS;
    const DeviceSwitches switches = Switches();
    if (exclusive ? switches.refuse_full_screen : switches.refuse_windowed) {
      return DDERR_NOEXCLUSIVEMODE;
    }
    exclusive_ = exclusive;
    window_ = window;
    return DD_OK;
  }

  // Only the size is kept; the depth is checked but surfaces stay 32-bit. After
  // SetDisplayMode(640, 480, 8) the next primary is 640 x 480 XRGB8888, while a primary already
  // made keeps its size.
  HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bits_per_pixel) override {
    if (!initialized_) return DDERR_NOTINITIALIZED;
    if (!exclusive_) return DDERR_NOEXCLUSIVEMODE;
    const bool known_depth = bits_per_pixel == 8 || bits_per_pixel == 16 ||
                             bits_per_pixel == 24 || bits_per_pixel == 32;
    if (!known_depth || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
      return DDERR_INVALIDMODE;
    }
    mode_ = SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
    return DD_OK;
  }

  // With mode_ back at zero the next primary takes the screen size again.
  HRESULT RestoreDisplayMode() override {
    if (!initialized_) return DDERR_NOTINITIALIZED;
    mode_ = SIZE{0, 0};
    return DD_OK;
  }

  // *surface is nulled right after its own check, so every later failure leaves the caller a null
  // pointer.
  HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** surface,
                        IUnknown* outer) override {
    if (surface == nullptr) return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    if (!initialized_) return DDERR_NOTINITIALIZED;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    if (desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC) ||
        (desc->dwFlags & DDSD_CAPS) == 0) {
      return DDERR_INVALIDPARAMS;
    }
    const DeviceSwitches switches = Switches();
    const DWORD caps = desc->ddsCaps.dwCaps;
    if ((caps & DDSCAPS_PRIMARYSURFACE) != 0) {
      if (switches.refuse_primary) return DDERR_OUTOFMEMORY;
      // The primary ignores DDSD_WIDTH and DDSD_HEIGHT: its size is the mode set last, else the
      // screen's.
      const SIZE size = mode_.cx != 0 ? mode_ : Video().ScreenSize();
      *surface = new Surface(this, true, size.cx, size.cy, caps);
      return DD_OK;
    }
    const DWORD size_flags = DDSD_WIDTH | DDSD_HEIGHT;
    if ((desc->dwFlags & size_flags) != size_flags || desc->dwWidth == 0 ||
        desc->dwHeight == 0) {
      return DDERR_INVALIDPARAMS;
    }
    // A side above kMaxSide answers out of memory rather than invalid parameters, the same result
    // refuse_offscreen gives.
    if (switches.refuse_offscreen || desc->dwWidth > kMaxSide || desc->dwHeight > kMaxSide) {
      return DDERR_OUTOFMEMORY;
    }
    *surface = new Surface(this, false, static_cast<LONG>(desc->dwWidth),
                           static_cast<LONG>(desc->dwHeight), caps);
    return DD_OK;
  }

  HRESULT CreateClipper(DWORD, IDirectDrawClipper** clipper, IUnknown* outer) override {
    if (clipper == nullptr) return DDERR_INVALIDPARAMS;
    *clipper = nullptr;
    if (!initialized_) return DDERR_NOTINITIALIZED;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    *clipper = new Clipper;
    return DD_OK;
  }

  // The window that a copy onto the primary shows in: the clipper's when
  // windowed, the exclusive window in full screen.
  HWND exclusive_window() const { return exclusive_ ? window_ : nullptr; }

 protected:
  const IID& Identity() const override { return IID_IDirectDraw; }
  // Holding the state mutex keeps surfaces from being created or destroyed while their
  // back-pointers are cleared.
  ~DirectDraw() override {
    // Surfaces may outlive their device; they then present nothing.
    std::lock_guard lock(State().mutex);
    for (Surface* surface : State().surfaces) surface->DetachDevice(this);
  }

 private:
  bool initialized_ = false;
  bool exclusive_ = false;
  HWND window_ = nullptr;
  // A zero width means no mode is set.
  SIZE mode_{0, 0};
};

// Sizes must match exactly, and a null rectangle stands for its whole surface, so a 320 x 240
// source with both rects null onto a 640 x 480 offscreen target fails with DDERR_INVALIDRECT.
HRESULT Surface::Blt(RECT* dest_rect, IDirectDrawSurface* source, RECT* source_rect, DWORD,
                     LPVOID) {
  if (source == nullptr) return DDERR_INVALIDPARAMS;
  auto* from_surface = static_cast<Surface*>(source);
  const RECT from = source_rect != nullptr ? *source_rect : from_surface->Whole();
  const RECT to = dest_rect != nullptr ? *dest_rect : Whole();
  if (to.right - to.left != from.right - from.left || to.bottom - to.top != from.bottom - from.top) {
    return DDERR_INVALIDRECT;  // this device copies, it does not stretch
  }
  if (!primary_) return Copy(from_surface, from, to.left, to.top, false);
  HWND window = nullptr;
  // The clipper's window wins; without one, the exclusive window in full screen, else none.
  if (clipper_ != nullptr) clipper_->GetHWnd(&window);
  if (window == nullptr && device_ != nullptr) window = device_->exclusive_window();
  POINT origin{0, 0};
  // dest_rect is in screen coordinates: with the client origin at screen (100, 50), a destination
  // top-left of (110, 60) lands at client (10, 10). Without a window the offset stays zero.
  if (window != nullptr) ClientToScreen(window, &origin);
  return Present(from_surface, from, window, POINT{to.left - origin.x, to.top - origin.y}, false);
}

// Unlike Blt, x and y are taken as client coordinates and the clipper is not consulted: only the
// exclusive window receives the picture.
HRESULT Surface::BltFast(DWORD x, DWORD y, IDirectDrawSurface* source, RECT* source_rect,
                         DWORD) {
  if (source == nullptr) return DDERR_INVALIDPARAMS;
  auto* from_surface = static_cast<Surface*>(source);
  const RECT from = source_rect != nullptr ? *source_rect : from_surface->Whole();
  const auto left = static_cast<LONG>(x);
  const auto top = static_cast<LONG>(y);
  if (!primary_) return Copy(from_surface, from, left, top, true);
  HWND window = device_ != nullptr ? device_->exclusive_window() : nullptr;
  return Present(from_surface, from, window, POINT{left, top}, true);
}

// The destination is the source size placed at (x, y): from {0, 0, 32, 16} at (100, 50) gives
// {100, 50, 132, 66}, which must fit this surface. Both rectangles are checked before any byte
// moves, so a failure changes nothing.
HRESULT Surface::Copy(Surface* source, const RECT& from, LONG x, LONG y, bool) {
  if (source->primary_) return DDERR_INVALIDPARAMS;
  if (lost_ || source->lost_) return DDERR_SURFACELOST;
  if (!ValidRect(from, source->width_, source->height_)) return DDERR_INVALIDRECT;
  const RECT to{x, y, x + from.right - from.left, y + from.bottom - from.top};
  if (!ValidRect(to, width_, height_)) return DDERR_INVALIDRECT;
  const auto row_bytes = static_cast<std::size_t>(to.right - to.left) * kBytesPerPixel;
  // One memmove per row, since the two surfaces may have different pitches and the rectangle
  // covers only part of each row.
  for (LONG row = 0; row < to.bottom - to.top; ++row) {
    std::memmove(Pixel(to.left, to.top + row), source->Pixel(from.left, from.top + row), row_bytes);
  }
  return DD_OK;
}

// Errors are checked before the window, so a bad rect or lost surface fails even with nowhere to
// show; with no live window the call succeeds and records nothing.
HRESULT Surface::Present(Surface* source, const RECT& from, HWND window, POINT client, bool fast) {
  if (source->primary_) return DDERR_INVALIDPARAMS;
  if (lost_ || source->lost_) return DDERR_SURFACELOST;
  if (!ValidRect(from, source->width_, source->height_)) return DDERR_INVALIDRECT;
  if (window == nullptr || !IsWindow(window)) return DD_OK;  // nowhere to show it
  // The view points into the source's memory with its full pitch; no copy is made here.
  const FrameView view{source->Pixel(from.left, from.top), source->Pitch(), from.right - from.left,
                       from.bottom - from.top, FramePixelFormat::kXrgb8888};
  PresentWindowFrame(window, view, client.x, client.y);
  std::lock_guard lock(State().mutex);
  // The recorded rectangle is the client position plus the source size.
  State().presentations.push_back(Presentation{
      window, RECT{client.x, client.y, client.x + view.width, client.y + view.height}, fast});
  return DD_OK;
}

}  // namespace

// Replaces every switch at once, including any still_drawing_locks count left over.
void SetDeviceSwitches(const DeviceSwitches& switches) {
  std::lock_guard lock(State().mutex);
  State().switches = switches;
}

// Surfaces created afterwards start unlost; each lost one stays so until its own Restore.
void LoseAllSurfaces() {
  std::lock_guard lock(State().mutex);
  for (Surface* surface : State().surfaces) surface->MarkLost();
}

// Leaves the list empty, so each presentation is returned once.
std::vector<Presentation> TakePresentations() {
  std::lock_guard lock(State().mutex);
  return std::exchange(State().presentations, {});
}

// Live surfaces are untouched: their lost flags and pixels stay.
void ResetDevice() {
  std::lock_guard lock(State().mutex);
  State().switches = DeviceSwitches{};
  State().presentations.clear();
}

}  // namespace platform::display

namespace platform::detail {

// refuse_creation is checked before anything is allocated. Release follows QueryInterface whatever
// it answered, leaving the caller with the reference QueryInterface gave, if any.
HRESULT CreateDirectDrawObject(REFIID interface_id, void** object) {
  if (display::Switches().refuse_creation) return E_FAIL;
  auto* device = new display::DirectDraw;
  const HRESULT result = device->QueryInterface(interface_id, object);
  device->Release();
  return result;
}

}  // namespace platform::detail
