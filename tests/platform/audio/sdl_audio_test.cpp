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

  // The loop's bytes: four seconds of 16-bit mono at 8000 Hz, 16 a ms.
  static constexpr DWORD kLoopBytes = 16000 * 4;

  // A device and a looping buffer of kLoopBytes, playing; null parts when
  // a step failed.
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
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, kLoopBytes, 0, &format};
    IDirectSoundBuffer* buffer = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    playing.buffer.reset(buffer);
    if (buffer != nullptr) {
      EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    }
    return playing;
  }

  // Polls the play cursor until it has moved at least `bytes` on from
  // `from`, round the loop's end too, or a minute has passed (a loaded
  // machine plays late, never early): the bytes it moved.
  static DWORD PlayedOnFrom(IDirectSoundBuffer* buffer, DWORD from, DWORD bytes) {
    DWORD moved = 0;
    for (const DWORD start = timeGetTime(); moved < bytes && timeGetTime() - start < 60000;) {
      Sleep(10);
      DWORD play = 0;
      if (buffer->GetCurrentPosition(&play, nullptr) != DS_OK) break;
      moved += (play + kLoopBytes - from) % kLoopBytes;
      from = play;
    }
    return moved;
  }

  const ScopedAudioBackend sdl_{&sdl::Audio()};
};

// The buffer plays on, never ahead of the clock (the device consumes in
// periods, so a few of them are allowed), with the write cursor ahead.
TEST_F(SdlAudioTest, PlayingBufferAdvancesAtItsRateOnTheDummyDriver) {
  const DWORD start = timeGetTime();
  const Playing loop = StartLoop();
  ASSERT_NE(loop.buffer, nullptr);
  const DWORD played = PlayedOnFrom(loop.buffer.get(), 0, 200 * 16);
  const double elapsed = timeGetTime() - start;
  EXPECT_GE(played, 200u * 16);
  EXPECT_LT(played / 16.0, elapsed + 200.0);
  DWORD play = 0;
  DWORD write = 0;
  ASSERT_EQ(loop.buffer->GetCurrentPosition(&play, &write), DS_OK);
  EXPECT_NE(write, play);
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
  EXPECT_GE(PlayedOnFrom(second.buffer.get(), before, 100 * 16), 100u * 16);  // 100 ms more played
}

}  // namespace
}  // namespace platform
