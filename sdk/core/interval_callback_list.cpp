#include "sdk/core/interval_callback_list.h"

#include <algorithm>

namespace tamskGameSDK3rd {
namespace {

// Due when `now` is at or past `due`, also across the clock's wrap.
bool IsDue(std::uint32_t now, std::uint32_t due) {
  return static_cast<std::int32_t>(now - due) >= 0;
}

}  // namespace

CIntervalCallbackList::CIntervalCallbackList() : timer_(new CTimer, true) {}

void CIntervalCallbackList::Add(std::int32_t id, std::uint32_t delay, std::uint32_t interval,
                                std::uint32_t count, const counted_ptr<function_callback>& callback) {
  counted_ptr<IntervalEntry> entry(new IntervalEntry, true);
  entry->id = id;
  entry->next_due = timer_->Get() + delay;
  // An interval of 0 would stay due for ever inside one Run.
  entry->interval = std::max<std::uint32_t>(interval, 1);
  entry->remaining_calls = count;
  entry->callback = callback;
  entries_.push_back(entry);
}

void CIntervalCallbackList::Remove(std::int32_t id) {
  for (const counted_ptr<IntervalEntry>& entry : entries_) {
    if (entry->id == id) {
      entry->dead = true;
    }
  }
}

void CIntervalCallbackList::Run() {
  const std::uint32_t now = timer_->Get();
  for (auto it = entries_.begin(); it != entries_.end();) {
    IntervalEntry& entry = **it;
    // Read once: a Remove from inside a callback takes effect on the next Run.
    bool dead = entry.dead;
    while (!dead && IsDue(now, entry.next_due)) {
      entry.callback->Run();
      if (entry.remaining_calls != 0 && --entry.remaining_calls == 0) {
        dead = true;
      } else {
        entry.next_due += entry.interval;
      }
    }
    it = dead ? entries_.erase(it) : std::next(it);
  }
}

}  // namespace tamskGameSDK3rd
