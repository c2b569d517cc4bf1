// CTask: a node of the one tree through which every scene, panel and widget
// moves and draws once per frame. A task never deletes itself or a sibling
// during a pass: it kills itself, is no longer drawn, and is deleted with its
// subtree when the frame's passes are over.
#pragma once

#include <cstdint>
#include <list>
#include <set>

namespace app {

class CGameFrame;

class CTask {
 public:
  // Alive, with the current frame as context, no parent and no children;
  // entered in the registry's live set under a new serial.
  CTask();
  // Leaves the registry first, so that a checked reference to the task
  // answers null while its children are deleted (in attachment order).
  virtual ~CTask();
  CTask(const CTask&) = delete;
  CTask& operator=(const CTask&) = delete;

  // Before the children move.
  virtual void OnPreMove() {}
  // Before the children draw.
  virtual void OnPreDraw() {}
  // After the children moved.
  virtual void OnMove() {}
  // After the children drew.
  virtual void OnDraw() {}

  // Hides the task at once and has it deleted at the end of the frame;
  // killing twice is killing once.
  void Kill();
  bool IsAlive() const { return alive_; }
  // A hidden task still moves; the draw pass skips it and its subtree.
  void SetVisible(bool visible) { visible_ = visible; }
  bool IsVisible() const { return visible_; }
  CGameFrame* GetContext() const { return context_; }
  void SetContext(CGameFrame* context) { context_ = context; }
  CTask* GetParent() const { return parent_; }
  // A number no other task of the process has had: with the task's address
  // it tells this task from a later one made at the same place.
  std::uint64_t GetSerial() const { return serial_; }
  const std::list<CTask*>& GetChildren() const { return children_; }

 private:
  friend CTask* AttachTask(CTask* child, CTask* parent);
  friend void DeleteKilledTasks();
  friend void MoveTaskTree(CTask* task);
  friend void DrawTaskTree(CTask* task);
  // Takes the task out of its parent's child list.
  void Detach();

  std::uint64_t serial_;
  bool alive_ = true;
  bool visible_ = true;
  CGameFrame* context_;
  CTask* parent_ = nullptr;
  std::list<CTask*>::iterator position_;
  std::list<CTask*> children_;
};

// The program's one registry: the root, the frame whose loop runs the tree,
// the killed tasks not yet deleted and every task that exists.
struct CTaskRegistry {
  CTask* root = nullptr;
  CGameFrame* frame = nullptr;
  std::set<CTask*> killed;
  std::set<CTask*> live;
};

// Null before CreateTaskRegistry and after DestroyTaskRegistry.
CTaskRegistry* GetTaskRegistry();
// Makes the registry, without a root, when none exists.
void CreateTaskRegistry();
// Deletes the root it still holds, then the registry.
void DestroyTaskRegistry();
// Tasks constructed and not yet destroyed.
int LiveTaskCount();
// Whether the task with this serial still exists in the registry and has
// not been killed. The address is only compared, never followed, unless the
// registry lists it: a deleted task is never read.
bool IsTaskLive(const CTask* task, std::uint64_t serial);

// The frame that new tasks take as their context.
CGameFrame* GetCurrentFrame();
void SetCurrentFrame(CGameFrame* frame);

// Appends the child to the parent's children (visited last) and gives it the
// parent's context; answers the child.
CTask* AttachTask(CTask* child, CTask* parent);
// Pre-move, the children's move passes in attachment order, move. A child
// attached during the pass is first moved in the next one.
void MoveTaskTree(CTask* task);
// As the move pass with the draw steps, for tasks that are alive and
// visible; a killed or hidden task's subtree is not drawn.
void DrawTaskTree(CTask* task);
// Deletes every killed task with its subtree.
void DeleteKilledTasks();

}  // namespace app
