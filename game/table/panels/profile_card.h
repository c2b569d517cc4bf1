// CProfileCard: a seat's player card, a picture of the player's name, area,
// sex, level, flags, win streaks and up to three title lines laid out from
// markup over the card background. Four exist for the whole process, made
// with the placeholders of an unknown player and rebuilt with the plates.
#pragma once

#include <memory>
#include <string>

#include "game/frame/scene_makers.h"
#include "sdk/draw/planes/fast_plane.h"

namespace app {

using tamskGameSDK3rd::Draw::CFastPlane;

class CProfileCard : public IProfileCard {
 public:
  // The card background: sheet, index.
  static constexpr int kBackgroundSheet = 44;
  static constexpr int kTextWidth = 240;
  static constexpr int kTextMargin = 8;

  // Null until a markup has been drawn, and while the background is missing.
  CFastPlane* GetPlane() const { return plane_.get(); }
  const std::string& GetMarkup() const { return markup_; }
  // Flips between 0 and 1 on every change of the markup.
  int GetChangeFlag() const { return change_flag_; }

  // Draws the card from `markup` unless it is the markup drawn already.
  // Without a card background the card keeps the markup and has no plane.
  void SetText(const std::string& markup);

 private:
  std::unique_ptr<CFastPlane> plane_;
  std::string markup_;
  int change_flag_ = 0;
};

struct ProfileCardFacts {
  std::string title;  // up to three lines separated by line feeds
  std::string name;
  int east_streak = 0;        // wins in a row in east-only games
  int east_south_streak = 0;  // wins in a row in east-south games
  std::string area;           // a prefecture
  bool male = true;
  int level = 0;
  int flags = 0;
};

// The card's markup. Name, area and title come from the online service and
// are escaped so that they can never be read as tags; the tests of the
// title lines are made on their Shift_JIS bytes.
std::string BuildProfileCardMarkup(const ProfileCardFacts& facts);

// Draws the card from the facts.
void BuildProfileCardText(CProfileCard& card, const ProfileCardFacts& facts);

// The scene manager's maker: a card of an unknown player.
std::unique_ptr<IProfileCard> MakeProfileCard(CGameFrame* frame, int seat);

}  // namespace app
