#include "sdk/sound/midi_output_dm.h"

#include <gtest/gtest.h>

#include "tests/sdk/sound/midi_output_fixture.h"

namespace tamskGameSDK3rd {
namespace {

using MidiOutputDMTest = MidiOutputTest;

TEST_F(MidiOutputDMTest, PlaysPausesAndResumesWhereItStopped) {
  CSoundFactory factory;
  counted_ptr<ISound> sound = factory.CreateByFileName("a.mid");
  ASSERT_EQ(sound->GetType(), SOUND_MIDI_DM);
  EXPECT_EQ(sound->GetLength(), 2000);  // through the tempo change
  EXPECT_EQ(sound->GetCurrentPos(), -2);
  ASSERT_EQ(sound->Play(), 0);
  clock_.Advance(500);
  EXPECT_EQ(sound->GetCurrentPos(), 500);

  // Two pauses need two resumes; the position is the first pause's.
  EXPECT_EQ(sound->Pause(), 0);
  EXPECT_EQ(sound->Pause(), 0);
  EXPECT_FALSE(sound->IsPlaying());
  clock_.Advance(300);
  EXPECT_EQ(sound->Resume(), 0);
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_EQ(sound->Resume(), 0);
  EXPECT_TRUE(sound->IsPlaying());
  clock_.Advance(250);
  EXPECT_EQ(sound->GetCurrentPos(), 750);
  clock_.Advance(1300);
  EXPECT_FALSE(sound->IsPlaying());  // ended without loop
  EXPECT_EQ(sound->Resume(), 0);     // nothing paused
  EXPECT_FALSE(sound->IsPlaying());
}

// The position maps to music time in proportion to the length, which is
// exact for a piece in one tempo. On a stopped sound it has no lasting
// effect: Play starts at 0.
TEST_F(MidiOutputDMTest, SetCurrentPosMovesAPlayingPiece) {
  midi_fixtures::Track track;
  track.Tempo(0, 500000).Event(0, {0x90, 60, 100}).Event(960, {0x80, 60, 0}).End(960);
  Write("steady.mid", midi_fixtures::AsString(midi_fixtures::File(0, 480, {track})));
  CSoundFactory factory;
  counted_ptr<ISound> sound = factory.CreateByFileName("steady.mid");
  EXPECT_EQ(sound->SetCurrentPos(1500), 0);
  EXPECT_FALSE(sound->IsPlaying());
  ASSERT_EQ(sound->Play(), 0);
  EXPECT_EQ(sound->GetCurrentPos(), 0);
  EXPECT_EQ(sound->SetCurrentPos(1500), 0);
  EXPECT_EQ(sound->GetCurrentPos(), 1500);
  clock_.Advance(400);
  EXPECT_NEAR(sound->GetCurrentPos(), 1900, 1);  // music time steps are 0.65 ms here
}

TEST_F(MidiOutputDMTest, ALoopingPieceStartsAgainFromTheBeginning) {
  CSoundFactory factory;
  counted_ptr<ISound> sound = factory.CreateByFileName("a.mid");
  sound->SetLoop(true);
  ASSERT_EQ(sound->Play(), 0);
  clock_.Advance(4500);
  EXPECT_TRUE(sound->IsPlaying());
  EXPECT_EQ(sound->GetCurrentPos(), 500);
  // Play again restarts at 0, and a pause and resume keep the loop.
  ASSERT_EQ(sound->Play(), 0);
  sound->Pause();
  EXPECT_EQ(sound->Resume(), 0);
  clock_.Advance(2100);
  EXPECT_EQ(sound->GetCurrentPos(), 100);
}

TEST_F(MidiOutputDMTest, TheMasterVolumeIsSharedByEveryDirectMusicSound) {
  CSoundFactory factory;
  counted_ptr<ISound> first = factory.CreateByFileName("a.mid");
  counted_ptr<ISound> second = factory.CreateByFileName("a.mid");
  EXPECT_EQ(first->GetVolume(), 0);
  EXPECT_EQ(first->SetVolume(-1200), 0);
  EXPECT_EQ(second->GetVolume(), -1200);
  EXPECT_EQ(first->SetPan(100), -1);
  EXPECT_EQ(first->GetPan(), 0);
}

TEST_F(MidiOutputDMTest, AfterCloseNothingIsOpen) {
  CSoundFactory factory;
  counted_ptr<ISound> sound = factory.CreateByFileName("a.mid");
  ASSERT_EQ(sound->Play(), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(sound->Close(), 0);
  }
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_EQ(sound->Play(), -2);
  EXPECT_EQ(sound->Resume(), -2);
  EXPECT_EQ(sound->GetLength(), -2);
  EXPECT_EQ(sound->GetCurrentPos(), -2);
  EXPECT_EQ(sound->SetCurrentPos(0), -1);
  EXPECT_EQ(sound->GetFileName(), "");
  // Reopened, it plays again.
  EXPECT_EQ(sound->Open("a.mid"), 0);
  EXPECT_EQ(sound->Play(), 0);
}

TEST_F(MidiOutputDMTest, FilesThatCannotBeReadOrAreNoMidiFailToOpen) {
  Write("bad.mid", "MThd but not really");
  CSoundFactory factory;
  factory.AcquireDirectMusic();
  {
    CMIDIOutputDM sound(factory.GetDirectMusic());
    EXPECT_EQ(sound.Open("missing.mid"), 1);
    EXPECT_EQ(sound.Open("bad.mid"), 2);
    EXPECT_EQ(sound.Play(), -2);
  }
  factory.ReleaseDirectMusic();
  EXPECT_EQ(factory.CreateByFileName("missing.mid")->GetType(), SOUND_NULL);
}

// A device whose performance did not start has nothing to call: its sounds
// answer as if DirectMusic were missing, and the factory falls back.
TEST_F(MidiOutputDMTest, ABrokenDeviceIsNotUsed) {
  class NoDevice : public platform::headless::HeadlessAudio {
   public:
    using HeadlessAudio::HeadlessAudio;
    bool Attach(platform::SoundMixer&) override { return false; }
  };
  NoDevice broken(clock_);
  platform::UseAudioBackend(&broken);
  ResetSoundDeviceTests();
  CDirectMusic device(nullptr);
  EXPECT_EQ(device.GetState(), 2);
  CMIDIOutputDM sound(&device);
  EXPECT_EQ(sound.Open("a.mid"), -1);
  EXPECT_EQ(sound.Play(), -1);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(sound.SetVolume(0), -1);
  EXPECT_EQ(sound.Close(), 0);

  CSoundFactory factory;
  EXPECT_EQ(factory.CreateMIDI()->GetType(), SOUND_NULL);  // and MCI cannot sound either
  EXPECT_EQ(factory.GetDirectMusic(), nullptr);
  EXPECT_TRUE(factory.GetSoundList().empty());
}

}  // namespace
}  // namespace tamskGameSDK3rd
