/*
 * Decodes MPEG layer 3 and ADPCM audio to 16-bit PCM behind the audio compression manager calls. A
 * source format picks the codec: acmFormatSuggest builds one only to check that the source can be
 * decoded, then names the matching PCM format. acmStreamOpen wraps a codec in an AcmStream, which
 * acmStreamSize, acmStreamConvert and acmStreamClose then use. Preparing a header only sets a
 * status bit, and acmStreamConvert refuses any header without it.
 */
#include "platform/msacm.h"

#include <cstring>

#include "platform/audio/acm_codec.h"

struct AcmStream {
  std::unique_ptr<platform::AcmCodec> codec;
};

namespace {

// Every tag other than MPEG layer 3 goes to the ADPCM maker; callers treat a null codec as
// ACMERR_NOTPOSSIBLE.
std::unique_ptr<platform::AcmCodec> MakeCodec(const WAVEFORMATEX& source) {
  if (source.wFormatTag == WAVE_FORMAT_MPEGLAYER3) {
    return platform::MakeMpegCodec(source);
  }
  return platform::MakeAdpcmCodec(source);
}

}  // namespace

MMRESULT acmFormatSuggest(HACMDRIVER, const WAVEFORMATEX* source, WAVEFORMATEX* destination, DWORD size,
                          DWORD flags) {
  // Sixteen bytes hold every WAVEFORMATEX member before cbSize. The only flag accepted is
  // ACM_FORMATSUGGESTF_WFORMATTAG.
  if (source == nullptr || destination == nullptr || size < 16 || (flags & ~ACM_FORMATSUGGESTF_WFORMATTAG) != 0) {
    return MMSYSERR_INVALPARAM;
  }
  // With that flag the caller names the wanted tag in destination, and only PCM can be offered.
  if ((flags & ACM_FORMATSUGGESTF_WFORMATTAG) && destination->wFormatTag != WAVE_FORMAT_PCM) {
    return ACMERR_NOTPOSSIBLE;
  }
  // The codec is made and dropped at once, only to prove that the source decodes.
  if (MakeCodec(*source) == nullptr) {
    return ACMERR_NOTPOSSIBLE;
  }
  WAVEFORMATEX pcm{};
  pcm.wFormatTag = WAVE_FORMAT_PCM;
  pcm.nChannels = source->nChannels;
  pcm.nSamplesPerSec = source->nSamplesPerSec;
  pcm.wBitsPerSample = 16;
  // For example, stereo at 44100 Hz gives a block of 4 bytes and 176400 bytes per second.
  pcm.nBlockAlign = static_cast<WORD>(pcm.nChannels * 2);
  pcm.nAvgBytesPerSec = pcm.nSamplesPerSec * pcm.nBlockAlign;
  pcm.cbSize = 0;
  // At most size bytes are written, so a 16-byte destination gets every member but cbSize.
  std::memcpy(destination, &pcm, size < sizeof(pcm) ? size : sizeof(pcm));
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamOpen(HACMSTREAM* stream, HACMDRIVER, const WAVEFORMATEX* source, const WAVEFORMATEX* destination,
                       const void* filter, std::uintptr_t, std::uintptr_t, DWORD) {
  if (stream == nullptr || source == nullptr || destination == nullptr || filter != nullptr) {
    return MMSYSERR_INVALPARAM;
  }
  *stream = nullptr;
  // No resampling or channel change is done, so the destination must be 16-bit PCM with the
  // source's channels and rate.
  if (destination->wFormatTag != WAVE_FORMAT_PCM || destination->wBitsPerSample != 16 ||
      destination->nChannels != source->nChannels || destination->nSamplesPerSec != source->nSamplesPerSec) {
    return ACMERR_NOTPOSSIBLE;
  }
  // The stream owns the codec until acmStreamClose deletes the stream.
  std::unique_ptr<platform::AcmCodec> codec = MakeCodec(*source);
  if (codec == nullptr) {
    return ACMERR_NOTPOSSIBLE;
  }
  *stream = new AcmStream{std::move(codec)};
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamClose(HACMSTREAM stream, DWORD) {
  if (stream == nullptr) {
    return MMSYSERR_INVALHANDLE;
  }
  delete stream;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamSize(HACMSTREAM stream, DWORD input, DWORD* output, DWORD flags) {
  if (stream == nullptr) {
    return MMSYSERR_INVALHANDLE;
  }
  // SOURCE asks for the decoded bytes that input source bytes yield; any other accepted value asks
  // for the source bytes behind input decoded bytes.
  if (output == nullptr || flags > ACM_STREAMSIZEF_DESTINATION) {
    return MMSYSERR_INVALPARAM;
  }
  *output = flags == ACM_STREAMSIZEF_SOURCE ? stream->codec->DecodedSize(input) : stream->codec->SourceSize(input);
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamPrepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD) {
  if (stream == nullptr) {
    return MMSYSERR_INVALHANDLE;
  }
  if (header == nullptr || header->cbStruct < sizeof(ACMSTREAMHEADER) || header->pbSrc == nullptr ||
      header->pbDst == nullptr) {
    return MMSYSERR_INVALPARAM;
  }
  // Preparing checks the header but locks and copies nothing.
  header->fdwStatus |= ACMSTREAMHEADER_STATUSF_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamUnprepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD) {
  if (stream == nullptr) {
    return MMSYSERR_INVALHANDLE;
  }
  // A null header answers ACMERR_UNPREPARED here, not MMSYSERR_INVALPARAM.
  if (header == nullptr || !(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) {
    return ACMERR_UNPREPARED;
  }
  header->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT acmStreamConvert(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD) {
  if (stream == nullptr) {
    return MMSYSERR_INVALHANDLE;
  }
  if (header == nullptr) {
    return MMSYSERR_INVALPARAM;
  }
  if (!(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) {
    return ACMERR_UNPREPARED;
  }
  // The codec reports the bytes it consumed and produced through the header's used-length fields.
  stream->codec->Convert(header->pbSrc, header->cbSrcLength, header->pbDst, header->cbDstLength,
                         header->cbSrcLengthUsed, header->cbDstLengthUsed);
  return MMSYSERR_NOERROR;
}
