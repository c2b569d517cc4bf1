// The look the after-match panel and its experience bar share: labels over
// a dark box, and the green box that marks the player's own line.
#pragma once

#include <cstdint>
#include <string>

#include "game/frame/task.h"
#include "game/widgets/label.h"
#include "game/widgets/panel.h"
#include "platform/windef.h"

namespace app {

// Attaches a label at `point` to `parent`, drawn over the after-match label box.
inline CLabel* AttachAfterMatchLabel(CTask* parent, const std::string& text, POINT point, int size, int linePitch = 0,
                                     bool framed = false) {
  constexpr int kLabelLayer = 800;
  constexpr std::uint32_t kLabelBoxFill = 0xD0000000;
  return static_cast<CLabel*>(AttachTask(
      new CLabel(text, point, 0, kLabelLayer, size, linePitch, false, framed, 0, kLabelBoxFill), parent));
}

// Attaches the white-bordered green box over the player's line to `parent`.
inline void AttachPlayerBox(CTask* parent, int x, int y, int width, int height) {
  constexpr int kBoxLayer = 501;
  constexpr std::uint32_t kPlayerBoxBorder = 0xFFFFFFFF;
  constexpr std::uint32_t kPlayerBoxFill = 0x80009900;
  AttachTask(new CPanel(x, y, width, height, kBoxLayer, kPlayerBoxBorder, kPlayerBoxFill), parent);
}

}  // namespace app
