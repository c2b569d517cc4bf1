// The turned pictures of the image sprites, kept from frame to frame: the
// table at rest redraws the same tiles at the same angles and offsets, and
// turning a picture costs far more than drawing the turned result. An entry
// is found by plane, angle and sub-pixel offset. The cache keeps a copy of
// each plane's pixels, checked at the plane's first use in each frame, so a
// picture reloaded or drawn into again, or a plane of another size at the
// same address, is turned anew at every angle. Kept pictures also hold
// their whole shadows. Entries unused for a while are dropped.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "game/render/turned_image.h"

namespace table {

class CTurnedImageCache {
 public:
  // Sources larger than this are turned for each draw instead.
  static constexpr int kMaxSourcePixels = 256 * 256;
  // An entry unused for this many frames is dropped.
  static constexpr std::uint64_t kKeptFrames = 300;
  // Above this many bytes, every entry not used in the frame that ends is dropped.
  static constexpr std::size_t kMaxBytes = std::size_t{48} << 20;

  // The turned picture, or null when the plane has no 32-bit pixels, its
  // lock is refused or it is too large to keep. A picture not kept yet is
  // kept only when `keep` is set; otherwise it is turned into scratch space
  // (a sprite that moves or turns every frame would only fill the cache),
  // which holds the last such picture until the frame ends. Valid until the
  // next call.
  const TurnedImage* Find(CPlaneBase* plane, int angle, int subX, int subY, bool keep);
  // Ends a frame and drops the entries that were not used for long.
  void EndFrame();
  void Clear();
  std::size_t Entries() const { return entries_.size(); }
  std::size_t Bytes() const { return bytes_; }

 private:
  struct Key {
    const CPlaneBase* plane;
    int angle;
    int subX;
    int subY;
    auto operator<=>(const Key&) const = default;
  };
  // A plane's pixels as its kept pictures were turned from; `version`
  // counts the changes seen.
  struct Source {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint64_t version = 0;
    std::uint64_t lastCheck = 0;
  };
  struct Entry {
    TurnedImage image;
    std::uint64_t version = 0;  // of the source it was turned from
    std::uint64_t lastUse = 0;
    std::size_t Bytes() const;
  };

  static bool SameSource(const Source& kept, const CLockedPixels& source);
  static void Turn(const CLockedPixels& source, int angle, int subX, int subY, TurnedImage& image);
  // The plane's kept pixels, compared with the plane once a frame (the
  // pictures do not change while the renderer draws a frame) and copied
  // again, as a new version, when they differ.
  const Source& CheckedSource(const CPlaneBase* plane, const CLockedPixels& source);

  std::map<Key, Entry> entries_;
  std::map<const CPlaneBase*, Source> sources_;
  static constexpr std::uint64_t kNoFrame = ~std::uint64_t{0};
  TurnedImage scratch_;
  Key scratchKey_{};
  std::uint64_t scratchFrame_ = kNoFrame;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace table
