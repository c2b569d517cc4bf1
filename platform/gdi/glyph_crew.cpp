#include "platform/gdi/glyph_crew.h"

#include <immintrin.h>
#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

// More helpers than this would seldom find a glyph to draw: a label has a
// few tens of them.
constexpr unsigned kMostHelpers = 8;

// How long a helper keeps watching for the next run before it sleeps, and
// the caller for the end of its run. Waking a sleeping thread costs tens of
// microseconds, as long as drawing a few glyphs, and new texts come in
// bursts (a screen's labels, each measured and then drawn large), so a
// helper that waits a little awake takes the next run at once; after a
// burst the helpers sleep.
constexpr std::int64_t kWatchNanoseconds = 300'000;

// The cores the process may run on: those of its affinity mask (a process
// pinned to a few cores gets that many), not every core of the machine.
unsigned UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return std::max(std::thread::hardware_concurrency(), 1u);
  return static_cast<unsigned>(CPU_COUNT(&cores));
}

std::int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Sleeping and waking on a 32-bit atomic. The crew counts its sleepers
// itself, so that a run makes a system call only when some helper sleeps.
void SleepWhile(const std::atomic<std::uint32_t>& value, std::uint32_t old) {
  syscall(SYS_futex, reinterpret_cast<const std::uint32_t*>(&value), FUTEX_WAIT_PRIVATE, old, nullptr, nullptr, 0);
}
void Wake(std::atomic<std::uint32_t>& value, int threads) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&value), FUTEX_WAKE_PRIVATE, threads, nullptr, nullptr, 0);
}
void WakeAll(std::atomic<std::uint32_t>& value) { Wake(value, INT_MAX); }

// Watches `value` while it holds `old`, awake for a while, then asleep,
// counted in `sleepers`, which whoever changes the value reads after
// changing it to know whether to wake them; answers the new value.
std::uint32_t AwaitChange(const std::atomic<std::uint32_t>& value, std::uint32_t old,
                          std::atomic<unsigned>& sleepers) {
  std::uint32_t now = value.load();
  for (std::int64_t deadline = Now() + kWatchNanoseconds; now == old; now = value.load()) {
    for (int i = 0; i < 64; ++i) _mm_pause();
    if (Now() > deadline) break;
  }
  while (now == old) {
    sleepers.fetch_add(1);
    SleepWhile(value, old);
    sleepers.fetch_sub(1);
    now = value.load();
  }
  return now;
}

}  // namespace

struct GlyphCrew::Job {
  const std::function<void(std::size_t)>& work;
  std::uint32_t count;
  std::atomic<std::uint32_t> next{0};
  std::atomic<std::uint32_t> done{0};
  std::atomic<unsigned> caller_asleep{0};
};

GlyphCrew* GlyphCrew::Get() {
  static const unsigned cores = UsableCores();
  if (cores < 2) return nullptr;
  static GlyphCrew crew(std::min(cores - 1, kMostHelpers));
  return &crew;
}

GlyphCrew::GlyphCrew(unsigned helpers) {
  for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Help(); });
}

GlyphCrew::~GlyphCrew() {
  stopping_.store(true);
  posted_.fetch_add(1);
  WakeAll(posted_);
  for (std::thread& helper : helpers_) helper.join();
}

void GlyphCrew::Run(std::size_t count, const std::function<void(std::size_t)>& work) {
  if (count == 0) return;
  const std::lock_guard run(run_mutex_);
  Job job{work, static_cast<std::uint32_t>(count)};
  job_.store(&job);
  posted_.fetch_add(1);
  // A helper that goes to sleep counts itself before it looks at posted_
  // for the last time, so that either it sees this run or this sees it.
  // Waking a thread costs the waker tens of microseconds (more on a
  // virtual machine, where it interrupts another processor), so the caller
  // wakes one helper and each helper woken wakes the next (see Help).
  if (asleep_.load() != 0) Wake(posted_, 1);
  // The caller takes calls too: it starts at once, and the run goes on
  // when the helpers are slow to come (a busy machine).
  for (std::uint32_t i = job.next++; i < job.count; i = job.next++) {
    work(i);
    job.done.fetch_add(1);
  }
  for (std::uint32_t done = job.done.load(); done != job.count;) {
    done = AwaitChange(job.done, done, job.caller_asleep);
  }
  // Helpers that came in to the run may still hold it; those that come
  // after this find none.
  job_.store(nullptr);
  while (inside_.load() != 0) std::this_thread::yield();
}

void GlyphCrew::Help() {
  // The count before any run: a helper that starts after the first run was
  // posted still takes part in it.
  std::uint32_t seen = 0;
  for (;;) {
    seen = AwaitChange(posted_, seen, asleep_);
    if (stopping_.load()) return;
    // Passes the wake on while helpers sleep: each sleeper counted either
    // is in the wait, which this ends, or will find posted_ changed and not
    // wait at all.
    if (asleep_.load() != 0) Wake(posted_, 1);
    inside_.fetch_add(1);
    if (Job* job = job_.load()) {
      for (std::uint32_t i = job->next++; i < job->count; i = job->next++) {
        job->work(i);
        job->done.fetch_add(1);
        if (job->caller_asleep.load() != 0) WakeAll(job->done);
      }
    }
    inside_.fetch_sub(1);
  }
}

}  // namespace platform
