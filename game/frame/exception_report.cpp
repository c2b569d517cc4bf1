#include "game/frame/exception_report.h"

#include <atomic>
#include <cstdio>

#include "platform/fault_report.h"
#include "platform/user32.h"
#include "sdk/core/error_log.h"
#include "sdk/file/file_operations.h"

namespace app {
namespace {

constexpr char kDashes[] = "----------------------\n";
constexpr int kFaultExitCode = 3;

std::time_t SystemTime() { return std::time(nullptr); }
std::atomic<ReportClock> report_clock{&SystemTime};

std::string VersionLine() {
  char line[128];
  std::snprintf(line, sizeof(line), "バージョン：%d%c(%s %s)\n", kReportBuildNumber, ' ', kReportBuildDate,
                kReportBuildTime);
  return line;
}

// asctime's text of the report time, which ends in a line break.
std::string ReportTime() {
  const std::time_t now = report_clock.load()();
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof(text), "%a %b %e %H:%M:%S %Y\n", &local);
  return text;
}

void Append(const std::string& text) {
  if (!tamskGameSDK3rd::AppendToFile(kExceptionReportPath, text)) {
    // The report is not lost: it goes to the error log (standard error).
    tamskGameSDK3rd::CErrorLog::GetInstance().Out(text);
  }
}

// Built by appending: GCC 12 misreads a chained sum of strings at -O3.
std::string Head(const char* kind_line) {
  std::string head = kDashes;
  head += kind_line;
  head += VersionLine();
  head += "例外発生日時：";
  return head;
}

// The box text after its first line, which names what ran short.
constexpr char kBoxRest[] =
    "メモリが不足しているため、\nゲームを続行できません。\n\n・コンピューターを再起動する\n"
    "・同時に起動しているソフトを減らす\n・仮想メモリの設定を変更する\n"
    "等の対策により、改善される可能性があります。";

void ShowBox(const char* first_word) {
  std::string text = first_word;
  text += kBoxRest;
  MessageBoxA(nullptr, text.c_str(), "続行不能", MB_TOPMOST | MB_SYSTEMMODAL | MB_ICONERROR);
}

}  // namespace

ReportClock SetReportClock(ReportClock clock) { return report_clock.exchange(clock ? clock : &SystemTime); }

void WriteAllocationFailureReport(const std::string& what) {
  std::string report = Head("例外を検出しました（管理系）\n");
  report += ReportTime();
  report += "例外コード：";
  report += what;
  report += '\n';
  Append(report);
}

void WriteExceptionReport(std::uint32_t code, const std::string& what) {
  char fields[160];
  std::snprintf(fields, sizeof(fields), "例外コード：%08x\n例外フラグ：%d\n例外発生アドレス：%08x\n", code, 0, 0);
  std::string report = Head("例外を検出しました（描画系）\n");
  report += ReportTime();
  report += fields;
  report += what;
  report += '\n';
  Append(report);
}

void ShowAllocationFailureBox() { ShowBox("管理用"); }

void ShowExceptionBox() { ShowBox("描画用"); }

void InstallFaultReport() {
  const platform::FaultReportTexts texts{Head("例外を検出しました（描画系）\n"), "例外コード：", "\n例外フラグ：",
                                         "\n例外発生アドレス：", "\n"};
  platform::InstallFaultReport(kExceptionReportPath, texts, kFaultExitCode);
}

}  // namespace app
