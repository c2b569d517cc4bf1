// The two tables from which the service's script names are formed. They are
// part of the service's interface: the server side must use the same.
#pragma once

namespace net {

// Sixteen decimal digits, ten distinct values among them.
inline constexpr char kScriptDigitTable[17] = "7305928146073591";
// Sixteen distinct lower-case letters.
inline constexpr char kScriptLetterTable[17] = "qwertyuiopasdfgh";

}  // namespace net
