/*
 * Looks resources up in the table given to SetProgramResources. An HRSRC is the address of the
 * matching table entry, the block LoadResource answers is that entry's data pointer, and
 * LockResource hands the block back unchanged.
 */
#include <strings.h>

#include <atomic>

#include "platform/resources.h"

namespace {

std::atomic<const platform::ProgramResource*> table_begin{nullptr};
std::atomic<size_t> table_size{0};

bool SameName(LPCSTR wanted, LPCSTR name) {
  // A number matches only the same number, and a text never matches a number.
  if (IS_INTRESOURCE(wanted) || IS_INTRESOURCE(name)) return wanted == name;
  return strcasecmp(wanted, name) == 0;
}

const platform::ProgramResource* AsEntry(HRSRC resource) {
  return reinterpret_cast<const platform::ProgramResource*>(resource);
}

}  // namespace

namespace platform {

void SetProgramResources(std::span<const ProgramResource> resources) {
  table_size = 0;
  table_begin = resources.data();
  table_size = resources.size();
}

}  // namespace platform

HRSRC FindResourceA(HMODULE, LPCSTR name, LPCSTR type) {
  if (name == nullptr || type == nullptr) return nullptr;
  const platform::ProgramResource* entries = table_begin.load();
  const size_t count = table_size.load();
  // The first entry whose type and name both match wins, so an earlier duplicate hides a later
  // one.
  for (size_t i = 0; i < count; ++i) {
    const platform::ProgramResource& entry = entries[i];
    if (SameName(type, entry.type) && SameName(name, entry.name)) {
      return reinterpret_cast<HRSRC>(const_cast<platform::ProgramResource*>(&entry));
    }
  }
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  return resource != nullptr ? const_cast<void*>(AsEntry(resource)->data) : nullptr;
}

LPVOID LockResource(HGLOBAL block) { return block; }

DWORD SizeofResource(HMODULE, HRSRC resource) { return resource != nullptr ? AsEntry(resource)->size : 0; }
