#include "fuzz/mutation_loop.h"

#include <atomic>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>  // also std::chrono; <chrono> itself does not compile as CP932

#include "fuzz/coverage_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Present in a sanitizer build: called once a report has been printed,
// before the process ends.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace fuzz {
namespace {

using Clock = std::chrono::steady_clock;

// The input that runs now, for the handlers that save it.
const Input* g_current = nullptr;
std::filesystem::path g_findings;
std::atomic<int64_t> g_run_started{0};  // steady-clock ticks; 0 between runs
std::atomic<bool> g_saved{false};

// Saves the running input once, as <findings>/<kind>-<hash>, and says so.
void SaveCurrent(const char* kind) {
  if (g_current == nullptr || g_saved.exchange(true)) return;
  uint64_t hash = 1469598103934665603u;
  for (const uint8_t b : *g_current) hash = (hash ^ b) * 1099511628211u;
  char name[64];
  std::snprintf(name, sizeof name, "%s-%016llx", kind, static_cast<unsigned long long>(hash));
  const std::filesystem::path path = g_findings / name;
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(g_current->data(), 1, g_current->size(), out);
    std::fclose(out);
  }
  std::fprintf(stderr, "fuzz: %s; input saved as %s\n", kind, path.c_str());
}

void OnSanitizerDeath() { SaveCurrent("crash"); }

void OnFatalSignal(int signal) {
  SaveCurrent("crash");
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallCrashHandlers() {
  // A sanitizer reports faults itself and then calls back; without one the
  // signals of a fault are caught here.
  if (__sanitizer_set_death_callback != nullptr) {
    __sanitizer_set_death_callback(OnSanitizerDeath);
  } else {
    std::signal(SIGSEGV, OnFatalSignal);
    std::signal(SIGFPE, OnFatalSignal);
  }
  std::signal(SIGABRT, OnFatalSignal);
  std::signal(SIGILL, OnFatalSignal);
}

// Ends the process when one run takes longer than the time-out.
void WatchForHangs(double timeout_seconds, const std::atomic<bool>& done) {
  const auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout_seconds));
  while (!done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int64_t started = g_run_started;
    if (started != 0 && Clock::now().time_since_epoch().count() - started > limit.count()) {
      SaveCurrent("timeout");
      std::fprintf(stderr, "fuzz: one input ran longer than %.1f s\n", timeout_seconds);
      std::_Exit(1);
    }
  }
}

// Runs one input with the coverage counted; true when it reached new
// coverage.
bool Run(const Input& input, CoverageMap& coverage) {
  g_current = &input;
  coverage.Reset();
  g_run_started = Clock::now().time_since_epoch().count();
  LLVMFuzzerTestOneInput(input.data(), input.size());
  g_run_started = 0;
  g_current = nullptr;
  return coverage.MergeNew();
}

}  // namespace

int RunMutationLoop(const LoopOptions& options, std::vector<Input> corpus) {
  std::filesystem::create_directories(options.findings);
  g_findings = options.findings;
  InstallCrashHandlers();
  std::atomic<bool> done{false};
  std::thread watchdog(WatchForHangs, options.timeout_seconds, std::cref(done));

  CoverageMap coverage;
  if (corpus.empty()) corpus.emplace_back();
  for (const Input& input : corpus) Run(input, coverage);
  const size_t initial = corpus.size();

  InputMutator mutator(options.seed, options.max_input_size);
  // The budget is the process's CPU time, so that a run on a busy machine
  // fuzzes as much as one on an idle machine, only for longer.
  const std::clock_t cpu_start = std::clock();
  const auto cpu_seconds = [&] { return static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC; };
  const auto start = Clock::now();
  uint64_t runs = 0;
  Input mutant;
  while (cpu_seconds() < options.seconds) {
    // Time is checked every 64 runs: a clock read costs more than a small run.
    for (int i = 0; i < 64; ++i) {
      mutant = corpus[mutator.Below(corpus.size())];
      mutator.Mutate(mutant, corpus);
      ++runs;
      if (Run(mutant, coverage)) corpus.push_back(mutant);
    }
  }
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  const double used = cpu_seconds();
  done = true;
  watchdog.join();
  std::printf("%llu inputs in %.0f s of CPU, %.0f s in all (%.0f per CPU second), corpus %zu -> %zu, %zu edges, "
              "no finding\n",
              static_cast<unsigned long long>(runs), used, elapsed, static_cast<double>(runs) / used, initial,
              corpus.size(), coverage.EdgesSeen());
  return 0;
}

}  // namespace fuzz
