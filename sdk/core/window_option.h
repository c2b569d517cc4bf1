// The description of the window an application wants. The record owns its
// region until a window takes it to apply it; copies describe the same
// region but never own it, so a region is deleted at most once.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"

namespace tamskGameSDK3rd {

class WindowOption {
 public:
  // WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
  static constexpr DWORD kDefaultStyle = 0x10CA0000;

  WindowOption() = default;
  // Deletes the region when the record still owns it.
  ~WindowOption();
  // A copy names the same region without owning it.
  WindowOption(const WindowOption& other);
  WindowOption& operator=(const WindowOption& other);
  // A move hands the ownership over.
  WindowOption(WindowOption&& other) noexcept;
  WindowOption& operator=(WindowOption&& other) noexcept;

  HRGN GetRegion() const { return region_; }
  bool OwnsRegion() const { return owns_region_; }
  // Gives the record a region to own; a region it owned before is deleted.
  void SetRegion(HRGN region);
  // For the window that applies the region: from then on the system owns
  // it, and the record only names it.
  HRGN TakeRegion();

  std::string caption = "TEST Application";
  std::string class_name = "VOZIVEVIRIREZ";
  // A dialog template's resource name: when set, the window is a modeless
  // dialog made from it.
  const char* dialog_template = nullptr;
  // Client size in pixels.
  std::int32_t width = 640;
  std::int32_t height = 480;
  DWORD style = kDefaultStyle;
  // Centre the window on the screen once it is made.
  bool centre = true;

 private:
  void DeleteOwnedRegion();

  HRGN region_ = nullptr;
  bool owns_region_ = false;
};

}  // namespace tamskGameSDK3rd
