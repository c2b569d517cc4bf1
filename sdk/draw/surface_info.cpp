/*
 * Implements CSurfaceInfo's locking, description and pixel reading. Lock and Unlock keep the
 * locked flag and delegate to lockCallback. GetPixel wraps each read in that lock and finds the
 * reader for the surface's type in a compile-time table indexed by type code. Init sets the
 * description and builds the 16-bit level tables when a surface needs them.
 */
#include "sdk/draw/surface_info.h"

#include <algorithm>
#include <array>
#include <utility>

#include "sdk/core/exceptions.h"
#include "sdk/draw/blend_tables.h"
#include "sdk/draw/pixel_format.h"

namespace tamskGameSDK3rd::Draw {
namespace {

using PixelReader = std::uint32_t (*)(const std::uint8_t*);

// Colour formats read through their PixelFormat; a palette index reads as 0; formats with neither
// get null, which GetPixel answers with -2.
template <SurfaceType T>
constexpr PixelReader ReaderOf() {
  if constexpr (PixelFormat<T>::kHasColor) {
    return &PixelFormat<T>::ReadArgb;
  } else if constexpr (PixelFormat<T>::kColor == ColorLayout::Palette) {
    return [](const std::uint8_t*) -> std::uint32_t { return 0; };
  } else {
    return nullptr;
  }
}

// Expands one ReaderOf per code from 0 to 13 in order, so kReaders[type] is that type's reader.
template <int... Types>
constexpr std::array<PixelReader, kSurfaceTypeCount> MakeReaders(
    std::integer_sequence<int, Types...>) {
  return {ReaderOf<static_cast<SurfaceType>(Types)>()...};
}

constexpr auto kReaders = MakeReaders(std::make_integer_sequence<int, kSurfaceTypeCount>{});

}  // namespace

CSurfaceInfo::CSurfaceInfo() : lockCallback(new ISurfaceLock, true) {}

int CSurfaceInfo::Lock() {
  if (!initialized) {
    return -1;
  }
  if (locked) {
    throw OKR::CRuntimeException("２重Lock(CSurfaceInfo::Lock)");
  }
  // The flag is set before the callback runs and cleared again only on failure.
  locked = 1;
  const int answer = lockCallback->Lock();
  if (answer != 0) {
    locked = 0;  // nobody unlocks a surface whose lock failed
  }
  return answer;
}

int CSurfaceInfo::Unlock() {
  if (!initialized) {
    return -1;
  }
  if (!locked) {
    throw OKR::CRuntimeException("２重UnlockCSurfaceInfo::Unlock");
  }
  // The flag is cleared before the callback runs, so the surface counts as unlocked even when the
  // callback fails.
  locked = 0;
  return lockCallback->Unlock();
}

void CSurfaceInfo::Init(std::uint8_t* firstRow, std::int32_t rowPitch, const SIZE* size,
                        SurfaceType pixelType) {
  pixels = firstRow;
  pitch = rowPitch;
  width = size->cx;
  height = size->cy;
  type = pixelType;
  initialized = 1;
  // Only drawing onto 16-bit colour reads the level tables, so they are
  // built with the first such surface rather than when the display starts.
  if (IsKnownSurfaceType(pixelType) && (kPixelFormats[pixelType].color == ColorLayout::Rgb565 ||
                                        kPixelFormats[pixelType].color == ColorLayout::Rgb555)) {
    EnsureLevelTables();
  }
}

int CSurfaceInfo::GetPixel(int x, int y, std::uint32_t* out) {
  // On a surface that is already locked, Lock throws rather than answering.
  if (Lock() != 0) {
    return -1;
  }
  // The bounds are checked only after locking, so this early return must unlock.
  if (x < 0 || y < 0 || x >= width || y >= height) {
    Unlock();
    return -1;
  }
  const PixelReader read = IsKnownSurfaceType(type) ? kReaders[type] : nullptr;
  if (read == nullptr) {
    *out = 0;
    Unlock();
    return -2;
  }
  *out = read(pixels + std::intptr_t{y} * pitch + std::intptr_t{x} * BytesPerPixel());
  Unlock();
  return 0;
}

// Clamps each edge on its own. On a 100 x 300 surface, {-5, 10, 50, 400} becomes {0, 10, 50, 300},
// while {150, 0, 200, 10} becomes {150, 0, 100, 10}, which is inverted.
void CSurfaceInfo::ClipRect(RECT* out, const RECT* rect) const {
  if (rect == nullptr) {
    *out = RECT{0, 0, width, height};
    return;
  }
  *out = RECT{std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, width),
              std::min(rect->bottom, height)};
}

}  // namespace tamskGameSDK3rd::Draw
