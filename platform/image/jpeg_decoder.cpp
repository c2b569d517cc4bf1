#include "platform/image/jpeg_decoder.h"

// jpeglib.h needs the size types declared before it.
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <utility>

namespace platform {
namespace {

// The error manager libjpeg calls; the jump leaves the decode.
struct Errors {
  jpeg_error_mgr manager;  // first, so that libjpeg's pointer is ours
  std::jmp_buf jump;
  JpegOutcome outcome = JpegOutcome::kDamaged;
};

Errors& ErrorsOf(j_common_ptr info) { return *reinterpret_cast<Errors*>(info->err); }

[[noreturn]] void Refuse(j_common_ptr info) { std::longjmp(ErrorsOf(info).jump, 1); }

// A warning means libjpeg met damaged or missing data and would go on with
// made-up pixels (or, for a repeated scan, with the same work again): the
// picture is refused instead. Trace messages (levels 0 and up) are ignored.
void RefuseOnWarning(j_common_ptr info, int level) {
  if (level < 0) Refuse(info);
}

// Called at least once per row of blocks read, so a scan beyond the limit
// is refused as soon as it starts.
void LimitScans(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) {
    ErrorsOf(info).outcome = JpegOutcome::kTooManyScans;
    Refuse(info);
  }
}

bool IsRestartOrStuffing(std::uint8_t code) { return code == 0x00 || (code >= 0xD0 && code <= 0xD7); }

// What the file's markers tell before any decoding.
struct Layout {
  bool whole = false;  // every marker is where it should be, up to the end marker
  int scans = 0;       // counted up to one past the limit
};

// Walks the file's markers alone: marker segments are stepped over by their
// lengths, a scan's coded data up to the next marker. A file of many scans
// is so refused before any decoding (libjpeg needs milliseconds per scan
// of a large picture, hundreds of them for the limit's worth), and so is
// one whose markers break off or make no sense (a reserved code, a segment
// past the end, no end marker): libjpeg would stop at the same place with
// an error or a warning, but only after decoding every scan before it.
Layout ReadLayout(const std::uint8_t* data, std::size_t size) {
  Layout layout;
  std::size_t at = 2;  // after the start marker
  while (layout.scans <= kMaxJpegScans) {
    if (at + 1 >= size || data[at] != 0xFF) return layout;
    const std::uint8_t code = data[at + 1];
    if (code == 0xFF) {  // a fill byte before a marker
      ++at;
      continue;
    }
    if (code == 0xD9) {
      layout.whole = true;
      return layout;
    }
    if (code >= 0x02 && code <= 0xBF) return layout;  // reserved
    if (code == 0x01 || IsRestartOrStuffing(code)) {
      at += 2;
      continue;
    }
    if (at + 3 >= size) return layout;
    const std::size_t length = static_cast<std::size_t>(data[at + 2]) << 8 | data[at + 3];
    if (length < 2) return layout;
    at += 2 + length;
    if (code != 0xDA) continue;
    ++layout.scans;
    while (at + 1 < size && !(data[at] == 0xFF && !IsRestartOrStuffing(data[at + 1]))) ++at;
  }
  return layout;  // too many scans: the rest is not read
}

// One decode. The steps that libjpeg may leave by longjmp hold no objects
// with destructors; the structures live as long as the object.
class JpegRead {
 public:
  JpegRead() {
    decompress_.err = jpeg_std_error(&errors_.manager);
    errors_.manager.error_exit = Refuse;
    errors_.manager.emit_message = RefuseOnWarning;
    progress_.progress_monitor = LimitScans;
  }
  ~JpegRead() {
    if (created_) jpeg_destroy_decompress(&decompress_);
  }
  JpegRead(const JpegRead&) = delete;
  JpegRead& operator=(const JpegRead&) = delete;

  JpegOutcome Decode(const std::uint8_t* data, std::size_t size, int max_side, long long max_pixels,
                     JpegPixels* out) {
    if (setjmp(errors_.jump)) return errors_.outcome;
    jpeg_create_decompress(&decompress_);
    created_ = true;
    decompress_.progress = &progress_;
    decompress_.mem->max_memory_to_use = kMaxJpegDecoderMemory;
    jpeg_mem_src(&decompress_, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decompress_, TRUE);
    const long long width = decompress_.image_width, height = decompress_.image_height;
    if (width < 1 || height < 1 || width > max_side || height > max_side || width * height > max_pixels) {
      return JpegOutcome::kTooLarge;
    }
    decompress_.out_color_space = JCS_RGB;
    // A progressive picture is read whole here, every scan of it.
    jpeg_start_decompress(&decompress_);
    if (decompress_.output_width != width || decompress_.output_height != height ||
        decompress_.output_components != 3) {
      return JpegOutcome::kDamaged;
    }
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
    out->rgb.reset(static_cast<std::uint8_t*>(std::malloc(row_bytes * static_cast<std::size_t>(height))));
    if (!out->rgb) return JpegOutcome::kDamaged;
    while (decompress_.output_scanline < decompress_.output_height) {
      JSAMPROW row = out->rgb.get() + decompress_.output_scanline * row_bytes;
      jpeg_read_scanlines(&decompress_, &row, 1);
    }
    jpeg_finish_decompress(&decompress_);
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    return JpegOutcome::kDecoded;
  }

 private:
  Errors errors_;
  jpeg_progress_mgr progress_{};
  jpeg_decompress_struct decompress_{};
  bool created_ = false;
};

}  // namespace

JpegOutcome DecodeJpeg(const std::uint8_t* data, std::size_t size, int max_side, long long max_pixels,
                       JpegPixels* pixels) {
  const Layout layout = ReadLayout(data, size);
  if (layout.scans > kMaxJpegScans) return JpegOutcome::kTooManyScans;
  if (!layout.whole) return JpegOutcome::kDamaged;
  JpegPixels decoded;
  JpegRead read;
  const JpegOutcome outcome = read.Decode(data, size, max_side, max_pixels, &decoded);
  if (outcome == JpegOutcome::kDecoded) *pixels = std::move(decoded);
  return outcome;
}

}  // namespace platform
