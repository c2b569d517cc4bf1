// One decoder behind an ACM stream.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/mmreg.h"

namespace platform {

class AcmCodec {
 public:
  virtual ~AcmCodec() = default;
  // Decodes from `source` into `destination`, reporting how much of each
  // was used; decoded bytes that did not fit are kept for the next call.
  virtual void Convert(const std::uint8_t* source, DWORD source_bytes, std::uint8_t* destination,
                       DWORD destination_bytes, DWORD& source_used, DWORD& destination_used) = 0;
  // PCM bytes for `source_bytes`, and source bytes (whole blocks) for
  // `pcm_bytes`.
  virtual DWORD DecodedSize(DWORD source_bytes) = 0;
  virtual DWORD SourceSize(DWORD pcm_bytes) = 0;
};

// Null when the format is not one the codec decodes.
std::unique_ptr<AcmCodec> MakeMpegCodec(const WAVEFORMATEX& source);
std::unique_ptr<AcmCodec> MakeAdpcmCodec(const WAVEFORMATEX& source);

}  // namespace platform
