// Small scanners over zero-terminated Shift_JIS texts, with which list and
// definition files are read. A cursor is a pointer into the text that the
// routine advances.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tamskGameSDK3rd {

// Moves past TAB, LF, CR and space; true when the cursor then stands on the
// terminating zero.
bool SkipSpaces(const char*& cursor);

// The same, commas included.
bool SkipSeparators(const char*& cursor);

// White space skipped; -1 at the end of the text; else an optional sign and
// decimal digits into value (0 when none): 0 when a digit was read, 1 when
// none. A number beyond the int range saturates.
int ParseInt(const char*& cursor, int& value);

// Free form (column false): separators skipped, then a number. Column form:
// an empty column (TAB, "," or "/" at the cursor) reads as 0; the column's
// separator is consumed. 0 ok, 1 end of text, 2 no number.
int ReadIntField(const char*& cursor, int& value, bool column);

// An optional "-", then digits up to the first non-digit: 0 when a digit was
// read, else 1. A number beyond the 64-bit range saturates.
int ParseInt64(std::string_view text, int64_t& value);

// The characters up to a space, TAB, LF or the end; the stop is not consumed.
std::string ReadToken(const char*& cursor);

// The characters up to a comma, "/" or the end; the stop is not consumed.
std::string ReadField(const char*& cursor);

// The decimal text of the number, "-" first when negative.
void Int64ToString(int64_t value, std::string& text);

}  // namespace tamskGameSDK3rd
