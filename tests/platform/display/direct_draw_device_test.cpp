/*
 * Tests the emulated DirectDraw device. Switches from display_device_control make creation,
 * initialisation, full screen or locks fail. The tests cover cooperative levels and display modes,
 * offscreen surface locking, loss and restore, and copies onto the primary that show up in the
 * window's view on the fixture's desktop and are recorded as presentations. SetUp and TearDown
 * both reset the device, so switches that a test sets never reach the next test. SetUp also
 * initialises COM, which CoCreateInstance needs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/com.h"
#include "platform/ddraw.h"
#include "platform/display/display_device_control.h"
#include "tests/platform/window/window_fixture.h"

namespace {

using platform::display::DeviceSwitches;

class DirectDrawDevice : public platform::window_testing::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    platform::display::ResetDevice();
    CoInitialize(nullptr);
  }
  void TearDown() override {
    if (draw_ != nullptr) draw_->Release();
    platform::display::ResetDevice();
    CoUninitialize();
    WindowFixture::TearDown();
  }

  // The device comes back uninitialised, so callers run Initialize themselves. It is kept in draw_
  // so TearDown releases it, while tests release their own surfaces.
  IDirectDraw* MakeDevice() {
    void* object = nullptr;
    if (CoCreateInstance(CLSID_DirectDraw, nullptr, CLSCTX_INPROC_SERVER, IID_IDirectDraw,
                         &object) != S_OK) {
      return nullptr;
    }
    draw_ = static_cast<IDirectDraw*>(object);
    return draw_;
  }

  // A system-memory plain surface of the given size with no pixel format asked for; the device
  // picks 32-bit with red in 0x00FF0000, as checked below.
  static DDSURFACEDESC Offscreen(DWORD width, DWORD height) {
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    return desc;
  }

  // A failed creation is recorded through EXPECT and the helper returns null.
  IDirectDrawSurface* MakeSurface(DDSURFACEDESC desc) {
    IDirectDrawSurface* surface = nullptr;
    EXPECT_EQ(draw_->CreateSurface(&desc, &surface, nullptr), DD_OK);
    return surface;
  }

  // A primary takes no size of its own; it takes the size of the screen in the current mode (640
  // by 480 after SetDisplayMode below).
  IDirectDrawSurface* MakePrimary() {
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    return MakeSurface(desc);
  }

  // Locks only to learn the address and pitch, then unlocks at once. The returned pointer is used
  // after unlocking because the memory stays where Lock found it, which a test below checks.
  // DDLOCK_WAIT waits through simulated still-drawing locks. Returns null if the lock fails, and
  // then pitch is left unset.
  static std::uint32_t* Memory(IDirectDrawSurface* surface, LONG* pitch) {
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof(desc);
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return nullptr;
    surface->Unlock(nullptr);
    *pitch = desc.lPitch;
    return static_cast<std::uint32_t*>(desc.lpSurface);
  }

  IDirectDraw* draw_ = nullptr;
};

TEST_F(DirectDrawDevice, InitialisationFollowsTheSwitches) {
  // created is the result of CoCreateInstance, emulation that of
  // Initialize(DDCREATE_EMULATIONONLY), and fallback that of the Initialize(nullptr) that follows.
  // With default switches, emulation succeeds, so the second call finds the device already
  // initialised. When creation is refused, the other two results are never compared.
  struct Case {
    DeviceSwitches switches;
    HRESULT created, emulation, fallback;
  };
  const Case cases[] = {
      {{}, S_OK, DD_OK, DDERR_ALREADYINITIALIZED},
      {{.refuse_creation = true}, E_FAIL, 0, 0},
      {{.refuse_emulation_only = true}, S_OK, DDERR_GENERIC, DD_OK},
      {{.refuse_emulation_only = true, .refuse_default_driver = true}, S_OK, DDERR_GENERIC,
       DDERR_GENERIC},
  };
  for (const Case& c : cases) {
    // Every case sets the switches in full, so nothing from the previous case carries over.
    platform::display::SetDeviceSwitches(c.switches);
    void* object = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DirectDraw, nullptr, CLSCTX_INPROC_SERVER, IID_IDirectDraw,
                               &object),
              c.created);
    if (c.created != S_OK) continue;
    auto* draw = static_cast<IDirectDraw*>(object);
    EXPECT_EQ(draw->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DDERR_NOTINITIALIZED);
    EXPECT_EQ(draw->Initialize(DDCREATE_EMULATIONONLY), c.emulation);
    EXPECT_EQ(draw->Initialize(nullptr), c.fallback);
    draw->Release();
  }
}

TEST_F(DirectDrawDevice, CooperativeLevelsAndModes) {
  HWND window = Make();
  IDirectDraw* draw = MakeDevice();
  ASSERT_EQ(draw->Initialize(nullptr), DD_OK);
  // Modes need exclusive full screen. Full screen alone is an invalid level, and 12 bits per pixel
  // or a zero width is an invalid mode.
  EXPECT_EQ(draw->SetDisplayMode(640, 480, 16), DDERR_NOEXCLUSIVEMODE);
  EXPECT_EQ(draw->SetCooperativeLevel(window, DDSCL_FULLSCREEN), DDERR_INVALIDPARAMS);
  EXPECT_EQ(draw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  EXPECT_EQ(draw->SetDisplayMode(640, 480, 12), DDERR_INVALIDMODE);
  EXPECT_EQ(draw->SetDisplayMode(0, 480, 16), DDERR_INVALIDMODE);
  EXPECT_EQ(draw->SetDisplayMode(640, 480, 16), DD_OK);
  IDirectDrawSurface* primary = MakePrimary();
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof(desc);
  ASSERT_EQ(primary->GetSurfaceDesc(&desc), DD_OK);
  EXPECT_EQ(desc.dwWidth, 640u);  // the primary is the mode's screen
  EXPECT_EQ(desc.dwHeight, 480u);
  primary->Release();
  EXPECT_EQ(draw->RestoreDisplayMode(), DD_OK);
  EXPECT_EQ(draw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);

  // Switches set mid-test apply from the next call onward.
  platform::display::SetDeviceSwitches({.refuse_full_screen = true});
  EXPECT_EQ(draw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
            DDERR_NOEXCLUSIVEMODE);
}

TEST_F(DirectDrawDevice, OffscreenMemoryStaysWhereLockFoundItAndLossIsSimulated) {
  IDirectDraw* draw = MakeDevice();
  ASSERT_EQ(draw->Initialize(nullptr), DD_OK);
  IDirectDrawSurface* surface = MakeSurface(Offscreen(5, 3));
  DDSURFACEDESC format{};
  format.dwSize = sizeof(format);
  ASSERT_EQ(surface->GetSurfaceDesc(&format), DD_OK);
  EXPECT_EQ(format.ddpfPixelFormat.dwRGBBitCount, 32u);
  EXPECT_EQ(format.ddpfPixelFormat.dwRBitMask, 0x00FF0000u);

  // The next two locks made without DDLOCK_WAIT report still drawing, and the third one succeeds.
  platform::display::SetDeviceSwitches({.still_drawing_locks = 2});
  DDSURFACEDESC desc{};
  desc.dwSize = sizeof(desc);
  EXPECT_EQ(surface->Lock(nullptr, &desc, 0, nullptr), DDERR_WASSTILLDRAWING);
  EXPECT_EQ(surface->Lock(nullptr, &desc, 0, nullptr), DDERR_WASSTILLDRAWING);
  ASSERT_EQ(surface->Lock(nullptr, &desc, 0, nullptr), DD_OK);
  // 5 pixels of 4 bytes each, with no padding.
  EXPECT_EQ(desc.lPitch, 20);
  EXPECT_EQ(surface->Lock(nullptr, &desc, 0, nullptr), DDERR_SURFACEBUSY);
  EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
  EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);
  void* first = desc.lpSurface;

  // A lost surface refuses locks until Restore, and after Restore its memory is at the same
  // address.
  platform::display::LoseAllSurfaces();
  EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(surface->Lock(nullptr, &desc, 0, nullptr), DDERR_SURFACELOST);
  EXPECT_EQ(surface->Restore(), DD_OK);
  EXPECT_EQ(surface->IsLost(), DD_OK);
  LONG pitch = 0;
  EXPECT_EQ(Memory(surface, &pitch), first);
  surface->Release();

  IDirectDrawSurface* refused = nullptr;
  // A width of 100000 is refused as out of memory, and a zero width as invalid.
  DDSURFACEDESC huge = Offscreen(100000, 4);
  EXPECT_EQ(draw->CreateSurface(&huge, &refused, nullptr), DDERR_OUTOFMEMORY);
  DDSURFACEDESC empty = Offscreen(0, 4);
  EXPECT_EQ(draw->CreateSurface(&empty, &refused, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(refused, nullptr);
}

TEST_F(DirectDrawDevice, CopiesOntoThePrimaryPresentInTheWindow) {
  HWND window = Make(WS_POPUP | WS_VISIBLE, 100, 50, 8, 6);
  IDirectDraw* draw = MakeDevice();
  ASSERT_EQ(draw->Initialize(nullptr), DD_OK);
  ASSERT_EQ(draw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
  IDirectDrawSurface* back = MakeSurface(Offscreen(8, 6));
  LONG pitch = 0;
  std::uint32_t* pixels = Memory(back, &pitch);
  // The fill indexes by y * 8 + x, which assumes the pitch is 32 bytes (8 pixels of 4 bytes), like
  // the unpadded pitch above. For example, (3, 2) gets 0x00102030 + 19 = 0x00102043.
  for (int i = 0; i < 8 * 6; ++i) pixels[i] = 0x00102030u + static_cast<std::uint32_t>(i);
  IDirectDrawSurface* primary = MakePrimary();
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(draw->CreateClipper(0, &clipper, nullptr), DD_OK);
  // The clipper ties the primary to the window, which is what lets a windowed copy reach that
  // window's view.
  ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
  ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
  clipper->Release();

  // Windowed: the destination is on the screen, the client origin at (100, 50).
  RECT dirty{2, 1, 5, 3};
  RECT on_screen{102, 51, 105, 53};
  // Only the dirty rectangle arrives; each pixel outside it stays 0.
  ASSERT_EQ(primary->Blt(&on_screen, back, &dirty, DDBLT_WAIT, nullptr), DD_OK);
  auto view = desktop_->View(window);
  ASSERT_TRUE(view.has_value());
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
      EXPECT_EQ(view->PixelAt(x, y), inside ? pixels[y * 8 + x] : 0u) << x << "," << y;
    }
  }
  auto presented = platform::display::TakePresentations();
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_EQ(presented[0].window, window);
  // The presentation is in client coordinates: 102 on the screen minus the origin at 100 gives 2.
  EXPECT_EQ(presented[0].client_rect.left, 2);
  EXPECT_FALSE(presented[0].fast);

  RECT stretched{0, 0, 8, 8};
  // Source and destination sizes must match: an 8 by 6 source into an 8 by 8 destination is
  // refused, since there is no stretching.
  EXPECT_EQ(primary->Blt(&stretched, back, nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
  platform::display::LoseAllSurfaces();
  EXPECT_EQ(primary->Blt(&on_screen, back, &dirty, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
  // The list was taken above, so an empty list means the failed copy presented nothing.
  EXPECT_TRUE(platform::display::TakePresentations().empty());
  primary->Release();
  back->Release();
}

TEST_F(DirectDrawDevice, FullScreenFastCopiesGoToTheExclusiveWindow) {
  HWND window = Make(WS_POPUP | WS_VISIBLE, 0, 0, 4, 4);
  IDirectDraw* draw = MakeDevice();
  ASSERT_EQ(draw->Initialize(nullptr), DD_OK);
  ASSERT_EQ(draw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  IDirectDrawSurface* back = MakeSurface(Offscreen(4, 4));
  LONG pitch = 0;
  // Index 5 is (1, 1), given a 16-byte pitch for a width of 4.
  Memory(back, &pitch)[5] = 0x00ABCDEFu;  // (1, 1)
  IDirectDrawSurface* primary = MakePrimary();
  RECT rect{1, 1, 3, 3};
  // In full screen, the destination point is a screen point. With the window at the origin, (1, 1)
  // is also the window's (1, 1). A BltFast copy is recorded as fast, unlike the Blt above.
  ASSERT_EQ(primary->BltFast(1, 1, back, &rect, DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(desktop_->View(window)->PixelAt(1, 1), 0x00ABCDEFu);
  auto presented = platform::display::TakePresentations();
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_TRUE(presented[0].fast);
  primary->Release();
  back->Release();
}

}  // namespace
