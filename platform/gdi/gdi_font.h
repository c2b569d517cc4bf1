// A font behind an HFONT: what CreateFontA asked for. It is selected into
// the font slot of a context and may be selected into many at once.
#pragma once

#include "platform/gdi/font_engine.h"
#include "platform/gdi/gdi_objects.h"

namespace platform {

class GdiFont : public GdiObject {
 public:
  GdiFont(FontRequest request, bool underline, bool strike_out)
      : request(std::move(request)), underline(underline), strike_out(strike_out) {}

  SelectionSlot Slot() const override { return SelectionSlot::kFont; }

  FontRequest request;
  bool underline;
  bool strike_out;
};

}  // namespace platform
