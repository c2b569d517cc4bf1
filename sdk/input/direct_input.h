// Finds and initialises DirectInput: the COM object when it can be made,
// otherwise the one that "dinput.dll" creates.
#pragma once

#include "platform/com.h"
#include "platform/dinput.h"
#include "sdk/input/library_holder.h"

namespace tamskGameSDK3rd {

class CDirectInput {
 public:
  // How DirectInput was obtained; 3 and above mean it is not usable.
  enum Level {
    kVersion5 = 0,         // DirectInput 5 interface ready
    kComVersion3 = 1,      // COM object initialised as DirectInput 3
    kLibraryVersion3 = 2,  // "dinput.dll" loaded and DirectInput 3 created
    kLibraryFailed = 3,    // "dinput.dll", its entry or its creation failed
    kNoInterface = 4,
    kInitialiseFailed = 5,
  };

  explicit CDirectInput(HINSTANCE instance);
  CDirectInput(const CDirectInput&) = delete;
  CDirectInput& operator=(const CDirectInput&) = delete;
  virtual ~CDirectInput();

  IDirectInputA* Get() const { return directInput_; }
  int GetLevel() const { return level_; }

 private:
  // The interface from "dinput.dll", or null (logged, level 3).
  IDirectInputA* CreateFromLibrary(HINSTANCE instance);

  CComHolder<IDirectInputA> comObject_;
  CLibraryHolder library_;
  IDirectInputA* directInput_ = nullptr;
  int level_ = kVersion5;
};

}  // namespace tamskGameSDK3rd
