#include "platform/gdi/dib_bitmap.h"

#include <new>

namespace platform {
namespace {

// No section may hold more than 1 GiB of pixels.
constexpr std::int64_t kMaxBytes = std::int64_t{1} << 30;

}  // namespace

DibBitmap::DibBitmap(const DibFormat& format) : format_(format) {}

std::unique_ptr<DibBitmap> DibBitmap::Create(const DibFormat& format) {
  const std::int64_t bytes = format.pitch * format.height;
  if (bytes <= 0 || bytes > kMaxBytes) return nullptr;
  std::unique_ptr<DibBitmap> bitmap(new DibBitmap(format));
  bitmap->pixels_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]());
  if (!bitmap->pixels_) return nullptr;
  return bitmap;
}

DibBitmap DibBitmap::MakeDefault() {
  DibFormat format;
  format.width = 1;
  format.height = 1;
  format.bits_per_pixel = 1;
  format.pitch = 4;
  format.colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
  DibBitmap bitmap(format);
  bitmap.pixels_.reset(new std::uint8_t[4]());
  return bitmap;
}

}  // namespace platform
