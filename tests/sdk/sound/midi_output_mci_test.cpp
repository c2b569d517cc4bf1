/*
 * Tests the MCI-backed MIDI sound: a piece that ends through the window's MM_MCINOTIFY message,
 * looping, paired pauses and resumes, Stop when device commands fail, a piece read out of an
 * archive into a temporary file, and a missing file. Most tests get the sound from a CSoundFactory
 * set to the MCI kind and move time with Run, which advances the manual clock, asks for the
 * position and pumps the window. ScriptedMCI wraps the sound so a test can learn the opened device
 * id and make chosen commands fail.
 */
#include "sdk/sound/midi_output_mci.h"

#include <gtest/gtest.h>

#include "data/packer/archive_packer.h"
#include "sdk/core/error_log.h"
#include "tests/sdk/core/error_log_capture.h"
#include "tests/sdk/sound/midi_output_fixture.h"

namespace tamskGameSDK3rd {
namespace {

// Sees the device id the sequencer opens with, and fails the commands it
// is told to.
class ScriptedMCI : public CMIDIOutputMCI {
 public:
  MCIDEVICEID opened = 0;
  bool status_fails = false;
  bool stop_fails = false;

 protected:
  // Fails MCI_STATUS or MCI_STOP before the base sees them when the matching flag is set, and
  // otherwise passes through, keeping the device id only from a successful MCI_OPEN so tests can
  // address notifications to the sequencer's own device.
  MCIERROR Command(UINT message, DWORD_PTR flags, void* parms) override {
    if ((message == MCI_STATUS && status_fails) || (message == MCI_STOP && stop_fails)) return MCIERR_HARDWARE;
    const MCIERROR result = CMIDIOutputMCI::Command(message, flags, parms);
    if (message == MCI_OPEN && result == 0) opened = static_cast<MCI_OPEN_PARMS*>(parms)->wDeviceID;
    return result;
  }
};

class MidiOutputMCITest : public MidiOutputTest {
 protected:
  void SetUp() override {
    MidiOutputTest::SetUp();
    // Makes MCI the first MIDI kind the factory tries, with the null kind after it.
    factory_.SetMIDITypes(SOUND_CREATE_MIDI_MCI, SOUND_CREATE_NULL);
  }
  counted_ptr<ISound> OpenPiece() {
    counted_ptr<ISound> sound = factory_.CreateByFileName("a.mid");
    EXPECT_EQ(sound->GetType(), SOUND_MIDI_MCI);
    return sound;
  }

  CSoundFactory factory_;
};

TEST_F(MidiOutputMCITest, APieceEndsStoppedAtItsEndThroughTheNotification) {
  counted_ptr<ISound> sound = OpenPiece();
  EXPECT_EQ(sound->GetLength(), -1);  // the sequencer opens at the first Play
  ASSERT_EQ(sound->Play(), 0);
  EXPECT_EQ(sound->GetLength(), 2000);
  Run(*sound, 1200);
  EXPECT_EQ(sound->GetCurrentPos(), 1200);
  EXPECT_TRUE(sound->IsPlaying());
  // 1200 + 900 = 2100 ms passes the 2000 ms end, so the end notification has been pumped and the
  // position reads the length, not 2100.
  Run(*sound, 900);
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_EQ(sound->GetCurrentPos(), 2000);
  // Play starts it again from 0.
  ASSERT_EQ(sound->Play(), 0);
  Run(*sound, 100);
  EXPECT_EQ(sound->GetCurrentPos(), 100);
}

TEST_F(MidiOutputMCITest, ALoopingPieceRestartsAtEachNotification) {
  counted_ptr<ISound> sound = OpenPiece();
  sound->SetLoop(true);
  ASSERT_EQ(sound->Play(), 0);
  for (int pass = 0; pass < 3; ++pass) {
    // Each pass moves exactly one length, so the notification restarts the piece and the position
    // is back at 0.
    Run(*sound, 2000);
    EXPECT_TRUE(sound->IsPlaying()) << pass;
    EXPECT_EQ(sound->GetCurrentPos(), 0) << pass;
  }
}

TEST_F(MidiOutputMCITest, OnlyTheSuccessfulEndOfItsOwnDeviceIsClaimed) {
  ScriptedMCI sound;
  ASSERT_EQ(sound.Open("a.mid"), 0);
  EXPECT_EQ(sound.OnMessage(hwnd(), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1), 0);  // no device yet
  ASSERT_EQ(sound.Play(), 0);
  const MCIDEVICEID id = sound.opened;
  ASSERT_NE(id, 0u);
  // Each case differs from the one that counts in a single field: another device, an aborted or
  // superseded end, or a message other than MM_MCINOTIFY; none is claimed and the sound keeps
  // playing.
  const struct {
    UINT message;
    WPARAM result;
    LPARAM device;
    LRESULT claimed;
  } cases[] = {
      {MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id + 1), 0},
      {MM_MCINOTIFY, MCI_NOTIFY_ABORTED, static_cast<LPARAM>(id), 0},
      {MM_MCINOTIFY, MCI_NOTIFY_SUPERSEDED, static_cast<LPARAM>(id), 0},
      {WM_USER, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id), 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SendMessageA(hwnd(), c.message, c.result, c.device), c.claimed);
    EXPECT_TRUE(sound.IsPlaying());
  }
  // Only a successful notification for its own device returns 1 and stops the sound.
  EXPECT_EQ(SendMessageA(hwnd(), MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)), 1);
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(MidiOutputMCITest, PausesAndResumesGoInPairs) {
  counted_ptr<ISound> sound = OpenPiece();
  EXPECT_EQ(sound->Pause(), 1);  // no sequencer yet
  ASSERT_EQ(sound->Play(), 0);
  Run(*sound, 400);
  // Pauses nest: two pauses need two resumes, and the 300 ms moved while paused are not counted,
  // so the position stays 400 until the second Resume.
  EXPECT_EQ(sound->Pause(), 0);
  EXPECT_EQ(sound->Pause(), 0);
  Run(*sound, 300);
  EXPECT_EQ(sound->GetCurrentPos(), 400);
  EXPECT_EQ(sound->Resume(), 0);
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_EQ(sound->Resume(), 0);
  EXPECT_TRUE(sound->IsPlaying());
  Run(*sound, 100);
  EXPECT_EQ(sound->GetCurrentPos(), 500);
  // After the seek, 1800 + 100 = 1900.
  EXPECT_EQ(sound->SetCurrentPos(1800), 0);
  Run(*sound, 100);
  EXPECT_EQ(sound->GetCurrentPos(), 1900);
  EXPECT_EQ(sound->SetCurrentPos(5000), -1);  // beyond the end
  // This sound has no volume control: both setting and reading give -1.
  EXPECT_EQ(sound->SetVolume(0), -1);
  EXPECT_EQ(sound->GetVolume(), -1);
}

// The device stops even when it cannot tell where it stood: the sound must
// then not go on claiming to play.
TEST_F(MidiOutputMCITest, StopClearsPlayingWhenTheDeviceStopped) {
  testing::ErrorLogCapture log;
  {
    ScriptedMCI sound;
    ASSERT_EQ(sound.Open("a.mid"), 0);
    ASSERT_EQ(sound.Play(), 0);
    sound.status_fails = true;
    sound.stop_fails = true;
    // Stop returns 2 when either the status read or the stop fails; IsPlaying is cleared only once
    // the stop command itself succeeds.
    EXPECT_EQ(sound.Stop(), 2);
    EXPECT_TRUE(sound.IsPlaying());  // it did not stop
    sound.stop_fails = false;
    EXPECT_EQ(sound.Stop(), 2);
    EXPECT_FALSE(sound.IsPlaying());
  }
  // The first Stop logs the failed status read and then the failed stop; the second logs only the
  // status read.
  const std::vector<std::string> expected = {
      "CMIDIOutput::MIDIデバイスステータスが読み出せない。", "CMIDIOutput::MIDIデバイスが停止できない。",
      "CMIDIOutput::MIDIデバイスステータスが読み出せない。"};
  EXPECT_EQ(log.lines(), expected);
}

TEST_F(MidiOutputMCITest, APieceInAnArchivePlaysFromATemporaryFile) {
  std::string image;
  std::string error;
  ASSERT_TRUE(kvdpack::BuildArchive({{"bgm\\a.mid", midi_fixtures::AsString(midi_fixtures::TwoSecondPiece())}},
                                    image, error))
      << error;
  Write("audio.kvd", image);
  // The name resolves to bgm\a.mid inside audio.kvd, and the sound's file name then points at a
  // temporary file holding the piece.
  counted_ptr<ISound> sound = factory_.CreateByFileName("audio\\bgm\\a.mid");
  ASSERT_EQ(sound->GetType(), SOUND_MIDI_MCI);
  const std::string temporary = sound->GetFileName();
  EXPECT_NE(temporary.find("TMK"), std::string::npos) << temporary;
  EXPECT_TRUE(FileExists(temporary));
  ASSERT_EQ(sound->Play(), 0);
  EXPECT_EQ(sound->GetLength(), 2000);
  // Close deletes the temporary file and drops the sequencer, so the position reads -1 and Play
  // has no file to open.
  EXPECT_EQ(sound->Close(), 0);
  EXPECT_FALSE(FileExists(temporary));
  EXPECT_EQ(sound->GetCurrentPos(), -1);
  EXPECT_EQ(sound->Play(), 1);  // nothing to open
}

TEST_F(MidiOutputMCITest, AMissingFileFailsToOpenWithItsText) {
  {
    testing::ErrorLogCapture log;
    CMIDIOutputMCI sound;
    EXPECT_EQ(sound.Open("missing.mid"), 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"CMIDIOutputMCI::Openで読み込むファイルが無い missing.mid"});
  }
  // Through the factory the same failed open gives a null sound instead.
  EXPECT_EQ(factory_.CreateByFileName("missing.mid")->GetType(), SOUND_NULL);
}

}  // namespace
}  // namespace tamskGameSDK3rd
