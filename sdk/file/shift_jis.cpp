/*
 * Searches and replaces in Shift_JIS strings so that a match starts only at a character boundary:
 * ReplaceAll steps through the text with ShiftJISCharLength, asks MatchesAt at each boundary,
 * collects the offsets, then builds the new text in one pass.
 */
#include "sdk/file/shift_jis.h"

#include <vector>

namespace tamskGameSDK3rd {
namespace {

// Whether find matches text at the character boundary start.
bool MatchesAt(std::string_view text, size_t start, std::string_view find, bool exact) {
  if (find.size() > text.size() - start) return false;
  bool trail = false;
  for (size_t k = 0; k < find.size(); ++k) {
    const char t = text[start + k];
    const char f = find[k];
    // A byte after a lead byte in text is a trail byte and is compared exactly, since trail bytes
    // can fall in the ASCII letter range.
    if (exact || trail) {
      if (t != f) return false;
      trail = false;
    } else {
      if (ToUpperAscii(t) != ToUpperAscii(f)) return false;
      trail = IsShiftJISLeadByte(static_cast<unsigned char>(t));
    }
  }
  return true;
}

}  // namespace

void ToLowerShiftJIS(std::string& text) {
  for (size_t i = 0; i < text.size(); i += ShiftJISCharLength(text, i)) {
    text[i] = ToLowerAscii(text[i]);
  }
}

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement, bool exact) {
  if (text.empty() || find.empty()) return;
  std::vector<size_t> matches;
  for (size_t i = 0; i < text.size();) {
    if (MatchesAt(text, i, find, exact)) {
      matches.push_back(i);
      i += find.size();
    } else {
      i += ShiftJISCharLength(text, i);
    }
  }
  if (matches.empty()) return;
  std::string result;
  // An upper bound, since each match also drops find.size() bytes.
  result.reserve(text.size() + matches.size() * replacement.size());
  size_t from = 0;
  for (const size_t at : matches) {
    result.append(text, from, at - from);
    result.append(replacement);
    from = at + find.size();
  }
  result.append(text, from, std::string::npos);
  text.swap(result);
}

}  // namespace tamskGameSDK3rd
