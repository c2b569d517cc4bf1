/*
 * Chooses a decoder for a sound file by its extension and by whether the file opens, falling back
 * to a null stream, so Create never returns an empty pointer.
 */
#include "sdk/sound/sound_stream_factory.h"

#include "sdk/file/file_path.h"
#include "sdk/file/shift_jis.h"
#include "sdk/sound/acm_stream.h"
#include "sdk/sound/wave_stream.h"

namespace tamskGameSDK3rd {

counted_ptr<ISoundStream> CSoundStreamFactory::Create(const std::string& name) {
  const std::string path = MakeFullPath(name);
  std::string extension = GetPathExtension(path);
  // Lowered so that "WAV" matches too.
  ToLowerShiftJIS(extension);
  if (extension == "wav") {
    counted_ptr<ISoundStream> wave(new CWaveStream, true);
    if (wave->Open(path) == 0) {
      return wave;
    }
  }
  counted_ptr<ISoundStream> compressed(new CACMStream, true);
  if (compressed->Open(path) == 0) {
    return compressed;
  }
  return counted_ptr<ISoundStream>(new CNullSoundStream, true);
}

}  // namespace tamskGameSDK3rd
