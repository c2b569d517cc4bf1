// The syntax of the parameter texts, read byte by byte (Shift_JIS second
// bytes never equal a byte of the syntax):
//   key = value ;      blanks and line feeds outside literals are dropped
//   "literal"          taken as it stands, blanks included, no escapes
//   // comment         to the end of the line
//   <<TAG ... TAG      a block: the lines after the tag line (empty lines
//                      first skipped) up to a line feed followed by the tag
// "=" makes the text gathered so far the current key; ";" stores the text
// gathered since as the current key's value, and the key stays, so a second
// "value;" replaces the first. Pieces written one after another join into
// one value. Text after the last ";" is no entry.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

using ParamTexts = std::map<std::string, std::string>;

// The text that is parsed: every control byte but the line feed dropped, so
// CR LF reads as LF.
std::string StripControlBytes(std::string_view text);

// Parses a stripped text into texts, replacing values of keys already there.
// When the text ends inside a block, the entries before it are kept and the
// block's tag is returned.
std::optional<std::string> ParseParamText(std::string_view text, ParamTexts& texts);

}  // namespace app
