// A program that logs through the game's standard-error sink while it
// exits, for the sink's tests. Its main thread has converted text in both
// directions before main returns, so the thread's converters are gone by
// the time the static destructor below logs. Each line is a Shift_JIS text
// followed by one converted from UTF-8.
#include <string>
#include <string_view>

#include "game/frame/standard_error_log.h"
#include "platform/files/code_page.h"
#include "sdk/core/error_log.h"

namespace {

void LogLine(const char* shift_jis, std::u8string_view utf8) {
  tamskGameSDK3rd::CErrorLog::GetInstance().Out(
      shift_jis + platform::Utf8ToShiftJis(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size())));
}

struct LogsAtExit {
  ~LogsAtExit() { LogLine("終了時の記録", u8"：静的オブジェクト"); }
} logs_at_exit;

}  // namespace

int main() {
  tamskGameSDK3rd::CErrorLog::GetInstance().SetSink(
      tamskGameSDK3rd::counted_ptr<tamskGameSDK3rd::IErrorLog>(new app::CStandardErrorLog, true));
  LogLine("実行中の記録", u8"：メイン");
  return 0;
}
