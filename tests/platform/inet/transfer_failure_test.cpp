// The code and text that a failed curl transfer is reported with.
#include "platform/inet/transfer_failure.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include "platform/wininet.h"

namespace transfer_failure_test {

using platform::DescribeTransferFailure;
using platform::TransferEvidence;

// Value-initialized, so all three flags are false.
constexpr TransferEvidence kUnsent{};
// These three constants differ only in which of the positional flags after the first is set; the
// first flag is set in all of them.
constexpr TransferEvidence kSent{true, false, false};
constexpr TransferEvidence kLineOverLimit{true, false, true};
constexpr TransferEvidence kResendRefused{true, true, false};

// Each row pairs a curl code and text with what the transfer showed, because the code alone does
// not settle the error. CURLE_OUT_OF_MEMORY maps to ERROR_HTTP_INVALID_SERVER_RESPONSE with
// kLineOverLimit but to ERROR_NOT_ENOUGH_MEMORY otherwise. CURLE_OPERATION_TIMEDOUT maps to
// ERROR_INTERNET_TIMEOUT once sent and to ERROR_INTERNET_CANNOT_CONNECT before.
// CURLE_COULDNT_CONNECT with kSent maps to a connection abort.
TEST(TransferFailureTest, EachFailureIsToldByItsCodeAndWhatTheTransferShowed) {
  const struct {
    const char* name;
    int code;
    const char* curl_text;
    TransferEvidence evidence;
    // The WinINet error code that DescribeTransferFailure must put in its result's code.
    DWORD expected;
  } cases[] = {
      // curl 8.6 and later: a line or header block over curl's limits, by
      // its number, which the headers built against may not name.
      {"too large, sent", 100, "Header too large", kSent, ERROR_HTTP_INVALID_SERVER_RESPONSE},
      {"too large, unsent", 100, "", kUnsent, ERROR_HTTP_INVALID_SERVER_RESPONSE},
      // curl before 8.6 runs out of room on a line over its limit.
      {"out of memory, a line over the limit", CURLE_OUT_OF_MEMORY, "Out of memory", kLineOverLimit,
       ERROR_HTTP_INVALID_SERVER_RESPONSE},
      {"out of memory, sent", CURLE_OUT_OF_MEMORY, "Out of memory", kSent, ERROR_NOT_ENOUGH_MEMORY},
      {"out of memory, unsent", CURLE_OUT_OF_MEMORY, "Out of memory", kUnsent, ERROR_NOT_ENOUGH_MEMORY},
      {"a second send refused", CURLE_ABORTED_BY_CALLBACK, "operation aborted by pre-request callback",
       kResendRefused, ERROR_INTERNET_CONNECTION_ABORTED},
      {"weird reply", CURLE_WEIRD_SERVER_REPLY, "", kSent, ERROR_HTTP_INVALID_SERVER_RESPONSE},
      {"bad chunk", CURLE_RECV_ERROR, "Malformed encoding found in chunked-encoding", kSent,
       ERROR_HTTP_INVALID_SERVER_RESPONSE},
      {"too many header bytes", CURLE_RECV_ERROR, "Too large response headers: 307220 > 307200", kSent,
       ERROR_HTTP_INVALID_SERVER_RESPONSE},
      {"unknown version", CURLE_UNSUPPORTED_PROTOCOL, "Unsupported HTTP version in response", kSent,
       ERROR_HTTP_INVALID_SERVER_RESPONSE},
      {"receive failed", CURLE_RECV_ERROR, "Recv failure: Connection reset by peer", kSent,
       ERROR_INTERNET_CONNECTION_ABORTED},
      {"empty reply", CURLE_GOT_NOTHING, "Empty reply from server", kSent, ERROR_INTERNET_CONNECTION_ABORTED},
      {"refused scheme", CURLE_UNSUPPORTED_PROTOCOL, "Protocol \"ftp\" not supported", kSent,
       ERROR_HTTP_REDIRECT_FAILED},
      {"too many redirects", CURLE_TOO_MANY_REDIRECTS, "", kSent, ERROR_HTTP_REDIRECT_FAILED},
      {"bad certificate", CURLE_PEER_FAILED_VERIFICATION, "", kUnsent, ERROR_INTERNET_SECURITY_CHANNEL_ERROR},
      {"time-out, sent", CURLE_OPERATION_TIMEDOUT, "", kSent, ERROR_INTERNET_TIMEOUT},
      {"time-out, unsent", CURLE_OPERATION_TIMEDOUT, "", kUnsent, ERROR_INTERNET_CANNOT_CONNECT},
      {"refused connection", CURLE_COULDNT_CONNECT, "", kUnsent, ERROR_INTERNET_CANNOT_CONNECT},
      {"unknown host", CURLE_COULDNT_RESOLVE_HOST, "", kUnsent, ERROR_INTERNET_NAME_NOT_RESOLVED},
      {"unreachable next hop", CURLE_COULDNT_CONNECT, "", kSent, ERROR_INTERNET_CONNECTION_ABORTED},
  };
  // The row's name is streamed into each failure, so a failing row can be found among the twenty.
  for (const auto& test : cases) {
    EXPECT_EQ(DescribeTransferFailure(test.code, test.curl_text, test.evidence).code, test.expected) << test.name;
  }
}

// Each text says what happened: curl's own words, except where its code
// says something else than what took place.
TEST(TransferFailureTest, TextsTellWhatHappened) {
  // When the code fits what happened, curl's text is passed through unchanged.
  EXPECT_EQ(DescribeTransferFailure(CURLE_RECV_ERROR, "Recv failure: Connection reset by peer", kSent).text,
            "Recv failure: Connection reset by peer");
  EXPECT_EQ(DescribeTransferFailure(100, "Header too large", kSent).text, "Header too large");
  // An out-of-memory code caused by an overlong line gets a text of its own, which names curl's
  // limit.
  const std::string line = DescribeTransferFailure(CURLE_OUT_OF_MEMORY, "Out of memory", kLineOverLimit).text;
  EXPECT_NE(line.find("over curl's limit"), std::string::npos) << line;
  // The same code without that evidence keeps talking about memory and must not mention a limit.
  const std::string memory = DescribeTransferFailure(CURLE_OUT_OF_MEMORY, "Out of memory", kSent).text;
  EXPECT_NE(memory.find("memory"), std::string::npos) << memory;
  EXPECT_EQ(memory.find("limit"), std::string::npos) << memory;
  const std::string resend =
      DescribeTransferFailure(CURLE_ABORTED_BY_CALLBACK, "operation aborted by pre-request callback", kResendRefused)
          .text;
  // A refused second send is described as a request that was not sent again, rather than with
  // curl's words about a callback.
  EXPECT_NE(resend.find("not sent again"), std::string::npos) << resend;
}

}  // namespace transfer_failure_test
