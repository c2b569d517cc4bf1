// What the SDL back end does with the X connection itself, on a real X
// server of the test's own (Xvfb): X errors end nothing but a lost display,
// those about the program's closed windows say nothing either, and a
// watched window hears when another covers it and can come back on top.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/window/sdl/sdl_window_destruction.h"
#include "platform/window/sdl/x11_session.h"
#include "tests/platform/window/x11/xvfb_server.h"

extern char** environ;

namespace platform::sdl {
namespace {

// Generous: what is waited for comes at once on an idle machine.
constexpr Uint64 kPatienceMs = 30000;

class X11SessionTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<XvfbServer>();
    if (server_->DisplayName().empty()) return;
    setenv("DISPLAY", server_->DisplayName().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // As the game starts video: its handlers are what SDL saves as it
    // starts, and they take the place of SDL's own once it has.
    HandleX11Errors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    HandleX11Errors();
    other_ = XOpenDisplay(nullptr);
  }

  static void TearDownTestSuite() {
    if (other_ != nullptr) XCloseDisplay(other_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    server_.reset();
  }

  void SetUp() override {
    if (other_ == nullptr) GTEST_SKIP() << "no X server (Xvfb) to test on";
  }

  static SDL_Window* MakeWindow() {
    SDL_Window* window = SDL_CreateWindow("x11", 0, 0, 200, 150, SDL_WINDOW_BORDERLESS);
    EXPECT_NE(window, nullptr) << SDL_GetError();
    return window;
  }

  static Window X11IdOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) ? info.info.x11.window : None;
  }

  static Display* SdlDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) ? info.info.x11.display : nullptr;
  }

  // A request that fails with BadWindow when `window` does not exist, its
  // error read at once.
  static void SendTo(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.format = 8;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
  }

  static std::unique_ptr<XvfbServer> server_;
  static Display* other_;  // a second connection, as SDL's own for wake-ups
};

std::unique_ptr<XvfbServer> X11SessionTest::server_;
Display* X11SessionTest::other_ = nullptr;

// A wake-up sent to a window just closed reaches the server after it went
// (Xlib's own handler ended the program from the thread that read it).
TEST_F(X11SessionTest, ErrorsAboutAClosedWindowEndNothingAndSayNothingOnEveryConnection) {
  SDL_Window* keeper = MakeWindow();  // keeps SDL's connection open
  SDL_Window* box = MakeWindow();
  ASSERT_NE(box, nullptr);
  Display* sdl_display = SdlDisplay(box);
  const Window gone = X11IdOf(box);
  DestroySdlWindow(box);
  testing::internal::CaptureStderr();
  SendTo(other_, gone);
  SendTo(sdl_display, gone);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  SDL_DestroyWindow(keeper);
}

TEST_F(X11SessionTest, AnErrorNobodyExpectsIsWrittenDownAndEndsNothing) {
  const Window never_made = XCreateSimpleWindow(other_, DefaultRootWindow(other_), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(other_, never_made);
  testing::internal::CaptureStderr();
  SendTo(other_, never_made);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("X error ignored: BadWindow"), std::string::npos) << said;
  char resource[32];
  std::snprintf(resource, sizeof resource, "resource 0x%lx", never_made);
  EXPECT_NE(said.find(resource), std::string::npos) << said;
}

// The game quits video as it ends (after a box, or with its start-up box
// answered): an error about a window it closed, still unread then, is read
// as SDL closes its connections, where SDL has put back the handler it found
// in force as video started (Xlib's own ended the program from there).
TEST_F(X11SessionTest, AnErrorStillUnreadWhenVideoQuitsEndsNothing) {
  char output_path[] = "/tmp/kv_unread_x_error_XXXXXX";
  const int output = mkstemp(output_path);
  ASSERT_GE(output, 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  setenv("KV_PLATFORM", "sdl", 1);
  const char* argv[] = {KV_UNREAD_X_ERROR_BINARY, nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  unsetenv("KV_PLATFORM");
  close(output);
  int status = 0;
  const bool waited = spawned == 0 && waitpid(child, &status, 0) == child;
  std::string said;
  if (FILE* in = std::fopen(output_path, "r")) {
    char buffer[512];
    for (size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, in)) > 0;) said.append(buffer, read);
    std::fclose(in);
  }
  unlink(output_path);
  ASSERT_TRUE(waited) << "could not run " << argv[0];
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status << ":\n" << said;
  EXPECT_EQ(said, "");
}

// A window another program maps over the watched one covers it; raised, the
// watched window is the top of the stack again.
TEST_F(X11SessionTest, AWatchedWindowHearsItIsCoveredAndComesBackOnTop) {
  SDL_Window* box = MakeWindow();
  ASSERT_NE(box, nullptr);
  KeepFromWindowManager(box);
  SDL_ShowWindow(box);
  const Uint8 window_system_events = SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  WatchX11Visibility(box);

  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  const Window cover = XCreateWindow(other_, DefaultRootWindow(other_), 0, 0, 400, 300, 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
  XMapRaised(other_, cover);
  XSync(other_, False);

  bool covered = false;
  const Uint64 deadline = SDL_GetTicks64() + kPatienceMs;
  while (!covered && SDL_GetTicks64() < deadline) {
    SDL_Event event;
    while (!covered && SDL_PollEvent(&event)) covered = IsX11WindowCovered(event, box);
    if (!covered) SDL_Delay(10);
  }
  EXPECT_TRUE(covered);

  RaiseX11Window(box);
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  ASSERT_NE(XQueryTree(other_, DefaultRootWindow(other_), &root, &parent, &children, &count), 0);
  ASSERT_GT(count, 0u);
  EXPECT_EQ(children[count - 1], X11IdOf(box)) << "the bottom-to-top stack ends with another window";
  XFree(children);

  XDestroyWindow(other_, cover);
  XSync(other_, False);
  SDL_EventState(SDL_SYSWMEVENT, window_system_events);
  DestroySdlWindow(box);
}

}  // namespace
}  // namespace platform::sdl
