// The process entry: readies what the platform layer needs before any
// thread starts, then runs the game's own entry.
#include <cstdio>
#include <string>

#include "game/app/app.h"
#include "game/app/exception_report.h"
#include "game/app/program_entry.h"
#include "game/app/program_resources.h"
#include "platform/gdi32.h"
#include "platform/termination_signals.h"
#include "sdk/core/error_log.h"

namespace {

// The SDK's failure reports go to standard error.
class CStandardErrorLog : public tamskGameSDK3rd::IErrorLog {
 public:
  void Out(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  void Out(std::int32_t value) override { std::fprintf(stderr, "%d\n", value); }
  using IErrorLog::Out;
};

// Measures a Japanese text once, so that a machine without a Japanese face
// stops here with the font engine's message instead of in the middle of a
// screen.
void RequireJapaneseFont() {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  const HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, "麻雀", 4, &size);
  SelectObject(dc, previous);
  DeleteObject(font);
  DeleteDC(dc);
}

}  // namespace

int main(int argc, char** argv) {
  platform::RouteTerminationSignals(app::kWindowClassName);
  app::InstallFaultReport();
  tamskGameSDK3rd::CErrorLog::GetInstance().SetSink(
      tamskGameSDK3rd::counted_ptr<tamskGameSDK3rd::IErrorLog>(new CStandardErrorLog, true));
  platform::SetProgramResources(app::ProgramResources());
  RequireJapaneseFont();
  std::string command_line;
  for (int i = 1; i < argc; ++i) command_line += (i > 1 ? " " : "") + std::string(argv[i]);
  return app::WinMain(nullptr, nullptr, command_line.c_str(), 1);
}
