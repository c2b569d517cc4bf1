// A request that reached its server is sent again only when its method is
// safe to repeat: curl's own second try, when a connection kept from an
// earlier request dies before the first byte of an answer, goes out for a
// GET and never for a POST.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kernel_mutex.h"
#include "platform/wininet.h"
#include "tests/platform/inet/http_peer.h"

namespace wininet_resend_test {

using inet_test::HttpPeer;
using inet_test::PeerAction;
using inet_test::PeerReply;
using inet_test::PeerRequest;

struct Outcome {
  bool succeeded = false;
  DWORD error = 0;
  std::string text;
  std::string body;
};

// Sends one request on the connection handle and reads its whole body.
Outcome Send(HINTERNET connection, const char* verb, const char* path) {
  Outcome outcome;
  HINTERNET request = HttpOpenRequestA(connection, verb, path, nullptr, nullptr, nullptr, 0, 0);
  if (request == nullptr) return outcome;
  std::string form = "u=1";
  const bool post = std::string(verb) == "POST";
  outcome.succeeded = HttpSendRequestA(request, nullptr, 0, post ? form.data() : nullptr,
                                       post ? static_cast<DWORD>(form.size()) : 0) != FALSE;
  char buffer[256];
  DWORD read = 0;
  while (outcome.succeeded && (outcome.succeeded = InternetReadFile(request, buffer, sizeof buffer, &read) != FALSE) &&
         read > 0)
    outcome.body.append(buffer, read);
  if (!outcome.succeeded) {
    outcome.error = GetLastError();
    outcome.text = platform::InternetLastErrorText();
  }
  InternetCloseHandle(request);
  return outcome;
}

// The connection of the first request to `path` with `method`; 0 for none.
int ConnectionOf(const HttpPeer& peer, const std::string& method, const std::string& path) {
  for (const PeerRequest& request : peer.Requests())
    if (request.method == method && request.path == path) return request.connection;
  return 0;
}

class WinInetResendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ::setenv("no_proxy", "*", 1); }
  void Open(const HttpPeer& peer) {
    session_ = InternetOpenA(nullptr, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    connection_ = InternetConnectA(session_, "127.0.0.1", static_cast<INTERNET_PORT>(peer.Port()), nullptr, nullptr,
                                   INTERNET_SERVICE_HTTP, 0, 0);
  }
  void TearDown() override {
    if (connection_ != nullptr) InternetCloseHandle(connection_);
    if (session_ != nullptr) InternetCloseHandle(session_);
    connection_ = session_ = nullptr;
  }
  HINTERNET session_ = nullptr;
  HINTERNET connection_ = nullptr;
};

const char* Name(PeerAction ending) { return ending == PeerAction::kClose ? "closed" : "reset"; }

// After a GET that keeps its connection, the peer reads the next request
// whole and ends the connection without an answer; a request there again
// is answered.
TEST_F(WinInetResendTest, AfterAKeptConnectionOnlyAGetIsSentAgain) {
  for (const char* verb : {"POST", "GET"}) {
    for (const PeerAction ending : {PeerAction::kClose, PeerAction::kReset}) {
      SCOPED_TRACE(std::string(verb) + ", connection " + Name(ending));
      HttpPeer peer([&](const PeerRequest& request) {
        if (request.path == "/act" && peer.Count(request.method, "/act") == 1) return PeerReply{ending, ""};
        return PeerReply{PeerAction::kAnswer, HttpPeer::Answer(200, request.path == "/warm" ? "warm" : "done")};
      });
      Open(peer);
      ASSERT_EQ(Send(connection_, "GET", "/warm").body, "warm");
      const Outcome outcome = Send(connection_, verb, "/act");
      if (std::string(verb) == "POST") {
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.error, ERROR_INTERNET_CONNECTION_ABORTED) << outcome.text;
        EXPECT_EQ(peer.Count("POST", "/act"), 1);
        // It never rode on the kept connection.
        EXPECT_NE(ConnectionOf(peer, "POST", "/act"), ConnectionOf(peer, "GET", "/warm"));
      } else {
        EXPECT_TRUE(outcome.succeeded) << outcome.text;
        EXPECT_EQ(outcome.body, "done");
        EXPECT_EQ(peer.Count("GET", "/act"), 2);
        // The kept connection carried the GET first.
        EXPECT_EQ(ConnectionOf(peer, "GET", "/act"), ConnectionOf(peer, "GET", "/warm"));
      }
      TearDown();
    }
  }
}

// A POST on a new connection is redirected on that connection, which the
// peer keeps; the peer reads the next hop's request whole and ends the
// connection unanswered. A 307 keeps the POST, which is not sent again; a
// 303 turns it into a GET, which is, and is answered.
TEST_F(WinInetResendTest, ARedirectHopOnTheKeptConnectionIsSentAgainOnlyAsAGet) {
  for (const int status : {307, 303}) {
    for (const PeerAction ending : {PeerAction::kClose, PeerAction::kReset}) {
      SCOPED_TRACE(std::to_string(status) + ", connection " + Name(ending));
      HttpPeer peer([&](const PeerRequest& request) {
        if (request.path == "/act")
          return PeerReply{PeerAction::kAnswer, HttpPeer::Answer(status, "", "Location: /next\r\n")};
        if (peer.Count(request.method, "/next") == 1) return PeerReply{ending, ""};
        return PeerReply{PeerAction::kAnswer, HttpPeer::Answer(200, "next")};
      });
      Open(peer);
      const Outcome outcome = Send(connection_, "POST", "/act");
      EXPECT_EQ(peer.Count("POST", "/act"), 1);
      const std::string next_method = status == 303 ? "GET" : "POST";
      // The hop went out on the redirect's connection first.
      EXPECT_EQ(ConnectionOf(peer, next_method, "/next"), ConnectionOf(peer, "POST", "/act"));
      if (status == 307) {
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.error, ERROR_INTERNET_CONNECTION_ABORTED) << outcome.text;
        EXPECT_EQ(peer.Count("POST", "/next"), 1);
      } else {
        EXPECT_TRUE(outcome.succeeded) << outcome.text;
        EXPECT_EQ(outcome.body, "next");
        EXPECT_EQ(peer.Count("GET", "/next"), 2);
        EXPECT_EQ(peer.Count("POST", "/next"), 0);
      }
      TearDown();
    }
  }
}

}  // namespace wininet_resend_test
