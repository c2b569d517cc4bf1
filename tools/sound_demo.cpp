// Plays a sound effect from a packed archive through the SDK's sound factory
// on the SDL2 audio back end. It packs a two-second 440 Hz tone as
// "se\tone.wav" into audio.kvd in a scratch folder and plays
// "audio\se\tone.wav" from there (or plays the given name from the current
// folder instead), then waits until the sound has ended.
//   sound_demo [name]
// With SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=<file> the mixed output
// (44100 Hz, 32-bit float stereo) is written to the file instead.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/packer/archive_packer.h"
#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "sdk/file/file_path.h"
#include "sdk/sound/sound_factory.h"

using namespace tamskGameSDK3rd;

namespace {

void Put(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
}

// Two seconds of a 440 Hz tone at half scale, 22050 Hz 16-bit mono.
std::string ToneWave() {
  const std::uint32_t rate = 22050;
  const std::uint32_t samples = rate * 2;
  std::string wave = "RIFF";
  Put(wave, 36 + samples * 2, 4);
  wave += "WAVEfmt ";
  Put(wave, 16, 4);
  Put(wave, 1, 2);
  Put(wave, 1, 2);
  Put(wave, rate, 4);
  Put(wave, rate * 2, 4);
  Put(wave, 2, 2);
  Put(wave, 16, 2);
  wave += "data";
  Put(wave, samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double value = 16384 * std::sin(2 * 3.14159265358979 * 440 * i / rate);
    Put(wave, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(value))) & 0xFFFF, 2);
  }
  return wave;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path scratch;
  std::string name;
  if (argc > 1) {
    name = argv[1];
  } else {
    scratch = std::filesystem::temp_directory_path() / "kv_sound_demo";
    std::filesystem::create_directories(scratch);
    std::string image;
    std::string error;
    if (!kvdpack::BuildArchive({{"se\\tone.wav", ToneWave()}}, image, error)) {
      std::fprintf(stderr, "packing failed: %s\n", error.c_str());
      return 1;
    }
    std::ofstream(scratch / "audio.kvd", std::ios::binary) << image;
    SetCurrentDir(platform::FromHostPath(scratch.string()));
    name = "audio\\se\\tone.wav";
  }

  int result = 0;
  {
    CSoundFactory factory;
    counted_ptr<ISound> sound = factory.CreateByFileName(name);
    if (sound->GetType() == SOUND_NULL) {
      std::fprintf(stderr, "no sound device\n");
      result = 1;
    } else if (sound->GetLength() <= 0) {
      std::fprintf(stderr, "cannot open %s\n", name.c_str());
      result = 1;
    } else {
      std::printf("playing %s, %d ms\n", name.c_str(), static_cast<int>(sound->GetLength()));
      result = sound->Play();
      while (result == 0 && sound->IsPlaying()) {
        ::Sleep(20);
      }
      ::Sleep(100);  // the device's last period
    }
  }
  if (!scratch.empty()) {
    std::filesystem::remove_all(scratch);
  }
  return result;
}
