/*
 * Formats the version number and letter as the title screen's version text.
 */
#include "game/frame/version_text.h"

#include <cstdio>

namespace app {

std::string GetVersionText() {
  char text[16];
  std::snprintf(text, sizeof(text), "%u%c", kVersionNumber, kVersionLetter);
  return text;
}

}  // namespace app
