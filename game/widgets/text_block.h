// CTextBlock: a marked-up text laid out once and shown every frame.
#pragma once

#include <string>

#include "game/frame/task.h"
#include "game/widgets/rich_text.h"
#include "platform/windef.h"

namespace app {

class CTextBlock : public CTask {
 public:
  // Lays `markup` out at `width` pixels; the text shows with its origin at
  // `point`, on layers z and z + 1.
  CTextBlock(POINT point, const std::string& markup, int width, int z);

  void OnDraw() override;

  CRichText text;
  int x, y, z;
};

}  // namespace app
