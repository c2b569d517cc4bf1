/*
 * Tests the MCI sequencer device that plays MIDI files through a headless audio backend run by a
 * manual clock. SetUp installs the backend and writes a valid two-second piece and a file that is
 * not MIDI into a new temporary folder; TearDown removes both. Open fills MCI_OPEN_PARMS and hands
 * back the device id that mciSendCommand wrote into it. The tests check which open requests
 * succeed, that a closed id is refused, and that having no backend is reported as a hardware
 * error. They also check that each command validates its parameter block.
 */
#include "platform/mci.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/files/file_system.h"
#include "tests/platform/headless_backends.h"
#include "tests/platform/manual_clock.h"
#include "tests/platform/midi/midi_fixtures.h"

namespace platform {
namespace {

class MciTest : public testing::Test {
 protected:
  void SetUp() override {
    UseAudioBackend(&audio_);
    std::random_device seed;
    // Two random numbers in the folder name keep concurrent runs from sharing a folder.
    folder_ = std::filesystem::temp_directory_path() / ("kv_mci_" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
    Write("a.mid", midi_fixtures::AsString(midi_fixtures::TwoSecondPiece()));
    Write("bad.mid", "not a MIDI file");
  }
  void TearDown() override {
    // Runs before the fixture, and with it `audio_`, is destroyed.
    ResetAudioBackend();
    std::filesystem::remove_all(folder_);
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  // The element name goes through FromHostPath rather than as the raw host path.
  std::string Path(const std::string& name) { return FromHostPath((folder_ / name).string()); }

  MCIERROR Open(const std::string& element, DWORD_PTR flags, LPCSTR type, MCIDEVICEID* id) {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = type;
    open.lpstrElementName = element.c_str();
    const MCIERROR result = mciSendCommand(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open));
    *id = open.wDeviceID;
    return result;
  }
  // With MCI_OPEN_TYPE_ID the device type field carries a numeric id cast to a pointer instead of
  // a string.
  static LPCSTR SequencerId() { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(MCI_DEVTYPE_SEQUENCER)); }
  static constexpr DWORD_PTR kById = MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID | MCI_OPEN_ELEMENT;

  ManualClock clock_;
  // Declared after `clock_` so the clock exists when the backend is built with it.
  headless::HeadlessAudio audio_{clock_};
  std::filesystem::path folder_;
};

TEST_F(MciTest, OnlyASequencerWithAReadableMidiFileOpens) {
  const struct {
    const char* what;
    std::string element;
    DWORD_PTR flags;
    LPCSTR type;
    MCIERROR result;
  } cases[] = {
      {"by type id", Path("a.mid"), kById, SequencerId(), 0},
      {"by type name", Path("a.mid"), MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, "Sequencer", 0},
      {"another device type", Path("a.mid"), MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, "waveaudio", MCIERR_INVALID_DEVICE_NAME},
      {"no element", Path("a.mid"), MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID, SequencerId(), MCIERR_MISSING_PARAMETER},
      {"missing file", Path("none.mid"), kById, SequencerId(), MCIERR_FILE_NOT_FOUND},
      {"not MIDI", Path("bad.mid"), kById, SequencerId(), MCIERR_INVALID_FILE},
  };
  for (const auto& c : cases) {
    MCIDEVICEID id = 0;
    EXPECT_EQ(Open(c.element, c.flags, c.type, &id), c.result) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(mciSendCommand(id, MCI_CLOSE, 0, 0), 0u) << c.what;
      // A second close of the same id shows the first one released it.
      EXPECT_EQ(mciSendCommand(id, MCI_CLOSE, 0, 0), MCIERR_INVALID_DEVICE_ID) << c.what;
    }
  }
  // Removing the backend after the cases leaves TearDown to reset it.
  UseAudioBackend(nullptr);
  MCIDEVICEID id = 0;
  EXPECT_EQ(Open(Path("a.mid"), kById, SequencerId(), &id), MCIERR_HARDWARE);  // nothing to sound it
}

TEST_F(MciTest, CommandsCheckTheirParameters) {
  MCIDEVICEID id = 0;
  ASSERT_EQ(Open(Path("a.mid"), kById, SequencerId(), &id), 0u);
  MCI_SET_PARMS set{};
  set.dwTimeFormat = 3;  // not milliseconds
  EXPECT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_TIME_FORMAT, reinterpret_cast<DWORD_PTR>(&set)), MCIERR_BAD_TIME_FORMAT);
  MCI_STATUS_PARMS status{};
  status.dwItem = 99;
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)),
            MCIERR_UNSUPPORTED_FUNCTION);
  // A null parameter block is refused before any item is read.
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, 0), MCIERR_NULL_PARAMETER_BLOCK);
  MCI_PLAY_PARMS play{};
  // The piece lasts 2000 ms, so 2001 is out of range while the seek to 1500 below is accepted.
  play.dwFrom = 2001;
  EXPECT_EQ(mciSendCommand(id, MCI_PLAY, MCI_FROM, reinterpret_cast<DWORD_PTR>(&play)), MCIERR_OUTOFRANGE);
  MCI_SEEK_PARMS seek{};
  seek.dwTo = 1500;
  EXPECT_EQ(mciSendCommand(id, MCI_SEEK, MCI_TO, reinterpret_cast<DWORD_PTR>(&seek)), 0u);
  status.dwItem = MCI_STATUS_POSITION;
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, reinterpret_cast<DWORD_PTR>(&status)), 0u);
  EXPECT_EQ(status.dwReturn, 1500u);
  // A command number the device does not recognise.
  EXPECT_EQ(mciSendCommand(id, 0x0899, 0, 0), MCIERR_UNRECOGNIZED_COMMAND);
  EXPECT_EQ(mciSendCommand(id, MCI_CLOSE, 0, 0), 0u);
}

}  // namespace
}  // namespace platform
