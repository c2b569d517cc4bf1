/*
 * Reads and writes qva files. DecodeQva first has ReadQvaHeader check the tag and fill a
 * QvaHeader, then checks the header's sizes against the picture, the file and the surface before
 * touching any pixels. Raw rows are converted into the surface directly. LZSS data is decoded
 * either straight into the surface or into a temporary buffer that is then converted. EncodeQva
 * builds the same header in front of raw or compressed pixels.
 */
#include "sdk/draw/qva_image.h"

#include <cstring>
#include <memory>

#include "sdk/draw/image_bytes.h"
#include "sdk/file/lzss.h"

namespace tamskGameSDK3rd::Draw {

int ReadQvaHeader(const std::uint8_t* file, std::size_t size, QvaHeader* header) {
  // The size test comes first, so memcmp and the reads below never pass the 24 header bytes.
  if (size < kQvaHeaderSize || std::memcmp(file, "qva", 3) != 0) return 1;
  if (file[3] != 0) return 2;
  header->width = static_cast<std::int32_t>(ReadLE32(file + 4));
  header->height = static_cast<std::int32_t>(ReadLE32(file + 8));
  header->compressed = ReadLE32(file + 12);
  header->decodedSize = ReadLE32(file + 16);
  header->storedSize = ReadLE32(file + 20);
  return 0;
}

int DecodeQva(const std::uint8_t* file, std::size_t size, CSurfaceInfo& surface) {
  QvaHeader header;
  if (ReadQvaHeader(file, size, &header) != 0 ||
      !IsImageSizeAllowed(header.width, header.height) ||
      !SurfaceHolds(surface, header.width, header.height)) {
    return 1;
  }
  const std::int64_t pictureSize = static_cast<std::int64_t>(header.width) * header.height * 4;
  // Both sizes must agree with the picture: a 3 x 2 picture needs a decodedSize of exactly 24. The
  // subtraction cannot wrap because size is at least kQvaHeaderSize here.
  if (header.decodedSize != pictureSize || header.storedSize > size - kQvaHeaderSize) return 1;
  const char* data = reinterpret_cast<const char*>(file + kQvaHeaderSize);
  const std::int64_t rowBytes = static_cast<std::int64_t>(header.width) * 4;
  if (!header.compressed) {
    // A raw body may be longer than the picture; the extra bytes are ignored.
    if (header.storedSize < pictureSize) return 1;
    ConvertRowsInto(surface, file + kQvaHeaderSize, rowBytes, ST_ARGB8888, header.width,
                    header.height);
    return 0;
  }
  CLZSS lzss;
  // A destination of exactly this layout takes the decoded bytes directly.
  if (surface.type == ST_ARGB8888 && surface.pitch == rowBytes) {
    char* out = reinterpret_cast<char*>(surface.pixels);
    return lzss.Decode(data, header.storedSize, out, header.decodedSize, false) == 0 ? 0 : 3;
  }
  // Other layouts need the whole decoded picture first, because ConvertRowsInto converts it row by
  // row into the surface's type and pitch.
  std::unique_ptr<char[]> buffer(new char[header.decodedSize]);
  char* out = buffer.get();
  if (lzss.Decode(data, header.storedSize, out, header.decodedSize, false) != 0) return 3;
  ConvertRowsInto(surface, reinterpret_cast<const std::uint8_t*>(out), rowBytes, ST_ARGB8888,
                  header.width, header.height);
  return 0;
}

std::vector<std::uint8_t> EncodeQva(const std::uint8_t* argb, int width, int height,
                                    bool compress) {
  const std::uint32_t pictureSize = static_cast<std::uint32_t>(width) * height * 4;
  const std::uint8_t* data = argb;
  std::uint32_t dataSize = pictureSize;
  std::uint32_t flag = 0;
  char* encoded = nullptr;
  if (compress) {
    CLZSS lzss;
    std::uint32_t encodedSize = 0;
    // If Encode answers anything but 0, the raw pixels are stored instead, with flag 0.
    if (lzss.Encode(reinterpret_cast<const char*>(argb), encoded, pictureSize, encodedSize,
                    true) == 0) {
      data = reinterpret_cast<const std::uint8_t*>(encoded);
      dataSize = encodedSize;
      flag = 1;
    }
  }
  // Takes ownership of the buffer that Encode set, so it is freed on return; it stays null when
  // nothing was compressed.
  std::unique_ptr<char[]> owned(encoded);
  std::vector<std::uint8_t> file(kQvaHeaderSize + dataSize);
  // Copies four bytes including the terminating NUL, which is the zero byte 3 that ReadQvaHeader
  // requires.
  std::memcpy(file.data(), "qva", 4);
  WriteLE32(&file[4], static_cast<std::uint32_t>(width));
  WriteLE32(&file[8], static_cast<std::uint32_t>(height));
  WriteLE32(&file[12], flag);
  // Always the unpacked size, which DecodeQva compares with width x height x 4.
  WriteLE32(&file[16], pictureSize);
  WriteLE32(&file[20], dataSize);
  std::memcpy(file.data() + kQvaHeaderSize, data, dataSize);
  return file;
}

}  // namespace tamskGameSDK3rd::Draw
