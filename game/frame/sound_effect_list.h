// CSoundEffectList: every sound effect of the game, played by slot number.
// A fixed slot table gives each slot a sound of the list file and a volume
// offset, so one sound can sound at several loudness steps; a master volume
// from 0 (silent) to 9 scales them all. The sounds come from an SDK sound
// cache filled from the list file, made when first played.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "sdk/core/counted_ptr.h"
#include "sdk/sound/sound_cache.h"
#include "sdk/sound/sound_factory.h"

namespace app {

// A slot number, 0 to kSoundEffectCount - 1.
using SoundEffectId = int;
inline constexpr int kSoundEffectCount = 134;

inline constexpr int kMaxMasterVolume = 9;

// How PlayPan places a sound.
enum SoundPan : int {
  PAN_CENTRE = 0,
  PAN_LOOP = 1,     // looping, centred
  PAN_LEFT = 2,
  PAN_QUIETER = 3,  // centred, 1 dB quieter: the seat opposite
  PAN_RIGHT = 4,
};

// One slot: a sound number of the list file and its volume offset in dB.
struct SoundEffectSlot {
  int32_t sound;
  int32_t offset_db;
};

const SoundEffectSlot& GetSoundEffectSlot(SoundEffectId id);

// The volume given to the sound interface (hundredths of a dB, 0 full,
// -10000 silent) of a slot's offset at a master volume, with an extra
// attenuation.
int32_t SoundEffectVolume(int master_volume, int32_t offset_db, int32_t extra);

class CSoundEffectList {
 public:
  static constexpr const char* kListFile = "param\\selist.txt";

  // Loads the list file into a cache whose sounds the factory makes, and
  // sets every slot's sound to its volume, centred, not looping. A missing
  // list or sound file gives silent slots.
  explicit CSoundEffectList(const tamskGameSDK3rd::counted_ptr<tamskGameSDK3rd::CSoundFactory>& factory,
                            const std::string& list_file = kListFile);
  CSoundEffectList(const CSoundEffectList&) = delete;
  CSoundEffectList& operator=(const CSoundEffectList&) = delete;

  // Plays the slot once, centred, from its start. A slot outside the table
  // plays nothing, and at master volume 0 nothing plays.
  void Play(SoundEffectId id) { PlayPan(id, PAN_CENTRE); }
  // Plays the slot placed by a SoundPan; any other value plays it centred.
  void PlayPan(SoundEffectId id, int pan);
  // Plays the slot from a table seat relative to the player: 0 the player
  // (centred), 1 right, 2 opposite (quieter), 3 left.
  void PlaySeat(SoundEffectId id, int seat);
  // Stops the slot, whatever the master volume.
  void Stop(SoundEffectId id);
  // Stops every slot played and not stopped since.
  void StopAll();

  int GetMasterVolume() const { return master_volume_; }
  // Held to 0 to 9.
  void SetMasterVolume(int volume);

 private:
  void Start(SoundEffectId id, int32_t extra, int32_t pan, bool loop);
  static bool IsSlot(SoundEffectId id) { return id >= 0 && id < kSoundEffectCount; }

  tamskGameSDK3rd::counted_ptr<tamskGameSDK3rd::CSoundFactory> factory_;
  tamskGameSDK3rd::CSoundCache cache_;
  int master_volume_ = kMaxMasterVolume;
  std::set<SoundEffectId> playing_;
};

// The process-wide list, made with the SDK's sound factory on first use on
// the application thread. DestroySoundEffectList ends it when the frame loop
// ends, before the sound devices close; no static destructor does. Its
// master volume outlives it: a list made again starts at the volume the last
// one had.
CSoundEffectList& GetSoundEffectList();
void DestroySoundEffectList();

// Sees every sound effect started, with the volume and pan given to its
// sound; a test harness records the game's sounds through it. Null: none.
using SoundEffectObserver = void (*)(SoundEffectId id, int32_t volume, int32_t pan);
void SetSoundEffectObserver(SoundEffectObserver observer);

void PlaySE(SoundEffectId id);
void PlaySEPan(SoundEffectId id, int pan);
void PlaySESeat(SoundEffectId id, int seat);
void StopSE(SoundEffectId id);
void StopAllSE();

}  // namespace app
