/*
 * Keeps a frame's dirty rectangles as a disjoint list and mirrors them into a bitmap of
 * power-of-two cells, so an area is rejected by a cell check before being clipped against each
 * rectangle. Setup sizes the bitmap, AddRect grows and merges, Reset marks the list's cells, and
 * ClipRect or ClipRectRaw cut an area into pieces; rectangles added after the last Reset are not
 * seen by the cell check.
 */
#include "game/render/dirty_grid.h"

#include <algorithm>

#include "game/render/rect_ops.h"

namespace table {

void CDirtyGrid::Setup(int w, int h, int cellSize) {
  width_ = w;
  height_ = h;
  shift_ = 0;
  while ((cellSize >> shift_) > 1) ++shift_;
  const int columns = (w + cellSize - 1) >> shift_;
  colBits_ = 0;
  while ((1 << colBits_) < columns) ++colBits_;
  stride_ = 1 << colBits_;
  rows_ = std::max(0, (h + cellSize - 1) >> shift_);
  cells_.assign(static_cast<std::size_t>(stride_) * rows_, false);
}

void CDirtyGrid::AddRect(const RECT& rect, int growRightBottom, int growLeftTop) {
  if (IsEmptyRect(rect)) return;
  RECT grown{std::max(0, rect.left - growLeftTop), std::max(0, rect.top - growLeftTop),
             std::min(rect.right + growRightBottom, width_),
             std::min(rect.bottom + growRightBottom, height_)};
  if (IsEmptyRect(grown)) return;
  // Every union restarts the search, so a rectangle that grew into a third
  // one absorbs it too and the list stays pairwise disjoint.
  for (std::size_t i = 0; i < rects_.size();) {
    if (RectsOverlap(grown, rects_[i])) {
      grown = UnionRects(grown, rects_[i]);
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  rects_.push_back(grown);
}

void CDirtyGrid::Reset() {
  std::fill(cells_.begin(), cells_.end(), false);
  for (const RECT& rect : rects_) MarkCells(rect);
}

bool CDirtyGrid::CellRange(const RECT& rect, int& c0, int& c1, int& r0, int& r1) const {
  if (IsEmptyRect(rect)) return false;
  c0 = std::max(0, rect.left >> shift_);
  // Right and bottom are exclusive, hence the -1: pixels 0..15 with cells of 16 give columns [0,
  // 1).
  c1 = std::min(((rect.right - 1) >> shift_) + 1, stride_);
  r0 = std::max(0, rect.top >> shift_);
  r1 = std::min(((rect.bottom - 1) >> shift_) + 1, rows_);
  return c0 < c1 && r0 < r1;
}

void CDirtyGrid::MarkCells(const RECT& rect) {
  int c0, c1, r0, r1;
  if (!CellRange(rect, c0, c1, r0, r1)) return;
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) cells_[(static_cast<std::size_t>(r) << colBits_) + c] = true;
  }
}

bool CDirtyGrid::AnyCellMarked(const RECT& rect) const {
  int c0, c1, r0, r1;
  if (!CellRange(rect, c0, c1, r0, r1)) return false;
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      if (cells_[(static_cast<std::size_t>(r) << colBits_) + c]) return true;
    }
  }
  return false;
}

RECT CDirtyGrid::DrawingRect(const RECT& stored) {
  // A left or top of 8 or less is kept, since AddRect's clip at 0 may have cut its margin.
  return {stored.left > kMargin ? stored.left + kMargin : stored.left,
          stored.top > kMargin ? stored.top + kMargin : stored.top, stored.right, stored.bottom};
}

bool CDirtyGrid::Clip(const RECT& rect, bool drawing, std::vector<RECT>& pieces) const {
  pieces.clear();
  if (!AnyCellMarked(rect)) return false;
  for (const RECT& stored : rects_) {
    const RECT area = drawing ? DrawingRect(stored) : stored;
    if (RectsOverlap(area, rect)) pieces.push_back(IntersectRects(area, rect));
  }
  return !pieces.empty();
}

bool CDirtyGrid::ClipRect(const RECT& rect, std::vector<RECT>& pieces) const {
  return Clip(rect, true, pieces);
}

bool CDirtyGrid::ClipRectRaw(const RECT& rect, std::vector<RECT>& pieces) const {
  return Clip(rect, false, pieces);
}

}  // namespace table
