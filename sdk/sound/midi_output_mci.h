// CMIDIOutputMCI: a Standard MIDI file written to a file on disk (a
// temporary one for an archive member) and played by the MCI sequencer. The
// end of the piece arrives as MM_MCINOTIFY at the application's window,
// where the sound's hook restarts a looping piece or stops the sound. Pause
// is Stop: both remember the position, and Resume continues from it once
// every Pause has been resumed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/mci.h"
#include "sdk/core/window_hook.h"
#include "sdk/file/file.h"
#include "sdk/sound/sound.h"

namespace tamskGameSDK3rd {

class CMIDIOutputMCI : public ISound, public IWindowHook {
 public:
  static constexpr MCIDEVICEID kNoDevice = 0xFFFFFFFF;

  // Hooks the calling thread's application window.
  CMIDIOutputMCI();
  ~CMIDIOutputMCI() override;
  CMIDIOutputMCI(const CMIDIOutputMCI&) = delete;
  CMIDIOutputMCI& operator=(const CMIDIOutputMCI&) = delete;

  // 0 opened (the sequencer opens at the first Play); 1 the file cannot be
  // read; 2 it cannot be put on disk.
  int Open(const std::string& name) override;
  // 1 the sequencer did not close.
  int Close() override;
  // 1 the sequencer did not open; 2 it did not play.
  int Play() override;
  int Pause() override { return Stop(); }
  // 1 the sequencer is not open; 2 it did not play.
  int Resume() override;
  // 1 the sequencer is not open; 2 it did not report its position or did
  // not stop.
  int Stop() override;
  bool IsPlaying() override { return playing_; }
  int SetLoop(bool loop) override {
    loop_ = loop;
    return 0;
  }
  bool IsLoop() override { return loop_; }
  int SetCurrentPos(int32_t milliseconds) override;
  int32_t GetCurrentPos() override;
  int32_t GetLength() override;
  int SetVolume(int32_t) override { return -1; }
  int32_t GetVolume() override { return -1; }
  int SetPan(int32_t) override { return -1; }
  int32_t GetPan() override { return 0; }
  SoundType GetType() override { return SOUND_MIDI_MCI; }
  // The file the sequencer plays (the temporary file when one was made).
  std::string GetFileName() override { return file_.GetName(); }

  // The successful end of this sound's piece: a looping piece starts again,
  // another stops. 1 for that message, 0 for every other.
  LRESULT OnMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

 protected:
  // Sends one command to the sequencer device.
  virtual MCIERROR Command(UINT message, DWORD_PTR flags, void* parms);

 private:
  // 0 when the device is open; 1 when it cannot be opened.
  int OpenDevice();
  // Play, with the end reported to the window.
  int Play(DWORD_PTR window);
  // The device's position or length in milliseconds, or -1 (logged).
  int32_t Status(DWORD item, const char* failure);
  DWORD_PTR NotifyWindow() const;

  CFile file_;
  int32_t saved_position_ = 0;
  MCIDEVICEID device_ = kNoDevice;
  int32_t pause_depth_ = 0;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace tamskGameSDK3rd
