/*
 * Keeps one entry per registered application, naming its bound thread and the frame and draw
 * object recorded for it; each thread-scoped call takes the manager's lock and finds the calling
 * thread's first entry. Frames, draw objects and hooks attach only once the thread's application
 * has bound through Add; on a thread without an entry, queries answer null and most other calls do
 * nothing.
 */
#include "sdk/core/app_manager.h"

#include <algorithm>
#include <string>

#include "platform/kernel_sync.h"
#include "sdk/core/app_base.h"
#include "sdk/core/error_log.h"
#include "sdk/core/scoped_lock.h"
#include "sdk/core/thread_manager.h"
#include "sdk/core/window.h"

namespace tamskGameSDK3rd {
namespace {

// Shared by both failure paths: an application already bound to a thread, and a draw object added
// on a thread without an entry.
void LogNoRoom() { CErrorLog::GetInstance().Out(std::string("CAppManager::Addするのに空きが無い")); }

}  // namespace

AppEntry* CAppManager::CurrentEntry() {
  const std::uint32_t caller = GetCurrentThreadId();
  for (auto& entry : entries_) {
    if (entry.Get()->thread_id == caller) return entry.Get();
  }
  return nullptr;
}

void CAppManager::Add(IAppBase* app) {
  CScopedLock guard(&lock_);
  // An existing entry for the same application is reused: an unbound one (thread 0) takes the
  // caller's thread, while a bound one stays as it is, even if bound to the caller, and the
  // attempt is logged.
  for (auto& entry : entries_) {
    if (entry.Get()->app != app) continue;
    if (entry.Get()->thread_id != 0) {
      LogNoRoom();
    } else {
      entry.Get()->thread_id = GetCurrentThreadId();
    }
    return;
  }
  auto* added = new AppEntry;
  added->app = app;
  added->thread_id = GetCurrentThreadId();
  // Appended, so when several applications bind to one thread, CurrentEntry answers with the one
  // added first.
  entries_.push_back(counted_ptr<AppEntry>(added, true));
}

void CAppManager::RemoveApp(IAppBase* app) {
  CScopedLock guard(&lock_);
  std::erase_if(entries_, [&](counted_ptr<AppEntry>& entry) { return entry.Get()->app == app; });
}

void CAppManager::AddFrame(CAppFrame* frame) {
  CScopedLock guard(&lock_);
  if (AppEntry* entry = CurrentEntry()) entry->frame = frame;
}

void CAppManager::RemoveFrame(CAppFrame* frame) {
  CScopedLock guard(&lock_);
  for (auto& entry : entries_) {
    if (entry.Get()->frame == frame) entry.Get()->frame = nullptr;
  }
}

void CAppManager::Add(IAppDrawObject* draw_object) {
  CScopedLock guard(&lock_);
  if (AppEntry* entry = CurrentEntry()) {
    entry->draw_object = draw_object;
  } else {
    LogNoRoom();
  }
}

void CAppManager::Remove(IAppDrawObject* draw_object) {
  CScopedLock guard(&lock_);
  const std::uint32_t caller = GetCurrentThreadId();
  for (auto& entry : entries_) {
    // Cleared only while the entry still holds this object, so removing an old draw object does
    // not drop one added after it.
    if (entry.Get()->thread_id == caller && entry.Get()->draw_object == draw_object) {
      entry.Get()->draw_object = nullptr;
    }
  }
}

IAppBase* CAppManager::FindCurrentApp() {
  CScopedLock guard(&lock_);
  AppEntry* entry = CurrentEntry();
  return entry ? entry->app : nullptr;
}

IWindow* CAppManager::GetWindow() {
  CScopedLock guard(&lock_);
  AppEntry* entry = CurrentEntry();
  return entry ? entry->app->GetWindow() : nullptr;
}

HWND CAppManager::GetHWnd() {
  CScopedLock guard(&lock_);
  AppEntry* entry = CurrentEntry();
  return entry ? entry->app->GetHWnd() : nullptr;
}

void CAppManager::AddHook(IWindowHook* hook) {
  CScopedLock guard(&lock_);
  AppEntry* entry = CurrentEntry();
  if (!entry) return;
  if (IWindow* window = entry->app->GetWindow()) window->GetHookList()->Add(hook);
}

void CAppManager::RemoveHook(IWindowHook* hook) {
  CScopedLock guard(&lock_);
  AppEntry* entry = CurrentEntry();
  if (!entry) return;
  if (IWindow* window = entry->app->GetWindow()) window->GetHookList()->Remove(hook);
}

void CAppManager::IncrementAppCount() {
  CScopedLock guard(&lock_);
  ++app_count_;
}

void CAppManager::DecrementAppCount() {
  CScopedLock guard(&lock_);
  --app_count_;
}

int CAppManager::GetAppCount() {
  CScopedLock guard(&lock_);
  return app_count_;
}

bool CAppManager::IsFullScreen() { return CWindow::IsFullScreenProcess(); }

void CAppManager::EndMainApp() { CThreadManager::GetInstance()->StopAll(); }

}  // namespace tamskGameSDK3rd
