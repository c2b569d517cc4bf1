// SelectedSection: a GDI section selected into a memory context of its own,
// so that GDI draws into it, and both handed back together: the context
// gets its original bitmap back and is deleted, then the section.
#pragma once

#include "platform/windef.h"

namespace tamskGameSDK3rd::Draw {

class SelectedSection {
 public:
  SelectedSection() = default;
  ~SelectedSection() { Release(); }
  SelectedSection(const SelectedSection&) = delete;
  SelectedSection& operator=(const SelectedSection&) = delete;

  // Releases what it held and takes `section` (may be null), selected into
  // a new context: false, with the section deleted, when there is no
  // section or no context can be made.
  bool Hold(HBITMAP section);
  void Release();

  HBITMAP Bitmap() const { return bitmap_; }
  HDC Context() const { return dc_; }

 private:
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ original_ = nullptr;  // what the context held before the section
};

}  // namespace tamskGameSDK3rd::Draw
