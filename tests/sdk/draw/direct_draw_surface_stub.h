// A DirectDraw surface whose every operation answers E_NOTIMPL; a test's
// fake overrides the few it needs. Not reference counted: the test owns it.
#pragma once

#include "platform/ddraw.h"

class DirectDrawSurfaceStub : public IDirectDrawSurface {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOTIMPL; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT GetSurfaceDesc(DDSURFACEDESC*) override { return E_NOTIMPL; }
  HRESULT Lock(RECT*, DDSURFACEDESC*, DWORD, HANDLE) override { return E_NOTIMPL; }
  HRESULT Unlock(LPVOID) override { return E_NOTIMPL; }
  HRESULT IsLost() override { return E_NOTIMPL; }
  HRESULT Restore() override { return E_NOTIMPL; }
  HRESULT Blt(RECT*, IDirectDrawSurface*, RECT*, DWORD, LPVOID) override { return E_NOTIMPL; }
  HRESULT BltFast(DWORD, DWORD, IDirectDrawSurface*, RECT*, DWORD) override { return E_NOTIMPL; }
  HRESULT SetClipper(IDirectDrawClipper*) override { return E_NOTIMPL; }
  HRESULT GetDC(HDC*) override { return E_NOTIMPL; }
  HRESULT ReleaseDC(HDC) override { return E_NOTIMPL; }
};
