// CSoundCache: the resource cache whose resources are sounds made by a sound
// factory from the names of a list file, handed out by number.
#pragma once

#include <string>

#include "sdk/core/counted_ptr.h"
#include "sdk/file/cycle_counter.h"
#include "sdk/file/resource_cache.h"
#include "sdk/sound/sound.h"
#include "sdk/sound/sound_factory.h"

namespace tamskGameSDK3rd {

struct SoundElement : public CacheElement {
  SoundElement(const std::string& element_name, int32_t element_id) : name(element_name), id(element_id) {}
  std::string name;
  counted_ptr<ISound> sound;  // empty until created
  CCycleCounter counter{0, 0, 2147483647, 1};
  int32_t id;
};

class CSoundCache : public CResourceCache {
 public:
  CSoundCache() = default;
  // The sounds go before the factory that made them.
  ~CSoundCache() override;

  void SetFactory(const counted_ptr<CSoundFactory>& factory) { factory_ = factory; }
  counted_ptr<CSoundFactory> GetFactory() { return factory_; }
  // The sound of the id, made when first asked for; a CNullSound for an
  // unknown id or one whose sound could not be made. Never empty.
  counted_ptr<ISound> GetSound(int32_t id);

 protected:
  // -1 without a factory, else 0; a file that cannot be opened gives a
  // CNullSound.
  int CreateElement(CacheEntry& entry) override;
  bool IsCreated(CacheEntry& entry) override;
  void OnListEntry(CacheEntry& entry, int32_t id) override;

 private:
  counted_ptr<CSoundFactory> factory_;
};

}  // namespace tamskGameSDK3rd
