#include "platform/window/sdl/sdl_video.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_shape.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/sdl/sdl_subsystem.h"
#include "platform/user32.h"
#include "platform/window/message_box_buttons.h"
#include "platform/window/message_box_loop.h"
#include "platform/window/sdl/minimize_after_release.h"
#include "platform/window/sdl/sdl_events.h"
#include "platform/window/sdl/sdl_frame_presenter.h"
#include "platform/window/sdl/sdl_message_box.h"
#include "platform/window/sdl/sdl_shape.h"
#include "platform/window/sdl/sdl_window_destruction.h"
#include "platform/window/sdl/x11_session.h"
#include "platform/window/window_system.h"

namespace platform::sdl {
namespace {

using Kind = NativeEvent::Kind;

// The longest wait for events. A message for the waiting thread ends the
// wait at once with a pushed wake-up event; the limit only bounds the wait
// should that event be lost (SDL's queue full).
constexpr int kLongestEventWaitMs = 2000;

// Whether SDL runs on a driver that shows nothing, as it falls back to when
// no display answers; such a driver counts only when SDL_VIDEODRIVER asks
// for it (the tests do).
bool ShowsNothingUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool shows_nothing = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  return shows_nothing && std::getenv("SDL_VIDEODRIVER") == nullptr;
}

// Starts SDL's video with the program's X error handlers in force on its
// connections from the first request to the last, the close at its quit
// included; false when it failed (SDL_GetError says why).
bool StartSdlVideo() {
  HandleX11Errors();
  if (!InitSubSystem(SDL_INIT_VIDEO)) return false;
  HandleX11Errors();
  return true;
}

struct SdlWindow {
  SDL_Window* window = nullptr;
  bool shaped = false;               // made as a shaped window, so it can take a region
  bool x11_shaped = false;           // shaped by its X server from a region's spans, not by SDL
  bool masked = false;               // has been given a shape
  std::optional<Region> shape;       // none: the whole rectangle
  std::optional<RECT> restored;      // where a maximised window goes back to
  SDL_Surface* mapped = nullptr;     // the window surface whose pages PresentFrame mapped in
};

RECT WindowRect(SDL_Window* window) {
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  return RECT{x, y, x + width, y + height};
}

// SDL's video subsystem lives on the thread that opened the first window
// (the application thread); every window call and event poll runs there.
class SdlVideo final : public VideoBackend {
 public:
  explicit SdlVideo(SIZE screen) : screen_(screen) {}

  SIZE ScreenSize() override {
    std::lock_guard lock(mutex_);
    if (OnVideoThread()) {
      SDL_DisplayMode mode;
      if (SDL_GetDesktopDisplayMode(0, &mode) == 0) screen_ = SIZE{mode.w, mode.h};
    }
    return screen_;
  }

  NativeWindowId CreateNativeWindow(const NativeWindowDesc& desc) override {
    std::lock_guard lock(mutex_);
    StartVideo();
    const int width = std::max<int>(1, desc.bounds.right - desc.bounds.left);
    const int height = std::max<int>(1, desc.bounds.bottom - desc.bounds.top);
    SdlWindow made;
    if (!desc.framed && ShapesThroughX11()) {
      made.window = SDL_CreateWindow(desc.caption.c_str(), desc.bounds.left, desc.bounds.top, width, height,
                                     SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
      made.shaped = made.x11_shaped = made.window != nullptr && CanShapeThroughX11(made.window);
    } else if (!desc.framed) {
      made.window = SDL_CreateShapedWindow(desc.caption.c_str(), desc.bounds.left, desc.bounds.top,
                                           width, height, SDL_WINDOW_HIDDEN);
      made.shaped = made.window != nullptr;
    }
    if (!made.window) {
      const Uint32 flags = SDL_WINDOW_HIDDEN | (desc.framed ? 0 : SDL_WINDOW_BORDERLESS);
      made.window = SDL_CreateWindow(desc.caption.c_str(), desc.bounds.left, desc.bounds.top,
                                     width, height, flags);
    }
    if (!made.window) {
      std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
      return 0;
    }
    SetLegacyWindowName(made.window, desc.caption);
    const NativeWindowId id = SDL_GetWindowID(made.window);
    windows_[id] = made;
    // A shaped window is made off-screen; it is placed here rather than by
    // its first shape, which may come later or never.
    SDL_SetWindowPosition(made.window, desc.bounds.left, desc.bounds.top);
    return id;
  }

  void DestroyNativeWindow(NativeWindowId id) override {
    std::lock_guard lock(mutex_);
    auto found = windows_.find(id);
    if (found == windows_.end()) return;
    minimize_after_release_.Cancel(id);
    DestroySdlWindow(found->second.window);
    windows_.erase(found);
  }

  void SetVisible(NativeWindowId id, bool visible) override {
    WithWindow(id, [&](SdlWindow& w) {
      if (visible) {
        SDL_ShowWindow(w.window);
        SDL_RaiseWindow(w.window);
      } else {
        SDL_HideWindow(w.window);
      }
    });
  }

  void SetBounds(NativeWindowId id, const RECT& bounds) override {
    WithWindow(id, [&](SdlWindow& w) {
      int width = 0, height = 0;
      SDL_GetWindowSize(w.window, &width, &height);
      const int new_width = std::max<int>(1, bounds.right - bounds.left);
      const int new_height = std::max<int>(1, bounds.bottom - bounds.top);
      SDL_SetWindowPosition(w.window, bounds.left, bounds.top);
      if (new_width != width || new_height != height) {
        SDL_SetWindowSize(w.window, new_width, new_height);
        ApplyShape(w);
      }
    });
  }

  void SetCaption(NativeWindowId id, const std::string& caption) override {
    WithWindow(id, [&](SdlWindow& w) {
      SDL_SetWindowTitle(w.window, caption.c_str());
      SetLegacyWindowName(w.window, caption);
    });
  }

  void SetFramed(NativeWindowId id, bool framed) override {
    WithWindow(id, [&](SdlWindow& w) {
      if (!w.shaped) SDL_SetWindowBordered(w.window, framed ? SDL_TRUE : SDL_FALSE);
    });
  }

  // The desktop may take a while to change the window (or, as SDL's dummy
  // driver, not change it at all), so the state is reported at once, with
  // the rectangle it should end in; what the desktop reports later corrects
  // the rectangle.
  void Minimize(NativeWindowId id) override {
    ChangeState(id, Kind::kMinimized, [&](SdlWindow& w, NativeEvent&) {
      if (minimize_after_release_.Request(id)) SDL_MinimizeWindow(w.window);
    });
  }

  void Maximize(NativeWindowId id) override {
    ChangeState(id, Kind::kMaximized, [](SdlWindow& w, NativeEvent& report) {
      if (!w.restored) w.restored = WindowRect(w.window);
      SDL_Rect usable;
      const int display = std::max(0, SDL_GetWindowDisplayIndex(w.window));
      if (SDL_GetDisplayUsableBounds(display, &usable) == 0) {
        report.bounds = RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
      }
      SDL_MaximizeWindow(w.window);
    });
  }

  void Restore(NativeWindowId id) override {
    ChangeState(id, Kind::kRestored, [&](SdlWindow& w, NativeEvent& report) {
      minimize_after_release_.Cancel(id);
      report.bounds = w.restored.value_or(WindowRect(w.window));
      w.restored.reset();
      SDL_RestoreWindow(w.window);
    });
  }

  void Focus(NativeWindowId id) override {
    WithWindow(id, [](SdlWindow& w) { SDL_RaiseWindow(w.window); });
  }

  void SetShape(NativeWindowId id, const Region* shape) override {
    WithWindow(id, [&](SdlWindow& w) {
      w.shape = shape ? std::optional<Region>(*shape) : std::nullopt;
      ApplyShape(w);
    });
  }

  void DragWithMouse(NativeWindowId id) override {
    SDL_Window* window = nullptr;
    {
      std::lock_guard lock(mutex_);
      auto found = windows_.find(id);
      if (found == windows_.end() || !OnVideoThread()) return;
      window = found->second.window;
    }
    // The drag runs without the lock, so that other threads keep using the
    // cursor meanwhile; the window stays, as only this thread destroys it.
    int start_x = 0, start_y = 0, window_x = 0, window_y = 0;
    SDL_GetGlobalMouseState(&start_x, &start_y);
    SDL_GetWindowPosition(window, &window_x, &window_y);
    // The system's own move loop: follow the pointer until the button is
    // released. Events that arrive meanwhile stay queued for PollEvents.
    for (;;) {
      SDL_PumpEvents();
      int x = 0, y = 0;
      if (!(SDL_GetGlobalMouseState(&x, &y) & SDL_BUTTON_LMASK)) break;
      SDL_SetWindowPosition(window, window_x + x - start_x, window_y + y - start_y);
      SDL_Delay(5);
    }
    // SDL takes a position it was given as known and reports no move for
    // it, so the window learns where the drag left it from here: without it
    // the pointer's client coordinates would keep the old origin.
    NativeEvent report;
    report.kind = Kind::kMoved;
    report.window = id;
    SDL_GetWindowPosition(window, &report.x, &report.y);
    detail::QueueNativeEvent(report);
  }

  void Present(NativeWindowId id, const FrameView& frame, int x, int y) override {
    WithWindow(id, [&](SdlWindow& w) { PresentFrame(w.window, frame, x, y, w.mapped); });
  }

  void PollEvents(std::vector<NativeEvent>& events) override {
    {
      std::lock_guard lock(mutex_);
      if (!OnVideoThread()) return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      FollowPointer(event);
      MinimizeReleasedWindows(event);
      if (!boxes_.empty() && AboutABoxWindow(event)) continue;
      auto translated = TranslateEvent(event);
      if (translated && !boxes_.empty() && TakenByBoxes(*translated)) continue;
      if (translated) events.push_back(*translated);
    }
    // Only the newest box raises itself: an older one stays under it.
    if (!boxes_.empty()) boxes_.back()->RaiseIfDue();
  }

  bool HasEventQueue() override {
    std::lock_guard lock(mutex_);
    return OnVideoThread();
  }

  void WaitForEvents() override { SDL_WaitEventTimeout(nullptr, EventWaitMs()); }

  void WakeEventWait() override {
    SDL_Event wake{};
    wake.type = wake_event_.load();
    if (wake.type != 0) SDL_PushEvent(&wake);
  }

  void SetCursorVisible(bool visible) override {
    std::lock_guard lock(mutex_);
    cursor_visible_ = visible;
    if (video_started_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  }

  void SetCursorShape(CursorShape shape) override {
    std::lock_guard lock(mutex_);
    cursor_shape_ = shape;
    if (video_started_) ApplyCursorShape();
  }

  // Over one of the program's windows the pointer is where that window's
  // motion events put it. SDL's desktop-wide query answers the position it
  // last learnt from raw input events, which an X server need not send for
  // every pointing device (moves made through XTEST, for one), and then it
  // stays where it was.
  POINT CursorPosition() override {
    std::lock_guard lock(mutex_);
    int x = 0, y = 0;
    if (!video_started_) return POINT{x, y};
    if (SDL_Window* under = pointer_window_ != 0 && OnVideoThread()
                                ? SDL_GetWindowFromID(pointer_window_)
                                : nullptr) {
      SDL_GetWindowPosition(under, &x, &y);
      return POINT{x + pointer_in_window_.x, y + pointer_in_window_.y};
    }
    SDL_GetGlobalMouseState(&x, &y);
    return POINT{x, y};
  }

  void MoveCursor(POINT position) override {
    std::lock_guard lock(mutex_);
    if (video_started_) SDL_WarpMouseGlobal(position.x, position.y);
  }

  bool CapsLockToggled() override {
    std::lock_guard lock(mutex_);
    return video_started_ && (SDL_GetModState() & KMOD_CAPS) != 0;
  }

  bool OpensPagesInBrowser() override { return true; }

  // The box is a window of the video thread, drawn by the program itself;
  // while it waits, the thread's messages go on (the owner repaints) but its
  // other windows take no input. A thread that runs no windows while another
  // runs SDL's video cannot show one.
  int ShowMessageBox(NativeWindowId owner, const std::string& text, const std::string& caption,
                     UINT type) override {
    SDL_Window* parent = nullptr;
    bool started_for_box = false;
    {
      std::lock_guard lock(mutex_);
      if (!video_started_) {
        StartVideo();
        started_for_box = true;
      }
      if (OnVideoThread()) parent = OwnerWindow(owner);
    }
    std::optional<int> answer;
    if (OnVideoThreadLocked()) answer = RunBox(text, caption, type, parent);
    if (started_for_box && NoWindowsLocked()) ThreadExiting();
    if (answer) return *answer;
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    return EscapeMessageBoxAnswer(type);
  }

  void ThreadExiting() override {
    std::lock_guard lock(mutex_);
    if (!OnVideoThread()) return;
    for (auto& [id, window] : windows_) DestroySdlWindow(window.window);
    windows_.clear();
    for (SDL_Cursor*& cursor : cursors_) {
      if (cursor) SDL_FreeCursor(cursor);
      cursor = nullptr;
    }
    QuitSubSystem(SDL_INIT_VIDEO);
    video_started_ = false;
  }

 private:
  bool OnVideoThread() const { return video_started_ && video_thread_ == std::this_thread::get_id(); }

  // Opens the video subsystem on the calling thread on first use. The
  // display answered the probe at start; if it is gone by now (the X server
  // ended or reset in between), SDL fails or falls back to a driver that
  // shows nothing, and the game ends as if no display had answered at all.
  void StartVideo() {
    if (video_started_) return;
    if (!StartSdlVideo()) {
      std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
      EndForWantOfDisplay();
    }
    if (ShowsNothingUnasked()) EndForWantOfDisplay();
    video_started_ = true;
    video_thread_ = std::this_thread::get_id();
    if (wake_event_.load() == 0) {
      const Uint32 registered = SDL_RegisterEvents(1);
      if (registered != static_cast<Uint32>(-1)) wake_event_ = registered;
    }
    SDL_StopTextInput();  // keys arrive as key events only, never through an input method
    SDL_ShowCursor(cursor_visible_ ? SDL_ENABLE : SDL_DISABLE);
    ApplyCursorShape();
  }

  // The window a box stands over: its owner, else the first of the
  // thread's windows on the screen. Under the lock.
  SDL_Window* OwnerWindow(NativeWindowId owner) {
    if (auto found = windows_.find(owner); found != windows_.end()) return found->second.window;
    for (const auto& [id, window] : windows_) {
      if (SDL_GetWindowFlags(window.window) & SDL_WINDOW_SHOWN) return window.window;
    }
    return nullptr;
  }

  bool OnVideoThreadLocked() {
    std::lock_guard lock(mutex_);
    return OnVideoThread();
  }

  bool NoWindowsLocked() {
    std::lock_guard lock(mutex_);
    return windows_.empty();
  }

  // Shows the box and runs the thread's messages until it is answered;
  // none when its window cannot be made. The pointer shows while it waits.
  std::optional<int> RunBox(const std::string& text, const std::string& caption, UINT type,
                            SDL_Window* parent) {
    SdlMessageBox box(text, caption, type, parent);
    if (!box.Made()) return std::nullopt;
    Uint8 window_system_events = SDL_ENABLE;
    {
      std::lock_guard lock(mutex_);
      boxes_.push_back(&box);
      SDL_ShowCursor(SDL_ENABLE);
      SDL_SetCursor(SDL_GetDefaultCursor());
      // The only word of the box's window being destroyed by another
      // client, or covered by another window.
      window_system_events = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
    detail::RunMessageBoxLoop([&] { return box.Answer().has_value(); });
    {
      std::lock_guard lock(mutex_);
      boxes_.pop_back();
      SDL_EventState(SDL_SYSWMEVENT, window_system_events);
      SDL_ShowCursor(cursor_visible_ ? SDL_ENABLE : SDL_DISABLE);
      ApplyCursorShape();
      // The keyboard goes back to the window the box stood over, also where
      // no window manager gives it.
      if (parent != nullptr) {
        SDL_RaiseWindow(parent);
        SDL_SetWindowInputFocus(parent);
      }
    }
    return box.Answer().value_or(EscapeMessageBoxAnswer(type));
  }

  // An X event about a box's window, which SDL reports as no window's.
  bool AboutABoxWindow(const SDL_Event& event) {
    for (SdlMessageBox* box : boxes_) {
      if (!box->HandleWindowSystemEvent(event)) continue;
      if (box->Answer()) detail::WakeMessageBoxLoop();
      return true;
    }
    return false;
  }

  // The longest wait, cut short when the newest box's raise is due: a
  // covered box whose raise waits hears nothing more while the other window
  // stays on top. Only the video thread waits (HasEventQueue), so boxes_ is
  // its own.
  int EventWaitMs() const {
    const std::optional<Uint64> due = boxes_.empty() ? std::nullopt : boxes_.back()->RaiseDue();
    if (!due) return kLongestEventWaitMs;
    const Uint64 now = SDL_GetTicks64();
    return *due <= now ? 0 : static_cast<int>(std::min<Uint64>(*due - now, kLongestEventWaitMs));
  }

  // While a box is up: its own events go to it, and so do the keys,
  // whichever window they are reported for. (A window manager whose focus
  // follows the pointer gives the keyboard to the game's window, or to the
  // window under the pointer, which SDL reports as none.) The other windows
  // keep their state changes and releases, key releases too, but take no
  // presses, wheel turns or close requests; a press raises the box
  // instead, and so does the focus given to one of them, as no window
  // manager keeps the box above them. An exposed window shows its last
  // frame again at once, whatever its owner repaints. True when the event
  // is spent.
  bool TakenByBoxes(const NativeEvent& event) {
    const auto own = std::find_if(boxes_.begin(), boxes_.end(),
                                  [&](SdlMessageBox* box) { return box->Id() == event.window; });
    const bool key = event.kind == Kind::kKeyDown || event.kind == Kind::kKeyUp;
    if (own != boxes_.end() || key) {
      SdlMessageBox* box = own != boxes_.end() ? *own : boxes_.back();
      box->Handle(event);
      if (box->Answer()) detail::WakeMessageBoxLoop();
      return own != boxes_.end() || event.kind == Kind::kKeyDown;
    }
    switch (event.kind) {
      case Kind::kButtonDown: boxes_.back()->Raise(); return true;
      case Kind::kFocusGained:
        if (!boxes_.back()->Answer()) boxes_.back()->Raise();
        return false;
      case Kind::kWheel:
      case Kind::kClose: return true;
      case Kind::kExposed: {
        std::lock_guard lock(mutex_);
        auto found = windows_.find(event.window);
        if (found != windows_.end() && found->second.mapped != nullptr) SDL_UpdateWindowSurface(found->second.window);
        return false;
      }
      default: return false;
    }
  }

  // Motion is reported to the window under the pointer (or holding it while
  // a button is down), until the pointer leaves it.
  void FollowPointer(const SDL_Event& event) {
    std::lock_guard lock(mutex_);
    if (event.type == SDL_MOUSEMOTION) {
      pointer_window_ = event.motion.windowID;
      pointer_in_window_ = POINT{event.motion.x, event.motion.y};
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_LEAVE &&
               event.window.windowID == pointer_window_) {
      pointer_window_ = 0;
    }
  }

  void MinimizeReleasedWindows(const SDL_Event& event) {
    std::lock_guard lock(mutex_);
    for (NativeWindowId id : minimize_after_release_.Follow(event)) {
      auto found = windows_.find(id);
      if (found != windows_.end()) SDL_MinimizeWindow(found->second.window);
    }
  }

  template <typename Action>
  void WithWindow(NativeWindowId id, Action action) {
    std::lock_guard lock(mutex_);
    auto found = windows_.find(id);
    if (found != windows_.end()) action(found->second);
  }

  // Runs `change` on the window, which may fill in the report's rectangle,
  // then reports the new state to the thread that owns the window.
  template <typename Change>
  void ChangeState(NativeWindowId id, Kind state, Change change) {
    NativeEvent report;
    report.kind = state;
    report.window = id;
    {
      std::lock_guard lock(mutex_);
      auto found = windows_.find(id);
      if (found == windows_.end()) return;
      change(found->second, report);
    }
    // Outside the lock: the window layer's lock comes before this one.
    detail::QueueNativeEvent(report);
  }

  // Gives a shaped window its region: on X11 as the region's spans, else as
  // a mask the size of the window. A window never given a region keeps no
  // shape: unshaped, it already covers its whole rectangle, and a mask costs
  // a pass over every pixel.
  void ApplyShape(SdlWindow& w) {
    if (!w.shaped || (!w.shape && !w.masked)) return;
    if (w.x11_shaped) {
      SetX11Shape(w.window, w.shape ? &*w.shape : nullptr);
      w.masked = true;
      return;
    }
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w.window, &x, &y);
    SDL_GetWindowSize(w.window, &width, &height);
    SDL_Surface* mask = MakeShapeMask(w.shape ? &*w.shape : nullptr, width, height);
    if (!mask) return;
    SDL_WindowShapeMode mode;
    mode.mode = ShapeModeBinarizeAlpha;
    mode.parameters.binarizationCutoff = 128;
    if (SDL_SetWindowShape(w.window, mask, &mode) != 0) {
      std::fprintf(stderr, "SDL_SetWindowShape: %s\n", SDL_GetError());
    }
    SDL_FreeSurface(mask);
    // SDL moves a window to where it was made on its first shape; it stays
    // where it has been placed since.
    if (!w.masked) SDL_SetWindowPosition(w.window, x, y);
    w.masked = true;
  }

  void ApplyCursorShape() {
    const int index = static_cast<int>(cursor_shape_);
    if (!cursors_[index]) {
      static constexpr SDL_SystemCursor kSystemCursors[] = {
          SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND, SDL_SYSTEM_CURSOR_WAIT};
      cursors_[index] = SDL_CreateSystemCursor(kSystemCursors[index]);
    }
    if (cursors_[index]) SDL_SetCursor(cursors_[index]);
  }

  std::mutex mutex_;
  SIZE screen_;
  bool video_started_ = false;
  std::thread::id video_thread_;
  std::atomic<Uint32> wake_event_{0};  // SDL's number for the wake-up event; 0 until registered
  std::map<NativeWindowId, SdlWindow> windows_;
  MinimizeAfterRelease minimize_after_release_;
  NativeWindowId pointer_window_ = 0;  // the window the pointer is over; 0 none
  POINT pointer_in_window_{0, 0};      // its last position in that window
  bool cursor_visible_ = true;
  CursorShape cursor_shape_ = CursorShape::kArrow;
  SDL_Cursor* cursors_[3] = {};
  std::vector<SdlMessageBox*> boxes_;  // the boxes up, the newest last; the video thread's alone
};

}  // namespace

std::unique_ptr<VideoBackend> OpenVideo() {
  // Probe the display here; the application thread opens it again for good.
  if (!StartSdlVideo()) return nullptr;
  if (ShowsNothingUnasked()) {
    QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_DisplayMode mode;
  SIZE screen{1024, 768};
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) screen = SIZE{mode.w, mode.h};
  QuitSubSystem(SDL_INIT_VIDEO);
  return std::make_unique<SdlVideo>(screen);
}

}  // namespace platform::sdl
