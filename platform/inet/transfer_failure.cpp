#include "platform/inet/transfer_failure.h"

#include <curl/curl.h>

#include <algorithm>
#include <iterator>

#include "platform/wininet.h"

namespace platform {
namespace {

// CURLE_TOO_LARGE, which curl 8.6 and later report for a line or a header
// block of an answer over their limits; older headers do not name it.
constexpr int kCurlTooLarge = 100;

// Texts with which curl reports an answer it cannot read (a bad chunk size,
// headers over its total limit, an unknown HTTP version) under codes that
// also stand for a broken connection or a refused redirect.
constexpr const char* kMalformedAnswerTexts[] = {"chunked-encoding", "response headers", "HTTP version", "HTTP/0.9"};

bool IsMalformedAnswer(int code, const std::string& text) {
  if (code == CURLE_WEIRD_SERVER_REPLY || code == kCurlTooLarge) return true;
  if (code != CURLE_RECV_ERROR && code != CURLE_UNSUPPORTED_PROTOCOL) return false;
  return std::any_of(std::begin(kMalformedAnswerTexts), std::end(kMalformedAnswerTexts),
                     [&](const char* known) { return text.find(known) != std::string::npos; });
}

// ERROR_INTERNET_CANNOT_CONNECT and ERROR_INTERNET_NAME_NOT_RESOLVED say
// that the request never left: once it has been sent to a server, on any
// hop of a redirect, a later failure to reach the next one is a broken
// transfer like any other.
DWORD ErrorCode(int code, const std::string& text, bool sent) {
  if (IsMalformedAnswer(code, text)) return ERROR_HTTP_INVALID_SERVER_RESPONSE;
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_USE_SSL_FAILED: return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_HTTP_REDIRECT_FAILED;
    default: break;
  }
  if (sent) return code == CURLE_OPERATION_TIMEDOUT ? ERROR_INTERNET_TIMEOUT : ERROR_INTERNET_CONNECTION_ABORTED;
  return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY ? ERROR_INTERNET_NAME_NOT_RESOLVED
                                                                                   : ERROR_INTERNET_CANNOT_CONNECT;
}

}  // namespace

TransferFailure DescribeTransferFailure(int curl_code, const std::string& curl_text, const TransferEvidence& evidence) {
  if (evidence.resend_refused)
    return {ERROR_INTERNET_CONNECTION_ABORTED,
            "the connection closed after the request was sent, before an answer; the request is not sent again"};
  if (curl_code == CURLE_OUT_OF_MEMORY) {
    if (evidence.header_line_over_limit)
      return {ERROR_HTTP_INVALID_SERVER_RESPONSE, "a line of the answer's headers over curl's limit of 100 KiB"};
    return {ERROR_NOT_ENOUGH_MEMORY, "curl could not allocate memory"};
  }
  return {ErrorCode(curl_code, curl_text, evidence.sent), curl_text};
}

}  // namespace platform
