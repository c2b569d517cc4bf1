/*
 * Streams a file through a looping sound buffer. Play fills the first 2.625 seconds, starts the
 * buffer looping and starts a worker thread. ThreadProc then counts the bytes played from the play
 * cursor. Through GetNextSoundData it reads more from the stream and writes it behind the write
 * cursor, until the stream ends and PlayOut lets the rest run out. lock_ guards the sound's fields
 * against the game thread, and stream_lock_ keeps a seek from running while the worker reads the
 * stream.
 */
#include "sdk/sound/wave_stream_sound.h"

#include <algorithm>
#include <cstring>

#include "sdk/core/error_log.h"
#include "sdk/core/scoped_lock.h"

namespace tamskGameSDK3rd {

namespace {

// How long the worker sleeps when nothing is due or the cursor has not moved.
constexpr uint32_t kPollMs = 20;

}  // namespace

CWaveStreamSound::CWaveStreamSound(CWaveOutputDirectSound* output)
    : buffer_(new CNullSoundBuffer, true), output_(output) {
  output_->AddSound(this);
}

CWaveStreamSound::~CWaveStreamSound() {
  // The worker uses the fields below: it ends first, also when paused.
  StopThread();
  Close();
  output_->RemoveSound(this);
}

counted_ptr<ISoundBuffer> CWaveStreamSound::GetBuffer() {
  CScopedLock guard(&lock_);
  return buffer_;
}

counted_ptr<ISoundStream> CWaveStreamSound::GetStream() {
  CScopedLock guard(&lock_);
  return stream_;
}

int CWaveStreamSound::Open(const std::string& name) {
  Close();
  if (name.empty()) {
    return 0;
  }
  counted_ptr<ISoundStream> stream = output_->GetSettings()->GetStreamFactory()->Create(name);
  {
    CScopedLock guard(&lock_);
    stream_ = stream;
    const WAVEFORMATEX* format = stream_->GetFormat();
    // A null stream, or a format with zero-byte frames, leaves rate_ at 0, which InitBuffer and
    // the position calls treat as nothing loaded. block_ falls back to 1 so that frame trimming
    // never divides by zero.
    rate_ = format != nullptr && format->nBlockAlign != 0 ? format->nAvgBytesPerSec : 0;
    block_ = format != nullptr && format->nBlockAlign != 0 ? format->nBlockAlign : 1;
    name_ = name;
    // 1500 ms at 176400 bytes per second makes total_ 264600, the point where position_ wraps.
    total_ = static_cast<uint32_t>(int64_t{stream_->GetLength()} * rate_ / 1000);
  }
  // Rewinds the stream; with rate_ at 0 this returns early and does nothing.
  SetCurrentPos(0);
  return 0;
}

int CWaveStreamSound::Close() {
  {
    CScopedLock guard(&lock_);
    pause_depth_ = 0;  // a paused sound's worker is ended too
  }
  Stop();
  CScopedLock guard(&lock_);
  buffer_ = counted_ptr<ISoundBuffer>(new CNullSoundBuffer, true);
  name_.clear();
  return 0;
}

// Runs with lock_ held by Play.
int CWaveStreamSound::InitBuffer() {
  CErrorLog& log = CErrorLog::GetInstance();
  if (name_.empty() || rate_ == 0) {
    log.Out("CWaveStreamSound::InitBuffer ファイルが読み込めてない");
    return 1;
  }
  const WAVEFORMATEX* format = stream_->GetFormat();
  if (format == nullptr) {
    log.Out("CWaveStreamSound::InitBuffer GetStream()->GetFormat()==NULL");
    return 2;
  }
  buffer_ = output_->CreateBuffer();
  if (buffer_->Create(SoundBufferDesc{format, BufferSize(), true, output_->GetSettings().ElementAt(0)}) != 0) {
    log.Out("CWaveStreamSound::InitBuffer サウンドバッファの作成に失敗！");
    return 3;
  }
  // A new buffer starts with every cursor and count at zero.
  last_write_cursor_ = 0;
  write_offset_ = 0;
  shortfall_ = 0;
  last_play_cursor_ = 0;
  played_ = 0;
  written_ = 0;
  buffer_->SetCurrentPosition(0);
  // The stored volume and pan carry over to each new buffer.
  buffer_->SetVolume(volume_);
  buffer_->SetPan(pan_);
  // The first fill: 2.625 seconds, on whole frames.
  uint32_t n = static_cast<uint32_t>(uint64_t{rate_} * 21 / 8);
  // At 176400 bytes per second: 463050 bytes, trimmed to 463048.
  n -= n % block_;
  // Read without rewinding, so a file shorter than the first fill delivers only what it has.
  const int32_t read = ReadStream(n, false);
  if (read < 0) {
    log.Out("CWaveStreamSound::InitBuffer GetStream()->Read()に失敗！");
    return 5;
  }
  const uint32_t got = static_cast<uint32_t>(read);
  if (got > 0) {
    const int written = WriteToBuffer(write_offset_, refill_.data(), got, "InitBuffer");
    if (written != 0) {
      // A Lock failure maps to 4 and an Unlock failure to 6.
      return written == 1 ? 4 : 6;
    }
  }
  write_offset_ += got;
  written_ = got;
  if (got < n) {
    // Space the first fill left unused is added to the next refill's request.
    shortfall_ = n - got;
  }
  return 0;
}

int CWaveStreamSound::Play() {
  bool restart;
  {
    CScopedLock guard(&lock_);
    // A paused sound restarts from the start too. Either way any worker
    // still alive (paused, or finished) ends before a new one starts.
    restart = pause_depth_ != 0 || buffer_->GetStatus() == SOUND_BUFFER_PLAYING;
    pause_depth_ = 0;
  }
  if (restart) {
    // Stop also ends the worker and rewinds; otherwise only a finished worker is ended.
    Stop();
  } else {
    StopThread();
  }
  CErrorLog& log = CErrorLog::GetInstance();
  {
    CScopedLock guard(&lock_);
    if (InitBuffer() != 0) {
      // Released first, because Stop takes lock_ itself.
      guard.Leave();
      Stop();
      return 1;
    }
    // The buffer loops over itself, and the worker keeps its contents ahead of the play cursor.
    if (buffer_->Play(true) != 0) {
      log.Out("CWaveStreamSound::InitBuffer GetBuffer()->Play()に失敗！");
      guard.Leave();
      Stop();
      return 2;
    }
  }
  if (CreateThread() != 0) {
    log.Out("CWaveStreamSound::InitBuffer CreateThread()に失敗！");
    Stop();
    return 3;
  }
  return 0;
}

int CWaveStreamSound::Pause() {
  CScopedLock guard(&lock_);
  if (pause_depth_ > 0) {
    ++pause_depth_;
  }
  if (buffer_->GetStatus() != SOUND_BUFFER_PLAYING) {
    return 0;
  }
  pause_depth_ = 1;
  // The worker is not ended, so Resume can go on playing the same buffer.
  return buffer_->Stop();
}

int CWaveStreamSound::Resume() {
  CScopedLock guard(&lock_);
  if (pause_depth_ == 0) {
    return 0;
  }
  if (--pause_depth_ == 0) {
    return buffer_->Play(true);
  }
  return 0;
}

int CWaveStreamSound::Stop() {
  {
    CScopedLock guard(&lock_);
    if (pause_depth_ != 0) {
      return 0;  // a paused sound stays paused
    }
  }
  // The worker ends before StopSteps, so no refill follows the rewind.
  StopThread();
  CScopedLock guard(&lock_);
  return StopSteps();
}

// Called with lock_ held. Stops and rewinds the buffer, rewinds the stream, and clears the
// position and the pause depth.
int CWaveStreamSound::StopSteps() {
  const int result = buffer_->Stop();
  buffer_->SetCurrentPosition(0);
  if (!stream_.IsNull()) {
    stream_->SetCurrentPos(0);
  }
  position_ = 0;
  pause_depth_ = 0;
  return result;
}

bool CWaveStreamSound::IsPlaying() {
  CScopedLock guard(&lock_);
  return buffer_->GetStatus() == SOUND_BUFFER_PLAYING;
}

int CWaveStreamSound::SetLoop(bool loop) {
  CScopedLock guard(&lock_);
  loop_ = loop;
  return 0;
}

bool CWaveStreamSound::IsLoop() {
  CScopedLock guard(&lock_);
  return loop_;
}

int CWaveStreamSound::SetCurrentPos(int32_t milliseconds) {
  bool playing;
  {
    CScopedLock guard(&lock_);
    if (rate_ == 0) {
      return 1;
    }
  }
  playing = IsPlaying();
  // Stop leaves a paused sound paused, so its worker keeps running.
  Stop();
  {
    CScopedLock guard(&lock_);
    // A paused sound keeps its worker, which may be reading the stream.
    CScopedLock reading(&stream_lock_);
    stream_->SetCurrentPos(milliseconds);
    // 500 ms at 176400 bytes per second puts position_ at 88200.
    position_ = static_cast<uint32_t>(int64_t{milliseconds} * rate_ / 1000);
  }
  return playing ? Play() : 0;
}

int32_t CWaveStreamSound::GetCurrentPos() {
  CScopedLock guard(&lock_);
  if (rate_ == 0) {
    return -1;
  }
  return static_cast<int32_t>(uint64_t{position_} * 1000 / rate_);
}

int32_t CWaveStreamSound::GetLength() {
  CScopedLock guard(&lock_);
  return stream_.IsNull() ? -1 : stream_->GetLength();
}

int CWaveStreamSound::SetVolume(int32_t volume) {
  CScopedLock guard(&lock_);
  // Kept so that InitBuffer can apply it to the next buffer.
  volume_ = volume;
  return buffer_->SetVolume(volume);
}

int32_t CWaveStreamSound::GetVolume() {
  CScopedLock guard(&lock_);
  return volume_;
}

int CWaveStreamSound::SetPan(int32_t pan) {
  CScopedLock guard(&lock_);
  pan_ = pan;
  return buffer_->SetPan(pan);
}

int32_t CWaveStreamSound::GetPan() {
  CScopedLock guard(&lock_);
  return pan_;
}

std::string CWaveStreamSound::GetFileName() {
  CScopedLock guard(&lock_);
  return name_;
}

int CWaveStreamSound::Restore() {
  std::string name;
  {
    CScopedLock guard(&lock_);
    // Only the lost buffer of a loaded sound is reloaded; anything else answers 0.
    if (name_.empty() || buffer_->GetStatus() != SOUND_BUFFER_LOST) {
      return 0;
    }
    name = name_;
  }
  const bool playing = IsPlaying();
  Stop();
  // Open replaces the stream and rewinds it; Play then fills a new buffer.
  Open(name);
  return playing ? Play() : 0;
}

// Counts the bytes the play cursor moved since the last call, with wrap. In a 100000-byte buffer,
// a move from 90000 to 10000 is 10000 + 100000 - 90000 = 20000 bytes.
void CWaveStreamSound::AdvancePlayed(uint32_t play_cursor) {
  const uint32_t size = BufferSize();
  const uint32_t delta =
      play_cursor >= last_play_cursor_ ? play_cursor - last_play_cursor_ : play_cursor + size - last_play_cursor_;
  last_play_cursor_ = play_cursor;
  played_ += delta;
  position_ += delta;
  // position_ wraps at the file's length in bytes so that it follows a looping sound; with total_
  // at 0 it does not wrap.
  if (total_ != 0) {
    position_ %= total_;
  }
}

// Fills refill_ with up to bytes from the stream, under stream_lock_. Returns the count, or -1
// when the stream reports a negative count or more than was asked.
int32_t CWaveStreamSound::ReadStream(uint32_t bytes, bool loop) {
  CScopedLock reading(&stream_lock_);
  refill_.resize(bytes);
  uint32_t got = 0;
  bool rewound = false;
  while (got < bytes) {
    const int32_t read = stream_->Read(refill_.data() + got, bytes - got);
    if (read < 0 || static_cast<uint32_t>(read) > bytes - got) {
      return -1;
    }
    if (read > 0) {
      got += static_cast<uint32_t>(read);
      rewound = false;
      continue;
    }
    // At the end of the data a looping sound goes on with its start within
    // this same read, so no lead is lost; a stream that gives nothing right
    // after a rewind has no data at all.
    if (!loop || rewound || stream_->SetCurrentPos(0) != 0) {
      break;
    }
    rewound = true;
  }
  return static_cast<int32_t>(got);
}

// Copies into the ring buffer at offset. Lock splits a span that crosses the end into two parts:
// 10000 bytes at 95000 in a 100000-byte buffer become 5000 at the end and 5000 at the start.
// Returns 1 when Lock fails and 2 when Unlock fails.
int CWaveStreamSound::WriteToBuffer(uint32_t offset, const uint8_t* bytes, uint32_t size, const char* caller) {
  CErrorLog& log = CErrorLog::GetInstance();
  void* part1 = nullptr;
  void* part2 = nullptr;
  uint32_t size1 = 0;
  uint32_t size2 = 0;
  if (buffer_->Lock(offset, size, &part1, &size1, &part2, &size2) != 0) {
    log.Out(std::string("CWaveStreamSound::") + caller + " GetBuffer()->Lock()に失敗！");
    return 1;
  }
  const uint32_t first = std::min(size, size1);
  std::memcpy(part1, bytes, first);
  if (part2 != nullptr && size > first) {
    std::memcpy(part2, bytes + first, std::min(size - first, size2));
  }
  if (buffer_->Unlock(part1, size1, part2, size2) != 0) {
    log.Out(std::string("CWaveStreamSound::") + caller + " GetBuffer()->Unlock()に失敗！");
    return 2;
  }
  return 0;
}

// One refill step. Returns 0 when it waited or wrote, 1 when the stream gave nothing, 2 when the
// read failed, 3 when the cursors could not be read or Lock failed, and 4 when Unlock failed.
int CWaveStreamSound::GetNextSoundData() {
  CErrorLog& log = CErrorLog::GetInstance();
  uint32_t d = 0;
  bool loop = false;
  {
    CScopedLock guard(&lock_);
    const uint32_t size = BufferSize();
    uint32_t play = 0;
    uint32_t write = 0;
    if (buffer_->GetCurrentPosition(&play, &write) != 0 || play >= size || write >= size) {
      log.Out("CWaveStreamSound::GetNextSoundData GetBuffer()->GetCurrentPosition()に失敗！");
      return 3;
    }
    // How far the write cursor moved since the last refill, with wrap, plus what earlier reads
    // left unfilled.
    d = (write >= last_write_cursor_ ? write - last_write_cursor_ : write + size - last_write_cursor_);
    d += shortfall_;
    // Writes wait until at least half a second of bytes is due: 88200 bytes at 176400 bytes per
    // second.
    if (write == last_write_cursor_ || d < rate_ / 2) {
      // The last write cursor stays, so d keeps growing.
      guard.Leave();
      Sleep(kPollMs);
      return 0;
    }
    shortfall_ = 0;
    last_write_cursor_ = write;
    // Never write over bytes that have not played yet.
    const uint64_t pending = written_ - std::min(played_, written_);
    // With 300000 bytes written and 250000 played, 50000 are pending, and a 100000-byte buffer has
    // 50000 free.
    const uint32_t free = pending >= size ? 0 : static_cast<uint32_t>(size - pending);
    d = std::min(d, free);
    // Whole frames only, so every write starts on a frame boundary.
    d -= d % block_;
    if (d == 0) {
      return 0;
    }
    // Copied under lock_, because ReadStream runs without it.
    loop = loop_;
  }
  // Read first, outside the sound's lock, so that a slow disk never holds up
  // IsPlaying and the game thread's other calls; then lock to publish. While
  // the worker runs only it moves the cursors and counts published here.
  const int32_t read = ReadStream(d, loop);
  if (read < 0) {
    log.Out("CWaveStreamSound::GetNextSoundData GetStream()->Read()に失敗！");
    return 2;
  }
  const uint32_t got = static_cast<uint32_t>(read);
  if (got == 0) {
    // For a looping sound this happens only when the rewind fails or the rewound stream gives
    // nothing.
    return 1;
  }
  CScopedLock guard(&lock_);
  const int written = WriteToBuffer(write_offset_, refill_.data(), got, "GetNextSoundData");
  if (written != 0) {
    return 2 + written;
  }
  // Wraps the write offset around the buffer.
  write_offset_ = static_cast<uint32_t>((uint64_t{write_offset_} + got) % BufferSize());
  written_ += got;
  if (got < d) {
    shortfall_ += d - got;
  }
  return 0;
}

// The worker counts played bytes and refills until the stream ends, then plays out. A failed
// cursor query, read or write stops and rewinds the sound from this thread.
void CWaveStreamSound::ThreadProc() {
  if (!IsThreadValid()) {
    return;
  }
  for (;;) {
    {
      CScopedLock guard(&lock_);
      uint32_t play = 0;
      if (buffer_->GetCurrentPosition(&play, nullptr) != 0 || play >= BufferSize()) {
        StopSteps();
        return;
      }
      AdvancePlayed(play);
    }
    const int result = GetNextSoundData();
    if (result == 1) {
      break;
    }
    if (result >= 2) {
      CScopedLock guard(&lock_);
      StopSteps();
      return;
    }
    if (!IsThreadValid()) {
      return;
    }
  }
  PlayOut();
}

// Covers the free part of the buffer with silence, then waits until every written byte has played,
// then stops.
void CWaveStreamSound::PlayOut() {
  {
    CScopedLock guard(&lock_);
    const uint32_t size = BufferSize();
    uint32_t play = 0;
    if (buffer_->GetCurrentPosition(&play, nullptr) != 0 || play >= size) {
      StopSteps();
      return;
    }
    AdvancePlayed(play);
    // Silence over everything but the data still to play, so nothing stale
    // plays while the cursor runs out.
    const uint64_t pending = written_ - std::min(played_, written_);
    const uint32_t fill = pending >= size ? 0 : static_cast<uint32_t>(size - pending);
    if (fill != 0) {
      const WAVEFORMATEX* format = stream_->GetFormat();
      // 8-bit PCM is unsigned, with silence at 0x80; wider PCM is signed, with silence at 0.
      const uint8_t silence = format != nullptr && format->wBitsPerSample == 8 ? 0x80 : 0;
      refill_.assign(fill, silence);
      if (WriteToBuffer(write_offset_, refill_.data(), fill, "ThreadProc") != 0) {
        StopSteps();
        return;
      }
    }
  }
  while (IsThreadValid()) {
    CScopedLock guard(&lock_);
    uint32_t play = 0;
    if (buffer_->GetCurrentPosition(&play, nullptr) != 0 || play >= BufferSize()) {
      StopSteps();
      return;
    }
    // The cursor has not moved, so the worker sleeps without holding lock_.
    if (play == last_play_cursor_) {
      guard.Leave();
      if (Sleep(kPollMs) == 1) {
        return;
      }
      continue;
    }
    AdvancePlayed(play);
    // Everything written has played, so the sound is stopped and rewound.
    if (played_ >= written_) {
      StopSteps();
      return;
    }
  }
}

}  // namespace tamskGameSDK3rd
