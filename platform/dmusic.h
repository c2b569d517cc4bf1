// DirectMusic as the MIDI sound is written against it: a performance that
// plays segments on a sequencer mixed into a DirectSound device, a loader
// that makes segments from Standard MIDI files in memory, the segments and
// the states of their playback. Times are music time (DMUS_PPQ ticks per
// quarter note) and reference time (100 ns units).
#pragma once

#include <cstdint>

#include "platform/com.h"
#include "platform/dsound.h"

using MUSIC_TIME = LONG;
using REFERENCE_TIME = std::int64_t;
using WCHAR = char16_t;

inline constexpr MUSIC_TIME DMUS_PPQ = 768;

inline constexpr DWORD DMUS_SEG_REPEAT_INFINITE = 0xFFFFFFFF;
inline constexpr DWORD DMUS_SEGF_DEFAULT = 1 << 14;

inline constexpr DWORD DMUS_OBJ_CLASS = 1 << 1;
inline constexpr DWORD DMUS_OBJ_LOADED = 1 << 9;
inline constexpr DWORD DMUS_OBJ_MEMORY = 1 << 10;

// The master volume: hundredths of a decibel, from -20000 to 2000.
inline constexpr LONG DMUS_VOLUME_MIN = -20000;
inline constexpr LONG DMUS_VOLUME_MAX = 2000;

// Identities of the classes, interfaces and parameters of this layer.
inline constexpr CLSID CLSID_DirectMusicPerformance = {
    0x6B2C1A01, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x01}};
inline constexpr CLSID CLSID_DirectMusicLoader = {
    0x6B2C1A01, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x02}};
inline constexpr CLSID CLSID_DirectMusicSegment = {
    0x6B2C1A01, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x03}};
inline constexpr IID IID_IDirectMusic = {
    0x6B2C1A02, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x01}};
inline constexpr IID IID_IDirectMusicPerformance = {
    0x6B2C1A02, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x02}};
inline constexpr IID IID_IDirectMusicLoader = {
    0x6B2C1A02, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x03}};
inline constexpr IID IID_IDirectMusicSegment = {
    0x6B2C1A02, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x04}};
inline constexpr IID IID_IDirectMusicSegmentState = {
    0x6B2C1A02, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x05}};
inline constexpr GUID GUID_DirectMusicAllTypes = {
    0x6B2C1A03, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x01}};
inline constexpr GUID GUID_StandardMIDIFile = {
    0x6B2C1A03, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x02}};
inline constexpr GUID GUID_Download = {
    0x6B2C1A03, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x03}};
inline constexpr GUID GUID_Unload = {
    0x6B2C1A03, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x04}};
inline constexpr GUID GUID_PerfMasterVolume = {
    0x6B2C1A03, 0x4D3E, 0x4F10, {0x9A, 0x61, 0x4B, 0x56, 0x00, 0x00, 0x00, 0x05}};

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct DMUS_VERSION {
  DWORD dwVersionMS;
  DWORD dwVersionLS;
};

class IStream;

// What the loader is asked for; dwValidData says which fields count.
struct DMUS_OBJECTDESC {
  DWORD dwSize;
  DWORD dwValidData;
  GUID guidObject;
  GUID guidClass;
  FILETIME ftDate;
  DMUS_VERSION vVersion;
  WCHAR wszName[64];
  WCHAR wszCategory[64];
  WCHAR wszFileName[260];
  std::int64_t llMemLength;
  BYTE* pbMemData;
  IStream* pStream;
};

class IDirectMusic : public IUnknown {};

// Only the default port exists; it is added by passing null.
class IDirectMusicPort : public IUnknown {};

class IDirectMusicSegmentState : public IUnknown {
 public:
  // Where the playback stands within the segment (the current repeat).
  virtual HRESULT GetSeek(MUSIC_TIME* seek) = 0;
};

class IDirectMusicSegment : public IUnknown {
 public:
  virtual HRESULT GetLength(MUSIC_TIME* length) = 0;
  // Further passes after the first: 0 plays once.
  virtual HRESULT SetRepeats(DWORD repeats) = 0;
  // Where the first pass starts; E_INVALIDARG outside the segment.
  virtual HRESULT SetStartPoint(MUSIC_TIME start) = 0;
  // GUID_StandardMIDIFile, GUID_Download and GUID_Unload (the parameter is
  // the performance); E_NOTIMPL for any other.
  virtual HRESULT SetParam(REFGUID type, DWORD group_bits, DWORD index, MUSIC_TIME time, void* param) = 0;
};

class IDirectMusicPerformance : public IUnknown {
 public:
  // Attaches the performance to the DirectSound device (one of its own when
  // null) with its synthesizer. A new IDirectMusic is handed out when
  // `music` points at null.
  virtual HRESULT Init(IDirectMusic** music, IDirectSound* sound, HWND window) = 0;
  virtual HRESULT AddPort(IDirectMusicPort* port) = 0;
  // Plays the segment as the primary segment, replacing the one playing.
  virtual HRESULT PlaySegment(IDirectMusicSegment* segment, DWORD flags, std::int64_t start_time,
                              IDirectMusicSegmentState** state) = 0;
  // Stops the given playback (or that of the segment; everything when both
  // are null).
  virtual HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME time,
                       DWORD flags) = 0;
  // S_OK while the playback (or the segment) plays, S_FALSE when not.
  virtual HRESULT IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) = 0;
  // Through the tempo map of the segment played or downloaded last
  // (120 beats per minute before any).
  virtual HRESULT MusicToReferenceTime(MUSIC_TIME time, REFERENCE_TIME* reference) = 0;
  // GUID_PerfMasterVolume, a LONG of 4 bytes.
  virtual HRESULT SetGlobalParam(REFGUID type, void* param, DWORD size) = 0;
  virtual HRESULT GetGlobalParam(REFGUID type, void* param, DWORD size) = 0;
  virtual HRESULT CloseDown() = 0;
};

class IDirectMusicLoader : public IUnknown {
 public:
  // A segment (class CLSID_DirectMusicSegment) from a Standard MIDI file in
  // memory (DMUS_OBJ_MEMORY). E_FAIL when the bytes are no such file.
  virtual HRESULT GetObject(DMUS_OBJECTDESC* desc, REFIID interface_id, LPVOID* object) = 0;
  // Objects made from memory are never cached here; both only answer S_OK.
  virtual HRESULT EnableCache(REFGUID class_id, BOOL enable) = 0;
  virtual HRESULT ClearCache(REFGUID class_id) = 0;
};

namespace platform::detail {
// The classes for CoCreateInstance. The performance cannot be made where no
// MIDI synthesizer could sound (no audio back end, or no soundfont for one
// that is heard).
HRESULT CreateDirectMusicPerformanceObject(REFIID interface_id, void** object);
HRESULT CreateDirectMusicLoaderObject(REFIID interface_id, void** object);
}  // namespace platform::detail
