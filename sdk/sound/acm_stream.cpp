/*
 * Decodes a compressed WAVE or MPEG-1 audio file, held whole in memory, to PCM through the Audio
 * Compression Manager. Open reads the file and tries the RIFF WAVE parse, falling back to the MPEG
 * frame parse only when the file is not a WAVE. It then asks ACM for a PCM format and opens a
 * conversion stream. Both parses leave the same state: the source format bytes, where the
 * compressed data lie in the file, their size, the length in milliseconds and the source block
 * size. Read feeds the bytes after consumed_ to the conversion, and SetCurrentPos reopens it and
 * moves consumed_ and decoded_position_ together.
 */
#include "sdk/sound/acm_stream.h"

#include <algorithm>
#include <cstring>

#include "sdk/core/error_log.h"
#include "sdk/sound/riff_wave.h"

namespace tamskGameSDK3rd {

namespace {

// MPEG-1 bit rates in kbit/s by layer (I, II, III) and the header's index;
// the entries 0 (free format) and 15 (invalid) cannot be played.
constexpr uint32_t kBitRates[3][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
};
// Indexed by the header's two sample-rate bits; index 3 is reserved and held as 0, so
// InitializeMP3 rejects it.
constexpr uint32_t kSampleRates[4] = {44100, 48000, 32000, 0};

}  // namespace

CACMStream::CACMStream() : file_(new CFile, true) {}

// Close ends the conversion stream and resets every field before the object goes.
CACMStream::~CACMStream() {
  Close();
}

int CACMStream::Open(const std::string& name) {
  Close();
  CErrorLog& log = CErrorLog::GetInstance();
  // Any nonzero result from the file read is logged with its value and reported as 1.
  const int read = file_->Read(name);
  if (read != 0) {
    log.Out("CACMStream::Open ファイル読み込みに失敗(ret=%d) - %s", read, name.c_str());
    return 1;
  }
  // Only result 2, not a RIFF WAVE at all, moves on to the MPEG parse; a WAVE that is plain PCM or
  // malformed fails here without that retry.
  int result = InitializeNormal();
  if (result == 2) {
    result = InitializeMP3();
  }
  if (result != 0) {
    log.Out("CACMStream::Open オープンに失敗(ret=%d) - %s", result, name.c_str());
    Close();
    return 2;
  }
  // With ACM_FORMATSUGGESTF_WFORMATTAG only the PCM tag set here binds the suggestion; ACM fills
  // in channels, rate and sample size of a PCM format it can decode the source to.
  pcm_format_.wFormatTag = WAVE_FORMAT_PCM;
  if (acmFormatSuggest(nullptr, SourceFormat(), &pcm_format_, sizeof(pcm_format_), ACM_FORMATSUGGESTF_WFORMATTAG) !=
      MMSYSERR_NOERROR) {
    log.Out("CACMStream::Open acmFormatSuggest()に失敗");
    Close();
    return 3;
  }
  // Opened with flags 0 here; SetCurrentPos reopens it with ACM_STREAMOPENF_NONREALTIME.
  const int opened = OpenConversion(0);
  if (opened != 0) {
    log.Out("CACMStream::Open acmStreamOpen()に失敗");
    Close();
    return 4;
  }
  // destination_block_ becomes the PCM byte count that one source block decodes to.
  if (acmStreamSize(acm_, source_block_, &destination_block_, ACM_STREAMSIZEF_SOURCE) != MMSYSERR_NOERROR) {
    log.Out("CACMStream::Open acmStreamSize()に失敗");
    Close();
    return 5;
  }
  return 0;
}

int CACMStream::OpenConversion(DWORD flags) {
  // The handle lands in acm_, which CloseConversion must release before the next open.
  return acmStreamOpen(&acm_, nullptr, SourceFormat(), &pcm_format_, nullptr, 0, 0, flags) == MMSYSERR_NOERROR ? 0 : 1;
}

void CACMStream::CloseConversion() {
  if (acm_ != nullptr) {
    acmStreamClose(acm_, 0);
    acm_ = nullptr;
  }
}

int CACMStream::InitializeNormal() {
  CErrorLog& log = CErrorLog::GetInstance();
  // Larger files are refused before the size is narrowed to the LONG that the memory I/O takes.
  if (file_->GetSize() > kMaxRiffFileSize) {
    log.Out("CACMStream::InitializeNormal ファイルが大きすぎる(%u)", file_->GetSize());
    return 1;
  }
  // FOURCC_MEM makes mmio parse the file image already in memory, so the RIFF walk needs no second
  // file access.
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = file_->GetMemory();
  info.cchBuffer = static_cast<LONG>(file_->GetSize());
  HMMIO mmio = mmioOpen(nullptr, &info, MMIO_READ);
  if (mmio == nullptr) {
    log.Out("CACMStream::InitializeNormal mmioOpenに失敗");
    return 1;
  }
  RiffWaveLayout layout;
  const RiffWaveStep step = ReadRiffWave(mmio, layout);
  mmioClose(mmio, 0);
  if (step == RiffWaveStep::kNotWave) {
    log.Out("CACMStream::InitializeNormal Waveファイルでない");
    return 2;
  }
  if (step == RiffWaveStep::kNoFormat) {
    log.Out("CACMStream::InitializeNormal fmtチャンクが指定できない");
    return 3;
  }
  // The format is kept even when a check below rejects the file; Open's failure path clears it
  // through Close.
  source_format_ = std::move(layout.format);
  const WAVEFORMATEX* format = SourceFormat();
  if (format->wFormatTag == WAVE_FORMAT_PCM) {
    log.Out("CACMStream::InitializeNormal ACMを使うまでもない");
    return 4;
  }
  // A zero rate or block alignment would divide by zero in the length below or give a zero source
  // block.
  if (step == RiffWaveStep::kNoData || format->nAvgBytesPerSec == 0 || format->nBlockAlign == 0) {
    log.Out("CACMStream::InitializeNormal データチャンクに行けない");
    return 4;
  }
  if (!LengthFitsMilliseconds(layout.data_size, format->nAvgBytesPerSec)) {
    log.Out("CACMStream::InitializeNormal 長さがミリ秒で表せない");
    return 5;
  }
  data_size_ = layout.data_size;
  data_offset_ = layout.data_offset;
  source_block_ = format->nBlockAlign;
  // Example: 44100 data bytes at 22050 bytes per second last 2000 ms; the 64-bit product keeps
  // data_size_ * 1000 from overflowing.
  length_ = static_cast<uint32_t>(uint64_t{data_size_} * 1000 / format->nAvgBytesPerSec);
  return 0;
}

int CACMStream::InitializeMP3() {
  CErrorLog& log = CErrorLog::GetInstance();
  const uint64_t size = file_->GetSize();
  const auto* memory = reinterpret_cast<const uint8_t*>(file_->GetMemory());
  // More than 128 bytes are needed so that the trailing tag check at size - 128 stays inside the
  // memory.
  if (size <= 128) {
    log.Out("CACMStream::InitializeMP3 ファイルサイズが異常(dwFileSize=%d)", static_cast<int>(size));
    return 1;
  }
  uint64_t tag_size = 0;
  if (std::memcmp(memory, "ID3", 3) == 0) {
    // The tag's size is syncsafe: four bytes of seven bits each.
    tag_size = ((uint64_t{memory[6]} * 128 + memory[7]) * 128 + memory[8]) * 128 + memory[9];
    // The ID3v2 header is 10 bytes, and a version 4 tag with its footer flag set adds a 10-byte
    // footer. Example: size bytes 00 00 02 01 give 2 * 128 + 1 = 257, so the frame starts at 267.
    tag_size += memory[3] >= 4 && (memory[5] & 0x10) ? 20 : 10;
    if (size <= tag_size + 128) {
      log.Out("CACMStream::InitializeMP3 ID3ヘッダ長が異常(availSize=%d, dwID3Size=%d)", static_cast<int>(size),
              static_cast<int>(tag_size));
      return 1;
    }
  }
  const uint8_t* frame = memory + tag_size;
  uint64_t available = size - tag_size;
  if (frame[0] != 0xFF) {
    log.Out("CACMStream::InitializeMP3 MP3チェックphase1に失敗(src[0]=0x%X)", frame[0]);
    return 1;
  }
  // Mask 0xF8 tests the last three sync bits and both version bits; only MPEG-1 headers, which the
  // rate tables describe, pass.
  if ((frame[1] & 0xF8) != 0xF8) {
    log.Out("CACMStream::InitializeMP3 MP3チェックphase2に失敗(src[1]=0x%X)", frame[1]);
    return 1;
  }
  // Layer bits 11, 10 and 01 map to layers 1, 2 and 3; 00 is reserved and gives 4. Example: byte
  // 0xFB gives (0xFB >> 1) & 3 = 1, layer 3.
  const int layer = 4 - ((frame[1] >> 1) & 3);
  if (layer == 4) {
    log.Out("CACMStream::InitializeMP3 MP3が無効なレイヤ");
    return 1;
  }
  // Example: byte 0x90 has bit-rate index 9 and sample-rate index 0, so layer 3 gives 128 kbit/s
  // at 44100 Hz.
  const uint32_t bit_rate = kBitRates[layer - 1][frame[2] >> 4];
  const uint32_t sample_rate = kSampleRates[(frame[2] >> 2) & 3];
  if (bit_rate == 0 || sample_rate == 0) {
    log.Out("CACMStream::InitializeMP3 MP3のビットレートかサンプリング周波数が無効(src[2]=0x%X)", frame[2]);
    return 1;
  }
  MPEGLAYER3WAVEFORMAT mp3{};
  mp3.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
  // Channel mode 11 is single channel; the other three modes decode as two channels.
  mp3.wfx.nChannels = (frame[3] & 0xC0) == 0xC0 ? 1 : 2;
  mp3.wfx.nSamplesPerSec = sample_rate;
  // kbit/s to bytes per second: 128 becomes 16000.
  mp3.wfx.nAvgBytesPerSec = bit_rate * 1000 / 8;
  mp3.wfx.nBlockAlign = 1;
  mp3.wfx.wBitsPerSample = 0;
  mp3.wfx.cbSize = sizeof(MPEGLAYER3WAVEFORMAT) - sizeof(WAVEFORMATEX);
  mp3.wID = MPEGLAYER3_ID_MPEG;
  mp3.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
  // Bytes in one frame: 144000 * 128 / 44100 = 417 for the example header.
  mp3.nBlockSize = static_cast<WORD>(144000 * bit_rate / sample_rate);
  mp3.nFramesPerBlock = 1;
  mp3.nCodecDelay = 1393;
  // A trailing 128-byte ID3v1 tag starting with TAG is kept out of the data the decoder sees.
  if (std::memcmp(memory + size - 128, "TAG", 3) == 0) {
    available -= 128;
  }
  source_format_.resize(sizeof(mp3));
  std::memcpy(source_format_.data(), &mp3, sizeof(mp3));
  // The data start with the first frame's header, so that the decoder
  // finds the first frame too.
  data_size_ = static_cast<uint32_t>(std::min<uint64_t>(available, 0xFFFFFFFFu));
  data_offset_ = static_cast<uint32_t>(tag_size);
  // Bits divided by kbit/s give milliseconds: 160000 bytes at 128 kbit/s last 10000 ms.
  length_ = static_cast<uint32_t>(uint64_t{data_size_} * 8 / bit_rate);
  source_block_ = mp3.nBlockSize;
  return 0;
}

int CACMStream::Close() {
  // Every field returns to its constructed value, so a failed Open leaves the same state as no
  // Open, and Read and the position calls then refuse.
  file_->Close();
  source_format_.clear();
  pcm_format_ = {};
  data_size_ = 0;
  data_offset_ = 0;
  consumed_ = 0;
  length_ = 0;
  decoded_position_ = 0;
  source_block_ = 0;
  destination_block_ = 0;
  CloseConversion();
  return 0;
}

int32_t CACMStream::GetCurrentPos() {
  // The PCM rate stays 0 until Open succeeds; it marks no stream and avoids dividing by zero.
  if (pcm_format_.nAvgBytesPerSec == 0) {
    return -1;
  }
  // Example: 88200 decoded bytes at 176400 bytes per second give 500 ms.
  return static_cast<int32_t>(uint64_t{decoded_position_} * 1000 / pcm_format_.nAvgBytesPerSec);
}

int CACMStream::SetCurrentPos(int32_t milliseconds) {
  if (pcm_format_.nAvgBytesPerSec == 0 || milliseconds < 0) {
    return 1;
  }
  // The target as a PCM byte offset: 176400 bytes per second at 1500 ms give 264600.
  const uint64_t offset = uint64_t{pcm_format_.nAvgBytesPerSec} * static_cast<uint32_t>(milliseconds) / 1000;
  // Offsets that do not fit the DWORD of acmStreamSize are refused.
  if (offset >= 0xFFFFFFFFu) {
    return 1;
  }
  // The start is always a place, also of data shorter than a millisecond.
  if (static_cast<uint32_t>(milliseconds) >= length_ && milliseconds != 0) {
    return 2;
  }
  // A fresh conversion, so no decoded bytes of the old place are left.
  CloseConversion();
  if (OpenConversion(ACM_STREAMOPENF_NONREALTIME) != 0) {
    CErrorLog::GetInstance().Out("CACMStream::SetCurrentPos acmStreamOpen()に失敗");
    return 3;
  }
  // Decoding restarts at a whole source block; the position is where that
  // block's PCM begins.
  DWORD source = 0;
  DWORD decoded = 0;
  // The source size for the destination offset says how many compressed bytes produce it; a failed
  // query restarts from the beginning.
  if (acmStreamSize(acm_, static_cast<DWORD>(offset), &source, ACM_STREAMSIZEF_DESTINATION) != MMSYSERR_NOERROR) {
    source = 0;
  }
  // Clamping keeps consumed_ inside the data, so Read never points past the file image.
  source = std::min<DWORD>(source, data_size_);
  // decoded is what the kept source bytes really decode to, which can fall short of the requested
  // offset; it is what the position reports.
  if (source == 0 || acmStreamSize(acm_, source, &decoded, ACM_STREAMSIZEF_SOURCE) != MMSYSERR_NOERROR) {
    decoded = 0;
  }
  decoded_position_ = decoded;
  consumed_ = source;
  return 0;
}

int32_t CACMStream::Read(void* destination, uint32_t bytes) {
  // -1 means nothing is open; 0 below means a failed conversion or nothing more to hand out.
  if (file_->GetMemory() == nullptr || acm_ == nullptr) {
    return -1;
  }
  if (bytes == 0) {
    return 0;
  }
  // Capped so the count fits the int32 result.
  bytes = std::min<uint32_t>(bytes, 0x7FFFFFFF);
  // The decoders take a short last block as it is. Once every compressed
  // byte is consumed they may still hold decoded bytes: an empty source
  // hands those out.
  uint8_t none = 0;
  ACMSTREAMHEADER header{};
  header.cbStruct = sizeof(header);
  // With everything consumed, the source is a local byte of length 0, so the header never points
  // past the data.
  header.pbSrc = consumed_ < data_size_ ? reinterpret_cast<uint8_t*>(file_->GetMemory()) + data_offset_ + consumed_ : &none;
  header.cbSrcLength = data_size_ - std::min(consumed_, data_size_);
  header.pbDst = static_cast<uint8_t*>(destination);
  header.cbDstLength = bytes;
  CErrorLog& log = CErrorLog::GetInstance();
  if (acmStreamPrepareHeader(acm_, &header, 0) != MMSYSERR_NOERROR) {
    log.Out("CACMStream::Read acmStreamPrepareHeader()に失敗");
    return 0;
  }
  // The header is unprepared before the conversion result is judged, so a failed conversion still
  // unprepares it.
  const bool converted = acmStreamConvert(acm_, &header, ACM_STREAMCONVERTF_BLOCKALIGN) == MMSYSERR_NOERROR;
  if (acmStreamUnprepareHeader(acm_, &header, 0) != MMSYSERR_NOERROR) {
    log.Out("CACMStream::Read acmStreamPrepareHeader()に失敗");
    return 0;
  }
  if (!converted) {
    log.Out("CACMStream::Read acmStreamConvert()に失敗");
    return 0;
  }
  // What the decoder took is consumed even when it gave nothing yet: it
  // keeps those bytes, and handing them over twice would repeat them.
  const uint32_t out = std::min(header.cbDstLengthUsed, bytes);
  consumed_ = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{consumed_} + header.cbSrcLengthUsed, data_size_));
  decoded_position_ += out;
  return static_cast<int32_t>(out);
}

}  // namespace tamskGameSDK3rd
