// The texts that the text blocks under a task show, each block's runs
// joined, in the order the blocks were attached: what the records and
// examination result tests read back from the running screens.
#pragma once

#include <string>
#include <vector>

#include "game/frame/task.h"
#include "game/widgets/text_block.h"

namespace app {

inline std::vector<std::string> TextBlocksUnder(const CTask& parent) {
  std::vector<std::string> texts;
  for (const CTask* child : parent.GetChildren()) {
    const auto* block = dynamic_cast<const CTextBlock*>(child);
    if (block == nullptr) continue;
    std::string text;
    for (const RichTextLine& line : block->text.Lines()) {
      for (const RichTextSegment& segment : line.segments) {
        for (const RichTextItem& item : segment.items) {
          if (item.textPlane != nullptr) text += item.textPlane->font.text;
        }
      }
    }
    texts.push_back(text);
  }
  return texts;
}

}  // namespace app
