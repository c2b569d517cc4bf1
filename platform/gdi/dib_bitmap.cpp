#include "platform/gdi/dib_bitmap.h"

#include <new>
#include <utility>

namespace platform {
namespace {

// No section may hold more than 1 GiB of pixels.
constexpr std::int64_t kMaxBytes = std::int64_t{1} << 30;

}  // namespace

DibBitmap::DibBitmap(const DibFormat& format, std::unique_ptr<std::uint8_t[]> pixels)
    : format_(format), pixels_(std::move(pixels)) {}

std::unique_ptr<DibBitmap> DibBitmap::Create(const DibFormat& format) {
  const std::int64_t bytes = format.pitch * format.height;
  if (bytes <= 0 || bytes > kMaxBytes) return nullptr;
  std::unique_ptr<std::uint8_t[]> pixels(
      new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]());
  if (!pixels) return nullptr;
  return std::unique_ptr<DibBitmap>(new DibBitmap(format, std::move(pixels)));
}

DibBitmap DibBitmap::MakeDefault() {
  DibFormat format;
  format.width = 1;
  format.height = 1;
  format.bits_per_pixel = 1;
  format.pitch = 4;
  format.colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  // Returned as a temporary: a GdiObject's selection count cannot be moved.
  return DibBitmap(format, std::unique_ptr<std::uint8_t[]>(new std::uint8_t[4]()));
}

}  // namespace platform
