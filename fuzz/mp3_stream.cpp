// The MPEG audio reader on arbitrary files: tags, the first frame header and
// decoding through the ACM layer.
#include <cstdint>

#include "fuzz/sound_stream_driver.h"
#include "sdk/sound/acm_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tamskGameSDK3rd::CACMStream stream;
  DriveSoundStream(stream, data, size);
  return 0;
}
