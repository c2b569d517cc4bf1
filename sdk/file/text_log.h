// Writers that store a text, deflated or plain, as a new file in the
// per-user log folder "C:\Korvaneログ\" (the drive root C: is a per-user
// folder, see platform/files/file_system.h). Files are created new, never
// reopened, so nothing planted under their name is followed; a name already
// taken (another log of the same moment) gets a counter.
#pragma once

#include <string>

namespace tamskGameSDK3rd {

// The text in the marked zlib form, as a ".zlg" file; its path, or an empty
// string when the file could not be created or written.
std::string WriteCompressedLog(const std::string& text);

// The text's bytes as a ".plg" file; its path, or an empty string.
std::string WritePlainLog(const std::string& text);

}  // namespace tamskGameSDK3rd
