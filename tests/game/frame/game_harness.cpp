/*
 * Drives the real CApp and CGameFrame headless for a counted number of frames and records what
 * they did. Run loads the parameters from the test's data folder and installs the sound observer,
 * exit hook, frame clock and frame observer. It then runs the application in its own thread and
 * removes those hooks in reverse order after the join. As frame observer, BeforeFrame injects
 * focus, start commands and scripted actions before each frame. AfterFrame advances the clock,
 * records the command and view, captures pictures and closes the app once the wanted frames have
 * run. As scene window, the harness records each call and passes it on to the game's own window.
 */
#include "tests/game/frame/game_harness.h"

#include <fstream>
#include <thread>

#include "game/frame/app.h"
#include "game/frame/campaign_urls.h"
#include "game/frame/param_table.h"
#include "game/frame/program_resources.h"
#include "game/frame/sound_effect_list.h"
#include "platform/files/file_system.h"
#include "platform/gdi32.h"
#include "platform/test_support/image_test_support.h"
#include "platform/process_exit.h"
#include "platform/resources.h"
#include "platform/shellapi.h"
#include "sdk/core/app_manager.h"
#include "sdk/core/thread_manager.h"
#include "sdk/file/file_path.h"
#include "sdk/file/ini_file.h"

namespace app::harness {
namespace {

// Where the run going on records its sounds: the observer is a plain
// function.
std::vector<SoundPlay>* running_sounds = nullptr;

void RecordSound(SoundEffectId id, int32_t volume, int32_t pan) {
  if (running_sounds != nullptr) running_sounds->push_back({id, volume, pan});
}

// Installed as the process-exit hook: the throw unwinds the application thread to the catch in
// Run, which keeps the code, instead of ending the test process.
[[noreturn]] void UnwindInsteadOfExit(UINT code) { throw platform::ProcessExitUnwind{code}; }

constexpr DWORD kFrameMilliseconds = 33;

}  // namespace

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, an initial value of all ones and a
// final inversion; each pixel is fed low byte first, so its top byte counts too.
std::uint32_t FrameImage::Crc() const {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint32_t pixel : pixels) {
    for (int shift = 0; shift < 32; shift += 8) {
      crc ^= (pixel >> shift) & 0xFF;
      for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
  }
  return ~crc;
}

bool FrameImage::SavePng(const std::filesystem::path& path) const {
  platform::test_support::TestPng png;
  png.width = width;
  png.height = height;
  for (std::uint32_t pixel : pixels) {
    // Drops the top byte and writes red, green and blue for each pixel in row order.
    png.rows.push_back(static_cast<std::uint8_t>(pixel >> 16));
    png.rows.push_back(static_cast<std::uint8_t>(pixel >> 8));
    png.rows.push_back(static_cast<std::uint8_t>(pixel));
  }
  const std::vector<std::uint8_t> bytes = platform::test_support::EncodeTestPng(png);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // False when encoding produced no bytes or the write failed.
  return !bytes.empty() && out.good();
}

void GameHarness::SetUp() {
  UserDataTest::SetUp();
  video_ = &platform::headless::Activate();
  video_->Reset();
  platform::ForgetShellOpens();
  data_folder_ = root_ / "game";
  // Empty archives and an empty config.ini give the game every file it opens, and param.txt then
  // gets the one setting the harness starts with.
  for (const char* name : {"audio.kvd", "image.kvd", "param.kvd", "config.ini"}) WriteDataFile(name, "");
  WriteParams("HAIPAIOUT=OFF;");
  platform::SetProgramResources(ProgramResources());
}

void GameHarness::TearDown() {
  // The data handle is released only here, so the game data of the last run stays readable through
  // Data() until the test ends.
  data_.Release();
  // The next user of the process-wide parameters loads them afresh.
  GetParamTable() = ParamTable();
  video_->Reset();
  platform::ForgetShellOpens();
  SkipThanksPage = false;
  UserDataTest::TearDown();
}

void GameHarness::WriteDataFile(const std::string& relative_path, const std::string& bytes) {
  const std::filesystem::path path = data_folder_ / relative_path;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void GameHarness::KeyAt(int frame, int dik_code, bool down) {
  // Keys arrive as the keyboard device reads them, without a virtual key,
  // so the window's own key handling (Alt+F4's system close) stays out.
  AtFrame(frame, [this, dik_code, down] {
    // The low seven bits go as the code, and the top bit of the DirectInput code goes as a
    // separate flag.
    video_->InjectKey(frame_->GetApp()->GetHWnd(), 0, dik_code & 0x7F, (dik_code & 0x80) != 0, down);
  });
}

void GameHarness::ClickAt(int frame, int x, int y) {
  using Kind = platform::NativeEvent::Kind;
  AtFrame(frame, [this, x, y] {
    const HWND window = frame_->GetApp()->GetHWnd();
    video_->InjectMouse(window, Kind::kMouseMove, x, y);
    video_->InjectMouse(window, Kind::kButtonDown, x, y);
  });
  // The button goes up one frame later, so the game sees it held for one frame.
  AtFrame(frame + 1, [this, x, y] { video_->InjectMouse(frame_->GetApp()->GetHWnd(), Kind::kButtonUp, x, y); });
}

void GameHarness::ForgetRecords() {
  video_->Reset();
  platform::ForgetShellOpens();
  sounds_.clear();
  window_calls_.clear();
  commands_.clear();
  captured_.clear();
  exit_code_.reset();
  last_view_.reset();
}

std::vector<std::string> GameHarness::OpenedPages() const { return platform::RecordedShellOpens(); }

int GameHarness::Run(int frames) {
  frames_wanted_ = frames;
  frame_number_ = 0;
  // The game's folder is the SDK's current folder, as the program entry
  // makes it; the parameters and config.ini are read afresh from it.
  tamskGameSDK3rd::SetCurrentDir(platform::FromHostPath(data_folder_.string()) + "\\");
  // Closing every ini file makes the game read config.ini again from the new current folder.
  tamskGameSDK3rd::CIniFile::CloseAll();
  ParamTable& params = GetParamTable();
  params.Load();
  params.Clear();
  for (const char* name : {"param\\param.txt", "param\\result.txt", "param\\message.txt"}) params.LoadFile(name);
  params.BuildNumbers();

  // Fresh game data for each run; the assignment drops this handle's hold on the previous run's
  // data.
  data_ = MakeGameDataHandle(new CGameData, true);

  running_sounds = &sounds_;
  SetSoundEffectObserver(&RecordSound);
  // Hooks are installed before the thread starts and removed in reverse order after the join, so
  // the application thread never sees them half set; the previous exit hook is put back
  // afterwards.
  const platform::ProcessExitHook previous_exit = platform::SetProcessExitHook(&UnwindInsteadOfExit);
  CGameFrame::SetFrameClock(&clock_);
  CGameFrame::SetFrameObserver(this);

  // A thread of its own for each run, as the program's application thread:
  // the SDK keys its registries by thread.
  std::thread application([this] {
    CApp app(data_, "");
    try {
      app.RunInCurrentThread();
    } catch (const platform::ProcessExitUnwind& exit) {
      // The process would have ended here: what the run left registered goes.
      exit_code_ = exit.exit_code;
      // These removals stand in for the process ending, so the next run starts with none of this
      // run's registrations.
      tamskGameSDK3rd::CAppManager::GetInstance()->RemoveHook(&app);
      tamskGameSDK3rd::CAppManager::GetInstance()->RemoveApp(&app);
      tamskGameSDK3rd::CThreadManager::GetInstance()->RemoveThread(&app);
    }
  });
  application.join();

  CGameFrame::SetFrameObserver(nullptr);
  CGameFrame::SetFrameClock(nullptr);
  platform::SetProcessExitHook(previous_exit);
  SetSoundEffectObserver(nullptr);
  running_sounds = nullptr;
  // frame_ points into the finished run, so it is cleared; Frame() and GameWindow() are only for
  // use inside scripted actions.
  frame_ = nullptr;
  // Fewer than the frames asked for when the game closed its window or asked to exit first.
  return frame_number_;
}

void GameHarness::BeforeFrame(CGameFrame& frame) {
  frame_ = &frame;
  frame.SetSceneWindow(this);
  ++frame_number_;
  // Injected on the first frame of every run, after which the window holds the focus.
  if (frame_number_ == 1) {
    // Keys held at the end of an earlier run are let go, and the window has
    // the focus, as a new game's window would.
    platform::NativeEvent focus;
    focus.kind = platform::NativeEvent::Kind::kFocusLost;
    video_->Inject(frame.GetApp()->GetHWnd(), focus);
    focus.kind = platform::NativeEvent::Kind::kFocusGained;
    video_->Inject(frame.GetApp()->GetHWnd(), focus);
  }
  if (frame_number_ == 2 && !start_commands_.empty()) {
    // Replaces whatever the first frame queued, so the second frame acts on the first start
    // command.
    data_.Get()->scene_commands.assign(start_commands_.begin(), start_commands_.end());
  }
  if (const auto script = scripts_.find(frame_number_); script != scripts_.end()) {
    // Actions run before the frame reads its input, so whatever they inject is seen in this same
    // frame.
    for (const auto& action : script->second) action();
  }
  // The window's thread reads what was injected before the frame reads its
  // input.
  frame.IsThreadValid();
}

void GameHarness::AfterFrame(CGameFrame& frame) {
  // The manual clock moves 33 ms a frame without sleeping, so each run's timing is the same and no
  // real time passes.
  clock_.Advance(kFrameMilliseconds);
  commands_.push_back(data_.Get()->current_command);
  last_view_ = video_->View(frame.GetApp()->GetHWnd());
  if (std::find(capture_frames_.begin(), capture_frames_.end(), frame_number_) != capture_frames_.end() &&
      last_view_) {
    // Only frames asked for with CaptureFrame are kept, and only when the desktop had a view of
    // the window.
    captured_[frame_number_] = FrameImage{last_view_->frame_width, last_view_->frame_height, last_view_->frame};
  }
  // Closing only after the frame's records are taken makes Run answer exactly frames_wanted_ when
  // nothing ends the game earlier.
  if (frame_number_ >= frames_wanted_) frame.CloseApp();
}

void GameHarness::ExpectFrameCrc(int frame, std::uint32_t crc) {
  const auto found = captured_.find(frame);
  // ASSERT in a void method returns from it, so a missing frame ends the check here.
  ASSERT_NE(found, captured_.end()) << "frame " << frame << " was not captured";
  if (found->second.Crc() == crc) return;
  const std::filesystem::path saved =
      std::filesystem::temp_directory_path() /
      (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_frame" +
       std::to_string(frame) + ".png");
  // On a mismatch the picture is saved to the temporary folder, named after the test and the
  // frame, so it can be looked at.
  found->second.SavePng(saved);
  ADD_FAILURE() << "frame " << frame << " has CRC " << std::hex << found->second.Crc() << ", not " << crc
                << "; it is saved as " << saved;
}

void GameHarness::SetRegion(HRGN region) {
  std::optional<RECT> box;
  if (region != nullptr) {
    RECT bounds{};
    // Only the bounding box is recorded, and a null region is recorded as no box.
    GetRgnBox(region, &bounds);
    box = bounds;
  }
  window_calls_.push_back({frame_number_, WindowCall::kRegion, box});
  // The call still reaches the game's window after it is recorded, so the game acts as it would
  // without the harness.
  frame_->GetAppWindow().SetRegion(region);
}

void GameHarness::Show() {
  window_calls_.push_back({frame_number_, WindowCall::kShow, std::nullopt});
  frame_->GetAppWindow().Show();
}

void GameHarness::CloseIme() {
  window_calls_.push_back({frame_number_, WindowCall::kCloseIme, std::nullopt});
  frame_->GetAppWindow().CloseIme();
}

void GameHarness::RequestClose() {
  window_calls_.push_back({frame_number_, WindowCall::kRequestClose, std::nullopt});
  frame_->GetAppWindow().RequestClose();
}

}  // namespace app::harness
