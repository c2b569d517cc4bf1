/*
 * Tests CHttp against a scripted transport and a manual clock, so retries, pauses and time budgets
 * run with no network and no real waiting. ScriptedTransport fails each step as many times as a
 * test scripts, then succeeds. It hands out heap ints as handles and counts them, so teardown can
 * check that each one was closed. RecordingClock advances a ManualClock and logs every Sleep, and
 * the tests read the pauses from that log. Request returns false when a reply was got and true
 * when it failed, so success is asserted with EXPECT_FALSE.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "net/net_trace.h"
#include "net/retry_pause.h"
#include "net/wininternet/http_client.h"
#include "tests/platform/manual_clock.h"

namespace {

using net::CHttp;
using net::HttpError;

// The transport calls a script can make fail; these are the keys of failures.
enum class Step { kAttemptConnect, kOpen, kConnect, kOpenRequest, kSend, kRead };

// A transport whose steps fail as many times as the script says, then work;
// the body comes in chunks of up to 1,000 bytes.
class ScriptedTransport final : public net::IHttpTransport {
 public:
  // Failures still to come per step; a step never scripted counts as zero.
  std::map<Step, int> failures;
  std::deque<DWORD> statuses;  // one per response, 200 once they run out
  std::deque<DWORD> retry_afters;  // one per response that fails, none once they run out
  std::string body = "answer";
  // Reported by LastError for every scripted failure. The tests choose it to steer whether the
  // client retries or gives up.
  DWORD error = ERROR_INTERNET_CANNOT_CONNECT;

  std::vector<std::string> online_urls;
  std::vector<DWORD> request_flags;
  std::vector<std::string> sent_headers;
  std::vector<std::string> sent_bodies;
  std::vector<INTERNET_PORT> connect_ports;
  std::vector<DWORD> time_limits;
  int options = 0;
  int opens = 0;
  int connects = 0;
  int open_handles = 0;

  // Nonzero tells the client the attempt failed.
  DWORD AttemptConnect() override { return Fails(Step::kAttemptConnect) ? 1 : 0; }
  void GoOnline(const std::string& url) override { online_urls.push_back(url); }
  HINTERNET Open() override {
    ++opens;
    return Fails(Step::kOpen) ? nullptr : NewHandle();
  }
  void SetOption(HINTERNET, DWORD, DWORD) override { ++options; }
  HINTERNET Connect(HINTERNET, const std::string&, INTERNET_PORT port) override {
    ++connects;
    connect_ports.push_back(port);
    return Fails(Step::kConnect) ? nullptr : NewHandle();
  }
  HINTERNET OpenRequest(HINTERNET, const char*, const char*, DWORD flags) override {
    request_flags.push_back(flags);
    // Each new request reads the body from its start again, so a retried try gets the whole body.
    position_ = 0;
    return Fails(Step::kOpenRequest) ? nullptr : NewHandle();
  }
  void LimitTime(HINTERNET, DWORD milliseconds) override { time_limits.push_back(milliseconds); }
  bool Send(HINTERNET, const std::string& headers, const char* request_body, DWORD length) override {
    sent_headers.push_back(headers);
    sent_bodies.push_back(request_body != nullptr ? std::string(request_body, length) : "(none)");
    return !Fails(Step::kSend);
  }
  DWORD Status(HINTERNET) override {
    if (statuses.empty()) return 200;
    const DWORD status = statuses.front();
    statuses.pop_front();
    return status;
  }
  // No Content-Length: the body grows as it comes.
  std::optional<DWORD> ContentLength(HINTERNET) override { return std::nullopt; }
  DWORD RetryAfterSeconds(HINTERNET) override {
    if (retry_afters.empty()) return 0;
    const DWORD seconds = retry_afters.front();
    retry_afters.pop_front();
    return seconds;
  }
  bool Read(HINTERNET, char* buffer, DWORD size, DWORD* read) override {
    *read = 0;
    // A read failure is only given after the first chunk, so the body breaks off midway. With 2500
    // bytes, 1000 arrive before the scripted failure.
    if (position_ > 0 && Fails(Step::kRead)) return false;
    // A 2500-byte body comes as 1000, 1000 and 500 bytes, then a zero-byte read marks its end.
    const size_t count = std::min<size_t>({size, 1000, body.size() - position_});
    body.copy(buffer, count, position_);
    position_ += count;
    *read = static_cast<DWORD>(count);
    return true;
  }
  // Each Close undoes one NewHandle, so open_handles returns to 0 only when every handle is closed
  // once.
  bool Close(HINTERNET handle) override {
    --open_handles;
    delete static_cast<int*>(handle);
    return true;
  }
  DWORD LastError() override { return error; }
  std::string LastErrorText() override { return "scripted failure"; }

 private:
  // operator[] inserts unscripted steps as 0, which never fail.
  bool Fails(Step step) {
    int& left = failures[step];
    if (left == 0) return false;
    --left;
    return true;
  }
  // A fresh heap int gives every handle a distinct non-null value.
  HINTERNET NewHandle() {
    ++open_handles;
    return new int(0);
  }
  size_t position_ = 0;
};

// A manual clock that also records the pauses.
class RecordingClock final : public platform::IClock {
 public:
  DWORD GetTime() override { return clock.GetTime(); }
  void Sleep(DWORD milliseconds) override {
    pauses.push_back(milliseconds);
    clock.Sleep(milliseconds);
  }
  std::vector<DWORD> PausesOf(DWORD length) const {
    std::vector<DWORD> found;
    for (DWORD pause : pauses)
      if (pause == length) found.push_back(pause);
    return found;
  }
  // The pauses between tries; the library's other pauses are 100 ms at most.
  std::vector<DWORD> RetryPauses() const {
    std::vector<DWORD> found;
    for (DWORD pause : pauses)
      if (pause > 100) found.push_back(pause);
    return found;
  }
  platform::ManualClock clock;
  std::vector<DWORD> pauses;
};

class HttpClientFakeTest : public ::testing::Test {
 protected:
  // Seed 1 makes the jitter of the retry pauses repeatable.
  void SetUp() override {
    CHttp::UseTransport(&transport_, &clock_);
    net::SeedRetryPauses(1);
  }
  // Sessions are shut down before handles are counted, and the transport is uninstalled last.
  void TearDown() override {
    CHttp::ShutdownAll();
    EXPECT_EQ(transport_.open_handles, 0) << "every handle is closed";
    CHttp::UseTransport(nullptr, nullptr);
  }

  bool Get(std::string& reply, const char* server = "korvane.invalid", uint16_t port = 80, bool pump = false) {
    return CHttp::Instance(server)->Request(pump, reply, "/s001.cgi?u", port, nullptr, "GET", nullptr, false, nullptr);
  }

  ScriptedTransport transport_;
  RecordingClock clock_;
};

TEST_F(HttpClientFakeTest, AFailureAtAnyStepIsRetriedAndTheLaterBodyReturned) {
  const struct {
    const char* name;
    Step step;
    int failures;
  } cases[] = {
      {"attempt-connect once at the start", Step::kAttemptConnect, 1},
      {"session", Step::kOpen, 1},
      {"connect", Step::kConnect, 2},
      {"open request", Step::kOpenRequest, 1},
      {"send", Step::kSend, 3},
      {"read", Step::kRead, 1},
  };
  for (const auto& test : cases) {
    // Reinstalled for each case because the previous case ended with ShutdownAll.
    CHttp::UseTransport(&transport_, &clock_);
    transport_.failures = {{test.step, test.failures}};
    transport_.body = std::string(2500, 'b');
    std::string reply = "old";
    EXPECT_FALSE(Get(reply)) << test.name;
    EXPECT_EQ(reply, transport_.body) << test.name;
    EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kNone) << test.name;
    CHttp::ShutdownAll();
    EXPECT_EQ(transport_.open_handles, 0) << test.name;
  }
}

TEST_F(HttpClientFakeTest, A5xxIsTriedAgainButA3xxOrA4xxIsTheAnswer) {
  // After 500 and 503 the status queue is empty, so the third try gets 200.
  transport_.statuses = {500, 503};
  std::string reply;
  EXPECT_FALSE(Get(reply));
  EXPECT_EQ(reply, "answer");
  EXPECT_EQ(transport_.request_flags.size(), 3u) << "two 5xx tries, then the 200";

  // A 3xx that reaches the client is one the platform did not follow.
  for (DWORD status : {301u, 302u, 304u, 308u, 400u, 404u, 429u}) {
    transport_.statuses = {status};
    transport_.request_flags.clear();
    EXPECT_TRUE(Get(reply)) << status;
    EXPECT_EQ(reply, "");
    EXPECT_EQ(transport_.request_flags.size(), 1u) << status << " is not tried again";
    EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kStatus);
    EXPECT_EQ(CHttp::LastError().status, status);
  }
}

// A POST is retried only when its first try failed before sending: connection refused, name not
// resolved, or the request not opened. Errors during or after the send, and a 503, end it.
TEST_F(HttpClientFakeTest, APostIsTriedAgainOnlyWhenItCannotHaveReachedTheServer) {
  const struct {
    const char* name;
    Step step;
    DWORD error;
    DWORD status;
    bool retried;
  } cases[] = {
      {"connect refused", Step::kSend, ERROR_INTERNET_CANNOT_CONNECT, 200, true},
      {"name not resolved", Step::kSend, ERROR_INTERNET_NAME_NOT_RESOLVED, 200, true},
      {"request not opened", Step::kOpenRequest, ERROR_INTERNET_INTERNAL_ERROR, 200, true},
      {"connection dropped", Step::kSend, ERROR_INTERNET_CONNECTION_ABORTED, 200, false},
      {"no answer in time", Step::kSend, ERROR_INTERNET_TIMEOUT, 200, false},
      {"body cut short", Step::kRead, ERROR_INTERNET_CONNECTION_ABORTED, 200, false},
      {"503", Step::kAttemptConnect, 0, 503, false},
  };
  for (const auto& test : cases) {
    CHttp::UseTransport(&transport_, &clock_);
    // kAttemptConnect with zero failures only fills the step field for the 503 case, which fails
    // through its status instead.
    transport_.failures = {{test.step, test.step == Step::kAttemptConnect ? 0 : 1}};
    transport_.error = test.error;
    transport_.statuses = {test.status};
    transport_.sent_bodies.clear();
    transport_.body = std::string(1500, 'b');
    std::string reply;
    EXPECT_EQ(CHttp::Instance("korvane.invalid")->Request(false, reply, "/p", 80, nullptr, "POST", "u=1", false, nullptr),
              !test.retried)
        << test.name;
    // When OpenRequest fails, the first try never reaches Send, so a retried request sends once in
    // all; a failed Send counts as a send, which makes two.
    const size_t sent = test.step == Step::kOpenRequest ? 1 : 2;
    EXPECT_EQ(transport_.sent_bodies.size(), test.retried ? sent : 1) << test.name;
    EXPECT_EQ(reply, test.retried ? transport_.body : "") << test.name;
    CHttp::ShutdownAll();
  }
}

TEST_F(HttpClientFakeTest, RefusalsAndOversizedBodiesEndTheRequestAtOnce) {
  // An invalid URL is a refusal: the request ends after one try, although 100 failures were
  // scripted.
  transport_.failures = {{Step::kOpenRequest, 100}};
  transport_.error = ERROR_INTERNET_INVALID_URL;
  std::string reply;
  EXPECT_TRUE(Get(reply));
  EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kRefused);
  EXPECT_EQ(transport_.request_flags.size(), 1u);

  transport_.failures.clear();
  transport_.body = std::string(5000, 'x');
  // A limit of 4999 refuses the 5000-byte body, and a limit of 5000 accepts it, so a body equal to
  // the limit passes.
  CHttp::SetBodyLimit(4999);
  transport_.request_flags.clear();
  EXPECT_TRUE(Get(reply));
  EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kTooLarge);
  EXPECT_EQ(transport_.request_flags.size(), 1u);
  CHttp::SetBodyLimit(5000);
  EXPECT_FALSE(Get(reply));
  EXPECT_EQ(reply.size(), 5000u);
}

// After a failed request, the next one reopens the session with an 8 ms pause and runs under the
// 120 s budget.
TEST_F(HttpClientFakeTest, FailsOnceTheBudgetIsSpentAndCarriesTheRetryFlagOver) {
  transport_.failures = {{Step::kConnect, 1000}};
  // Opening the session first keeps its setup out of the measured 5000 ms.
  CHttp::Instance("korvane.invalid");  // opens the session before the budget starts
  const DWORD start = clock_.GetTime();
  std::string reply = "old";
  EXPECT_TRUE(Get(reply));
  EXPECT_EQ(reply, "");
  EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kTimeOut);
  EXPECT_EQ(clock_.GetTime() - start, 5000u) << "quick budget";

  // The next request starts by reopening the session, and now has the long budget.
  transport_.failures.clear();
  const int opens = transport_.opens;
  clock_.pauses.clear();
  EXPECT_FALSE(Get(reply));
  EXPECT_EQ(transport_.opens, opens + 1);
  EXPECT_EQ(clock_.PausesOf(8).size(), 1u) << "the reopening pause";

  transport_.failures = {{Step::kSend, 100000}};
  transport_.error = ERROR_INTERNET_TIMEOUT;
  transport_.sent_bodies.clear();
  const DWORD second_start = clock_.GetTime();
  EXPECT_TRUE(Get(reply));
  EXPECT_EQ(clock_.GetTime() - second_start, 120000u);
  // A lasting failure is tried well under 40 times in those 120 s.
  EXPECT_LT(transport_.sent_bodies.size(), 40u);
  EXPECT_GT(transport_.sent_bodies.size(), 25u);
}

// Whatever the jitter draws (400 seeds of it), a request that keeps failing
// gives up when its budget ends, the quick one and the long one: no try
// begins too late to send before the end.
TEST_F(HttpClientFakeTest, AFailingRequestGivesUpWhenItsBudgetEndsWhateverTheJitterDraws) {
  // Each seed reinstalls the transport, because the previous seed's budgets were spent on
  // failures.
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    CHttp::UseTransport(&transport_, &clock_);
    net::SeedRetryPauses(seed);
    transport_.failures = {{Step::kSend, 100000}};
    transport_.error = ERROR_INTERNET_TIMEOUT;
    CHttp::Instance("korvane.invalid");  // opens the session before the budget starts
    std::string reply;
    for (DWORD budget : {5000u, 120000u}) {
      const DWORD start = clock_.GetTime();
      EXPECT_TRUE(Get(reply)) << "seed " << seed;
      EXPECT_EQ(clock_.GetTime() - start, budget) << "seed " << seed;
    }
  }
}

// Retry-After: 1 fixes the pauses at 1 s, whatever the jitter. The first try
// sends at 50 ms, the second at 1158 ms after 108 ms of reopening the
// session; its pause would leave 2 ms of the 2160 ms budget, too little for
// a third try to reach its send, and runs on to the end instead.
TEST_F(HttpClientFakeTest, APauseThatLeavesTooLittleForATryRunsToTheEndOfTheBudget) {
  std::string reply;
  // A first successful request moves the client past its quick settings.
  EXPECT_FALSE(Get(reply));
  CHttp::LimitBudget(2160);
  transport_.statuses = {503, 503, 503};
  transport_.retry_afters = {1, 1, 1};
  transport_.request_flags.clear();
  const DWORD start = clock_.GetTime();
  EXPECT_TRUE(Get(reply));
  EXPECT_EQ(CHttp::LastError().kind, HttpError::Kind::kTimeOut);
  EXPECT_EQ(clock_.GetTime() - start, 2160u);
  EXPECT_EQ(transport_.request_flags.size(), 2u) << "no third try";
}

// The first limit is just under 5000 ms. Every pause is at least 219 ms (250 minus 250 / 8), so
// each later limit must be more than 200 ms below the one before.
TEST_F(HttpClientFakeTest, EachTryIsLimitedToWhatIsLeftOfTheBudget) {
  transport_.failures = {{Step::kSend, 3}};
  std::string reply;
  EXPECT_FALSE(Get(reply));
  ASSERT_EQ(transport_.time_limits.size(), 4u);
  EXPECT_LE(transport_.time_limits[0], 5000u);
  EXPECT_GT(transport_.time_limits[0], 4800u);
  for (size_t i = 1; i < transport_.time_limits.size(); ++i)
    EXPECT_LT(transport_.time_limits[i], transport_.time_limits[i - 1] - 200) << "less is left after a pause";
}

// Each pause lies between its step and seven eighths of it; the 4000 ms step, for example, allows
// 3500 to 4000 ms.
TEST_F(HttpClientFakeTest, PausesBackOffFrom250MsDoublingTo4sWithJitter) {
  std::string reply;
  EXPECT_FALSE(Get(reply));  // leaves the quick settings: a 120 s budget
  for (bool pump : {false, true}) {
    clock_.pauses.clear();
    // Nine failed sends give nine pauses between ten tries, and the test checks them for pump set
    // and not set.
    transport_.failures = {{Step::kSend, 9}};
    EXPECT_FALSE(Get(reply, "korvane.invalid", 80, pump));
    const std::vector<DWORD> pauses = clock_.RetryPauses();
    ASSERT_EQ(pauses.size(), 9u);
    const DWORD steps[] = {250, 500, 1000, 2000, 4000, 4000, 4000, 4000, 4000};
    for (size_t i = 0; i < pauses.size(); ++i) {
      EXPECT_LE(pauses[i], steps[i]) << i;
      EXPECT_GE(pauses[i], steps[i] - steps[i] / 8) << i;
    }
  }
}

TEST_F(HttpClientFakeTest, RetryAfterLengthensThePauseUpTo30sWithinTheBudget) {
  std::string reply;
  transport_.statuses = {503};
  transport_.retry_afters = {10};
  const DWORD start = clock_.GetTime();
  // Waiting 10 s does not fit in the first request's 5 s budget, so no second try is made.
  EXPECT_TRUE(Get(reply)) << "10 s do not fit the first request's 5 s";
  EXPECT_LT(clock_.GetTime() - start, 5200u);
  EXPECT_EQ(transport_.request_flags.size(), 1u);

  clock_.pauses.clear();
  transport_.statuses = {503, 503, 503};
  transport_.retry_afters = {1, 45, 0};
  EXPECT_FALSE(Get(reply));
  const std::vector<DWORD> pauses = clock_.RetryPauses();
  ASSERT_EQ(pauses.size(), 3u);
  EXPECT_EQ(pauses[0], 1000u) << "Retry-After: 1 over a 250 ms step";
  EXPECT_EQ(pauses[1], 30000u) << "Retry-After: 45 waited 30 s";
  EXPECT_LE(pauses[2], 1000u) << "no Retry-After: the 1 s step";
  EXPECT_GE(pauses[2], 875u);
}

TEST_F(HttpClientFakeTest, ARequestToAnotherPortConnectsThere) {
  std::string reply;
  // A second request to the same port makes no new connect, so only 80 and 8080 are recorded.
  EXPECT_FALSE(Get(reply, "korvane.invalid", 80));
  EXPECT_FALSE(Get(reply, "korvane.invalid", 80));
  EXPECT_FALSE(Get(reply, "korvane.invalid", 8080));
  EXPECT_EQ(transport_.connect_ports, (std::vector<INTERNET_PORT>{80, 8080}));
}

TEST_F(HttpClientFakeTest, SessionSettingsGoOnlineAndSecureFlags) {
  std::string reply;
  EXPECT_FALSE(Get(reply, "korvane.invalid", 443));
  EXPECT_FALSE(Get(reply, "10.0.0.1", 80));
  EXPECT_FALSE(Get(reply, "", 80));
  // Six SetOption calls are made for the one shared session. GoOnline is called only for the first
  // server.
  EXPECT_EQ(transport_.options, 6) << "the session is set up once";
  EXPECT_EQ(transport_.online_urls, std::vector<std::string>{"http://korvane.invalid/"});
  constexpr DWORD kSecure = INTERNET_FLAG_SECURE | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS |
                            INTERNET_FLAG_IGNORE_CERT_DATE_INVALID | INTERNET_FLAG_IGNORE_CERT_CN_INVALID;
  ASSERT_EQ(transport_.request_flags.size(), 3u);
  EXPECT_EQ(transport_.request_flags[0] & kSecure, kSecure) << "port 443";
  EXPECT_EQ(transport_.request_flags[1] & kSecure, 0u);
  EXPECT_TRUE(transport_.request_flags[1] & INTERNET_FLAG_RELOAD);

  // The last argument asks for the secure flags even on port 8080. The form content-type is
  // appended after the caller's own headers.
  CHttp::Instance("korvane.invalid")->Request(false, reply, "/p", 8080, "X-A: 1\r\n", "POST", "u=1", true, nullptr);
  EXPECT_EQ(transport_.request_flags.back() & kSecure, kSecure) << "the secure flag";
  EXPECT_EQ(transport_.sent_headers.back(), "X-A: 1\r\ncontent-type: application/x-www-form-urlencoded\r\n");
  EXPECT_EQ(transport_.sent_bodies.back(), "u=1");
  EXPECT_EQ(transport_.sent_headers[0], "");
  EXPECT_EQ(transport_.sent_bodies[0], "(none)");
}

TEST_F(HttpClientFakeTest, AConnectionOfAClosedSessionIsDroppedBeforeUse) {
  std::string reply;
  EXPECT_FALSE(Get(reply, "a.invalid"));
  EXPECT_FALSE(Get(reply, "b.invalid"));
  // a.invalid fails once: the retry closes the shared session.
  transport_.failures = {{Step::kSend, 1}};
  EXPECT_FALSE(Get(reply, "a.invalid"));
  const int connects = transport_.connects;
  const size_t sends = transport_.sent_bodies.size();
  EXPECT_FALSE(Get(reply, "b.invalid"));
  EXPECT_EQ(transport_.connects, connects + 1) << "b.invalid reconnects in the new session";
  EXPECT_EQ(transport_.sent_bodies.size(), sends + 1) << "without a wasted try";
}

TEST_F(HttpClientFakeTest, TheReplyEndsAtTheFirstZeroByte) {
  // The body holds a zero byte at index 6, and the reply keeps only what comes before it.
  transport_.body = std::string("before\0after", 12);
  std::string reply;
  EXPECT_FALSE(Get(reply));
  EXPECT_EQ(reply, "before");
}

TEST_F(HttpClientFakeTest, ShutdownAllWithNothingOpenChangesNothingButTracesIt) {
  // With nothing open, ShutdownAll opens nothing, yet it still leaves a trace point; a second call
  // is harmless too.
  CHttp::ShutdownAll();
  EXPECT_EQ(transport_.opens, 0);
  EXPECT_EQ(net::ProcessNetTrace().Points().back().operation, "CHttp::ShutdownAll");
  CHttp::ShutdownAll();
  EXPECT_EQ(transport_.open_handles, 0);
}

}  // namespace
