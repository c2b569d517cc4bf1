// An X server of a test's own: Xvfb on a free display, 800 x 600 at 24
// bits, for as long as the object lives.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

class XvfbServer {
 public:
  // Starts the server and waits until it takes clients. DisplayName() is
  // empty when it could not start (Xvfb is not installed).
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":<number>", for DISPLAY or XOpenDisplay.
  const std::string& DisplayName() const { return display_name_; }

 private:
  pid_t pid_ = 0;
  std::string display_name_;
};

}  // namespace platform
