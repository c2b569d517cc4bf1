// A problem's wall and its view, dealt as the puzzle scene deals them, for
// the tests of the panels that read the wall.
#pragma once

#include "game/frame/task.h"
#include "game/rules/puzzle_wall.h"
#include "game/rules/runtime_random.h"
#include "game/table/panels/wall_view.h"

namespace app {

// The wall shuffled on from the generator and its view made under
// `parent`; then the wall shuffled from the seed, its first indicator
// turned up and the break set. The wall must outlive the view's frames.
inline CWallView* AttachDealtWall(CTask& parent, rules::CPuzzleWall& wall, int dealerSeat, int seed, int passes,
                                  int breakWall, int breakOffset) {
  wall.Shuffle(rules::ApplicationRandom(), -1, 0);
  auto* view = static_cast<CWallView*>(AttachTask(new CWallView(dealerSeat, wall), &parent));
  wall.Shuffle(rules::ApplicationRandom(), seed, passes);
  wall.RevealIndicator();
  view->SetBreak(breakWall, breakOffset);
  return view;
}

}  // namespace app
