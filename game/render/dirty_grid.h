// CDirtyGrid: the dirty rectangles of one frame, kept pairwise disjoint, and
// a bitmap of square cells that answers quickly whether an area touches any
// of them.
//
// Stored rectangles carry the 8-pixel margin they were added with. Their
// drawing rectangles take the margin back on the left and top, where nothing
// overhangs, and keep it on the right and bottom, where shadows fall.
#pragma once

#include <vector>

#include "platform/windef.h"

namespace table {

class CDirtyGrid {
 public:
  // The margin that the renderer grows sprite bounds by.
  static constexpr int kMargin = 8;

  // A screen of w x h pixels in cells of `cellSize` (a power of two); the
  // bitmap is cleared, the list kept.
  void Setup(int w, int h, int cellSize);
  // Grows `rect` by growLeftTop on the left and top and growRightBottom on
  // the right and bottom, clips it to the screen and merges every listed
  // rectangle it overlaps into it (the grown one again, until none
  // overlaps), then appends it. An empty rectangle, or one that comes out
  // empty, covers nothing and is not listed.
  void AddRect(const RECT& rect, int growRightBottom, int growLeftTop);
  // Empties the list.
  void Clear() { rects_.clear(); }
  // Clears the bitmap and marks the cells of every listed rectangle.
  void Reset();
  void MarkCells(const RECT& rect);
  bool AnyCellMarked(const RECT& rect) const;
  // The parts of `rect` inside the drawing rectangles (ClipRect) or the
  // stored rectangles (ClipRectRaw) of the list, in list order, into
  // `pieces` (emptied first); false when there are none.
  bool ClipRect(const RECT& rect, std::vector<RECT>& pieces) const;
  bool ClipRectRaw(const RECT& rect, std::vector<RECT>& pieces) const;

  static RECT DrawingRect(const RECT& stored);

  const std::vector<RECT>& Rects() const { return rects_; }
  int Stride() const { return stride_; }
  int Rows() const { return rows_; }

 private:
  // The cell range [c0, c1) x [r0, r1) of `rect`; false when it is empty.
  bool CellRange(const RECT& rect, int& c0, int& c1, int& r0, int& r1) const;
  bool Clip(const RECT& rect, bool drawing, std::vector<RECT>& pieces) const;

  std::vector<RECT> rects_;
  int stride_ = 0;
  int rows_ = 0;
  int shift_ = 0;
  int colBits_ = 0;
  std::vector<bool> cells_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace table
