// Program entry. Until the application shell exists this prints the game's
// caption, so that the build and run commands have something to start.
#include <cstdio>

#include "platform/files/code_page.h"

int main() {
  const std::string caption = platform::ShiftJisToUtf8("Korvane麻雀思牌塾3");
  std::printf("%s\n", caption.c_str());
  return 0;
}
