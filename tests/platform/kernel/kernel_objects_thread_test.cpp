/*
 * Tests the platform's event, wait and thread calls. It covers auto-reset versus manual-reset
 * consumption, failures on closed or null handles, time-outs, which handle a wait on several
 * takes, and thread start, id, completion and detaching. Each test creates its own handles and
 * closes them; any wait that could block is bounded by kLongEnough or a few milliseconds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/kernel_objects.h"
#include "platform/kernel_threads.h"

namespace {

using namespace platform;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Every wait below has a time-out, so a fault fails the test instead of
// hanging it.
constexpr DWORD kLongEnough = 5000;

struct EventCase {
  BOOL manual_reset;
  DWORD second_wait;  // result of a second wait after one that succeeded
};

TEST(KernelObjects, EventsAreConsumedOnlyWhenAutoReset) {
  // An auto-reset event (0) is cleared by the wait that takes it, so a second wait times out; a
  // manual-reset event (1) stays signalled until ResetEvent.
  const EventCase cases[] = {{0, WAIT_TIMEOUT}, {1, WAIT_OBJECT_0}};
  for (const EventCase& c : cases) {
    HANDLE event = CreateEventA(nullptr, c.manual_reset, 0, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_EQ(SetEvent(event), 1);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), c.second_wait) << "manual reset " << c.manual_reset;
    EXPECT_EQ(ResetEvent(event), 1);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    EXPECT_EQ(CloseHandle(event), 1);
  }
}

TEST(KernelObjects, ClosedOrUnknownHandlesFail) {
  // The event is created signalled, so the WAIT_FAILED below can only come from the closed handle,
  // never from a time-out.
  HANDLE event = CreateEventA(nullptr, 0, 1, nullptr);
  ASSERT_EQ(CloseHandle(event), 1);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
  EXPECT_EQ(SetEvent(event), 0);
  // A second close of the same handle is refused with 0.
  EXPECT_EQ(CloseHandle(event), 0);
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}

TEST(KernelObjects, WaitTimesOutAfterItsTime) {
  HANDLE event = CreateEventA(nullptr, 0, 0, nullptr);
  const auto start = steady_clock::now();
  EXPECT_EQ(WaitForSingleObject(event, 30), WAIT_TIMEOUT);
  // Only a lower bound is checked, since a loaded machine may wake late.
  EXPECT_GE(steady_clock::now() - start, milliseconds(30));
  CloseHandle(event);
}

// The first signalled handle in the given order wins and only it is taken.
TEST(KernelObjects, WaitForAnyTakesTheFirstSignalledOnly) {
  HANDLE first = CreateEventA(nullptr, 0, 0, nullptr);
  HANDLE second = CreateEventA(nullptr, 0, 0, nullptr);
  const HANDLE both[] = {first, second};
  // second is set before first, so the result shows that array order decides, not the order of
  // signalling.
  SetEvent(second);
  SetEvent(first);
  EXPECT_EQ(WaitForMultipleObjects(2, both, 0, 0), WAIT_OBJECT_0);
  // The previous wait consumed the auto-reset first, so second is now the only signalled handle;
  // after it is taken, neither is.
  EXPECT_EQ(WaitForMultipleObjects(2, both, 0, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(2, both, 0, 0), WAIT_TIMEOUT);
  // A wait for all handles, and a wait on zero handles, are both expected to fail outright rather
  // than time out.
  EXPECT_EQ(WaitForMultipleObjects(2, both, 1, 0), WAIT_FAILED);
  EXPECT_EQ(WaitForMultipleObjects(0, both, 0, 0), WAIT_FAILED);
  CloseHandle(first);
  CloseHandle(second);
}

TEST(KernelObjects, SetFromAnotherThreadEndsAWait) {
  HANDLE idle = CreateEventA(nullptr, 0, 0, nullptr);
  HANDLE event = CreateEventA(nullptr, 0, 0, nullptr);
  const HANDLE both[] = {idle, event};
  // The 10 ms sleep lets the main thread block in its wait first; idle is never set, so the wait
  // must end with index 1.
  std::thread setter([event] {
    std::this_thread::sleep_for(milliseconds(10));
    SetEvent(event);
  });
  EXPECT_EQ(WaitForMultipleObjects(2, both, 0, kLongEnough), WAIT_OBJECT_0 + 1);
  setter.join();
  CloseHandle(idle);
  CloseHandle(event);
}

// Shared between a test and its thread; the atomics carry values the thread writes and the test
// reads.
struct ThreadProbe {
  std::atomic<DWORD> seen_id{0};
  HANDLE release = nullptr;
  std::atomic<bool> done{false};
};

unsigned Probe(void* argument) {
  auto* probe = static_cast<ThreadProbe*>(argument);
  probe->seen_id = GetCurrentThreadId();
  // With no release event the thread returns at once; with one, it stays running until the test
  // sets it.
  if (probe->release != nullptr) {
    WaitForSingleObject(probe->release, kLongEnough);
  }
  probe->done = true;
  return 0;
}

// The creator learns the id the thread itself sees, and the handle is
// signalled once the entry function returned.
TEST(KernelThreads, StartJoinAndId) {
  // Stack sizes of 0 (the default), a tiny 1 and 256 KiB must all start a thread.
  for (unsigned stack_size : {0u, 1u, 256u * 1024u}) {
    ThreadProbe probe;
    unsigned id = 0;
    const auto handle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, stack_size, &Probe, &probe, 0, &id));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(WaitForSingleObject(handle, kLongEnough), WAIT_OBJECT_0);
    EXPECT_EQ(probe.seen_id, id);
    EXPECT_NE(id, GetCurrentThreadId());
    // Finished threads stay signalled.
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_OBJECT_0);
    EXPECT_EQ(CloseHandle(handle), 1);
  }
  // A null entry function is refused with a 0 handle.
  EXPECT_EQ(_beginthreadex(nullptr, 0, nullptr, nullptr, 0, nullptr), 0u);
}

// Closing the handle of a running thread leaves the thread running; it ends
// on its own without the process noticing.
TEST(KernelThreads, ClosingARunningThreadDetachesIt) {
  ThreadProbe probe;
  probe.release = CreateEventA(nullptr, 0, 0, nullptr);
  DWORD id = 0;
  HANDLE handle = SystemThreadStarter().StartThread(0, &Probe, &probe, &id);
  ASSERT_NE(handle, nullptr);
  // The thread is blocked on release, so its handle is not yet signalled when it is closed.
  EXPECT_EQ(WaitForSingleObject(handle, 10), WAIT_TIMEOUT);
  EXPECT_EQ(CloseHandle(handle), 1);
  SetEvent(probe.release);
  const auto deadline = steady_clock::now() + milliseconds(kLongEnough);
  // With the handle closed, completion is seen only through probe.done, polled until the deadline.
  while (!probe.done && steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds(1));
  }
  EXPECT_TRUE(probe.done);
  EXPECT_EQ(probe.seen_id, id);
  CloseHandle(probe.release);
}

}  // namespace
