// Opens a small application window through the SDK's application frame and
// reads the keyboard through CKeyInput once per frame, printing "push 0xNN"
// (the DirectInput key code) for every key whose IsPush holds in that frame.
//   key_probe [--seconds N]     (default 10)
// Prints "acquired" once a frame reads, so that a script knows when to send
// keys. scripts/check_sdl_keys.sh drives it under Xvfb.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "sdk/core/app_frame.h"
#include "sdk/input/key_input.h"
#include "tools/frame_window_app.h"

namespace {

using namespace tamskGameSDK3rd;

struct Probe {
  int seconds = 10;
  int status = 0;  // 3 when the keyboard cannot be read
};

class ProbeFrame : public CAppFrame {
 public:
  explicit ProbeFrame(Probe& probe) : probe_(probe) {}

  void Main() override {
    SetMainApp(true);
    CKeyInput keys;
    if (keys.GetState() >= 3) {
      probe_.status = 3;
      return;
    }
    bool acquired = false;
    const DWORD start = GetTickCount();
    const DWORD duration = static_cast<DWORD>(probe_.seconds) * 1000;
    while (IsThreadValid() && GetTickCount() - start < duration) {
      if (keys.Input() == 0 && !acquired) {
        acquired = true;
        std::printf("acquired\n");
      }
      for (int code = 0; code < CKeyBuffer::kKeyCount; ++code) {
        if (keys.IsPush(code)) std::printf("push 0x%02X\n", code);
      }
      std::fflush(stdout);
      ::Sleep(16);
    }
  }

 private:
  Probe& probe_;
};

void DescribeWindow(WindowOption& option, const Probe&) {
  option.caption = "KeyProbe";
  option.class_name = "KvKeyProbe";
  option.width = 200;
  option.height = 100;
  option.style = WS_POPUP;
}

}  // namespace

int main(int argc, char** argv) {
  Probe probe;
  if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) probe.seconds = std::atoi(argv[2]);
  tools::RunFrameWindow<ProbeFrame>(probe, DescribeWindow);
  return probe.status;
}
