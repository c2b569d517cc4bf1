// CWallGuidePanel: the legend of the opened wall page. Beside each caption
// a row of tiles in the tint the opened wall gives them: the player's
// winning tiles, the tiles the player would draw, the next four draws with
// the seat that takes each, the replacement tiles left, the dora indicators
// with the tiles under them, and the rest of the dead wall.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/frame/task.h"
#include "game/rules/kind_set.h"
#include "game/rules/tiles.h"

namespace app {

class CWallView;

// The wall as the guide reads it.
struct WallGuideFacts {
  const std::array<rules::TileId, 136>* tiles = nullptr;  // by deal index
  int next_live = 0;            // deal index of the next live tile
  int replacements_taken = 0;   // 0..4
  int indicators_shown = 0;     // 0..5
  int next_seat = 0;            // the seat that draws next, relative to the player
  rules::KindSet wanted;        // the player's winning kinds
};

struct WallGuideText {
  std::string text;
  int x;
  int y;
  int size;
  bool operator==(const WallGuideText&) const = default;
};

struct WallGuideTile {
  rules::TileId tile;
  int x;
  int y;
  std::uint32_t tint;
  bool operator==(const WallGuideTile&) const = default;
};

struct WallGuideLayout {
  std::vector<WallGuideText> texts;
  std::vector<WallGuideTile> tiles;
};

WallGuideLayout LayOutWallGuide(const WallGuideFacts& facts);

class CWallGuidePanel : public CTask {
 public:
  CWallGuidePanel(const CWallView& wall, const rules::KindSet& wanted);

  void OnDraw() override;
};

}  // namespace app
