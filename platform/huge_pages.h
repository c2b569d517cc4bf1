// Advice on how memory should be paged in.
#pragma once

#include <cstddef>

namespace platform {

// Asks for [memory, memory + bytes) to be backed by huge pages, best before
// it is first written: a large table filled at start-up then faults in
// once per 2 MB instead of once per 4 KB. Only advice: where huge pages are
// not had, nothing changes. `memory` must start on a page.
void AdviseHugePages(void* memory, std::size_t bytes);

}  // namespace platform
