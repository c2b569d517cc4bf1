/*
 * Keeps a desktop in memory for the headless back end: each native window is a WindowView in a map
 * keyed by ids counted from 1, and every member reads or changes that state under one mutex. The
 * window layer's calls store what a screen would show (bounds, caption, visibility, presented
 * pixels), while the test calls inject input and script message box answers. Injected events and
 * the state changes a desktop would report go out through detail::QueueNativeEvent once the lock
 * is released, so PollEvents never has anything to add.
 */
#include "platform/window/headless/headless_video.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/window/message_box_buttons.h"
#include "platform/window/window_system.h"

namespace platform::headless {
namespace {

// Widens a 5-bit channel to 8 bits by repeating its top bits below it, so 31 becomes 248 | 7 = 255
// and 0 stays 0; Expand6 does the same for 6 bits, turning 63 into 255.
std::uint32_t Expand5(std::uint32_t v) { return (v << 3) | (v >> 2); }
std::uint32_t Expand6(std::uint32_t v) { return (v << 2) | (v >> 4); }

// One pixel of a frame row as 0x00RRGGBB.
std::uint32_t ToXrgb(const std::uint8_t* row, int x, FramePixelFormat format) {
  std::uint32_t wide;
  std::uint16_t narrow;
  switch (format) {
    case FramePixelFormat::kXrgb8888:
      std::memcpy(&wide, row + x * 4, 4);
      // memcpy reads the pixel without needing an aligned row; the top byte is masked off.
      return wide & 0xFFFFFF;
    case FramePixelFormat::kXbgr8888:
      std::memcpy(&wide, row + x * 4, 4);
      // Swaps the red and blue bytes: 0x00112233 becomes 0x00332211.
      return ((wide & 0xFF) << 16) | (wide & 0xFF00) | ((wide >> 16) & 0xFF);
    case FramePixelFormat::kRgb565:
      std::memcpy(&narrow, row + x * 2, 2);
      // Pure red in 565, 0xF800, has a red field of 31 and gives 0xFF0000.
      return (Expand5(narrow >> 11) << 16) | (Expand6((narrow >> 5) & 0x3F) << 8) |
             Expand5(narrow & 0x1F);
    case FramePixelFormat::kRgb555:
      std::memcpy(&narrow, row + x * 2, 2);
      return (Expand5((narrow >> 10) & 0x1F) << 16) | (Expand5((narrow >> 5) & 0x1F) << 8) |
             Expand5(narrow & 0x1F);
  }
  // Reached only for a value outside the listed formats; the pixel is black.
  return 0;
}

// Copies the columns [first, end) of an XRGB8888 row, the top byte cleared.
// The game presents the whole screen also when little or nothing changed:
// a row that is already there is only read, not written again.
void CopyXrgbRow(const std::uint8_t* source, std::uint32_t* target, int first, int end) {
  const auto pixel = [source](int column) {
    std::uint32_t wide;
    std::memcpy(&wide, source + static_cast<std::ptrdiff_t>(column) * 4, 4);
    return wide & 0xFFFFFF;
  };
  std::uint32_t differs = 0;
  // One pass folds every difference into a single value, so the span is rewritten only when at
  // least one pixel changed.
  for (int column = first; column < end; ++column) differs |= pixel(column) ^ target[column];
  if (differs == 0) return;
  for (int column = first; column < end; ++column) target[column] = pixel(column);
}

}  // namespace

template <typename Change>
void HeadlessVideo::Update(NativeWindowId window, Change change) {
  std::lock_guard lock(mutex_);
  auto found = windows_.find(window);
  // Unknown or destroyed ids are ignored, so a late call for a window already gone changes
  // nothing.
  if (found != windows_.end()) change(found->second);
}

void HeadlessVideo::SetScreenSize(int width, int height) {
  std::lock_guard lock(mutex_);
  screen_ = SIZE{width, height};
}

std::optional<WindowView> HeadlessVideo::View(HWND window) const {
  const NativeWindowId native = detail::NativeIdOf(window);
  std::lock_guard lock(mutex_);
  auto found = windows_.find(native);
  if (found == windows_.end()) return std::nullopt;
  // A copy is returned, so a test can keep reading it while the window's thread goes on
  // presenting.
  return found->second;
}

void HeadlessVideo::Inject(HWND window, NativeEvent event) {
  event.window = detail::NativeIdOf(window);
  // A handle without a native id gets no event.
  if (!event.window) return;
  const bool mouse = event.kind == NativeEvent::Kind::kMouseMove ||
                     event.kind == NativeEvent::Kind::kButtonDown ||
                     event.kind == NativeEvent::Kind::kButtonUp;
  if (mouse) {
    std::lock_guard lock(mutex_);
    auto found = windows_.find(event.window);
    if (found == windows_.end()) return;
    // Client coordinates become screen ones by adding the window's top-left: (5, 7) in a window at
    // (100, 200) puts the pointer at (105, 207).
    cursor_position_ = POINT{found->second.bounds.left + event.x, found->second.bounds.top + event.y};
  }
  detail::QueueNativeEvent(event);
}

void HeadlessVideo::InjectKey(HWND window, UINT virtual_key, UINT scan_code, bool extended,
                              bool down) {
  NativeEvent event;
  event.kind = down ? NativeEvent::Kind::kKeyDown : NativeEvent::Kind::kKeyUp;
  event.virtual_key = virtual_key;
  event.scan_code = scan_code;
  event.extended = extended;
  Inject(window, event);
}

void HeadlessVideo::InjectMouse(HWND window, NativeEvent::Kind kind, int x, int y,
                                NativeEvent::Button button) {
  NativeEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  event.button = button;
  Inject(window, event);
}

void HeadlessVideo::AnswerNextMessageBox(int answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
}

void HeadlessVideo::CloseNextMessageBox() {
  std::lock_guard lock(mutex_);
  answers_.push_back(std::nullopt);
}

std::vector<MessageBoxRecord> HeadlessVideo::MessageBoxes() const {
  std::lock_guard lock(mutex_);
  return message_boxes_;
}

bool HeadlessVideo::CursorVisible() const {
  std::lock_guard lock(mutex_);
  return cursor_visible_;
}

CursorShape HeadlessVideo::Cursor() const {
  std::lock_guard lock(mutex_);
  return cursor_;
}

void HeadlessVideo::Reset() {
  std::lock_guard lock(mutex_);
  // Windows, saved restore bounds, the id counter and the screen size are left as they are.
  answers_.clear();
  message_boxes_.clear();
  cursor_visible_ = true;
  cursor_ = CursorShape::kArrow;
  cursor_position_ = POINT{};
  caps_lock_ = false;
  opens_pages_in_browser_ = false;
}

void HeadlessVideo::SetCapsLock(bool on) {
  std::lock_guard lock(mutex_);
  caps_lock_ = on;
}

bool HeadlessVideo::CapsLockToggled() {
  std::lock_guard lock(mutex_);
  return caps_lock_;
}

void HeadlessVideo::SetOpensPagesInBrowser(bool on) {
  std::lock_guard lock(mutex_);
  opens_pages_in_browser_ = on;
}

bool HeadlessVideo::OpensPagesInBrowser() {
  std::lock_guard lock(mutex_);
  return opens_pages_in_browser_;
}

SIZE HeadlessVideo::ScreenSize() {
  std::lock_guard lock(mutex_);
  return screen_;
}

NativeWindowId HeadlessVideo::CreateNativeWindow(const NativeWindowDesc& desc) {
  std::lock_guard lock(mutex_);
  WindowView view;
  view.caption = desc.caption;
  view.bounds = desc.bounds;
  view.framed = desc.framed;
  // Ids count up from 1 and are not reused, so the id of a destroyed window stays unknown.
  windows_[++next_id_] = std::move(view);
  return next_id_;
}

void HeadlessVideo::DestroyNativeWindow(NativeWindowId window) {
  std::lock_guard lock(mutex_);
  windows_.erase(window);
  restored_bounds_.erase(window);
}

void HeadlessVideo::SetVisible(NativeWindowId window, bool visible) {
  Update(window, [&](WindowView& view) { view.visible = visible; });
}

void HeadlessVideo::SetBounds(NativeWindowId window, const RECT& bounds) {
  Update(window, [&](WindowView& view) { view.bounds = bounds; });
}

void HeadlessVideo::SetCaption(NativeWindowId window, const std::string& caption) {
  Update(window, [&](WindowView& view) { view.caption = caption; });
}

void HeadlessVideo::SetFramed(NativeWindowId window, bool framed) {
  Update(window, [&](WindowView& view) { view.framed = framed; });
}

void HeadlessVideo::Minimize(NativeWindowId window) {
  ChangeState(window, NativeEvent::Kind::kMinimized);
}

void HeadlessVideo::Maximize(NativeWindowId window) {
  ChangeState(window, NativeEvent::Kind::kMaximized);
}

void HeadlessVideo::Restore(NativeWindowId window) {
  ChangeState(window, NativeEvent::Kind::kRestored);
}

void HeadlessVideo::ChangeState(NativeWindowId window, NativeEvent::Kind state) {
  NativeEvent report;
  report.kind = state;
  report.window = window;
  {
    std::lock_guard lock(mutex_);
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    WindowView& view = found->second;
    // Each state clears the other flag, so after a restore the window is neither minimised nor
    // maximised.
    view.minimized = state == NativeEvent::Kind::kMinimized;
    view.maximized = state == NativeEvent::Kind::kMaximized;
    if (state == NativeEvent::Kind::kMaximized) {
      // The whole screen; the rectangle before it is kept for the restore.
      restored_bounds_.try_emplace(window, view.bounds);
      // Uses the screen size at this moment; a later SetScreenSize leaves a maximised window as it
      // is.
      view.bounds = RECT{0, 0, screen_.cx, screen_.cy};
      report.bounds = view.bounds;
    } else if (state == NativeEvent::Kind::kRestored) {
      if (auto saved = restored_bounds_.find(window); saved != restored_bounds_.end()) {
        view.bounds = saved->second;
        restored_bounds_.erase(saved);
      }
      // A restore with nothing saved, as after a minimise, reports the bounds unchanged.
      report.bounds = view.bounds;
    }
  }
  // Outside the lock: the window layer's lock comes before this one.
  detail::QueueNativeEvent(report);
}

void HeadlessVideo::Focus(NativeWindowId window) {
  std::lock_guard lock(mutex_);
  // Every view is visited, so at most one is focused afterwards, and none when the id is unknown.
  for (auto& [id, view] : windows_) view.focused = id == window;
}

void HeadlessVideo::SetShape(NativeWindowId window, const Region* shape) {
  Update(window, [&](WindowView& view) {
    // The region is copied, so the caller may free it afterwards; null gives back the whole
    // rectangle.
    view.shape = shape ? std::optional<Region>(*shape) : std::nullopt;
  });
}

void HeadlessVideo::DragWithMouse(NativeWindowId window) {
  Update(window, [](WindowView& view) { ++view.drags; });
}

void HeadlessVideo::Present(NativeWindowId window, const FrameView& frame, int x, int y) {
  Update(window, [&](WindowView& view) {
    const int width = view.bounds.right - view.bounds.left;
    const int height = view.bounds.bottom - view.bounds.top;
    // The stored frame follows the window's current size; on any change it is reallocated and
    // cleared to black, losing what was presented before.
    if (view.frame_width != width || view.frame_height != height) {
      view.frame_width = width;
      view.frame_height = height;
      view.frame.assign(static_cast<std::size_t>(width) * height, 0);
    }
    const int first_column = std::max(0, -x);
    // Clips the frame placed at (x, y) to the window: x = -10 with a 100-wide frame in an 80-wide
    // window copies source columns 10 to 89 onto window columns 0 to 79.
    const int end_column = std::min(frame.width, width - x);
    const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
    for (int row = std::max(0, -y); row < frame.height && row + y < height; ++row) {
      if (first_column >= end_column) break;
      const std::uint8_t* source = pixels + static_cast<std::ptrdiff_t>(row) * frame.pitch;
      // target already includes x, so target[column] is the window pixel that source column
      // `column` lands on.
      std::uint32_t* target = view.frame.data() + static_cast<std::ptrdiff_t>(row + y) * width + x;
      if (frame.format == FramePixelFormat::kXrgb8888) {
        CopyXrgbRow(source, target, first_column, end_column);
        continue;
      }
      for (int column = first_column; column < end_column; ++column) {
        target[column] = ToXrgb(source, column, frame.format);
      }
    }
    // Counted even when none of the frame fell inside the window.
    ++view.presents;
  });
}

void HeadlessVideo::PollEvents(std::vector<NativeEvent>&) {
  // Injected and reported events travel through the owning thread's queue
  // instead.
}

void HeadlessVideo::SetCursorVisible(bool visible) {
  std::lock_guard lock(mutex_);
  cursor_visible_ = visible;
}

void HeadlessVideo::SetCursorShape(CursorShape shape) {
  std::lock_guard lock(mutex_);
  cursor_ = shape;
}

POINT HeadlessVideo::CursorPosition() {
  std::lock_guard lock(mutex_);
  return cursor_position_;
}

void HeadlessVideo::MoveCursor(POINT screen_position) {
  std::lock_guard lock(mutex_);
  cursor_position_ = screen_position;
}

int HeadlessVideo::ShowMessageBox(NativeWindowId, const std::string& text,
                                  const std::string& caption, UINT type) {
  // Without a screen the text still reaches whoever runs the program.
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  std::lock_guard lock(mutex_);
  int answer = DefaultMessageBoxAnswer(type);
  if (!answers_.empty()) {
    // A scripted close (nullopt) gives the escape choice for this box's type.
    answer = answers_.front().value_or(EscapeMessageBoxAnswer(type));
    answers_.pop_front();
  }
  message_boxes_.push_back({text, caption, type, answer});
  return answer;
}

HeadlessVideo& Activate() {
  // Created once and never deleted, so it outlives callers at exit; each call checks with
  // UseVideoBackend, and a refusal means another back end was chosen first.
  static HeadlessVideo* headless = new HeadlessVideo;
  if (!UseVideoBackend(*headless)) {
    throw std::logic_error("another video back end is in use; set KV_PLATFORM=headless");
  }
  return *headless;
}

}  // namespace platform::headless
