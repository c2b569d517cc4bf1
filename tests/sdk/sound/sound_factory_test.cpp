/*
 * Tests CSoundFactory and CSoundCache on the headless audio back end: which sound kind a name or
 * type number yields, how the shared DirectSound device and wave output are kept only while sounds
 * use them, that a device check asked from two threads at once opens the device once, that sounds
 * outlive their factory, and how the cache hands out, reuses and evicts sounds by number. The
 * device checks are reset before and after each test. The fixture's a.wav holds 3200 bytes of 8000
 * Hz 16-bit stereo, 32 bytes a millisecond, so it lasts 100 ms.
 */
#include "sdk/sound/sound_factory.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "sdk/sound/sound_cache.h"
#include "sdk/sound/wave_sound_proxy.h"
#include "tests/platform/manual_clock.h"
#include "tests/platform/headless_backends.h"
#include "tests/sdk/file/temp_folder_fixture.h"
#include "tests/sdk/sound/sound_fixtures.h"

namespace tamskGameSDK3rd {
namespace {

using namespace sound_fixtures;

class SoundFactoryTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    platform::UseAudioBackend(&audio_);
    ResetSoundDeviceTests();
    WriteHost("a.wav", AsString(MakeWave(WaveFormat{}, Ramp(3200))));
  }
  void TearDown() override {
    platform::ResetAudioBackend();
    ResetSoundDeviceTests();
    TempFolderTest::TearDown();
  }

  platform::ManualClock clock_;
  platform::headless::HeadlessAudio audio_{clock_, 10};
};

TEST_F(SoundFactoryTest, WaveSoundsShareDevicesThatLiveAsLongAsTheirSounds) {
  CSoundFactory factory;
  {
    counted_ptr<ISound> first = factory.CreateByFileName("a.wav");
    ASSERT_EQ(first->GetType(), SOUND_WAVE_PROXY);
    counted_ptr<ISound> second = factory.CreateWave(true);
    EXPECT_EQ(factory.GetSoundList().size(), 2u);
    ASSERT_NE(factory.GetWaveOutput(), nullptr);
    EXPECT_TRUE(static_cast<CWaveSoundProxy*>(second.Get())->GetStreamMode());
    EXPECT_EQ(first->Play(), 0);
    // 50 ms is half of a.wav's 100 ms, so the sound is still playing.
    clock_.Advance(50);
    EXPECT_TRUE(first->IsPlaying());
  }
  // With both sounds released the list empties and the factory lets go of the wave output and the
  // device; the next CreateWave opens a device again.
  EXPECT_TRUE(factory.GetSoundList().empty());
  EXPECT_EQ(factory.GetWaveOutput(), nullptr);
  EXPECT_EQ(factory.GetDirectSound(), nullptr);
  counted_ptr<ISound> again = factory.CreateWave();
  EXPECT_NE(factory.GetDirectSound(), nullptr);
  EXPECT_FALSE(static_cast<CWaveSoundProxy*>(again.Get())->GetStreamMode());
  // SetStreamDefault changes only what CreateWave with no argument gives; the explicit true above
  // streamed regardless.
  factory.SetStreamDefault(true);
  counted_ptr<ISound> streamed = factory.CreateWave();
  EXPECT_TRUE(static_cast<CWaveSoundProxy*>(streamed.Get())->GetStreamMode());
}

TEST_F(SoundFactoryTest, NamesChooseTheKindAndFailuresGiveNullSounds) {
  CSoundFactory factory;
  const struct {
    const char* name;
    SoundType type;
  } cases[] = {
      {"a.wav", SOUND_WAVE_PROXY},
      {"music.MID", SOUND_NULL},  // a MIDI sound that cannot open the missing file
      {"music.Mid", SOUND_NULL},
      {"missing.wav", SOUND_WAVE_PROXY},  // opens empty; fails only when played
  };
  // The extension is matched without regard to case: ".MID" and ".Mid" both pick MIDI.
  for (const auto& c : cases) {
    EXPECT_EQ(factory.CreateByFileName(c.name)->GetType(), c.type) << c.name;
  }
  // An unknown type number gives a null sound.
  EXPECT_EQ(factory.CreateByType(9)->GetType(), SOUND_NULL);
  factory.SetMIDITypes(9, 0);
  counted_ptr<ISound> listed_null = factory.CreateMIDI();  // an unknown kind, then a listed kind 0
  EXPECT_EQ(listed_null->GetType(), SOUND_NULL);
  // Only listed_null is still held, so the one sound left in the list is the null sound made by
  // the second listed kind; every sound made above was a temporary and is gone.
  EXPECT_EQ(factory.GetSoundList().size(), 1u);
}

TEST_F(SoundFactoryTest, WithoutADeviceEverySoundIsANullSound) {
  // With no back end the device check fails, so every wave request gives an unlisted null sound
  // and no device is kept.
  platform::UseAudioBackend(nullptr);
  ResetSoundDeviceTests();
  CSoundFactory factory;
  EXPECT_FALSE(IsDirectSoundUsable());
  for (bool streamed : {false, true}) {
    EXPECT_EQ(factory.CreateWave(streamed)->GetType(), SOUND_NULL);
  }
  EXPECT_EQ(factory.CreateByFileName("a.wav")->GetType(), SOUND_NULL);
  EXPECT_TRUE(factory.GetSoundList().empty());
  EXPECT_EQ(factory.GetDirectSound(), nullptr);
}

// A device slow to open, as a real output is: each opening is counted, and
// the first waits (at most ten seconds) until the test lets it go on.
class SlowToOpenAudio : public platform::headless::HeadlessAudio {
 public:
  using HeadlessAudio::HeadlessAudio;

  // The first Attach wakes WaitForFirstOpening and then waits, without holding the lock, until
  // LetGo or ten seconds pass; later openings are only counted. The lock is dropped before the
  // base Attach so Openings stays readable.
  bool Attach(platform::SoundMixer& mixer) override {
    std::unique_lock lock(mutex_);
    if (++openings_ == 1) {
      changed_.notify_all();
      changed_.wait_for(lock, std::chrono::seconds(10), [this] { return let_go_; });
    }
    lock.unlock();
    return HeadlessAudio::Attach(mixer);
  }

  int Openings() {
    std::lock_guard lock(mutex_);
    return openings_;
  }
  bool WaitForFirstOpening() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return openings_ > 0; });
  }
  void LetGo() {
    std::lock_guard lock(mutex_);
    let_go_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int openings_ = 0;
  bool let_go_ = false;
};

// Whether the thread at /proc/`thread` ("<pid>/task/<tid>") is asleep.
bool Asleep(const std::string& thread) {
  std::ifstream stat("/proc/" + thread + "/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The thread name in parentheses may itself hold ')', so the state letter is read after the last
  // one; "S" is the sleeping state.
  const std::size_t name_end = line.rfind(')');
  return name_end != std::string::npos && line.compare(name_end, 3, ") S") == 0;
}

// The start-up asks on a helper thread while the game thread may ask too:
// the second asker waits for the first's answer, and the device is opened
// once.
TEST_F(SoundFactoryTest, TheDeviceIsTestedOnceWhenTwoThreadsAskAtOnce) {
  SlowToOpenAudio slow(clock_, 10);
  platform::UseAudioBackend(&slow);
  bool first = false;
  bool second = false;
  std::jthread early([&] { first = IsDirectSoundUsable(); });
  // Holds here until the early thread is inside the first, held opening.
  ASSERT_TRUE(slow.WaitForFirstOpening());
  std::mutex named_mutex;
  std::string late_thread;
  std::jthread late([&] {
    {
      std::lock_guard lock(named_mutex);
      // Records its own /proc path so the main thread can watch whether it sleeps.
      late_thread = std::filesystem::read_symlink("/proc/thread-self").string();
    }
    second = IsDirectSoundUsable();
  });
  // The first test goes on once the second asker sleeps waiting for it, or
  // (wrongly) opens the device itself.
  const auto late_asleep = [&] {
    std::lock_guard lock(named_mutex);
    return !late_thread.empty() && Asleep(late_thread);
  };
  // Bounds the wait below to ten seconds of timeGetTime.
  const DWORD start = timeGetTime();
  while (slow.Openings() == 1 && !late_asleep() && timeGetTime() - start < 10000) ::Sleep(1);
  // Letting go only after that point means a late asker that did not wait would already have made
  // Openings 2 and fail the check below.
  slow.LetGo();
  early.join();
  late.join();
  EXPECT_EQ(slow.Openings(), 1);
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
}

TEST_F(SoundFactoryTest, SoundsMayOutliveTheirFactory) {
  counted_ptr<ISound> sound;
  {
    CSoundFactory factory;
    sound = factory.CreateByFileName("a.wav");
    ASSERT_EQ(sound->Play(), 0);
  }
  // The clock moves after the factory is gone and the sound still reports playing.
  clock_.Advance(10);
  EXPECT_TRUE(sound->IsPlaying());
  sound = counted_ptr<ISound>();  // no call back into the factory
}

TEST_F(SoundFactoryTest, SoundCacheHandsOutSoundsByNumber) {
  WriteHost("param/selist.txt", "a.wav,3\r\n// effects\r\na.wav,4\r\nmissing.mid,5\r\na.wav,6\r\n");
  counted_ptr<CSoundFactory> factory(new CSoundFactory, true);
  {
    CSoundCache cache;
    EXPECT_EQ(cache.GetSound(3)->GetType(), SOUND_NULL);  // no factory yet: never empty
    cache.SetFactory(factory);
    // A limit of 2 entries, kept through the raw pointer so the count can be read.
    auto* limit = new CCountLimit(2);
    cache.SetLimit(counted_ptr<ICacheLimit>(limit, true));
    ASSERT_EQ(cache.LoadListFile("param\\selist.txt", true), 0);
    counted_ptr<ISound> three = cache.GetSound(3);
    EXPECT_EQ(three->GetType(), SOUND_WAVE_PROXY);
    EXPECT_EQ(cache.GetSound(3).Get(), three.Get());  // the same sound again
    EXPECT_EQ(cache.GetSound(5)->GetType(), SOUND_NULL);
    EXPECT_EQ(cache.GetSound(99)->GetType(), SOUND_NULL);
    EXPECT_EQ(cache.GetSound(4)->GetType(), SOUND_WAVE_PROXY);
    // Three entries are counted although the limit is 2; it is the next load, 6, that evicts the
    // oldest, 3.
    EXPECT_EQ(limit->GetCount(), 3);
    EXPECT_EQ(cache.GetSound(6)->GetType(), SOUND_WAVE_PROXY);  // evicts 3
    counted_ptr<CacheEntry> entry;
    // Find gives 1 for a number no longer cached.
    EXPECT_EQ(cache.Find(3, entry), 1);
    EXPECT_EQ(three->GetFileName(), "a.wav");  // the caller's copy still plays
  }
  // Leaving the block destroys the cache and the caller's copy, so nothing is left in the
  // factory's list.
  EXPECT_TRUE(factory->GetSoundList().empty());
}

TEST_F(SoundFactoryTest, TheCacheMayHoldTheLastReferenceToItsFactory) {
  WriteHost("list.txt", "a.wav\r\n");
  // Made with new so that deleting it is the moment under test: the cache holds the factory's only
  // reference.
  auto* cache = new CSoundCache;
  cache->SetFactory(counted_ptr<CSoundFactory>(new CSoundFactory, true));
  ASSERT_EQ(cache->LoadListFile("list.txt", false), 0);
  ASSERT_EQ(cache->GetSound(0)->GetType(), SOUND_WAVE_PROXY);
  delete cache;  // the sounds go first, then the factory
}

}  // namespace
}  // namespace tamskGameSDK3rd
