#include "platform/local_memory.h"

#include <cstdlib>

HLOCAL LocalAlloc(UINT flags, std::size_t bytes) {
  return (flags & LMEM_ZEROINIT) ? std::calloc(1, bytes) : std::malloc(bytes);
}

LPVOID LocalLock(HLOCAL memory) { return memory; }

// Fixed blocks stay where they are: unlocking changes nothing.
BOOL LocalUnlock(HLOCAL /*memory*/) { return FALSE; }

HLOCAL LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}
