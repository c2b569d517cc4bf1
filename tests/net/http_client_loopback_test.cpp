#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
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
  static void SetUpTestSuite() {
    ::setenv("no_proxy", "*", 1);
    ::setenv("NO_PROXY", "*", 1);
  }
  // Each test is a new process to the library: the first request has the
  // 5 s budget.
  void SetUp() override { CHttp::UseTransport(nullptr, nullptr); }
  void TearDown() override {
    CHttp::ShutdownAll();
    CHttp::SetBodyLimit(CHttp::kDefaultBodyLimit);
  }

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
constexpr size_t kLargeBody = 5u << 20;
#endif

TEST_F(HttpClientLoopbackTest, BodiesOfEverySizeArriveWhole) {
  const size_t sizes[] = {0, 1, 4095, 4096, 4097, kLargeBody};
  for (size_t size : sizes) {
    SetUp();
    std::string body(size, 'x');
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

TEST_F(HttpClientLoopbackTest, ChunkedBodiesAndZeroBytes) {
  ScriptedHttpServer server([](LoopbackPeer& peer, int connection, const std::string&) {
    if (connection == 1) {
      peer.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n");
      peer.CloseConnection();
    } else {
      ScriptedHttpServer::Answer(peer, 200, std::string("cut\0here", 8));
    }
  });
  std::string reply;
  EXPECT_FALSE(Get(server, reply));
  EXPECT_EQ(reply, "hello world");
  EXPECT_FALSE(Get(server, reply));
  EXPECT_EQ(reply, "cut");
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
  EXPECT_EQ(request.rfind("POST /sABCDEF.cgi HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nX-Korvane: 7\r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("\r\ncontent-type: application/x-www-form-urlencoded\r\n"), std::string::npos) << request;
  EXPECT_NE(request.find("\r\nContent-Length: 8\r\n"), std::string::npos) << request;
  EXPECT_EQ(request.substr(request.size() - 8), "u=abc%2E");
}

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
  for (const auto& test : cases) {
    std::string reply = "old";
    const DWORD start = GetTickCount();
    EXPECT_TRUE(CHttp::Instance("127.0.0.1")
                    ->Request(false, reply, test.path, static_cast<uint16_t>(server.Port()), test.headers, "GET",
                              nullptr, false, nullptr))
        << test.path;
    EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kRefused) << test.path;
    EXPECT_LT(GetTickCount() - start, 1000u) << "refused at once";
    EXPECT_EQ(reply, "");
  }
  EXPECT_EQ(server.Connections(), 0);
}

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
  CHttp::SetBodyLimit(2999);
  EXPECT_TRUE(Get(server, reply));
  EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kTooLarge);
  EXPECT_EQ(server.Connections(), 2);
}

TEST_F(HttpClientLoopbackTest, StalledAndTricklingServersFailWithinTheBudget) {
  const struct {
    const char* name;
    bool trickle;
  } cases[] = {{"stalled", false}, {"trickling", true}};
  for (const auto& test : cases) {
    SetUp();
    ScriptedHttpServer server([&](LoopbackPeer& peer, int, const std::string&) {
      if (!test.trickle) return;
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
    const DWORD spent = GetTickCount() - start;
    server.Stop();
    EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kTimeOut) << test.name;
    EXPECT_GE(spent, 5000u) << test.name;
    EXPECT_LT(spent, 6500u) << test.name;
    EXPECT_EQ(reply, "");
    CHttp::ShutdownAll();
  }
}

constexpr UINT kPumpProbe = WM_USER + 7;
std::atomic<int> pumped_messages{0};

LRESULT CountingProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kPumpProbe) ++pumped_messages;
  return DefWindowProcA(window, message, wparam, lparam);
}

TEST_F(HttpClientLoopbackTest, MessagesAreDispatchedDuringASlowBodyOnlyWhenPumping) {
  platform::headless::Activate();
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &CountingProcedure;
  window_class.lpszClassName = "KvHttpPumpTest";
  RegisterClassExA(&window_class);
  HWND window = CreateWindowExA(0, "KvHttpPumpTest", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ScriptedHttpServer server([&](LoopbackPeer& peer, int, const std::string&) {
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
  for (int i = 0; i < 100 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
  }
}

}  // namespace
