#include "game/frame/app.h"

#include "game/frame/game_frame.h"
#include "platform/gdi32.h"
#include "platform/user32.h"

namespace app {

CApp::CApp(const CGameDataHandle& data, const std::string& name) : data_(data), name_(name) {}

void CApp::MainThread() {
  {
    CGameFrame frame(data_, name_);
    frame.Start();
  }
  // The game is over: the data may go once the main thread lets go too.
  data_.Release();
}

int CApp::GetWindowOption(tamskGameSDK3rd::WindowOption& option) {
  option.caption = kWindowCaption;
  option.class_name = kWindowClassName;
  option.width = CGameFrame::kScreenWidth;
  option.height = CGameFrame::kScreenHeight;
  option.style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
  option.SetRegion(CreateRectRgn(0, 0, 0, 0));
  return 0;
}

}  // namespace app
