// CFastPlane: the plane of a display. Its pixels are an offscreen DirectDraw
// surface (whose memory it learns once and keeps) or a memory block of its
// own; it is listed in its display's plane list while it has pixels, so the
// display can rebuild it after a mode change or a lost surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ddraw.h"
#include "platform/windef.h"
#include "sdk/draw/image_loader.h"
#include "sdk/draw/planes/plane_base.h"

namespace tamskGameSDK3rd::Draw {

class CFastDraw;

class CFastPlane : public CPlaneBase {
 public:
  // `owner` may be null: the plane then belongs to the calling thread's display.
  explicit CFastPlane(CFastDraw* owner);
  ~CFastPlane() override;

  int IsFastPlane() override { return 1; }
  int GetSize(int* w, int* h) override;
  // 0 and no change when the size is already (w, h); else Create(w, h, false).
  int Resize(int w, int h) override;
  // A memory plane of `type`, not cleared; 1 for a type without pixels.
  int CreateDIB(int w, int h, SurfaceType type) override;
  // Reads a picture into a memory plane of `type` (its alpha twin when the
  // picture has alpha): 0 done, 1 file not read, 2 not a picture, -3 plane
  // not made; a picture only GDI can draw goes through a 24-bit section:
  // -4 section not made, -5 not drawn (the plane is cleared), else the
  // copy's BltResult.
  virtual int LoadFile(const std::string& name, SurfaceType type);
  // Releases, resets the key, loads `name` and remembers it (also on failure).
  int Load(const std::string& name) override;

  // A picture on its way into a plane: parsed, its plane's memory made.
  struct PictureLoad {
    // Decodes the pixels into the plane's memory; any thread may, while the
    // plane is left alone.
    void Decode();
    std::string name;
    counted_ptr<CImageLoader> loader;
    CSurfaceInfo* target = nullptr;
    int width = 0;
    int height = 0;
    int answer = 0;  // not 0: the load has ended with this answer
    int decoded = -1;
  };
  // Load of `name` in steps, so that several pictures can be decoded at
  // once: StartLoad and FinishLoad on the plane's thread, the load's Decode
  // between them. `file` holds the picture read (null: it could not be),
  // and outlives the load. FinishLoad answers as Load would, for a name
  // other than "#notdefined#".
  void StartLoad(const std::string& name, CFile* file, PictureLoad& load);
  int FinishLoad(PictureLoad& load);
  int Release() override;
  counted_ptr<CPlaneBase> CreateEmptyPlane() override;

  // A cleared plane of the display's format (alpha: with per-pixel alpha);
  // 1 for a zero size, without a display or DirectDraw.
  virtual int Create(int w, int h, bool withAlpha);
  virtual int Notify(std::uint32_t, std::uint32_t) { return 0; }
  virtual bool IsAlphaSurface() { return alpha; }
  // Rebuilds the plane after a display change when its surface was lost or
  // its format no longer suits the display.
  virtual int ConvertToDisplayFormat();
  // Text planes draw their text again; a plain plane has nothing to do.
  virtual int UpdateText() { return 0; }
  // Loads `name` keeping the plane's file name and key settings; the name
  // "#notdefined#" leaves the plane empty and answers 0.
  virtual int LoadKeepColorKey(const std::string& name);
  virtual int CreateSurface(int w, int h, bool withAlpha, bool native);

  // A GDI context drawing into the surface, or null.
  HDC BeginPaint();
  void EndPaint();
  IDirectDrawSurface* GetDirectDrawSurface() const { return ddSurface; }
  int SetSystemMemory(bool inSystemMemory) {
    systemMemory = inSystemMemory;
    return 0;
  }
  int GetBitDepth() { return BitDepth(GetSurfaceType()); }
  // Learns the DirectDraw surface's memory, pitch and format.
  int AttachSurfaceInfo();
  // A memory plane of w x h pixels of `type`, listed in the display.
  int CreateMemorySurface(int w, int h, SurfaceType type, bool clear);
  // The display's screen and the plane the game composes on.
  int CreatePrimary(bool* flipRequest, int w, int h);
  int CreateSecondary(CFastPlane* primaryPlane, bool* flipRequest);

  void SetKeepContents(bool keep) { keepContents = keep; }
  // The display is going away: the plane no longer reaches it.
  void DetachOwner() { owner = nullptr; }

 private:
  // The owner, or the calling thread's display; null when there is neither.
  CFastDraw* Display() const;
  // Frees the pixels (memory block or DirectDraw surface) and nothing else.
  void ReleasePixels();
  void AddToDisplay();
  // LoadFile's steps after the file is read.
  void StartDecoding(CFile& file, SurfaceType type, PictureLoad& load);
  int FinishDecoding(PictureLoad& load);

  IDirectDrawSurface* ddSurface = nullptr;
  HDC paintDC = nullptr;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::string fileName;
  bool systemMemory = true;
  bool alpha = false;
  bool keepContents = false;
  bool ownsMemory = false;
  bool nativeFormat = false;
  bool primary = false;
  CFastDraw* owner;
  bool restoring = false;
  std::unique_ptr<std::uint8_t[]> memory;
};

}  // namespace tamskGameSDK3rd::Draw
