#include "platform/files/code_page.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// One direction of conversion.
struct Direction {
  const char* to;
  const char* from;
  bool from_utf8;
  // What an undecodable input byte becomes.
  const char* replacement;
};

constexpr Direction kToUtf8{"UTF-8", "CP932", false, "\xEF\xBF\xBD"};
constexpr Direction kToShiftJis{"CP932", "UTF-8", true, "?"};

// A converter of one direction, opened once per thread: opening one looks
// the code page's tables up, which costs more than converting a line of
// text, and a converter may not be shared between threads.
class Converter {
 public:
  explicit Converter(const Direction& direction) : cd_(iconv_open(direction.to, direction.from)) {}
  ~Converter() {
    if (Usable()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // The converter back in its initial state, as a fresh one would be.
  iconv_t Reset() {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

 private:
  iconv_t cd_;
};

// A thread's own converter, which marks itself gone when the thread's
// objects are destroyed.
class ThreadConverter : public Converter {
 public:
  ThreadConverter(const Direction& direction, bool& gone) : Converter(direction), gone_(gone) {}
  ~ThreadConverter() { gone_ = true; }
  ThreadConverter(const ThreadConverter&) = delete;
  ThreadConverter& operator=(const ThreadConverter&) = delete;

 private:
  bool& gone_;
};

// One iconv pass that replaces each undecodable input byte and keeps going.
std::string Convert(Converter& converter, const Direction& direction, std::string_view input) {
  if (!converter.Usable()) {
    return std::string(input);
  }
  iconv_t cd = converter.Reset();
  std::string out;
  out.reserve(input.size() * 2);
  char* in_ptr = const_cast<char*>(input.data());
  size_t in_left = input.size();
  char buffer[256];
  while (in_left > 0) {
    char* out_ptr = buffer;
    size_t out_left = sizeof buffer;
    const size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    out.append(buffer, out_ptr - buffer);
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ or EINVAL (truncated sequence): replace the offending
      // character; a UTF-8 one is skipped with its continuation bytes.
      out.append(direction.replacement);
      do {
        ++in_ptr;
        --in_left;
      } while (direction.from_utf8 && in_left > 0 && (static_cast<unsigned char>(*in_ptr) & 0xC0) == 0x80);
    }
  }
  return out;
}

// Converts with the calling thread's converter of the direction. Code still
// runs on a thread after its converter is destroyed: the exiting main thread
// destroys it before the static destructors run, and they may log. From then
// on each call opens a converter of its own; the flag that says so is
// trivially destructible, so it is never destroyed itself.
template <const Direction& direction>
std::string ConvertOnThisThread(std::string_view input) {
  thread_local bool converter_gone = false;
  if (converter_gone) {
    Converter own(direction);
    return Convert(own, direction, input);
  }
  thread_local ThreadConverter converter(direction, converter_gone);
  return Convert(converter, direction, input);
}

}  // namespace

std::string ShiftJisToUtf8(std::string_view sjis) { return ConvertOnThisThread<kToUtf8>(sjis); }

std::string Utf8ToShiftJis(std::string_view utf8) { return ConvertOnThisThread<kToShiftJis>(utf8); }

}  // namespace platform
