// The interface through which the rest of the SDK holds an application: its
// thread, window, interval callbacks and main-application flag.
#pragma once

#include "platform/windef.h"

namespace tamskGameSDK3rd {

class CIntervalCallbackList;
class CThread;
class IWindow;

class IAppBase {
 public:
  // False once the application has been asked to stop.
  virtual bool IsThreadValid() = 0;
  virtual void Close() = 0;
  virtual IWindow* GetWindow() = 0;
  virtual HWND GetHWnd() = 0;
  virtual HWND GetDialogWindow() = 0;
  virtual void SetDialogWindow(HWND dialog) = 0;
  virtual int StartThread() = 0;
  virtual void RequestClose() = 0;
  virtual CIntervalCallbackList* GetIntervalCallbacks() = 0;
  virtual bool IsMainApp() = 0;
  virtual void SetMainApp(bool main_app) = 0;
  virtual CThread* GetThread() = 0;
  virtual ~IAppBase() = default;
};

}  // namespace tamskGameSDK3rd
