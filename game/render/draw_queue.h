// Draw commands and their per-layer queues. A command is one drawing of a
// sprite, whole or one piece of it; the queues give them back layer by
// layer, lowest first, each layer in the order of queueing. Layers keep
// their storage from frame to frame.
#pragma once

#include <cstdint>
#include <vector>

#include "game/render/sprite_record.h"
#include "platform/windef.h"

namespace table {

class CDirtyGrid;

struct DrawCommand {
  const SpriteRecord* sprite;  // the record, which outlives the frame's drawing
  RECT rect;                   // the area to draw: its bounds or one piece of them
  std::int32_t shadow;         // the shadow mode in the shadow queue
  bool fresh = false;          // the record is new or changed this frame
};

class CDrawQueues {
 public:
  void Push(int layer, const DrawCommand& command);

  // draw(command) for every queued command, lowest layer first, then
  // empties the queues.
  template <class Draw>
  void Drain(Draw&& draw) {
    for (Layer& layer : layers_) {
      for (const DrawCommand& command : layer.commands) draw(command);
      layer.commands.clear();
    }
  }

  std::size_t Count() const;

 private:
  struct Layer {
    std::int32_t z;
    std::vector<DrawCommand> commands;
  };
  std::vector<Layer> layers_;  // ascending z
  std::size_t lastLayer_ = 0;  // consecutive commands mostly share a layer
};

// The commands of one record for this frame: none for a record that is gone
// or has nothing to draw; a new record whole (and its shadow whole); a
// present record in its pieces inside the dirty drawing rectangles, and its
// shadow in the pieces inside the stored ones. `pieces` is scratch space.
void QueueCommands(const SpriteRecord& record, CDrawQueues& planeQueue, CDrawQueues& shadowQueue,
                   const CDirtyGrid& grid, std::vector<RECT>& pieces);

}  // namespace table
