// The sound-effect list made from a list file of arbitrary bytes, read from
// a memory block, then every slot played and stopped. The factory makes
// silent sounds, so no file or sound device is touched.
#include <cstdint>
#include <string>

#include "game/frame/sound_effect_list.h"
#include "sdk/file/memory_block.h"

using namespace tamskGameSDK3rd;

namespace {

class SilentFactory : public CSoundFactory {
 public:
  counted_ptr<ISound> CreateByFileName(const std::string&) override {
    return counted_ptr<ISound>(new CNullSound, true);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = RegisterMemoryBlock(data, static_cast<uint32_t>(size));
  {
    app::CSoundEffectList list(counted_ptr<CSoundFactory>(new SilentFactory, true), name);
    for (app::SoundEffectId id = 0; id < app::kSoundEffectCount; ++id) {
      list.PlaySeat(id, id % 5);
      if (id % 2 == 0) list.Stop(id);
    }
    list.StopAll();
  }
  UnregisterMemoryBlock(data);
  return 0;
}
