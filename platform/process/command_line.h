// Splitting a Windows command line into arguments as the C run-time does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program name ends at the first blank, or, when it starts with a double
// quote, at the next one (no escapes). The other arguments are separated by
// blanks and tabs; double quotes group blanks and are removed; 2n
// backslashes before a quote give n backslashes and the quote groups, 2n+1
// give n backslashes and a literal quote; other backslashes are literal; a
// doubled quote inside a group is a literal quote.
std::vector<std::string> SplitCommandLine(std::string_view command_line);

}  // namespace platform
