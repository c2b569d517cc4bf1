/*
 * Walks a RIFF file through the mmio API: it finds the WAVE form, copies the "fmt " chunk into
 * layout.format, then finds "data" and records where it starts and how long it is. Each size is
 * cut to the bytes between a chunk's start and the file's end, so a truncated file gives smaller
 * but consistent numbers rather than reads past the end.
 */
#include "sdk/sound/riff_wave.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/mmreg.h"

namespace tamskGameSDK3rd {

RiffWaveStep ReadRiffWave(HMMIO mmio, RiffWaveLayout& layout) {
  // Seeking to the end gives the file length; the rewind is needed because the RIFF search reads
  // from the current position.
  const LONG end = mmioSeek(mmio, 0, SEEK_END);
  mmioSeek(mmio, 0, SEEK_SET);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  if (end < 0 || mmioDescend(mmio, &riff, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) {
    return RiffWaveStep::kNotWave;
  }
  MMCKINFO chunk{};
  chunk.ckid = mmioFOURCC('f', 'm', 't', ' ');
  // A format shorter than the PCM part (16 bytes) is no format.
  if (mmioDescend(mmio, &chunk, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR || chunk.cksize < 16) {
    return RiffWaveStep::kNoFormat;
  }
  // Example: end 40, chunk data at offset 20, cksize 40 gives present 20.
  const uint32_t present = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{end} - chunk.dwDataOffset, 0, chunk.cksize));
  if (present < 16) {
    return RiffWaveStep::kNoFormat;
  }
  // At least 18 bytes, zero-filled, so a 16-byte PCM chunk reads its cbSize as 0.
  layout.format.assign(std::max<uint32_t>(present, sizeof(WAVEFORMATEX)), 0);
  if (mmioRead(mmio, reinterpret_cast<char*>(layout.format.data()), static_cast<LONG>(present)) !=
      static_cast<LONG>(present)) {
    return RiffWaveStep::kNoFormat;
  }
  WAVEFORMATEX format;
  std::memcpy(&format, layout.format.data(), sizeof(format));
  const uint32_t extra = present > sizeof(WAVEFORMATEX) ? present - sizeof(WAVEFORMATEX) : 0;
  // Example: present 20 gives 2 extra bytes, so a stored cbSize of 22 becomes 2.
  format.cbSize = static_cast<WORD>(std::min<uint32_t>(format.cbSize, extra));
  std::memcpy(layout.format.data(), &format, sizeof(format));

  // Leaves the format chunk so the "data" search runs at the RIFF level again.
  mmioAscend(mmio, &chunk, 0);
  MMCKINFO data{};
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  if (mmioDescend(mmio, &data, &riff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
    return RiffWaveStep::kNoData;
  }
  layout.data_offset = data.dwDataOffset;
  layout.data_size = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{end} - data.dwDataOffset, 0, data.cksize));
  return RiffWaveStep::kDone;
}

}  // namespace tamskGameSDK3rd
