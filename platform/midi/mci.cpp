// The MCI sequencer: each open device plays one file through a MIDI output
// of its own. Devices live in a process-wide table; commands on them are
// serialised by the table's lock.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/mci.h"
#include "platform/midi/midi_output.h"
#include "platform/user32.h"

namespace {

// One open sequencer: its song, its own MIDI output, and the position and notification state the
// end handler shares with commands.
struct SequencerDevice {
  MCIDEVICEID id = 0;
  std::shared_ptr<const platform::MidiSong> song;
  // Guarded by the output's lock: the end of the piece is seen while the
  // mixer runs the sequencer.
  double stopped_micros = 0;     // the position while not playing
  HWND notify_window = nullptr;  // a play waiting to report its end
  // Last, so that it goes first: the sequencer's end handler uses the rest.
  std::unique_ptr<platform::MidiOutput> output;

  // While playing the sequencer's clock counts; otherwise the position where it stopped, was
  // seeked to or ended.
  double PositionMicros() {
    auto lock = output->Lock();
    return output->Sequencer().IsPlaying() ? output->Sequencer().PositionMicros() : stopped_micros;
  }

  // Under the output's lock. Ends a waiting notification with `result`.
  void Notify(WPARAM result) {
    // Each notification is posted at most once: the window is cleared after posting.
    if (notify_window != nullptr) {
      PostMessageA(notify_window, MM_MCINOTIFY, result, static_cast<LPARAM>(id));
      notify_window = nullptr;
    }
  }

  void Stop(WPARAM notification) {
    auto lock = output->Lock();
    // The position is taken only from a running sequencer, so stopping twice keeps the first
    // stop's position.
    if (output->Sequencer().IsPlaying()) {
      stopped_micros = output->Sequencer().PositionMicros();
      output->Sequencer().Stop();
    }
    Notify(notification);
  }
};

// Ids start at 1 and only grow, so a closed device's id is never handed out again.
struct DeviceTable {
  std::mutex mutex;
  std::map<MCIDEVICEID, std::unique_ptr<SequencerDevice>> devices;
  MCIDEVICEID next_id = 1;
};

DeviceTable& Devices() {
  static DeviceTable table;
  return table;
}

// Rounded to the nearest millisecond, halves away from zero: 2500 microseconds give 3.
DWORD Milliseconds(double micros) { return static_cast<DWORD>(std::llround(micros / 1000)); }

// Read in 16 KiB chunks; false when the file cannot be opened or a read fails.
bool ReadWholeFile(const char* windows_path, std::vector<std::uint8_t>& bytes) {
  FILE* file = platform::OpenFile(windows_path, "rb");
  if (file == nullptr) return false;
  std::uint8_t chunk[16384];
  std::size_t read;
  while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + read);
  }
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

// With MCI_OPEN_TYPE_ID the low word of the pointer is the type id; otherwise the name is matched
// without regard to case.
bool IsSequencerType(DWORD_PTR flags, LPCSTR type) {
  if (!(flags & MCI_OPEN_TYPE) || type == nullptr) return false;
  if (flags & MCI_OPEN_TYPE_ID) {
    return LOWORD(reinterpret_cast<std::uintptr_t>(type)) == MCI_DEVTYPE_SEQUENCER;
  }
  std::string name(type);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "sequencer";
}

// Checks type, element, file, song and output in that order; on any failure nothing enters the
// table and no id is spent.
MCIERROR Open(DeviceTable& table, DWORD_PTR flags, MCI_OPEN_PARMS* parms) {
  if (!IsSequencerType(flags, parms->lpstrDeviceType)) return MCIERR_INVALID_DEVICE_NAME;
  if (!(flags & MCI_OPEN_ELEMENT) || parms->lpstrElementName == nullptr) return MCIERR_MISSING_PARAMETER;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(parms->lpstrElementName, bytes)) return MCIERR_FILE_NOT_FOUND;
  auto device = std::make_unique<SequencerDevice>();
  device->song = platform::ParseStandardMidiFile(bytes.data(), bytes.size());
  if (device->song == nullptr) return MCIERR_INVALID_FILE;
  device->output = platform::MidiOutput::Open(nullptr);
  if (device->output == nullptr) return MCIERR_HARDWARE;
  device->id = table.next_id++;
  SequencerDevice* raw = device.get();
  {
    auto lock = device->output->Lock();
    // Runs when the sequencer reaches the end, under the output's lock: the position is pinned at
    // the end and a waiting play reports success; raw stays valid because output is destroyed
    // before the other fields.
    device->output->Sequencer().SetOnEnd([raw] {
      raw->stopped_micros = raw->song->length_micros;
      raw->Notify(MCI_NOTIFY_SUCCESSFUL);
    });
  }
  parms->wDeviceID = device->id;
  table.devices[device->id] = std::move(device);
  return 0;
}

MCIERROR Play(SequencerDevice& device, DWORD_PTR flags, const MCI_PLAY_PARMS* parms) {
  if (flags & MCI_TO) return MCIERR_UNSUPPORTED_FUNCTION;
  // Without MCI_FROM the play resumes where the device stands; dwFrom is in milliseconds, so 2500
  // becomes 2,500,000 microseconds, and exactly the length is accepted.
  double from = device.PositionMicros();
  if (flags & MCI_FROM) {
    if (parms == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
    from = parms->dwFrom * 1000.0;
    if (from > device.song->length_micros) return MCIERR_OUTOFRANGE;
  }
  auto lock = device.output->Lock();
  if (flags & MCI_NOTIFY) {
    // A play waiting to report is superseded before the new window is stored; a play without
    // MCI_NOTIFY leaves the old one waiting.
    device.Notify(MCI_NOTIFY_SUPERSEDED);
    device.notify_window = parms != nullptr ? reinterpret_cast<HWND>(parms->dwCallback) : nullptr;
  }
  device.output->Sequencer().Start(device.song, from, 0);
  return 0;
}

// MCI_TO wins over MCI_SEEK_TO_START; either leaves the device stopped at the new position, and
// any waiting play is aborted.
MCIERROR Seek(SequencerDevice& device, DWORD_PTR flags, const MCI_SEEK_PARMS* parms) {
  double to = 0;
  if (flags & MCI_TO) {
    if (parms == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
    to = parms->dwTo * 1000.0;
    if (to > device.song->length_micros) return MCIERR_OUTOFRANGE;
  } else if (!(flags & MCI_SEEK_TO_START)) {
    return MCIERR_MISSING_PARAMETER;
  }
  device.Stop(MCI_NOTIFY_ABORTED);
  auto lock = device.output->Lock();
  // Set under the lock because the end handler writes the same field.
  device.stopped_micros = to;
  return 0;
}

MCIERROR Status(SequencerDevice& device, DWORD_PTR flags, MCI_STATUS_PARMS* parms) {
  if (parms == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
  switch (parms->dwItem) {
    case MCI_STATUS_POSITION:
      parms->dwReturn = Milliseconds(device.PositionMicros());
      return 0;
    case MCI_STATUS_LENGTH:
      parms->dwReturn = Milliseconds(device.song->length_micros);
      return 0;
    default:
      return MCIERR_UNSUPPORTED_FUNCTION;
  }
}

// Only the millisecond time format is accepted; other settings are accepted and ignored.
MCIERROR Set(DWORD_PTR flags, const MCI_SET_PARMS* parms) {
  if (parms == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  if ((flags & MCI_SET_TIME_FORMAT) && parms->dwTimeFormat != MCI_FORMAT_MILLISECONDS) {
    return MCIERR_BAD_TIME_FORMAT;
  }
  return 0;
}

// A command other than a notifying play reports at once.
void NotifyDone(DWORD_PTR flags, DWORD_PTR param, MCIDEVICEID id) {
  // Needs both MCI_NOTIFY and a parameter block whose callback names a window.
  if (!(flags & MCI_NOTIFY) || param == 0) return;
  const auto window = reinterpret_cast<HWND>(reinterpret_cast<const MCI_GENERIC_PARMS*>(param)->dwCallback);
  if (window != nullptr) {
    PostMessageA(window, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id));
  }
}

}  // namespace

MCIERROR mciSendCommandA(MCIDEVICEID id, UINT message, DWORD_PTR flags, DWORD_PTR param) {
  DeviceTable& table = Devices();
  // The table's lock is held for the whole command, with the output's lock taken inside it.
  std::lock_guard guard(table.mutex);
  if (message == MCI_OPEN) {
    if (param == 0) return MCIERR_NULL_PARAMETER_BLOCK;
    auto* parms = reinterpret_cast<MCI_OPEN_PARMS*>(param);
    const MCIERROR result = Open(table, flags, parms);
    if (result == 0) NotifyDone(flags, param, parms->wDeviceID);
    return result;
  }
  const auto found = table.devices.find(id);
  if (found == table.devices.end()) return MCIERR_INVALID_DEVICE_ID;
  SequencerDevice& device = *found->second;
  MCIERROR result;
  switch (message) {
    case MCI_PLAY:
      // Returns directly: a notifying play reports later, through the end handler or a stop, never
      // at once.
      return Play(device, flags, reinterpret_cast<const MCI_PLAY_PARMS*>(param));
    case MCI_STOP:
      device.Stop(MCI_NOTIFY_ABORTED);
      result = 0;
      break;
    case MCI_SEEK:
      result = Seek(device, flags, reinterpret_cast<const MCI_SEEK_PARMS*>(param));
      break;
    case MCI_STATUS:
      result = Status(device, flags, reinterpret_cast<MCI_STATUS_PARMS*>(param));
      break;
    case MCI_SET:
      result = Set(flags, reinterpret_cast<const MCI_SET_PARMS*>(param));
      break;
    case MCI_CLOSE:
      // Stopping before erasing sends a waiting play MCI_NOTIFY_ABORTED; the erase then destroys
      // the device, output first.
      device.Stop(MCI_NOTIFY_ABORTED);
      table.devices.erase(found);
      result = 0;
      break;
    default:
      return MCIERR_UNRECOGNIZED_COMMAND;
  }
  if (result == 0) NotifyDone(flags, param, id);
  return result;
}
