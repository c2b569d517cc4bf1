// CTitlePlate: a page title written on a bevelled plate.
#pragma once

#include <string>

#include "game/frame/task.h"
#include "sdk/draw/planes/fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CFastPlane;

class CTitlePlate : public CTask {
 public:
  static constexpr int kLayer = 100;

  // The plate is 32 pixels wider than the text and 41 high.
  CTitlePlate(const std::string& text, int x, int y);

  void OnDraw() override;

  CFastPlane plate;
  int x, y;
};

}  // namespace app
