// The program's one pool of helper threads for work done side by side: one
// helper for each core the process may run on but the calling thread's,
// started with the first task, asleep while there is nothing to do, and kept
// until the process ends.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>

namespace platform {

// The cores the process may run on: those of its affinity mask (a process
// pinned to one core gets one), not every core of the machine.
unsigned UsableCores();

// Tasks handed to the pool by the thread that made the group. That thread
// runs, when it waits, those that no helper has taken yet, so the work is
// done with no helper at all (a process on one core has none). Tasks must
// not throw.
class TaskGroup {
 public:
  TaskGroup() = default;
  // Waits for the group's tasks, as Wait does.
  ~TaskGroup();
  TaskGroup(const TaskGroup&) = delete;
  TaskGroup& operator=(const TaskGroup&) = delete;

  // Queues the task; a helper asleep wakes for it.
  void Add(std::function<void()> task);
  // Runs the group's tasks still queued, in the order they came, then
  // returns once those the helpers took have returned too.
  void Wait();

 private:
  friend class HelperPool;
  // Whether a task was ever added: a group that added none never starts
  // the pool.
  bool added_ = false;
  // Tasks added and not yet finished, and the signal that the last has
  // finished, both under the pool's lock.
  std::size_t unfinished_ = 0;
  std::condition_variable finished_;
};

}  // namespace platform
