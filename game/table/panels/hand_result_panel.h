// CResultPanel: what the screen shows when a hand ends. A win shows its
// yaku and score, any other end its caption; the close button "次へ(Enter)"
// comes once the score is shown, and closing sets the owner's outcome byte.
// Up and Down turn the pages when the panel has more than one.
#pragma once

#include <array>
#include <functional>

#include "game/frame/task.h"
#include "game/frame/task_ref.h"
#include "game/rules/hand_result.h"
#include "game/rules/kind_set.h"

namespace app {

class CButton;
class CResultCaptionPanel;
class CTitlePlate;
class CWallView;
class CYakuScorePanel;

class CResultPanel : public CTask {
 public:
  static constexpr int kPageSound = 104;
  static constexpr int kButtonCount = 7;
  // clicked[kPageClickBase + i] asks for page i.
  static constexpr int kPageClickBase = 3;

  // The one-page panel of a hand's end; `closed` (may be empty) is called
  // once, when the panel is closed. The wall may be null.
  CResultPanel(int kind, const rules::CHandResult& result, CWallView* wall, std::function<void()> closed);
  // The paged panel: the result, the rest of the wall with the waits shown
  // red (when there is a wall), the discards and, for a win, the score
  // table. Timed, the close button counts down and is enabled; with the
  // game's explanation option off... on, it closes as soon as it is ready.
  CResultPanel(CWallView* wall, int kind, const rules::CHandResult& result, const rules::KindSet& waitKinds,
               std::function<void()> closed, bool timed);

  void OnMove() override;
  void OnDraw() override;

  // Remakes the title plates and, for another page, hides the page shown
  // and shows page p, with the page sound.
  void ShowPage(int p);
  // The close button, with a countdown that closes the panel when timed.
  void CreateButtons(bool timed, bool enabled);
  // The page's title, with its blanks.
  static const char* PageTitle(int p);

  bool Closed() const { return closed_; }

  int page = 0;
  int lastPage = 0;
  bool ready = false;
  bool expired = false;
  bool timed = false;
  bool buttonEnabled = true;
  bool autoClose = false;
  std::function<void()> onClosed;
  rules::KindSet waitKinds;
  rules::CHandResult result;
  int kind;
  std::array<CTitlePlate*, 2> titlePlates{};
  // buttons[0] is the next button, null once the panel is closed.
  std::array<CButton*, kButtonCount> buttons{};
  std::array<bool, kButtonCount> clicked{};
  CYakuScorePanel* yakuPanel = nullptr;
  CTask* wallPage = nullptr;
  CTask* scorePage = nullptr;
  CResultCaptionPanel* captionPanel = nullptr;

 private:
  // Page 0: the yaku and score of a win, else the caption with the close
  // button at once.
  void MakeResultPage(CWallView* wall);
  // A page built hidden, shown when turned to.
  CTask* AddHiddenPage(CTask* page);

  // The wall is the scene's and may be killed while the panel lives on.
  CTaskRef<CWallView> wall_;
  bool closed_ = false;
};

}  // namespace app
