// The SDK's lock and reference-counted pointer sit under nearly every call:
// compare them with the standard library's counterparts.
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>

#include "sdk/core/counted_ptr.h"
#include "sdk/core/critical_section.h"
#include "sdk/core/scoped_lock.h"

namespace {

using tamskGameSDK3rd::CCriticalSection;
using tamskGameSDK3rd::counted_ptr;
using tamskGameSDK3rd::CScopedLock;

// Each iteration builds and destroys the guard, so it times one lock and one unlock of the
// section. DoNotOptimize keeps the GetLockCount read from being dropped.
void BM_CriticalSectionScopedLock(benchmark::State& state) {
  CCriticalSection lock;
  for (auto _ : state) {
    CScopedLock guard(&lock);
    benchmark::DoNotOptimize(lock.GetLockCount());
  }
}
BENCHMARK(BM_CriticalSectionScopedLock);

// This is the standard counterpart, timing one lock and one unlock of a recursive mutex per
// iteration.
void BM_StdRecursiveMutexLockGuard(benchmark::State& state) {
  std::recursive_mutex mutex;
  for (auto _ : state) {
    std::lock_guard guard(mutex);
    benchmark::DoNotOptimize(&mutex);
  }
}
BENCHMARK(BM_StdRecursiveMutexLockGuard);

// Each iteration copies the holder, calls Get on the copy and destroys the copy.
void BM_CountedPtrCopyAndCheckedGet(benchmark::State& state) {
  counted_ptr<int> holder(new int(1), true);
  for (auto _ : state) {
    counted_ptr<int> copy(holder);
    benchmark::DoNotOptimize(copy.Get());
  }
}
BENCHMARK(BM_CountedPtrCopyAndCheckedGet);

// make_shared keeps the count and the int in one allocation. Each copy raises the shared count
// atomically, and destroying it lowers the count.
void BM_SharedPtrCopyAndGet(benchmark::State& state) {
  auto holder = std::make_shared<int>(1);
  for (auto _ : state) {
    std::shared_ptr<int> copy(holder);
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_SharedPtrCopyAndGet);

}  // namespace
