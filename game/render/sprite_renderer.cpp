/*
 * Composes each frame from the sprites added since the last Render. Add finds each sprite in the
 * set or inserts it. Render removes the sprites not added again and dirties the areas of the gone
 * and new ones. It then queues draw commands and rebuilds each dirty area in order: shadow mask,
 * background shaded by that mask, then planes. Last, it copies the dirty areas to the target
 * unless the frame was composed in it, and Present then shows those areas. Init must run first:
 * while width_ is 0, adding and rendering do nothing.
 */
#include "game/render/sprite_renderer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "game/render/locked_pixels.h"
#include "game/render/pixel_rows.h"
#include "game/render/rect_ops.h"
#include "game/render/render_tables.h"
#include "game/render/sprite_drawing.h"
#include "platform/page_advice.h"
#include "sdk/draw/blt_command.h"
#include "sdk/draw/planes/fast_draw.h"
#include "sdk/draw/planes/text_fast_plane.h"

namespace table {
namespace {

using namespace tamskGameSDK3rd::Draw;

// Presenting rectangle by rectangle pays only for this many.
constexpr std::size_t kMinPresentedRects = 2;
constexpr std::size_t kMaxPresentedRects = 15;

// Blits `src` onto `dst` at `point` with its left-top anchor, limited to `clip`; `param` carries
// extra data, such as the level of the level blits.
int BltOnto(CPlaneBase& dst, BltKind kind, CPlaneBase* src, const POINT* point, const RECT& clip,
            const void* param = nullptr) {
  const BltInfo info{point, nullptr, nullptr, &clip, BP_LEFT_TOP};
  return dst.Blt(BltCommand{kind, src->GetSurfaceInfo(), &info, param});
}

// True only if GetSize returns 0 with exactly w x h and the plane is ARGB8888; any other plane
// must be remade.
bool HoldsScreen(CFastPlane& plane, int w, int h) {
  int planeWidth = 0;
  int planeHeight = 0;
  return plane.GetSize(&planeWidth, &planeHeight) == 0 && planeWidth == w && planeHeight == h &&
         plane.GetSurfaceType() == ST_ARGB8888;
}

// Makes `plane` a black w x h ARGB8888 plane. At an unchanged size it keeps
// its memory, whose pages are already mapped, and is only cleared; new
// memory, which the clear writes whole, is mapped in at once.
void MakeBlackScreen(CFastPlane& plane, int w, int h) {
  const bool fresh = !HoldsScreen(plane, w, h);
  if (fresh) plane.Release();
  plane.SetSystemMemory(true);
  plane.CreateDIB(w, h, ST_ARGB8888);
  const CSurfaceInfo* surface = plane.GetSurfaceInfo();
  // Pages are populated only for memory that was released and newly created, and only when its
  // creation succeeded.
  if (fresh && surface->initialized != 0) {
    platform::PopulatePages(surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->height);
  }
  plane.SetFillColor(0);
  plane.Clear(nullptr);
}

}  // namespace

// The shade table is built once, at construction, not on each Init.
CSpriteRenderer::CSpriteRenderer() : backgroundPlane(nullptr), composedPlane_(nullptr) { BuildShadeTable(); }

void CSpriteRenderer::Init(int w, int h) {
  width_ = w;
  height_ = h;
  dirty_.Setup(w, h, kCellSize);
  dirty_.Clear();
  shadowMask_.Allocate(w, h);
  // Until a Render borrows the target again, ComposedPlane refers to the renderer's own plane.
  canvas_ = &composedPlane_;
  MakeBlackScreen(backgroundPlane, w, h);
  // The frame is composed in the display's back plane whenever that can be
  // borrowed, so the renderer's own screen-sized plane is made only for a
  // target that cannot be (see Render); once made, it is set up here too.
  if (composedPlane_.GetSurfaceInfo()->initialized != 0) MakeBlackScreen(composedPlane_, w, h);
}

void CSpriteRenderer::Add(CFastPlane* plane, int x, int y, int angle, int z, int shadowMode, int subX,
                          int subY, int kind, int width, int height, std::uint32_t colour, int mode,
                          std::string_view tag) {
  // Before Init, width_ is 0 and every sprite is ignored.
  if (width_ == 0) return;
  probe_.Setup(plane, x, y, angle, z, shadowMode, subX, subY, kind, width, height, colour, mode, tag);
  bool inserted = false;
  // A new record keeps the changed flag that Setup set; an equal record already held is reused
  // instead.
  SpriteRecord& record = sprites_.FindOrInsert(probe_, inserted);
  if (!inserted) {
    // Clearing done keeps the sprite from Render's removal; clearing changed keeps its area clean
    // unless something else dirties it.
    record.done = false;
    record.changed = false;
  }
}

void CSpriteRenderer::AddImage(CFastPlane* plane, int x, int y, int angle, int z, int shadowMode, int subX,
                               int subY) {
  if (plane == nullptr) return;
  Add(plane, x, y, angle, z, shadowMode, subX, subY, SPRITE_IMAGE, 0, 0, 0, 1, {});
}

void CSpriteRenderer::AddRotatedPlane(CFastPlane* plane, int x, int y, int angle, int z, int blendMode) {
  if (plane == nullptr) return;
  // A text plane's text is part of its identity: new text, a new sprite.
  const auto* text = dynamic_cast<const CTextFastPlane*>(plane);
  // DrawQuarterTurn turns clockwise, so the counter-clockwise angle is negated: 256, a quarter
  // turn counter-clockwise, becomes -256 & 1023 = 768, three clockwise quarter turns. The level
  // blend modes read their level from this stored angle.
  Add(plane, x, y, -angle & 1023, z, SHADOW_NONE, 0, 0, SPRITE_PLANE, 0, 0, 0, blendMode,
      text != nullptr ? std::string_view(text->font.text) : std::string_view{});
}

void CSpriteRenderer::AddRect(int x, int y, int width, int height, std::uint32_t colour, int rectMode,
                              int z) {
  Add(nullptr, x, y, 0, z, SHADOW_NONE, 0, 0, SPRITE_RECT, width, height, colour, rectMode, {});
}

int CSpriteRenderer::Render(CPlaneBase* target) {
  if (width_ == 0) return 0;
  // Borrowing is used only for a target that fits the screen; otherwise the own plane is made
  // black again only if its size or format no longer matches.
  if (target != nullptr && targetPixels_.Borrow(target, width_, height_)) {
    canvas_ = &targetPixels_;
  } else {
    if (!HoldsScreen(composedPlane_, width_, height_)) MakeBlackScreen(composedPlane_, width_, height_);
    canvas_ = &composedPlane_;
  }
  dirty_.Clear();
  // fullRedraw dirties the whole screen once, with no margin, and is then reset.
  if (fullRedraw) {
    dirty_.AddRect({0, 0, width_, height_}, 0, 0);
    fullRedraw = false;
  }
  // Gone sprites dirty the area they leave, new ones the area they take.
  sprites_.RemoveIf([&](const SpriteRecord& record) {
    // A sprite still marked done was drawn last frame and not added since; one marked changed was
    // inserted this frame. A sprite moved from x 100 to 120 is a new record, so the old one
    // dirties its old bounds and the new one its new bounds.
    if (record.done || record.changed)
      dirty_.AddRect(record.bounds, CDirtyGrid::kMargin, CDirtyGrid::kMargin);
    return record.done;
  });
  dirty_.Reset();
  // Every sprite left is queued and marked done, so the next Render removes it unless Add finds it
  // again first.
  sprites_.ForEach([&](SpriteRecord& record) {
    QueueCommands(record, planeQueue_, shadowQueue_, dirty_, pieces_);
    record.done = true;
    record.changed = false;
  });
  // Only dirty areas of the mask are cleared and restamped; elsewhere it keeps its previous
  // values.
  for (const RECT& rect : dirty_.Rects()) shadowMask_.ClearRect(CDirtyGrid::DrawingRect(rect));
  // Shadows are stamped before CopyShaded reads the mask, and planes are drawn after, so sprites
  // lie over both background and shadows.
  shadowQueue_.Drain([&](const DrawCommand& command) { DrawShadow(command); });
  // The background and the shadows on it, in one pass.
  for (const RECT& rect : dirty_.Rects())
    shadowMask_.CopyShaded(&backgroundPlane, canvas_, CDirtyGrid::DrawingRect(rect));
  planeQueue_.Drain([&](const DrawCommand& command) { Draw(command); });
  turnedImages_.EndFrame();
  sprites_.StartFrame();
  BltDirty(target);
  return 0;
}

void CSpriteRenderer::DrawShadow(const DrawCommand& command) {
  const SpriteRecord& s = *command.sprite;
  if (command.shadow != SHADOW_NEAR && command.shadow != SHADOW_FAR) return;
  // A cached turned picture is used when the cache has one; otherwise the shadow is stamped by
  // turning the source plane for this call.
  if (const TurnedImage* image = turnedImages_.Find(s.plane, s.angle, s.subX, s.subY, !command.fresh)) {
    StampTurnedShadow(shadowMask_, *image, command.shadow, s.x, s.y, &command.rect);
  } else if (command.shadow == SHADOW_NEAR) {
    StampNearShadow(shadowMask_, s.plane, s.angle, s.x, s.y, s.subX, s.subY, &command.rect);
  } else {
    StampFarShadow(shadowMask_, s.plane, s.angle, s.x, s.y, s.subX, s.subY, &command.rect);
  }
}

void CSpriteRenderer::Draw(const DrawCommand& command) {
  const SpriteRecord& sprite = *command.sprite;
  // Sprites may reach past the screen's edge; nothing is drawn there.
  const RECT rect = IntersectRects(command.rect, {0, 0, width_, height_});
  switch (sprite.kind) {
    case SPRITE_IMAGE:
      if (IsEmptyRect(rect)) break;
      if (const TurnedImage* image = turnedImages_.Find(sprite.plane, sprite.angle, sprite.subX, sprite.subY, !command.fresh)) {
        DrawTurnedImage(canvas_, *image, sprite.x, sprite.y, &rect);
      } else {
        DrawRotatedImage(canvas_, sprite.plane, sprite.angle, sprite.x, sprite.y, sprite.subX,
                         sprite.subY, &rect);
      }
      break;
    case SPRITE_PLANE:
      // Plane sprites get the unclipped rectangle: DrawPlane puts its corners in order before
      // clipping it itself.
      DrawPlane(sprite, command.rect);
      break;
    case SPRITE_RECT:
      if (!IsEmptyRect(rect)) DrawRect(sprite, rect);
      break;
    default:
      break;
  }
}

void CSpriteRenderer::DrawPlane(const SpriteRecord& sprite, RECT rect) {
  if (rect.left > rect.right) std::swap(rect.left, rect.right);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  rect = IntersectRects(rect, {0, 0, width_, height_});
  if (IsEmptyRect(rect)) return;
  const POINT at{sprite.x, sprite.y};
  switch (sprite.mode) {
    case 0:
    case PLANE_NORMAL:
    case 4:
      // A nonzero angle goes through DrawQuarterTurn; angle 0 is one blit, alpha for surface types
      // from ST_RGB565_ALPHA up in the enumeration and colour key below it.
      if (sprite.angle != 0) {
        DrawQuarterTurn(canvas_, sprite.plane, sprite.angle, sprite.x, sprite.y, &rect);
      } else {
        const BltKind kind = sprite.plane->GetSurfaceType() >= ST_RGB565_ALPHA ? BLT_ALPHA : BLT_COLORKEY;
        BltOnto(*canvas_, kind, sprite.plane, &at, rect);
      }
      break;
    case PLANE_ADD_LEVEL:
    case PLANE_SUB_LEVEL: {
      // The level is a quarter of the stored angle, so 512 gives 128; these modes do not turn the
      // plane.
      const int level = sprite.angle / 4;
      BltOnto(*canvas_,
              sprite.mode == PLANE_ADD_LEVEL ? BLT_ADD_LEVEL_COLORKEY : BLT_SUB_LEVEL_COLORKEY, sprite.plane,
              &at, rect, &level);
      break;
    }
    default:
      break;
  }
}

void CSpriteRenderer::DrawRect(const SpriteRecord& sprite, const RECT& rect) {
  switch (sprite.mode) {
    case RECT_FILL: {
      // The colour is made opaque and the canvas's fill colour is restored afterwards, since Clear
      // reads that fill colour.
      const std::uint32_t saved = canvas_->GetFillColor();
      canvas_->SetFillColor(sprite.colour | 0xFF000000u);
      canvas_->Clear(&rect);
      canvas_->SetFillColor(saved);
      break;
    }
    case RECT_BLEND:
      BlendFillRect(canvas_, rect, sprite.colour);
      break;
    case RECT_ADD:
      canvas_->AddColor(sprite.colour, &rect);
      break;
    case RECT_SUB:
      canvas_->SubColor(sprite.colour, &rect);
      break;
    case RECT_BOX: {
      BlendFillRect(canvas_, rect, sprite.colour);
      // A border on each outer edge of the box that this piece reaches.
      const std::uint32_t border = sprite.colour | 0xFF000000u;
      const RECT& box = sprite.bounds;
      // Each piece is compared with the whole box's bounds, so a split box gets borders only on
      // its real outer edges: bounds {10,10,50,30} cut at x 30 give the left piece left, top and
      // bottom borders. An edge cut off by the screen gets none.
      if (rect.left == box.left)
        BlendFillRect(canvas_, {rect.left, rect.top, rect.left + 1, rect.bottom}, border);
      if (rect.right == box.right) {
        BlendFillRect(canvas_, {rect.right - 1, rect.top, rect.right, rect.bottom}, border);
      }
      if (rect.top == box.top)
        BlendFillRect(canvas_, {rect.left, rect.top, rect.right, rect.top + 1}, border);
      if (rect.bottom == box.bottom) {
        BlendFillRect(canvas_, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, border);
      }
      break;
    }
    default:
      break;
  }
}

void CSpriteRenderer::BltDirty(CPlaneBase* target) {
  if (width_ == 0 || target == nullptr) return;
  const CSurfaceInfo* surface = target->GetSurfaceInfo();
  // Equal pixel pointers mean Render composed straight into the target.
  if (surface != nullptr && surface->pixels == canvas_->GetSurfaceInfo()->pixels) return;
  if (surface != nullptr && surface->type == ST_XRGB8888) {
    // The usual back plane: the composed pixels with byte 3 cleared, as the
    // copy blit gives, in a row copy that keeps up with the caches.
    CLockedPixels from(canvas_);
    CLockedPixels to(target);
    // If either lock fails, the loop below copies with BLT_COPY instead.
    if (from && to) {
      for (const RECT& rect : dirty_.Rects()) {
        // Each area is clipped to both locked planes before the rows are copied.
        const RECT r = IntersectRects(IntersectRects(CDirtyGrid::DrawingRect(rect), from.Bounds()), to.Bounds());
        if (IsEmptyRect(r)) continue;
        for (int y = r.top; y < r.bottom; ++y) {
          CopyColourRow(from.Row(y) + r.left, to.Row(y) + r.left, r.right - r.left);
        }
      }
      return;
    }
  }
  for (const RECT& rect : dirty_.Rects()) {
    BltOnto(*target, BLT_COPY, canvas_, nullptr, CDirtyGrid::DrawingRect(rect));
  }
}

void CSpriteRenderer::Present(CFastDraw* display, CPlaneBase*, bool whole) {
  if (display == nullptr) return;
  const std::size_t count = dirty_.Rects().size();
  // No dirty rectangle, one, or more than 15 presents the whole screen; 2 to 15 each present their
  // own drawing rectangle.
  if (width_ == 0 || whole || display->IsFullScreen() || count < kMinPresentedRects ||
      count > kMaxPresentedRects) {
    display->OnDraw(nullptr, true);
    return;
  }
  for (const RECT& rect : dirty_.Rects()) {
    const RECT drawing = CDirtyGrid::DrawingRect(rect);
    display->OnDraw(&drawing, true);
  }
}

}  // namespace table
