#include "platform/files/code_page.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// One iconv pass that replaces each undecodable input byte and keeps going.
std::string Convert(const char* to, const char* from, std::string_view input,
                    std::string_view replacement) {
  const std::string_view from_name(from);
  const bool from_utf8 = from_name == "UTF-8";
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return std::string(input);
  }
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
  iconv_close(cd);
  return out;
}

}  // namespace

std::string ShiftJisToUtf8(std::string_view sjis) {
  return Convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD");
}

std::string Utf8ToShiftJis(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8, "?");
}

}  // namespace platform
