// The table through which the scene manager makes what it shows: a scene per
// command, the caption buttons and the profile cards. The screens fill it as
// they are built; a command without a maker makes no scene, which the scene
// manager answers by booting again.
#pragma once

#include <map>
#include <memory>

#include "game/frame/task.h"

namespace app {

class CGameFrame;

// The caption-button strip of the full window, as the scene manager sets it.
class CCaptionButtonsTask : public CTask {
 public:
  virtual void SetCampaignLinkEnabled(bool enabled) = 0;
  // The drag strip spans the whole width, or only x >= 768.
  virtual void SetFullWidthDrag(bool full_width) = 0;
};

// A player's profile card; the manager only makes and keeps them.
class IProfileCard {
 public:
  virtual ~IProfileCard() = default;
};

// A new scene for the command (the command tells variants apart, such as the
// menu's intro or the examination), not yet attached.
using SceneMaker = CTask* (*)(CGameFrame* frame, int command);
using CaptionButtonsMaker = CCaptionButtonsTask* (*)(CGameFrame* frame);
// A card for the seat, with the placeholder texts of an unknown player.
using ProfileCardMaker = std::unique_ptr<IProfileCard> (*)(CGameFrame* frame, int seat);

struct SceneMakers {
  std::map<int, SceneMaker> scenes;
  CaptionButtonsMaker caption_buttons = nullptr;
  ProfileCardMaker profile_card = nullptr;
};

// The process-wide table.
SceneMakers& GetSceneMakers();

}  // namespace app
