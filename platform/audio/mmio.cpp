/*
 * Read-only mmio calls over either a file or a caller's memory block, both behind MmioFile. Reads,
 * seeks and the RIFF walk share one offset. mmioDescend leaves the offset just past the found
 * header, after the form type for RIFF and LIST, and mmioAscend jumps to the chunk's padded end.
 */
#include "platform/mmio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/files/file_system.h"

struct MmioFile {
  FILE* file = nullptr;        // file mode
  const char* memory = nullptr;  // memory mode
  std::uint64_t size = 0;
  std::uint64_t offset = 0;

  // Clamps to the bytes left, so an offset past the end reads nothing. File mode seeks before
  // every read because other calls move the offset. A short fread returns what it got.
  std::uint64_t Read(void* buffer, std::uint64_t bytes) {
    bytes = std::min(bytes, size - std::min(offset, size));
    if (bytes == 0) {
      return 0;
    }
    if (memory != nullptr) {
      std::memcpy(buffer, memory + offset, bytes);
    } else if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0 ||
               (bytes = std::fread(buffer, 1, bytes, file)) == 0) {
      return 0;
    }
    offset += bytes;
    return bytes;
  }
};

HMMIO mmioOpen(const char* name, MMIOINFO* info, DWORD flags) {
  // Only MMIO_READ on its own is accepted.
  if (flags != MMIO_READ) {
    if (info != nullptr) {
      info->wErrorRet = MMSYSERR_INVALPARAM;
    }
    return nullptr;
  }
  auto* handle = new MmioFile;
  // Reads straight from the caller's buffer with no copy made, so the buffer must outlive the
  // handle.
  if (info != nullptr && info->fccIOProc == FOURCC_MEM) {
    if (info->pchBuffer == nullptr || info->cchBuffer < 0) {
      delete handle;
      info->wErrorRet = MMSYSERR_INVALPARAM;
      return nullptr;
    }
    handle->memory = info->pchBuffer;
    handle->size = static_cast<std::uint64_t>(info->cchBuffer);
    return handle;
  }
  FILE* file = name != nullptr ? platform::OpenFile(name, "rb") : nullptr;
  // A file whose size cannot be read fails the same way as a missing one.
  const auto size = file != nullptr ? platform::GetFileSize(file) : std::nullopt;
  if (!size) {
    if (file != nullptr) {
      std::fclose(file);
    }
    delete handle;
    if (info != nullptr) {
      info->wErrorRet = MMIOERR_FILENOTFOUND;
    }
    return nullptr;
  }
  handle->file = file;
  handle->size = *size;
  return handle;
}

MMRESULT mmioClose(HMMIO handle, unsigned) {
  if (handle == nullptr) {
    return MMSYSERR_INVALPARAM;
  }
  if (handle->file != nullptr) {
    std::fclose(handle->file);
  }
  delete handle;
  return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO handle, char* buffer, LONG bytes) {
  if (handle == nullptr || buffer == nullptr || bytes < 0) {
    return -1;
  }
  return static_cast<LONG>(handle->Read(buffer, static_cast<std::uint64_t>(bytes)));
}

LONG mmioSeek(HMMIO handle, LONG offset, int origin) {
  if (handle == nullptr) {
    return -1;
  }
  std::int64_t base = 0;
  if (origin == SEEK_CUR) {
    base = static_cast<std::int64_t>(handle->offset);
  } else if (origin == SEEK_END) {
    base = static_cast<std::int64_t>(handle->size);
  } else if (origin != SEEK_SET) {
    return -1;
  }
  const std::int64_t target = base + offset;
  // Targets outside 0 to 0x7FFFFFFF fail and leave the offset unchanged, since the result must fit
  // the LONG return. Seeking past the end is allowed, and reads there return 0.
  if (target < 0 || target > 0x7FFFFFFF) {
    return -1;
  }
  handle->offset = static_cast<std::uint64_t>(target);
  return static_cast<LONG>(target);
}

namespace {

// Byte 3 is widened before shifting, so it can fill the top bit without signed overflow.
DWORD LittleEndian(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24);
}

}  // namespace

MMRESULT mmioDescend(HMMIO handle, MMCKINFO* chunk, const MMCKINFO* parent, unsigned flags) {
  if (handle == nullptr || chunk == nullptr) {
    return MMSYSERR_INVALPARAM;
  }
  // The walk stays within the parent's data (and the bytes present).
  std::uint64_t end = handle->size;
  if (parent != nullptr) {
    end = std::min(end, std::uint64_t{parent->dwDataOffset} + parent->cksize);
  }
  // FINDRIFF and FINDLIST match the form type in chunk->fccType, while FINDCHUNK matches
  // chunk->ckid. With no find flag the next chunk is taken, whatever it is.
  const FOURCC want_id = flags & MMIO_FINDRIFF ? FOURCC_RIFF : flags & MMIO_FINDLIST ? FOURCC_LIST : chunk->ckid;
  const bool find = (flags & (MMIO_FINDRIFF | MMIO_FINDLIST | MMIO_FINDCHUNK)) != 0;
  const bool want_type = (flags & (MMIO_FINDRIFF | MMIO_FINDLIST)) != 0;
  const FOURCC type = chunk->fccType;
  std::uint64_t at = handle->offset;
  while (at + 8 <= end) {
    unsigned char header[12];
    handle->offset = at;
    if (handle->Read(header, 8) != 8) {
      break;
    }
    const FOURCC id = LittleEndian(header);
    const DWORD size = LittleEndian(header + 4);
    FOURCC form = 0;
    const bool has_form = id == FOURCC_RIFF || id == FOURCC_LIST;
    if (has_form) {
      if (at + 12 > end || handle->Read(header + 8, 4) != 4) {
        break;
      }
      form = LittleEndian(header + 8);
    }
    if (!find || (id == want_id && (!want_type || form == type))) {
      chunk->ckid = id;
      chunk->cksize = size;
      chunk->fccType = form;
      chunk->dwDataOffset = static_cast<DWORD>(at + 8);
      chunk->dwFlags = 0;
      return MMSYSERR_NOERROR;
    }
    // Chunks are padded to even length: a chunk of size 5 advances 8 + 5 + 1 = 14 bytes.
    at += 8 + std::uint64_t{size} + (size & 1);
  }
  // On failure the offset stays where the walk stopped rather than being restored.
  handle->offset = std::min(at, end);
  return MMIOERR_CHUNKNOTFOUND;
}

MMRESULT mmioAscend(HMMIO handle, MMCKINFO* chunk, unsigned) {
  if (handle == nullptr || chunk == nullptr) {
    return MMSYSERR_INVALPARAM;
  }
  // Jumps to the padded end whatever the current offset is: data at 12 with size 3 gives 16.
  const std::uint64_t end = std::uint64_t{chunk->dwDataOffset} + chunk->cksize + (chunk->cksize & 1);
  if (end > 0x7FFFFFFF) {
    return MMIOERR_CANNOTSEEK;
  }
  handle->offset = end;
  return MMSYSERR_NOERROR;
}
