// CSoundStreamFactory: opens a sound file with the decoder its extension
// and content call for, or hands out a CNullSoundStream.
#pragma once

#include <string>

#include "sdk/core/counted_ptr.h"
#include "sdk/sound/sound_stream.h"

namespace tamskGameSDK3rd {

class CSoundStreamFactory {
 public:
  virtual ~CSoundStreamFactory() = default;
  // ".wav" files go to the PCM reader first; whatever it refuses, and every
  // other extension, goes to the compressed decoder. An open stream, or a
  // CNullSoundStream when neither opens the file.
  virtual counted_ptr<ISoundStream> Create(const std::string& name);
};

}  // namespace tamskGameSDK3rd
