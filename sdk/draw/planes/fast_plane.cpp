/*
 * Manages a plane's pixels and keeps the shared `surface` info pointing at them; the pixels are
 * either a DirectDraw surface (offscreen or the screen) or a memory block the plane allocates.
 * CreateSurface picks a memory plane for alpha or oversized requests and a DirectDraw surface
 * otherwise, and each path that makes pixels lists the plane in its display. Pictures are parsed
 * into a memory plane, and decoding runs between StartDecoding and FinishDecoding, so the middle
 * step can run on another thread. ConvertToDisplayFormat rebuilds the plane after a display
 * change, and the `restoring` flag keeps the display's list untouched while it does.
 */
#include "sdk/draw/planes/fast_plane.h"

#include <new>

#include "sdk/core/error_log.h"
#include "sdk/draw/dib_plane.h"
#include "sdk/draw/direct_draw_surface_manager.h"
#include "sdk/draw/image_loader.h"
#include "sdk/draw/planes/fast_draw.h"
#include "sdk/draw/planes/memory_exit.h"
#include "sdk/file/file.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// The largest pixel block a memory plane allocates. Sizes come from image
// headers too, so they are checked before anything is multiplied.
constexpr std::size_t kMaxMemoryPlaneBytes = std::size_t{1} << 30;

// The format an alpha plane takes on a display of `displayType`; ST_NONE
// when the display gives alpha planes no pixels.
SurfaceType AlphaPlaneType(SurfaceType displayType) {
  // Eight-bit displays get RGB555 alpha planes; any other unlisted format answers ST_NONE, which
  // sends CreateSurface to its branch that makes no pixels.
  switch (displayType) {
    case ST_RGB565: return ST_RGB565_ALPHA;
    case ST_8BPP:
    case ST_RGB555: return ST_RGB555_ALPHA;
    case ST_RGB888:
    case ST_XRGB8888: return ST_ARGB8888;
    case ST_BGR888:
    case ST_XBGR8888: return ST_ABGR8888;
    default: return ST_NONE;
  }
}

// Whether a plane of `type` already suits a display of `displayType`.
bool SuitsDisplay(SurfaceType type, SurfaceType displayType) {
  // Unlisted display types, eight-bit among them, accept every plane, so ConvertToDisplayFormat
  // leaves those planes alone.
  switch (displayType) {
    case ST_RGB565: return type == ST_RGB565 || type == ST_RGB565_ALPHA;
    case ST_RGB555: return type == ST_RGB555 || type == ST_RGB555_ALPHA;
    case ST_RGB888:
    case ST_BGR888:
    case ST_XRGB8888:
    case ST_XBGR8888: return type == displayType || type == ST_ARGB8888;
    default: return true;
  }
}

// DirectDraw needs dwSize filled in before a descriptor goes to Lock or CreateSurface; every other
// field starts zeroed.
DDSURFACEDESC SurfaceDesc() {
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof(desc);
  return desc;
}

// Clears `flag` when the scope ends, however it ends.
class FlagScope {
 public:
  // Holds `restoring` true for the length of a rebuild, even on an early return.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// The key starts as the pixel at (0, 0), read once the plane has pixels.
CFastPlane::CFastPlane(CFastDraw* owner) : owner(owner) { ResetColorKey(); }

CFastPlane::~CFastPlane() { Release(); }

CFastDraw* CFastPlane::Display() const { return owner != nullptr ? owner : GetThreadDisplay(); }

void CFastPlane::AddToDisplay() {
  // During a rebuild the plane keeps its place in the display's list, so it is not added again;
  // Release likewise skips removal then.
  if (restoring) return;
  if (CFastDraw* display = Display()) display->AddPlane(this);
}

int CFastPlane::GetSize(int* w, int* h) {
  *w = width;
  *h = height;
  // Answers 1 when no pixels are attached, as after Release, but still writes the size.
  return surface->initialized != 0 ? 0 : 1;
}

int CFastPlane::Resize(int w, int h) {
  if (w == width && h == height) return 0;
  return Create(w, h, false);
}

HDC CFastPlane::BeginPaint() {
  // Only one DC at a time: a second BeginPaint logs, answers null and leaves the first DC held.
  if (paintDC != nullptr) {
    CErrorLog::GetInstance().Out("CFastPlane::EndPaintが呼び出されていないのにBeginPaintが呼び出された");
    return nullptr;
  }
  if (ddSurface == nullptr || FAILED(ddSurface->GetDC(&paintDC))) {
    paintDC = nullptr;
    return nullptr;
  }
  return paintDC;
}

void CFastPlane::EndPaint() {
  if (paintDC == nullptr) {
    CErrorLog::GetInstance().Out("CFastPlane::BeginPaintが呼び出されていないのにEndPaintが呼び出された");
    return;
  }
  // paintDC is cleared only when ReleaseDC succeeds, so after a failure the next BeginPaint is
  // refused.
  if (ddSurface != nullptr && SUCCEEDED(ddSurface->ReleaseDC(paintDC))) paintDC = nullptr;
}

int CFastPlane::AttachSurfaceInfo() {
  const SurfaceType type = CDirectDrawSurfaceManager::GetSurfaceType(ddSurface);
  if (primary) {
    // The screen has no pixels of its own; its format is the display's.
    surface->type = type;
    return 0;
  }
  DDSURFACEDESC desc = SurfaceDesc();
  HRESULT result;
  // Retries while the surface is still being drawn; any other failure marks the info uninitialized
  // and answers 1.
  do {
    result = ddSurface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
  } while (result == DDERR_WASSTILLDRAWING);
  if (result != DD_OK) {
    surface->initialized = 0;
    return 1;
  }
  const SIZE size{width, height};
  // The address and pitch from this single lock stay in `surface` after the Unlock below.
  surface->Init(static_cast<std::uint8_t*>(desc.lpSurface), desc.lPitch, &size, type);
  surface->initialized = 1;
  ddSurface->Unlock(nullptr);
  return 0;
}

int CFastPlane::CreateSurface(int w, int h, bool withAlpha, bool native) {
  // Releasing first means every failure below leaves the plane empty and unlisted.
  Release();
  if (w <= 0 || h <= 0) return 1;
  CFastDraw* display = Display();
  if (display == nullptr) return 1;
  const SurfaceType displayType = display->GetDisplaySurfaceType();
  if (withAlpha) {
    const SurfaceType alphaType = AlphaPlaneType(displayType);
    if (alphaType != ST_NONE) return CreateMemorySurface(w, h, alphaType, true);
    // No alpha format for this display: the plane gets no pixels and stays 0 x 0, but it is marked
    // alpha and listed.
    Clear(nullptr);
    alpha = true;
    AddToDisplay();
    return 0;
  }
  // Release does not clear nativeFormat, so ConvertToDisplayFormat can pass it back when it
  // rebuilds.
  if (native) nativeFormat = true;
  int displayWidth = 0;
  int displayHeight = 0;
  display->GetPrimary()->GetSize(&displayWidth, &displayHeight);
  // The height is compared with the display's width, as the game always
  // did: a plane taller than the screen but not wider still gets a surface.
  if (displayWidth < w || displayWidth < h) {
    // For example, a 1024 x 200 plane on an 800-wide screen becomes a cleared memory plane of the
    // display's format.
    return CreateMemorySurface(w, h, displayType, true);
  }
  width = w;
  height = h;
  IDirectDraw* directDraw = display->GetDirectDraw();
  if (directDraw == nullptr) return 1;
  DDSURFACEDESC desc = SurfaceDesc();
  desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  desc.dwHeight = static_cast<DWORD>(h);
  desc.dwWidth = static_cast<DWORD>(w);
  // systemMemory starts true, so surfaces live in system memory unless SetSystemMemory(false) was
  // called.
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (systemMemory ? DDSCAPS_SYSTEMMEMORY : 0);
  if (FAILED(directDraw->CreateSurface(&desc, &ddSurface, nullptr))) {
    ddSurface = nullptr;
    // ExitForLackOfMemory never returns, so AttachSurfaceInfo below never sees a null surface.
    ExitForLackOfMemory();
  }
  AttachSurfaceInfo();
  Clear(nullptr);
  alpha = false;
  AddToDisplay();
  return 0;
}

int CFastPlane::CreateMemorySurface(int w, int h, SurfaceType type, bool clear) {
  // Depends on the order of the SurfaceType enumerators: only ST_RGB565 through ST_ABGR8888 have
  // pixels, less ST_HOLE.
  const bool usable = type >= ST_RGB565 && type <= ST_ABGR8888 && type != ST_HOLE;
  if (!usable || w <= 0 || h <= 0) return 1;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * Draw::BytesPerPixel(type);
  // The check divides rather than multiplies, so it cannot overflow: with w 1000 at 4 bytes and h
  // 300000, 4000 > 2^30 / 300000 = 3579, and the call answers 1.
  if (rowBytes > kMaxMemoryPlaneBytes / static_cast<std::size_t>(h)) return 1;
  // Made again at its own size and format (a text rendered anew), the
  // plane keeps its memory.
  const bool same = ownsMemory && memory != nullptr && ddSurface == nullptr && width == w &&
                    height == h && surface->type == type;
  // A reused block keeps its old pixels unless `clear` is set.
  if (!same) {
    ReleasePixels();
    // With nothrow, a failed allocation answers 1 instead of throwing; by then the old pixels are
    // already gone.
    memory.reset(new (std::nothrow) std::uint8_t[rowBytes * static_cast<std::size_t>(h)]);
    if (memory == nullptr) return 1;
  }
  width = w;
  height = h;
  const SIZE size{w, h};
  // The pitch is exactly rowBytes: rows are packed with no padding.
  surface->Init(memory.get(), static_cast<std::int32_t>(rowBytes), &size, type);
  surface->initialized = 1;
  // Relies on every alpha type following ST_RGB565_ALPHA in the enumeration.
  alpha = type >= ST_RGB565_ALPHA;
  ownsMemory = true;
  if (clear) Clear(nullptr);
  AddToDisplay();
  return 0;
}

int CFastPlane::CreateDIB(int w, int h, SurfaceType type) {
  // Unlike the CreateSurface path, nothing is cleared.
  return CreateMemorySurface(w, h, type, false);
}

int CFastPlane::Create(int w, int h, bool withAlpha) {
  // Resetting first makes the new key the pixel at (0, 0) of the freshly cleared plane.
  ResetColorKey();
  const int answer = CreateSurface(w, h, withAlpha, false);
  if (answer == 0) UpdateColorKey();
  return answer;
}

void CFastPlane::ReleasePixels() {
  // Leaves the size, fileName and display listing as they are; Release handles those.
  if (ownsMemory) {
    memory.reset();
    ownsMemory = false;
  }
  if (ddSurface != nullptr) {
    ddSurface->Release();
    ddSurface = nullptr;
  }
  surface->initialized = 0;
}

int CFastPlane::Release() {
  ReleasePixels();
  fileName.clear();
  width = 0;
  height = 0;
  if (!restoring) {
    if (CFastDraw* display = Display()) display->RemovePlane(this);
  }
  return 0;
}

int CFastPlane::LoadFile(const std::string& name, SurfaceType type) {
  CFile file;  // outlives the loader, which reads its memory
  if (file.Read(name) != 0) return 1;
  PictureLoad load;
  // A failure in StartDecoding sets load.answer, so Decode does nothing and FinishDecoding hands
  // the answer back.
  StartDecoding(file, type, load);
  load.Decode();
  return FinishDecoding(load);
}

void CFastPlane::StartDecoding(CFile& file, SurfaceType type, PictureLoad& load) {
  GetImageLoaderFactory()->Create(load.loader);
  if (load.loader->Load(&file) != 0) {
    load.answer = 2;
    return;
  }
  // A picture with alpha is loaded into the alpha form of the requested type.
  if (load.loader->HasAlpha()) type = GetAlphaSurfaceType(type);
  if (load.loader->GetSize(&load.width, &load.height) != 0 || CreateDIB(load.width, load.height, type) != 0 ||
      surface->Lock() != 0) {
    load.answer = -3;
    return;
  }
  load.target = surface.Get();
}

void CFastPlane::PictureLoad::Decode() {
  // decoded stays -1 when the load has already ended.
  if (answer == 0) decoded = loader->Decode(*target);
}

int CFastPlane::FinishDecoding(PictureLoad& load) {
  if (load.answer != 0) return load.answer;
  surface->Unlock();
  // 0 means the loader wrote the pixels itself; any other result falls back to drawing with GDI.
  if (load.decoded == 0) return 0;
  // A picture that only GDI can draw goes through a 24-bit section.
  CDIBPlane section;
  if (section.Create(load.width, load.height, 24, false) != 0) return -4;
  if (load.loader->Draw(section.GetDC()) != 0) {
    Clear(nullptr);
    return -5;
  }
  // Null point, sizes and clip copy the whole section to the plane's top-left corner.
  const BltInfo placement{nullptr, nullptr, nullptr, nullptr, BP_LEFT_TOP};
  return Blt(BltCommand{BLT_COPY, section.GetSurfaceInfo(), &placement, nullptr});
}

int CFastPlane::LoadKeepColorKey(const std::string& name) {
  // Release clears fileName, so it is saved and restored together with the key settings.
  const std::string keptName = fileName;
  const std::uint8_t keptByPosition = keyByPosition;
  const std::int32_t keptX = keyX;
  const std::int32_t keptY = keyY;
  const std::uint32_t keptColor = keyColor;
  Release();
  fileName = keptName;
  keyByPosition = keptByPosition;
  keyX = keptX;
  keyY = keptY;
  keyColor = keptColor;
  if (name == "#notdefined#") return 0;
  // The picture's own type is asked for; CreateMemorySurface accepts ST_ARGB8888 directly.
  const int answer = LoadFile(name, ST_ARGB8888);
  if (answer != 0) return answer;
  // A key set by position is re-read from the new pixels here.
  UpdateColorKey();
  return 0;
}

int CFastPlane::Load(const std::string& name) {
  Release();
  ResetColorKey();
  const int answer = LoadKeepColorKey(name);
  // Set after the load, because LoadKeepColorKey restores the name Release had just cleared.
  fileName = name;
  return answer;
}

void CFastPlane::StartLoad(const std::string& name, CFile* file, PictureLoad& load) {
  Release();
  ResetColorKey();
  load.name = name;
  if (file == nullptr) {
    // Answer 1 makes Decode skip and makes FinishDecoding return 1 without touching the surface.
    load.answer = 1;
  } else {
    StartDecoding(*file, ST_ARGB8888, load);
  }
}

int CFastPlane::FinishLoad(PictureLoad& load) {
  const int answer = FinishDecoding(load);
  if (answer == 0) UpdateColorKey();
  fileName = load.name;
  return answer;
}

int CFastPlane::ConvertToDisplayFormat() {
  // `restoring` stays true until return, so the Release and Create calls below leave the display's
  // plane list alone.
  FlagScope rebuilding(restoring);
  if (GetSurfaceType() == ST_NONE) return 0;
  const bool lost = ddSurface != nullptr && ddSurface->IsLost() == DDERR_SURFACELOST;
  if (!lost) {
    CFastDraw* display = Display();
    const SurfaceType displayType = display != nullptr ? display->GetDisplaySurfaceType() : ST_NONE;
    // A surface that is not lost and already suits the display needs nothing.
    if (displayType == ST_NONE || SuitsDisplay(GetSurfaceType(), displayType)) return 0;
  }
  // Copies: the rebuild releases the plane, which clears these members.
  const int w = width;
  const int h = height;
  const bool withAlpha = alpha;
  const bool native = nativeFormat;
  const std::string name = fileName;
  // Contents are carried through a temporary plane; if either copy fails, the plane is reloaded or
  // recreated below.
  if (keepContents) {
    if (w == 0 || h == 0) {
      UpdateColorKey();
      return 0;
    }
    // The temporary plane belongs to the thread's display and is released when it goes out of
    // scope.
    CFastPlane saved(GetThreadDisplay());
    if (saved.Create(w, h, IsAlphaSurface()) != 0) ExitForLackOfMemory();
    if (saved.BltPlane(this, 0, 0) == 0) {
      CreateSurface(w, h, withAlpha, native);
      if (BltPlane(&saved, 0, 0) == 0) {
        UpdateColorKey();
        return 0;
      }
    }
  }
  int answer = 0;
  // The plane is reloaded from its file when it has one, and otherwise recreated blank at the same
  // size.
  if (!name.empty()) {
    answer = LoadKeepColorKey(name);
  } else if (w != 0 && h != 0) {
    CreateSurface(w, h, withAlpha, native);
  }
  UpdateColorKey();
  // Answers are ORed, so any non-zero answer from the load or the text redraw shows.
  return answer | UpdateText();
}

counted_ptr<CPlaneBase> CFastPlane::CreateEmptyPlane() {
  return counted_ptr<CPlaneBase>(new CFastPlane(Display()), true);
}

int CFastPlane::CreatePrimary(bool* flipRequest, int w, int h) {
  // Set before anything else so AttachSurfaceInfo takes the screen path; nothing here clears it
  // again.
  primary = true;
  Release();
  ResetColorKey();
  CFastDraw* display = Display();
  IDirectDraw* directDraw = display != nullptr ? display->GetDirectDraw() : nullptr;
  if (directDraw == nullptr) return 1;
  *flipRequest = false;
  DDSURFACEDESC desc = SurfaceDesc();
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (FAILED(directDraw->CreateSurface(&desc, &ddSurface, nullptr))) {
    ddSurface = nullptr;
    CErrorLog::GetInstance().Out("CFastPlane::CreatePrimaryに失敗");
    ExitForLackOfMemory();
  }
  // A zero width or height takes the display's size instead.
  if (w != 0 && h != 0) {
    width = w;
    height = h;
  } else {
    display->GetSize(&width, &height);
  }
  AttachSurfaceInfo();
  UpdateColorKey();
  return 0;
}

int CFastPlane::CreateSecondary(CFastPlane* primaryPlane, bool*) {
  Release();
  ResetColorKey();
  CFastDraw* display = Display();
  if (display == nullptr || display->GetDirectDraw() == nullptr) return 1;
  int w = 0;
  int h = 0;
  // The composing plane matches the screen's size and then goes through the ordinary surface path.
  primaryPlane->GetSize(&w, &h);
  if (CreateSurface(w, h, false, false) != 0) ExitForLackOfMemory();
  UpdateColorKey();
  return 0;
}

}  // namespace tamskGameSDK3rd::Draw
