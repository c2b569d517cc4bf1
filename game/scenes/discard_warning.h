// A discard's warning (furiten, no yaku, no calls) shown above the tile for
// two seconds, and the one-time hint that the no-calls warning can bring up
// next to the call-mode button. The practice game passes no warnings, so
// neither shows there.
#pragma once

#include <string>

#include "game/frame/task.h"
#include "platform/windef.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CTextFastPlane;

// The hint appears at most once per run; the switch that allows it at all
// is off in this game.
inline bool CallModeHintPending = true;
inline bool CallModeHintEnabled = false;

class CDiscardWarning : public CTask {
 public:
  static constexpr DWORD kLifeMilliseconds = 2000;

  // At the discard's start point; flags as CRiverView::Warning.
  CDiscardWarning(int x, int y, int flags);

  void OnMove() override;
  void OnDraw() override;

  // "フリテン", "役無し", "鳴き無し" for the set flags, one per line.
  static std::string WarningText(int flags);

  int x, y;
  int flags;
  DWORD expiry;
  std::string text;
  CTextFastPlane plane;
  bool callsWarning;
};

class CCallModeHint : public CTask {
 public:
  static constexpr DWORD kLifeMilliseconds = 5000;

  CCallModeHint();

  void OnMove() override;
  void OnDraw() override;

  DWORD expiry;
};

}  // namespace app
