#include "sdk/sound/wave_stream_sound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/clock.h"
#include "sdk/sound/acm_stream.h"
#include "sdk/sound/sound_stream_factory.h"
#include "sdk/sound/wave_stream.h"
#include "tests/sdk/sound/sound_device_fixture.h"

namespace tamskGameSDK3rd {
namespace {

using namespace sound_fixtures;

constexpr uint32_t kRate = 32000;  // bytes a second: 8000 Hz 16-bit stereo

class WaveStreamSoundTest : public SoundDeviceTest {
 protected:
  // Moves the clock on in 100 ms steps until `done` holds; after each step
  // waits (in real time) until the worker, which polls every 20 ms, has seen
  // the cursor move, so it refills before the cursor can reach old data.
  // False when the worker fell behind for seconds.
  template <class Done>
  bool Run(CWaveStreamSound& sound, Done done, int max_steps = 400) {
    for (int step = 0; step < max_steps; ++step) {
      if (done()) {
        return true;
      }
      const int32_t before = sound.GetCurrentPos();
      clock_.Advance(100);
      if (!WaitFor([&] { return !sound.IsPlaying() || sound.GetCurrentPos() != before; })) {
        return false;
      }
    }
    return done();
  }

  // Waits (in real time) up to five seconds for `condition`; its last answer.
  template <class Condition>
  static bool WaitFor(Condition condition) {
    const DWORD start = timeGetTime();
    while (!condition()) {
      if (timeGetTime() - start > 5000) {
        return condition();
      }
      ::Sleep(1);
    }
    return true;
  }
};

// Holds a stream's reads while it is closed, as a slow disk would.
class ReadGate {
 public:
  void Close() {
    std::lock_guard<std::mutex> guard(mutex_);
    open_ = false;
  }
  void Open() {
    std::lock_guard<std::mutex> guard(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  // Called by each read: waits while the gate is closed.
  void Pass() {
    std::unique_lock<std::mutex> guard(mutex_);
    if (!open_) {
      held_ = true;
      opened_.wait(guard, [this] { return open_; });
    }
  }
  // Whether a read has come to the closed gate.
  bool Held() {
    std::lock_guard<std::mutex> guard(mutex_);
    return held_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = true;
  bool held_ = false;
};

// Opens the gate when it goes out of scope, so that a failed assertion never
// leaves the sound's worker held while the sound ends.
class GateOpener {
 public:
  explicit GateOpener(ReadGate& gate) : gate_(gate) {}
  ~GateOpener() { gate_.Open(); }

 private:
  ReadGate& gate_;
};

class GatedWaveStream : public CWaveStream {
 public:
  explicit GatedWaveStream(ReadGate& gate) : gate_(gate) {}
  int32_t Read(void* destination, uint32_t bytes) override {
    gate_.Pass();
    return CWaveStream::Read(destination, bytes);
  }

 private:
  ReadGate& gate_;
};

class GatedStreamFactory : public CSoundStreamFactory {
 public:
  explicit GatedStreamFactory(ReadGate& gate) : gate_(gate) {}
  counted_ptr<ISoundStream> Create(const std::string& name) override {
    counted_ptr<ISoundStream> stream(new GatedWaveStream(gate_), true);
    stream->Open(name);
    return stream;
  }

 private:
  ReadGate& gate_;
};

TEST_F(WaveStreamSoundTest, LoopingPlayDeliversTheStreamInOrderWithoutGaps) {
  // Shorter than the first fill, so the rewind happens within refills.
  const Bytes data = Ramp(kRate, 3);
  Write("a.wav", MakeWave(WaveFormat{}, data));
  CWaveStreamSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  EXPECT_EQ(sound.GetLength(), 1000);
  sound.SetLoop(true);
  ASSERT_EQ(sound.Play(), 0);
  ASSERT_TRUE(Run(sound, [&] { return Last().played.size() >= 3 * data.size() + kRate / 2; }));
  EXPECT_TRUE(sound.IsPlaying());
  const Bytes played = Last().played;
  EXPECT_EQ(Bytes(played.begin(), played.begin() + 3 * data.size()), Repeat(data, 3));
  EXPECT_LT(sound.GetCurrentPos(), 1000);  // the position wraps with the data
  EXPECT_EQ(sound.Stop(), 0);
  EXPECT_FALSE(sound.IsPlaying());
}

TEST_F(WaveStreamSoundTest, StopsAtTheEndWithoutReplayingTheBuffer) {
  const Bytes data = Ramp(kRate * 4 + 64, 9);
  Write("a.wav", MakeWave(WaveFormat{}, data));
  CWaveStreamSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  ASSERT_EQ(sound.Play(), 0);
  ASSERT_TRUE(Run(sound, [&] { return !sound.IsPlaying(); }));
  const Bytes played = Last().played;
  ASSERT_GE(played.size(), data.size());
  EXPECT_EQ(Bytes(played.begin(), played.begin() + data.size()), data);
  // Only silence after the end, and not much of it.
  EXPECT_EQ(Bytes(played.begin() + data.size(), played.end()), Bytes(played.size() - data.size(), 0));
  EXPECT_LT(played.size() - data.size(), kRate / 2);
  EXPECT_EQ(sound.GetCurrentPos(), 0);
  // It plays again from the start.
  ASSERT_EQ(sound.Play(), 0);
  ASSERT_TRUE(Run(sound, [&] { return Last().played.size() >= kRate; }));
  const Bytes again = Last().played;
  EXPECT_EQ(Bytes(again.begin(), again.begin() + kRate), Bytes(data.begin(), data.begin() + kRate));
}

TEST_F(WaveStreamSoundTest, PauseResumeAndPlayWhilePausedNeverHang) {
  const Bytes data = Ramp(kRate * 8, 11);
  Write("a.wav", MakeWave(WaveFormat{}, data));
  CWaveStreamSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  ASSERT_EQ(sound.Play(), 0);
  ASSERT_TRUE(Run(sound, [&] { return Last().played.size() >= kRate; }));
  ASSERT_EQ(sound.Pause(), 0);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(sound.Stop(), 0);  // a paused sound stays paused
  clock_.Advance(2000);
  ::Sleep(60);  // the paused worker polls and finds nothing to do
  ASSERT_EQ(sound.Resume(), 0);
  ASSERT_TRUE(Run(sound, [&] { return Last().played.size() >= 3 * kRate; }));
  const Bytes played = Last().played;
  EXPECT_EQ(Bytes(played.begin(), played.begin() + 3 * kRate), Bytes(data.begin(), data.begin() + 3 * kRate));

  // Play on a paused sound ends the old worker and starts from the start.
  ASSERT_EQ(sound.Pause(), 0);
  ASSERT_EQ(sound.Play(), 0);
  EXPECT_TRUE(sound.IsPlaying());
  ASSERT_TRUE(Run(sound, [&] { return Last().played.size() >= kRate; }));
  const Bytes again = Last().played;
  EXPECT_EQ(Bytes(again.begin(), again.begin() + kRate), Bytes(data.begin(), data.begin() + kRate));
  // Close on a paused sound ends its worker.
  ASSERT_EQ(sound.Pause(), 0);
  EXPECT_EQ(sound.Close(), 0);
  const uint64_t written = Last().unlocked;
  clock_.Advance(1000);
  ::Sleep(60);
  EXPECT_EQ(Last().unlocked, written);  // no worker writes any more
}

TEST_F(WaveStreamSoundTest, LongLoopsKeepTheirLead) {
  // Longer than the buffer: every pass rewinds inside a refill, and after
  // many passes no stale audio has played.
  const Bytes data = Ramp(kRate * 4 + 8, 5);
  Write("a.wav", MakeWave(WaveFormat{}, data));
  CWaveStreamSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  sound.SetLoop(true);
  ASSERT_EQ(sound.Play(), 0);
  ASSERT_TRUE(Run(sound, [&] { return Last().played.size() >= 3 * data.size(); }, 1000));
  const Bytes played = Last().played;
  EXPECT_EQ(Bytes(played.begin(), played.begin() + 3 * data.size()), Repeat(data, 3));
}

TEST_F(WaveStreamSoundTest, AReadHeldByTheDiskDoesNotHoldUpTheGameThread) {
  const Bytes data = Ramp(kRate * 8, 13);
  Write("a.wav", MakeWave(WaveFormat{}, data));
  ReadGate gate;
  output_->GetSettings()->SetStreamFactory(counted_ptr<CSoundStreamFactory>(new GatedStreamFactory(gate), true));
  CWaveStreamSound sound(output_);
  GateOpener opener(gate);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  ASSERT_EQ(sound.Play(), 0);  // the first fill passes the open gate
  gate.Close();
  clock_.Advance(1000);  // the worker refills, and its read is held
  ASSERT_TRUE(WaitFor([&] { return gate.Held(); }));

  std::atomic<bool> answered{false};
  bool playing = false;
  std::thread game([&] {
    playing = sound.IsPlaying();
    answered = true;
  });
  EXPECT_TRUE(WaitFor([&] { return answered.load(); }));
  gate.Open();
  game.join();
  EXPECT_TRUE(playing);
  // The held read goes on into the buffer, in order.
  ASSERT_TRUE(Run(sound, [&] { return Last().played.size() >= 5 * kRate; }));
  const Bytes played = Last().played;
  EXPECT_EQ(Bytes(played.begin(), played.begin() + 5 * kRate), Bytes(data.begin(), data.begin() + 5 * kRate));
}

TEST_F(WaveStreamSoundTest, VolumeAndPanHoldForEveryPlay) {
  Write("a.wav", MakeWave(WaveFormat{}, Ramp(kRate)));
  CWaveStreamSound sound(output_);
  ASSERT_EQ(sound.Open("a.wav"), 0);
  EXPECT_EQ(sound.SetVolume(-700), -1);  // no buffer yet: remembered only
  EXPECT_EQ(sound.SetPan(2500), -1);
  ASSERT_EQ(sound.Play(), 0);
  EXPECT_EQ(Last().volume, -700);
  EXPECT_EQ(Last().pan, 2500);
  EXPECT_EQ(sound.GetPan(), 2500);
  ASSERT_EQ(sound.SetPan(-300), 0);
  ASSERT_EQ(sound.Play(), 0);
  EXPECT_EQ(Last().pan, -300);
}

TEST_F(WaveStreamSoundTest, Mp3PlaysTheDecodedBytes) {
  Write("a.mp3", Mp3Frames(120));  // about 3.1 s
  CACMStream stream;
  ASSERT_EQ(stream.Open("a.mp3"), 0);
  Bytes decoded(1 << 22);
  uint32_t total = 0;
  for (int32_t got; (got = stream.Read(decoded.data() + total, 100000)) > 0;) {
    total += static_cast<uint32_t>(got);
  }
  CWaveStreamSound sound(output_);
  ASSERT_EQ(sound.Open("a.mp3"), 0);
  ASSERT_EQ(sound.Play(), 0);
  ASSERT_TRUE(Run(sound, [&] { return !sound.IsPlaying(); }));
  const Bytes played = Last().played;
  EXPECT_GE(played.size(), total);
  EXPECT_EQ(played, Bytes(played.size(), 0));
}

TEST_F(WaveStreamSoundTest, AnUnreadableFileDoesNotPlay) {
  CWaveStreamSound sound(output_);
  EXPECT_EQ(sound.Open("missing.wav"), 0);
  EXPECT_EQ(sound.GetCurrentPos(), -1);
  EXPECT_EQ(sound.Play(), 1);
  EXPECT_FALSE(sound.IsPlaying());
  EXPECT_EQ(output_->GetSoundList().size(), 0u);  // never listed
}

}  // namespace
}  // namespace tamskGameSDK3rd
