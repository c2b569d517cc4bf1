// CPanel: a bordered box, blended over what lies below.
#pragma once

#include <cstdint>

#include "game/frame/task.h"

namespace app {

class CPanel : public CTask {
 public:
  // Colours are 0xAARRGGBB.
  CPanel(int x, int y, int width, int height, int z, std::uint32_t border, std::uint32_t fill);

  void OnDraw() override;

  int x, y, width, height, z;
  std::uint32_t border;
  std::uint32_t fill;
};

}  // namespace app
