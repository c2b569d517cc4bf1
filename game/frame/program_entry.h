// The program's entry on the main thread: the single-instance guard, the
// data-file check, the shared game data and the application thread, then a
// wait for that thread and the exit steps (the parameter tables, the
// thank-you page). The program's main() shuts the online library down after.
#pragma once

#include <string>

#include "platform/windef.h"

namespace app {

// The reinstall message, shown when a data file is missing or damaged.
inline constexpr char kBrokenFolderText[] =
    "Korvane 麻雀思牌塾3 無料版フォルダが壊れています。\n"
    "Korvane 麻雀思牌塾3 無料版をインストールしなおして下さい。";
inline constexpr char kCannotRunCaption[] = "実行できません";
// Shown when the lock that keeps a second copy from running beside this one
// cannot be made: no home folder was found, or the folder is not usable.
inline constexpr char kNoLockText[] =
    "二重起動を防ぐためのファイルを作れないため、起動できません。\n"
    "ホームフォルダ（環境変数 HOME）が見つからないか、使えません。\n"
    "HOME または XDG_RUNTIME_DIR に、自分のフォルダを設定して下さい。";

// The whole program: readies what the platform layer needs before any
// thread starts (termination signals, the fault report, the error log, the
// embedded resources, a Japanese font), then WinMain.
int RunProgram(int argc, char** argv);

// 0 after the game's run (or the missing-file box); a second copy, or a
// copy that cannot take the single-instance lock (after a box that says
// so), ends the process with exit code 1 and does not return.
int WinMain(HINSTANCE instance, HINSTANCE previous_instance, const char* command_line, int show_command);

// The first data file of the folder (a Windows path ending in a backslash)
// that is missing or cannot be used, in the order audio, image, param,
// config.ini: an archive whose directory does not read is as good as
// missing. Empty when all are there.
const char* FirstBrokenDataFile(const std::string& folder);

}  // namespace app
