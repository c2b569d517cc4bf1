// CTaskRef: a checked reference to a task that another task owns, for a
// child that reports to its owner or a panel that reads a sibling. It keeps
// the task's address and serial and asks the task registry on every use, so
// it answers null once the task has been killed or deleted, and never
// reaches a freed task or a later one made at the same address.
#pragma once

#include <cstdint>

#include "game/frame/task.h"

namespace app {

template <typename Task>
class CTaskRef {
 public:
  CTaskRef() = default;
  // Refers to `task` (null: an empty reference).
  explicit CTaskRef(Task* task) : task_(task), serial_(task != nullptr ? task->GetSerial() : 0) {}

  // The task while it exists and has not been killed; null otherwise.
  Task* Get() const { return IsTaskLive(task_, serial_) ? task_ : nullptr; }

 private:
  Task* task_ = nullptr;
  std::uint64_t serial_ = 0;
};

}  // namespace app
