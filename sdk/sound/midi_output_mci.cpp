/*
 * Plays a MIDI file through the MCI sequencer, which opens files by name: Open puts the file on
 * disk, and the device opens only at the first Play, in millisecond time format. Play and Resume
 * ask MCI to notify the application window at the end. OnMessage, reached through the window hook
 * registered in the constructor, then restarts or stops the sound. Stop keeps the device position
 * in saved_position_, and pause_depth_ counts stops so that only the last matching Resume plays
 * from it again. Every device call goes through Command.
 */
#include "sdk/sound/midi_output_mci.h"

#include "sdk/core/app_manager.h"
#include "sdk/core/error_log.h"
#include "sdk/file/file_path.h"

namespace tamskGameSDK3rd {

CMIDIOutputMCI::CMIDIOutputMCI() { CAppManager::GetInstance()->AddHook(this); }

CMIDIOutputMCI::~CMIDIOutputMCI() {
  // Closed while still hooked, so the device is gone before the hook is removed.
  Close();
  CAppManager::GetInstance()->RemoveHook(this);
}

MCIERROR CMIDIOutputMCI::Command(UINT message, DWORD_PTR flags, void* parms) {
  // parms travels to MCI as an integer; MCI writes its results into the caller's structure.
  return mciSendCommand(device_, message, flags, reinterpret_cast<DWORD_PTR>(parms));
}

DWORD_PTR CMIDIOutputMCI::NotifyWindow() const {
  return reinterpret_cast<DWORD_PTR>(CAppManager::GetInstance()->GetHWnd());
}

int CMIDIOutputMCI::Open(const std::string& name) {
  Close();
  CErrorLog& log = CErrorLog::GetInstance();
  if (file_.Read(name) != 0) {
    log.Out("CMIDIOutputMCI::Openで読み込むファイルが無い %s", name.c_str());
    return 1;
  }
  if (file_.CreateTemporary(false) != 0) {
    log.Out("CMIDIOutputMCI::OpenでCreateTemporaryに失敗");
    return 2;
  }
  return 0;
}

int CMIDIOutputMCI::OpenDevice() {
  // The device opens once and is reused until Close.
  if (device_ != kNoDevice) return 0;
  const std::string element = MakeFullPath(file_.GetName());
  MCI_OPEN_PARMS open{};
  // With MCI_OPEN_TYPE_ID the device type travels as a numeric ID cast into the string field.
  open.lpstrDeviceType = reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(MCI_DEVTYPE_SEQUENCER));
  open.lpstrElementName = element.c_str();
  if (Command(MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_ELEMENT, &open) != 0) {
    CErrorLog::GetInstance().Out("CMIDIOutput::MIDIデバイスがオープンできない。");
    return 1;
  }
  device_ = open.wDeviceID;
  MCI_SET_PARMS set{};
  // Millisecond format makes every position and length here milliseconds, saved_position_ and seek
  // targets included.
  set.dwTimeFormat = MCI_FORMAT_MILLISECONDS;
  Command(MCI_SET, MCI_SET_TIME_FORMAT, &set);
  return 0;
}

int CMIDIOutputMCI::Close() {
  file_.Close();
  // Without an open device only the file is closed.
  if (device_ == kNoDevice) return 0;
  if (playing_) Stop();
  MCI_GENERIC_PARMS close{};
  if (Command(MCI_CLOSE, 0, &close) != 0) {
    CErrorLog::GetInstance().Out("CMIDIOutput::MIDIデバイスがクローズできない。");
    // A device that does not close stays recorded, so Close can be tried again.
    return 1;
  }
  device_ = kNoDevice;
  saved_position_ = 0;
  return 0;
}

int CMIDIOutputMCI::Play() { return Play(NotifyWindow()); }

int CMIDIOutputMCI::Play(DWORD_PTR window) {
  pause_depth_ = 0;
  if (OpenDevice() != 0) return 1;
  Stop();
  MCI_PLAY_PARMS play{};
  play.dwCallback = window;
  play.dwFrom = 0;
  // MCI_NOTIFY makes the end of the piece arrive as MM_MCINOTIFY at the window, where OnMessage
  // handles it.
  if (Command(MCI_PLAY, MCI_NOTIFY | MCI_FROM, &play) != 0) return 2;
  playing_ = true;
  return 0;
}

int CMIDIOutputMCI::Stop() {
  // A stop while paused deepens the pause; the first stop of a playing sound sets depth 1.
  if (pause_depth_ > 0) ++pause_depth_;
  if (device_ == kNoDevice) return 1;
  if (!playing_) return 0;
  pause_depth_ = 1;
  CErrorLog& log = CErrorLog::GetInstance();
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_POSITION;
  // The position is read before stopping, for Resume to continue from; an unreadable one makes it
  // start at 0.
  const bool known = Command(MCI_STATUS, MCI_STATUS_ITEM, &status) == 0;
  if (known) {
    saved_position_ = static_cast<int32_t>(status.dwReturn);
  } else {
    log.Out("CMIDIOutput::MIDIデバイスステータスが読み出せない。");
    saved_position_ = 0;
  }
  MCI_GENERIC_PARMS stop{};
  if (Command(MCI_STOP, 0, &stop) != 0) {
    log.Out("CMIDIOutput::MIDIデバイスが停止できない。");
    return 2;
  }
  // The device has stopped, whether or not its position was known.
  playing_ = false;
  return known ? 0 : 2;
}

int CMIDIOutputMCI::Resume() {
  if (pause_depth_ == 0) return 0;
  // Only depth 1 going to 0 plays; deeper pauses just count down.
  if (pause_depth_-- != 1) return 0;
  if (device_ == kNoDevice) return 1;
  if (playing_) return 0;
  MCI_PLAY_PARMS play{};
  play.dwCallback = NotifyWindow();
  // saved_position_ is already in milliseconds, the device's time format.
  play.dwFrom = static_cast<DWORD>(saved_position_);
  if (Command(MCI_PLAY, MCI_NOTIFY | MCI_FROM, &play) != 0) return 2;
  pause_depth_ = 0;
  playing_ = true;
  return 0;
}

int CMIDIOutputMCI::SetCurrentPos(int32_t milliseconds) {
  if (device_ == kNoDevice) return -1;
  MCI_SEEK_PARMS seek{};
  seek.dwCallback = NotifyWindow();
  seek.dwTo = static_cast<DWORD>(milliseconds);
  // MCI_WAIT returns only once the seek is done, so a following play starts from the new place.
  if (Command(MCI_SEEK, MCI_TO | MCI_WAIT, &seek) != 0) {
    CErrorLog::GetInstance().Out("Err SetCurrentPos");
    return -1;
  }
  if (!playing_) return 0;
  MCI_PLAY_PARMS play{};
  play.dwCallback = NotifyWindow();
  // Without MCI_FROM the play continues from where the seek left the device, and still notifies
  // the window.
  return Command(MCI_PLAY, MCI_NOTIFY, &play) != 0 ? 2 : 0;
}

int32_t CMIDIOutputMCI::Status(DWORD item, const char* failure) {
  if (device_ == kNoDevice) return -1;
  MCI_STATUS_PARMS status{};
  status.dwItem = item;
  if (Command(MCI_STATUS, MCI_STATUS_ITEM, &status) != 0) {
    CErrorLog::GetInstance().Out("%s", failure);
    return -1;
  }
  // dwReturn is narrowed to int32; positions and lengths are milliseconds.
  return static_cast<int32_t>(status.dwReturn);
}

int32_t CMIDIOutputMCI::GetCurrentPos() {
  return Status(MCI_STATUS_POSITION, "CMIDIOutputMCI::GetCurrentPosでMCI_STATUS(MCI_STATUS_POSITION)に失敗");
}

int32_t CMIDIOutputMCI::GetLength() {
  return Status(MCI_STATUS_LENGTH, "CMIDIOutputMCI::GetCurrentPosでMCI_STATUS(MCI_STATUS_LENGTH)に失敗");
}

LRESULT CMIDIOutputMCI::OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Only a successful end on this sound's own device counts: lparam carries the ID of the device
  // that finished.
  if (message != MM_MCINOTIFY || wparam != MCI_NOTIFY_SUCCESSFUL || device_ == kNoDevice ||
      lparam != static_cast<LPARAM>(device_)) {
    return 0;
  }
  if (loop_) {
    // The notification came to the application's window: the next goes
    // there too. (Asking the application registry here would take its lock
    // inside the window's hook-list lock, against the lock order.)
    Play(reinterpret_cast<DWORD_PTR>(window));
  } else {
    // Stop records the end position and clears playing_.
    Stop();
  }
  return 1;
}

}  // namespace tamskGameSDK3rd
