/*
 * Checks how CWindowHookList hands a window message to its hooks in the order they were added. The
 * first hook to answer nonzero ends the walk with that answer. If no hook claims the message,
 * Dispatch asks the previous procedure, or the default procedure when none is given, while
 * DispatchDialog answers 0. Hooks may add and remove hooks during a dispatch, the same hook may be
 * listed twice, and Remove and Clear change what later dispatches reach.
 */
#include "sdk/core/window_hook_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tamskGameSDK3rd {
namespace {

using ::testing::ElementsAre;

// A hook that records its name and answers what its function says.
class FakeHook : public IWindowHook {
 public:
  // An answer of 0, the default, leaves the message unclaimed, so the walk goes on to the next
  // hook.
  FakeHook(std::vector<int>* calls, int name, LRESULT answer = 0)
      : calls_(calls), name_(name), answer_(answer) {}
  LRESULT OnMessage(HWND, UINT, WPARAM, LPARAM) override {
    calls_->push_back(name_);
    // During runs inside the walk, which lets a test change the list while a dispatch is under
    // way.
    if (during) during();
    return answer_;
  }
  std::function<void()> during;

 private:
  std::vector<int>* calls_;
  int name_;
  LRESULT answer_;
};

// Records each message the previous procedure receives; a test clears it before reading it.
std::vector<UINT> previous_seen;
LRESULT Previous(HWND, UINT message, WPARAM, LPARAM) {
  previous_seen.push_back(message);
  return 77;
}

TEST(WindowHookListTest, FirstClaimEndsTheWalkElseThePreviousProcedureAnswers) {
  std::vector<int> calls;
  FakeHook silent(&calls, 1), claims(&calls, 2, 5), never(&calls, 3, 9);
  CWindowHookList list;
  list.Add(&silent);
  list.Add(&claims);
  list.Add(&never);
  // Silent answers 0 and the walk moves on; claims answers 5, which ends the walk, so never is not
  // called.
  EXPECT_EQ(list.Dispatch(nullptr, WM_USER, 0, 0, &Previous), 5);
  EXPECT_THAT(calls, ElementsAre(1, 2));

  list.Remove(&claims);
  list.Remove(&never);
  previous_seen.clear();
  EXPECT_EQ(list.Dispatch(nullptr, WM_USER + 1, 0, 0, &Previous), 77);
  EXPECT_THAT(previous_seen, ElementsAre(WM_USER + 1));
  EXPECT_EQ(list.DispatchDialog(nullptr, WM_USER + 1, 0, 0, &Previous), 0)
      << "a dialog answers 0 for what no hook claims";
  // The list still holds one message, so DispatchDialog never called Previous.
  EXPECT_THAT(previous_seen, ElementsAre(WM_USER + 1));
}

TEST(WindowHookListTest, UnclaimedMessageReachesTheDefaultProcedure) {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = DefWindowProcA;
  window_class.lpszClassName = "KvHookListTest";
  RegisterClassExA(&window_class);
  HWND window = CreateWindowExA(0, "KvHookListTest", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  std::vector<int> calls;
  FakeHook silent(&calls, 1);
  CWindowHookList list;
  list.Add(&silent);
  // With no previous procedure, the unclaimed message goes to the default procedure.
  list.Dispatch(window, WM_CLOSE, 0, 0, nullptr);
  EXPECT_FALSE(IsWindow(window)) << "default processing of WM_CLOSE destroys the window";
}

TEST(WindowHookListTest, HooksMayChangeTheListWhileAMessageIsDispatched) {
  std::vector<int> calls;
  CWindowHookList list;
  FakeHook first(&calls, 1), second(&calls, 2), third(&calls, 3), added(&calls, 4);
  // The first hook removes itself and the second, and adds a fourth.
  first.during = [&] {
    list.Remove(&first);
    list.Remove(&second);
    list.Add(&added);
  };
  list.Add(&first);
  list.Add(&second);
  list.Add(&third);
  // Third is listed twice and runs once for each listing.
  list.Add(&third);
  list.Dispatch(nullptr, WM_USER, 0, 0, &Previous);
  EXPECT_THAT(calls, ElementsAre(1, 3, 3)) << "removed hooks are skipped, added ones wait";

  calls.clear();
  // After this Remove only added, the hook first put in during the first dispatch, is left.
  list.Remove(&third);
  list.Dispatch(nullptr, WM_USER, 0, 0, &Previous);
  EXPECT_THAT(calls, ElementsAre(4)) << "Remove takes every occurrence";
  list.Clear();
  calls.clear();
  list.Dispatch(nullptr, WM_USER, 0, 0, &Previous);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace tamskGameSDK3rd
