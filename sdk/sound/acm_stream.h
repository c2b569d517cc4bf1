// CACMStream: compressed RIFF WAVE files (IMA ADPCM or ADPCM format 2) and
// MPEG audio files, decoded to PCM through the Audio Compression Manager. The
// whole file is held in memory; nothing is ever written into it.
#pragma once

#include <vector>

#include "platform/mmio.h"
#include "platform/msacm.h"
#include "sdk/core/counted_ptr.h"
#include "sdk/file/file.h"
#include "sdk/sound/sound_stream.h"

namespace tamskGameSDK3rd {

class CACMStream : public ISoundStream {
 public:
  CACMStream();
  ~CACMStream() override;

  // 0 opened, 1 not readable, 2 neither a compressed WAVE nor an MPEG file,
  // 3 to 5 the conversion could not be set up.
  int Open(const std::string& name) override;
  int Close() override;
  int32_t GetLength() override { return static_cast<int32_t>(length_); }
  int SetCurrentPos(int32_t milliseconds) override;
  int32_t GetCurrentPos() override;
  int32_t Read(void* destination, uint32_t bytes) override;
  const WAVEFORMATEX* GetFormat() override { return &pcm_format_; }

 private:
  int InitializeNormal();
  int InitializeMP3();
  int OpenConversion(DWORD flags);
  void CloseConversion();
  const WAVEFORMATEX* SourceFormat() const {
    return reinterpret_cast<const WAVEFORMATEX*>(source_format_.data());
  }

  counted_ptr<CFile> file_;
  // The compressed format with its extra bytes, copied out of the file.
  std::vector<uint8_t> source_format_;
  WAVEFORMATEX pcm_format_{};
  HACMSTREAM acm_ = nullptr;
  uint32_t data_size_ = 0;
  uint32_t data_offset_ = 0;
  uint32_t consumed_ = 0;
  uint32_t length_ = 0;
  uint32_t decoded_position_ = 0;
  uint32_t source_block_ = 0;
  uint32_t destination_block_ = 0;
};

}  // namespace tamskGameSDK3rd
