/*
 * A resource cache whose entries each hold a SoundElement made when the list is read; the
 * element's sound is created by the factory on first demand and then kept. GetSound loads the id
 * and hands out that sound, or a fresh CNullSound when there is none.
 */
#include "sdk/sound/sound_cache.h"

namespace tamskGameSDK3rd {

namespace {

SoundElement* ElementOf(CacheEntry& entry) {
  // The cast holds because OnListEntry stores a SoundElement in every entry.
  return static_cast<SoundElement*>(entry.element.ElementAt(0));
}

}  // namespace

CSoundCache::~CSoundCache() {
  ReleaseAll();
  factory_ = counted_ptr<CSoundFactory>();
}

void CSoundCache::OnListEntry(CacheEntry& entry, int32_t id) {
  entry.element = counted_ptr<CacheElement>(new SoundElement(entry.name, id), true);
}

bool CSoundCache::IsCreated(CacheEntry& entry) {
  SoundElement* element = ElementOf(entry);
  // A failed open still stores a CNullSound, so the entry counts as created and the file is not
  // tried again.
  return element != nullptr && !element->sound.IsNull();
}

int CSoundCache::CreateElement(CacheEntry& entry) {
  SoundElement* element = ElementOf(entry);
  if (factory_.IsNull() || element == nullptr) {
    return -1;
  }
  // The factory opens the sound (once) and answers a CNullSound when that
  // fails.
  element->sound = factory_->CreateByFileName(element->name);
  return 0;
}

counted_ptr<ISound> CSoundCache::GetSound(int32_t id) {
  Load(id);
  counted_ptr<CacheEntry> entry;
  if (Find(id, entry) == 0) {
    SoundElement* element = ElementOf(*entry);
    if (element != nullptr && !element->sound.IsNull()) {
      return element->sound;
    }
  }
  // A new CNullSound per call; it is not stored in the cache.
  return counted_ptr<ISound>(new CNullSound, true);
}

}  // namespace tamskGameSDK3rd
