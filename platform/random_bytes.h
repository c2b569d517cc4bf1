// Unpredictable bytes from the kernel's random source, for secrets such as
// session keys.
#pragma once

#include <cstddef>

namespace platform {

// Fills `bytes` with `count` random bytes; false when the source fails.
bool GetRandomBytes(void* bytes, size_t count);

}  // namespace platform
