/*
 * Publishes the initializer through one atomic pointer that GetInitializer reads from any thread.
 * Init stores the process arguments before publishing, marks the main thread as running no CThread
 * and runs the init callbacks; Exit joins every CThread before it turns the flag off and runs the
 * exit callbacks.
 */
#include "sdk/core/app_initializer.h"

#include <atomic>

#include "sdk/core/init_exit_callbacks.h"
#include "sdk/core/sdk_globals.h"
#include "sdk/core/singleton.h"
#include "sdk/core/thread_manager.h"

namespace tamskGameSDK3rd {
namespace {

std::atomic<CAppInitializer*> current_initializer{nullptr};

}  // namespace

CAppInitializer::~CAppInitializer() {
  CAppInitializer* self = this;
  // Clears the pointer only while it names this object, so a newer initializer stays published.
  current_initializer.compare_exchange_strong(self, nullptr);
}

void CAppInitializer::Init(HINSTANCE instance, HINSTANCE previous_instance, const char* command_line,
                           int show_command) {
  instance_ = instance;
  previous_instance_ = previous_instance;
  command_line_ = command_line;
  show_command_ = show_command;
  current_initializer.store(this);
  SetMultiThread(true);
  // The main thread runs no CThread.
  CurrentThreadMap().Set(nullptr);
  CurrentThreadMap().Get();
  CInitExitCallbacks::RunAll(CInitExitCallbacks::GetInstance()->GetInitList());
}

void CAppInitializer::Exit() {
  CThreadManager::GetInstance()->WaitAll();
  SetMultiThread(false);
  CInitExitCallbacks::RunAll(CInitExitCallbacks::GetInstance()->GetExitList());
}

CAppInitializer* CAppInitializer::GetInitializer() {
  return current_initializer.load();
}

}  // namespace tamskGameSDK3rd
