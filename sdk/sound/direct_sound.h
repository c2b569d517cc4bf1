// CComHolder holds one device interface; CDirectSound makes and initialises
// the DirectSound device of the application and records whether that worked.
#pragma once

#include <cstdint>

#include "platform/dsound.h"

namespace tamskGameSDK3rd {

template <class Interface>
class CComHolder {
 public:
  using Creator = HRESULT (*)(Interface** object);

  CComHolder() = default;
  CComHolder(const CComHolder&) = delete;
  CComHolder& operator=(const CComHolder&) = delete;
  virtual ~CComHolder() { Release(); }

  // Releases what is held, then makes a new object. Note the sense of the
  // result: true when NOTHING is held afterwards (the creation failed).
  bool Create(Creator creator) {
    Release();
    if (creator(&object_) < 0) {
      object_ = nullptr;
    }
    return object_ == nullptr;
  }
  int Release() {
    if (object_ != nullptr) {
      object_->Release();
      object_ = nullptr;
    }
    return 0;
  }
  Interface* Get() const { return object_; }

 private:
  Interface* object_ = nullptr;
};

class CDirectSound {
 public:
  // The states: 0 works, 1 not created, 2 Initialize failed, 3 the
  // cooperative level could not be set.
  CDirectSound();
  virtual ~CDirectSound();
  CDirectSound(const CDirectSound&) = delete;
  CDirectSound& operator=(const CDirectSound&) = delete;

  // 0 done, 1 the device does not work, 2 the call failed.
  int SetCooperativeLevel(uint32_t level);
  int GetState() const { return state_; }
  IDirectSound* GetDevice() const { return device_.Get(); }

 private:
  CComHolder<IDirectSound> device_;
  // The window of the constructing thread's application (none in tests).
  void* window_ = nullptr;
  int state_ = 0;
};

}  // namespace tamskGameSDK3rd
