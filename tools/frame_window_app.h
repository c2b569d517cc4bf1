// For the tools that open one window through the SDK's application object:
// the tool fills the window's options, and the application thread runs the
// tool's frame, made from the tool's settings, until the window closes.
#pragma once

#include "sdk/core/app_initializer.h"
#include "sdk/core/application_base.h"

namespace tools {

// Runs the SDK from its start to its end around one application, whose
// window `describe(option, settings)` sets up and whose thread runs
// Frame(settings).Start(). The settings outlive the run.
template <class Frame, class Settings, class Describe>
void RunFrameWindow(Settings& settings, Describe describe) {
  class App : public tamskGameSDK3rd::CAppBase {
   public:
    App(Settings& settings, Describe describe) : settings_(settings), describe_(describe) {}
    ~App() override { StopThread(); }

    int GetWindowOption(tamskGameSDK3rd::WindowOption& option) override {
      describe_(option, settings_);
      return 0;
    }

    void MainThread() override {
      Frame frame(settings_);
      frame.Start();
    }

   private:
    Settings& settings_;
    Describe describe_;
  };
  tamskGameSDK3rd::CAppInitializer initializer;
  initializer.Init(nullptr, nullptr, "", 1);
  tamskGameSDK3rd::RunAppThread(new App(settings, describe));
  initializer.Exit();
}

}  // namespace tools
