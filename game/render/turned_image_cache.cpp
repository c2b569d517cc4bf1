#include "game/render/turned_image_cache.h"

#include <cstring>

namespace table {

std::size_t CTurnedImageCache::Entry::Bytes() const {
  return source.size() * 4 + image.pixels.size() * 4 + image.nearCast.size() + image.farCast.size() +
         image.farEdge.size() + image.nearShadow.size() + image.farShadow.size();
}

bool CTurnedImageCache::SameSource(const Entry& entry, const CLockedPixels& source) {
  if (entry.sourceWidth != source.Width() || entry.sourceHeight != source.Height()) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(source.Width()) * 4;
  for (int row = 0; row < source.Height(); ++row) {
    if (std::memcmp(&entry.source[static_cast<std::size_t>(row) * source.Width()], source.Row(row), rowBytes) != 0)
      return false;
  }
  return true;
}

void CTurnedImageCache::Turn(const CLockedPixels& source, int angle, int subX, int subY, TurnedImage& image) {
  // The whole turned box: later draws may want any piece of it.
  constexpr RECT kEverywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  TurnImage(source, angle, subX, subY, kEverywhere, image);
}

const TurnedImage* CTurnedImageCache::Find(CPlaneBase* plane, int angle, int subX, int subY, bool keep) {
  CLockedPixels source(plane);
  if (!source || source.Width() * source.Height() > kMaxSourcePixels) return nullptr;
  const Key key{plane, angle & 1023, subX & 0xFFFF, subY & 0xFFFF};
  auto found = entries_.find(key);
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
    Turn(source, angle, subX, subY, scratch_);
    return &scratch_;
  }
  const bool known = found != entries_.end();
  if (!known) found = entries_.try_emplace(key).first;
  Entry& entry = found->second;
  // The source is compared once a frame: pictures do not change while the
  // renderer draws a frame.
  if (!known || (entry.lastUse != frame_ && !SameSource(entry, source))) Keep(entry, source, angle, subX, subY);
  entry.lastUse = frame_;
  return &entry.image;
}

void CTurnedImageCache::Keep(Entry& entry, const CLockedPixels& source, int angle, int subX, int subY) {
  bytes_ -= entry.Bytes();
  entry.sourceWidth = source.Width();
  entry.sourceHeight = source.Height();
  entry.source.resize(static_cast<std::size_t>(source.Width()) * source.Height());
  for (int row = 0; row < source.Height(); ++row) {
    std::memcpy(&entry.source[static_cast<std::size_t>(row) * source.Width()], source.Row(row),
                static_cast<std::size_t>(source.Width()) * 4);
  }
  Turn(source, angle, subX, subY, entry.image);
  CastWholeShadows(entry.image);
  bytes_ += entry.Bytes();
}

void CTurnedImageCache::EndFrame() {
  ++frame_;
  const bool full = bytes_ > kMaxBytes;
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    const std::uint64_t unused = frame_ - entry->second.lastUse;
    if (unused > kKeptFrames || (full && unused > 1)) {
      bytes_ -= entry->second.Bytes();
      entry = entries_.erase(entry);
    } else {
      ++entry;
    }
  }
}

void CTurnedImageCache::Clear() {
  entries_.clear();
  scratchFrame_ = kNoFrame;
  bytes_ = 0;
}

}  // namespace table
