// CResumeRequestTask: asks the online service for the state of the game
// and, once the seat values have arrived, returns to the online table.
#pragma once

#include "game/frame/task.h"

namespace app {

class CResumeRequestTask : public CTask {
 public:
  // Queues the request unless a message already waits to be sent.
  CResumeRequestTask();

  // Each frame in which pending seat values are committed, asks to return
  // to the online table.
  void OnMove() override;
};

}  // namespace app
