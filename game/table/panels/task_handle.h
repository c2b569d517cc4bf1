// CTaskHandle: a reference to a task owned elsewhere in the tree that knows
// when the task has gone. It plants a small watcher child under the task;
// deleting the task deletes the watcher, which clears the shared slot, so
// the holder never reaches a freed task, and a killed one reads as gone at
// once.
#pragma once

#include <memory>

#include "game/frame/task.h"

namespace app {

class CTaskWatcher : public CTask {
 public:
  explicit CTaskWatcher(std::shared_ptr<CTask*> slot) : slot_(std::move(slot)) {}
  ~CTaskWatcher() override { *slot_ = nullptr; }

 private:
  std::shared_ptr<CTask*> slot_;
};

template <typename Task>
class CTaskHandle {
 public:
  CTaskHandle() = default;
  // Watches `task` (may be null: an empty handle).
  explicit CTaskHandle(Task* task) {
    if (task == nullptr) return;
    slot_ = std::make_shared<CTask*>(task);
    AttachTask(new CTaskWatcher(slot_), task);
  }

  // The task while it lives and has not been killed; null otherwise.
  Task* Get() const {
    if (slot_ == nullptr || *slot_ == nullptr || !(*slot_)->IsAlive()) return nullptr;
    return static_cast<Task*>(*slot_);
  }

 private:
  std::shared_ptr<CTask*> slot_;
};

}  // namespace app
