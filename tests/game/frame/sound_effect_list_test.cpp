/*
 * Tests CSoundEffectList through a recording factory: every sound the list makes appends its
 * calls, tagged with its file name, to one vector owned by the fixture, so a test can compare
 * exact call sequences. SetUp writes the list file naming se<number>.wav for each sound the slot
 * table uses. The tests cover the volume formula, the calls made while the list is built and on
 * each play, pan types and seats, the master volume, StopAll, out-of-range slots, a missing list
 * file and the process-wide list.
 */
#include "game/frame/sound_effect_list.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/sdk/file/temp_folder_fixture.h"

namespace app {
namespace {

using tamskGameSDK3rd::CNullSound;
using tamskGameSDK3rd::counted_ptr;
using tamskGameSDK3rd::CSoundFactory;
using tamskGameSDK3rd::ISound;

// What one sound was told, with the name of its file.
struct SoundCall {
  std::string file;
  std::string what;  // volume, pan, loop, play or stop
  int32_t value = 0;
  // The defaulted equality lets EXPECT_EQ compare whole call vectors, including file names.
  bool operator==(const SoundCall&) const = default;
};

class RecordingSound : public CNullSound {
 public:
  // The calls pointer belongs to the fixture, which outlives every list and sound a test makes.
  RecordingSound(std::string file, std::vector<SoundCall>* calls) : file_(std::move(file)), calls_(calls) {}
  int SetVolume(int32_t volume) override { return Record("volume", volume); }
  int SetPan(int32_t pan) override { return Record("pan", pan); }
  // A loop flag is stored as 0 or 1 in the value, which is what Played expects.
  int SetLoop(bool loop) override { return Record("loop", loop); }
  int Play() override { return Record("play", 0); }
  int Stop() override { return Record("stop", 0); }

 private:
  int Record(const char* what, int32_t value) {
    calls_->push_back({file_, what, value});
    return 0;
  }
  std::string file_;
  std::vector<SoundCall>* calls_;
};

class RecordingFactory : public CSoundFactory {
 public:
  explicit RecordingFactory(std::vector<SoundCall>* calls) : calls_(calls) {}
  counted_ptr<ISound> CreateByFileName(const std::string& name) override {
    return counted_ptr<ISound>(new RecordingSound(name, calls_), true);
  }

 private:
  std::vector<SoundCall>* calls_;
};

// A list file naming "se<number>.wav" for every sound number of the slots.
class SoundEffectListTest : public tamskGameSDK3rd::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    std::set<int32_t> sounds;
    // The set drops repeats, since several slots share one sound (slots 0, 1 and 2 all play 126),
    // so each file is listed once.
    for (SoundEffectId id = 0; id < kSoundEffectCount; ++id) sounds.insert(GetSoundEffectSlot(id).sound);
    // A comment line and a blank line with CRLF endings come first, so the list reader has to skip
    // both.
    std::string list = "// sound effects\r\n\r\n";
    // Sound 126, for example, gives the line "se126.wav,126" followed by CRLF.
    for (const int32_t sound : sounds) list += File(sound) + "," + std::to_string(sound) + "\r\n";
    WriteHost("param/selist.txt", list);
  }

  static std::string File(int32_t sound) { return "se" + std::to_string(sound) + ".wav"; }

  // A list whose construction calls are already forgotten.
  std::unique_ptr<CSoundEffectList> MakeList(const std::string& list_file = CSoundEffectList::kListFile) {
    auto list = std::make_unique<CSoundEffectList>(counted_ptr<CSoundFactory>(new RecordingFactory(&calls_), true),
                                                   list_file);
    // Building the list sets volume, pan and loop on each sound; clearing leaves only the calls of
    // the test's own steps.
    calls_.clear();
    return list;
  }

  // The calls of one play: volume, pan, loop, play.
  static std::vector<SoundCall> Played(int32_t sound, int32_t volume, int32_t pan = 0, bool loop = false) {
    const std::string file = File(sound);
    return {{file, "volume", volume}, {file, "pan", pan}, {file, "loop", loop}, {file, "play", 0}};
  }

  std::vector<SoundCall> calls_;
};

TEST(SoundEffectVolumeTest, MasterOffsetAndExtra) {
  struct Case {
    int master;
    int32_t offset_db;
    int32_t extra;
    int32_t expected;
  };
  const Case cases[] = {
      {9, -8, 0, -800},   {1, -8, 0, -3200},  {9, -18, 0, -1800}, {9, -1, -100, -200},
      {5, -30, 0, -4200}, {1, -30, -100, -5500}, {0, -30, -10000, -10000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoundEffectVolume(c.master, c.offset_db, c.extra), c.expected) << c.master << " " << c.offset_db;
  }
}

TEST_F(SoundEffectListTest, EverySoundStartsAtItsVolumeCentredAndNotLooping) {
  // The list is built directly rather than through MakeList, so the calls made while building it
  // stay recorded.
  auto list = std::make_unique<CSoundEffectList>(counted_ptr<CSoundFactory>(new RecordingFactory(&calls_), true));
  // Slot 0 is the first sound the list sets up.
  const std::vector<SoundCall> first(calls_.begin(), calls_.begin() + 3);
  EXPECT_EQ(first, (std::vector<SoundCall>{{File(126), "volume", -3000}, {File(126), "pan", 0}, {File(126), "loop", 0}}));
  // Three calls per slot (volume, pan, loop), and none of them is a play.
  EXPECT_EQ(calls_.size(), 3u * kSoundEffectCount);
  // Slot 115's calls start at index 345, three per slot before it.
  EXPECT_EQ(calls_[3u * 115], (SoundCall{File(729), "volume", -1800}));
  for (const SoundCall& call : calls_) EXPECT_NE(call.what, "play");
}

TEST_F(SoundEffectListTest, SlotsPlayTheirSoundAtTheirLoudness) {
  struct Case {
    SoundEffectId id;
    int32_t sound;
    int32_t volume;
  };
  const Case cases[] = {
      {0, 126, -3000}, {1, 126, -800}, {2, 126, -100}, {41, 512, -100}, {42, 302, -800},
      {49, 100, -800}, {83, 134, -800}, {115, 729, -1800}, {133, 814, -800},
  };
  auto list = MakeList();
  for (const Case& c : cases) {
    calls_.clear();
    list->Play(c.id);
    EXPECT_EQ(calls_, Played(c.sound, c.volume)) << c.id;
  }
}

TEST_F(SoundEffectListTest, PanTypesAndSeats) {
  struct Case {
    int pan;
    int seat;  // the seat that plays with this pan type
    int32_t volume;
    int32_t pan_value;
    bool loop;
  };
  const Case cases[] = {
      {PAN_CENTRE, 0, -800, 0, false},   {PAN_LOOP, -1, -800, 0, true},
      {PAN_LEFT, 3, -800, -10000, false}, {PAN_QUIETER, 2, -900, 0, false},
      {PAN_RIGHT, 1, -800, 10000, false}, {7, 4, -800, 0, false},
  };
  auto list = MakeList();
  for (const Case& c : cases) {
    calls_.clear();
    // Slot 4 plays sound 127 at -800 when centred; PAN_QUIETER takes it 100 lower, to -900.
    list->PlayPan(4, c.pan);
    EXPECT_EQ(calls_, Played(127, c.volume, c.pan_value, c.loop)) << "pan " << c.pan;
    if (c.seat < 0) continue;
    calls_.clear();
    list->PlaySeat(4, c.seat);
    EXPECT_EQ(calls_, Played(127, c.volume, c.pan_value, c.loop)) << "seat " << c.seat;
  }
}

TEST_F(SoundEffectListTest, MasterVolume) {
  auto list = MakeList();
  EXPECT_EQ(list->GetMasterVolume(), 9);
  list->SetMasterVolume(1);
  list->Play(1);
  // Master 1 lowers the -800 of slot 1 by 8 steps of 300 to -3200.
  EXPECT_EQ(calls_, Played(126, -3200));

  list->SetMasterVolume(0);
  calls_.clear();
  list->Play(1);
  // At master 0 nothing is sent at all, not even volume or pan.
  EXPECT_TRUE(calls_.empty());
  list->Stop(1);  // stopping does not depend on the master volume
  EXPECT_EQ(calls_, (std::vector<SoundCall>{{File(126), "stop", 0}}));

  // The master volume is clamped to the range 0 to 9.
  list->SetMasterVolume(12);
  EXPECT_EQ(list->GetMasterVolume(), 9);
  list->SetMasterVolume(-3);
  EXPECT_EQ(list->GetMasterVolume(), 0);
}

TEST_F(SoundEffectListTest, StopAllStopsWhatPlays) {
  auto list = MakeList();
  list->Play(49);
  list->PlayPan(50, PAN_LOOP);
  list->Play(51);
  // Slot 51 is stopped by hand, so StopAll leaves it out, and a second StopAll has nothing left to
  // stop.
  list->Stop(51);
  calls_.clear();
  list->StopAll();
  EXPECT_EQ(calls_, (std::vector<SoundCall>{{File(100), "stop", 0}, {File(101), "stop", 0}}));
  calls_.clear();
  list->StopAll();
  EXPECT_TRUE(calls_.empty());
}

TEST_F(SoundEffectListTest, SlotsOutsideTheTableDoNothing) {
  auto list = MakeList();
  // Below zero, one past the end and far past it: none of them reaches a sound.
  for (const SoundEffectId id : {-1, kSoundEffectCount, 100000}) {
    list->Play(id);
    list->PlaySeat(id, 1);
    list->Stop(id);
  }
  list->StopAll();
  EXPECT_TRUE(calls_.empty());
}

TEST_F(SoundEffectListTest, AMissingListIsSilent) {
  auto list = MakeList("param\\missing.txt");
  list->Play(0);
  list->Stop(0);
  EXPECT_TRUE(calls_.empty());  // no sound was ever made
}

// The process-wide list with the SDK's own factory: made on first use, gone
// when destroyed (a leak would show in the sanitizer run).
TEST_F(SoundEffectListTest, ProcessWideListLivesUntilDestroyed) {
  // An empty list file means the process-wide list makes no sounds; the free functions must still
  // run without failing.
  WriteHost("param/selist.txt", "");
  CSoundEffectList& list = GetSoundEffectList();
  EXPECT_EQ(&GetSoundEffectList(), &list);
  PlaySE(0);
  PlaySESeat(0, 2);
  PlaySEPan(0, PAN_LOOP);
  StopSE(0);
  StopAllSE();
  DestroySoundEffectList();
}

TEST_F(SoundEffectListTest, ProcessWideMasterVolumeOutlivesTheList) {
  WriteHost("param/selist.txt", "");
  // The master volume survives DestroySoundEffectList and is picked up by the next list made.
  GetSoundEffectList().SetMasterVolume(3);
  DestroySoundEffectList();
  EXPECT_EQ(GetSoundEffectList().GetMasterVolume(), 3);
  GetSoundEffectList().SetMasterVolume(kMaxMasterVolume);
  DestroySoundEffectList();
  EXPECT_EQ(GetSoundEffectList().GetMasterVolume(), kMaxMasterVolume);
  DestroySoundEffectList();
}

}  // namespace
}  // namespace app
