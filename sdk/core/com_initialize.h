// Balanced COM initialisation per thread, around every use of COM by the
// keyboard, sound and drawing parts: only a thread's first call reaches the
// system, and only its last balancing call uninitialises.
#pragma once

namespace tamskGameSDK3rd {

// 0 on success; 1 when COM could not be initialised (logged).
int CoInitializeThread();
// 0 on success; 1 when the calling thread has nothing to balance.
int CoUninitializeThread();

}  // namespace tamskGameSDK3rd
