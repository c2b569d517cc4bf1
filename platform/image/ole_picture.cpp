// OLE pictures: JPEG decoded with libjpeg-turbo, GIF with stb_image. Only
// these two signatures are recognised (stb_image would read more formats,
// which the image loader tries through its own recognisers first), and the
// size is read and checked before any pixels are decoded.
#include "platform/ole_picture.h"

#include <stb_image.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/gdi/device_context.h"
#include "platform/image/jpeg_decoder.h"

namespace platform {
namespace {

// Pictures over 16384 on a side or 2^24 pixels in all (for instance 4096 x 4096) are refused from
// their headers, before any pixel buffer is made.
constexpr int kMaxSide = 16384;
constexpr long long kMaxPixels = 1LL << 24;
constexpr int kScreenDpi = 96;
constexpr LONG kHimetricPerInch = 2540;

// Converts pixels to HIMETRIC (hundredths of a millimetre) at 96 pixels to the inch, rounding to
// nearest: 100 pixels give (254000 + 48) / 96 = 2646.
LONG ToHimetric(int pixels) {
  return static_cast<LONG>((static_cast<long long>(pixels) * kHimetricPerInch + kScreenDpi / 2) /
                           kScreenDpi);
}

bool IsJpeg(const BYTE* data, LONG size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool IsGif(const BYTE* data, LONG size) {
  return size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

// A COM base whose count starts at 1, so whoever calls new holds the first reference and hands it
// out without an AddRef; the last Release deletes the object through the virtual destructor.
template <class Interface>
class RefCounted : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Only IUnknown and the interface named by Identity() are answered, both with the same
    // pointer.
    if (iid != IID_IUnknown && iid != Identity()) return E_NOINTERFACE;
    AddRef();
    *object = this;
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~RefCounted() = default;
  virtual const IID& Identity() const = 0;

 private:
  std::atomic<ULONG> references_{1};
};

inline constexpr IID kIID_IStream = {
    0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Holds only the start of the caller's bytes, with no size and no ownership: the memory must
// outlive the stream, and OleLoadPicture takes the size from its own argument.
class MemoryStream : public RefCounted<IStream> {
 public:
  explicit MemoryStream(const BYTE* memory) : memory_(memory) {}
  const BYTE* Memory() const override { return memory_; }

 protected:
  const IID& Identity() const override { return kIID_IStream; }

 private:
  const BYTE* memory_;
};

// Pixels of 3 bytes (R, G, B) or 4 (R, G, B and alpha), rows top to bottom
// with no padding, freed by the decoder's own call.
using PixelBuffer = std::unique_ptr<std::uint8_t, void (*)(void*)>;

class Picture : public RefCounted<IPicture> {
 public:
  Picture(PixelBuffer pixels, int channels, int width, int height)
      : pixels_(std::move(pixels)), channels_(channels), width_(width), height_(height) {}

  HRESULT get_Width(OLE_XSIZE_HIMETRIC* width) override {
    if (!width) return E_POINTER;
    *width = ToHimetric(width_);
    return S_OK;
  }
  HRESULT get_Height(OLE_YSIZE_HIMETRIC* height) override {
    if (!height) return E_POINTER;
    *height = ToHimetric(height_);
    return S_OK;
  }

  // Draws by nearest-neighbour sampling straight into the DIB behind the device context; target
  // pixels outside the bitmap are skipped.
  HRESULT Render(HDC dc, LONG x, LONG y, LONG width, LONG height, OLE_XPOS_HIMETRIC x_source,
                 OLE_YPOS_HIMETRIC y_source, OLE_XSIZE_HIMETRIC width_source,
                 OLE_YSIZE_HIMETRIC height_source, LPCRECT /*bounds*/) override {
    DeviceContext* context = FindDeviceContext(dc);
    DibBitmap* target = context ? context->Bitmap() : nullptr;
    if (!target || width <= 0 || height <= 0 || width_source == 0 || height_source == 0) {
      return E_INVALIDARG;
    }
    const DibFormat& into = target->Format();
    const long long full_width = ToHimetric(width_), full_height = ToHimetric(height_);
    for (LONG dy = 0; dy < height; ++dy) {
      const LONG ty = y + dy;
      if (ty < 0 || ty >= into.height) continue;
      // The middle of the target pixel, in HIMETRIC units from the
      // picture's bottom, then as a picture row from the top.
      const long long him_y = y_source + (2LL * dy + 1) * height_source / (2LL * height);
      // Source y runs up from the bottom, so an upright draw of a 100-row picture (full height
      // 2646) into 100 rows passes y_source 2646 and height_source -2646: for dy 0, him_y = 2646 -
      // 13 = 2633 and row = 13 * 100 / 2646 = 0, the top row.
      const long long row = (full_height - him_y) * height_ / full_height;
      if (row < 0 || row >= height_) continue;
      std::uint8_t* target_row = target->Row(ty);
      for (LONG dx = 0; dx < width; ++dx) {
        const LONG tx = x + dx;
        if (tx < 0 || tx >= into.width) continue;
        const long long him_x = x_source + (2LL * dx + 1) * width_source / (2LL * width);
        const long long column = him_x * width_ / full_width;
        if (column < 0 || column >= width_) continue;
        const std::uint8_t* pixel = pixels_.get() + (row * width_ + column) * channels_;
        // Alpha is taken as on or off: any nonzero alpha is drawn opaque, and only 0 leaves the
        // target as it was.
        if (channels_ == 4 && pixel[3] == 0) continue;
        into.WritePixel(target_row, tx, RGB(pixel[0], pixel[1], pixel[2]));
      }
    }
    return S_OK;
  }

 protected:
  const IID& Identity() const override { return IID_IPicture; }

 private:
  PixelBuffer pixels_;
  int channels_;
  int width_;
  int height_;
};

}  // namespace
}  // namespace platform

// The handle is taken as a pointer to the bytes themselves; delete_on_release is ignored, so the
// stream never frees them.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL /*delete_on_release*/, IStream** stream) {
  if (!stream) return E_POINTER;
  *stream = nullptr;
  if (!memory) return E_INVALIDARG;
  *stream = new platform::MemoryStream(static_cast<const BYTE*>(memory));
  return S_OK;
}

HRESULT OleLoadPicture(IStream* stream, LONG size, BOOL /*run_mode*/, REFIID interface_id,
                       LPVOID* picture) {
  if (!picture) return E_POINTER;
  *picture = nullptr;
  if (!stream) return E_POINTER;
  if (interface_id != IID_IPicture) return E_NOINTERFACE;
  const BYTE* data = stream->Memory();
  // JPEG is recognised first, then GIF; anything else, and any decode failure, gives
  // CTL_E_INVALIDPICTURE with *picture left null.
  if (size <= 0) return CTL_E_INVALIDPICTURE;
  if (platform::IsJpeg(data, size)) {
    // The decoder's malloc buffer moves into a PixelBuffer freed with std::free, matching how it
    // was allocated.
    platform::JpegPixels jpeg;
    if (platform::DecodeJpeg(data, static_cast<std::size_t>(size), platform::kMaxSide, platform::kMaxPixels,
                             &jpeg) != platform::JpegOutcome::kDecoded) {
      return CTL_E_INVALIDPICTURE;
    }
    *picture = static_cast<IPicture*>(
        new platform::Picture(platform::PixelBuffer(jpeg.rgb.release(), std::free), 3, jpeg.width, jpeg.height));
    return S_OK;
  }
  if (!platform::IsGif(data, size)) return CTL_E_INVALIDPICTURE;
  int width = 0, height = 0, channels = 0;
  // stbi_info reads only the header, so the limits apply before stb_image allocates pixels.
  if (!stbi_info_from_memory(data, size, &width, &height, &channels) || width < 1 || height < 1 ||
      width > platform::kMaxSide || height > platform::kMaxSide ||
      static_cast<long long>(width) * height > platform::kMaxPixels) {
    return CTL_E_INVALIDPICTURE;
  }
  // Asking for 4 channels makes stb_image give RGBA whatever the file holds, which is why the
  // Picture gets 4 and not the channels the header reported.
  platform::PixelBuffer pixels(stbi_load_from_memory(data, size, &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) return CTL_E_INVALIDPICTURE;
  *picture = static_cast<IPicture*>(new platform::Picture(std::move(pixels), 4, width, height));
  return S_OK;
}
