// Memory blocks that CFile reads by name: "!" followed by the block's
// address and byte count in hexadecimal, separated by a comma. Only blocks
// the program registered can be read this way, so a name that comes from a
// data file can never reach other memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tamskGameSDK3rd {

// Registers the block and returns its name.
std::string RegisterMemoryBlock(const void* data, uint32_t size);

// Forgets the block that starts at data.
void UnregisterMemoryBlock(const void* data);

// Whether the name begins with "!", the mark of a memory block.
inline bool IsMemoryBlockName(std::string_view name) { return !name.empty() && name[0] == '!'; }

// The block a name stands for: it must parse as "!<hex>,<hex>" and lie
// within one registered block. False otherwise.
bool FindMemoryBlock(std::string_view name, char*& data, uint32_t& size);

}  // namespace tamskGameSDK3rd
