/*
 * Picks the process's one video back end at first use and lets callers insist on a real display.
 * Video() reads the choice without a lock and takes choice_mutex only on a miss. UseVideoBackend
 * takes the same mutex, so an injected back end and the automatic SDL choice cannot both win. When
 * SDL is not wanted or fails, nothing is stored and headless::Activate() is returned on every
 * call, which leaves the choice open for UseVideoBackend. display_backend keeps the SDL back end
 * so that RequireDisplay can tell a real screen from any other back end.
 */
#include "platform/window/video_backend.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/process_exit.h"
#include "platform/require_display.h"
#include "platform/window/headless/headless_video.h"
#include "platform/window/sdl/sdl_video.h"

namespace platform {
namespace {

std::mutex choice_mutex;
std::atomic<VideoBackend*> chosen{nullptr};
// The SDL back end once a display was opened.
std::atomic<VideoBackend*> display_backend{nullptr};

bool HeadlessWanted() {
  const char* wanted = std::getenv("KV_PLATFORM");
  return wanted && std::strcmp(wanted, "headless") == 0;
}

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

VideoBackend* ChooseLocked() {
  const char* wanted = std::getenv("KV_PLATFORM");
  // KV_PLATFORM=headless overrides everything. KV_PLATFORM=sdl tries SDL even when neither DISPLAY
  // nor WAYLAND_DISPLAY is set, and an empty variable counts as unset.
  if (!HeadlessWanted() && (HasDisplay() || (wanted && std::strcmp(wanted, "sdl") == 0))) {
    // Static, so SDL is opened at most once, and a failed open stays null on later calls.
    static std::unique_ptr<VideoBackend> sdl = sdl::OpenVideo();
    if (sdl) {
      display_backend.store(sdl.get());
      return sdl.get();
    }
    std::fprintf(stderr, "No display could be opened; running without a screen.\n");
  }
  return nullptr;
}

}  // namespace

VideoBackend& Video() {
  if (VideoBackend* backend = chosen.load()) return *backend;
  {
    std::lock_guard lock(choice_mutex);
    if (!chosen.load()) {
      if (VideoBackend* backend = ChooseLocked()) chosen.store(backend);
    }
  }
  if (VideoBackend* backend = chosen.load()) return *backend;
  return headless::Activate();
}

void ProbeDisplay() {
  if (!HeadlessWanted()) Video();
}

void RequireDisplay() {
  // Any back end other than the SDL one ends the process, including one injected through
  // UseVideoBackend.
  if (HeadlessWanted() || &Video() == display_backend.load()) return;
  EndForWantOfDisplay();
}

void EndForWantOfDisplay() {
  std::fprintf(stderr, "The game needs a display: none could be opened (is DISPLAY set?).\n");
  // At once, without exit handlers or static destructors: other threads may
  // be inside what those would tear down.
  ExitProcess(1);
}

bool UseVideoBackend(VideoBackend& backend) {
  std::lock_guard lock(choice_mutex);
  VideoBackend* expected = nullptr;
  chosen.compare_exchange_strong(expected, &backend);
  return chosen.load() == &backend;
}

}  // namespace platform
