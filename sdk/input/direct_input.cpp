/*
 * Obtains a DirectInput interface, first as a COM object and otherwise from dinput.dll's
 * DirectInputCreateA. It then initialises that interface at DIRECTINPUT_VERSION or, failing that,
 * at version 3. level_ records which path succeeded or where it stopped, and the destructor
 * releases only an interface that came from the library.
 */
#include "sdk/input/direct_input.h"

#include "sdk/core/error_log.h"

namespace tamskGameSDK3rd {
namespace {

using DirectInputCreate = HRESULT (*)(HINSTANCE, DWORD, IDirectInputA**, IUnknown*);
constexpr DWORD kVersion3 = 0x0300;

}  // namespace

CDirectInput::CDirectInput(HINSTANCE instance) {
  CErrorLog& log = CErrorLog::GetInstance();
  comObject_.Create(CLSID_DirectInput, IID_IDirectInputA);
  directInput_ = comObject_.Get();
  if (directInput_ == nullptr) {
    directInput_ = CreateFromLibrary(instance);
    if (level_ == kLibraryFailed) return;
  }
  if (directInput_ == nullptr) {
    log.Out("CDirectInput::CDirectInputでDirectInputInterfaceが得られない");
    level_ = kNoInterface;
    return;
  }
  // The newer version is tried first; version 3 is the fallback.
  if (SUCCEEDED(directInput_->Initialize(instance, DIRECTINPUT_VERSION))) {
    level_ = kVersion5;
  } else if (SUCCEEDED(directInput_->Initialize(instance, kVersion3))) {
    // A library-made interface keeps kLibraryVersion3 here.
    if (level_ == kVersion5) level_ = kComVersion3;
  } else {
    log.Out("CDirectInput::CKeyInputでDirectInputの初期化に失敗");
    level_ = kInitialiseFailed;
  }
}

CDirectInput::~CDirectInput() {
  // The library's object goes before its library; the COM object with its holder.
  if (directInput_ != nullptr && directInput_ != comObject_.Get()) directInput_->Release();
}

IDirectInputA* CDirectInput::CreateFromLibrary(HINSTANCE instance) {
  CErrorLog& log = CErrorLog::GetInstance();
  // Set first, so that every early return leaves kLibraryFailed.
  level_ = kLibraryFailed;
  // library_ keeps dinput.dll loaded for as long as the interface it creates.
  library_.Reset(LoadLibraryA("dinput.dll"));
  if (library_.Get() == nullptr) {
    log.Out("CDirectInput::CDirectInputでLoadLibraryに失敗");
    return nullptr;
  }
  auto create =
      reinterpret_cast<DirectInputCreate>(GetProcAddress(library_.Get(), "DirectInputCreateA"));
  if (create == nullptr) {
    log.Out("CDirectInput::CDirectInputでGetProcに失敗");
    return nullptr;
  }
  IDirectInputA* created = nullptr;
  if (FAILED(create(instance, kVersion3, &created, nullptr))) {
    log.Out("CDirectInput::CDirectInputでDirectInputCreateに失敗");
    return nullptr;
  }
  level_ = kLibraryVersion3;
  return created;
}

}  // namespace tamskGameSDK3rd
