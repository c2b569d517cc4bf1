// The process entry: the game's scenes and run, then the online library's
// shutdown. It stands above both, as the online library stands on the
// game's rules.
#include "game/frame/program_entry.h"
#include "game/scenes/register_screens.h"
#include "net/wininternet/http_shutdown.h"
#include "net/wininternet/session_driver.h"

int main(int argc, char** argv) {
  app::RegisterScreens();
  const int exit_code = app::RunProgram(argc, argv);
  net::ShutdownSessionSocket();
  net::CHttp::ShutdownAll();
  return exit_code;
}
