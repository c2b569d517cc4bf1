// CMeldSprite: a meld drawn as small tiles on the score-table page: a
// called tile turned on its side, a concealed kan with its outer tiles face
// down.
#pragma once

#include "game/frame/task.h"
#include "game/rules/meld.h"

namespace app {

class CMeldSprite : public CTask {
 public:
  CMeldSprite(const rules::CMeld& meld, int x, int y);

  void OnDraw() override;

 private:
  rules::CMeld meld_;
  int count_;
  int x_;
  int y_;
};

}  // namespace app
