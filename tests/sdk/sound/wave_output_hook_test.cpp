#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sdk/sound/wave_output.h"
#include "tests/sdk/input/app_window_fixture.h"

namespace tamskGameSDK3rd {
namespace {

// Records what reaches the wave output through its window.
class SpyOutput : public CWaveOutputDirectSound {
 public:
  explicit SpyOutput(std::vector<UINT>* seen) : CWaveOutputDirectSound(nullptr), seen_(seen) {}
  LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    seen_->push_back(message);
    return CWaveOutputDirectSound::OnMessage(window, message, wparam, lparam);
  }

 private:
  std::vector<UINT>* seen_;
};

using WaveOutputHookTest = testing::AppWindowFixture;

// The output hooks the application's window while it lives, so activation
// reaches it, and unhooks itself when destroyed (a message sent afterwards
// would otherwise reach a destroyed object).
TEST_F(WaveOutputHookTest, HooksTheApplicationWindowWhileAlive) {
  std::vector<UINT> seen;
  auto output = std::make_unique<SpyOutput>(&seen);
  SendMessageA(hwnd(), WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(seen, std::vector<UINT>{WM_ACTIVATEAPP});

  output.reset();
  SendMessageA(hwnd(), WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
}  // namespace tamskGameSDK3rd
