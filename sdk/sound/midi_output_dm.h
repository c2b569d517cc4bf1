// CMIDIOutputDM: a Standard MIDI file played as a DirectMusic segment on the
// factory's shared performance. Pause is Stop: both remember the position,
// and Resume continues from it once every Pause has been resumed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dmusic.h"
#include "sdk/file/file.h"
#include "sdk/sound/direct_music.h"
#include "sdk/sound/sound.h"

namespace tamskGameSDK3rd {

class CMIDIOutputDM : public ISound {
 public:
  // The device is the factory's and outlives the sound.
  explicit CMIDIOutputDM(CDirectMusic* device) : device_(device) {}
  ~CMIDIOutputDM() override { Close(); }
  CMIDIOutputDM(const CMIDIOutputDM&) = delete;
  CMIDIOutputDM& operator=(const CMIDIOutputDM&) = delete;

  // 0 opened; 1 the file cannot be read; 2 it is no MIDI file the loader
  // takes; 3, 4 the performance refused it.
  int Open(const std::string& name) override;
  int Close() override;
  // -2 nothing opened; 1 the performance did not start it.
  int Play() override;
  int Pause() override { return Stop(); }
  // -2 nothing opened; 1 the performance did not start it again.
  int Resume() override;
  int Stop() override;
  bool IsPlaying() override;
  int SetLoop(bool loop) override {
    loop_ = loop;
    return 0;
  }
  bool IsLoop() override { return loop_; }
  // Only moves a playing or paused sound: Play always starts at 0.
  int SetCurrentPos(int32_t milliseconds) override;
  // -2 not playing, -3 no position, -4 no time conversion.
  int32_t GetCurrentPos() override;
  // -2 nothing opened, -3 no length, -4 no time conversion.
  int32_t GetLength() override;
  // The performance's master volume, shared by every DirectMusic sound.
  int SetVolume(int32_t volume) override;
  int32_t GetVolume() override;
  int SetPan(int32_t) override { return -1; }
  int32_t GetPan() override { return 0; }
  SoundType GetType() override { return SOUND_MIDI_DM; }
  std::string GetFileName() override { return file_.GetName(); }

 private:
  // DirectMusic answers, and the shared device works (a device that failed
  // to start has no performance or loader to call).
  bool Usable() const;
  IDirectMusicPerformance* Performance() const { return device_->GetPerformance(); }
  // Plays the segment from the music time with the loop setting: 0, or 1
  // when the performance refuses.
  int Start(MUSIC_TIME from);
  void ReleaseState();
  // The milliseconds between music time 0 and the time; -4 when either
  // cannot be converted.
  int32_t Milliseconds(MUSIC_TIME time) const;

  CFile file_;
  MUSIC_TIME seek_ = 0;
  int32_t pause_depth_ = 0;
  bool loop_ = false;
  IDirectMusicSegment* segment_ = nullptr;
  IDirectMusicSegmentState* segment_state_ = nullptr;
  CDirectMusic* device_;
};

}  // namespace tamskGameSDK3rd
