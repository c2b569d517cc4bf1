// The Audio Compression Manager as the sound decoders use it: suggest a PCM
// format for a compressed one, open a conversion stream, size and convert.
// MPEG audio is decoded by libmpg123, IMA ADPCM and ADPCM format 2 by our own
// code; other formats cannot be converted.
#pragma once

#include <cstdint>

#include "platform/mmreg.h"
#include "platform/windef.h"

struct AcmStream;
using HACMSTREAM = AcmStream*;
using HACMDRIVER = void*;

constexpr MMRESULT ACMERR_NOTPOSSIBLE = 512;
constexpr MMRESULT ACMERR_UNPREPARED = 515;

constexpr DWORD ACM_FORMATSUGGESTF_WFORMATTAG = 0x00010000;
constexpr DWORD ACM_STREAMOPENF_NONREALTIME = 0x00000004;
constexpr DWORD ACM_STREAMSIZEF_SOURCE = 0x00000000;
constexpr DWORD ACM_STREAMSIZEF_DESTINATION = 0x00000001;
constexpr DWORD ACM_STREAMCONVERTF_BLOCKALIGN = 0x00000004;

constexpr DWORD ACMSTREAMHEADER_STATUSF_PREPARED = 0x00020000;

struct ACMSTREAMHEADER {
  DWORD cbStruct;
  DWORD fdwStatus;
  std::uintptr_t dwUser;
  std::uint8_t* pbSrc;
  DWORD cbSrcLength;
  DWORD cbSrcLengthUsed;
  std::uintptr_t dwSrcUser;
  std::uint8_t* pbDst;
  DWORD cbDstLength;
  DWORD cbDstLengthUsed;
  std::uintptr_t dwDstUser;
};

// Fills `destination` (of `size` bytes) with the 16-bit PCM format that
// `source` decodes to.
MMRESULT acmFormatSuggest(HACMDRIVER driver, const WAVEFORMATEX* source, WAVEFORMATEX* destination, DWORD size,
                          DWORD flags);
MMRESULT acmStreamOpen(HACMSTREAM* stream, HACMDRIVER driver, const WAVEFORMATEX* source,
                       const WAVEFORMATEX* destination, const void* filter, std::uintptr_t callback,
                       std::uintptr_t instance, DWORD flags);
MMRESULT acmStreamClose(HACMSTREAM stream, DWORD flags);
// SOURCE: the destination bytes for `input` source bytes; DESTINATION: the
// source bytes for `input` destination bytes, on whole source blocks.
MMRESULT acmStreamSize(HACMSTREAM stream, DWORD input, DWORD* output, DWORD flags);
MMRESULT acmStreamPrepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD flags);
MMRESULT acmStreamUnprepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD flags);
// Decodes from the header's source into its destination; the used lengths
// say how much of each. A stream keeps decoded data that did not fit for
// the next conversion.
MMRESULT acmStreamConvert(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD flags);
