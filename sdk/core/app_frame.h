// The base of the object that runs the game's frame loop on the application
// thread. The subclass supplies the loop as Main; Start binds the frame to
// the calling thread's application first.
#pragma once

#include <cstdint>

namespace tamskGameSDK3rd {

class IAppBase;

class CAppFrame {
 public:
  // Registers the frame with the calling thread's application entry.
  CAppFrame();
  virtual ~CAppFrame();
  CAppFrame(const CAppFrame&) = delete;
  CAppFrame& operator=(const CAppFrame&) = delete;

  // Binds the calling thread's application and runs Main; without an
  // application nothing runs.
  virtual void Start();
  // Sleeps in 10 ms steps while the application runs and `milliseconds`
  // have not passed.
  virtual void WaitFor(std::uint32_t milliseconds);
  virtual void CloseApp();
  virtual IAppBase* GetApp() { return app_; }
  // Once per frame: runs the application's interval callbacks, handles its
  // messages and answers whether it may go on.
  virtual bool IsThreadValid();
  virtual void Main() = 0;
  virtual bool IsMainApp();
  virtual void SetMainApp(bool main_app);

 private:
  IAppBase* app_ = nullptr;
};

}  // namespace tamskGameSDK3rd
