// The multimedia file reader as the sound decoders use it: a RIFF parser over
// a file or over memory (FOURCC_MEM), reading only. Chunk walks never leave
// the bytes present or the enclosing chunk.
#pragma once

#include "platform/mmreg.h"
#include "platform/windef.h"

using FOURCC = DWORD;
struct MmioFile;
using HMMIO = MmioFile*;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
  return static_cast<FOURCC>(static_cast<unsigned char>(a)) | (static_cast<FOURCC>(static_cast<unsigned char>(b)) << 8) |
         (static_cast<FOURCC>(static_cast<unsigned char>(c)) << 16) |
         (static_cast<FOURCC>(static_cast<unsigned char>(d)) << 24);
}

constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');
constexpr FOURCC FOURCC_MEM = mmioFOURCC('M', 'E', 'M', ' ');

constexpr DWORD MMIO_READ = 0;
constexpr unsigned MMIO_FINDCHUNK = 0x10;
constexpr unsigned MMIO_FINDRIFF = 0x20;
constexpr unsigned MMIO_FINDLIST = 0x40;

constexpr MMRESULT MMIOERR_FILENOTFOUND = 257;
constexpr MMRESULT MMIOERR_CANNOTSEEK = 264;
constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;

struct MMIOINFO {
  DWORD dwFlags;
  FOURCC fccIOProc;  // FOURCC_MEM: read the buffer below
  LONG cchBuffer;
  char* pchBuffer;
  MMRESULT wErrorRet;
};

struct MMCKINFO {
  FOURCC ckid;
  DWORD cksize;
  FOURCC fccType;       // form or list type of RIFF and LIST chunks
  DWORD dwDataOffset;   // offset of the chunk's data from the start
  DWORD dwFlags;
};

// A file name (a Windows path), or with `info` a memory block; null on
// failure, with the reason in info->wErrorRet.
HMMIO mmioOpen(const char* name, MMIOINFO* info, DWORD flags);
MMRESULT mmioClose(HMMIO handle, unsigned flags);
// Bytes read (0 at the end), -1 on failure.
LONG mmioRead(HMMIO handle, char* buffer, LONG bytes);
// SEEK_SET, SEEK_CUR or SEEK_END; the new offset, or -1.
LONG mmioSeek(HMMIO handle, LONG offset, int origin);
// Finds the next chunk (with MMIO_FINDRIFF/FINDLIST/FINDCHUNK the next one
// of the id and type in `chunk`) within `parent`, or within the file, and
// moves to its data.
MMRESULT mmioDescend(HMMIO handle, MMCKINFO* chunk, const MMCKINFO* parent, unsigned flags);
// Moves past the end of the chunk (and its pad byte).
MMRESULT mmioAscend(HMMIO handle, MMCKINFO* chunk, unsigned flags);
