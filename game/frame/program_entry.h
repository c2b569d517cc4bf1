// The program's entry on the main thread: the single-instance guard, the
// data-file check, the shared game data and the application thread, then a
// wait for that thread and the exit steps (the parameter tables, the
// thank-you page). The program's main() shuts the online library down after.
#pragma once

#include <string>

#include "platform/windef.h"

namespace app {

// The reinstall message, shown when a data file is missing.
inline constexpr char kBrokenFolderText[] =
    "Korvane 麻雀思牌塾3 無料版フォルダが壊れています。\n"
    "Korvane 麻雀思牌塾3 無料版をインストールしなおして下さい。";
inline constexpr char kCannotRunCaption[] = "実行できません";

// The whole program: readies what the platform layer needs before any
// thread starts (termination signals, the fault report, the error log, the
// embedded resources, a Japanese font), then WinMain.
int RunProgram(int argc, char** argv);

// 0 after the game's run (or the missing-file box); a second copy ends the
// process with exit code 1 and does not return.
int WinMain(HINSTANCE instance, HINSTANCE previous_instance, const char* command_line, int show_command);

// The first data file missing from the folder (a Windows path ending in a
// backslash), in the order audio, image, param, config.ini; empty when all
// are there.
const char* FirstMissingDataFile(const std::string& folder);

}  // namespace app
