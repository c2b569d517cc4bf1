// A display on a headless application window of 320 x 240, with the
// DirectDraw device's switches reset and the fatal memory exit turned into
// an exception the test can expect.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/display/display_device_control.h"
#include "sdk/draw/planes/fast_draw.h"
#include "sdk/draw/planes/memory_exit.h"
#include "tests/sdk/input/app_window_fixture.h"

namespace tamskGameSDK3rd::testing {

struct MemoryExit : std::runtime_error {
  MemoryExit() : std::runtime_error("memory exit") {}
};

class DisplayFixture : public AppWindowFixture {
 protected:
  void SetUp() override {
    AppWindowFixture::SetUp();
    platform::display::ResetDevice();
    previous_hook_ = Draw::SetMemoryExitHook([] { throw MemoryExit(); });
  }
  void TearDown() override {
    display_.reset();
    Draw::SetMemoryExitHook(previous_hook_);
    platform::display::ResetDevice();
    AppWindowFixture::TearDown();
  }

  // The display, made on first use; with `shown` it has set up a windowed mode.
  Draw::CFastDraw& Display(bool shown = true) {
    if (display_ == nullptr) {
      display_ = std::make_unique<Draw::CFastDraw>();
      if (shown) {
        EXPECT_EQ(display_->SetDisplay(false, 0, 0, 0), 0);
      }
    }
    return *display_;
  }

  std::unique_ptr<Draw::CFastDraw> display_;
  Draw::MemoryExitHook previous_hook_ = nullptr;
};

}  // namespace tamskGameSDK3rd::testing
