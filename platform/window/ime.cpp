/*
 * Records each WINNLSEnableIME call in order and tracks the enabled state per window, all under
 * the mutex of a record that is never freed; tests read the switches back and clear both with
 * ForgetImeSwitches.
 */
#include "platform/ime.h"

#include <map>
#include <mutex>

namespace {

struct ImeRecord {
  std::mutex mutex;
  std::vector<platform::ImeSwitch> switches;
  std::map<HWND, BOOL> enabled;  // windows never switched are enabled
};

ImeRecord& Record() {
  static ImeRecord* record = new ImeRecord;  // outlives every caller at exit
  return *record;
}

}  // namespace

BOOL WINNLSEnableIME(HWND window, BOOL enable) {
  ImeRecord& record = Record();
  std::lock_guard lock(record.mutex);
  record.switches.push_back({window, enable});
  // A window seen for the first time counts as enabled, so its first call returns TRUE; any
  // non-zero enable is stored as TRUE.
  auto [entry, added] = record.enabled.try_emplace(window, TRUE);
  const BOOL previous = entry->second;
  entry->second = enable ? TRUE : FALSE;
  return previous;
}

namespace platform {

std::vector<ImeSwitch> RecordedImeSwitches() {
  ImeRecord& record = Record();
  std::lock_guard lock(record.mutex);
  return record.switches;
}

void ForgetImeSwitches() {
  ImeRecord& record = Record();
  std::lock_guard lock(record.mutex);
  record.switches.clear();
  record.enabled.clear();
}

}  // namespace platform
