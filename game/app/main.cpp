// The process entry.
#include "game/app/program_entry.h"
#include "game/app/screens/register_screens.h"

// Registers the scene makers, then runs the program and returns its exit code.
int main(int argc, char** argv) {
  app::RegisterScreens();
  return app::RunProgram(argc, argv);
}
