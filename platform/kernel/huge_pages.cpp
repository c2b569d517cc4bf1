#include "platform/huge_pages.h"

#include <sys/mman.h>

namespace platform {

void AdviseHugePages(void* memory, std::size_t bytes) {
  // A refusal (no transparent huge pages) leaves the memory as it was.
  madvise(memory, bytes, MADV_HUGEPAGE);
}

}  // namespace platform
