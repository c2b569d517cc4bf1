#include "platform/audio/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/clock.h"
#include "platform/dsound.h"
#include "tests/platform/audio/scoped_audio_backend.h"

namespace platform {
namespace {

// Releases a DirectSound object when its owner goes, also when a failed
// assertion leaves the test early, so that no device keeps the output open
// for the next test.
struct Releaser {
  void operator()(IUnknownObject* object) const { object->Release(); }
};
template <class T>
using Released = std::unique_ptr<T, Releaser>;

// SDL's dummy driver consumes audio in real time without a device.
class SdlAudioTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  // A device and a looping 16-bit mono buffer of four seconds at 8000 Hz,
  // playing; null parts when a step failed.
  struct Playing {
    Released<IDirectSound> device;
    Released<IDirectSoundBuffer> buffer;  // declared last: released first
  };
  static Playing StartLoop() {
    Playing playing;
    IDirectSound* device = nullptr;
    EXPECT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    playing.device.reset(device);
    if (device == nullptr || device->Initialize(nullptr) != DS_OK) {
      ADD_FAILURE() << "the device did not initialise";
      return playing;
    }
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 8000, 16000, 2, 16, 0};
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, 16000 * 4, 0, &format};
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    playing.buffer.reset(buffer);
    if (buffer != nullptr) {
      EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    }
    return playing;
  }

  const ScopedAudioBackend sdl_{&sdl::Audio()};
};

TEST_F(SdlAudioTest, PlayingBufferAdvancesAtItsRateOnTheDummyDriver) {
  const Playing loop = StartLoop();
  ASSERT_NE(loop.buffer, nullptr);
  const DWORD start = timeGetTime();
  Sleep(500);
  DWORD play = 0;
  DWORD write = 0;
  ASSERT_EQ(loop.buffer->GetCurrentPosition(&play, &write), DS_OK);
  const double elapsed = timeGetTime() - start;
  // The device consumes in periods, so allow a few of them either way.
  const double played_ms = play / 16.0;
  EXPECT_GT(played_ms, 200.0);
  EXPECT_LT(played_ms, elapsed + 200.0);
  EXPECT_NE(write, play);  // the write cursor runs ahead while playing
}

// Every device plays through one SDL device, which stays open until the
// last of them goes.
TEST_F(SdlAudioTest, DevicesShareTheOutputUntilTheLastGoes) {
  Playing first = StartLoop();
  const Playing second = StartLoop();
  ASSERT_NE(first.buffer, nullptr);
  ASSERT_NE(second.buffer, nullptr);
  first.buffer.reset();
  first.device.reset();
  DWORD before = 0;
  ASSERT_EQ(second.buffer->GetCurrentPosition(&before, nullptr), DS_OK);
  Sleep(300);
  DWORD after = 0;
  ASSERT_EQ(second.buffer->GetCurrentPosition(&after, nullptr), DS_OK);
  EXPECT_GT((after + 64000 - before) % 64000, 1600u);  // at least 100 ms more played
}

}  // namespace
}  // namespace platform
