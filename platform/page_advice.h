// Advice on how memory should be paged in.
#pragma once

#include <cstddef>

namespace platform {

// Maps in the pages lying wholly inside [memory, memory + bytes) ready for
// writing, in one call instead of a fault at the first touch of each: a
// large buffer about to be written whole comes in at about half the cost
// where faults are dear (under a virtual machine that traps each one). Only
// advice: the contents stay as they are, and where it is not had the pages
// fault in as before.
void PopulatePages(void* memory, std::size_t bytes);

}  // namespace platform
