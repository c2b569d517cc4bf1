// CImageLoader: recognises a picture file held in memory and brings it into
// a surface or a GDI context. Recognisers run in a fixed order (BMP, PNG,
// PSD, qva, OLE pictures, image plug-ins) and go by content, not by the
// file's extension. BMP (16 and 24-bit), PNG, PSD and qva pictures are
// decoded here; other BMPs, OLE pictures and plug-in pictures are drawn
// through GDI.
#pragma once

#include <cstdint>

#include "platform/dynamic_library.h"
#include "platform/local_memory.h"
#include "platform/ole_picture.h"
#include "platform/wingdi.h"
#include "sdk/core/counted_ptr.h"
#include "sdk/draw/bmp_image.h"
#include "sdk/draw/surface_info.h"
#include "sdk/file/file.h"

namespace tamskGameSDK3rd::Draw {

enum ImageFormat : std::int32_t {
  IMG_NONE = 0,  // drawn through GDI
  IMG_BMP = 1,
  IMG_PNG = 2,
  IMG_PSD = 3,
  IMG_QVA = 4,
};

class CImageLoader {
 public:
  CImageLoader() = default;
  CImageLoader(const CImageLoader&) = delete;
  CImageLoader& operator=(const CImageLoader&) = delete;

  // 0 when a recogniser accepted the file, else 1. The file's memory must
  // outlive the loader's use of it; the loader never frees the file.
  virtual int Load(CFile* file);
  // 0 with the size; 1 when nothing was recognised or the size lies outside
  // 1..16384 pixels each way or beyond the pixel cap.
  virtual int GetSize(int* width, int* height);
  virtual bool HasAlpha() { return sizeKnown != 0; }
  // Draws the picture at 0, 0 into a GDI context: 0 done, 1 not drawable
  // this way or failed.
  virtual int Draw(HDC context);
  // Writes the picture into the surface, which must hold its size: 0 done,
  // -1 not a picture decoded here, otherwise the decoder's failure (1-3).
  virtual int Decode(CSurfaceInfo& surface);
  // Forgets the recognised file (never freeing it): releases the picture,
  // or the plug-in and its memory. Non-zero when a released picture still
  // had other references.
  virtual int Release();
  // 256 entries: the static colours by index at 0-9 and 246-255, the BMP's
  // colour table from 10 on. 0 done, 1 no BMP, 2 more than 8 bits.
  virtual int GetPalette(PALETTEENTRY* entries);
  virtual ~CImageLoader();

 protected:
  // The recognisers: 0 accepted, otherwise not.
  virtual int IsPNG();
  virtual int IsPSD();
  virtual int IsBMP();
  virtual int IsQVA();
  virtual int LoadOLE();
  virtual int LoadSusie();
  virtual int DecodeBMP(CSurfaceInfo& surface);
  virtual int DecodePNG(CSurfaceInfo& surface);
  virtual int DecodePSD(CSurfaceInfo& surface);
  virtual int DecodeQVA(CSurfaceInfo& surface);
  virtual void FreePluginMemory();

 private:
  const std::uint8_t* Bytes() const;
  std::size_t Size() const;
  int DrawPlugin(HDC context);
  void ReleasePlugin();

  // A plug-in's entry points.
  using IsSupportedProc = int (*)(const char* name, void* memory);
  using GetPictureInfoProc = int (*)(const char* memory, std::int32_t size, std::uint32_t flag,
                                     void* info);
  using GetPictureProc = int (*)(const char* memory, std::int32_t size, std::uint32_t flag,
                                 HLOCAL* info, HLOCAL* bits, void* progress, std::int32_t data);

  const std::uint8_t* fileData = nullptr;
  BmpView bmp;  // the checked BMP, when bmpInfo is set
  const std::uint8_t* bmpInfo = nullptr;
  const std::uint8_t* bmpBits = nullptr;
  std::uint8_t sizeKnown = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  ImageFormat format = IMG_NONE;
  IPicture* picture = nullptr;
  HMODULE plugin = nullptr;
  IsSupportedProc isSupported = nullptr;
  GetPictureInfoProc getPictureInfo = nullptr;
  GetPictureProc getPicture = nullptr;
  CFile* file = nullptr;  // not owned
  HLOCAL pluginBits = nullptr;
  HLOCAL pluginInfo = nullptr;
};

// Makes the loaders; one for the whole program (GetImageLoaderFactory).
class CImageLoaderFactory {
 public:
  virtual ~CImageLoaderFactory() = default;
  // A new loader (delete it with Delete), or null.
  virtual CImageLoader* Create() { return new CImageLoader; }
  virtual void Delete(CImageLoader* loader) { delete loader; }
  // A new loader held by `loader`.
  virtual void Create(counted_ptr<CImageLoader>& loader) { loader.Reset(Create(), true, 1, false, nullptr); }
};

counted_ptr<CImageLoaderFactory>& GetImageLoaderFactory();

}  // namespace tamskGameSDK3rd::Draw
