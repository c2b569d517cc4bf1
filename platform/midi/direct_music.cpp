// DirectMusic over our own sequencer: the performance owns one MIDI output
// (sequencer and synthesizer in a DirectSound device's mixer) and plays one
// primary segment at a time on it.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/kernel/com_object.h"
#include "platform/dmusic.h"
#include "platform/midi/midi_output.h"
#include "platform/audio/sound_mixer.h"

namespace {

using platform::ComObject;
using platform::MidiSong;

// One start of a segment on the performance.
struct Playback {
  // Compared by address only, in IsCurrent; the playback takes no reference on the segment.
  const IDirectMusicSegment* segment;
  // Kept so a segment state can still convert its position through this song's tempo map after
  // playback ends.
  std::shared_ptr<const MidiSong> song;
  bool live = true;          // still what the performance plays
  double stopped_micros = 0;  // where it stood when it stopped being live
};

// What a performance shares with the playbacks it started, which may
// outlive it.
struct PerformanceCore {
  // Null before Init and after CloseDown; every method that touches the sequencer checks it first.
  std::unique_ptr<platform::MidiOutput> output;
  std::shared_ptr<const MidiSong> tempo_song;  // music time converts through its tempo map
  // The live playback, or null when nothing plays; PlaySegment replaces it and StopCurrent clears
  // it.
  std::shared_ptr<Playback> current;
  // Clamped to the DMUS volume range; kept while no output is open and applied by Init.
  LONG master_volume = 0;

  // The current playback stops and keeps its position.
  void StopCurrent() {
    if (current == nullptr) return;
    if (output != nullptr) {
      // The position is read before Stop so that a stopped playback still answers where it stood.
      auto lock = output->Lock();
      current->stopped_micros = output->Sequencer().PositionMicros();
      output->Sequencer().Stop();
    }
    // Cleared before the core lets go, so segment states that still hold the playback read
    // stopped_micros from now on.
    current->live = false;
    current.reset();
  }

  // A live playback reads the sequencer under the output's lock; a stopped one, or one whose
  // output is gone, answers its frozen position.
  double PositionOf(const Playback& playback) {
    if (playback.live && output != nullptr) {
      auto lock = output->Lock();
      return output->Sequencer().PositionMicros();
    }
    return playback.stopped_micros;
  }
};

const platform::MidiTempoMap& DefaultTempo() {
  static const platform::MidiTempoMap tempo(DMUS_PPQ);
  return tempo;
}

MUSIC_TIME ToMusicTime(const platform::MidiTempoMap& tempo, double micros) {
  // Microseconds become a tick, then music time, rounded to the nearest whole unit.
  return static_cast<MUSIC_TIME>(std::llround(tempo.ToMusicTime(tempo.TickAt(micros))));
}

// A parsed song plus the repeat count and start point that PlaySegment hands to the sequencer.
class Segment final : public ComObject<IDirectMusicSegment> {
 public:
  explicit Segment(std::shared_ptr<const MidiSong> song) : song_(std::move(song)) {}

  const std::shared_ptr<const MidiSong>& Song() const { return song_; }
  DWORD Repeats() const { return repeats_; }
  // The start point in music time, turned into microseconds through the song's own tempo map.
  double StartMicros() const { return song_->tempo.MicrosAt(song_->tempo.FromMusicTime(start_)); }

  HRESULT GetLength(MUSIC_TIME* length) override {
    if (length == nullptr) return E_POINTER;
    *length = song_->length_music_time;
    return S_OK;
  }
  HRESULT SetRepeats(DWORD repeats) override {
    repeats_ = repeats;
    return S_OK;
  }
  HRESULT SetStartPoint(MUSIC_TIME start) override {
    // The start must fall inside the piece: with a length of 7680, 0 through 7679 are accepted and
    // 7680 is not.
    if (start < 0 || start >= song_->length_music_time) return E_INVALIDARG;
    start_ = start;
    return S_OK;
  }
  HRESULT SetParam(REFGUID type, DWORD, DWORD, MUSIC_TIME, void* param) override;

 protected:
  const IID& Identity() const override { return IID_IDirectMusicSegment; }

 private:
  std::shared_ptr<const MidiSong> song_;
  DWORD repeats_ = 0;
  MUSIC_TIME start_ = 0;
};

class SegmentState final : public ComObject<IDirectMusicSegmentState> {
 public:
  // Shares the core, so GetSeek keeps working after the performance itself is released.
  SegmentState(std::shared_ptr<PerformanceCore> core, std::shared_ptr<Playback> playback)
      : core_(std::move(core)), playback_(std::move(playback)) {}

  const std::shared_ptr<Playback>& Of() const { return playback_; }

  HRESULT GetSeek(MUSIC_TIME* seek) override {
    if (seek == nullptr) return E_POINTER;
    *seek = ToMusicTime(playback_->song->tempo, core_->PositionOf(*playback_));
    return S_OK;
  }

 protected:
  const IID& Identity() const override { return IID_IDirectMusicSegmentState; }

 private:
  std::shared_ptr<PerformanceCore> core_;
  std::shared_ptr<Playback> playback_;
};

class DirectMusic final : public ComObject<IDirectMusic> {
 protected:
  const IID& Identity() const override { return IID_IDirectMusic; }
};

class Performance final : public ComObject<IDirectMusicPerformance> {
 public:
  ~Performance() override { CloseDown(); }

  PerformanceCore& Core() { return *core_; }

  HRESULT Init(IDirectMusic** music, IDirectSound* sound, HWND) override {
    // A second Init while an output is open fails rather than replacing it.
    if (core_->output != nullptr) return E_FAIL;
    core_->output = platform::MidiOutput::Open(sound);
    if (core_->output == nullptr) return E_FAIL;
    // A volume set before Init is applied here, once there is a sequencer to take it.
    ApplyVolume();
    // A DirectMusic object is made only when the caller passes a slot that holds null.
    if (music != nullptr && *music == nullptr) {
      *music = new DirectMusic;
    }
    return S_OK;
  }

  HRESULT AddPort(IDirectMusicPort* port) override {
    if (core_->output == nullptr) return E_FAIL;
    // Only the default port (null) is accepted, and only after Init.
    return port == nullptr ? S_OK : E_INVALIDARG;
  }

  HRESULT PlaySegment(IDirectMusicSegment* segment, DWORD, std::int64_t, IDirectMusicSegmentState** state) override {
    // Only segments made by this file's Loader can play; any other pointer is refused.
    auto* ours = dynamic_cast<Segment*>(segment);
    if (ours == nullptr) return E_POINTER;
    if (core_->output == nullptr) return E_FAIL;
    // The previous playback stops first, recording its position for any state that still holds it.
    core_->StopCurrent();
    auto playback = std::make_shared<Playback>();
    playback->segment = segment;
    playback->song = ours->Song();
    {
      auto lock = core_->output->Lock();
      core_->output->Sequencer().Start(ours->Song(), ours->StartMicros(), ours->Repeats());
    }
    core_->tempo_song = ours->Song();
    core_->current = playback;
    if (state != nullptr) {
      *state = new SegmentState(core_, playback);
    }
    return S_OK;
  }

  HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME, DWORD) override {
    // The time and flags are ignored: the named playback stops at once, and naming one that is not
    // current does nothing.
    if (IsCurrent(segment, state)) {
      core_->StopCurrent();
    }
    return S_OK;
  }

  HRESULT IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) override {
    if (segment == nullptr && state == nullptr) return E_POINTER;
    // A named playback that is no longer current reports S_FALSE even while the sequencer plays
    // another.
    if (!IsCurrent(segment, state) || core_->output == nullptr) return S_FALSE;
    auto lock = core_->output->Lock();
    return core_->output->Sequencer().IsPlaying() ? S_OK : S_FALSE;
  }

  HRESULT MusicToReferenceTime(MUSIC_TIME time, REFERENCE_TIME* reference) override {
    if (reference == nullptr) return E_POINTER;
    const platform::MidiTempoMap& tempo = core_->tempo_song ? core_->tempo_song->tempo : DefaultTempo();
    *reference = std::llround(tempo.MicrosAt(tempo.FromMusicTime(time)) * 10);
    return S_OK;
  }

  HRESULT SetGlobalParam(REFGUID type, void* param, DWORD size) override {
    if (!(type == GUID_PerfMasterVolume)) return E_NOTIMPL;
    if (param == nullptr || size != sizeof(LONG)) return E_INVALIDARG;
    core_->master_volume = std::clamp(*static_cast<const LONG*>(param), DMUS_VOLUME_MIN, DMUS_VOLUME_MAX);
    ApplyVolume();
    return S_OK;
  }

  HRESULT GetGlobalParam(REFGUID type, void* param, DWORD size) override {
    if (!(type == GUID_PerfMasterVolume)) return E_NOTIMPL;
    if (param == nullptr || size != sizeof(LONG)) return E_INVALIDARG;
    *static_cast<LONG*>(param) = core_->master_volume;
    return S_OK;
  }

  HRESULT CloseDown() override {
    // Can run twice (the destructor calls it again); the core outlives this object while segment
    // states hold it.
    core_->StopCurrent();
    core_->output.reset();
    return S_OK;
  }

 protected:
  const IID& Identity() const override { return IID_IDirectMusicPerformance; }

 private:
  // Whether the current playback is the one named (by its state, its
  // segment, or both; null for both means any).
  bool IsCurrent(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) const {
    const std::shared_ptr<Playback>& current = core_->current;
    if (current == nullptr) return false;
    auto* ours = dynamic_cast<SegmentState*>(state);
    // A state not made here, or one for an earlier playback, never matches.
    if (state != nullptr && (ours == nullptr || ours->Of() != current)) return false;
    return segment == nullptr || current->segment == segment;
  }

  void ApplyVolume() {
    if (core_->output == nullptr) return;
    auto lock = core_->output->Lock();
    // Runs at Init and on each volume change, under the output's lock.
    core_->output->Sequencer().SetGain(static_cast<float>(platform::VolumeGain(core_->master_volume)));
  }

  std::shared_ptr<PerformanceCore> core_ = std::make_shared<PerformanceCore>();
};

// The MIDI-file type is accepted with nothing to do; Download makes this song the performance's
// tempo source and Unload clears it only if it is still this song.
HRESULT Segment::SetParam(REFGUID type, DWORD, DWORD, MUSIC_TIME, void* param) {
  if (type == GUID_StandardMIDIFile) return S_OK;
  if (!(type == GUID_Download) && !(type == GUID_Unload)) return E_NOTIMPL;
  // For Download and Unload the parameter is the performance, which must be one made here.
  auto* performance = dynamic_cast<Performance*>(static_cast<IDirectMusicPerformance*>(param));
  if (performance == nullptr) return E_POINTER;
  PerformanceCore& core = performance->Core();
  if (type == GUID_Download) {
    core.tempo_song = song_;
  } else if (core.tempo_song == song_) {
    core.tempo_song.reset();
  }
  return S_OK;
}

class Loader final : public ComObject<IDirectMusicLoader> {
 public:
  HRESULT GetObject(DMUS_OBJECTDESC* desc, REFIID interface_id, LPVOID* object) override {
    if (object == nullptr || desc == nullptr) return E_POINTER;
    *object = nullptr;
    if (desc->dwSize != sizeof(DMUS_OBJECTDESC) || !(desc->dwValidData & DMUS_OBJ_CLASS) ||
        !(desc->guidClass == CLSID_DirectMusicSegment)) {
      return E_INVALIDARG;
    }
    if (!(desc->dwValidData & DMUS_OBJ_MEMORY) || desc->pbMemData == nullptr || desc->llMemLength <= 0) {
      return E_NOTIMPL;  // only files in memory are loaded here
    }
    auto song = platform::ParseStandardMidiFile(desc->pbMemData, static_cast<std::size_t>(desc->llMemLength));
    if (song == nullptr) return E_FAIL;
    // The reference held since creation is dropped once QueryInterface has answered, so the
    // caller's result decides what is kept.
    auto* segment = new Segment(std::move(song));
    const HRESULT result = segment->QueryInterface(interface_id, object);
    segment->Release();
    return result;
  }
  HRESULT EnableCache(REFGUID, BOOL) override { return S_OK; }
  HRESULT ClearCache(REFGUID) override { return S_OK; }

 protected:
  const IID& Identity() const override { return IID_IDirectMusicLoader; }
};

template <class Object>
HRESULT CreateAs(REFIID interface_id, void** object) {
  // Same pattern as the loader: create, query for the asked interface, then drop the creation
  // reference.
  auto* created = new Object;
  const HRESULT result = created->QueryInterface(interface_id, object);
  created->Release();
  return result;
}

}  // namespace

namespace platform::detail {

HRESULT CreateDirectMusicPerformanceObject(REFIID interface_id, void** object) {
  AudioBackend* backend = Audio();
  // A performance needs an audio backend with a MIDI synthesizer; the loader needs neither.
  if (backend == nullptr || !MidiSynthAvailable(*backend)) return E_FAIL;
  return CreateAs<Performance>(interface_id, object);
}

HRESULT CreateDirectMusicLoaderObject(REFIID interface_id, void** object) {
  return CreateAs<Loader>(interface_id, object);
}

}  // namespace platform::detail
