#include "platform/audio/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/dsound.h"

namespace platform {
namespace {

// SDL's dummy driver consumes audio in real time without a device.
TEST(SdlAudioTest, PlayingBufferAdvancesAtItsRateOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  UseAudioBackend(&sdl::Audio());
  IDirectSound* device = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
  ASSERT_EQ(device->Initialize(nullptr), DS_OK);

  WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 8000, 16000, 2, 16, 0};
  DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, 16000 * 4, 0, &format};
  IDirectSoundBuffer* buffer = nullptr;
  ASSERT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
  ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  const DWORD start = timeGetTime();
  Sleep(500);
  DWORD play = 0;
  DWORD write = 0;
  ASSERT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
  const double elapsed = timeGetTime() - start;
  // The device consumes in periods, so allow a few of them either way.
  const double played_ms = play / 16.0;
  EXPECT_GT(played_ms, 200.0);
  EXPECT_LT(played_ms, elapsed + 200.0);
  EXPECT_NE(write, play);  // the write cursor runs ahead while playing

  buffer->Release();
  device->Release();
  ResetAudioBackend();
}

// Every device plays through one SDL device, which stays open until the
// last of them goes.
TEST(SdlAudioTest, DevicesShareTheOutputUntilTheLastGoes) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  UseAudioBackend(&sdl::Audio());
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 8000, 16000, 2, 16, 0};
  DSBUFFERDESC desc{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, 16000 * 4, 0, &format};
  IDirectSound* devices[2] = {};
  IDirectSoundBuffer* buffers[2] = {};
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(DirectSoundCreate(nullptr, &devices[i], nullptr), DS_OK);
    ASSERT_EQ(devices[i]->Initialize(nullptr), DS_OK);
    ASSERT_EQ(devices[i]->CreateSoundBuffer(&desc, &buffers[i], nullptr), DS_OK);
    ASSERT_EQ(buffers[i]->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  }
  buffers[0]->Release();
  devices[0]->Release();
  DWORD before = 0;
  ASSERT_EQ(buffers[1]->GetCurrentPosition(&before, nullptr), DS_OK);
  Sleep(300);
  DWORD after = 0;
  ASSERT_EQ(buffers[1]->GetCurrentPosition(&after, nullptr), DS_OK);
  EXPECT_GT((after + 64000 - before) % 64000, 1600u);  // at least 100 ms more played
  buffers[1]->Release();
  devices[1]->Release();
  ResetAudioBackend();
}

}  // namespace
}  // namespace platform
