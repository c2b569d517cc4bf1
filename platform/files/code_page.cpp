#include "platform/files/code_page.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// A converter of one direction, opened once per thread: opening one looks
// the code page's tables up, which costs more than converting a line of
// text, and a converter may not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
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

// One iconv pass that replaces each undecodable input byte and keeps going.
std::string Convert(Converter& converter, bool from_utf8, std::string_view input, std::string_view replacement) {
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
      out.append(replacement);
      do {
        ++in_ptr;
        --in_left;
      } while (from_utf8 && in_left > 0 && (static_cast<unsigned char>(*in_ptr) & 0xC0) == 0x80);
    }
  }
  return out;
}

}  // namespace

std::string ShiftJisToUtf8(std::string_view sjis) {
  thread_local Converter converter("UTF-8", "CP932");
  return Convert(converter, false, sjis, "\xEF\xBF\xBD");
}

std::string Utf8ToShiftJis(std::string_view utf8) {
  thread_local Converter converter("CP932", "UTF-8");
  return Convert(converter, true, utf8, "?");
}

}  // namespace platform
