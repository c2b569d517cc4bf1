/*
 * Converts UTF-8 sources line by line to Shift_JIS and rejects any line whose round trip changes.
 * It then writes param.txt and result.txt as converted, message.txt deflated through the SDK's
 * buffer compressor, and config.ini with CR LF line ends.
 */
#include "data/tool/text_sources.h"

#include <stdexcept>

#include "data/tool/joined.h"
#include "platform/files/code_page.h"
#include "sdk/file/zlib_buffer.h"

namespace data {

std::string ConvertSource(const std::string& utf8, const std::string& file_name) {
  std::string out;
  std::size_t start = 0;
  // The <= bound also processes the piece after a final newline, so "a\n" yields lines "a" and ""
  // and the output "a\n".
  for (int line = 1; start <= utf8.size(); ++line) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    const std::string text = utf8.substr(start, end - start);
    const std::string sjis = platform::Utf8ToShiftJis(text);
    // The conversion writes '?' for what it cannot hold: a round trip shows it.
    if (platform::ShiftJisToUtf8(sjis) != text) {
      throw std::runtime_error(Joined({file_name, ":", std::to_string(line), ": a character outside Shift_JIS"}));
    }
    out += sjis;
    // A newline is written only where the input had one, so the output ends exactly as the input
    // does.
    if (end < utf8.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

void WriteTexts(const DataFolder& out, const std::filesystem::path& sources) {
  const auto convert = [&](const std::string& name) {
    return ConvertSource(ReadFileBytes(sources / name), (sources / name).string());
  };
  out.Write("param\\param.txt", convert("param.txt"));
  out.Write("param\\result.txt", convert("result.txt"));
  // The message texts in the marked zlib form the parameter loader also reads.
  const std::string messages = convert("message.txt");
  std::size_t size = 0;
  // DeflateBuffer reports the packed length through size.
  const auto packed = tamskGameSDK3rd::DeflateBuffer(size, messages.data(), messages.size());
  if (!packed) throw std::runtime_error("cannot compress message.txt");
  out.Write("param\\message.txt", std::string(packed.get(), size));
  std::string ini;
  for (const char c : convert("config.ini")) {
    if (c == '\n') ini += '\r';
    ini += c;
  }
  out.Write("config.ini", ini);
}

}  // namespace data
