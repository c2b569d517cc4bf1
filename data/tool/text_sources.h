// The parameter texts and config.ini: UTF-8 sources converted to the
// game's Shift_JIS, refusing any character that Shift_JIS cannot hold.
#pragma once

#include <filesystem>
#include <string>

#include "data/tool/data_folder.h"

namespace data {

// The source's text in Shift_JIS. Throws std::runtime_error naming the file
// and line of a character outside code page 932.
std::string ConvertSource(const std::string& utf8, const std::string& file_name);

// Writes "param\param.txt", "param\result.txt", "param\message.txt" (that
// one in the compressed form) and "config.ini" (CR LF line ends) from the
// sources of the same names in `sources`.
void WriteTexts(const DataFolder& out, const std::filesystem::path& sources);

}  // namespace data
