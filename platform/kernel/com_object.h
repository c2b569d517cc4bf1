// Reference counting and IUnknown for the objects of this layer's COM
// classes.
#pragma once

#include <atomic>

#include "platform/com.h"

namespace platform {

// One interface type; the object goes with its last Release.
template <class Interface>
class ComObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == Identity()) {
      AddRef();
      *object = static_cast<Interface*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() = default;
  virtual const IID& Identity() const = 0;

 private:
  std::atomic<ULONG> references_{1};
};

}  // namespace platform
