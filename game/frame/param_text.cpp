/*
 * Turns a parameter text into key-value entries in one left-to-right scan. ParseParamText keeps a
 * buffer of gathered text and a current key. Each token (comment, literal, block, blank, "=" or
 * ";") either skips input, adds to the buffer, or moves the buffer into the key or the map.
 * StripControlBytes is a separate pass made for the text before parsing.
 */
#include "game/frame/param_text.h"

#include <algorithm>

namespace app {
namespace {

constexpr char kLineFeed = '\n';

bool StartsAt(std::string_view text, size_t position, std::string_view prefix) {
  // substr throws only for a position past the end, and every caller passes one below the size, so
  // a prefix that runs off the end simply fails to match.
  return text.substr(position).starts_with(prefix);
}

size_t EndOfLine(std::string_view text, size_t position) {
  const size_t end = text.find(kLineFeed, position);
  // With no later line feed the line runs to the end, so a comment or tag on the last line takes
  // the rest of the text.
  return end == std::string_view::npos ? text.size() : end;
}

std::string WithoutBlanks(std::string_view text) {
  std::string result(text);
  std::erase_if(result, [](char c) { return c == ' ' || c == '\t'; });
  return result;
}

}  // namespace

std::string StripControlBytes(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    // The cast keeps bytes 0x80 and above, such as Shift_JIS lead bytes; only 0x00 to 0x1F other
    // than the line feed are dropped.
    if (static_cast<unsigned char>(c) >= 0x20 || c == kLineFeed) result += c;
  }
  return result;
}

std::optional<std::string> ParseParamText(std::string_view text, ParamTexts& texts) {
  std::string key;
  std::string gathered;
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (StartsAt(text, at, "//")) {
      at = EndOfLine(text, at);
    } else if (c == '"') {
      const size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos) break;  // an open literal is text after the last ";"
      gathered.append(text.substr(at + 1, close - at - 1));
      at = close + 1;
    } else if (StartsAt(text, at, "<<")) {
      const size_t tag_end = EndOfLine(text, at + 2);
      // Blanks and tabs are removed, so "<< END " and "<<END" name the same tag.
      const std::string tag = WithoutBlanks(text.substr(at + 2, tag_end - at - 2));
      // This skips every line feed after the tag, the one ending the tag line included; a text
      // with nothing but line feeds left never closes the block.
      const size_t start = text.find_first_not_of(kLineFeed, tag_end);
      if (start == std::string_view::npos) return tag;
      // The skipped line feeds count as the one before the closing tag, so a
      // block of nothing but empty lines closes at its tag.
      const size_t close = StartsAt(text, start, tag) ? start : text.find(kLineFeed + tag, start);
      if (close == std::string_view::npos) return tag;
      gathered.append(text.substr(start, close - start));
      // This moves past the closing tag, also past its preceding line feed unless the tag sits at
      // start; for example close 10 and tag "END" give 14.
      at = close + (close == start ? 0 : 1) + tag.size();
    } else if (c == ' ' || c == kLineFeed) {
      ++at;
    } else if (c == '=') {
      // An "=" with nothing gathered makes the key empty, and text stored before any "=" also goes
      // under the empty key.
      key = std::move(gathered);
      gathered.clear();
      ++at;
    } else if (c == ';') {
      texts[key] = std::move(gathered);
      gathered.clear();
      ++at;
    } else {
      gathered += c;
      ++at;
    }
  }
  return std::nullopt;
}

}  // namespace app
