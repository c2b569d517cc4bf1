// The screen tests' fixture: the headless game with the screens registered,
// helpers that press keys and find a task of a kind in the running tree, and
// the built data set for tests that need the real pictures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/frame/game_frame.h"
#include "game/scenes/register_screens.h"
#include "game/frame/task.h"
#include "tests/game/frame/game_harness.h"

namespace app {

class ScreensTest : public harness::GameHarness {
 protected:
  static constexpr int kKeyEscape = 0x01;
  static constexpr int kKeyTab = 0x0F;
  static constexpr int kKeyShift = 0x2A;
  static constexpr int kKeyEnter = 0x1C;
  static constexpr int kKeyPadEnter = 0x9C;
  static constexpr int kKeySpace = 0x39;
  static constexpr int kKeyUp = 0xC8;
  static constexpr int kKeyDown = 0xD0;
  static constexpr int kKeyLeft = 0xCB;
  static constexpr int kKeyRight = 0xCD;

  void SetUp() override {
    GameHarness::SetUp();
    RegisterScreens();
  }

  // Down at the start of the frame, up at the next.
  void PressKey(int frame, int dik_code) {
    KeyAt(frame, dik_code, true);
    KeyAt(frame + 1, dik_code, false);
  }

  // Moves the pointer without a button.
  void MoveMouseAt(int frame, int x, int y) {
    AtFrame(frame, [this, x, y] {
      Video().InjectMouse(GameWindow(), platform::NativeEvent::Kind::kMouseMove, x, y);
    });
  }

  // The game folder of the build's data set, beside the suite's build tree.
  static std::filesystem::path BuiltDataSet() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
  }
  // Runs on the built data set, its pictures loaded before the first frame
  // as the boot scene's loader would.
  void UseBuiltDataSet() {
    ASSERT_TRUE(std::filesystem::exists(BuiltDataSet() / "image.kvd")) << BuiltDataSet();
    UseDataFolder(BuiltDataSet());
    AtFrame(1, [this] {
      table::CImageStore& store = Frame().GetImageStore();
      store.LoadTableImageSet();
      store.loaded = true;
    });
  }

  // The first task of the kind under the root, depth first; null when none.
  template <typename Task>
  static Task* FindTask(CTask* from = nullptr) {
    if (from == nullptr) from = GetTaskRegistry()->root;
    if (auto* found = dynamic_cast<Task*>(from); found != nullptr && from->IsAlive()) return found;
    for (CTask* child : from->GetChildren()) {
      if (Task* found = FindTask<Task>(child)) return found;
    }
    return nullptr;
  }
};

}  // namespace app
