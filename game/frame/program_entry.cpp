#include "game/frame/program_entry.h"

#include <thread>

#include "game/frame/app.h"
#include "game/frame/exception_report.h"
#include "game/frame/program_resources.h"
#include "game/frame/campaign_urls.h"
#include "game/frame/game_data.h"
#include "game/frame/instance_activator.h"
#include "game/frame/param_table.h"
#include "game/frame/shell_open.h"
#include "game/frame/standard_error_log.h"
#include "platform/commctrl.h"
#include "platform/gdi32.h"
#include "platform/kernel_mutex.h"
#include "platform/process_exit.h"
#include "platform/require_display.h"
#include "platform/termination_signals.h"
#include "platform/user32.h"
#include "sdk/core/app_initializer.h"
#include "sdk/core/application_base.h"
#include "sdk/core/error_log.h"
#include "sdk/file/archive_reader.h"
#include "sdk/file/file_path.h"
#include "sdk/sound/sound_factory.h"

namespace app {
namespace {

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

int RunProgram(int argc, char** argv) {
  platform::RouteTerminationSignals(kWindowClassName);
  InstallFaultReport();
  // The SDK's failure reports go to standard error.
  tamskGameSDK3rd::CErrorLog::GetInstance().SetSink(
      tamskGameSDK3rd::counted_ptr<tamskGameSDK3rd::IErrorLog>(new CStandardErrorLog, true));
  platform::SetProgramResources(ProgramResources());
  // Testing the sound device waits some 50 ms on the audio output. Asked
  // here, beside the checks and the display's start, its answer is ready
  // when the game thread makes its sound effects (and their device, which
  // needs the game's window). Joined as RunProgram returns; a failed check
  // ends the process at once, tearing nothing down under it.
  const std::jthread sound_device_test([] { tamskGameSDK3rd::IsDirectSoundUsable(); });
  {
    // Both checks wait on outside services (fontconfig, the display
    // server), so the font's runs beside the display's probe; a missing
    // font still stops the program before a missing display is named.
    const std::jthread font_check(RequireJapaneseFont);
    platform::ProbeDisplay();
  }
  platform::RequireDisplay();
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  return WinMain(nullptr, nullptr, command_line.c_str(), SW_SHOWNORMAL);
}

const char* FirstBrokenDataFile(const std::string& folder) {
  for (const char* name : {"audio.kvd", "image.kvd", "param.kvd"}) {
    if (!tamskGameSDK3rd::ArchiveDirectoryReads(folder + name)) return name;
  }
  return tamskGameSDK3rd::FileExists(folder + "config.ini") ? "" : "config.ini";
}

int WinMain(HINSTANCE instance, HINSTANCE previous_instance, const char* command_line, int show_command) {
  SetErrorMode(SEM_NOGPFAULTERRORBOX);
  InitCommonControls();
  // Kept for the whole process: the name stays taken until it ends.
  const HANDLE guard = CreateMutexA(nullptr, FALSE, kInstanceMutexName);
  const bool already_running = guard != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;

  static tamskGameSDK3rd::CAppInitializer initializer;
  initializer.Init(instance, previous_instance, command_line, show_command);
  const std::string module_path = tamskGameSDK3rd::GetModulePath();
  if (already_running) {
    CInstanceActivator().Activate(SoughtExecutableName(module_path));
    ExitProcess(1);
  }
  if (guard == nullptr) {
    // Without the lock a second copy could not tell that this one runs.
    MessageBoxA(nullptr, kNoLockText, kCannotRunCaption, MB_TOPMOST | MB_SYSTEMMODAL | MB_ICONERROR);
    ExitProcess(1);
  }
  ListenForOtherCopies();

  std::string folder = module_path.substr(0, module_path.rfind('\\') + 1);
  tamskGameSDK3rd::SetCurrentDir(folder);
  if (*FirstBrokenDataFile(folder) != '\0') {
    MessageBoxA(nullptr, kBrokenFolderText, kCannotRunCaption, MB_TOPMOST | MB_SYSTEMMODAL | MB_ICONERROR);
  } else {
    CGameDataHandle data = MakeGameDataHandle(new CGameData, true);
    tamskGameSDK3rd::RunAppThread(new CApp(data, ""));
    data.Release();
  }

  initializer.Exit();
  ClearParamTables();
  if (!SkipThanksPage && ThanksUrl[0] != '\0') app::ShellOpen(ThanksUrl);
  return 0;
}

}  // namespace app
