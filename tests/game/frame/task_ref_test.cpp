#include "game/frame/task_ref.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/frame/task.h"

namespace app::task_ref_testing {
namespace {

class Node : public CTask {};

// A child that keeps a checked reference to the task that owns it and
// reports what it answers as the child is destroyed.
class Reporter : public Node {
 public:
  explicit Reporter(Node* owner) : owner(owner) {}
  ~Reporter() override {
    if (on_destroy) on_destroy(owner.Get());
  }
  CTaskRef<Node> owner;
  std::function<void(Node*)> on_destroy;
};

class TaskRefTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateTaskRegistry();
    root_ = new Node;
    GetTaskRegistry()->root = root_;
  }
  void TearDown() override { DestroyTaskRegistry(); }
  void EndFrame() {
    MoveTaskTree(root_);
    DeleteKilledTasks();
  }

  Node* root_ = nullptr;
};

TEST_F(TaskRefTest, AnswersTheTaskUntilItIsKilledAndAfterItIsDeleted) {
  EXPECT_EQ(CTaskRef<Node>().Get(), nullptr);
  EXPECT_EQ(CTaskRef<Node>(nullptr).Get(), nullptr);

  auto* task = static_cast<Node*>(AttachTask(new Node, root_));
  const CTaskRef<Node> ref(task);
  EXPECT_EQ(ref.Get(), task);
  EndFrame();
  EXPECT_EQ(ref.Get(), task);
  task->Kill();
  EXPECT_EQ(ref.Get(), nullptr) << "a killed task is on its way out";
  EndFrame();
  EXPECT_EQ(ref.Get(), nullptr);
}

// The owner's own parts are destroyed before the task tree deletes its
// children: a child that reports to its owner from its destructor, or
// lives on elsewhere, must find the owner gone, not half destroyed.
TEST_F(TaskRefTest, AChildSeesItsDeletedOwnerAsGone) {
  auto* owner = static_cast<Node*>(AttachTask(new Node, root_));
  auto* child = static_cast<Reporter*>(AttachTask(new Reporter(owner), owner));
  auto* moved = static_cast<Reporter*>(AttachTask(new Reporter(owner), owner));
  EXPECT_EQ(child->owner.Get(), owner);
  bool destroyed = false;
  const Node* seen = owner;
  child->on_destroy = [&](Node* answer) {
    destroyed = true;
    seen = answer;
  };
  // One child moves to another parent and outlives its owner.
  AttachTask(moved, root_);
  delete owner;
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(seen, nullptr) << "the child's destructor reached its deleted owner";
  EXPECT_EQ(moved->owner.Get(), nullptr);
  EXPECT_TRUE(moved->IsAlive());
}

TEST_F(TaskRefTest, ATaskMadeWhereADeletedOneWasIsAnotherTask) {
  auto* first = static_cast<Node*>(AttachTask(new Node, root_));
  const CTaskRef<Node> ref(first);
  const auto serial = first->GetSerial();
  first->Kill();
  EndFrame();
  // The allocator tends to give the freed place to the next task of its size.
  auto* second = static_cast<Node*>(AttachTask(new Node, root_));
  EXPECT_NE(second->GetSerial(), serial);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(CTaskRef<Node>(second).Get(), second);
}

}  // namespace
}  // namespace app::task_ref_testing
