// Callbacks run every so many milliseconds. Each application runs its list
// once per frame; a list that fell behind calls an entry once for every
// interval it missed. Belongs to one thread and takes no lock.
#pragma once

#include <cstdint>
#include <list>

#include "sdk/core/counted_ptr.h"
#include "sdk/core/function_callback.h"
#include "sdk/core/timer.h"

namespace tamskGameSDK3rd {

struct IntervalEntry {
  std::int32_t id = 0;
  // In milliseconds of the list's timer.
  std::uint32_t next_due = 0;
  std::uint32_t interval = 0;
  // Calls left; 0 means without limit.
  std::uint32_t remaining_calls = 0;
  counted_ptr<function_callback> callback;
  bool dead = false;
};

class CIntervalCallbackList {
 public:
  // The list's own timer reads the system clock.
  CIntervalCallbackList();
  virtual ~CIntervalCallbackList() = default;

  // Calls `callback` first `delay` ms from now, then every `interval` ms
  // (at least 1), `count` times in all (0: until removed).
  virtual void Add(std::int32_t id, std::uint32_t delay, std::uint32_t interval, std::uint32_t count,
                   const counted_ptr<function_callback>& callback);
  // Marks every entry with that id; they leave the list on the next Run. A
  // catch-up already under way in the current Run completes.
  virtual void Remove(std::int32_t id);
  // Calls the due entries in the order they were added. Callbacks may Add and
  // Remove entries meanwhile.
  virtual void Run();
  // Shares `timer` as the time source: several lists may run on one timer,
  // and pausing it holds all their entries.
  virtual void SetTimer(const counted_ptr<CTimer>& timer) { timer_ = timer; }

 private:
  std::list<counted_ptr<IntervalEntry>> entries_;
  counted_ptr<CTimer> timer_;
};

}  // namespace tamskGameSDK3rd
