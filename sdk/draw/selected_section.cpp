/*
 * Keeps a section selected into its own memory context until Release undoes Hold in reverse order.
 */
#include "sdk/draw/selected_section.h"

#include "platform/gdi32.h"

namespace tamskGameSDK3rd::Draw {

bool SelectedSection::Hold(HBITMAP section) {
  Release();
  if (!section) return false;
  bitmap_ = section;
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) {
    Release();
    return false;
  }
  original_ = SelectObject(dc_, bitmap_);
  return true;
}

void SelectedSection::Release() {
  if (dc_) {
    // GDI will not delete a bitmap that is still selected, so the original goes back first.
    SelectObject(dc_, original_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  dc_ = nullptr;
  original_ = nullptr;
}

}  // namespace tamskGameSDK3rd::Draw
