// CDirectDraw holds the thread's DirectDraw object with the status of its
// creation; CDirectDrawClipper holds the clipper that keeps the windowed
// presentation inside the window.
#pragma once

#include <cstdint>

#include "platform/com.h"
#include "platform/ddraw.h"

namespace tamskGameSDK3rd::Draw {

class CDirectDraw {
 public:
  enum Status : std::int32_t {
    kReady = 0,
    kNotCreated = 1,      // no DirectDraw object could be made
    kNoInterface = 2,     // made without an interface pointer
    kDefaultDriver = 3,   // emulation refused, the default driver in use
    kNotInitialized = 4,  // neither could be initialised
  };

  // Made with the emulation only, or the default driver when that is refused.
  CDirectDraw();
  virtual ~CDirectDraw() = default;

  IDirectDraw* Get() const { return holder_.Get(); }
  Status GetStatus() const { return status_; }

 private:
  CComHolder<IDirectDraw> holder_;
  Status status_ = kReady;
};

class CDirectDrawClipper {
 public:
  ~CDirectDrawClipper() { Release(); }

  // Binds a new clipper to `window` and attaches it to `surface`: 0 done,
  // 1 an argument missing, 2 no clipper, 3 the window refused, 4 not attached.
  int Clip(IDirectDraw* directDraw, IDirectDrawSurface* surface, HWND window);
  void Release();

 private:
  IDirectDrawClipper* clipper_ = nullptr;
};

}  // namespace tamskGameSDK3rd::Draw
