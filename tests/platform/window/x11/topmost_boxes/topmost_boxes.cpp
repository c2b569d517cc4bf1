// A program that puts up two message boxes that must stay on top (MB_TOPMOST)
// on the SDL back end, for the topmost boxes' test: the older one, and from
// inside its modal loop the newer one, centred over it and smaller, so that
// the older still shows around it. It waits in the newer box until it is
// killed. The boxes' captions name them: kOlderCaption, kNewerCaption.
#include "platform/user32.h"
#include "tests/platform/window/x11/topmost_boxes/topmost_boxes.h"

namespace {

constexpr UINT kShowNewerBox = WM_USER;

LRESULT ShowsNewerBox(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != kShowNewerBox) return DefWindowProcA(window, message, wparam, lparam);
  MessageBoxA(nullptr, "Newer", topmost_boxes::kNewerCaption, MB_OK | MB_TOPMOST);
  return 0;
}

}  // namespace

int main() {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = ShowsNewerBox;
  window_class.lpszClassName = "TopmostBoxes";
  if (RegisterClassExA(&window_class) == 0) return 1;
  const HWND window = CreateWindowExA(0, "TopmostBoxes", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                      nullptr);
  if (window == nullptr) return 1;
  // Dispatched by the older box's modal loop.
  PostMessageA(window, kShowNewerBox, 0, 0);
  MessageBoxA(nullptr,
              "The older box, which stays under the newer one.\n"
              "It is wider and taller than the newer box, so it shows around it.",
              topmost_boxes::kOlderCaption, MB_OK | MB_TOPMOST);
  return 0;
}
