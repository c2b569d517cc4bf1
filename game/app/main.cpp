// The process entry.
#include "game/app/program_entry.h"

int main(int argc, char** argv) { return app::RunProgram(argc, argv); }
