// The records screen: the play record on six pages, turned with the
// previous and next buttons (← or Backspace, → or Return) and left with the
// menu button (Escape). Each turn builds the new page from scratch, a frame
// after the old one is gone.
#pragma once

#include "game/frame/task.h"

namespace app {

class CGameFrame;
class CPageButtonGroup;

// One page: the background, its buttons, heading and content.
class CRecordsPage : public CTask {
 public:
  enum Choice { kPrevious = 0, kMenu = 1, kNext = 2 };

  explicit CRecordsPage(int page);
  void OnMove() override;

  int GetPage() const { return page_; }
  // The page the buttons ask for; the page's own number until one is used.
  int GetRequestedPage() const { return requested_page_; }
  CPageButtonGroup& GetGroup() { return *group_; }

 private:
  void MakeButtons();
  void MakeContent();

  CPageButtonGroup* group_;
  int chosen_ = -1;
  int page_;
  int requested_page_;
};

class CRecordsScene : public CTask {
 public:
  explicit CRecordsScene(int page = 0);
  void OnMove() override;

  // The page on screen; null in the frame between a turn and the new page.
  CRecordsPage* GetPagePanel() const { return page_panel_; }
  int GetPage() const { return page_; }

 private:
  enum State { kMakePage, kShowingPage };

  CRecordsPage* page_panel_ = nullptr;
  State state_ = kMakePage;
  int page_;
};

CTask* MakeRecordsScene(CGameFrame* frame, int command);

}  // namespace app
