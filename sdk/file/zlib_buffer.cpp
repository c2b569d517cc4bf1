#include "sdk/file/zlib_buffer.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

namespace tamskGameSDK3rd {
namespace {

constexpr size_t kInitialBuffer = 1024;

void Report(const char* call, const z_stream& stream) {
  std::fprintf(stderr, "%s: %s\n", call, stream.msg != nullptr ? stream.msg : "???");
}

// A byte buffer that doubles when full, up to a limit.
class GrowingBuffer {
 public:
  explicit GrowingBuffer(size_t limit) : limit_(limit), capacity_(kInitialBuffer), data_(new char[capacity_]) {}

  // Makes room for more output; false when the limit is reached.
  bool Grow() {
    if (capacity_ >= limit_) return false;
    const size_t capacity = capacity_ * 2 < limit_ ? capacity_ * 2 : limit_;
    std::unique_ptr<char[]> larger(new char[capacity]);
    std::memcpy(larger.get(), data_.get(), capacity_);
    data_ = std::move(larger);
    capacity_ = capacity;
    return true;
  }

  char* data() { return data_.get(); }
  size_t capacity() const { return capacity_; }
  std::unique_ptr<char[]> Release() { return std::move(data_); }

 private:
  size_t limit_;
  size_t capacity_;
  std::unique_ptr<char[]> data_;
};

constexpr size_t kSlice = 0x40000000;

uInt SliceOf(size_t size) { return size > kSlice ? static_cast<uInt>(kSlice) : static_cast<uInt>(size); }

// One call of deflate: feeds the next slice of input once zlib has taken
// the last (zlib counts in 32-bit units), offers the free output and adds
// what was produced to `used`.
template <typename Step>
int Pump(z_stream& stream, size_t& remaining, GrowingBuffer& out, size_t& used, Step step) {
  if (stream.avail_in == 0) {
    stream.avail_in = SliceOf(remaining);
    remaining -= stream.avail_in;
  }
  stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
  stream.avail_out = SliceOf(out.capacity() - used);
  const uInt before = stream.avail_out;
  const int status = step();
  used += before - stream.avail_out;
  return status;
}

// Inflates everything after the marker byte into `out` (or, when it is
// null, into a scratch buffer, only counting): the bytes inflated, or
// nullopt when the stream is corrupt, truncated or inflates beyond limit.
std::optional<size_t> Inflate(const void* marked, size_t length, char* out, size_t limit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    Report("inflateInit", stream);
    return std::nullopt;
  }
  const Bytef* in = static_cast<const Bytef*>(marked);
  size_t remaining = length > 0 ? length - 1 : 0;
  stream.next_in = const_cast<Bytef*>(in + (length > 0 ? 1 : 0));
  char scratch[size_t{1} << 16];
  size_t used = 0;
  for (;;) {
    if (stream.avail_in == 0) {
      stream.avail_in = SliceOf(remaining);
      remaining -= stream.avail_in;
    }
    // Into the buffer, one byte of room beyond the limit: filling it shows
    // that the stream goes on past the limit.
    stream.next_out = reinterpret_cast<Bytef*>(out != nullptr ? out + used : scratch);
    stream.avail_out = out != nullptr ? SliceOf(limit + 1 - used) : static_cast<uInt>(sizeof scratch);
    const uInt before = stream.avail_out;
    const int status = inflate(&stream, Z_NO_FLUSH);
    used += before - stream.avail_out;
    if (used > limit) {
      std::fprintf(stderr, "inflate: output exceeds %zu bytes\n", limit);
      inflateEnd(&stream);
      return std::nullopt;
    }
    if (status == Z_STREAM_END) break;
    // A stream that needs more input when none is left is truncated; without
    // this check the loop would wait for input forever.
    const bool starved = status == Z_BUF_ERROR && stream.avail_in == 0 && remaining == 0;
    if ((status != Z_OK && status != Z_BUF_ERROR) || starved) {
      if (starved) std::fprintf(stderr, "inflate: stream truncated\n");
      else Report("inflate", stream);
      inflateEnd(&stream);
      return std::nullopt;
    }
  }
  if (inflateEnd(&stream) != Z_OK) {
    Report("inflateEnd", stream);
    return std::nullopt;
  }
  return used;
}

}  // namespace

std::unique_ptr<char[]> DeflateBuffer(size_t& size, const void* source, size_t length) {
  size = 0;
  z_stream stream{};
  if (deflateInit(&stream, 9) != Z_OK) {
    Report("deflateInit", stream);
    return nullptr;
  }
  GrowingBuffer out(SIZE_MAX);
  out.data()[0] = 1;
  size_t used = 1;
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
  int status = Z_OK;
  size_t remaining = length;
  while (status != Z_STREAM_END) {
    if (used == out.capacity()) out.Grow();
    status = Pump(stream, remaining, out, used,
                  [&] { return deflate(&stream, remaining == 0 ? Z_FINISH : Z_NO_FLUSH); });
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
      Report("deflate", stream);
      deflateEnd(&stream);
      return nullptr;
    }
  }
  if (deflateEnd(&stream) != Z_OK) {
    Report("deflateEnd", stream);
    return nullptr;
  }
  size = used;
  return out.Release();
}

std::unique_ptr<char[]> InflateBuffer(size_t& size, const void* marked, size_t length, size_t limit) {
  size = 0;
  // The first pass only counts, so that a stream that inflates past the
  // limit is refused before anything of its size is allocated; the second
  // fills a buffer of exactly the counted size.
  const std::optional<size_t> inflated = Inflate(marked, length, nullptr, limit);
  if (!inflated) return nullptr;
  std::unique_ptr<char[]> out(new (std::nothrow) char[*inflated + 1]);
  if (!out) {
    std::fprintf(stderr, "inflate: no memory for %zu bytes\n", *inflated);
    return nullptr;
  }
  if (Inflate(marked, length, out.get(), *inflated) != inflated) return nullptr;
  size = *inflated;
  return out;
}

std::unique_ptr<char[]> InflateMember(size_t& size, const void* marked, size_t length, size_t limit) {
  return InflateBuffer(size, marked, length, limit);
}

}  // namespace tamskGameSDK3rd
