// Helper threads that draw the glyphs of a text side by side. A text met for
// the first time needs all its glyphs drawn before it can be measured and
// laid out, and each glyph is drawn on its own: spread over the cores, a
// new label costs about as long as its slowest few glyphs.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class GlyphCrew {
 public:
  // The process's crew, its helpers started on first use and kept until the
  // process ends: one helper for each core the process may run on but the
  // calling thread's. Null when the process may run on one core only.
  static GlyphCrew* Get();

  // Calls work(i) for each i in [0, count), once each, on the calling thread
  // and the helpers, and returns once every call has returned. One run at a
  // time: a second caller waits its turn.
  void Run(std::size_t count, const std::function<void(std::size_t)>& work);

  explicit GlyphCrew(unsigned helpers);
  ~GlyphCrew();
  GlyphCrew(const GlyphCrew&) = delete;
  GlyphCrew& operator=(const GlyphCrew&) = delete;

 private:
  struct Job;
  void Help();

  std::mutex run_mutex_;
  // The run under way, or null; posted_ counts the runs posted, which the
  // helpers watch.
  std::atomic<Job*> job_{nullptr};
  std::atomic<std::uint32_t> posted_{0};
  // Helpers inside a run, which the run waits out before it ends, and
  // helpers asleep, which a new run wakes.
  std::atomic<unsigned> inside_{0};
  std::atomic<unsigned> asleep_{0};
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> helpers_;  // last: made once the rest is ready
};

}  // namespace platform
