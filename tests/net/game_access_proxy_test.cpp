#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "net/wininternet/game_access.h"
#include "net/wininternet/game_access_tables.h"
#include "net/wininternet/proxy_protocol.h"
#include "platform/clock.h"
#include "platform/kernel_objects.h"
#include "platform/named_objects.h"
#include "platform/processes.h"
#include "tests/net/scripted_http_server.h"
#include "tests/platform/process/child_census.h"

namespace {

using net::CGameAccess;
using net_test::LoopbackPeer;
using net_test::ScriptedHttpServer;

// The request line's target and the body of an HTTP request.
std::string TargetOf(const std::string& request) {
  // For "GET /x HTTP/1.1", start is 4 and the next space is at 6, so the target is "/x".
  const size_t start = request.find(' ') + 1;
  return request.substr(start, request.find(' ', start) - start);
}

// The body starts four bytes past the blank line that ends the headers.
std::string BodyOf(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

// CGameAccess through its channel and the real KorvaneProxy, which makes the
// HTTP request to a scripted server on 127.0.0.1.
class GameAccessProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("no_proxy", "*", 1);
    saved_ = net::GetLocalProxySettings();
    // KV_PROXY_BINARY is a host path: the "Z:" prefix and the flipped slashes turn, say,
    // "/out/KorvaneProxy.exe" into "Z:\out\KorvaneProxy.exe".
    std::string program = "Z:" KV_PROXY_BINARY;
    for (char& c : program)
      if (c == '/') c = '\\';
    net::GetLocalProxySettings().program = program;
    net::GetLocalProxySettings().reply_timeout_ms = 8000;
    net::GetLocalProxySettings().quit_timeout_ms = 3000;
  }
  void TearDown() override {
    net::GetLocalProxySettings() = saved_;
    // Polls 3000 times at 10 ms, up to 30 s, for the proxy to exit after its channel has closed.
    for (int i = 0; i < 3000 && platform_test::CountChildProcesses() > 0; ++i) Sleep(10);
    EXPECT_EQ(platform_test::CountChildProcesses(), 0) << "the proxy has ended";
  }

  net::LocalProxySettings saved_;
};

TEST_F(GameAccessProxyTest, MessagesReachTheServerByGetOrPostAndRepliesComeBack) {
  ScriptedHttpServer server([](LoopbackPeer& peer, int, const std::string& request) {
    ScriptedHttpServer::Answer(peer, 200, "reply to " + std::to_string(request.size()));
  });
  {
    CGameAccess access("127.0.0.1", server.Port());
    const struct {
      std::string message;
      const char* verb;
    } cases[] = {
        {std::string(512, 'g'), "GET"},
        {"a b", "GET"},
        {std::string(513, 'p'), "POST"},
        {std::string(65536, 'p'), "POST"},
    };
    for (const auto& test : cases) {
      std::string reply;
      EXPECT_FALSE(access.Talk(reply, test.message)) << test.message.size();
      const auto requests = server.Requests();
      ASSERT_FALSE(requests.empty());
      const std::string& request = requests.back();
      // The handler's reply gives the request's size, so matching it against the newest logged
      // request ties the reply to that very request.
      EXPECT_EQ(reply, "reply to " + std::to_string(request.size()));
      EXPECT_EQ(request.rfind(std::string(test.verb) + " /", 0), 0u) << request.substr(0, 40);
      const std::string target = TargetOf(request);
      if (std::string(test.verb) == "GET") {
        EXPECT_EQ(target.substr(0, 1), "/");
        // A GET target is "/", a four-character name, ".cgi?u" at offset 5, then the message from
        // offset 11 with a closing '.', so "a b" shows as "a%20b.".
        EXPECT_EQ(target.substr(5, 6), ".cgi?u") << target.substr(0, 20);
        EXPECT_EQ(target.back(), '.');
        EXPECT_EQ(target.substr(target.size() - 2), test.message == "a b" ? "b." : "g.");
        if (test.message == "a b") {
          EXPECT_EQ(target.substr(11), "a%20b.");
        }
      } else {
        // A POST target is "/" and an eleven-character name ending in ".cgi" at offset 12; the
        // message goes in the form body as "u", the message, then ".".
        EXPECT_EQ(target.size(), 16u) << target;
        EXPECT_EQ(target.substr(12), ".cgi");
        EXPECT_EQ(BodyOf(request), "u" + test.message + ".");
        EXPECT_NE(request.find("content-type: application/x-www-form-urlencoded"), std::string::npos);
      }
    }
    const size_t sent = server.Requests().size();
    std::string reply;
    // 65537 bytes is one past the largest POST above: Talk reports a failure and the server's
    // request count stays the same.
    EXPECT_TRUE(access.Talk(reply, std::string(65537, 'x')));
    EXPECT_EQ(server.Requests().size(), sent) << "nothing is sent";
  }
}

TEST_F(GameAccessProxyTest, AFailedRequestIsReportedAsAFailure) {
  ScriptedHttpServer server([](LoopbackPeer& peer, int, const std::string&) {
    ScriptedHttpServer::Answer(peer, 404, "no such script");
  });
  CGameAccess access("127.0.0.1", server.Port());
  std::string reply;
  // A 404 from the server is a failure, and the reply stays empty.
  EXPECT_TRUE(access.Talk(reply, "m"));
  EXPECT_EQ(reply, "");
}

TEST_F(GameAccessProxyTest, TheProxyEndsOnceItsClientIsGone) {
  // The client's objects, as its channel names them; closing them is what a
  // killed client's end does to them.
  const std::string client = std::to_string(GetCurrentProcessId());
  // The base joins the -n, -s and -p values passed at 573, so the proxy opens these very objects.
  const std::string base = "Korvane Proxy Test 127.0.0.1 " + client;
  HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, net::kProxyBlockSize,
                                      net::ProxyMappingName(base).c_str());
  // Both events reset automatically and start unsignalled.
  HANDLE event_a = CreateEventA(nullptr, FALSE, FALSE, net::ProxyEventAName(base).c_str());
  HANDLE event_b = CreateEventA(nullptr, FALSE, FALSE, net::ProxyEventBName(base).c_str());
  ASSERT_NE(mapping, nullptr);
  std::string command_line = "KorvaneProxy.exe -n \"Korvane Proxy Test\" -s 127.0.0.1 -t 50 -p " + client;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION information{};
  ASSERT_TRUE(CreateProcessA(net::GetLocalProxySettings().program.c_str(), command_line.data(), nullptr, nullptr,
                             FALSE, 0, nullptr, nullptr, &startup, &information));
  // A block that holds no request gets a failure reply: once it comes, the
  // proxy has opened the objects, however slowly it started.
  auto* block = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(block, nullptr);
  block[0] = static_cast<char>(0xFF);
  SetEvent(event_a);
  EXPECT_EQ(WaitForSingleObject(event_b, 10000), WAIT_OBJECT_0) << "it joins its client";
  EXPECT_EQ(block[1], 1) << "a block without a request is answered with a failure";
  UnmapViewOfFile(block);
  EXPECT_EQ(WaitForSingleObject(information.hProcess, 300), WAIT_TIMEOUT) << "it waits for requests";
  // Closing the test's handles, with the view already unmapped, is the client's end: the proxy
  // must then exit with code 0 within 3 s.
  CloseHandle(mapping);
  CloseHandle(event_a);
  CloseHandle(event_b);
  EXPECT_EQ(WaitForSingleObject(information.hProcess, 3000), WAIT_OBJECT_0);
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(information.hProcess, &code);
  EXPECT_EQ(code, 0u);
  // A proxy still running after the checks is killed, so that it does not outlive the test and
  // fail TearDown's census.
  if (code == STILL_ACTIVE) TerminateProcess(information.hProcess, 0);
  CloseHandle(information.hProcess);
}

}  // namespace
