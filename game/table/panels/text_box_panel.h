// CTextBoxPanel: a framed box on the score-table page showing tiles (or a
// meld) with a caption and a value: a meld with its fu category, or the
// whole hand of seven pairs or thirteen orphans.
#pragma once

#include <string>
#include <vector>

#include "game/frame/task.h"
#include "game/rules/meld.h"

namespace app {

class CTextBoxPanel : public CTask {
 public:
  // The tiles in a row with the caption and value under them.
  CTextBoxPanel(int x, int y, const std::vector<rules::TileId>& tiles, const std::string& caption,
                const std::string& value);
  // The meld with its fu category's caption and fu.
  CTextBoxPanel(int x, int y, const rules::CMeld& meld);

  void OnDraw() override;

 private:
  void AddTexts(const std::string& caption, const std::string& value);

  int x_;
  int y_;
  int width_;
};

}  // namespace app
