// Resources embedded in the executable. The program has no resource section:
// the build turns each resource into a byte array, and the program entry
// hands the table of them to SetProgramResources before anything looks one
// up. A name or type is a text (compared without regard to ASCII case) or a
// number made with MAKEINTRESOURCEA.
#pragma once

#include <span>

#include "platform/windef.h"

using HGLOBAL = void*;

inline LPCSTR const RT_ICON = MAKEINTRESOURCEA(3);
inline LPCSTR const RT_MENU = MAKEINTRESOURCEA(4);
inline LPCSTR const RT_DIALOG = MAKEINTRESOURCEA(5);

// Null: no resource of that name and type.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
inline constexpr auto& FindResource = FindResourceA;
// The resource's data block; null for a null resource.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The first byte of the block (read-only, lives as long as the program).
LPVOID LockResource(HGLOBAL block);
// The block's size in bytes; 0 for a null resource.
DWORD SizeofResource(HMODULE module, HRSRC resource);

namespace platform {

struct ProgramResource {
  LPCSTR type;  // text or MAKEINTRESOURCEA number
  LPCSTR name;
  const void* data;
  DWORD size;
};

// The program's resources, in place of any given before; the table must
// outlive every lookup.
void SetProgramResources(std::span<const ProgramResource> resources);

}  // namespace platform
