/*
 * Checks how CDirectDrawSurfaceManager::GetSurfaceType names a surface's format from the
 * description GetSurfaceDesc returns. It looks at the bit depth first, then at the exact red,
 * green and blue masks. It logs lines for each format it cannot name and for a failed description
 * call. A fake surface answers with a chosen result and format and records the flags and size the
 * caller set, so the test also checks how the request is filled in.
 */
#include "sdk/draw/direct_draw_surface_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sdk/core/error_log_capture.h"
#include "tests/sdk/draw/direct_draw_surface_stub.h"

namespace direct_draw_surface_manager_test {
namespace {

using namespace tamskGameSDK3rd::Draw;
using Lines = std::vector<std::string>;

// Only GetSurfaceDesc is overridden; every other call keeps the stub's E_NOTIMPL.
class FakeSurface : public DirectDrawSurfaceStub {
 public:
  FakeSurface(HRESULT answer, DWORD bits, DWORD red, DWORD green, DWORD blue)
      : answer_(answer), format_{0, 0, bits, red, green, blue} {}
  HRESULT GetSurfaceDesc(DDSURFACEDESC* desc) override {
    // The request is recorded before any answer, so even the failing case shows whether the caller
    // set dwFlags and dwSize first.
    asked_flags = desc->dwFlags;
    asked_size = desc->dwSize;
    // Only a successful answer writes the format; a failing one leaves the description as the
    // caller filled it.
    if (answer_ == DD_OK) {
      desc->ddpfPixelFormat = format_;
    }
    return answer_;
  }
  DWORD asked_flags = 0;
  DWORD asked_size = 0;

 private:
  HRESULT answer_;
  DDPIXELFORMAT format_;
};

TEST(CDirectDrawSurfaceManager, GetSurfaceType) {
  // Any failing HRESULT will do here; it makes GetSurfaceType answer ST_NONE and log one line.
  constexpr HRESULT kFailed = static_cast<HRESULT>(0x80004005);
  struct Case {
    HRESULT answer;
    DWORD bits, red, green, blue;
    int type;
    Lines log;
  };
  // At 8 bits the masks are not examined. At 16, 24 and 32 bits only the listed mask sets have
  // names, and any other set logs two lines. An unlisted depth such as 15 also puts its depth into
  // the second line.
  const Case cases[] = {
      {DD_OK, 8, 0, 0, 0, ST_8BPP, {}},
      {DD_OK, 16, 0xF800, 0x07E0, 0x001F, ST_RGB565, {}},
      {DD_OK, 16, 0x7C00, 0x03E0, 0x001F, ST_RGB555, {}},
      {DD_OK, 24, 0xFF0000, 0xFF00, 0xFF, ST_RGB888, {}},
      {DD_OK, 24, 0xFF, 0xFF00, 0xFF0000, ST_BGR888, {}},
      {DD_OK, 32, 0xFF0000, 0xFF00, 0xFF, ST_XRGB8888, {}},
      {DD_OK, 32, 0xFF, 0xFF00, 0xFF0000, ST_XBGR8888, {}},
      {DD_OK, 16, 0x0F00, 0x00F0, 0x000F, ST_UNKNOWN,
       {"CDirectDrawSurfaceManager::16bppの不明ピクセルフォーマット検出",
        "BMask=0xf00 BMask=0xf0 BMask=0xf"}},
      {DD_OK, 24, 0xF800, 0x07E0, 0x001F, ST_UNKNOWN,
       {"CDirectDrawSurfaceManager::24bppの不明ピクセルフォーマット検出",
        "BMask=0xf800 BMask=0x7e0 BMask=0x1f"}},
      {DD_OK, 32, 0xFF000000, 0xFF0000, 0xFF00, ST_UNKNOWN,
       {"CDirectDrawSurfaceManager::32bppの不明ピクセルフォーマット検出",
        "BMask=0xff000000 BMask=0xff0000 BMask=0xff00"}},
      {DD_OK, 15, 0x7C00, 0x03E0, 0x001F, ST_UNKNOWN,
       {"CDirectDrawSurfaceManager::bpp不明のピクセルフォーマット検出",
        "nBpp=15 BMask=0x7c00 BMask=0x3e0 BMask=0x1f"}},
      {kFailed, 32, 0xFF0000, 0xFF00, 0xFF, ST_NONE,
       {"CDirectDrawSurfaceManager::GetSurfaceTypeでGetSurfaceDescに失敗"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, answer " << c.answer);
    FakeSurface surface(c.answer, c.bits, c.red, c.green, c.blue);
    // A fresh capture for each case, so every case's log lines are compared on their own.
    tamskGameSDK3rd::testing::ErrorLogCapture capture;
    EXPECT_EQ(CDirectDrawSurfaceManager::GetSurfaceType(&surface), c.type);
    EXPECT_EQ(capture.lines(), c.log);
    // Every case, the failing one included, must ask for the pixel format with the full structure
    // size.
    EXPECT_EQ(surface.asked_flags, DDSD_PIXELFORMAT);
    EXPECT_EQ(surface.asked_size, sizeof(DDSURFACEDESC));
  }
}

TEST(CDirectDrawSurfaceManager, NullSurface) {
  tamskGameSDK3rd::testing::ErrorLogCapture capture;
  // A null surface answers -1 and writes nothing to the log.
  EXPECT_EQ(CDirectDrawSurfaceManager::GetSurfaceType(nullptr), -1);
  EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
}  // namespace direct_draw_surface_manager_test
