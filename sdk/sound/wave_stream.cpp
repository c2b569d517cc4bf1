/*
 * Opens a WAVE file as a file on disk or, when that fails, as a block read into memory. It walks
 * the RIFF chunks through mmio to find the format and the data, and keeps only PCM. Reads then
 * copy from memory, or fread from the file, at position_. position_ is a byte offset into the data
 * that SetCurrentPos keeps on whole frames.
 */
#include "sdk/sound/wave_stream.h"

#include <cstdio>
#include <cstring>

#include "platform/files/file_system.h"
#include "sdk/core/error_log.h"
#include "sdk/sound/riff_wave.h"

namespace tamskGameSDK3rd {

CWaveStream::CWaveStream() : file_(new CFile, true) {}

CWaveStream::~CWaveStream() {
  Close();
}

int CWaveStream::Open(const std::string& name) {
  Close();
  memory_mode_ = false;
  if (file_->Open(name, "rb") != 0) {
    memory_mode_ = true;
    // When the file cannot be opened, the whole file is read into memory instead.
    if (file_->Read(name) != 0) {
      CErrorLog::GetInstance().Out("CWaveStream::Load %sのファイル読み込み時のエラー", name.c_str());
      return 1;
    }
  }
  if (Initialize() == 0) {
    return 0;
  }
  // Closed again so that a failed open leaves no handle and no stale format.
  Close();
  return 2;
}

int CWaveStream::Initialize() {
  CErrorLog& log = CErrorLog::GetInstance();
  // A size the platform cannot report counts as 0.
  const uint64_t file_size =
      memory_mode_ ? file_->GetSize() : platform::GetFileSize(file_->GetFilePointer()).value_or(0);
  if (file_size > kMaxRiffFileSize) {
    log.Out("CWaveStream::Initialize ファイルが大きすぎる(%llu)", static_cast<unsigned long long>(file_size));
    return 1;
  }
  if (memory_mode_) {
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    info.pchBuffer = file_->GetMemory();
    info.cchBuffer = static_cast<LONG>(file_size);
    mmio_ = mmioOpen(nullptr, &info, MMIO_READ);
  } else {
    mmio_ = mmioOpen(file_->GetName().c_str(), nullptr, MMIO_READ);
  }
  if (mmio_ == nullptr) {
    log.Out("CWaveStream::Initialize mmioOpenに失敗");
    return 1;
  }
  RiffWaveLayout layout;
  // The format is checked before the data step, so a non-PCM file without data reports 4, not 5.
  const RiffWaveStep step = ReadRiffWave(mmio_, layout);
  if (step == RiffWaveStep::kNotWave) {
    log.Out("CWaveStream::Initialize Waveファイルでない");
    return 2;
  }
  if (step == RiffWaveStep::kNoFormat) {
    log.Out("CWaveStream::Initialize fmtチャンクが指定できない");
    return 3;
  }
  std::memcpy(&format_, layout.format.data(), sizeof(format_));
  // PCM carries no extra format bytes; a frame of zero bytes could not be
  // positioned.
  format_.cbSize = 0;
  if (format_.wFormatTag != WAVE_FORMAT_PCM || format_.nBlockAlign == 0) {
    log.Out("CWaveStream::Initialize WAVE_FORMAT_PCMじゃない");
    return 4;
  }
  if (step == RiffWaveStep::kNoData) {
    log.Out("CWaveStream::Initialize データチャンクに行けない");
    return 5;
  }
  data_offset_ = layout.data_offset;
  // 1003 bytes of data in 4-byte frames keep 1000.
  data_size_ = layout.data_size - layout.data_size % format_.nBlockAlign;
  if (format_.nAvgBytesPerSec != 0 && !LengthFitsMilliseconds(data_size_, format_.nAvgBytesPerSec)) {
    log.Out("CWaveStream::Initialize 長さがミリ秒で表せない");
    return 6;
  }
  // Puts position_ at the start of the data and, when reading from a file, seeks there.
  SetCurrentPos(0);
  return 0;
}

int CWaveStream::Close() {
  if (mmio_ != nullptr) {
    mmioClose(mmio_, 0);
    mmio_ = nullptr;
  }
  file_->Close();
  memory_mode_ = false;
  format_ = {};
  data_offset_ = 0;
  data_size_ = 0;
  position_ = 0;
  return 0;
}

int32_t CWaveStream::GetLength() {
  if (format_.nAvgBytesPerSec == 0) {
    return -1;
  }
  return static_cast<int32_t>(int64_t{data_size_} * 1000 / format_.nAvgBytesPerSec);
}

int32_t CWaveStream::GetCurrentPos() {
  if (format_.nAvgBytesPerSec == 0) {
    return -1;
  }
  return static_cast<int32_t>(int64_t{position_} * 1000 / format_.nAvgBytesPerSec);
}

int CWaveStream::SetCurrentPos(int32_t milliseconds) {
  if (format_.nAvgBytesPerSec == 0 || milliseconds < 0) {
    return 1;
  }
  const uint64_t offset = uint64_t{format_.nAvgBytesPerSec} * static_cast<uint32_t>(milliseconds) / 1000;
  if (offset >= 0xFFFFFFFFu) {
    return 1;
  }
  // The start is always a place, also of data shorter than a millisecond.
  if (milliseconds >= GetLength() && milliseconds != 0) {
    return 2;
  }
  // On a frame boundary, or 16-bit and stereo data would play byte-shifted.
  position_ = static_cast<uint32_t>(offset - offset % format_.nBlockAlign);
  // In memory mode Read copies from data_offset_ + position_, so no seek is needed.
  if (!memory_mode_ && std::fseek(file_->GetFilePointer(), static_cast<long>(data_offset_ + uint64_t{position_}), SEEK_SET) != 0) {
    return 3;
  }
  return 0;
}

int32_t CWaveStream::Read(void* destination, uint32_t bytes) {
  if (position_ >= data_size_ || destination == nullptr) {
    return 0;
  }
  // Clamped to what is left of the data. fread may deliver less, and position_ moves only by what
  // arrived.
  bytes = std::min(bytes, data_size_ - position_);
  size_t delivered = 0;
  if (memory_mode_) {
    std::memcpy(destination, file_->GetMemory() + data_offset_ + position_, bytes);
    delivered = bytes;
  } else {
    delivered = std::fread(destination, 1, bytes, file_->GetFilePointer());
  }
  position_ += static_cast<uint32_t>(delivered);
  return static_cast<int32_t>(delivered);
}

}  // namespace tamskGameSDK3rd
