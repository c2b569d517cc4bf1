// The HTTP client and the game access against the system's nginx on
// 127.0.0.1 and ::1, in front of an upstream of the test's own that answers
// late: the client as a real service would see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/wininternet/game_access.h"
#include "net/wininternet/http_client.h"
#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "tests/net/network_log.h"
#include "tests/net/nginx_server.h"
#include "tests/net/scripted_http_server.h"
#include "tests/platform/process/child_census.h"

namespace http_client_nginx_test {

using net::CHttp;
using net::HttpError;
using net_test::LoopbackPeer;
using net_test::NginxRequest;
using net_test::NginxServer;
using net_test::ScriptedHttpServer;

constexpr DWORD kUpstreamDelayMs = 300;

// Under the sanitizers a TLS handshake alone (loading the system's
// authorities), or the start of a proxy, can take seconds.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A clock ten times faster than the system's: a request's 120 s budget,
// with every pause in it, passes in 12 s.
class FastClock final : public platform::IClock {
 public:
  static constexpr DWORD kSpeed = 10;
  DWORD GetTime() override { return (GetTickCount() - start_) * kSpeed; }
  void Sleep(DWORD milliseconds) override { ::Sleep(milliseconds / kSpeed); }

 private:
  DWORD start_ = GetTickCount();
};

// The system's clock, noting the longest pause that the client takes.
class PauseRecordingClock final : public platform::IClock {
 public:
  DWORD GetTime() override { return timeGetTime(); }
  void Sleep(DWORD milliseconds) override {
    longest_pause = std::max(longest_pause, milliseconds);
    ::Sleep(milliseconds);
  }

  DWORD longest_pause = 0;
};

std::string TargetOf(const std::string& request) {
  const size_t start = request.find(' ') + 1;
  return request.substr(start, request.find(' ', start) - start);
}

// The upstream behind nginx. Game-access scripts and /slow answer after
// 300 ms ("fail" as the message: a lasting 503); /busy-once answers 503
// with Retry-After: 1 the first time, then 200.
void AnswerUpstream(LoopbackPeer& peer, int, const std::string& request) {
  static int busy_once_calls = 0;
  const std::string target = TargetOf(request);
  if (target == "/busy-once") {
    if (++busy_once_calls % 2 == 1) {
      peer.Send("HTTP/1.1 503 Busy\r\nRetry-After: 1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      peer.CloseConnection();
    } else {
      ScriptedHttpServer::Answer(peer, 200, "back");
    }
    return;
  }
  Sleep(kUpstreamDelayMs);
  if (target.find("?ufail.") != std::string::npos) return ScriptedHttpServer::Answer(peer, 503, "down");
  ScriptedHttpServer::Answer(peer, 200, "late answer");
}

class HttpClientNginxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("no_proxy", "*", 1);
    ::setenv("NO_PROXY", "*", 1);
    if (!NginxServer::Installed()) return;
    upstream_ = new ScriptedHttpServer(&AnswerUpstream);
    nginx_ = new NginxServer;
    if (!nginx_->MakeCertificates(start_log_)) return;
    ipv6_ = NginxServer::HasIpv6Loopback();
    plain_ = NginxServer::FreePort();
    for (int* port : {&good_, &wrong_host_, &expired_, &self_signed_}) *port = NginxServer::FreePort();
    started_ = nginx_->Start(Configuration(), start_log_);
  }

  static void TearDownTestSuite() {
    delete nginx_;
    delete upstream_;
    nginx_ = nullptr;
    upstream_ = nullptr;
  }

  void SetUp() override {
    if (!NginxServer::Installed()) GTEST_SKIP() << "no nginx: scripts/install_deps.sh installs it";
    ASSERT_TRUE(started_) << start_log_;
    CHttp::UseTransport(nullptr, nullptr);
  }

  void TearDown() override {
    CHttp::ShutdownAll();
    CHttp::UseTransport(nullptr, nullptr);
    for (const char* name : {"SSL_CERT_FILE", "CURL_CA_BUNDLE", "SSL_CERT_DIR"}) ::unsetenv(name);
  }

  static std::string Listen(int port, const char* tls = "") {
    std::string text = "    listen 127.0.0.1:" + std::to_string(port) + tls + ";\n";
    if (ipv6_) text += "    listen [::1]:" + std::to_string(port) + tls + ";\n";
    return text;
  }

  static std::string TlsServer(int port, const char* certificate, const std::string& locations) {
    const std::string folder = nginx_->Folder().string();
    return "  server {\n" + Listen(port, " ssl") + "    ssl_certificate " + folder + "/" + certificate +
           ".pem;\n    ssl_certificate_key " + folder + "/" + certificate + ".key;\n" + locations + "  }\n";
  }

  static std::string Configuration() {
    const std::string plain = "http://127.0.0.1:" + std::to_string(plain_);
    std::string hops;
    for (int hop = 1; hop <= 6; ++hop) {
      hops += "    location = /hop" + std::to_string(hop) + " { return 302 " +
              (hop == 1 ? std::string("/plain") : "/hop" + std::to_string(hop - 1)) + "; }\n";
    }
    return "  server {\n" + Listen(plain_) +
           "    location = /plain { return 200 \"plain\"; }\n"
           "    location = /method { return 200 \"$request_method\"; }\n"
           "    location = /moved { return 302 /plain; }\n" +
           hops +
           "    location = /see-other { return 303 /method; }\n"
           "    location = /temporary { return 307 /method; }\n"
           "    location = /permanent { return 308 /method; }\n"
           "    location = /choices { add_header Location /plain always; return 300 \"choose\"; }\n"
           "    location = /to-ftp { return 302 ftp://127.0.0.1:" + std::to_string(plain_) + "/plain; }\n"
           "    location = /busy { add_header Retry-After 1 always; return 503; }\n"
           // The game access's POST scripts fail, its GET scripts go upstream.
           "    location ~ \"^/[a-z]{8}[0-9]{3}[.]cgi$\" { return 503; }\n"
           "    location / { proxy_pass http://127.0.0.1:" + std::to_string(upstream_->Port()) + "; }\n"
           "  }\n" +
           TlsServer(good_, "good",
                     "    location = /plain { return 200 \"secure\"; }\n"
                     "    location = /to-http { return 302 " + plain + "/plain; }\n") +
           TlsServer(wrong_host_, "wronghost", "    location / { return 200 \"wrong host\"; }\n") +
           TlsServer(expired_, "expired", "    location / { return 200 \"expired\"; }\n") +
           TlsServer(self_signed_, "self", "    location / { return 200 \"self-signed\"; }\n");
  }

  static bool Request(const char* server, int port, const char* path, std::string& reply, bool secure = false,
                      const char* verb = "GET", const char* body = nullptr) {
    return CHttp::Instance(server)->Request(false, reply, path, static_cast<uint16_t>(port), nullptr, verb, body,
                                            secure, nullptr);
  }

  static std::string Authority() { return (nginx_->Folder() / "ca.pem").string(); }

  // The requests for `uri` in nginx's log, once it holds `at_least` of them
  // (nginx writes a request's line after its answer), or after 30 s.
  static std::vector<NginxRequest> RequestsFor(const std::string& uri, size_t at_least = 0) {
    std::vector<NginxRequest> found;
    for (int i = 0; i < 1500; ++i) {
      found.clear();
      for (const NginxRequest& request : nginx_->Requests()) {
        if (request.uri == uri) found.push_back(request);
      }
      if (found.size() >= at_least) break;
      Sleep(20);
    }
    return found;
  }

  static size_t UpstreamRequestsFor(const std::string& prefix) {
    size_t count = 0;
    for (const std::string& request : upstream_->Requests()) {
      if (TargetOf(request).rfind(prefix, 0) == 0) ++count;
    }
    return count;
  }

  static inline ScriptedHttpServer* upstream_ = nullptr;
  static inline NginxServer* nginx_ = nullptr;
  static inline bool started_ = false;
  static inline bool ipv6_ = false;
  static inline std::string start_log_;
  static inline int plain_ = 0;
  static inline int good_ = 0;
  static inline int wrong_host_ = 0;
  static inline int expired_ = 0;
  static inline int self_signed_ = 0;
};

// The first request of a process has a 5 s budget; an upstream 300 ms away
// failed it with 100 ms time-outs, after sending a POST again and again.
TEST_F(HttpClientNginxTest, AnUpstreamThatAnswersAfter300MsSucceedsAtTheFirstTry) {
  for (const char* verb : {"GET", "POST"}) {
    CHttp::UseTransport(nullptr, nullptr);
    const std::string path = std::string("/slow-") + verb;
    const DWORD start = GetTickCount();
    std::string reply;
    EXPECT_FALSE(Request("127.0.0.1", plain_, path.c_str(), reply, false, verb, "u=1"))
        << verb << ": " << CHttp::LastError().text;
    EXPECT_GE(GetTickCount() - start, kUpstreamDelayMs) << verb;
    EXPECT_EQ(reply, "late answer") << verb;
    EXPECT_EQ(UpstreamRequestsFor(path), 1u) << verb;
    CHttp::ShutdownAll();
  }
}

TEST_F(HttpClientNginxTest, RedirectsAreFollowedFiveHopsToHttpOrHttpsOnly) {
  const struct {
    const char* path;
    const char* verb;
    bool secure;
    const char* reply;  // null: the request fails
    HttpError::Kind failure;
  } cases[] = {
      {"/moved", "GET", false, "plain", HttpError::Kind::kNone},
      {"/hop5", "GET", false, "plain", HttpError::Kind::kNone},
      {"/hop6", "GET", false, nullptr, HttpError::Kind::kRefused},
      {"/see-other", "POST", false, "GET", HttpError::Kind::kNone},
      {"/temporary", "POST", false, "POST", HttpError::Kind::kNone},
      {"/permanent", "POST", false, "POST", HttpError::Kind::kNone},
      {"/choices", "GET", false, nullptr, HttpError::Kind::kStatus},
      {"/to-ftp", "GET", false, nullptr, HttpError::Kind::kRefused},
      {"/to-http", "GET", true, nullptr, HttpError::Kind::kRefused},
  };
  ::setenv("SSL_CERT_FILE", Authority().c_str(), 1);
  for (const auto& test : cases) {
    std::string reply = "old";
    const bool failed = Request("127.0.0.1", test.secure ? good_ : plain_, test.path, reply, test.secure, test.verb,
                                std::string(test.verb) == "POST" ? "u=1" : nullptr);
    EXPECT_EQ(failed, test.reply == nullptr) << test.path << ": " << CHttp::LastError().text;
    EXPECT_EQ(reply, test.reply != nullptr ? test.reply : "") << test.path;
    EXPECT_EQ(CHttp::LastError().kind, test.failure) << test.path << ": " << CHttp::LastError().text;
    // Followed or final, each is asked for once.
    EXPECT_EQ(RequestsFor(test.path, 1).size(), 1u) << test.path;
  }
  EXPECT_EQ(RequestsFor("/hop1").size(), 2u) << "the sixth hop is not taken";
}

TEST_F(HttpClientNginxTest, TwoRequestsInARowShareOneConnection) {
  ::setenv("SSL_CERT_FILE", Authority().c_str(), 1);
  for (const bool secure : {false, true}) {
    CHttp::UseTransport(nullptr, nullptr);
    const size_t logged = nginx_->Requests().size();
    for (int i = 0; i < 2; ++i) {
      std::string reply;
      EXPECT_FALSE(Request("127.0.0.1", secure ? good_ : plain_, "/plain", reply, secure))
          << CHttp::LastError().text;
      EXPECT_EQ(reply, secure ? "secure" : "plain");
    }
    const std::vector<NginxRequest> log = nginx_->Requests(logged + 2);
    ASSERT_EQ(log.size(), logged + 2);
    const NginxRequest& first = log[log.size() - 2];
    const NginxRequest& second = log.back();
    EXPECT_EQ(first.connection, second.connection) << "secure " << secure;
    EXPECT_EQ(first.request_on_connection, 1) << "secure " << secure;
    EXPECT_EQ(second.request_on_connection, 2) << "secure " << secure;
    CHttp::ShutdownAll();
  }
}

// A POST opens a connection of its own, never one kept from an earlier
// request, which the server may close as the POST arrives; a GET after it
// still rides a kept connection.
TEST_F(HttpClientNginxTest, APostGoesOnANewConnectionWhileGetsKeepTheirs) {
  ::setenv("SSL_CERT_FILE", Authority().c_str(), 1);
  for (const bool secure : {false, true}) {
    SCOPED_TRACE(secure ? "https" : "http");
    CHttp::UseTransport(nullptr, nullptr);
    const size_t logged = nginx_->Requests().size();
    for (const char* verb : {"GET", "POST", "GET"}) {
      std::string reply;
      EXPECT_FALSE(Request("127.0.0.1", secure ? good_ : plain_, "/plain", reply, secure, verb,
                           std::string(verb) == "POST" ? "u=1" : nullptr))
          << verb << ": " << CHttp::LastError().text;
      EXPECT_EQ(reply, secure ? "secure" : "plain") << verb;
    }
    const std::vector<NginxRequest> log = nginx_->Requests(logged + 3);
    ASSERT_EQ(log.size(), logged + 3);
    const NginxRequest& get = log[log.size() - 3];
    const NginxRequest& post = log[log.size() - 2];
    const NginxRequest& next_get = log.back();
    EXPECT_EQ(post.method, "POST");
    EXPECT_NE(post.connection, get.connection);
    EXPECT_EQ(post.request_on_connection, 1);
    EXPECT_EQ(next_get.request_on_connection, 2);
    CHttp::ShutdownAll();
  }
}

TEST_F(HttpClientNginxTest, A503WithRetryAfterIsTriedAgainAfterASecond) {
  PauseRecordingClock clock;
  CHttp::UseTransport(nullptr, &clock);
  std::string reply;
  EXPECT_FALSE(Request("127.0.0.1", plain_, "/busy-once", reply)) << CHttp::LastError().text;
  EXPECT_EQ(reply, "back");
  const std::vector<NginxRequest> log = RequestsFor("/busy-once", 2);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].status, 503);
  EXPECT_EQ(log[1].status, 200);
  EXPECT_GE(log[1].logged_at - log[0].logged_at, 0.95);
  EXPECT_GE(clock.longest_pause, 1000u);
  EXPECT_LT(clock.longest_pause, 2000u) << "the Retry-After, not the 30 s cap";
}

// It drew 558 requests in 120 s. The client's clock runs ten times faster,
// so the 120 s of a request's budget, pauses and Retry-After included, pass
// in 12 s.
TEST_F(HttpClientNginxTest, ALastingServiceUnavailableIsTriedFewerThan40TimesIn120s) {
  FastClock clock;
  CHttp::UseTransport(nullptr, &clock);
  std::string reply;
  EXPECT_FALSE(Request("127.0.0.1", plain_, "/plain", reply)) << "leaves the first request's 5 s budget";
  const DWORD start = clock.GetTime();
  EXPECT_TRUE(Request("127.0.0.1", plain_, "/busy", reply));
  EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kTimeOut) << CHttp::LastError().text;
  EXPECT_GE(clock.GetTime() - start, 120000u);
  const size_t tries = RequestsFor("/busy").size();
  EXPECT_LT(tries, 40u);
  EXPECT_GE(tries, 5u) << "it keeps trying through the budget";
  CHttp::UseTransport(nullptr, nullptr);
}

TEST_F(HttpClientNginxTest, ATestAuthorityFromTheEnvironmentIsTrusted) {
  const std::string folder = (nginx_->Folder() / "authorities").string();
  const std::string other_file = (nginx_->Folder() / "self.pem").string();
  const struct {
    const char* name;
    std::vector<std::pair<const char*, std::string>> variables;
  } cases[] = {
      {"SSL_CERT_FILE", {{"SSL_CERT_FILE", Authority()}}},
      {"CURL_CA_BUNDLE", {{"CURL_CA_BUNDLE", Authority()}}},
      {"SSL_CERT_DIR", {{"SSL_CERT_DIR", folder}}},
      // An added file leaves the folders (the system's among them) in use.
      {"a folder beside another file", {{"SSL_CERT_FILE", other_file}, {"SSL_CERT_DIR", folder}}},
  };
  for (const auto& test : cases) {
    CHttp::UseTransport(nullptr, nullptr);
    for (const auto& [variable, value] : test.variables) ::setenv(variable, value.c_str(), 1);
    std::string reply;
    EXPECT_FALSE(Request("127.0.0.1", good_, "/plain", reply, true)) << test.name << ": " << CHttp::LastError().text;
    EXPECT_EQ(reply, "secure") << test.name;
    for (const auto& [variable, value] : test.variables) ::unsetenv(variable);
    CHttp::ShutdownAll();
  }
}

TEST_F(HttpClientNginxTest, UnknownWrongHostAndExpiredCertificatesAreRefusedAtOnce) {
  const struct {
    const char* name;
    int port;
    bool authority;
  } cases[] = {
      {"an authority the system does not know", good_, false},
      {"self-signed", self_signed_, true},
      {"for another host", wrong_host_, true},
      {"expired", expired_, true},
  };
  for (const auto& test : cases) {
    CHttp::UseTransport(nullptr, nullptr);
    if (test.authority) ::setenv("SSL_CERT_FILE", Authority().c_str(), 1);
    // Tried again, the request would end with its budget as a time-out.
    std::string reply = "old";
    EXPECT_TRUE(Request("127.0.0.1", test.port, "/refused", reply, true)) << test.name;
    EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kRefused) << test.name << ": " << CHttp::LastError().text;
    EXPECT_EQ(reply, "");
    ::unsetenv("SSL_CERT_FILE");
    CHttp::ShutdownAll();
  }
  EXPECT_EQ(RequestsFor("/refused").size(), 0u) << "no request got through";
}

TEST_F(HttpClientNginxTest, Ipv6LiteralsWorkLikeHostNames) {
  if (!ipv6_) GTEST_SKIP() << "the machine has no ::1";
  ::setenv("SSL_CERT_FILE", Authority().c_str(), 1);
  for (const char* server : {"::1", "[::1]"}) {
    std::string reply;
    EXPECT_FALSE(Request(server, plain_, "/plain", reply)) << server << ": " << CHttp::LastError().text;
    EXPECT_EQ(reply, "plain") << server;
    EXPECT_FALSE(Request(server, good_, "/plain", reply, true)) << server << ": " << CHttp::LastError().text;
    EXPECT_EQ(reply, "secure") << server;
  }
}

// Game access through the real local proxy, with the channel's own 5 s
// wait: a slow script answers, and a failing request comes back as a
// failure from the proxy instead of being killed with it and sent again.
class GameAccessNginxTest : public HttpClientNginxTest {
 protected:
  void SetUp() override {
    HttpClientNginxTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    saved_ = net::GetLocalProxySettings();
    std::string program = "Z:" KV_PROXY_BINARY;
    for (char& c : program) {
      if (c == '/') c = '\\';
    }
    net::GetLocalProxySettings().program = program;
    log_ = platform::GetTempPath() + "kv_nginx_proxy_" + std::to_string(GetCurrentProcessId()) + ".log";
    net::GetLocalProxySettings().log_path = log_;
    // The channel's own wait is the point here, but under the sanitizers a
    // proxy alone can take seconds to start.
    if (kSanitized) net::GetLocalProxySettings().reply_timeout_ms = 30000;
    children_ = platform_test::CountChildProcesses();  // nginx
  }
  void TearDown() override {
    HttpClientNginxTest::TearDown();
    if (log_.empty()) return;
    platform::DeleteFile(log_);
    net::GetLocalProxySettings() = saved_;
    for (int i = 0; i < 3000 && platform_test::CountChildProcesses() > children_; ++i) Sleep(10);
    EXPECT_EQ(platform_test::CountChildProcesses(), children_) << "the proxy has ended";
  }

  net::LocalProxySettings saved_;
  std::string log_;
  int children_ = 0;
};

TEST_F(GameAccessNginxTest, ASlowScriptAnswersAndAFailureComesBackWithoutARelaunch) {
  std::vector<std::string> servers = {"127.0.0.1"};
  if (ipv6_) servers.push_back("::1");
  for (const std::string& server : servers) {
    SCOPED_TRACE(server);
    net::CGameAccess access(server, plain_);
    const size_t upstream_before = UpstreamRequestsFor("/s");
    std::string reply;
    EXPECT_FALSE(access.Talk(reply, "hello"));
    EXPECT_EQ(reply, "late answer");
    EXPECT_EQ(UpstreamRequestsFor("/s"), upstream_before + 1) << "sent once";

    // A lasting 503 to a GET is tried within the proxy's budget, a 503 to a
    // POST not at all; either comes back before the channel stops waiting,
    // which would force a time-out on the proxy (checked in its log below).
    for (const std::string& message : {std::string("fail"), std::string(600, 'p')}) {
      EXPECT_TRUE(access.Talk(reply, message)) << message.size();
    }
    const std::string log = net_test::ReadNetworkLog(log_);
    EXPECT_EQ(log.find("Force timeout"), std::string::npos) << log;
    EXPECT_NE(log.find("Recieve error signal from Proxy."), std::string::npos) << log;
  }
  size_t posts = 0;
  for (const NginxRequest& request : nginx_->Requests()) posts += request.method == "POST" && request.status == 503;
  EXPECT_EQ(posts, servers.size()) << "each failed POST reached the server once";
}

}  // namespace http_client_nginx_test
