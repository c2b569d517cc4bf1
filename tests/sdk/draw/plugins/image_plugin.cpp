// An image plug-in for the loader tests. It reads "KVT!" files: the
// signature, then width and height as 32-bit little-endian numbers, then
// one grey byte that fills the picture. Built twice: as ifkvt.spi, and
// without GetPicture as ifkvb.spi, which the loader must refuse.
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

std::int32_t Read32(const char* p) {
  std::int32_t value;
  std::memcpy(&value, p, 4);
  return value;
}

}  // namespace

extern "C" {

int IsSupported(const char* /*name*/, void* memory) {
  return std::memcmp(memory, "KVT!", 4) == 0 ? 1 : 0;
}

int GetPictureInfo(const char* memory, std::int32_t /*size*/, std::uint32_t /*flag*/, void* info) {
  auto* out = static_cast<char*>(info);
  const std::int32_t width = Read32(memory + 4), height = Read32(memory + 8);
  std::memcpy(out + 8, &width, 4);
  std::memcpy(out + 12, &height, 4);
  return 0;
}

#ifndef KV_PLUGIN_WITHOUT_GET_PICTURE
// A 24-bit top-down bitmap header and its rows, in blocks of the C
// allocator, as this system's local memory handles are.
int GetPicture(const char* memory, std::int32_t /*size*/, std::uint32_t /*flag*/, void** info,
               void** bits, void* /*progress*/, std::int32_t /*data*/) {
  const std::int32_t width = Read32(memory + 4), height = Read32(memory + 8);
  const std::int32_t pitch = (width * 3 + 3) & ~3;
  auto* header = static_cast<std::uint8_t*>(std::calloc(1, 40));
  auto* pixels = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(pitch) * height));
  const std::int32_t size = 40, negative = -height;
  const std::uint16_t planes = 1, depth = 24;
  std::memcpy(header, &size, 4);
  std::memcpy(header + 4, &width, 4);
  std::memcpy(header + 8, &negative, 4);
  std::memcpy(header + 12, &planes, 2);
  std::memcpy(header + 14, &depth, 2);
  std::memset(pixels, memory[12], static_cast<std::size_t>(pitch) * height);
  *info = header;
  *bits = pixels;
  return 0;
}
#endif
}
