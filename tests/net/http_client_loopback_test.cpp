#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "net/wininternet/http_client.h"
#include "platform/clock.h"
#include "tests/net/loopback_peer.h"
#include "tests/net/scripted_http_server.h"
#include "tests/platform/headless_backends.h"

namespace {

using net::CHttp;
using net::HttpError;
using net_test::LoopbackPeer;
using net_test::ScriptedHttpServer;

class HttpClientLoopbackTest : public ::testing::Test {
 protected:
  // Setting no_proxy to "*" in both spellings keeps every loopback request off any proxy named in
  // the environment.
  static void SetUpTestSuite() {
    ::setenv("no_proxy", "*", 1);
    ::setenv("NO_PROXY", "*", 1);
  }
  // Each test is a new process to the library: the first request has the
  // 5 s budget.
  void SetUp() override { CHttp::UseTransport(nullptr, nullptr); }
  void TearDown() override {
    CHttp::ShutdownAll();
    // Without this, a lowered limit such as 2999 would carry into the tests that follow.
    CHttp::SetBodyLimit(CHttp::kDefaultBodyLimit);
  }

  // Passes its arguments in order: no pumping, the reply, the path, the port, no extra headers,
  // "GET", no body, not secure and no window.
  static bool Get(const ScriptedHttpServer& server, std::string& reply, const char* path = "/s001.cgi?u") {
    return CHttp::Instance("127.0.0.1")->Request(false, reply, path, static_cast<uint16_t>(server.Port()), nullptr,
                                                 "GET", nullptr, false, nullptr);
  }
};

// The largest body, which must outgrow every buffer: under the sanitizers a
// 5 MiB body over loopback can outlast the first request's 5 s budget.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr size_t kLargeBody = 1u << 20;
#else
// 5u << 20 is 5,242,880 bytes.
constexpr size_t kLargeBody = 5u << 20;
#endif

TEST_F(HttpClientLoopbackTest, BodiesOfEverySizeArriveWhole) {
  // 4095, 4096 and 4097 sit on either side of a 4096-byte boundary, and 0 checks that an empty
  // body still replaces "old".
  const size_t sizes[] = {0, 1, 4095, 4096, 4097, kLargeBody};
  for (size_t size : sizes) {
    // Restarts the transport for each size, so every size gets the first request's budget.
    SetUp();
    std::string body(size, 'x');
    // Cycling through the alphabet makes a dropped or repeated piece change the content as well as
    // the size.
    for (size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
    ScriptedHttpServer server([&](LoopbackPeer& peer, int, const std::string&) {
      ScriptedHttpServer::Answer(peer, 200, body);
    });
    std::string reply = "old";
    EXPECT_FALSE(Get(server, reply)) << size << ": " << CHttp::LastError().text;
    EXPECT_EQ(reply.size(), size);
    EXPECT_TRUE(reply == body) << size;
    CHttp::ShutdownAll();
  }
}

// Connection 1 sends chunks of 5 and 6 bytes, "hello" and " world", then closes; the second Get
// must therefore open connection 2.
TEST_F(HttpClientLoopbackTest, ChunkedBodiesAndZeroBytes) {
  ScriptedHttpServer server([](LoopbackPeer& peer, int connection, const std::string&) {
    if (connection == 1) {
      peer.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n");
      peer.CloseConnection();
    } else {
      // An 8-byte body with a zero byte at index 3; the reply is expected to stop before it, as
      // "cut".
      ScriptedHttpServer::Answer(peer, 200, std::string("cut\0here", 8));
    }
  });
  std::string reply;
  EXPECT_FALSE(Get(server, reply));
  EXPECT_EQ(reply, "hello world");
  EXPECT_FALSE(Get(server, reply));
  EXPECT_EQ(reply, "cut");
}

// A body without a Content-Length is read into room for the whole limit:
// the reply handed over keeps only about the room it uses.
TEST_F(HttpClientLoopbackTest, AReplyKeepsNoMoreRoomThanItUses) {
  std::string chunked;
  // Each chunk declares its size as hex 1000, which is 4096 bytes, so 64 chunks give 262,144
  // bytes.
  for (int i = 0; i < 64; ++i) chunked += "1000\r\n" + std::string(0x1000, 'c') + "\r\n";
  const struct {
    const char* name;
    std::string answer;
    size_t size;
  } cases[] = {
      {"ended by the close", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(300000, 'b'), 300000},
      {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked + "0\r\n\r\n", 64 * 0x1000},
      {"cut at a zero byte",
       "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string("zero\0", 5) + std::string(300000, 'z'), 4},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    SetUp();
    ScriptedHttpServer server([&](LoopbackPeer& peer, int, const std::string&) {
      peer.Send(test.answer);
      peer.CloseConnection();
    });
    std::string reply;
    ASSERT_FALSE(Get(server, reply)) << CHttp::LastError().text;
    EXPECT_EQ(reply.size(), test.size);
    // Allows an eighth over the size plus 64 bytes; for 300,000 bytes that is a capacity of at
    // most 337,564.
    EXPECT_LE(reply.capacity(), test.size + test.size / 8 + 64);
    CHttp::ShutdownAll();
  }
}

TEST_F(HttpClientLoopbackTest, RequestLineHeadersAndBodyArriveAsSent) {
  ScriptedHttpServer server([](LoopbackPeer& peer, int, const std::string&) {
    ScriptedHttpServer::Answer(peer, 200, "ok");
  });
  std::string reply;
  EXPECT_FALSE(CHttp::Instance("127.0.0.1")
                   ->Request(false, reply, "/sABCDEF.cgi", static_cast<uint16_t>(server.Port()), "X-Korvane: 7\r\n",
                             "POST", "u=abc%2E", false, nullptr));
  EXPECT_EQ(reply, "ok");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const std::string& request = requests[0];
  // Using rfind with position 0 checks that the request begins with the request line.
  EXPECT_EQ(request.rfind("POST /sABCDEF.cgi HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nX-Korvane: 7\r\n"), std::string::npos) << request;
  // The client is expected to add this content-type to a POST with a body.
  EXPECT_NE(request.find("\r\ncontent-type: application/x-www-form-urlencoded\r\n"), std::string::npos) << request;
  // 8 is the length of "u=abc%2E".
  EXPECT_NE(request.find("\r\nContent-Length: 8\r\n"), std::string::npos) << request;
  EXPECT_EQ(request.substr(request.size() - 8), "u=abc%2E");
}

// The cases are a CR LF, a bare LF, a space and a control byte in the path, and headers that lack
// their final CR LF, have no colon, use a bare LF or carry a blank line followed by a second
// request.
TEST_F(HttpClientLoopbackTest, RefusedPathsAndHeadersNeverConnect) {
  ScriptedHttpServer server([](LoopbackPeer& peer, int, const std::string&) {
    ScriptedHttpServer::Answer(peer, 200, "ok");
  });
  const struct {
    const char* path;
    const char* headers;
  } cases[] = {
      {"/a\r\nX-Injected: 1", nullptr}, {"/a\nb", nullptr}, {"/a b", nullptr}, {"/a\x01", nullptr},
      {"/a", "X-A: 1\r\nX-Injected"},   {"/a", "no colon\r\n"}, {"/a", "X-A: 1\nX-B: 2\r\n"},
      {"/a", "X-A: 1\r\n\r\nGET / HTTP/1.1\r\n"},
  };
  // Refused at once: tried again, a request would end with its budget as a
  // time-out.
  for (const auto& test : cases) {
    // Starting from "old" shows that a refused request still empties the reply.
    std::string reply = "old";
    EXPECT_TRUE(CHttp::Instance("127.0.0.1")
                    ->Request(false, reply, test.path, static_cast<uint16_t>(server.Port()), test.headers, "GET",
                              nullptr, false, nullptr))
        << test.path;
    EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kRefused) << test.path;
    EXPECT_EQ(reply, "");
  }
  // Zero connections proves that every refusal happened before anything was sent.
  EXPECT_EQ(server.Connections(), 0);
}

// Connections 1 and 2 fail in the case's way and connection 3 answers, so exactly two retries are
// expected.
TEST_F(HttpClientLoopbackTest, BrokenConnectionsAndServerErrorsAreRetried) {
  const struct {
    const char* name;
    std::function<void(LoopbackPeer&, int)> early;  // for connections 1 and 2
  } cases[] = {
      {"closed unanswered", [](LoopbackPeer& peer, int) { peer.CloseConnection(); }},
      {"body cut short",
       [](LoopbackPeer& peer, int) {
         peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly part");
         peer.CloseConnection();
       }},
      {"500", [](LoopbackPeer& peer, int) { ScriptedHttpServer::Answer(peer, 500, "busy"); }},
  };
  for (const auto& test : cases) {
    SetUp();
    ScriptedHttpServer server([&](LoopbackPeer& peer, int connection, const std::string&) {
      // The connection numbers count across the whole request, retries included.
      if (connection <= 2) test.early(peer, connection);
      else ScriptedHttpServer::Answer(peer, 200, "whole");
    });
    std::string reply;
    EXPECT_FALSE(Get(server, reply)) << test.name << ": " << CHttp::LastError().text;
    EXPECT_EQ(reply, "whole") << test.name;
    EXPECT_EQ(server.Connections(), 3) << test.name;
    CHttp::ShutdownAll();
  }
}

// Both a 404 and a body over the limit end the request on the first connection, with no retry;
// that is why the server sees only 2 connections.
TEST_F(HttpClientLoopbackTest, NotFoundAndOversizedBodiesFailAtOnce) {
  ScriptedHttpServer server([](LoopbackPeer& peer, int connection, const std::string&) {
    if (connection == 1) ScriptedHttpServer::Answer(peer, 404, "missing");
    else ScriptedHttpServer::Answer(peer, 200, std::string(3000, 'z'));
  });
  std::string reply;
  EXPECT_TRUE(Get(server, reply));
  EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kStatus);
  EXPECT_EQ(CHttp::LastError().status, 404u);
  EXPECT_EQ(reply, "");
  // The 3000-byte body is one byte over this limit.
  CHttp::SetBodyLimit(2999);
  EXPECT_TRUE(Get(server, reply));
  EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kTooLarge);
  EXPECT_EQ(server.Connections(), 2);
}

// The budget ends the try, before the transfer's 10 s idle limit could:
// the request's time limit or the client's own check of the budget while
// the body arrives, whichever of the two comes first on a loaded machine.
TEST_F(HttpClientLoopbackTest, StalledAndTricklingServersFailWithinTheBudget) {
  const struct {
    const char* name;
    bool trickle;
  } cases[] = {{"stalled", false}, {"trickling", true}};
  for (const auto& test : cases) {
    SetUp();
    ScriptedHttpServer server([&](LoopbackPeer& peer, int, const std::string&) {
      // The stalled case returns without sending anything.
      if (!test.trickle) return;
      // Declares 100,000 bytes but sends only one byte each 20 ms: 400 sends over about 8 s, so
      // the body can never be complete in time.
      peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
      // One byte every 20 ms, for at most 8 s or until the test ends.
      for (int i = 0; i < 400 && !server.Stopping(); ++i) {
        peer.Send("t");
        Sleep(20);
      }
    });
    const DWORD start = GetTickCount();
    std::string reply = "old";
    EXPECT_TRUE(Get(server, reply)) << test.name;
    // Unsigned subtraction keeps the difference right even if the tick count wraps around.
    const DWORD spent = GetTickCount() - start;
    // Stopping the server ends the trickle loop, which checks Stopping(), before the next case
    // begins.
    server.Stop();
    const HttpError& error = CHttp::LastError();
    EXPECT_EQ(error.kind, HttpError::Kind::kTimeOut) << test.name;
    EXPECT_TRUE(error.text.find("time limit ran out") != std::string::npos ||
                error.text.find("body not complete within 5000 ms") != std::string::npos)
        << test.name << ": " << error.text;
    // The lower bound of 5000 ms is the budget itself, and the upper bound of 30000 ms leaves
    // slack for a loaded machine.
    EXPECT_GE(spent, 5000u) << test.name;
    EXPECT_LT(spent, 30000u) << test.name;
    EXPECT_EQ(reply, "");
    CHttp::ShutdownAll();
  }
}

// A server that acted on a request and sent it on to a port where nothing
// listens: the request has reached it, and only a GET, safe to repeat, is
// sent again.
TEST_F(HttpClientLoopbackTest, ARequestThatReachedTheServerIsSentAgainOnlyIfSafeToRepeat) {
  // Every answer redirects to port 1 on loopback, where nothing listens. A POST is expected to
  // fail there with kNetwork after one request, while a GET is sent again until the budget ends in
  // kTimeOut.
  const struct {
    int status;
    const char* verb;
    bool repeated;
  } cases[] = {
      {302, "POST", false}, {303, "POST", false}, {307, "POST", false}, {302, "GET", true}, {307, "GET", true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::to_string(test.status) + " to a " + test.verb);
    SetUp();
    // A 2000 ms budget bounds how long the repeated GET cases run.
    CHttp::LimitBudget(2000);
    ScriptedHttpServer server([&](LoopbackPeer& peer, int, const std::string&) {
      peer.Send("HTTP/1.1 " + std::to_string(test.status) +
                " Elsewhere\r\nLocation: http://127.0.0.1:1/done\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      peer.CloseConnection();
    });
    const bool post = std::string(test.verb) == "POST";
    std::string reply = "old";
    EXPECT_TRUE(CHttp::Instance("127.0.0.1")
                    ->Request(false, reply, "/act", static_cast<uint16_t>(server.Port()), nullptr, test.verb,
                              post ? "u=1" : nullptr, false, nullptr));
    EXPECT_EQ(reply, "");
    if (test.repeated) {
      EXPECT_GE(server.Requests().size(), 2u);
      EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kTimeOut) << CHttp::LastError().text;
    } else {
      EXPECT_EQ(server.Requests().size(), 1u);
      EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kNetwork) << CHttp::LastError().text;
    }
    CHttp::ShutdownAll();
  }
}

// Answers that will read no better a second time: each is asked for once,
// whatever the method, and reported as a bad answer.
TEST_F(HttpClientLoopbackTest, AnAnswerThatCannotBeReadIsFinal) {
  std::string many_lines;
  // Each line takes 34 to 38 bytes, depending on the number of digits in i.
  for (int i = 0; i < 20000; ++i) many_lines += "X-Line-" + std::to_string(i) + ": a value of some length\r\n";
  const struct {
    const char* name;
    std::string answer;
  } cases[] = {
      {"a 1 MiB header line", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(1 << 20, 'a') + "\r\nContent-Length: 2\r\n\r\nok"},
      {"a 1 MiB status line", "HTTP/1.1 200 OK" + std::string(1 << 20, 'a') + "\r\nContent-Length: 2\r\n\r\nok"},
      {"20,000 header lines", "HTTP/1.1 200 OK\r\n" + many_lines + "Content-Length: 2\r\n\r\nok"},
      {"an unparsable chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n"},
      {"a chunk size too long", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1ffffffffffffffff\r\nhello\r\n"},
      {"a header without a colon", "HTTP/1.1 200 OK\r\nno colon\r\nContent-Length: 2\r\n\r\nok"},
      {"an unknown version", "HTTP/7.5 200 OK\r\nContent-Length: 2\r\n\r\nok"},
  };
  for (const auto& test : cases) {
    for (const char* verb : {"GET", "POST"}) {
      SCOPED_TRACE(std::string(test.name) + ", " + verb);
      SetUp();
      ScriptedHttpServer server([&](LoopbackPeer& peer, int, const std::string&) {
        peer.Send(test.answer);
        peer.CloseConnection();
      });
      std::string reply = "old";
      EXPECT_TRUE(CHttp::Instance("127.0.0.1")
                      ->Request(false, reply, "/bad", static_cast<uint16_t>(server.Port()), nullptr, verb,
                                std::string(verb) == "POST" ? "u=1" : nullptr, false, nullptr));
      EXPECT_EQ(reply, "");
      EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kBadAnswer) << CHttp::LastError().text;
      // One connection for both GET and POST shows that an unreadable answer is never asked for
      // again.
      EXPECT_EQ(server.Connections(), 1);
      CHttp::ShutdownAll();
    }
  }
}

// An endless body is refused at the default limit and a body of three
// quarters of it is handed over; neither holds more than about a quarter
// over the limit at any time, the growing body and every copy together.
// Under the sanitizers, which hold freed memory back and move bytes slowly,
// the limit is smaller and the memory is not measured.
TEST_F(HttpClientLoopbackTest, LargeAndEndlessBodiesHoldLittleMoreThanTheLimit) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  // 8 << 20 is 8 MiB; three quarters of it gives a body of 6 MiB.
  constexpr size_t kLimit = size_t{8} << 20;
#else
  constexpr size_t kLimit = CHttp::kDefaultBodyLimit;
#endif
  // The body goes out in pieces of 64 KiB.
  const std::string piece(64 << 10, 'e');
  const struct {
    const char* name;
    std::optional<size_t> length;  // none: endless
  } cases[] = {{"endless", std::nullopt}, {"three quarters of the limit", kLimit / 4 * 3}};
  {
    // The network library and its TLS library are loaded at the first
    // request: they are the program's, not the body's.
    ScriptedHttpServer server([](LoopbackPeer& peer, int, const std::string&) {
      ScriptedHttpServer::Answer(peer, 200, "warm");
    });
    std::string reply;
    // The warm-up request loads the libraries before any measurement, so their memory is not
    // counted against a body.
    ASSERT_FALSE(Get(server, reply)) << CHttp::LastError().text;
  }
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    SetUp();
    CHttp::SetBodyLimit(kLimit);
    ScriptedHttpServer server([&](LoopbackPeer& peer, int, const std::string&) {
      peer.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n" +
                (test.length ? "Content-Length: " + std::to_string(*test.length) + "\r\n" : std::string()) + "\r\n");
      // Twice the limit stands for endless: the client has hung up long before.
      const size_t length = test.length.value_or(2 * kLimit);
      // The endless case sends up to twice the limit, but stops as soon as Stop is called after
      // the client has given up.
      for (size_t sent = 0; sent < length && !server.Stopping(); sent += piece.size()) peer.Send(piece);
      peer.CloseConnection();
    });
    // Resetting the peak first lets the reading after Get cover only this request.
    net_test::ResetPeakResidentBytes();
    const size_t before = net_test::PeakResidentBytes();
    std::string reply;
    const bool failed = Get(server, reply);
    const size_t peak = net_test::PeakResidentBytes();
    server.Stop();
    std::printf("%s: resident %zu MiB before, %zu MiB at most\n", test.name, before >> 20, peak >> 20);
    // Only the endless case is expected to fail, with kTooLarge; a body of known length ends with
    // kNone.
    EXPECT_EQ(failed, !test.length) << CHttp::LastError().text;
    EXPECT_EQ(CHttp::LastError().kind, test.length ? HttpError::Kind::kNone : HttpError::Kind::kTooLarge);
    EXPECT_EQ(reply.size(), test.length.value_or(0));
    EXPECT_EQ(reply.find_first_not_of('e'), std::string::npos);
#if !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
    // The growth allowed is five quarters of the limit; with 8 MiB that is 10 MiB.
    EXPECT_LT(peak - before, kLimit / 4 * 5);
#endif
    CHttp::ShutdownAll();
  }
}

// A private message number used only to count dispatches.
constexpr UINT kPumpProbe = WM_USER + 7;
std::atomic<int> pumped_messages{0};

LRESULT CountingProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Counts only the probe message; every message still goes on to DefWindowProcA.
  if (message == kPumpProbe) ++pumped_messages;
  return DefWindowProcA(window, message, wparam, lparam);
}

TEST_F(HttpClientLoopbackTest, MessagesAreDispatchedDuringASlowBodyOnlyWhenPumping) {
  // Switches the platform to its headless backends before the window is created.
  platform::headless::Activate();
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &CountingProcedure;
  window_class.lpszClassName = "KvHttpPumpTest";
  RegisterClassExA(&window_class);
  HWND window = CreateWindowExA(0, "KvHttpPumpTest", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ScriptedHttpServer server([&](LoopbackPeer& peer, int, const std::string&) {
    // Twenty one-byte sends with 20 ms between them make the body take about 400 ms, long enough
    // for queued messages to be seen.
    peer.Send("HTTP/1.1 200 OK\r\nContent-Length: 20\r\nConnection: close\r\n\r\n");
    for (int i = 0; i < 20; ++i) {
      peer.Send("s");
      Sleep(20);
    }
    peer.CloseConnection();
  });
  // The message posted before the request without pumping stays queued;
  // the pumping request handles it and the second one.
  pumped_messages = 0;
  // The first pass posts one probe and does not pump, so the count stays 0. The second pass posts
  // another probe and pumps, so both probes are dispatched and the count reaches 2.
  for (bool pump : {false, true}) {
    PostMessageA(window, kPumpProbe, 0, 0);
    std::string reply;
    EXPECT_FALSE(CHttp::Instance("127.0.0.1")
                     ->Request(pump, reply, "/slow", static_cast<uint16_t>(server.Port()), nullptr, "GET", nullptr,
                               false, window))
        << CHttp::LastError().text;
    EXPECT_EQ(reply, std::string(20, 's'));
    EXPECT_EQ(pumped_messages, pump ? 2 : 0) << pump;
  }
  DestroyWindow(window);
  MSG message;
  // Clears up to 100 leftover messages so that none stays queued for later tests.
  for (int i = 0; i < 100 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
  }
}

}  // namespace
