// Raising the copy of the game that already runs, when a second copy
// starts. The second copy seeks the running copy by the file name of its own
// executable (less a debug build's 'D' before the extension) and by the main
// window's class; the running copy raises its windows of that class when
// the sought name is its own executable's file name.
#pragma once

#include <string>

namespace app {

// The single-instance mutex's name; the activation request goes by it too.
inline constexpr char kInstanceMutexName[] = "KORVANE_PUZZLE";

// The file name of the module path, every 'D' or 'd' directly before a '.'
// dropped: "C:\g\KorvaneD.exe" seeks "Korvane.exe".
std::string SoughtExecutableName(const std::string& module_path);

// The part after the last '\' or '/'; the second byte of a Shift_JIS pair
// is never a separator.
std::string FileNamePart(const std::string& path);

// Same length, and equal byte by byte, except that ASCII letters match in
// either case; a Shift_JIS lead byte of the first name and the byte after it
// compare exactly.
bool EqualFileNames(const std::string& first, const std::string& second);

class CInstanceActivator {
 public:
  // Asks the running copy to raise its windows of the game's window class
  // when it runs an executable of this file name; 1 when the request went
  // out, 0 when no copy listened.
  int Activate(const std::string& executable_name);
};

// Starts answering other copies' requests: true when listening.
bool ListenForOtherCopies();

}  // namespace app
