// CWaveStream: the PCM of an uncompressed RIFF WAVE file, read from an open
// file or, for archive members and memory blocks, from memory.
#pragma once

#include "platform/mmio.h"
#include "sdk/core/counted_ptr.h"
#include "sdk/file/file.h"
#include "sdk/sound/sound_stream.h"

namespace tamskGameSDK3rd {

class CWaveStream : public ISoundStream {
 public:
  CWaveStream();
  ~CWaveStream() override;

  // 0 opened, 1 not readable, 2 not a PCM WAVE file.
  int Open(const std::string& name) override;
  int Close() override;
  int32_t GetLength() override;
  int SetCurrentPos(int32_t milliseconds) override;
  int32_t GetCurrentPos() override;
  int32_t Read(void* destination, uint32_t bytes) override;
  const WAVEFORMATEX* GetFormat() override { return &format_; }

 private:
  // 0, or the code of the parsing step that failed (1 to 5; 1 also for a
  // file beyond 2 GiB), or 6 when the length in milliseconds passes the int
  // range.
  int Initialize();

  counted_ptr<CFile> file_;
  bool memory_mode_ = false;
  WAVEFORMATEX format_{};
  uint32_t data_offset_ = 0;
  uint32_t data_size_ = 0;
  uint32_t position_ = 0;
  HMMIO mmio_ = nullptr;
};

}  // namespace tamskGameSDK3rd
