// The RIFF WAVE readers on arbitrary files: the PCM reader, then the
// compressed one (IMA ADPCM and ADPCM format 2 through the ACM layer).
#include <cstdint>

#include "fuzz/sound_stream_driver.h"
#include "sdk/sound/acm_stream.h"
#include "sdk/sound/wave_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tamskGameSDK3rd::CWaveStream wave;
  DriveSoundStream(wave, data, size);
  tamskGameSDK3rd::CACMStream compressed;
  DriveSoundStream(compressed, data, size);
  return 0;
}
