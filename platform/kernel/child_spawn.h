// Starting another program as a child of this one, with the signal state
// and the descriptors that any program expects to start with.
#pragma once

#include <sys/types.h>

namespace platform {

// posix_spawnp when `search_path`, else posix_spawn, with the environment of
// this process, nothing blocked and every signal at its default action: the
// game blocks SIGTERM and SIGINT in all its threads to take them on one of
// its own, and ignores SIGPIPE, and a child would otherwise inherit both and
// outlive a logout or a Ctrl+C. The child holds only the standard input,
// output and error of this process: a program started by the game (a
// browser, the local proxy) may outlive it, and must not keep its
// connections or files open. Answers 0 or the error number.
int SpawnChild(pid_t* child, const char* program, char* const argv[], bool search_path);

}  // namespace platform
