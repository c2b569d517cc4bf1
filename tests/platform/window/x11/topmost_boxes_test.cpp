// Of two message boxes that must stay on top, only the newer raises itself
// when a window covers both: the older stays under it, or the two would
// raise themselves in turn for ever. The boxes are a real program's
// (topmost_boxes/), on the SDL back end, on an X server of the test's own
// (Xvfb).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>  // and std::chrono's clocks: <chrono> holds a literal that CP932 cannot hold
#include <vector>

// Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/platform/window/x11/topmost_boxes/topmost_boxes.h"
#include "tests/platform/window/x11/xvfb_server.h"

extern char** environ;

namespace platform::topmost_boxes_test {
namespace {

using Clock = std::chrono::steady_clock;
// Generous: what is waited for comes at once on an idle machine.
constexpr auto kPatience = std::chrono::seconds(30);
// What must not happen is watched for this long: longer than a box ever
// waits to raise itself again (RaisePacing).
constexpr auto kWatched = std::chrono::seconds(2);
constexpr auto kPollInterval = std::chrono::milliseconds(10);

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + kPatience;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

class TopmostBoxesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<XvfbServer>();
    if (server_->DisplayName().empty()) return;
    display_ = XOpenDisplay(server_->DisplayName().c_str());
    // A window the program destroys while the test reads it is no fault;
    // Xlib's own handler would end the test.
    previous_handler_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }

  static void TearDownTestSuite() {
    if (display_ != nullptr) {
      XSetErrorHandler(previous_handler_);
      XCloseDisplay(display_);
      display_ = nullptr;
    }
    server_.reset();
  }

  void SetUp() override {
    if (display_ == nullptr) GTEST_SKIP() << "no X server (Xvfb) to test on";
  }

  // The program waits in its newer box for ever.
  void TearDown() override {
    if (program_ <= 0) return;
    kill(program_, SIGKILL);
    waitpid(program_, nullptr, 0);
  }

  // Starts the two boxes' program on the test's display, on the SDL back end.
  void StartProgram() {
    const std::vector<std::string> settings = {"DISPLAY=" + server_->DisplayName(), "KV_PLATFORM=sdl",
                                               "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const std::string& setting) {
        return std::strncmp(*entry, setting.c_str(), setting.find('=') + 1) == 0;  // the same "NAME="
      });
      if (!replaced) environment.push_back(*entry);
    }
    for (const std::string& setting : settings) environment.push_back(const_cast<char*>(setting.c_str()));
    environment.push_back(nullptr);
    char* argv[] = {const_cast<char*>(KV_TOPMOST_BOXES_BINARY), nullptr};
    ASSERT_EQ(posix_spawn(&program_, argv[0], nullptr, nullptr, argv, environment.data()), 0)
        << "cannot run " << argv[0];
  }

  // The top-level windows, bottom to top.
  static std::vector<Window> Stack() {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) return {};
    std::vector<Window> stack(children, children + count);
    if (children != nullptr) XFree(children);
    return stack;
  }

  // The top-level window on the screen that is named `caption`; None while
  // there is none.
  static Window ShownWindowNamed(const char* caption) {
    for (const Window window : Stack()) {
      XWindowAttributes attributes{};
      if (XGetWindowAttributes(display_, window, &attributes) == 0 || attributes.map_state != IsViewable) continue;
      char* name = nullptr;
      if (XFetchName(display_, window, &name) == 0 || name == nullptr) continue;
      const bool named = std::strcmp(name, caption) == 0;
      XFree(name);
      if (named) return window;
    }
    return None;
  }

  static bool StacksAbove(Window upper, Window lower) {
    const std::vector<Window> stack = Stack();
    return std::find(stack.begin(), stack.end(), upper) > std::find(stack.begin(), stack.end(), lower);
  }

  // Another program's window over the whole screen, kept from any window
  // manager, that does not raise itself again.
  static Window MapCover() {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const Window cover = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, DisplayWidth(display_, 0),
                                       DisplayHeight(display_, 0), 0, CopyFromParent, InputOutput, CopyFromParent,
                                       CWOverrideRedirect, &attributes);
    XMapRaised(display_, cover);
    XSync(display_, False);
    return cover;
  }

  static std::unique_ptr<XvfbServer> server_;
  static Display* display_;
  static XErrorHandler previous_handler_;
  pid_t program_ = 0;
};

std::unique_ptr<XvfbServer> TopmostBoxesTest::server_;
Display* TopmostBoxesTest::display_ = nullptr;
XErrorHandler TopmostBoxesTest::previous_handler_ = nullptr;

// The older box shows around the newer one, so the cover, mapped over the
// whole screen, covers more of both and each of them hears it.
TEST_F(TopmostBoxesTest, OfTwoCoveredBoxesOnlyTheNewerComesBackOnTop) {
  StartProgram();
  Window older = None, newer = None;
  ASSERT_TRUE(WaitFor([&] {
    older = ShownWindowNamed(topmost_boxes::kOlderCaption);
    newer = ShownWindowNamed(topmost_boxes::kNewerCaption);
    return older != None && newer != None;
  })) << "the program did not show its two boxes";
  ASSERT_TRUE(WaitFor([&] { return StacksAbove(newer, older); })) << "the newer box did not show over the older";

  const Window cover = MapCover();
  EXPECT_TRUE(WaitFor([&] { return StacksAbove(newer, cover); })) << "the newer box did not come back above the cover";
  bool older_raised = false;
  for (const auto end = Clock::now() + kWatched; !older_raised && Clock::now() < end;) {
    older_raised = StacksAbove(older, cover);
    std::this_thread::sleep_for(kPollInterval);
  }
  EXPECT_FALSE(older_raised) << "the older box came back above the cover too";

  XDestroyWindow(display_, cover);
  XSync(display_, False);
}

}  // namespace
}  // namespace platform::topmost_boxes_test
