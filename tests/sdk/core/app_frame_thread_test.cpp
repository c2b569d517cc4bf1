// The application thread, its registry entry and its frame, on real threads
// over the headless desktop.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/headless_backends.h"
#include "sdk/core/app_frame.h"
#include "sdk/core/app_initializer.h"
#include "sdk/core/app_manager.h"
#include "sdk/core/application_base.h"
#include "sdk/core/error_log.h"
#include "tests/sdk/core/error_log_capture.h"
#include "tests/sdk/core/thread_test_support.h"

namespace tamskGameSDK3rd {
namespace {

using testing::Eventually;

// Counts its frames until the application stops.
class CountingFrame : public CAppFrame {
 public:
  // The counter belongs to the test's AppRecord, so the test thread can read it while this frame
  // runs on the application thread.
  explicit CountingFrame(std::atomic<int>* frames) : frames_(frames) {}
  void Main() override {
    // Only this path marks the application as main, so the test's main_app flag decides whether a
    // WM_QUIT is expected after WM_DESTROY.
    SetMainApp(true);
    // Each pass counts one frame and sleeps 5 ms on the application's own thread. Once the thread
    // stops being valid, the loop ends within about one pass.
    while (IsThreadValid()) {
      ++*frames_;
      GetApp()->GetThread()->Sleep(5);
    }
  }

 private:
  std::atomic<int>* frames_;
};

// The application thread writes these and the test thread reads them, so every field is atomic.
// The record must outlive the application.
struct AppRecord {
  std::atomic<int> frames{0};
  std::atomic<HWND> window{nullptr};
  std::atomic<bool> main_ran{false};
  std::atomic<bool> quit_after_destroy{false};
};

class TestApp : public CAppBase {
 public:
  // Picks the start-up hook that reports failure: the chosen hook returns 1, the others 0, and
  // kNothing lets every step succeed.
  enum class FailAt { kNothing, kPreCreate, kWindowOption, kInit };

  TestApp(AppRecord* record, bool main_app, FailAt fail = FailAt::kNothing)
      : record_(record), main_app_wanted_(main_app), fail_(fail) {}
  // Stops the thread before record_ and the other members it uses are destroyed.
  ~TestApp() override { StopThread(); }

  int OnPreCreate() override { return fail_ == FailAt::kPreCreate; }
  // Takes the base defaults first, then overrides the class name and size; the return value
  // follows the FailAt rule.
  int GetWindowOption(WindowOption& option) override {
    CAppBase::GetWindowOption(option);
    option.class_name = "KvAppThreadTest";
    option.width = 320;
    option.height = 240;
    return fail_ == FailAt::kWindowOption;
  }
  int OnInit() override {
    // The window is stored before the failure check, so the kInit case still has a window whose
    // end can be watched.
    record_->window = GetHWnd();
    return fail_ == FailAt::kInit;
  }
  // main_ran is set first, so the failed-start test can show this routine never ran. A non-main
  // application runs the base routine. The main one runs a CountingFrame, whose Start returns only
  // when its loop ends.
  void MainThread() override {
    record_->main_ran = true;
    if (!main_app_wanted_) {
      CAppBase::MainThread();
      return;
    }
    CountingFrame frame(&record_->frames);
    frame.Start();
  }
  // The base handler runs first, so its WM_DESTROY work is done. A non-removing peek then shows
  // whether a WM_QUIT is now queued on this thread.
  LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    const LRESULT result = CAppBase::OnMessage(window, message, wparam, lparam);
    if (message == WM_DESTROY) {
      MSG msg;
      record_->quit_after_destroy = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
    }
    return result;
  }

 private:
  AppRecord* record_;
  bool main_app_wanted_;
  FailAt fail_;
};

class AppThreadTest : public ::testing::Test {
 protected:
  // Resets the headless desktop before each test, so windows and events from an earlier test are
  // not seen.
  void SetUp() override {
    desktop_ = &platform::headless::Activate();
    desktop_->Reset();
  }
  platform::headless::HeadlessVideo* desktop_ = nullptr;
};

TEST_F(AppThreadTest, ClosingTheWindowEndsTheApplicationThreadWithinAFrame) {
  // Runs once as the main application and once as a non-main one, and checks each case separately.
  for (const bool main_app : {true, false}) {
    AppRecord record;
    CAppInitializer initializer;
    initializer.Init(nullptr, nullptr, "", 1);
    ASSERT_EQ(RunAppThread(new TestApp(&record, main_app)), 0);
    ASSERT_TRUE(Eventually([&] { return record.main_ran && record.window != nullptr; }));
    if (main_app) {
      // Waiting for more than two frames proves the loop is running before frames_before is
      // sampled.
      ASSERT_TRUE(Eventually([&] { return record.frames > 2; }));
    }
    const int frames_before = record.frames;

    platform::NativeEvent close;
    close.kind = platform::NativeEvent::Kind::kClose;
    desktop_->Inject(record.window, close);
    initializer.Exit();  // returns once the application thread has ended

    if (main_app) {
      // Exit has joined the thread, so at most two frames may have been counted after the close
      // event.
      EXPECT_LE(record.frames - frames_before, 2) << "ended within a frame";
    }
    EXPECT_EQ(record.quit_after_destroy.load(), main_app) << "quit only for the main application";
    EXPECT_FALSE(IsWindow(record.window)) << "the window ended with its thread";
  }
}

// For each failing step, StartThread must return 0 instead of blocking, and the main routine must
// never run. Only kInit has already made a window, which must then be destroyed.
TEST_F(AppThreadTest, AFailedStartEndsTheRunQuietlyAndStartThreadReturns) {
  using FailAt = TestApp::FailAt;
  for (const FailAt fail : {FailAt::kPreCreate, FailAt::kWindowOption, FailAt::kInit}) {
    AppRecord record;
    TestApp app(&record, true, fail);
    EXPECT_EQ(app.StartThread(), 0);  // must not wait for a main routine that never comes
    EXPECT_FALSE(record.main_ran);
    if (fail == FailAt::kInit) {
      EXPECT_TRUE(Eventually([&] { return !IsWindow(record.window); }))
          << "the window ends with the thread";
    } else {
      EXPECT_EQ(record.window.load(), nullptr) << "no window was made";
    }
    EXPECT_EQ(CAppManager::GetInstance()->GetWindow(), nullptr);
  }
}

// An application interface for registry tests; only its thread is real.
class FakeApp : public IAppBase {
 public:
  // Counts every query, so the tests can measure how often WaitFor polls. Close clears valid.
  bool IsThreadValid() override {
    ++validity_checks;
    return valid;
  }
  void Close() override { valid = false; }
  IWindow* GetWindow() override { return nullptr; }
  // A fixed non-null handle, which the registry test expects the manager to return.
  HWND GetHWnd() override { return reinterpret_cast<HWND>(0x1234); }
  HWND GetDialogWindow() override { return nullptr; }
  void SetDialogWindow(HWND) override {}
  int StartThread() override { return 0; }
  void RequestClose() override {}
  CIntervalCallbackList* GetIntervalCallbacks() override { return nullptr; }
  bool IsMainApp() override { return main_app; }
  void SetMainApp(bool value) override { main_app = value; }
  CThread* GetThread() override { return &thread; }

  bool valid = true;
  bool main_app = false;
  int validity_checks = 0;
  CThread thread;
};

// The second Add, from another thread, fails with one log line. That thread then sees neither the
// window nor the application, while the first thread keeps both until RemoveApp.
TEST(AppManagerThreadTest, AnApplicationStaysBoundToItsFirstThread) {
  CAppManager& manager = *CAppManager::GetInstance();
  FakeApp app;
  testing::ErrorLogCapture log;
  manager.Add(&app);
  HWND elsewhere = nullptr;
  IAppBase* found_elsewhere = &app;
  std::thread([&] {
    manager.Add(&app);
    elsewhere = manager.GetHWnd();
    found_elsewhere = manager.FindCurrentApp();
  }).join();
  EXPECT_THAT(log.lines(), ::testing::ElementsAre("CAppManager::Addするのに空きが無い"));
  EXPECT_EQ(elsewhere, nullptr);
  EXPECT_EQ(found_elsewhere, nullptr);
  EXPECT_EQ(manager.FindCurrentApp(), &app);
  EXPECT_EQ(manager.GetHWnd(), reinterpret_cast<HWND>(0x1234));
  manager.RemoveApp(&app);
  EXPECT_EQ(manager.GetHWnd(), nullptr);
  manager.AddHook(nullptr);  // no application on this thread: nothing happens
}

// Main returns at once, so Start returns after exactly one call when an application is bound.
class RecordingFrame : public CAppFrame {
 public:
  void Main() override { ++main_calls; }
  int main_calls = 0;
};

TEST(AppManagerThreadTest, FrameRunsOnlyWithAnApplicationAndWaitsWhileItIsValid) {
  RecordingFrame orphan;
  orphan.Start();
  EXPECT_EQ(orphan.main_calls, 0) << "no application on this thread";
  EXPECT_FALSE(orphan.IsThreadValid());

  FakeApp app;
  CAppManager::GetInstance()->Add(&app);
  RecordingFrame frame;
  frame.Start();
  EXPECT_EQ(frame.main_calls, 1);
  EXPECT_EQ(frame.GetApp(), &app);
  // A zero wait checks validity exactly once. A 30 ms wait checks it repeatedly while the
  // application stays valid.
  frame.WaitFor(0);
  EXPECT_EQ(app.validity_checks, 1);
  frame.WaitFor(30);
  EXPECT_GT(app.validity_checks, 2);
  frame.CloseApp();
  const int checks = app.validity_checks;
  // After CloseApp, even a 10 s wait must return after a single validity check.
  frame.WaitFor(10000);
  EXPECT_EQ(app.validity_checks, checks + 1) << "returns at once after a stop request";
  // SetMainApp on the frame reaches the application the frame is bound to.
  frame.SetMainApp(true);
  EXPECT_TRUE(app.main_app);
  CAppManager::GetInstance()->RemoveApp(&app);
}

}  // namespace
}  // namespace tamskGameSDK3rd
