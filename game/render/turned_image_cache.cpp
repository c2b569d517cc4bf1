/*
 * Keeps turned pictures in a map by plane, angle and fraction, with a packed copy of each plane's
 * pixels whose version marks a change. Find turns unkept requests without an entry into one
 * scratch picture. Otherwise CheckedSource compares the plane once a frame, and an entry whose
 * version lags is turned again with its whole shadows. bytes_ sums both maps, and EndFrame
 * advances the frame count and drops what went unused.
 */
#include "game/render/turned_image_cache.h"

#include <cstring>

namespace table {

// These are sizes, not capacities: four bytes per pixel and one per cast or shadow value.
std::size_t CTurnedImageCache::Entry::Bytes() const {
  return image.pixels.size() * 4 + image.nearCast.size() + image.farCast.size() + image.farEdge.size() +
         image.nearShadow.size() + image.farShadow.size();
}

bool CTurnedImageCache::SameSource(const Source& kept, const CLockedPixels& source) {
  if (kept.width != source.Width() || kept.height != source.Height()) return false;
  // The copy is packed at width pixels a row, while the plane's rows may lie further apart, so
  // rows are compared one at a time.
  const std::size_t rowBytes = static_cast<std::size_t>(source.Width()) * 4;
  for (int row = 0; row < source.Height(); ++row) {
    if (std::memcmp(&kept.pixels[static_cast<std::size_t>(row) * source.Width()], source.Row(row), rowBytes) != 0)
      return false;
  }
  return true;
}

const CTurnedImageCache::Source& CTurnedImageCache::CheckedSource(const CPlaneBase* plane,
                                                                 const CLockedPixels& source) {
  const auto [found, inserted] = sources_.try_emplace(plane);
  Source& kept = found->second;
  // Skips a plane already compared this frame. A new Source falls through and is copied, getting
  // version 1.
  if (!inserted && kept.lastCheck == frame_) return kept;
  kept.lastCheck = frame_;
  if (!inserted && SameSource(kept, source)) return kept;
  bytes_ -= kept.pixels.size() * 4;
  kept.width = source.Width();
  kept.height = source.Height();
  kept.pixels.resize(static_cast<std::size_t>(source.Width()) * source.Height());
  for (int row = 0; row < source.Height(); ++row) {
    std::memcpy(&kept.pixels[static_cast<std::size_t>(row) * source.Width()], source.Row(row),
                static_cast<std::size_t>(source.Width()) * 4);
  }
  bytes_ += kept.pixels.size() * 4;
  // Every kept picture of this plane now carries an older version and is turned again at its next
  // use.
  ++kept.version;
  return kept;
}

void CTurnedImageCache::Turn(const CLockedPixels& source, int angle, int subX, int subY, TurnedImage& image) {
  // The whole turned box: later draws may want any piece of it.
  constexpr RECT kEverywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  TurnImage(source, angle, subX, subY, kEverywhere, image);
}

const TurnedImage* CTurnedImageCache::Find(CPlaneBase* plane, int angle, int subX, int subY, bool keep) {
  CLockedPixels source(plane);
  if (!source || source.Width() * source.Height() > kMaxSourcePixels) return nullptr;
  // The reduced key lets, for example, angle 1030 and angle 6 share an entry.
  const Key key{plane, angle & 1023, subX & 0xFFFF, subY & 0xFFFF};
  auto found = entries_.find(key);
  // An entry that is already kept also serves a request made without keep.
  if (found == entries_.end() && !keep) {
    // A sprite drawn whole this frame asks twice, for its shadow and then
    // for its picture.
    if (scratchFrame_ == frame_ && scratchKey_ == key) return &scratch_;
    scratchKey_ = key;
    scratchFrame_ = frame_;
    // Room for the box at any angle, so that turning this picture again
    // allocates nothing.
    const std::size_t side = static_cast<std::size_t>(source.Width() / 2 + source.Height() / 2) * 2 + 1;
    for (auto* bytes : {&scratch_.nearCast, &scratch_.farCast, &scratch_.farEdge}) bytes->reserve(side * side);
    scratch_.pixels.reserve(side * side);
    // Scratch pictures get no whole shadows, and their source is never checked.
    Turn(source, angle, subX, subY, scratch_);
    return &scratch_;
  }
  const Source& kept = CheckedSource(plane, source);
  const bool known = found != entries_.end();
  if (!known) found = entries_.try_emplace(key).first;
  Entry& entry = found->second;
  if (!known || entry.version != kept.version) {
    bytes_ -= entry.Bytes();
    Turn(source, angle, subX, subY, entry.image);
    CastWholeShadows(entry.image);
    entry.version = kept.version;
    bytes_ += entry.Bytes();
  }
  entry.lastUse = frame_;
  return &entry.image;
}

void CTurnedImageCache::EndFrame() {
  ++frame_;
  const bool full = bytes_ > kMaxBytes;
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    const std::uint64_t unused = frame_ - entry->second.lastUse;
    // frame_ has already advanced, so an entry used in the frame just ended has unused 1 and
    // survives even when full. full is measured before any drop.
    if (unused > kKeptFrames || (full && unused > 1)) {
      bytes_ -= entry->second.Bytes();
      entry = entries_.erase(entry);
    } else {
      ++entry;
    }
  }
  // A plane is checked whenever one of its entries is used, so its pixels
  // go with the last of its entries.
  for (auto source = sources_.begin(); source != sources_.end();) {
    const std::uint64_t unused = frame_ - source->second.lastCheck;
    if (unused > kKeptFrames || (full && unused > 1)) {
      bytes_ -= source->second.pixels.size() * 4;
      source = sources_.erase(source);
    } else {
      ++source;
    }
  }
}

void CTurnedImageCache::Clear() {
  entries_.clear();
  sources_.clear();
  scratchFrame_ = kNoFrame;
  bytes_ = 0;
}

}  // namespace table
