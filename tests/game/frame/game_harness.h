// The headless game harness: the real CApp and CGameFrame on the headless
// back end, run for a number of frames of the real frame body on a clock
// that advances 33 ms a frame without sleeping. A test scripts keys
// (DirectInput codes) and the mouse per frame, may start at any scene
// command, and reads back what the game did: sounds started, message boxes
// (answers scripted), pages opened, window calls, the exit it asked for, the
// commands the scene manager took and the presented frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/frame/game_frame.h"
#include "game/frame/scene_window.h"
#include "sdk/core/app_base.h"
#include "tests/platform/headless_backends.h"
#include "tests/game/frame/user_data_fixture.h"
#include "tests/platform/manual_clock.h"

namespace app::harness {

struct SoundPlay {
  int slot;
  int32_t volume;
  int32_t pan;
  bool operator==(const SoundPlay&) const = default;
};

struct WindowCall {
  enum Kind { kRegion, kShow, kCloseIme, kRequestClose };
  int frame;
  Kind kind;
  // For kRegion: the region's bounding box, or none for no region.
  std::optional<RECT> region_box;
};

// One presented frame, 0x00RRGGBB row by row.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t Crc() const;
  // Writes the picture as PNG; false when it cannot.
  bool SavePng(const std::filesystem::path& path) const;
};

class GameHarness : public UserDataTest, public IFrameObserver, public ISceneWindow {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The game's folder: a fresh one of the test's own, into which data files
  // are written before Run, or the folder of the real data set.
  std::filesystem::path DataFolder() const { return data_folder_; }
  void UseDataFolder(const std::filesystem::path& folder) { data_folder_ = folder; }
  void WriteDataFile(const std::string& relative_path, const std::string& bytes);
  // Replaces param\param.txt (which starts as "HAIPAIOUT=OFF;").
  void WriteParams(const std::string& text) { WriteDataFile("param/param.txt", text); }

  // Starts the game at the command instead of the boot: the commands given
  // take the place of the boot that the first frame queues, so the second
  // frame acts on the first of them.
  void StartAt(int command) { start_commands_.push_back(command); }
  // Runs `action` at the start of frame `frame` (1 is the first); what it
  // injects is read by the game in that same frame.
  void AtFrame(int frame, std::function<void()> action) { scripts_[frame].push_back(std::move(action)); }
  // Key down or up at the start of a frame, by DirectInput code.
  void KeyAt(int frame, int dik_code, bool down);
  // Left button down and up at (x, y) over two frames from `frame`.
  void ClickAt(int frame, int x, int y);
  // The answers of the message boxes to come, in order.
  void AnswerMessageBox(int answer) { video_->AnswerNextMessageBox(answer); }
  // The next message box is closed by the desktop without a choice.
  void CloseMessageBox() { video_->CloseNextMessageBox(); }
  // Keeps the presented frame of frame `frame`.
  void CaptureFrame(int frame) { capture_frames_.push_back(frame); }

  // Runs the game until `frames` frames have been run, the game closes its
  // window or it asks to end the process; answers the frames run. A second
  // run starts a new game with the same data folder and scripts.
  int Run(int frames);
  // Forgets what earlier runs did.
  void ForgetRecords();
  // Forgets the scripted actions, keys and clicks.
  void ForgetScripts() { scripts_.clear(); }

  // ---- What the run did ----
  const std::vector<SoundPlay>& Sounds() const { return sounds_; }
  std::vector<platform::headless::MessageBoxRecord> MessageBoxes() const { return video_->MessageBoxes(); }
  std::vector<std::string> OpenedPages() const;
  const std::vector<WindowCall>& WindowCalls() const { return window_calls_; }
  // The exit code the game asked the process to end with.
  std::optional<unsigned> ExitCode() const { return exit_code_; }
  // The game data's current command at the end of each frame.
  const std::vector<int>& Commands() const { return commands_; }
  const std::map<int, FrameImage>& CapturedFrames() const { return captured_; }
  // The window as the desktop showed it after the last frame run.
  const std::optional<platform::headless::WindowView>& LastWindowView() const { return last_view_; }
  // The game data after the run.
  CGameData& Data() { return *data_.Get(); }
  // The main game object, while a run goes on (in scripted actions).
  CGameFrame& Frame() { return *frame_; }
  HWND GameWindow() { return frame_->GetApp()->GetHWnd(); }
  platform::headless::HeadlessVideo& Video() { return *video_; }

  // Compares a captured frame with the golden PNG-free CRC; on a mismatch
  // the frame is written as PNG beside the test's temporary files and the
  // path is put in the failure message.
  void ExpectFrameCrc(int frame, std::uint32_t crc);

 private:
  // IFrameObserver
  void BeforeFrame(CGameFrame& frame) override;
  void AfterFrame(CGameFrame& frame) override;
  // ISceneWindow: records, then hands the call to the game's own window.
  void SetRegion(HRGN region) override;
  void Show() override;
  void CloseIme() override;
  void RequestClose() override;

  std::filesystem::path data_folder_;
  platform::headless::HeadlessVideo* video_ = nullptr;
  platform::ManualClock clock_;
  CGameDataHandle data_;
  CGameFrame* frame_ = nullptr;
  int frame_number_ = 0;
  int frames_wanted_ = 0;
  std::vector<int> start_commands_;
  std::map<int, std::vector<std::function<void()>>> scripts_;
  std::vector<int> capture_frames_;
  std::map<int, FrameImage> captured_;
  std::vector<SoundPlay> sounds_;
  std::vector<WindowCall> window_calls_;
  std::vector<int> commands_;
  std::optional<unsigned> exit_code_;
  std::optional<platform::headless::WindowView> last_view_;
};

}  // namespace app::harness
