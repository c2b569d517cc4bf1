/*
 * Tests the countdown panel, its digits, the speech-balloon slot and the effective-tile list
 * inside a real task tree. The fixture creates the registry and a root task before each test and
 * destroys the registry after it. RunFrame moves, draws and then deletes killed tasks, in that
 * order, so a task that ends itself during a frame is checked as gone only once RunFrame returns.
 * Time comes from a ManualClock that each test advances by hand before a frame, so every elapsed
 * value is exact. The countdown learns when to stop, and tells that it stopped, through
 * CountdownLinks callbacks bound to a local flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/frame/task.h"
#include "game/frame/task_ref.h"
#include "game/table/panels/countdown_panel.h"
#include "game/table/panels/effective_tile_panel.h"
#include "game/table/panels/speech_balloon.h"
#include "tests/platform/manual_clock.h"

namespace app {
namespace {

class CountdownBalloonTest : public testing::Test {
 protected:
  // The registry has to exist before root_ can be stored in it; AttachTask and RunFrame both work
  // from that root.
  void SetUp() override {
    CreateTaskRegistry();
    root_ = new CTask;
    GetTaskRegistry()->root = root_;
  }
  void TearDown() override { DestroyTaskRegistry(); }
  // Deletion comes last, so a task killed in its move or draw step is still reachable until the
  // end of the frame and is gone only after it.
  void RunFrame() {
    MoveTaskTree(root_);
    DrawTaskTree(root_);
    DeleteKilledTasks();
  }

  // The fixture never deletes root_ itself; TearDown only calls DestroyTaskRegistry.
  CTask* root_ = nullptr;
};

// Records every SetBlink call in order, so a test can match the flag passed for each value it
// sets.
struct CountdownWarningLog : CButtonNotify {
  void SetBlink(bool blink) override { told.push_back(blink); }
  std::vector<bool> told;
};

TEST_F(CountdownBalloonTest, CountdownDigitsTextColourAndSize) {
  struct Case {
    int value;
    const char* text;
    std::int32_t colour;
    int size;
  };
  // The size grows to 56 at 3 and stays there.
  const Case cases[] = {
      {150, "**", 0xFFFFFF, 40}, {100, "**", 0xFFFFFF, 40}, {99, "99", 0xFFFFFF, 40},
      {10, "10", 0xFFFFFF, 40},  {9, "９", 0xFFFFFF, 40},   {3, "３", 0x0000FF, 56},
      {4, "４", 0xFFFFFF, 56},   {0, "０", 0x0000FF, 56},   {-4, "０", 0x0000FF, 56},
  };
  CountdownWarningLog log;
  // The log is passed as the digits' notify target, so each SetCountdownValue call below can
  // report a blink flag to it.
  CCountdownDigits digits(0, 0, 200, &log);
  EXPECT_EQ(digits.text.font.text, "**");
  for (const Case& c : cases) {
    // layerToggle is read before each value. The test expects it to flip for every case except -4,
    // which follows the 0 and shows the same text.
    const int toggle = digits.layerToggle;
    SetCountdownValue(digits, c.value, false);
    EXPECT_EQ(digits.text.font.text, c.text) << c.value;
    EXPECT_EQ(digits.text.font.color, c.colour) << c.value;
    EXPECT_EQ(digits.text.font.height, c.size) << c.value;
    // -4 shows the 0 already shown: nothing changes.
    EXPECT_EQ(digits.layerToggle != toggle, c.value != -4) << c.value;
  }
  // One SetBlink call is expected per value: nine calls, with true only for the seventh case, the
  // value 4.
  EXPECT_EQ(log.told, (std::vector<bool>{false, false, false, false, false, false, true, false, false}));
}

// An owner's done flag as the countdown's links: set to stop the count, set
// when it stops.
CountdownLinks DoneLinks(bool& done) {
  // Both lambdas hold `done` by reference, so the flag must outlive the panel. An empty bankInUse
  // means the panel gets no bank callback.
  return {.stopAsked = [&done] { return done; }, .stopped = [&done] { done = true; }, .bankInUse = {}};
}

TEST_F(CountdownBalloonTest, NegativeStartStopsOnTheNextMove) {
  platform::ManualClock clock;
  bool done = false;
  // The fourth argument false builds the panel with no bank digits. The start of -5 is shown as 0
  // seconds at once.
  auto* panel = new CCountdownPanel(400, 300, DoneLinks(done), false, nullptr, -5, clock);
  const CTaskRef<CCountdownPanel> owned(panel);
  AttachTask(panel, root_);
  EXPECT_EQ(panel->seconds, 0);
  EXPECT_FALSE(done);
  RunFrame();
  EXPECT_TRUE(done);
  // The owner's CTaskRef is expected to answer null after the panel removes itself, so the owner
  // never holds a dangling pointer.
  EXPECT_EQ(owned.Get(), nullptr) << "the owner's reference answers null once the panel removes itself";
  EXPECT_TRUE(root_->GetChildren().empty());
}

TEST_F(CountdownBalloonTest, CountdownWithoutBankStopsWhenTheOwnerAsks) {
  platform::ManualClock clock;
  bool done = false;
  auto* panel = new CCountdownPanel(400, 300, DoneLinks(done), false, nullptr, 10, clock);
  AttachTask(panel, root_);
  // 2500 ms from a start of 10 is expected to show 8: only whole elapsed seconds count, 10 - 2 =
  // 8.
  clock.Advance(2500);
  RunFrame();
  EXPECT_EQ(panel->mainDigits->value, 8);
  // Setting the flag through stopAsked is enough to end a count that has no bank.
  done = true;
  RunFrame();
  EXPECT_TRUE(root_->GetChildren().empty());
}

TEST_F(CountdownBalloonTest, BankCountsAfterTheMainTimeAndStopsOnce) {
  // The same run is made with and without the bankInUse callback, so an empty link must not break
  // the bank path.
  for (const bool withFlag : {true, false}) {
    platform::ManualClock clock;
    bool done = false;
    bool bankInUse = false;
    CountdownLinks links = DoneLinks(done);
    if (withFlag) links.bankInUse = [&bankInUse](bool inUse) { bankInUse = inUse; };
    auto* panel = new CCountdownPanel(400, 300, std::move(links), true, nullptr, 3, clock);
    AttachTask(panel, root_);
    ASSERT_NE(panel->bankDigits, nullptr);
    EXPECT_EQ(panel->mainDigits, nullptr) << "a panel with a bank waits for Start";
    // The bank of 3 comes from the constructor and the main time of 2 from Start. Trace: at 1000
    // ms main 1, bank 3; at 2000 ms main 0 and the bank comes into use; at 3500 ms bank 2; at 5000
    // ms bank 0.
    panel->Start(2, true);
    struct Step {
      int elapsed;
      int main;
      int bank;
      bool inUse;
      bool done;
    };
    const Step steps[] = {
        {1000, 1, 3, false, false}, {2000, 0, 3, true, false}, {3500, 0, 2, true, false}, {5000, 0, 0, true, false}};
    // The clock holds a running total, so each step advances it only by the difference from the
    // step before.
    DWORD elapsed = 0;
    for (const Step& step : steps) {
      clock.Advance(step.elapsed - elapsed);
      elapsed = step.elapsed;
      RunFrame();
      ASSERT_NE(panel->mainDigits, nullptr);
      EXPECT_EQ(panel->mainDigits->value, step.main) << step.elapsed;
      EXPECT_EQ(panel->bankDigits->value, step.bank) << step.elapsed;
      if (withFlag) {
        EXPECT_EQ(bankInUse, step.inUse) << step.elapsed;
      }
      EXPECT_EQ(done, step.done) << step.elapsed;
    }
    // The bank is spent: the count stops, the main digits go.
    RunFrame();
    // The stop comes in the frame after the bank reaches 0, not in the frame that shows 0.
    EXPECT_TRUE(done);
    EXPECT_FALSE(bankInUse);
    EXPECT_FALSE(panel->running);
    EXPECT_EQ(panel->mainDigits, nullptr);
    // bankStart is expected back at 0 once the count has stopped.
    EXPECT_EQ(panel->bankStart, 0);

    // A stopped count does not stop again while it waits.
    done = false;
    // With the count stopped and `done` cleared, one more frame must not call the stopped link
    // again.
    RunFrame();
    EXPECT_FALSE(done);

    // The next count makes new main digits.
    panel->Start(4, false);
    ASSERT_NE(panel->mainDigits, nullptr);
    EXPECT_EQ(panel->mainDigits->value, 4);
    // Start with false hides the bank digits for that count; they are expected visible again after
    // it ends.
    EXPECT_FALSE(panel->bankDigits->IsVisible()) << "a count without the bank hides it";
    clock.Advance(4000);
    RunFrame();
    EXPECT_TRUE(done);
    EXPECT_TRUE(panel->bankDigits->IsVisible());
    // The panel is killed and one more frame deletes it before the next loop round adds a new
    // panel.
    panel->Kill();
    RunFrame();
  }
}

TEST_F(CountdownBalloonTest, SecondBalloonReplacesTheFirstAndRestartsTheSlot) {
  // Start state: after ten frames framesLeft is 50, so a balloon starts the slot at 60 frames.
  auto* slot = static_cast<CSpeechSlot*>(AttachTask(new CSpeechSlot(1), root_));
  ShowSpeechBalloon(*slot, 0, 4, 75, 56);
  CSpeechBalloon* first = slot->Balloon();
  ASSERT_NE(first, nullptr);
  for (int frame = 0; frame < 10; ++frame) RunFrame();
  EXPECT_EQ(slot->framesLeft, 50);
  // A second call kills the first balloon at once and restarts framesLeft at 60.
  ShowSpeechBalloon(*slot, 7, 5, 75, 56);
  EXPECT_FALSE(first->IsAlive());
  CSpeechBalloon* second = slot->Balloon();
  ASSERT_NE(second, first);
  EXPECT_EQ(second->style, 1) << "an unknown style is the middle one";
  EXPECT_EQ(slot->framesLeft, 60);
  // After 59 frames the balloon lives; the 60th frame removes it and empties the slot.
  for (int frame = 0; frame < 59; ++frame) RunFrame();
  ASSERT_EQ(slot->GetChildren().size(), 1u);
  EXPECT_TRUE(second->IsAlive());
  RunFrame();
  EXPECT_EQ(slot->Balloon(), nullptr);
  EXPECT_TRUE(slot->GetChildren().empty());
}

TEST_F(CountdownBalloonTest, BalloonEndingByItsOwnLifeLeavesTheSlotEmpty) {
  auto* slot = static_cast<CSpeechSlot*>(AttachTask(new CSpeechSlot(2), root_));
  // With these arguments the balloon ends itself within six frames, long before the slot's 60, and
  // the slot must let go of it.
  ShowSpeechBalloon(*slot, 1, 2, 5, 56);
  for (int frame = 0; frame < 6; ++frame) RunFrame();
  EXPECT_EQ(slot->Balloon(), nullptr);
  EXPECT_TRUE(slot->GetChildren().empty());
  // The next balloon does not reach for the one that is gone.
  ShowSpeechBalloon(*slot, 1, 2, 75, 56);
  EXPECT_NE(slot->Balloon(), nullptr);
  EXPECT_EQ(slot->GetChildren().size(), 1u);
}

TEST_F(CountdownBalloonTest, EffectiveListTakesAtMostEveryKindAndSizesItsTexts) {
  auto* panel = static_cast<CEffectiveTilePanel*>(AttachTask(new CEffectiveTilePanel, root_));
  EXPECT_FALSE(panel->IsVisible());
  // Forty additions with kind % 34 are expected to fill the list only up to kMaxEntries. Kind 33
  // is added with count 33 % 5 = 3, hence the "3" checked below.
  for (int kind = 0; kind < 40; ++kind) panel->AddEffectiveKind(kind % 34, kind % 5);
  EXPECT_EQ(panel->count, CEffectiveTilePanel::kMaxEntries);
  panel->LayoutEffectiveList();
  EXPECT_EQ(panel->countTexts[33]->font.text, "3");
  EXPECT_EQ(panel->timesSign.font.height, 12);
  // With the list full the sign is 12 high and the counts 20; with one entry below they grow to 28
  // and 45.
  EXPECT_EQ(panel->countTexts[0]->font.height, 20);
  // count is reset directly, so the same panel is laid out again with a single entry.
  panel->count = 0;
  panel->AddEffectiveKind(5, 4);
  const int toggle = panel->entryToggle[0];
  panel->LayoutEffectiveList();
  EXPECT_EQ(panel->timesSign.font.height, 28);
  EXPECT_EQ(panel->countTexts[0]->font.height, 45);
  EXPECT_EQ(panel->countTexts[0]->font.text, "4");
  EXPECT_NE(panel->entryToggle[0], toggle);
  panel->SetEffectiveSummary("有効牌なし", true);
  // The true flag is expected to give the total text 0x0000FF, the same value the countdown uses
  // for its last seconds.
  EXPECT_EQ(panel->totalText.font.color, 0x0000FF);
}

}  // namespace
}  // namespace app
