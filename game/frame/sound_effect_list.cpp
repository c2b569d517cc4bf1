/*
 * Plays the game's sound effects by slot number through an SDK sound cache. A constexpr builder
 * fills the fixed slot table at compile time, and a static assertion checks that it holds exactly
 * kSoundEffectCount entries. Each play looks up the slot's sound, works out its volume from the
 * master volume, the slot's offset and an extra attenuation, reports the result to any observer,
 * and records the slot as playing until it is stopped. The process-wide list is made on first use
 * and held in a raw pointer; its master volume is saved when the list is destroyed.
 */
#include "game/frame/sound_effect_list.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <initializer_list>

#include "sdk/file/resource_cache.h"

namespace app {
namespace {

using tamskGameSDK3rd::CCountLimit;
using tamskGameSDK3rd::counted_ptr;
using tamskGameSDK3rd::CSoundFactory;
using tamskGameSDK3rd::ICacheLimit;
using tamskGameSDK3rd::ISound;

// The offset of every slot added without one.
constexpr int32_t kDefaultOffsetDb = -8;
constexpr int32_t kSilentVolume = -10000;
// Hundredths of a dB, so one dB quieter.
constexpr int32_t kQuieterExtra = -100;
constexpr int32_t kPanFullLeft = -10000;
constexpr int32_t kPanFullRight = 10000;
// The cache keeps at most 256 sounds by count.
constexpr int32_t kCachedSoundLimit = 256;

using SlotTable = std::array<SoundEffectSlot, kSoundEffectCount>;

class SlotTableBuilder {
 public:
  // Writes slots in call order; count_ is the next slot to fill.
  constexpr void Add(std::initializer_list<int32_t> sounds, int32_t offset_db = kDefaultOffsetDb) {
    for (const int32_t sound : sounds) table_[count_++] = {sound, offset_db};
  }
  constexpr void AddRange(int32_t first, int32_t last) {
    // Both ends are included: 100 to 134 gives 35 slots.
    for (int32_t sound = first; sound <= last; ++sound) Add({sound});
  }
  constexpr const SlotTable& Table() const { return table_; }
  constexpr int Count() const { return count_; }

 private:
  SlotTable table_{};
  int count_ = 0;
};

constexpr SlotTableBuilder BuildSlotTable() {
  SlotTableBuilder builder;
  // Slots 0-41: fourteen sounds, each at three loudness steps.
  for (const int32_t sound : {126, 127, 510, 502, 506, 518, 522, 514, 508, 500, 504, 516, 520, 512}) {
    // Sound 126 takes slots 0 to 2 at -30, -8 and -1 dB; at master volume 9 these play at -3000,
    // -800 and -100.
    for (const int32_t offset_db : {-30, -8, -1}) builder.Add({sound}, offset_db);
  }
  // Slot 42; the six sounds that follow take slots 43 to 48.
  builder.Add({302});
  builder.Add({200, 203, 205, 201, 204, 206});
  // Slots 49 to 83.
  builder.AddRange(100, 134);
  builder.AddRange(208, 215);
  builder.AddRange(308, 311);
  builder.Add({600, 601, 603, 605, 607, 608});
  builder.Add({701, 703, 705, 706, 708, 712, 715, 716, 718, 720, 721, 723, 724});
  // Slot 115, the only slot at -18 dB.
  builder.Add({729}, -18);
  builder.Add({730, 731, 732});
  // Slots 119 to 133, the last of the table.
  builder.AddRange(800, 814);
  return builder;
}

static_assert(BuildSlotTable().Count() == kSoundEffectCount, "every slot has a sound");
// Both calls are evaluated at compile time, so the table costs nothing at run time.
constexpr SlotTable kSlots = BuildSlotTable().Table();

// Table seats relative to the player, in turn order.
constexpr std::array<int, 4> kSeatPans = {PAN_CENTRE, PAN_RIGHT, PAN_QUIETER, PAN_LEFT};

CSoundEffectList* process_list = nullptr;
// The process list's master volume while no list exists: a list made again
// takes up the volume of the one before.
int process_master_volume = kMaxMasterVolume;
// Atomic, so the observer can be set and read from different threads without a data race.
std::atomic<SoundEffectObserver> sound_effect_observer{nullptr};

}  // namespace

// at() throws std::out_of_range outside 0 to 133, unlike Play, which ignores such ids.
const SoundEffectSlot& GetSoundEffectSlot(SoundEffectId id) { return kSlots.at(id); }

int32_t SoundEffectVolume(int master_volume, int32_t offset_db, int32_t extra) {
  // At master 9 with offset -8: 2700 - 800 - 2700 = -800. At master 1 with offset -30: 300 - 3000
  // - 2700 = -5400. Results below -10000 are held at -10000.
  return std::max(master_volume * 300 + offset_db * 100 - 2700 + extra, kSilentVolume);
}

CSoundEffectList::CSoundEffectList(const counted_ptr<CSoundFactory>& factory, const std::string& list_file)
    : factory_(factory) {
  cache_.SetLimit(counted_ptr<ICacheLimit>(new CCountLimit(kCachedSoundLimit), true));
  cache_.SetFactory(factory_);
  cache_.LoadListFile(list_file, true);
  for (const SoundEffectSlot& slot : kSlots) {
    counted_ptr<ISound> sound = cache_.GetSound(slot.sound);
    // master_volume_ is still 9 here; Start recomputes the volume on every play, so a later
    // SetMasterVolume takes effect from the next play.
    sound->SetVolume(SoundEffectVolume(master_volume_, slot.offset_db, 0));
    sound->SetPan(0);
    sound->SetLoop(false);
  }
}

void CSoundEffectList::Start(SoundEffectId id, int32_t extra, int32_t pan, bool loop) {
  // At master volume 0 nothing plays and nothing is recorded as playing.
  if (!IsSlot(id) || master_volume_ == 0) return;
  const SoundEffectSlot& slot = kSlots[id];
  counted_ptr<ISound> sound = cache_.GetSound(slot.sound);
  const int32_t volume = SoundEffectVolume(master_volume_, slot.offset_db, extra);
  // The observer sees the same volume and pan that the sound is given next.
  if (const SoundEffectObserver observer = sound_effect_observer.load()) observer(id, volume, pan);
  sound->SetVolume(volume);
  sound->SetPan(pan);
  sound->SetLoop(loop);
  sound->Play();
  // The set keeps each slot once, however often it is played.
  playing_.insert(id);
}

void CSoundEffectList::PlayPan(SoundEffectId id, int pan) {
  switch (pan) {
    case PAN_LOOP: return Start(id, 0, 0, true);
    case PAN_LEFT: return Start(id, 0, kPanFullLeft, false);
    // Centred with one dB more attenuation: -900 at master 9 with the default offset.
    case PAN_QUIETER: return Start(id, kQuieterExtra, 0, false);
    case PAN_RIGHT: return Start(id, 0, kPanFullRight, false);
    default: return Start(id, 0, 0, false);
  }
}

void CSoundEffectList::PlaySeat(SoundEffectId id, int seat) {
  // Seats outside 0 to 3 play centred.
  PlayPan(id, seat >= 0 && seat < static_cast<int>(kSeatPans.size()) ? kSeatPans[seat] : PAN_CENTRE);
}

void CSoundEffectList::Stop(SoundEffectId id) {
  if (!IsSlot(id)) return;
  cache_.GetSound(kSlots[id].sound)->Stop();
  // The slot is erased whether or not it was recorded.
  playing_.erase(id);
}

void CSoundEffectList::StopAll() {
  while (!playing_.empty()) Stop(*playing_.begin());
}

// 12 becomes 9 and -3 becomes 0; sounds already playing keep their volume.
void CSoundEffectList::SetMasterVolume(int volume) { master_volume_ = std::clamp(volume, 0, kMaxMasterVolume); }

void SetSoundEffectObserver(SoundEffectObserver observer) { sound_effect_observer = observer; }

// Made with the default list file, then given the master volume that the previous list left.
CSoundEffectList& GetSoundEffectList() {
  if (process_list == nullptr) {
    process_list = new CSoundEffectList(counted_ptr<CSoundFactory>(new CSoundFactory, true));
    process_list->SetMasterVolume(process_master_volume);
  }
  return *process_list;
}

void DestroySoundEffectList() {
  // With no list, the saved volume stays as it was and deleting null does nothing.
  if (process_list != nullptr) process_master_volume = process_list->GetMasterVolume();
  delete process_list;
  process_list = nullptr;
}

// Each wrapper makes the process list on first use.
void PlaySE(SoundEffectId id) { GetSoundEffectList().Play(id); }
void PlaySEPan(SoundEffectId id, int pan) { GetSoundEffectList().PlayPan(id, pan); }
void PlaySESeat(SoundEffectId id, int seat) { GetSoundEffectList().PlaySeat(id, seat); }
void StopSE(SoundEffectId id) { GetSoundEffectList().Stop(id); }
void StopAllSE() { GetSoundEffectList().StopAll(); }

}  // namespace app
