/*
 * Runs the tasks of TaskGroups on one process-wide pool of helper threads sharing a mutex-guarded
 * queue. Add counts a task against its group and queues it; Wait runs the group's still-queued
 * tasks on the caller, then sleeps until helpers finish those they took.
 */
#include "platform/kernel/helper_pool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

unsigned UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  // Without a readable affinity mask, falls back on the hardware thread count, at least 1.
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return std::max(std::thread::hardware_concurrency(), 1u);
  return static_cast<unsigned>(std::max(CPU_COUNT(&cores), 1));
}

class HelperPool {
 public:
  static HelperPool& Get() {
    // One helper fewer than usable cores, since the waiting thread runs tasks too. On one core no
    // helper exists and every task runs inside Wait.
    static HelperPool pool(UsableCores() - 1);
    return pool;
  }

  explicit HelperPool(unsigned helpers) {
    for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Help(); });
  }
  ~HelperPool() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
  }
  HelperPool(const HelperPool&) = delete;
  HelperPool& operator=(const HelperPool&) = delete;

  void Add(TaskGroup& group, std::function<void()> task) {
    {
      const std::lock_guard lock(mutex_);
      ++group.unfinished_;
      queue_.push_back({&group, std::move(task)});
    }
    work_.notify_one();
  }

  void Wait(TaskGroup& group) {
    std::unique_lock lock(mutex_);
    for (;;) {
      const auto mine = std::find_if(queue_.begin(), queue_.end(), [&](const Queued& q) { return q.group == &group; });
      if (mine == queue_.end()) break;
      Queued queued = std::move(*mine);
      queue_.erase(mine);
      Run(lock, std::move(queued));
    }
    group.finished_.wait(lock, [&] { return group.unfinished_ == 0; });
  }

 private:
  struct Queued {
    TaskGroup* group;
    std::function<void()> task;
  };

  // Runs a task taken off the queue outside the lock; its group hears of
  // its end under the lock, so that the group outlives the signal.
  void Run(std::unique_lock<std::mutex>& lock, Queued queued) {
    // Unlocking lets helpers and other waiters use the queue while the task runs.
    lock.unlock();
    queued.task();
    lock.lock();
    if (--queued.group->unfinished_ == 0) queued.group->finished_.notify_all();
  }

  void Help() {
    pthread_setname_np(pthread_self(), "kv helper");
    std::unique_lock lock(mutex_);
    for (;;) {
      work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // A stopping helper exits only on an empty queue, so queued tasks still run.
      if (queue_.empty()) return;
      Queued queued = std::move(queue_.front());
      queue_.pop_front();
      Run(lock, std::move(queued));
    }
  }

  std::mutex mutex_;
  std::condition_variable work_;
  std::deque<Queued> queue_;
  bool stopping_ = false;
  std::vector<std::thread> helpers_;  // last: started once the rest is ready
};

// Waiting here keeps queued tasks from outliving the group they point to.
TaskGroup::~TaskGroup() { Wait(); }

void TaskGroup::Add(std::function<void()> task) {
  added_ = true;
  HelperPool::Get().Add(*this, std::move(task));
}

void TaskGroup::Wait() {
  // A group that never added a task never creates the pool.
  if (added_) HelperPool::Get().Wait(*this);
}

}  // namespace platform
