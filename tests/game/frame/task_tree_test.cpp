/*
 * Tests of the task tree: tasks hang under the registry's root and are walked by a move pass and a
 * draw pass, and tasks that were killed are deleted afterwards by DeleteKilledTasks. Each
 * TracedTask appends its steps and its destruction to one shared trace, so the tests check the
 * order of events by comparing strings. The fixture creates the registry before the root and
 * destroys it in TearDown. TearDown also checks that the live task count is back where it was
 * before the root was made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/frame/task.h"

namespace app {
namespace {

// A task that writes each step it takes into a shared trace and can run a
// scripted action inside its move step.
class TracedTask : public CTask {
 public:
  // trace_ is held by reference, so the vector must outlive every task; the fixture's vector does,
  // because TearDown destroys the registry and its tree before the fixture's members go.
  TracedTask(std::vector<std::string>& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
  // Logging "~name" lets tests see the order of deletion and that each task is deleted exactly
  // once.
  ~TracedTask() override { trace_.push_back("~" + name_); }
  void OnPreMove() override { trace_.push_back(name_ + ".premove"); }
  void OnMove() override {
    trace_.push_back(name_ + ".move");
    // on_move runs inside the move pass, so a test can kill tasks or attach new ones while the
    // tree is being walked.
    if (on_move) on_move();
  }
  void OnPreDraw() override { trace_.push_back(name_ + ".predraw"); }
  void OnDraw() override { trace_.push_back(name_ + ".draw"); }

  std::function<void()> on_move;

 private:
  std::vector<std::string>& trace_;
  std::string name_;
};

class TaskTreeTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateTaskRegistry();
    // Taken before the root is made, so TearDown's comparison covers the root and every task a
    // test added.
    live_before_ = LiveTaskCount();
    root_ = new TracedTask(trace_, "root");
    GetTaskRegistry()->root = root_;
  }
  void TearDown() override {
    DestroyTaskRegistry();
    EXPECT_EQ(LiveTaskCount(), live_before_);
  }
  TracedTask* Add(const std::string& name, CTask* parent) {
    return static_cast<TracedTask*>(AttachTask(new TracedTask(trace_, name), parent));
  }
  // Move, then draw, then deletion: a task killed during the move pass is already dead when the
  // draw pass runs, and it is freed only after both passes.
  void RunFrame() {
    MoveTaskTree(root_);
    DrawTaskTree(root_);
    DeleteKilledTasks();
  }

  std::vector<std::string> trace_;
  TracedTask* root_ = nullptr;
  int live_before_ = 0;
};

TEST_F(TaskTreeTest, PassesVisitPreStepChildrenInAttachmentOrderThenOwnStep) {
  TracedTask* a = Add("a", root_);
  Add("a1", a);
  Add("b", root_);
  RunFrame();
  // Depth first: each task's pre-step, then each child's whole pass in attachment order, then its
  // own step; the draw pass repeats the same shape after the move pass ends.
  EXPECT_EQ(trace_, (std::vector<std::string>{"root.premove", "a.premove", "a1.premove", "a1.move", "a.move",
                                               "b.premove", "b.move", "root.move", "root.predraw", "a.predraw",
                                               "a1.predraw", "a1.draw", "a.draw", "b.predraw", "b.draw",
                                               "root.draw"}));
}

TEST_F(TaskTreeTest, ParentAndChildKilledInOneFrameAreDeletedOnceEach) {
  TracedTask* parent = Add("p", root_);
  TracedTask* child = Add("c", parent);
  Add("c2", parent);
  // The child is killed before its parent and the parent twice, so the same subtree reaches the
  // killed list by more than one route.
  child->Kill();
  parent->Kill();
  parent->Kill();
  const int live = LiveTaskCount();
  trace_.clear();
  DeleteKilledTasks();
  // Each once, whichever of the two killed goes first; a task's own
  // destructor runs before its base deletes the children.
  std::vector<std::string> deleted = trace_;
  std::sort(deleted.begin(), deleted.end());
  EXPECT_EQ(deleted, (std::vector<std::string>{"~c", "~c2", "~p"}));
  EXPECT_LT(std::find(trace_.begin(), trace_.end(), "~p"), std::find(trace_.begin(), trace_.end(), "~c2"));
  EXPECT_EQ(LiveTaskCount(), live - 3);
  // Deletion empties the killed list, and deleting p removed it from the root's children.
  EXPECT_TRUE(GetTaskRegistry()->killed.empty());
  EXPECT_TRUE(root_->GetChildren().empty());
}

TEST_F(TaskTreeTest, TaskKilledDuringTheMovePassIsMovedButNotDrawn) {
  TracedTask* victim = Add("v", root_);
  TracedTask* killer = Add("k", root_);
  Add("vc", victim);
  // The victim was attached first, so it has already moved when the killer's move step kills it.
  killer->on_move = [victim] { victim->Kill(); };
  // The victim moves before its killer; killed afterwards, it is not drawn.
  RunFrame();
  const auto drawn = [&](const std::string& step) {
    return std::find(trace_.begin(), trace_.end(), step) != trace_.end();
  };
  EXPECT_TRUE(drawn("v.move"));
  EXPECT_FALSE(drawn("v.predraw"));
  // The draw pass skips the killed task's whole subtree, and its child is deleted along with it.
  EXPECT_FALSE(drawn("vc.predraw"));
  EXPECT_TRUE(drawn("k.draw"));
  EXPECT_TRUE(drawn("~v"));
  EXPECT_TRUE(drawn("~vc"));
}

TEST_F(TaskTreeTest, HiddenTaskMovesButIsNotDrawnUntilShownAgain) {
  TracedTask* hidden = Add("h", root_);
  Add("hc", hidden);
  // Only the draw pass looks at visibility; the hidden task and its child still move, and the
  // hidden one stays alive.
  hidden->SetVisible(false);
  RunFrame();
  const auto count = [&](const std::string& step) { return std::count(trace_.begin(), trace_.end(), step); };
  EXPECT_EQ(count("h.move"), 1);
  EXPECT_EQ(count("hc.move"), 1);
  EXPECT_EQ(count("h.predraw") + count("h.draw") + count("hc.draw"), 0);
  EXPECT_TRUE(hidden->IsAlive());
  hidden->SetVisible(true);
  trace_.clear();
  RunFrame();
  EXPECT_EQ(count("h.draw"), 1);
  EXPECT_EQ(count("hc.draw"), 1);
}

TEST_F(TaskTreeTest, ChildAttachedDuringAPassIsFirstVisitedNextFrame) {
  TracedTask* parent = Add("p", root_);
  parent->on_move = [&] {
    // The guard adds "late" only once, on the first frame, since p then has a child on every later
    // move.
    if (parent->GetChildren().empty()) Add("late", parent);
  };
  RunFrame();
  // "late" is attached after the move pass has walked p's children, so it misses that move but is
  // drawn in the same frame's draw pass.
  EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "late.premove"), 0);
  EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "late.draw"), 1);
  trace_.clear();
  RunFrame();
  EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "late.premove"), 1);
}

TEST_F(TaskTreeTest, AttachGivesTheParentsContextAndUnattachedTasksStayLive) {
  // The pointer is only stored and compared, never followed, so any non-null value serves.
  auto* frame = reinterpret_cast<CGameFrame*>(0x1000);
  root_->SetContext(frame);
  TracedTask* child = Add("c", root_);
  EXPECT_EQ(child->GetContext(), frame);
  EXPECT_EQ(child->GetParent(), root_);

  // Never attached: it is registered as live but no pass reaches it, and it must be deleted by
  // hand.
  auto* loose = new TracedTask(trace_, "loose");
  RunFrame();
  EXPECT_EQ(GetTaskRegistry()->live.count(loose), 1u);
  EXPECT_EQ(std::count(trace_.begin(), trace_.end(), "loose.premove"), 0);
  delete loose;
  EXPECT_EQ(GetTaskRegistry()->live.count(loose), 0u);
}

TEST_F(TaskTreeTest, DeletingAnAttachedTaskDirectlyUnlinksIt) {
  TracedTask* a = Add("a", root_);
  Add("b", root_);
  // Deleting without Kill must unlink a from root, or the RunFrame below would walk a freed child.
  delete a;
  ASSERT_EQ(root_->GetChildren().size(), 1u);
  RunFrame();
}

TEST_F(TaskTreeTest, DestroyingTheRegistryDeletesTheRootAndItsTree) {
  Add("a", Add("p", root_));
  trace_.clear();
  DestroyTaskRegistry();
  // The root's own destructor runs before those of its descendants, top down.
  EXPECT_EQ(trace_, (std::vector<std::string>{"~root", "~p", "~a"}));
  EXPECT_EQ(GetTaskRegistry(), nullptr);
  // TearDown destroys the registry again, so one must exist.
  CreateTaskRegistry();  // for TearDown
}

}  // namespace
}  // namespace app
