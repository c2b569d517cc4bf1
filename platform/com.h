// The component object model as the SDK uses it: interface identities,
// IUnknown, per-thread initialisation and in-process object creation, plus
// CComHolder, which keeps one created interface together with the
// initialisation its creation needed.
#pragma once

#include <cstring>

#include "platform/windef.h"

using ULONG = std::uint32_t;

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];

  friend bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
inline constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0);

constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

class IUnknown {
 public:
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;  // objects go with their last Release
};

// Per-thread and nested: S_OK for the thread's first call, S_FALSE for later ones.
HRESULT CoInitialize(LPVOID reserved);
// Undoes one CoInitialize of the calling thread.
void CoUninitialize();
// Makes an object of a class this layer provides. CO_E_NOTINITIALIZED on a
// thread without CoInitialize, REGDB_E_CLASSNOTREG for an unknown class,
// CLASS_E_NOAGGREGATION with an outer object, E_NOINTERFACE for an interface
// the class lacks.
HRESULT CoCreateInstance(REFCLSID class_id, IUnknown* outer, DWORD context, REFIID interface_id,
                         LPVOID* object);

// One interface of type T, made with CoCreateInstance on the calling thread.
template <class T>
class CComHolder {
 public:
  CComHolder() = default;
  CComHolder(const CComHolder&) = delete;
  CComHolder& operator=(const CComHolder&) = delete;
  virtual ~CComHolder() { Reset(); }

  // Initialises COM for the thread, drops what was held and creates the
  // object. True when nothing is held afterwards (creation failed).
  bool Create(REFCLSID class_id, REFIID interface_id) {
    CoInitialize(nullptr);
    Reset();
    void* object = nullptr;
    if (FAILED(CoCreateInstance(class_id, nullptr, CLSCTX_INPROC_SERVER, interface_id, &object))) {
      object = nullptr;
      CoUninitialize();
    }
    interface_ = static_cast<T*>(object);
    return interface_ == nullptr;
  }

  // Releases the interface and the initialisation made for it.
  void Reset() {
    if (interface_ == nullptr) return;
    interface_->Release();
    interface_ = nullptr;
    CoUninitialize();
  }

  T* Get() const { return interface_; }

 private:
  T* interface_ = nullptr;
};
