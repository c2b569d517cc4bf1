// WinINet handles closed while they are in use: the call under way ends
// with the handle still whole, and later calls on it fail.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/kernel_mutex.h"
#include "platform/wininet.h"
#include "tests/net/scripted_http_server.h"

namespace wininet_handles_test {

using net_test::LoopbackPeer;
using net_test::ScriptedHttpServer;

// More than the server sends before the test ends: the body is never whole.
constexpr int kBodyBytes = 1000000;
// The longest wait for what must come soon: only a hang goes past it.
constexpr int kHangMs = 30000;

TEST(WinInetHandlesTest, ARequestClosedOnAnotherThreadDuringAReadIsFreedOnlyAfterIt) {
  ::setenv("no_proxy", "*", 1);
  // One byte every 20 ms until the test ends, so that the reader is mostly
  // inside a read.
  ScriptedHttpServer server([&](LoopbackPeer& peer, int, const std::string&) {
    peer.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBodyBytes) + "\r\nConnection: close\r\n\r\n");
    for (int waited = 0; waited < kHangMs && !server.Stopping(); waited += 20) {
      peer.Send("x");
      Sleep(20);
    }
    peer.CloseConnection();
  });
  HINTERNET session = InternetOpenA(nullptr, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  HINTERNET connection = InternetConnectA(session, "127.0.0.1", static_cast<INTERNET_PORT>(server.Port()), nullptr,
                                          nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  HINTERNET request = HttpOpenRequestA(connection, "GET", "/slow", nullptr, nullptr, nullptr, 0, 0);
  ASSERT_NE(request, nullptr);
  ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, nullptr, 0)) << platform::InternetLastErrorText();
  // The connection's handle may go first: its request keeps what it needs.
  EXPECT_TRUE(InternetCloseHandle(connection));

  constexpr int kReadSize = 16;
  std::atomic<int> received{0};
  DWORD reader_error = 0;
  std::thread reader([&] {
    char buffer[kReadSize];
    DWORD read = 0;
    while (InternetReadFile(request, buffer, sizeof buffer, &read) && read > 0) received += static_cast<int>(read);
    reader_error = GetLastError();
  });
  for (int waited = 0; waited < kHangMs && received == 0; waited += 10) Sleep(10);
  EXPECT_GT(received, 0);
  EXPECT_TRUE(InternetCloseHandle(request));
  const int at_close = received;
  reader.join();
  server.Stop();
  EXPECT_LE(received - at_close, kReadSize) << "the read under way ends, and no other starts";
  EXPECT_EQ(reader_error, ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  DWORD read = 0;
  char byte = 0;
  EXPECT_FALSE(InternetReadFile(request, &byte, 1, &read));
  EXPECT_FALSE(InternetCloseHandle(request)) << "closed once";
  EXPECT_TRUE(InternetCloseHandle(session));
}

}  // namespace wininet_handles_test
