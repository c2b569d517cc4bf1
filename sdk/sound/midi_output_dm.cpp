/*
 * Plays one Standard MIDI file through the shared DirectMusic performance. Open hands the file
 * image to the loader as a segment and downloads its instruments to the performance. Play, Stop
 * and Resume drive a segment state that PlaySegment hands out and each stop releases. seek_
 * carries the music-time position from a stop to the next start, and pause_depth_ counts stops so
 * that only the last matching Resume starts again. Positions and lengths reach callers as
 * milliseconds converted through the performance.
 */
#include "sdk/sound/midi_output_dm.h"

#include <cstring>

#include "sdk/core/error_log.h"
#include "sdk/sound/sound_factory.h"

namespace tamskGameSDK3rd {

namespace {

constexpr DWORD kAllTrackGroups = 0xFFFFFFFF;

}  // namespace

bool CMIDIOutputDM::Usable() const {
  return IsDirectMusicUsable() && device_ != nullptr && device_->GetState() == 0;
}

int CMIDIOutputDM::Open(const std::string& name) {
  if (!Usable()) return -1;
  Close();
  if (file_.Read(name) != 0) {
    CErrorLog::GetInstance().Out("CMIDIOutputDM::Openで読み込むファイルが無い %s", name.c_str());
    return 1;
  }
  DMUS_OBJECTDESC desc;
  std::memset(&desc, 0, sizeof desc);
  desc.dwSize = sizeof desc;
  desc.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_LOADED | DMUS_OBJ_MEMORY;
  desc.guidClass = CLSID_DirectMusicSegment;
  desc.pbMemData = reinterpret_cast<BYTE*>(file_.GetMemory());
  desc.llMemLength = file_.GetSize();
  void* segment = nullptr;
  // On failure segment_ stays null, which Play and Resume report as -2.
  if (FAILED(device_->GetLoader()->GetObject(&desc, IID_IDirectMusicSegment, &segment))) {
    segment_ = nullptr;
    return 2;
  }
  segment_ = static_cast<IDirectMusicSegment*>(segment);
  // The segment is marked as a Standard MIDI file before its instruments are downloaded; on either
  // failure the segment stays held until Close.
  if (FAILED(segment_->SetParam(GUID_StandardMIDIFile, kAllTrackGroups, 0, 0, Performance()))) return 3;
  if (FAILED(segment_->SetParam(GUID_Download, kAllTrackGroups, 0, 0, Performance()))) return 4;
  return 0;
}

int CMIDIOutputDM::Close() {
  file_.Close();
  Stop();
  ReleaseState();
  if (segment_ != nullptr) {
    // The cache is cleared and the instruments unloaded before the segment's reference is dropped.
    device_->GetLoader()->ClearCache(CLSID_DirectMusicSegment);
    segment_->SetParam(GUID_Unload, kAllTrackGroups, 0, 0, Performance());
    segment_->Release();
    segment_ = nullptr;
  }
  return 0;
}

void CMIDIOutputDM::ReleaseState() {
  if (segment_state_ != nullptr) {
    segment_state_->Release();
    segment_state_ = nullptr;
  }
}

int CMIDIOutputDM::Start(MUSIC_TIME from) {
  // Repeats and start point are set on the segment before PlaySegment starts it.
  segment_->SetRepeats(loop_ ? DMUS_SEG_REPEAT_INFINITE : 0);
  segment_->SetStartPoint(from);
  // A playback that ended by itself is still held; it makes way for the new.
  ReleaseState();
  return FAILED(Performance()->PlaySegment(segment_, DMUS_SEGF_DEFAULT, 0, &segment_state_)) ? 1 : 0;
}

int CMIDIOutputDM::Play() {
  if (!Usable()) return -1;
  if (segment_ == nullptr) return -2;
  pause_depth_ = 0;
  Stop();
  seek_ = 0;
  return Start(0);
}

int CMIDIOutputDM::Stop() {
  if (!Usable()) return -1;
  // A stop while already paused deepens the pause; a stop of a playing sound sets depth 1.
  // Example: Pause, Pause gives depth 2, and only the second Resume plays again. A stop of an
  // idle, unpaused sound leaves depth 0, so Resume then does nothing.
  if (pause_depth_ > 0) ++pause_depth_;
  if (!IsPlaying()) return 0;
  pause_depth_ = 1;
  if (segment_ != nullptr && segment_state_ != nullptr) {
    Performance()->Stop(segment_, segment_state_, 0, 0);
    // The stopped state still answers its seek, which Resume starts from; if it does not answer,
    // playback restarts at 0.
    if (FAILED(segment_state_->GetSeek(&seek_))) seek_ = 0;
    ReleaseState();
  }
  return 0;
}

int CMIDIOutputDM::Resume() {
  if (!Usable()) return -1;
  if (segment_ == nullptr) return -2;
  if (pause_depth_ == 0) return 0;
  // The post-decrement compares the old depth: only depth 1 going to 0 restarts, and not while
  // already playing.
  if (pause_depth_-- != 1 || IsPlaying()) return 0;
  // Depth is 0 by now, so this Stop adds no pause.
  Stop();
  return Start(seek_);
}

bool CMIDIOutputDM::IsPlaying() {
  if (!Usable() || segment_state_ == nullptr) return false;
  return Performance()->IsPlaying(segment_, segment_state_) == S_OK;
}

int CMIDIOutputDM::SetCurrentPos(int32_t milliseconds) {
  if (!Usable() || segment_ == nullptr) return -1;
  const int32_t length = GetLength();
  MUSIC_TIME music_length = 0;
  segment_->GetLength(&music_length);
  if (length <= 0) return -2;
  // Pausing first lets Stop record its own seek before the new one replaces it; on an already
  // paused sound the Pause and Resume cancel out, and it stays paused at the new place.
  Pause();
  // Milliseconds scale linearly into music time: a 4000 ms segment of 7680 ticks sought to 1000 ms
  // gives 1920.
  seek_ = static_cast<MUSIC_TIME>(static_cast<int64_t>(music_length) * milliseconds / length);
  Resume();
  return 0;
}

int32_t CMIDIOutputDM::Milliseconds(MUSIC_TIME time) const {
  REFERENCE_TIME at = 0;
  REFERENCE_TIME origin = 0;
  if (FAILED(Performance()->MusicToReferenceTime(time, &at)) ||
      FAILED(Performance()->MusicToReferenceTime(0, &origin))) {
    return -4;
  }
  // Reference time counts 100 ns units and is absolute, so the conversion of time 0 is subtracted.
  // Example: 25000000 minus 5000000 gives 2000 ms.
  return static_cast<int32_t>((at - origin) / 10000);
}

int32_t CMIDIOutputDM::GetCurrentPos() {
  if (!Usable()) return -1;
  // No segment state means not playing: every stop and Close releases it.
  if (segment_state_ == nullptr) return -2;
  MUSIC_TIME seek = 0;
  if (FAILED(segment_state_->GetSeek(&seek))) return -3;
  return Milliseconds(seek);
}

int32_t CMIDIOutputDM::GetLength() {
  if (!Usable()) return -1;
  if (segment_ == nullptr) return -2;
  MUSIC_TIME length = 0;
  if (FAILED(segment_->GetLength(&length))) return -3;
  return Milliseconds(length);
}

int CMIDIOutputDM::SetVolume(int32_t volume) {
  if (!Usable()) return -1;
  LONG value = volume;
  Performance()->SetGlobalParam(GUID_PerfMasterVolume, &value, sizeof value);
  return 0;
}

int32_t CMIDIOutputDM::GetVolume() {
  if (!Usable()) return -1;
  LONG value = 0;
  if (FAILED(Performance()->GetGlobalParam(GUID_PerfMasterVolume, &value, sizeof value))) return -1;
  return value;
}

}  // namespace tamskGameSDK3rd
