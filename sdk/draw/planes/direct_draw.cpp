/*
 * CDirectDraw creates the DirectDraw COM object and initialises it, trying emulation only first
 * and then the default driver, and records the outcome in status_. CDirectDrawClipper makes a
 * clipper, binds it to a window and attaches it to a surface, releasing it when a later step
 * fails.
 */
#include "sdk/draw/planes/direct_draw.h"

#include "sdk/core/error_log.h"

namespace tamskGameSDK3rd::Draw {

CDirectDraw::CDirectDraw() {
  // A non-zero Create is a failure, and no initialisation is tried.
  if (holder_.Create(CLSID_DirectDraw, IID_IDirectDraw)) {
    status_ = kNotCreated;
    return;
  }
  // Emulation accepted leaves the status at kReady.
  if (SUCCEEDED(holder_.Get()->Initialize(DDCREATE_EMULATIONONLY))) return;
  CErrorLog::GetInstance().Out("CDirectDraw::CDirectDrawでEmulationOnlyに出来なかった");
  if (SUCCEEDED(holder_.Get()->Initialize(nullptr))) {
    status_ = kDefaultDriver;
    return;
  }
  CErrorLog::GetInstance().Out("CDirectDraw::CDirectDrawでHAL初期化に失敗");
  // With both initialisations refused, the object is dropped.
  holder_.Reset();
  status_ = kNotInitialized;
}

int CDirectDrawClipper::Clip(IDirectDraw* directDraw, IDirectDrawSurface* surface, HWND window) {
  if (directDraw == nullptr || surface == nullptr || window == nullptr) return 1;
  // Any earlier clipper is released before a new one replaces it.
  Release();
  if (FAILED(directDraw->CreateClipper(0, &clipper_, nullptr))) {
    CErrorLog::GetInstance().Out("CDirectDrawClipper::ClipでClipper構築失敗");
    // Clears whatever CreateClipper may have written to the out pointer.
    clipper_ = nullptr;
    return 2;
  }
  if (FAILED(clipper_->SetHWnd(0, window))) {
    CErrorLog::GetInstance().Out("CDirectDrawClipper::ClipでhWNDをセットできない");
    Release();
    return 3;
  }
  if (FAILED(surface->SetClipper(clipper_))) {
    CErrorLog::GetInstance().Out("CDirectDrawClipper::ClipでSetClipperに失敗");
    Release();
    return 4;
  }
  return 0;
}

void CDirectDrawClipper::Release() {
  if (clipper_ == nullptr) return;
  clipper_->Release();
  clipper_ = nullptr;
}

}  // namespace tamskGameSDK3rd::Draw
