// ISoundStream: a decoder that delivers the PCM of one sound file, and the
// null stream that stands in when no decoder can open the file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/mmreg.h"

namespace tamskGameSDK3rd {

class ISoundStream {
 public:
  virtual ~ISoundStream() = default;
  // 0 opened; a code of the class otherwise.
  virtual int Open(const std::string& name) = 0;
  virtual int Close() = 0;
  // Milliseconds of data; -1 when unknown.
  virtual int32_t GetLength() = 0;
  // 0 done, 1 no format, 2 at or beyond the end, 3 decoder failure.
  virtual int SetCurrentPos(int32_t milliseconds) = 0;
  // Milliseconds of PCM delivered so far; -1 when unknown.
  virtual int32_t GetCurrentPos() = 0;
  // Bytes of PCM written; 0 at the end of the data; -1 when not open.
  virtual int32_t Read(void* destination, uint32_t bytes) = 0;
  // The PCM format Read delivers, or null.
  virtual const WAVEFORMATEX* GetFormat() = 0;
};

class CNullSoundStream : public ISoundStream {
 public:
  int Open(const std::string&) override { return -1; }
  int Close() override { return -1; }
  int32_t GetLength() override { return -1; }
  int SetCurrentPos(int32_t) override { return -1; }
  int32_t GetCurrentPos() override { return -1; }
  int32_t Read(void*, uint32_t) override { return 0; }
  const WAVEFORMATEX* GetFormat() override { return nullptr; }
};

}  // namespace tamskGameSDK3rd
