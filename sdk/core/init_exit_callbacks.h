// The callbacks run when the SDK starts (the init list) and when it ends (the
// exit list). Static initialisers append to them; the process initializer
// runs each list once. The lists are filled and run on the main thread only.
#pragma once

#include <list>

#include "sdk/core/counted_ptr.h"
#include "sdk/core/function_callback.h"
#include "sdk/core/singleton.h"

namespace tamskGameSDK3rd {

class CInitExitCallbacks {
 public:
  using CallbackList = std::list<counted_ptr<function_callback>>;

  static CInitExitCallbacks* GetInstance() { return Instance::GetInstance(); }
  static void DestroyInstance() { Instance::DestroyInstance(); }

  void AddInitCallback(const counted_ptr<function_callback>& callback) { init_list_.push_back(callback); }
  void AddExitCallback(const counted_ptr<function_callback>& callback) { exit_list_.push_back(callback); }
  CallbackList& GetInitList() { return init_list_; }
  CallbackList& GetExitList() { return exit_list_; }

  // Runs every callback from first to last, ignoring results. An empty
  // holder throws OKR::CNullPointerException.
  static void RunAll(CallbackList& list);

 private:
  using Instance = Singleton<CInitExitCallbacks, CreationLock::InitExitCallbacks>;
  friend Instance;
  CInitExitCallbacks() = default;

  CallbackList init_list_;
  CallbackList exit_list_;
};

}  // namespace tamskGameSDK3rd
