/*
 * Throws a seat's point sticks onto the table as child sprites, one or two per frame, kind 0
 * first. It keeps pointers to the thrown sticks so they can later be tossed again or gathered. The
 * clatter is chosen by stick count: the full count when the panel is built and the unthrown count
 * when it is destroyed.
 */
#include "game/table/panels/scatter_panel.h"

#include <numeric>

#include "game/widgets/button_behaviour.h"
#include "game/table/panels/point_stick_sprite.h"
#include "game/table/panels/seat_geometry.h"

namespace app {
namespace {

constexpr int kGatherFrames = 8;

// Where a seat's sticks start: the middle of its side of the table.
ScreenPoint StartPoint(int seat) { return SeatPoint(seat, 0, 256); }

}  // namespace

// The sound steps every three sticks; for example 7 sticks falls in the third band and plays 44.
SoundEffectId StickSound(int sticks) {
  if (sticks < 3) return 43;
  if (sticks < 6) return 46;
  if (sticks < 9) return 44;
  if (sticks < 12) return 47;
  if (sticks < 15) return 45;
  return 48;
}

CScatterPanel::CScatterPanel(int seat, const std::array<int, kStickKinds>& counts)
    : counts_(counts), seat_(WrapSeat(seat)) {
  const ScreenPoint start = StartPoint(seat_);
  start_x_ = start.x;
  start_y_ = start.y;
  PlayButtonSound(*this, StickSound(RemainingSticks()));
}

// The frame may be gone when the tree is taken down at the end of the game.
CScatterPanel::~CScatterPanel() { PlayButtonSound(*this, StickSound(RemainingSticks())); }

int CScatterPanel::RemainingSticks() const { return std::accumulate(counts_.begin(), counts_.end(), 0); }

void CScatterPanel::OnMove() {
  // A frame throws one or two sticks. kind_ only moves forward, so all sticks of one kind are
  // thrown before any of the next.
  const int throws = RandomBetween(1, 2);
  for (int t = 0; t < throws; ++t) {
    while (kind_ < kStickKinds && counts_[kind_] <= 0) ++kind_;
    // Once every count reaches zero, each later frame returns here without throwing.
    if (kind_ >= kStickKinds) return;
    // The picture is the kind index. Each stick gets the next z from 10 upward, so later sticks
    // draw over earlier ones.
    auto* stick = new CPointStickSprite(seat_, start_x_ + RandomBetween(-15, 16), start_y_ + RandomBetween(-15, 16),
                                        kind_, next_z_++);
    AttachTask(stick, this);
    sticks_.push_back(stick);
    stick->Toss();
    --counts_[kind_];
  }
}

bool CScatterPanel::AnyFlying() const {
  for (const CPointStickSprite* stick : sticks_) {
    if (stick->IsFlying()) return true;
  }
  return false;
}

void CScatterPanel::TossAgain() {
  for (CPointStickSprite* stick : sticks_) stick->Toss(true);
}

void CScatterPanel::GatherToward(int seat) {
  const ScreenPoint start = StartPoint(seat);
  // The gathering point is halfway between the seat's start point and the table centre. Each stick
  // lands up to about 16 pixels away from it.
  const int x = (start.x + kTableCentre.x) / 2;
  const int y = (start.y + kTableCentre.y) / 2;
  for (CPointStickSprite* stick : sticks_) {
    stick->FlyTo(x + RandomBetween(-15, 16), y + RandomBetween(-15, 16), kGatherFrames);
  }
  // The clatter counts the thrown sticks, not the original counts.
  PlayButtonSound(*this, StickSound(static_cast<int>(sticks_.size())));
}

}  // namespace app
