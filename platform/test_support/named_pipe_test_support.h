// Test support: a named pipe, put where a test wants to see that a reader
// of files refuses it at once instead of waiting for a writer that never
// comes.
#pragma once

#include <filesystem>

namespace platform::test_support {

// Makes a named pipe (mode 0600) at the host path; true when it was made.
bool MakeNamedPipe(const std::filesystem::path& path);

}  // namespace platform::test_support
