/*
 * CCountdownDigits shows one number. SetCountdownValue redraws it only when it changes, and
 * handles the warning sound, the blink and the red large digits. A panel with no bank starts
 * counting at once and kills itself on Stop. A panel with a bank shows the bank and waits for
 * Start. When the normal time is used up, the bank digits count down instead. On Stop the bank
 * left is kept as the next start, both in the panel and in the view seat's record.
 */
#include "game/table/panels/countdown_panel.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "game/frame/game_data.h"
#include "game/frame/game_frame.h"
#include "game/table/panels/panel_sound.h"
#include "game/table/panels/panel_text.h"
#include "game/render/sprite_record.h"

namespace app {
namespace {

constexpr int kWarningSound = 105;
constexpr int kBankLoopSound = 106;
constexpr int kStartSound = 115;
constexpr int kDigitsLayer = 2015;
constexpr int kTimerLayer = 2000;
constexpr int kTimerSheet = 31;
constexpr int kBankTimerSheet = 32;
constexpr int kInitialSize = 40;
constexpr int kWarningSize = 56;

std::string TwoDigits(int value) {
  char text[16];
  // "%2d" pads one digit with a space; this text is used only for the first render, which the
  // constructor's forced update then replaces.
  std::snprintf(text, sizeof text, "%2d", value);
  return text;
}

// Full-width below 10, two places up to 99, "**" beyond; never negative.
std::string CountdownText(int value) { return value < 100 ? FullWidthNumber(value) : "**"; }

// The player's seat record holds the bank between counts.
void StoreBank(int seconds) {
  rules::CTable& table = GetGlobalTable();
  if (table.HasViewSeat()) table.stats[table.viewSeat].up_rtt = seconds;
}

}  // namespace

CCountdownDigits::CCountdownDigits(int x, int y, int initial, CButtonNotify* warning) : warning(warning), x(x), y(y) {
  // This first render sets font.height to 40, which later non-urgent updates reuse.
  RenderPanelText(text, {kInitialSize, kTextWhite, 0, 0, 0, kFaceGothic}, TwoDigits(initial));
  SetCountdownValue(*this, initial, true);
}

void CCountdownDigits::OnDraw() {
  if (CGameFrame* frame = GetContext()) {
    frame->GetRenderer().AddImage(&text, x, y, 0, kDigitsLayer + layerToggle, table::SHADOW_NONE, 0, 0);
  }
}

void SetCountdownValue(CCountdownDigits& digits, int value, bool force) {
  value = std::max(value, 0);
  if (value == digits.value && !force) return;
  digits.value = value;
  // 0 is not a warning, but it is still drawn red and large below.
  const bool warning = value >= 1 && value <= 3;
  if (warning && !digits.first) {
    if (CSoundEffectList* sounds = PanelSounds(digits)) sounds->Play(kWarningSound);
  }
  if (digits.warning != nullptr) digits.warning->SetBlink(warning);
  // Each change moves the digits between layers 2015 and 2016.
  digits.layerToggle ^= 1;
  digits.first = false;
  // Once grown for the last seconds the digits keep their size.
  const bool urgent = value <= 3;
  const int size = urgent ? kWarningSize : digits.text.font.height;
  RenderPanelText(digits.text, {size, urgent ? kTextRed : kTextWhite, 0, 0, 0, kFaceGothic}, CountdownText(value));
}

CCountdownPanel::CCountdownPanel(int x, int y, CountdownLinks links, bool hasBank, CButtonNotify* warningTarget,
                                 int initialSeconds, platform::IClock& clock)
    : x(x),
      y(y),
      links(std::move(links)),
      hasBank(hasBank),
      warningTarget(warningTarget),
      clock_(&clock) {
  if (!hasBank) {
    Start(initialSeconds, false);
    return;
  }
  bankLeft = bankStart = initialSeconds;
  bankDigits = new CCountdownDigits(x + kBankOffsetX, y, bankLeft, warningTarget);
  AttachTask(bankDigits, this);
}

CCountdownPanel::~CCountdownPanel() {
  if (CSoundEffectList* sounds = PanelSounds(*this)) sounds->Stop(kBankLoopSound);
}

void CCountdownPanel::Start(int startSeconds, bool withBank) {
  if (CSoundEffectList* sounds = PanelSounds(*this)) {
    sounds->Stop(kBankLoopSound);
    sounds->Play(kStartSound);
  }
  // Negative starts count as 0. The main digits are made once and then reused across Starts.
  seconds = std::max(startSeconds, 0);
  remaining = seconds;
  startTime = now = clock_->GetTime();
  if (mainDigits == nullptr) {
    mainDigits = new CCountdownDigits(x, y, seconds, warningTarget);
    AttachTask(mainDigits, this);
  } else {
    SetCountdownValue(*mainDigits, seconds, false);
  }
  running = true;
  bankStarted = false;
  bankMode = withBank;
  // Without bank mode, the bank digits stay hidden until Stop shows them again.
  if (!bankMode && bankDigits != nullptr) bankDigits->SetVisible(false);
}

void CCountdownPanel::TakePostedBank() {
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  CGameDataHandle data = frame->GetGameData();
  // The posted value is replaced by -1, so it is taken only once. Values outside 0..99 are
  // dropped.
  const int posted = std::exchange(data.Get()->countdown_handover, -1);
  if (posted < 0 || posted > 99) return;
  bankLeft = bankStart = posted;
  StoreBank(posted);
}

void CCountdownPanel::OnMove() {
  if (hasBank) TakePostedBank();
  // A stopped count waits for the next Start.
  if (!running) return;
  const bool stopAsked = links.stopAsked && links.stopAsked();
  now = clock_->GetTime();
  // The clock is in milliseconds and the division truncates. Example: seconds 10 and 12500 ms
  // elapsed give 10 - 12 = -2; with bankStart 20 the bank shows 18.
  remaining = seconds - static_cast<int>((now - startTime) / 1000);
  if (remaining <= 0) {
    if (!hasBank || !bankMode || bankLeft <= 0) {
      Stop();
      return;
    }
    // The normal time is over: the bank pays for the seconds beyond it.
    if (!bankStarted) {
      if (CSoundEffectList* sounds = PanelSounds(*this)) sounds->PlayPan(kBankLoopSound, PAN_LOOP);
      bankStarted = true;
    }
    // The bank counts from bankStart, not from the last bankLeft, so missed moves cannot make it
    // drift.
    bankLeft = std::max(bankStart + remaining, 0);
    SetCountdownValue(*bankDigits, bankLeft, false);
    if (links.bankInUse) links.bankInUse(true);
    remaining = 0;
  }
  // stopAsked was read before the clock, and it stops the count in the bank phase too.
  if (stopAsked) {
    Stop();
  } else if (mainDigits != nullptr) {
    SetCountdownValue(*mainDigits, remaining, false);
  }
}

void CCountdownPanel::Stop() {
  // The owner is told first, before the panel changes its own state.
  if (links.stopped) links.stopped();
  if (CSoundEffectList* sounds = PanelSounds(*this)) sounds->Stop(kBankLoopSound);
  running = false;
  if (!hasBank) {
    bankMode = false;
    Kill();
    return;
  }
  // A bank panel stays alive; only its main digits go, and the next Start makes new ones.
  if (mainDigits != nullptr) mainDigits->Kill();
  mainDigits = nullptr;
  if (bankMode) {
    if (links.bankInUse) links.bankInUse(false);
    bankStarted = false;
    // The bank left becomes the start for the next count.
    bankStart = bankLeft;
    StoreBank(bankLeft);
  } else {
    bankDigits->SetVisible(true);
  }
  bankMode = false;
}

void CCountdownPanel::OnDraw() {
  CGameFrame* frame = GetContext();
  if (frame == nullptr) return;
  table::CImageStore& store = frame->GetImageStore();
  // The timer picture is placed 32 pixels left of and above (x, y); the bank picture sits 64
  // pixels to its right.
  frame->GetRenderer().AddRotatedPlane(store.Get(kTimerSheet, 0), x - 32, y - 32, 0, kTimerLayer, table::PLANE_NORMAL);
  if (hasBank) {
    frame->GetRenderer().AddRotatedPlane(store.Get(kBankTimerSheet, 0), x + 32, y - 32, 0, kTimerLayer,
                                         table::PLANE_NORMAL);
  }
}

}  // namespace app
