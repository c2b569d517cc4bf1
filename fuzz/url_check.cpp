// Checks outside text as an address to open in the browser. Whatever is
// accepted must be an http or https address of printable URL characters with
// no blank, quote or shell character in it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/shellapi.h"

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if ((text[i] | 0x20) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  if (!platform::IsOpenableUrl(url.c_str())) return 0;
  const size_t length = std::strlen(url.c_str());
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) std::abort();
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (c <= ' ' || c >= 0x7F || std::strchr("\"`<>\\^{|}", c) != nullptr) std::abort();
  }
  return 0;
}
