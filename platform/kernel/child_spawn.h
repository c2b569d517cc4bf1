// Starting another program as a child of this one, with the signal state
// that any program expects to start with.
#pragma once

#include <sys/types.h>

namespace platform {

// posix_spawnp when `search_path`, else posix_spawn, with the environment of
// this process, nothing blocked and every signal at its default action: the
// game blocks SIGTERM and SIGINT in all its threads to take them on one of
// its own, and ignores SIGPIPE, and a child would otherwise inherit both and
// outlive a logout or a Ctrl+C. Answers 0 or the error number.
int SpawnWithDefaultSignals(pid_t* child, const char* program, char* const argv[], bool search_path);

}  // namespace platform
