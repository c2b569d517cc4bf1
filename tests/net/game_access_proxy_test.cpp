#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "net/wininternet/game_access.h"
#include "net/wininternet/game_access_tables.h"
#include "platform/clock.h"
#include "tests/net/scripted_http_server.h"
#include "tests/platform/process/child_census.h"

namespace {

using net::CGameAccess;
using net_test::LoopbackPeer;
using net_test::ScriptedHttpServer;

// The request line's target and the body of an HTTP request.
std::string TargetOf(const std::string& request) {
  const size_t start = request.find(' ') + 1;
  return request.substr(start, request.find(' ', start) - start);
}

std::string BodyOf(const std::string& request) { return request.substr(request.find("\r\n\r\n") + 4); }

// CGameAccess through its channel and the real KorvaneProxy, which makes the
// HTTP request to a scripted server on 127.0.0.1.
class GameAccessProxyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("no_proxy", "*", 1);
    saved_ = net::GetLocalProxySettings();
    std::string program = "Z:" KV_PROXY_BINARY;
    for (char& c : program)
      if (c == '/') c = '\\';
    net::GetLocalProxySettings().program = program;
    net::GetLocalProxySettings().reply_timeout_ms = 8000;
    net::GetLocalProxySettings().quit_timeout_ms = 3000;
  }
  void TearDown() override {
    net::GetLocalProxySettings() = saved_;
    for (int i = 0; i < 300 && platform_test::CountChildProcesses() > 0; ++i) Sleep(10);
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
      EXPECT_EQ(reply, "reply to " + std::to_string(request.size()));
      EXPECT_EQ(request.rfind(std::string(test.verb) + " /", 0), 0u) << request.substr(0, 40);
      const std::string target = TargetOf(request);
      if (std::string(test.verb) == "GET") {
        EXPECT_EQ(target.substr(0, 1), "/");
        EXPECT_EQ(target.substr(5, 6), ".cgi?u") << target.substr(0, 20);
        EXPECT_EQ(target.back(), '.');
        EXPECT_EQ(target.substr(target.size() - 2), test.message == "a b" ? "b." : "g.");
        if (test.message == "a b") {
          EXPECT_EQ(target.substr(11), "a%20b.");
        }
      } else {
        EXPECT_EQ(target.size(), 16u) << target;
        EXPECT_EQ(target.substr(12), ".cgi");
        EXPECT_EQ(BodyOf(request), "u" + test.message + ".");
        EXPECT_NE(request.find("content-type: application/x-www-form-urlencoded"), std::string::npos);
      }
    }
    const size_t sent = server.Requests().size();
    std::string reply;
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
  EXPECT_TRUE(access.Talk(reply, "m"));
  EXPECT_EQ(reply, "");
}

}  // namespace
