/*
 * Supplies CoInitialize, CoUninitialize and CoCreateInstance over a per-thread initialisation
 * count and a fixed table from class ids to factory functions. Creation needs a nonzero count on
 * the calling thread and hands the interface id straight to the matching factory.
 */
#include "platform/com.h"

#include "platform/ddraw.h"
#include "platform/dinput.h"
#include "platform/dmusic.h"

namespace {

// How often the calling thread has initialised COM without undoing it.
thread_local int initialisations = 0;

using ClassFactory = HRESULT (*)(REFIID interface_id, void** object);

struct ClassEntry {
  const CLSID* class_id;
  ClassFactory create;
};

// The classes this layer provides.
const ClassEntry kClasses[] = {
    {&CLSID_DirectDraw, &platform::detail::CreateDirectDrawObject},
    {&CLSID_DirectInput, &platform::detail::CreateDirectInputObject},
    {&CLSID_DirectMusicPerformance, &platform::detail::CreateDirectMusicPerformanceObject},
    {&CLSID_DirectMusicLoader, &platform::detail::CreateDirectMusicLoaderObject},
};

}  // namespace

// Only a thread's first call answers S_OK; later ones answer S_FALSE and still count.
HRESULT CoInitialize(LPVOID) { return initialisations++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
  if (initialisations > 0) --initialisations;
}

HRESULT CoCreateInstance(REFCLSID class_id, IUnknown* outer, DWORD context, REFIID interface_id,
                         LPVOID* object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (initialisations == 0) return CO_E_NOTINITIALIZED;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  for (const ClassEntry& entry : kClasses) {
    if (*entry.class_id == class_id) {
      // Aggregation is refused only for a known class; an unknown class answers
      // REGDB_E_CLASSNOTREG even with an outer object.
      if (outer != nullptr) return CLASS_E_NOAGGREGATION;
      return entry.create(interface_id, object);
    }
  }
  return REGDB_E_CLASSNOTREG;
}
