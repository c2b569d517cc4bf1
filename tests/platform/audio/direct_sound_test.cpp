/*
 * Tests the DirectSound layer over a headless audio back end timed by a manual clock, so cursors,
 * played bytes and mixing are exact. The fixture installs the back end, creates and sets up a
 * device, and records every buffer it makes so TearDown can release them before the device and the
 * back end. Buffers use 8000 Hz 16-bit mono, so a clock advance in milliseconds times 16 gives
 * cursor bytes. The back end reports per voice what was played and unlocked, and SoundMixer is
 * also driven directly to check volume, pan and resampling.
 */
#include "platform/dsound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/platform/audio/scoped_audio_backend.h"
#include "tests/platform/headless_backends.h"
#include "tests/platform/manual_clock.h"

namespace platform {
namespace {

// 8000 Hz, 16-bit mono: 16 bytes a millisecond.
WAVEFORMATEX Mono16() { return {WAVE_FORMAT_PCM, 1, 8000, 16000, 2, 16, 0}; }

class DirectSoundTest : public testing::Test {
 protected:
  void SetUp() override {
    // The back end must be in place first: without one DirectSoundCreate finds no driver.
    UseAudioBackend(&audio_);
    ASSERT_EQ(DirectSoundCreate(nullptr, &device_, nullptr), DS_OK);
    ASSERT_EQ(device_->Initialize(nullptr), DS_OK);
    ASSERT_EQ(device_->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DS_OK);
  }
  // Runs also when SetUp failed half-way.
  void TearDown() override {
    // Make pushes the result even when creation failed, so entries may be null; buffers go before
    // the device that made them.
    for (IDirectSoundBuffer* b : buffers_) {
      if (b != nullptr) b->Release();
    }
    if (device_ != nullptr) device_->Release();
    ResetAudioBackend();
  }

  IDirectSoundBuffer* Make(DWORD bytes, DWORD flags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN) {
    WAVEFORMATEX format = Mono16();
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), flags, bytes, 0, &format};
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(device_->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    buffers_.push_back(buffer);
    return buffer;
  }

  // Locks from 0 and copies s1 bytes; a range from 0 within the buffer does not wrap, so s1 covers
  // it all.
  void Fill(IDirectSoundBuffer* buffer, const std::vector<std::uint8_t>& bytes) {
    void* p1;
    void* p2;
    DWORD s1;
    DWORD s2;
    ASSERT_EQ(buffer->Lock(0, static_cast<DWORD>(bytes.size()), &p1, &s1, &p2, &s2, 0), DS_OK);
    std::memcpy(p1, bytes.data(), s1);
    ASSERT_EQ(buffer->Unlock(p1, s1, p2, s2), DS_OK);
  }

  std::pair<DWORD, DWORD> Cursors(IDirectSoundBuffer* buffer) {
    DWORD play = 0;
    DWORD write = 0;
    EXPECT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
    return {play, write};
  }

  DWORD Status(IDirectSoundBuffer* buffer) {
    DWORD status = 0;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    return status;
  }

  ManualClock clock_;
  // The 10 is the mixing period in milliseconds, which sets how far the write cursor leads.
  headless::HeadlessAudio audio_{clock_, 10};
  IDirectSound* device_ = nullptr;
  std::vector<IDirectSoundBuffer*> buffers_;
};

TEST_F(DirectSoundTest, CursorsMoveWithTheClockAndStopAtTheEnd) {
  IDirectSoundBuffer* buffer = Make(3200);  // 200 ms
  EXPECT_EQ(Cursors(buffer), std::make_pair(0u, 0u));
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING);
  // 100 ms times 16 puts play at 1600; the write cursor leads by 10 ms, 160 bytes, giving 1760.
  clock_.Advance(100);
  // The write cursor runs one mixing period (10 ms) ahead.
  EXPECT_EQ(Cursors(buffer), std::make_pair(1600u, 1760u));
  ASSERT_EQ(buffer->Stop(), DS_OK);
  // While stopped the clock runs but the buffer does not, and the write cursor falls back onto the
  // play cursor.
  clock_.Advance(500);
  EXPECT_EQ(Cursors(buffer), std::make_pair(1600u, 1600u));  // stopped where it was
  ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
  // Play resumes at 1600; 150 ms would reach 4000, past the 3200-byte end, so the buffer stops and
  // play returns to 0.
  clock_.Advance(150);
  EXPECT_EQ(Status(buffer), 0u);  // a non-looping buffer stops at its end
  EXPECT_EQ(Cursors(buffer).first, 0u);
}

TEST_F(DirectSoundTest, LoopingBufferWrapsAndRecordsWhatItPlayed) {
  IDirectSoundBuffer* buffer = Make(160);  // 10 ms
  std::vector<std::uint8_t> ring(160);
  for (size_t i = 0; i < ring.size(); ++i) {
    ring[i] = static_cast<std::uint8_t>(i);
  }
  Fill(buffer, ring);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // 25 ms is 400 bytes: two passes of 160 and 80 more, so play sits at 80 and the record runs
  // through the ring two and a half times.
  clock_.Advance(25);
  EXPECT_EQ(Cursors(buffer).first, 80u);
  const headless::VoiceReport report = audio_.Voice(0);
  ASSERT_EQ(report.played.size(), 400u);
  for (size_t i = 0; i < report.played.size(); ++i) {
    ASSERT_EQ(report.played[i], ring[i % 160]) << i;
  }
  // Only the Unlock in Fill counts, publishing 160 bytes.
  EXPECT_EQ(report.unlocked, 160u);
}

TEST_F(DirectSoundTest, LockHandsOutTwoPartsWhenTheRangeWraps) {
  IDirectSoundBuffer* buffer = Make(64);
  void* p1;
  void* p2;
  DWORD s1;
  DWORD s2;
  // Offset 56 plus 16 passes the 64-byte end, so the parts are the last 8 bytes and the first 8.
  ASSERT_EQ(buffer->Lock(56, 16, &p1, &s1, &p2, &s2, 0), DS_OK);
  EXPECT_EQ(s1, 8u);
  EXPECT_EQ(s2, 8u);
  ASSERT_NE(p2, nullptr);
  std::memset(p1, 0x11, s1);
  std::memset(p2, 0x22, s2);
  // Nothing is published before Unlock, and a second lock must wait.
  EXPECT_EQ(buffer->Lock(0, 4, &p1, &s1, nullptr, nullptr, 0), DSERR_INVALIDCALL);
  ASSERT_EQ(buffer->Unlock(p1, s1, p2, s2), DS_OK);
  // The whole buffer from 0 fits in one part, so the second pointer is null; bytes 8 to 55 were
  // never written and read as zero.
  ASSERT_EQ(buffer->Lock(0, 64, &p1, &s1, &p2, &s2, 0), DS_OK);
  const auto* bytes = static_cast<const std::uint8_t*>(p1);
  EXPECT_EQ(bytes[0], 0x22);
  EXPECT_EQ(bytes[7], 0x22);
  EXPECT_EQ(bytes[8], 0);
  EXPECT_EQ(bytes[56], 0x11);
  EXPECT_EQ(p2, nullptr);
  EXPECT_EQ(s2, 0u);
  ASSERT_EQ(buffer->Unlock(p1, s1, p2, s2), DS_OK);

  // An offset at the end, a zero length, and a length one past the 64 bytes.
  const struct {
    DWORD offset;
    DWORD bytes;
  } refused[] = {{64, 4}, {0, 0}, {0, 65}};
  for (const auto& r : refused) {
    EXPECT_EQ(buffer->Lock(r.offset, r.bytes, &p1, &s1, &p2, &s2, 0), DSERR_INVALIDPARAM) << r.offset << "," << r.bytes;
  }
}

TEST_F(DirectSoundTest, ControlsNeedTheirCapsAndValidRanges) {
  IDirectSoundBuffer* plain = Make(64, DSBCAPS_CTRLVOLUME);
  EXPECT_EQ(plain->SetPan(0), DSERR_INVALIDCALL);
  EXPECT_EQ(plain->SetFrequency(11025), DSERR_INVALIDCALL);
  // Volume runs from -10000 to 0, so -10001 and 1 each fall one outside.
  EXPECT_EQ(plain->SetVolume(-10001), DSERR_INVALIDPARAM);
  EXPECT_EQ(plain->SetVolume(1), DSERR_INVALIDPARAM);
  ASSERT_EQ(plain->SetVolume(-600), DS_OK);
  LONG volume = 0;
  ASSERT_EQ(plain->GetVolume(&volume), DS_OK);
  EXPECT_EQ(volume, -600);

  IDirectSoundBuffer* full = Make(3200, DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY);
  EXPECT_EQ(full->SetPan(10001), DSERR_INVALIDPARAM);
  ASSERT_EQ(full->SetPan(-2500), DS_OK);
  EXPECT_EQ(full->SetFrequency(50), DSERR_INVALIDPARAM);
  // Twice the rate: the cursor moves twice as fast.
  ASSERT_EQ(full->SetFrequency(16000), DS_OK);
  // At 16000 Hz the cursor moves 32 bytes a millisecond, so 50 ms reaches 1600, inside the 3200
  // bytes.
  ASSERT_EQ(full->Play(0, 0, 0), DS_OK);
  clock_.Advance(50);
  EXPECT_EQ(Cursors(full).first, 1600u);
  ASSERT_EQ(full->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
  DWORD frequency = 0;
  ASSERT_EQ(full->GetFrequency(&frequency), DS_OK);
  EXPECT_EQ(frequency, 8000u);
  // Voices are numbered in the order buffers are made, so voice 1 is the second buffer here.
  const headless::VoiceReport report = audio_.Voice(1);
  EXPECT_EQ(report.pan, -2500);
}

TEST_F(DirectSoundTest, LostBuffersRefuseLockAndPlayUntilRestored) {
  IDirectSoundBuffer* buffer = Make(64);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // Losing the buffers ends the looping play too: only the lost flag remains.
  audio_.LoseBuffers();
  EXPECT_EQ(Status(buffer), DSBSTATUS_BUFFERLOST);
  void* p1;
  DWORD s1;
  EXPECT_EQ(buffer->Lock(0, 4, &p1, &s1, nullptr, nullptr, 0), DSERR_BUFFERLOST);
  EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
  // Restore clears the loss but does not resume play, so status is 0.
  ASSERT_EQ(buffer->Restore(), DS_OK);
  EXPECT_EQ(Status(buffer), 0u);
  EXPECT_EQ(buffer->Lock(0, 4, &p1, &s1, nullptr, nullptr, 0), DS_OK);
  EXPECT_EQ(buffer->Unlock(p1, s1, nullptr, 0), DS_OK);
}

TEST_F(DirectSoundTest, DuplicateSharesTheSoundButNotTheCursor) {
  IDirectSoundBuffer* buffer = Make(160);
  Fill(buffer, std::vector<std::uint8_t>(160, 7));
  IDirectSoundBuffer* copy = nullptr;
  ASSERT_EQ(device_->DuplicateSoundBuffer(buffer, &copy), DS_OK);
  buffers_.push_back(copy);
  ASSERT_EQ(copy->Play(0, 0, 0), DS_OK);
  clock_.Advance(5);
  // The copy, voice 1, has played 5 ms, 80 bytes of the original's data; the original never played
  // and stays at 0.
  EXPECT_EQ(Cursors(copy).first, 80u);
  EXPECT_EQ(Cursors(buffer).first, 0u);
  const headless::VoiceReport report = audio_.Voice(1);
  EXPECT_EQ(report.played, std::vector<std::uint8_t>(80, 7));
}

TEST_F(DirectSoundTest, RefusesBadBufferDescriptions) {
  WAVEFORMATEX format = Mono16();
  IDirectSoundBuffer* buffer = nullptr;
  DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, 2, 0, &format};
  EXPECT_EQ(device_->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_INVALIDPARAM);  // below the minimum
  // A block align of 3 does not fit 16-bit mono, which needs 2.
  format.nBlockAlign = 3;
  desc.dwBufferBytes = 64;
  EXPECT_EQ(device_->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_INVALIDPARAM);
  format = Mono16();
  format.wFormatTag = WAVE_FORMAT_IMA_ADPCM;
  EXPECT_EQ(device_->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer, nullptr);
}

TEST_F(DirectSoundTest, PrimaryBufferTakesAConsistentFormat) {
  DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
  IDirectSoundBuffer* primary = nullptr;
  ASSERT_EQ(device_->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
  buffers_.push_back(primary);
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
  EXPECT_EQ(primary->SetFormat(&format), DS_OK);
  format.nBlockAlign = 2;  // not what 16-bit stereo needs
  EXPECT_EQ(primary->SetFormat(&format), DSERR_BADFORMAT);
  WAVEFORMATEX read{};
  ASSERT_EQ(primary->GetFormat(&read, sizeof(read), nullptr), DS_OK);
  EXPECT_EQ(+read.nSamplesPerSec, 44100u);
  EXPECT_EQ(+read.nBlockAlign, 4);
}

TEST(DirectSoundCreateTest, NoBackEndMeansNoDriver) {
  const ScopedAudioBackend none(nullptr);
  // The pointer starts non-null so the test sees the failed call clear it.
  IDirectSound* device = reinterpret_cast<IDirectSound*>(1);
  EXPECT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(device, nullptr);
}

TEST(SoundMixerTest, RenderAppliesVolumeAndPanAndResamples) {
  SoundMixer mixer(false);
  auto voice = std::make_shared<MixerVoice>();
  voice->format = Mono16();
  voice->frequency = 8000;
  // A constant half-scale signal.
  voice->data = std::make_shared<std::vector<std::uint8_t>>();
  // Each sample is 0x00 0x40, little-endian 0x4000, half of full scale, so unscaled output is 0.5.
  for (int i = 0; i < 800; ++i) {
    voice->data->push_back(0x00);
    voice->data->push_back(0x40);
  }
  voice->playing = true;
  voice->looping = true;
  mixer.Add(voice);

  const struct {
    LONG volume;
    LONG pan;
    float left;
    float right;
  } cases[] = {
      {0, 0, 0.5f, 0.5f},
      {-2000, 0, 0.05f, 0.05f},       // -20 dB: a tenth
      {0, -10000, 0.5f, 0.0f},        // full left
      {0, 2000, 0.05f, 0.5f},         // right of centre: the left drops 20 dB
      {-10000, 0, 0.0f, 0.0f},
  };
  std::vector<float> out(2 * 441);
  for (const auto& c : cases) {
    // Volume and pan count hundredths of a decibel: -2000 is -20 dB, a tenth, so 0.5 becomes 0.05.
    voice->volume = c.volume;
    voice->pan = c.pan;
    // Output interleaves left and right, so out[100] and out[101] are the two sides of frame 50;
    // 441 frames at 44100 Hz are 10 ms.
    mixer.Render(out.data(), 441, 44100);
    EXPECT_NEAR(out[100], c.left, 1e-4) << c.volume << " " << c.pan;
    EXPECT_NEAR(out[101], c.right, 1e-4) << c.volume << " " << c.pan;
  }
  // 441 device frames at 44100 Hz are 10 ms: 80 frames of the voice each.
  EXPECT_NEAR(voice->position, 5 * 80.0, 1e-6);
}

}  // namespace
}  // namespace platform
