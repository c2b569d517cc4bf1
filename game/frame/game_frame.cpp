#include "game/frame/game_frame.h"

#include <new>
#include <stdexcept>

#include "game/frame/campaign_urls.h"
#include "game/frame/exception_report.h"
#include "game/frame/root_task.h"
#include "game/frame/scene_command.h"
#include "game/frame/task.h"
#include "platform/fault_report.h"
#include "platform/ime.h"
#include "platform/process_exit.h"
#include "platform/resources.h"
#include "platform/user32.h"
#include "sdk/core/app_base.h"
#include "sdk/core/exceptions.h"
#include "sdk/core/window.h"
#include "sdk/file/file_path.h"
#include "sdk/file/memory_block.h"

namespace app {
namespace {

using tamskGameSDK3rd::CFrameTimer;
using tamskGameSDK3rd::Draw::CFastDraw;

platform::IClock* frame_clock = nullptr;
IFrameObserver* frame_observer = nullptr;
// The frame the display hook's close callback acts on; set at the end of every
// frame, cleared when the loop ends.
CGameFrame* callback_frame = nullptr;

tamskGameSDK3rd::counted_ptr<CFastDraw> MakeDisplay() {
  tamskGameSDK3rd::counted_ptr<CFastDraw> display;
  tamskGameSDK3rd::Draw::CreateFastDraw(display);
  return display;
}

// Our code for each kind of exception other than an allocation failure, and
// its text.
std::pair<std::uint32_t, std::string> DescribeCurrentException() {
  try {
    throw;
  } catch (const std::logic_error& e) {
    return {EXCEPTION_CODE_LOGIC, e.what()};
  } catch (const std::runtime_error& e) {
    return {EXCEPTION_CODE_RUNTIME, e.what()};
  } catch (const std::exception& e) {
    return {EXCEPTION_CODE_STANDARD, e.what()};
  } catch (const tamskGameSDK3rd::OKR::CException& e) {
    return {EXCEPTION_CODE_SDK, e.GetMessageText()};
  } catch (...) {
    return {EXCEPTION_CODE_UNKNOWN, ""};
  }
}

// Whatever way the loop ends, its objects go as in the normal tear-down:
// the root with every task under it, the registry, the sound effects and the
// display hook's callback.
struct FrameLoopScope {
  CGameFrame* frame;
  ~FrameLoopScope() {
    CFastDraw::shutdownCallback = nullptr;
    callback_frame = nullptr;
    if (CTaskRegistry* registry = GetTaskRegistry()) delete registry->root;
    DestroyTaskRegistry();
    if (GetCurrentFrame() == frame) SetCurrentFrame(nullptr);
    DestroySoundEffectList();
  }
};

}  // namespace

// The application's own window, as the scene manager uses it.
class CGameFrame::CAppWindow final : public ISceneWindow {
 public:
  explicit CAppWindow(CGameFrame& frame) : frame_(frame) {}
  void SetRegion(HRGN region) override {
    if (tamskGameSDK3rd::IAppBase* app = frame_.GetApp()) app->GetWindow()->SetWindowRgn(region);
  }
  void Show() override { ShowWindow(Window(), SW_SHOW); }
  void CloseIme() override { ImmSetOpenStatus(ImmGetContext(Window()), FALSE); }
  void RequestClose() override {
    if (tamskGameSDK3rd::IAppBase* app = frame_.GetApp()) app->RequestClose();
  }

 private:
  HWND Window() {
    tamskGameSDK3rd::IAppBase* app = frame_.GetApp();
    return app != nullptr ? app->GetHWnd() : nullptr;
  }
  CGameFrame& frame_;
};

CGameFrame::CGameFrame(const CGameDataHandle& data, const std::string& name)
    : display_(MakeDisplay()),
      startup_plane_(display_.ElementAt(0)),
      data_(data),
      name_(name),
      app_window_(std::make_unique<CAppWindow>(*this)) {}

CGameFrame::~CGameFrame() {
  data_.Release();
  if (GetCurrentFrame() == this) SetCurrentFrame(nullptr);
}

ISceneWindow& CGameFrame::GetAppWindow() { return *app_window_; }

ISceneWindow& CGameFrame::GetSceneWindow() { return scene_window_ != nullptr ? *scene_window_ : GetAppWindow(); }

void CGameFrame::SetFrameClock(platform::IClock* clock) { frame_clock = clock; }

platform::IClock& CGameFrame::GetFrameClock() {
  return frame_clock != nullptr ? *frame_clock : platform::SystemClock();
}

void CGameFrame::SetFrameObserver(IFrameObserver* observer) { frame_observer = observer; }

void CGameFrame::Main() {
  try {
    RunFrameLoop();
  } catch (const platform::ProcessExitUnwind&) {
    throw;
  } catch (const std::bad_alloc& e) {
    SkipThanksPage = true;
    WriteAllocationFailureReport(e.what());
    ShowAllocationFailureBox();
  } catch (...) {
    SkipThanksPage = true;
    const auto [code, what] = DescribeCurrentException();
    WriteExceptionReport(code, what);
    ShowExceptionBox();
  }
}

void CGameFrame::RunFrameLoop() {
  FrameLoopScope scope{this};
  platform::UseFaultStack();
  GetDisplay()->SetDisplay(false, 0, 0, 0);
  renderer_.Init(kScreenWidth, kScreenHeight);
  CFrameTimer timer(GetFrameClock());
  timer.SetFPS(kFramesPerSecond);
  sound_effects_ = &GetSoundEffectList();

  CreateTaskRegistry();
  CTaskRegistry& registry = *GetTaskRegistry();
  registry.frame = this;
  SetCurrentFrame(this);
  auto* root = new CRootTask;
  root->SetContext(this);
  registry.root = root;

  LoadStartupPicture();
  // config.ini lies in the game's folder, which the program entry made the
  // SDK's current folder, whatever folder the game was started from.
  ReadCampaignUrls(tamskGameSDK3rd::GetCurrentDir() + "config.ini");

  while (IsThreadValid()) RunFrame(*root, timer);
  sound_effects_ = nullptr;
}

void CGameFrame::RunFrame(CRootTask& root, CFrameTimer& timer) {
  if (frame_observer != nullptr) frame_observer->BeforeFrame(*this);
  page_opener_.TellFailures();
  mouse_.Flush();
  keys_.Input();
  if ((keys_.IsPress(kKeyLeftAlt) || keys_.IsPress(kKeyRightAlt)) && keys_.IsPush(kKeyF4)) {
    data_.Get()->scene_commands.push_back(SCENE_QUIT);
  }
  MoveTaskTree(&root);
  DrawTaskTree(&root);
  renderer_.Render(GetDisplay()->GetSecondary());
  DeleteKilledTasks();
  renderer_.Present(GetDisplay(), GetDisplay()->GetSecondary(), false);
  ::Sleep(0);
  timer.WaitFrame();
  // A paint message needs no callback: the display presents the whole back
  // plane itself, which holds the composed frame, so a present of the
  // renderer's would show the same screen twice.
  callback_frame = this;
  CFastDraw::shutdownCallback = &CGameFrame::OnCloseRequest;
  if (frame_observer != nullptr) frame_observer->AfterFrame(*this);
}

void CGameFrame::LoadStartupPicture() {
  HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(kStartupPictureId), kStartupPictureType);
  if (resource == nullptr) return;
  const void* data = LockResource(LoadResource(nullptr, resource));
  const DWORD size = SizeofResource(nullptr, resource);
  if (data == nullptr || size == 0) return;
  startup_plane_.Load(tamskGameSDK3rd::RegisterMemoryBlock(data, size));
}

void CGameFrame::OnCloseRequest() {
  if (callback_frame == nullptr) return;
  callback_frame->data_.Get()->scene_commands.push_back(SCENE_QUIT);
}

}  // namespace app
