#include "game/frame/task.h"

#include <iterator>
#include <memory>

namespace app {
namespace {

std::unique_ptr<CTaskRegistry> registry;
int live_count = 0;
std::uint64_t last_serial = 0;
CGameFrame* current_frame = nullptr;

// Runs `visit` on each child of `task` that was there when the walk began:
// the last child is taken first, so children attached meanwhile wait for
// the next frame. No child is deleted during a pass, so the walk stays valid.
template <typename Visit>
void ForEachChildAtStart(const std::list<CTask*>& children, Visit visit) {
  if (children.empty()) return;
  const auto last = std::prev(children.end());
  for (auto it = children.begin();; ++it) {
    visit(*it);
    if (it == last) break;
  }
}

}  // namespace

CTask::CTask() : serial_(++last_serial), context_(current_frame) {
  ++live_count;
  if (registry) registry->live.insert(this);
}

CTask::~CTask() {
  // The derived parts are gone already: the children, deleted below, must
  // see this task as gone through their checked references.
  if (registry) {
    if (registry->root == this) registry->root = nullptr;
    registry->live.erase(this);
    registry->killed.erase(this);
  }
  // An owner may delete an attached task directly: it leaves its parent.
  Detach();
  for (CTask* child : children_) {
    child->parent_ = nullptr;
    delete child;
  }
  children_.clear();
  --live_count;
}

void CTask::Kill() {
  alive_ = false;
  if (registry) registry->killed.insert(this);
}

void CTask::Detach() {
  if (parent_ == nullptr) return;
  parent_->children_.erase(position_);
  parent_ = nullptr;
}

CTaskRegistry* GetTaskRegistry() { return registry.get(); }

void CreateTaskRegistry() {
  if (!registry) registry = std::make_unique<CTaskRegistry>();
}

void DestroyTaskRegistry() {
  if (!registry) return;
  delete registry->root;
  registry.reset();
}

int LiveTaskCount() { return live_count; }

bool IsTaskLive(const CTask* task, std::uint64_t serial) {
  if (task == nullptr || !registry) return false;
  if (registry->live.count(const_cast<CTask*>(task)) == 0) return false;
  return task->GetSerial() == serial && task->IsAlive();
}

CGameFrame* GetCurrentFrame() { return current_frame; }

void SetCurrentFrame(CGameFrame* frame) { current_frame = frame; }

CTask* AttachTask(CTask* child, CTask* parent) {
  child->Detach();
  child->parent_ = parent;
  child->context_ = parent->context_;
  child->position_ = parent->children_.insert(parent->children_.end(), child);
  return child;
}

void MoveTaskTree(CTask* task) {
  task->OnPreMove();
  ForEachChildAtStart(task->children_, MoveTaskTree);
  task->OnMove();
}

void DrawTaskTree(CTask* task) {
  if (!task->alive_ || !task->visible_) return;
  task->OnPreDraw();
  ForEachChildAtStart(task->children_, DrawTaskTree);
  task->OnDraw();
}

void DeleteKilledTasks() {
  if (!registry) return;
  // Deleting a task also deletes (and unlists) its killed descendants, so
  // the set's first element is taken afresh each time.
  while (!registry->killed.empty()) {
    CTask* task = *registry->killed.begin();
    task->Detach();
    delete task;
  }
}

}  // namespace app
