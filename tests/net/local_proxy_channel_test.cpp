/*
 * Tests a channel that passes HTTP requests to a separate proxy process through a named shared
 * block and two named events, and the byte format of the requests and replies placed in that
 * block. The fixture saves the global proxy settings, gives each test its own log file and
 * restores everything afterwards, so a test that shortens a time-out or changes the program leaves
 * later tests untouched. The server name given to each channel selects how the test proxy behaves:
 * it echoes, hangs, crashes, answers late, ignores the quit or sends an error. Each fixture test
 * must end with no child process left.
 */
#include "net/wininternet/local_proxy_channel.h"

#include <gtest/gtest.h>

#include <string>

#include "net/wininternet/proxy_protocol.h"
#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/named_objects.h"
#include "platform/processes.h"
#include "tests/net/network_log.h"
#include "tests/platform/process/child_census.h"

using namespace std::string_literals;

namespace {

using net::CLocalProxyChannel;

// Where the stand-in proxy's "late" mode marks the block once it has left
// its stale signal.
constexpr size_t kLateMarkOffset = 1 << 20;

// Counts overlapping matches, since each search restarts one byte past the last hit: Count("aaa",
// "aa") is 2.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class LocalProxyChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = net::GetLocalProxySettings();
    // The serial separates tests within one process and the process id separates concurrent test
    // runs, so no log is shared.
    static int serial = 0;
    log_ = platform::GetTempPath() + "kv_proxy_test_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial) + ".log";
    net::GetLocalProxySettings().log_path = log_;
    // Long enough for a proxy to start under the sanitizers; the tests of
    // time-outs shorten them.
    net::GetLocalProxySettings().reply_timeout_ms = 3000;
    net::GetLocalProxySettings().quit_timeout_ms = 3000;
  }
  void TearDown() override {
    platform::DeleteFile(log_);
    net::GetLocalProxySettings() = saved_;
    // Every channel a test made must have ended its proxy by now, whether it quit or was killed.
    EXPECT_EQ(platform_test::CountChildProcesses(), 0);
  }
  std::string Log() const { return net_test::ReadNetworkLog(log_); }
  // Request returns true on failure, so the tests expect false from a request that succeeds.
  static bool Get(CLocalProxyChannel& channel, std::string& reply) {
    return channel.Request(false, reply, "/index.html", 80, nullptr, "GET", nullptr, false, nullptr);
  }

  net::LocalProxySettings saved_;
  std::string log_;
};

TEST(ProxyProtocolTest, RequestsHaveTheirFixedBytes) {
  struct Case {
    const char* name;
    net::ProxyRequest request;
    std::string bytes;
  };
  // Layout: a zero byte, the secure flag, the zero-terminated path, the port as two low-byte-first
  // bytes (80 is 50 00, 0x1BB is BB 01), then zero-terminated headers, verb and body, and a last
  // byte for the pump flag.
  const Case cases[] = {
      {"all empty", {}, "\0\0" "\0" "\0\0" "\0" "\0" "\0" "\0"s},
      {"port 80", {false, "/", 80, "", "GET", "", false}, "\0\0" "/\0" "\x50\x00" "\0" "GET\0" "\0" "\0"s},
      {"everything", {true, "/a", 0x1BB, "H: v", "POST", "x=1", true},
       "\0\1" "/a\0" "\xBB\x01" "H: v\0" "POST\0" "x=1\0" "\1"s},
      {"text ends at a zero byte", {false, "/p\0q"s, 1, "", "", "", false}, "\0\0" "/p\0" "\1\0" "\0\0\0\0"s},
  };
  for (const auto& c : cases) {
    const auto bytes = net::EncodeProxyRequest(c.request);
    ASSERT_TRUE(bytes) << c.name;
    EXPECT_EQ(*bytes, c.bytes) << c.name;
    const auto back = net::DecodeProxyRequest(*bytes);
    ASSERT_TRUE(back) << c.name;
    // The text is compared through c_str because encoding stops a field at its first zero byte, as
    // in "/p\0q", which becomes "/p".
    EXPECT_EQ(back->verb, c.request.verb.c_str()) << c.name;
    EXPECT_EQ(back->port, c.request.port) << c.name;
    EXPECT_EQ(back->secure, c.request.secure) << c.name;
    // Cut anywhere, the request no longer reads.
    for (size_t cut = 0; cut < bytes->size(); ++cut) EXPECT_FALSE(net::DecodeProxyRequest(bytes->substr(0, cut)));
  }
  net::ProxyRequest huge;
  // A body as large as the whole block leaves no room for the other fields, so encoding refuses
  // it.
  huge.body.assign(net::kProxyBlockSize, 'b');
  EXPECT_FALSE(net::EncodeProxyRequest(huge));
}

TEST(ProxyProtocolTest, ARepliesLengthMustFitTheBlock) {
  std::string block(64, '\0');
  // The 64-byte block takes at most 58 reply bytes, which leaves 6 bytes for the reply's own
  // fields.
  ASSERT_TRUE(net::EncodeProxyReply(block.data(), block.size(), 0, std::string(58, 'r')));
  auto reply = net::DecodeProxyReply(block);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->bytes.size(), 58u);
  EXPECT_FALSE(net::EncodeProxyReply(block.data(), block.size(), 0, std::string(59, 'r')));
  // Storing a length of 59, one more than fits, must make decoding fail even though the block
  // itself is unchanged.
  block[2] = 59;
  EXPECT_FALSE(net::DecodeProxyReply(block));
  EXPECT_FALSE(net::DecodeProxyReply(block.substr(0, 5)));
}

TEST_F(LocalProxyChannelTest, ARequestReachesTheProxyWhole) {
  CLocalProxyChannel channel("echo.test");
  ASSERT_TRUE(channel.IsRunning());
  std::string reply;
  // The echo proxy writes the request back as "verb path:port [headers] [body] secure= pump=",
  // which shows that every field crossed the block.
  ASSERT_FALSE(channel.Request(true, reply, "/a b", 8080, "X-A: 1", "POST", "k=v", true, nullptr));
  EXPECT_EQ(reply, "POST /a b:8080 [X-A: 1] [k=v] secure=1 pump=1");
  // Null arguments reach the proxy as empty text, which is why the reply begins with a space.
  ASSERT_FALSE(channel.Request(false, reply, nullptr, 80, nullptr, nullptr, nullptr, false, nullptr));
  EXPECT_EQ(reply, " :80 [] [] secure=0 pump=0");
  channel.Shutdown();
  EXPECT_FALSE(channel.IsRunning());
  // A proxy that quits when asked leaves no log line.
  EXPECT_EQ(Log(), "");
}

TEST_F(LocalProxyChannelTest, AReplyEndsAtItsZeroByte) {
  CLocalProxyChannel channel("nul.test");
  std::string reply;
  // The reply holds a zero byte, and only the text before it is kept.
  ASSERT_FALSE(Get(channel, reply));
  EXPECT_EQ(reply, "before");
}

TEST_F(LocalProxyChannelTest, AnErrorReplyShutsTheChannelDownAndTheNextRequestRelaunches) {
  for (const char* server : {"status1.test", "oversized.test"}) {
    SCOPED_TRACE(server);
    CLocalProxyChannel channel(server);
    // A nonzero id shows that the constructor launched a proxy before the first request.
    const DWORD first = channel.ProxyProcessId();
    std::string reply = "untouched";
    EXPECT_TRUE(Get(channel, reply));
    EXPECT_EQ(reply, "untouched");
    EXPECT_FALSE(channel.IsRunning());
    // The second request launches a new proxy, which fails the same way, so the log holds two
    // error lines.
    EXPECT_TRUE(Get(channel, reply));
    EXPECT_EQ(Count(Log(), "Recieve error signal from Proxy.\n"), 2);
    EXPECT_NE(first, 0u);
    // The log is removed so that the next server's counts start from zero.
    platform::DeleteFile(log_);
  }
}

TEST_F(LocalProxyChannelTest, AProxyThatNeverAnswersIsRelaunchedTenTimesThenGivenUp) {
  // With 100 ms per reply, the ten relaunches end quickly; "Failure" must not appear, since every
  // launch itself worked.
  net::GetLocalProxySettings().reply_timeout_ms = 100;
  for (const char* server : {"hang.test", "crash.test"}) {
    SCOPED_TRACE(server);
    CLocalProxyChannel channel(server);
    std::string reply;
    EXPECT_TRUE(Get(channel, reply));
    EXPECT_FALSE(channel.IsRunning());
    const std::string log = Log();
    EXPECT_EQ(Count(log, "Force timeout working...\n"), 10);
    EXPECT_EQ(Count(log, "Retry Out!\n"), 1);
    EXPECT_EQ(Count(log, "Failure"), 0);
    platform::DeleteFile(log_);
  }
}

TEST_F(LocalProxyChannelTest, AStaleSignalIsNeverTheReply) {
  CLocalProxyChannel channel("late.test");
  // The proxy signals B as it starts, then marks the block; wait for the mark.
  const HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, net::ProxyMappingName(channel.ObjectNameBase()).c_str());
  ASSERT_NE(mapping, nullptr);
  const auto* block = static_cast<const volatile char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  ASSERT_NE(block, nullptr);
  for (int i = 0; i < 3000 && block[kLateMarkOffset] != 'L'; ++i) Sleep(10);
  EXPECT_EQ(block[kLateMarkOffset], 'L');
  UnmapViewOfFile(const_cast<const char*>(block));
  CloseHandle(mapping);
  std::string reply;
  // Although event B was already set when the request began, the reply must be this request's echo
  // and not the stale signal.
  ASSERT_FALSE(Get(channel, reply));
  EXPECT_EQ(reply, "GET /index.html:80 [] [] secure=0 pump=0");
}

TEST_F(LocalProxyChannelTest, AProxyThatIgnoresTheQuitIsKilledWithItsLogLine) {
  net::GetLocalProxySettings().quit_timeout_ms = 400;
  CLocalProxyChannel channel("ignorequit.test");
  std::string reply;
  ASSERT_FALSE(Get(channel, reply));
  const DWORD start = GetTickCount();
  channel.Shutdown();
  // The shutdown waits the 400 ms quit time-out before it kills the proxy; 350 allows for the
  // coarse tick count.
  EXPECT_GE(GetTickCount() - start, 350u);
  EXPECT_EQ(Count(Log(), "Force proxy termination working...\n"), 1);
}

TEST_F(LocalProxyChannelTest, TwoServersGetTheirOwnProxiesAndObjects) {
  CLocalProxyChannel one("echo.one");
  CLocalProxyChannel two("echo.two");
  // The object names include the server name, so two servers never share a block or events.
  EXPECT_NE(one.ObjectNameBase(), two.ObjectNameBase());
  EXPECT_NE(one.ProxyProcessId(), two.ProxyProcessId());
  std::string reply;
  EXPECT_FALSE(Get(one, reply));
  EXPECT_FALSE(Get(two, reply));
  const HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, net::ProxyMappingName(one.ObjectNameBase()).c_str());
  ASSERT_NE(mapping, nullptr);
  CloseHandle(mapping);
}

TEST_F(LocalProxyChannelTest, ABadServerNameCreatesNothing) {
  // Each name holds text that is not allowed in it (empty, space, quote, semicolon, slash,
  // backslash), so no object or process is made and the log stays empty.
  for (const char* server : {"", "two words", "quote\"d", "semi;colon", "slash/name", "back\\slash"}) {
    CLocalProxyChannel channel(server);
    EXPECT_FALSE(channel.IsRunning()) << server;
    std::string reply;
    EXPECT_TRUE(Get(channel, reply)) << server;
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, net::ProxyMappingName(channel.ObjectNameBase()).c_str()),
              nullptr);
  }
  EXPECT_EQ(Log(), "");
}

TEST_F(LocalProxyChannelTest, TheRegistryKeepsOneChannelPerServer) {
  CLocalProxyChannel* channel = net::GetLocalProxyChannel("echo.registry");
  EXPECT_EQ(net::GetLocalProxyChannel("echo.registry"), channel);
  EXPECT_NE(net::GetLocalProxyChannel("echo.other"), channel);
  // Both registry channels are shut down here so that TearDown finds no proxy still running.
  net::GetLocalProxyChannel("echo.registry")->Shutdown();
  net::GetLocalProxyChannel("echo.other")->Shutdown();
}

TEST_F(LocalProxyChannelTest, AMissingProxyProgramFailsTheLaunch) {
  // CreateProcess cannot start this path, so the launch logs one failure line and keeps nothing it
  // made.
  net::GetLocalProxySettings().program = "Z:\\nonexistent\\KorvaneProxy.exe";
  CLocalProxyChannel channel("echo.missing");
  EXPECT_FALSE(channel.IsRunning());
  EXPECT_EQ(Count(Log(), "Failure CreateProcess Function.\n"), 1);
  // What the failed launch made is closed again.
  EXPECT_EQ(OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, net::ProxyMappingName(channel.ObjectNameBase()).c_str()),
            nullptr);
}

TEST_F(LocalProxyChannelTest, ANamedEventOutlivesAPeerKilledWhileSettingIt) {
  // The objects of a channel, made here, and the stand-in proxy started on
  // them by hand, so that it can be killed at any moment of its SetEvent loop.
  const std::string base = "Korvane Local Proxy flood.test " + std::to_string(GetCurrentProcessId());
  const HANDLE mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, net::kProxyBlockSize,
                                            net::ProxyMappingName(base).c_str());
  // Both events are auto-reset: one wait consumes the signal.
  const HANDLE event_a = CreateEventA(nullptr, FALSE, FALSE, net::ProxyEventAName(base).c_str());
  const HANDLE event_b = CreateEventA(nullptr, FALSE, FALSE, net::ProxyEventBName(base).c_str());
  ASSERT_NE(mapping, nullptr);
  ASSERT_NE(event_b, nullptr);
  std::string program = platform::GetModuleFileName();
  program = program.substr(0, program.find_last_of('\\') + 1) + "KorvaneProxy.exe";
  for (DWORD round = 0; round < 20; ++round) {
    std::string command_line = "KorvaneProxy.exe -n \"Korvane Local Proxy\" -s \"flood.test\" -t 1000 -p " +
                               std::to_string(GetCurrentProcessId());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION information{};
    ASSERT_TRUE(CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &information));
    // The peer is at work: its signals arrive, once it has started (which
    // can take long on a loaded machine).
    EXPECT_EQ(WaitForSingleObject(event_b, 30000), WAIT_OBJECT_0);
    // Waiting 0 to 3 ms varies the moment of the kill, so the SetEvent loop is cut at different
    // points across the 20 rounds.
    Sleep(round % 4);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(information.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(TerminateProcess(information.hProcess, 0));
    CloseHandle(information.hProcess);
    // Whatever the peer was doing, the event still takes one signal and no more.
    ResetEvent(event_b);
    EXPECT_EQ(WaitForSingleObject(event_b, 0), WAIT_TIMEOUT);
    // Two signals on an auto-reset event count as one: the first wait succeeds and the second
    // times out.
    SetEvent(event_b);
    SetEvent(event_b);
    EXPECT_EQ(WaitForSingleObject(event_b, 1000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event_b, 0), WAIT_TIMEOUT);
  }
  CloseHandle(event_b);
  CloseHandle(event_a);
  CloseHandle(mapping);
}

}  // namespace
