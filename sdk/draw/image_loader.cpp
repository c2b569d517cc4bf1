/*
 * Recognises a picture file held in memory by trying recognisers in turn, and keeps the state the
 * accepted one leaves behind. That state is a checked BMP view, a header size with a format for
 * PNG, PSD and qva, an OLE picture, or a loaded plug-in library with its entry points. GetSize,
 * Decode and Draw branch on this state in the same order: BMP view, known size, picture, then
 * plug-in. Load must run first. Plug-in pixels are fetched into local memory on each draw and
 * freed straight after.
 */
#include "sdk/draw/image_loader.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/gdi32.h"
#include "sdk/draw/image_bytes.h"
#include "platform/image/png_decoder.h"
#include "sdk/draw/psd_image.h"
#include "sdk/draw/qva_image.h"
#include "sdk/file/file_path.h"

namespace tamskGameSDK3rd::Draw {
namespace {

// A plug-in reads files from memory, and only files of this size or more.
constexpr std::uint32_t kInMemory = 1;
// Files below this size are never offered to a plug-in.
constexpr std::uint32_t kPluginMinimumSize = 2048;
constexpr std::size_t kMaxPluginExtension = 8;

// value x numerator / denominator, rounded half away from zero.
int ScaleRounded(std::int64_t value, std::int64_t numerator, std::int64_t denominator) {
  // The product is formed in 64 bits; for example, 2540 HIMETRIC at 96 dpi gives (243840 + 1270) /
  // 2540 = 96.
  const std::int64_t product = value * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

// The extension names the plug-in library, so it may only hold lower-case
// letters and digits (upper-case letters are folded): never a path.
bool PluginExtension(std::string extension, std::string* out) {
  if (extension.empty() || extension.size() > kMaxPluginExtension) return false;
  for (char& c : extension) {
    // Folding comes before the test, so "PNG" passes as "png".
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Any other character, such as '.', '/' or '\\', rejects the whole extension.
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  *out = extension;
  return true;
}

// Plug-ins are loaded from the executable's folder only.
std::string PluginPath(const std::string& extension) {
  std::string folder = GetModulePath();
  ToParentPath(folder);
  // For example, extension "jpg" gives the file name ifjpg.spi after the folder string.
  return folder + "if" + extension + ".spi";
}

}  // namespace

CImageLoader::~CImageLoader() { Release(); }

const std::uint8_t* CImageLoader::Bytes() const {
  return reinterpret_cast<const std::uint8_t*>(file->GetMemory());
}

std::size_t CImageLoader::Size() const { return file->GetSize(); }

// Release comes first, so a picture or plug-in from an earlier load is let go before the new file
// is tried.
int CImageLoader::Load(CFile* source) {
  Release();
  file = source;
  // With no memory there is nothing to recognise, and file is cleared so no later call reads
  // through it.
  if (file == nullptr || file->GetMemory() == nullptr) {
    file = nullptr;
    return 1;
  }
  // Short-circuit evaluation means the first recogniser to answer 0 wins, and the later ones never
  // run. A file taken by an earlier recogniser never reaches OLE or a plug-in.
  if (IsBMP() == 0 || IsPNG() == 0 || IsPSD() == 0 || IsQVA() == 0 || LoadOLE() == 0 ||
      LoadSusie() == 0) {
    return 0;
  }
  return 1;
}

int CImageLoader::IsBMP() {
  if (!IsBmpFile(Bytes(), Size())) {
    fileData = nullptr;
    return 1;
  }
  fileData = Bytes();
  // A BMP whose parts lie outside the file is recognised but neither
  // decoded nor drawn.
  if (ReadBmp(Bytes(), Size(), &bmp)) {
    bmpInfo = bmp.info;
    bmpBits = bmp.bits;
  } else {
    bmpInfo = nullptr;
    bmpBits = nullptr;
  }
  // A 0 answer is returned even when ReadBmp failed, so no later recogniser sees a BMP-shaped
  // file.
  return 0;
}

int CImageLoader::IsPNG() {
  const std::uint8_t* p = Bytes();
  const bool signature = Size() >= 8 && ((p[0] == 0x89 && std::memcmp(p + 1, "PNG", 3) == 0) ||
                                         (p[0] == 0 && p[1] == 0xFF && p[2] == 0 && p[3] == 0xFF));
  // Both a signature and a readable header size are needed; decoding waits for DecodePNG.
  if (!signature || !platform::ReadPngSize(p, Size(), &width, &height)) return 1;
  // Setting sizeKnown makes GetSize use width and height, makes Draw refuse the picture and makes
  // HasAlpha report true.
  sizeKnown = 1;
  format = IMG_PNG;
  return 0;
}

int CImageLoader::IsPSD() {
  if (ReadPsdSize(Bytes(), Size(), &width, &height) != 0) return 1;
  sizeKnown = 1;
  format = IMG_PSD;
  return 0;
}

int CImageLoader::IsQVA() {
  QvaHeader header;
  const int answer = ReadQvaHeader(Bytes(), Size(), &header);
  // The reader's own non-zero answer is passed back, and Load treats any non-zero answer as a
  // rejection.
  if (answer != 0) return answer;
  width = header.width;
  height = header.height;
  sizeKnown = 1;
  format = IMG_QVA;
  return 0;
}

int CImageLoader::LoadOLE() {
  IStream* stream = nullptr;
  // FALSE keeps the stream from freeing the file's memory when it is released.
  if (FAILED(CreateStreamOnHGlobal(const_cast<std::uint8_t*>(Bytes()), FALSE, &stream))) {
    Release();
    return 1;
  }
  void* made = nullptr;
  const HRESULT result =
      OleLoadPicture(stream, static_cast<LONG>(Size()), TRUE, IID_IPicture, &made);
  // The stream is released whether or not the picture loaded.
  stream->Release();
  if (FAILED(result)) {
    Release();
    return 2;
  }
  picture = static_cast<IPicture*>(made);
  return 0;
}

int CImageLoader::LoadSusie() {
  std::string extension;
  // Both the size and the extension are checked before any library is loaded.
  if (Size() < kPluginMinimumSize || !PluginExtension(file->GetExtension(), &extension)) return 1;
  plugin = LoadLibraryA(PluginPath(extension).c_str());
  if (plugin == nullptr) return 1;
  isSupported = reinterpret_cast<IsSupportedProc>(GetProcAddress(plugin, "IsSupported"));
  getPictureInfo = reinterpret_cast<GetPictureInfoProc>(GetProcAddress(plugin, "GetPictureInfo"));
  getPicture = reinterpret_cast<GetPictureProc>(GetProcAddress(plugin, "GetPicture"));
  // A library without all three entry points is no plug-in.
  if (!isSupported || !getPictureInfo || !getPicture ||
      isSupported(nullptr, const_cast<std::uint8_t*>(Bytes())) == 0) {
    ReleasePlugin();
    return 1;
  }
  return 0;
}

int CImageLoader::GetSize(int* outWidth, int* outHeight) {
  std::int64_t w = 0, h = 0;
  if (bmpInfo) {
    w = bmp.width;
    h = bmp.height;
  } else if (sizeKnown) {
    w = width;
    h = height;
  } else if (picture) {
    // The OLE size comes in HIMETRIC units (hundredths of a millimetre), 2540 to the inch, and is
    // scaled by the screen's dots per inch.
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    picture->get_Width(&hmWidth);
    picture->get_Height(&hmHeight);
    HDC screen = GetDC(nullptr);
    w = ScaleRounded(hmWidth, GetDeviceCaps(screen, LOGPIXELSX), 2540);
    h = ScaleRounded(hmHeight, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    ReleaseDC(nullptr, screen);
  } else if (plugin) {
    // The info block is zeroed, and width and height are read as signed little-endian values at
    // offsets 8 and 12.
    std::uint8_t info[64] = {};
    if (getPictureInfo(reinterpret_cast<const char*>(Bytes()), static_cast<std::int32_t>(Size()),
                       kInMemory, info) != 0) {
      return 1;
    }
    // Reading as signed keeps a negative value negative, so the size check below rejects it.
    w = static_cast<std::int32_t>(ReadLE32(info + 8));
    h = static_cast<std::int32_t>(ReadLE32(info + 12));
  } else {
    return 1;
  }
  // Every branch passes through this cap; for example, 5000 x 5000 = 25,000,000 is over 16,777,216
  // and is refused.
  if (!IsImageSizeAllowed(w, h)) return 1;
  *outWidth = static_cast<int>(w);
  *outHeight = static_cast<int>(h);
  return 0;
}

int CImageLoader::Decode(CSurfaceInfo& surface) {
  // The BMP view is checked first because IsBMP never sets format.
  if (bmpInfo) return DecodeBMP(surface);
  switch (format) {
    case IMG_PNG: return DecodePNG(surface);
    case IMG_PSD: return DecodePSD(surface);
    case IMG_QVA: return DecodeQVA(surface);
    // OLE pictures, plug-in pictures and BMPs that failed to read all end here.
    default: return -1;
  }
}

int CImageLoader::DecodeBMP(CSurfaceInfo& surface) { return DecodeBmp(bmp, surface); }

int CImageLoader::DecodePNG(CSurfaceInfo& surface) {
  // The size is checked again because IsPNG only read the header.
  if (!IsImageSizeAllowed(width, height) || !SurfaceHolds(surface, width, height)) return 1;
  // libpng gives B, G, R, A rows, straight into an ARGB8888 destination.
  if (surface.type == ST_ARGB8888) {
    return platform::DecodePng(Bytes(), Size(), width, height, platform::PngPixelOrder::kBgra,
                               surface.pixels, surface.pitch)
               ? 0
               : 1;
  }
  // Because the size is already capped, this buffer is at most 64 MiB.
  const std::int64_t rowBytes = static_cast<std::int64_t>(width) * 4;
  // With nothrow, a failed allocation answers 1 instead of throwing.
  std::unique_ptr<std::uint8_t[]> argb(
      new (std::nothrow) std::uint8_t[static_cast<std::size_t>(rowBytes * height)]);
  if (!argb || !platform::DecodePng(Bytes(), Size(), width, height,
                                    platform::PngPixelOrder::kBgra, argb.get(), rowBytes)) {
    return 1;
  }
  ConvertRowsInto(surface, argb.get(), rowBytes, ST_ARGB8888, width, height);
  return 0;
}

int CImageLoader::DecodePSD(CSurfaceInfo& surface) {
  if (!IsImageSizeAllowed(width, height) || !SurfaceHolds(surface, width, height)) return 1;
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  std::unique_ptr<std::uint8_t[]> argb(new (std::nothrow) std::uint8_t[bytes]());
  if (!argb) return 1;
  const int answer = DecodePsd(Bytes(), Size(), width, height, argb.get());
  // A decoder failure is passed on unchanged, and the surface is left untouched.
  if (answer != 0) return answer;
  ConvertRowsInto(surface, argb.get(), static_cast<std::int64_t>(width) * 4, ST_ARGB8888, width,
                  height);
  return 0;
}

int CImageLoader::DecodeQVA(CSurfaceInfo& surface) { return DecodeQva(Bytes(), Size(), surface); }

int CImageLoader::Draw(HDC context) {
  if (bmpInfo) {
    const int lines = SetDIBitsToDevice(
        context, 0, 0, static_cast<DWORD>(bmp.width), static_cast<DWORD>(bmp.height), 0, 0, 0,
        static_cast<UINT>(bmp.height), bmpBits, reinterpret_cast<const BITMAPINFO*>(bmpInfo),
        DIB_RGB_COLORS);
    // SetDIBitsToDevice answers with the number of scan lines drawn; 0 counts as a failure.
    return lines > 0 ? 0 : 1;
  }
  // PNG, PSD and qva pictures are only decoded, never drawn through GDI.
  if (sizeKnown) return 1;
  if (picture) {
    int w = 0, h = 0;
    // Neither bmpInfo nor sizeKnown is set here, so GetSize takes its picture branch and gives the
    // size in pixels.
    if (GetSize(&w, &h) != 0) return 1;
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    picture->get_Width(&hmWidth);
    picture->get_Height(&hmHeight);
    // The source rectangle starts at hmHeight with a negative height, which renders the picture
    // upright because HIMETRIC's y axis grows upward.
    return SUCCEEDED(picture->Render(context, 0, 0, w, h, 0, hmHeight, hmWidth, -hmHeight,
                                     nullptr))
               ? 0
               : 1;
  }
  if (plugin) return DrawPlugin(context);
  return 1;
}

int CImageLoader::DrawPlugin(HDC context) {
  // Any earlier fetch is freed before getPicture allocates new handles.
  FreePluginMemory();
  if (getPicture(reinterpret_cast<const char*>(Bytes()), static_cast<std::int32_t>(Size()),
                 kInMemory, &pluginInfo, &pluginBits, nullptr, 0) != 0) {
    // A failed fetch drops the plug-in, so later draws answer 1.
    Release();
    return 1;
  }
  const auto* info = static_cast<const BITMAPINFO*>(LocalLock(pluginInfo));
  const void* bits = LocalLock(pluginBits);
  int lines = 0;
  if (info && bits) {
    BITMAPINFOHEADER header;
    std::memcpy(&header, info, sizeof header);
    // A negative biHeight marks a top-down bitmap; the row count is its absolute value, so -480
    // gives 480.
    const LONG rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    lines = SetDIBitsToDevice(context, 0, 0, static_cast<DWORD>(header.biWidth),
                              static_cast<DWORD>(rows), 0, 0, 0, static_cast<UINT>(rows), bits,
                              info, DIB_RGB_COLORS);
  }
  LocalUnlock(pluginInfo);
  LocalUnlock(pluginBits);
  // The memory is freed after every draw, so each Draw fetches the picture again.
  FreePluginMemory();
  if (lines > 0) return 0;
  Release();
  return 1;
}

void CImageLoader::FreePluginMemory() {
  if (pluginInfo) LocalFree(pluginInfo);
  if (pluginBits) LocalFree(pluginBits);
  pluginInfo = nullptr;
  pluginBits = nullptr;
}

void CImageLoader::ReleasePlugin() {
  FreePluginMemory();
  if (plugin) FreeLibrary(plugin);
  plugin = nullptr;
  isSupported = nullptr;
  getPictureInfo = nullptr;
  getPicture = nullptr;
}

int CImageLoader::Release() {
  fileData = nullptr;
  bmpInfo = nullptr;
  bmpBits = nullptr;
  // When a picture is held, its remaining reference count is returned at once, without touching
  // the plug-in, size or format fields.
  if (picture) {
    const int remaining = static_cast<int>(picture->Release());
    picture = nullptr;
    return remaining;
  }
  ReleasePlugin();
  width = 0;
  height = 0;
  sizeKnown = 0;
  format = IMG_NONE;
  // The file stays the caller's and stays remembered: a failing recogniser
  // hands it on to the next one.
  return 0;
}

int CImageLoader::GetPalette(PALETTEENTRY* entries) {
  if (!bmpInfo) return 1;
  if (bmp.bitCount > 8) return 2;
  // All 256 entries are zeroed first; only the static and table slots get filled.
  std::memset(entries, 0, 256 * sizeof(PALETTEENTRY));
  constexpr std::uint8_t kStaticFlags = 2, kTableFlags = 5;
  for (int i = 0; i < 256; ++i) {
    if (i < 10 || i >= 246) entries[i] = {static_cast<std::uint8_t>(i), 0, 0, kStaticFlags};
  }
  // An 8-bit table may fill only the 236 slots from 10 to 245; for smaller depths the count is
  // 2^bitCount, so 4 bits gives 16.
  const int count = bmp.bitCount == 8 ? 236 : 1 << bmp.bitCount;
  // The colour table follows the info header, whose size sits in its first four bytes; offset 32
  // holds biClrUsed.
  const std::uint8_t* table = bmpInfo + ReadLE32(bmpInfo);
  const std::uint32_t used = ReadLE32(bmpInfo + 32);
  // When used is 0 or larger than the depth allows, the full table is assumed; for example, 8 bits
  // with used 0 gives 256, still capped at 236 by count.
  const int stored = used == 0 || used > (1u << bmp.bitCount) ? 1 << bmp.bitCount : static_cast<int>(used);
  for (int i = 0; i < count && i < stored; ++i) {
    // Table entries are stored as blue, green, red, reserved, and are reordered to red, green,
    // blue here.
    entries[10 + i] = {table[4 * i + 2], table[4 * i + 1], table[4 * i], kTableFlags};
  }
  return 0;
}

counted_ptr<CImageLoaderFactory>& GetImageLoaderFactory() {
  // As a function-local static, the factory is made once, on the first call.
  static counted_ptr<CImageLoaderFactory> factory(new CImageLoaderFactory, true);
  return factory;
}

}  // namespace tamskGameSDK3rd::Draw
