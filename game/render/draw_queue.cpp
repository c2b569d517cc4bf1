/*
 * Files draw commands into per-layer queues kept sorted by z, and decides for each sprite record
 * whether it is drawn whole or in dirty pieces.
 */
#include "game/render/draw_queue.h"

#include <algorithm>

#include "game/render/dirty_grid.h"
#include "game/render/rect_ops.h"

namespace table {

void CDrawQueues::Push(int layer, const DrawCommand& command) {
  // The last layer used is checked first, so a run of pushes to one z skips the binary search;
  // after an insert the index points at the new layer.
  if (lastLayer_ >= layers_.size() || layers_[lastLayer_].z != layer) {
    const auto place = std::lower_bound(layers_.begin(), layers_.end(), layer,
                                        [](const Layer& l, int z) { return l.z < z; });
    lastLayer_ = static_cast<std::size_t>(place - layers_.begin());
    if (place == layers_.end() || place->z != layer) layers_.insert(place, Layer{layer, {}});
  }
  layers_[lastLayer_].commands.push_back(command);
}

std::size_t CDrawQueues::Count() const {
  std::size_t count = 0;
  for (const Layer& layer : layers_) count += layer.commands.size();
  return count;
}

void QueueCommands(const SpriteRecord& record, CDrawQueues& planeQueue, CDrawQueues& shadowQueue,
                   const CDirtyGrid& grid, std::vector<RECT>& pieces) {
  if (record.done || IsEmptyRect(record.bounds)) return;
  const bool casts = record.shadowMode == SHADOW_NEAR || record.shadowMode == SHADOW_FAR;
  if (record.changed) {
    // A changed record is queued whole and marked fresh without consulting the grid; every shadow
    // goes to layer 0 of the shadow queue.
    planeQueue.Push(record.z, {&record, record.bounds, SHADOW_NONE, true});
    if (casts) shadowQueue.Push(0, {&record, record.bounds, record.shadowMode, true});
    return;
  }
  if (grid.ClipRect(record.bounds, pieces)) {
    for (const RECT& piece : pieces) planeQueue.Push(record.z, {&record, piece, SHADOW_NONE});
  }
  if (casts && grid.ClipRectRaw(record.bounds, pieces)) {
    for (const RECT& piece : pieces) shadowQueue.Push(0, {&record, piece, record.shadowMode});
  }
}

}  // namespace table
