/*
 * Makes a named pipe with mkfifo, mode 0600, for tests.
 */
#include "platform/test_support/named_pipe_test_support.h"

#include <sys/stat.h>

namespace platform::test_support {

bool MakeNamedPipe(const std::filesystem::path& path) { return mkfifo(path.c_str(), 0600) == 0; }

}  // namespace platform::test_support
