// What a failed curl transfer means to WinINet's callers: an error code and
// a text for error reports.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windef.h"

namespace platform {

// curl's limit on one line of an answer's header block. curl before 8.6
// reports a line over it as running out of memory.
inline constexpr uint64_t kCurlHeaderLineLimit = 100 * 1024;

// What the transfer showed besides curl's code.
struct TransferEvidence {
  // The request went out to a server, on some hop: a later failure may
  // come after the server acted on it.
  bool sent = false;
  // curl meant to send a request that is not safe to repeat a second time,
  // after its connection died before an answer, and was stopped.
  bool resend_refused = false;
  // curl had read more of the answer, without handing out a line of its
  // header block, than its limit on one line.
  bool header_line_over_limit = false;
};

struct TransferFailure {
  DWORD code;
  std::string text;
};

// `curl_code` is a CURLcode taken as its number, since the library that runs
// may be newer than the headers built against; `curl_text` is curl's own
// account (its error buffer, or its text for the code).
TransferFailure DescribeTransferFailure(int curl_code, const std::string& curl_text, const TransferEvidence& evidence);

}  // namespace platform
