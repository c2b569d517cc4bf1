/*
 * Unit tests of CGameAccess through the fake proxy, whose reply describes the request it got, so
 * each expected reply spells out the verb, path, port, headers and body that CGameAccess built. A
 * ScriptedClock supplies time: SetUp gives it one value whose hex nibbles are 0 to 7, and the
 * expected GET and POST paths are built from those nibbles through the digit and letter tables.
 * The timing test refills the clock so that each call has a known duration, then checks the
 * average over the last sixteen samples and how Redirect resets it.
 */
#include "net/wininternet/game_access.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "net/wininternet/game_access_tables.h"
#include "tests/platform/process/child_census.h"

namespace {

using net::CGameAccess;

// A clock that answers the given times in turn (then the last one again).
class ScriptedClock final : public platform::IClock {
 public:
  std::deque<DWORD> times;
  // In the timing test Talk takes two times per call, a start and an end, so pushing pairs sets
  // each call's duration.
  DWORD GetTime() override {
    const DWORD now = times.front();
    if (times.size() > 1) times.pop_front();
    return now;
  }
  // Returns at once, so no test waits on scripted time.
  void Sleep(DWORD) override {}
};

// Talks through the stand-in proxy, which answers every request with its
// description: "<verb> <path>:<port> [<headers>] [<body>] secure=0 pump=0".
class GameAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = net::GetLocalProxySettings();
    net::GetLocalProxySettings().reply_timeout_ms = 3000;
    net::GetLocalProxySettings().quit_timeout_ms = 3000;
    // Nibbles 0 to 7 of this time are 0 to 7.
    clock_.times = {0x76543210};
  }
  void TearDown() override {
    net::GetLocalProxySettings() = saved_;
  }

  net::LocalProxySettings saved_;
  ScriptedClock clock_;
};

// Maps each nibble through kScriptDigitTable in order: Digits({2, 0, 1}) is that table's entries
// 2, 0 and 1.
std::string Digits(std::initializer_list<int> nibbles) {
  std::string text;
  for (int nibble : nibbles) text += net::kScriptDigitTable[nibble];
  return text;
}

std::string Letters(std::initializer_list<int> nibbles) {
  std::string text;
  for (int nibble : nibbles) text += net::kScriptLetterTable[nibble];
  return text;
}

TEST_F(GameAccessTest, ShortMessagesGoByGetAndLongOnesByPost) {
  {
    CGameAccess access("echo.test", 8080, clock_);
    // Nibbles 2, 0 and 1 of 0x76543210 are 2, 0 and 1, so the path takes the digit entries at
    // those indexes.
    const std::string get_path = "s" + Digits({2, 0, 1}) + ".cgi?u";
    const std::string post_path = Letters({7, 3, 6, 2, 5, 1, 4, 0}) + Digits({1, 0, 4}) + ".cgi";
    const struct {
      std::string message;
      std::string expected;
    } cases[] = {
        {"", "GET " + get_path + ".:8080 [] [] secure=0 pump=0"},
        {"abc", "GET " + get_path + "abc.:8080 [] [] secure=0 pump=0"},
        {"abc.", "GET " + get_path + "abc.:8080 [] [] secure=0 pump=0"},
        // What a URL's path or query holds as it is goes unchanged, the
        // service's "+/=" among it; the rest is percent-encoded.
        {"Az09-._~!$&'()*+,;=:@/", "GET " + get_path + "Az09-._~!$&'()*+,;=:@/.:8080 [] [] secure=0 pump=0"},
        {"a b%#?\x82\xA0\r\n\x7F", "GET " + get_path + "a%20b%25%23%3F%82%A0%0D%0A%7F.:8080 [] [] secure=0 pump=0"},
        {std::string(512, 'g'), "GET " + get_path + std::string(512, 'g') + ".:8080 [] [] secure=0 pump=0"},
        {std::string(512, ' '), "GET " + get_path + [] {
           std::string spaces;
           for (int i = 0; i < 512; ++i) spaces += "%20";
           return spaces;
         }() + ".:8080 [] [] secure=0 pump=0"},
        {std::string(513, 'p'), "POST " + post_path + ":8080 [] [u" + std::string(513, 'p') + ".] secure=0 pump=0"},
        {std::string(65536, 'p'),
         "POST " + post_path + ":8080 [] [u" + std::string(65536, 'p') + ".] secure=0 pump=0"},
    };
    // An empty message still gets the closing '.', and "abc." gives "abc." rather than "abc..".
    // 512 bytes is the largest GET and 513 the smallest POST, counted before encoding: 512 spaces
    // still go by GET as 1536 bytes of "%20".
    for (const auto& test : cases) {
      std::string reply;
      EXPECT_FALSE(access.Talk(reply, test.message)) << test.message.size();
      EXPECT_EQ(reply, test.expected) << test.message.substr(0, 20);
    }
    // 65537 is one past the 65536 bytes the last POST case sends: Talk fails and leaves the reply
    // as it was.
    std::string reply = "untouched";
    EXPECT_TRUE(access.Talk(reply, std::string(65537, 'x')));
    EXPECT_EQ(reply, "untouched") << "no request is made";
  }
  // The access was destroyed at the closing brace above; this polls up to 30 s for its proxy to
  // exit.
  for (int i = 0; i < 3000 && platform_test::CountChildProcesses() > 0; ++i) Sleep(10);
  EXPECT_EQ(platform_test::CountChildProcesses(), 0) << "the proxy ends with its channel";
}

TEST_F(GameAccessTest, AveragesTheLastSixteenResponseTimes) {
  CGameAccess access("echo.test", 80, clock_);
  EXPECT_EQ(access.AverageResponseTime(), CGameAccess::kNoAverage);
  // Call i starts at 1000 * i and takes 10 * i ms.
  clock_.times.clear();
  // Twenty-one pairs: call i reads 1000 * i, then 1000 * i + 10 * i, a duration of 10 * i ms.
  for (DWORD i = 1; i <= 21; ++i) {
    clock_.times.push_back(1000 * i);
    clock_.times.push_back(1000 * i + 10 * i);
  }
  std::string reply;
  access.Talk(reply, "m");
  EXPECT_EQ(access.AverageResponseTime(), 10);
  EXPECT_EQ(access.SampleCount(), 1);
  for (int i = 2; i <= 20; ++i) access.Talk(reply, "m");
  // Calls 5 to 20: 50 to 200 ms, mean 125.
  EXPECT_EQ(access.AverageResponseTime(), 125);
  EXPECT_EQ(access.SampleCount(), 16);
  // Slot 0 holds the newest time, call 20's 200 ms.
  EXPECT_EQ(access.ResponseTimes()[0], 200);

  EXPECT_TRUE(access.Talk(reply, std::string(65537, 'x')));
  EXPECT_EQ(access.ResponseTimes()[0], 200);
  EXPECT_EQ(access.ResponseTimes()[1], 200) << "the newest time stays in two slots";
  EXPECT_EQ(access.AverageResponseTime(), 125);

  // A host name with a space and ';' is refused: Redirect returns true.
  EXPECT_TRUE(access.Redirect("bad name;rm", 80));
  EXPECT_EQ(access.SampleCount(), 16) << "a refused redirect changes nothing";
  // An accepted redirect returns false and drops every sample, so there is no average left.
  EXPECT_FALSE(access.Redirect("echo.other.test", 81));
  EXPECT_EQ(access.AverageResponseTime(), CGameAccess::kNoAverage);
  EXPECT_EQ(access.SampleCount(), 0);
}

}  // namespace
