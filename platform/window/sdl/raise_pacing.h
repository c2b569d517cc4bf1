// When a window that must stay on top raises itself again after another
// window covered it. The first cover after a quiet spell is answered at
// once, so a window mapped over the box once finds the box back above it.
// But another program may keep its own window on top the same way (a lock
// screen, an on-screen display): each raise covers it, it raises itself
// again at once, and the two would raise in turn as fast as the X server
// lets them, using a core between them. So a cover that comes within
// kQuietMs of the last raise is answered after a wait that doubles from
// kFirstWaitMs up to kLongestWaitMs, and a cover kQuietMs or more after it
// is answered at once again. Times are milliseconds of a monotonic clock.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::sdl {

class RaisePacing {
 public:
  static constexpr std::uint64_t kQuietMs = 1000;
  static constexpr std::uint64_t kFirstWaitMs = 125;
  static constexpr std::uint64_t kLongestWaitMs = 500;

  // The window was found covered at `now`. A cover while a raise is already
  // due changes nothing.
  void Covered(std::uint64_t now);
  // When the window should raise itself; none while no cover waits for it.
  std::optional<std::uint64_t> RaiseDue() const { return raise_due_; }
  // The window raised itself at `now`.
  void Raised(std::uint64_t now);

 private:
  std::optional<std::uint64_t> raise_due_;
  std::optional<std::uint64_t> last_raise_;
  std::uint64_t wait_ = 0;  // between the last cover and the raise that answers it
};

}  // namespace platform::sdl
