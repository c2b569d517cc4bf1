/*
 * Tests the Winsock layer over a loopback TCP pair. The fixture makes a listener, connects a
 * client to it, accepts the server end, and selects read, write and close events on the client.
 * Next waits on that event and then enumerates what was recorded. Each test drives the pair and
 * checks which events come back, and when. The remaining tests check when a closed descriptor is
 * freed, how addresses are parsed, byte order, and how unknown sockets and events fail.
 */
#include "platform/winsock2.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/clock.h"

namespace {

// A connected pair on 127.0.0.1: `client` selected for the three events,
// `server` the accepted, blocking end.
class ConnectedPair : public ::testing::Test {
 protected:
  void SetUp() override {
    // The address is value-initialised, so its port is 0 and the system picks a free port;
    // getsockname then reads that port back into address for connect.
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    ASSERT_EQ(bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener_, 1), 0);
    int length = sizeof address;
    ASSERT_EQ(getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length), 0);
    client_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // Connect runs before WSAEventSelect, so it can complete while the client still blocks. Once
    // events are selected, the client reports WSAEWOULDBLOCK instead of waiting, which the tests
    // below rely on.
    ASSERT_EQ(connect(client_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    server_ = accept(listener_, nullptr, nullptr);
    ASSERT_NE(server_, INVALID_SOCKET);
    event_ = WSACreateEvent();
    ASSERT_EQ(WSAEventSelect(client_, event_, FD_READ | FD_WRITE | FD_CLOSE), 0);
  }
  void TearDown() override {
    WSACloseEvent(event_);
    closesocket(client_);
    // Some tests close server_ themselves and mark it INVALID_SOCKET, so it is closed here only
    // while still open.
    if (server_ != INVALID_SOCKET) closesocket(server_);
    closesocket(listener_);
  }
  // The events reported after waiting at most `milliseconds`; 0 on a time-out.
  long Next(DWORD milliseconds = 200) {
    // A time-out gives 0, so a caller can assert that nothing arrived.
    if (WSAWaitForMultipleEvents(1, &event_, FALSE, milliseconds, FALSE) == WSA_WAIT_TIMEOUT) return 0;
    WSANETWORKEVENTS events{};
    // Enumerating clears the recorded events and resets the event, so the next call sees only
    // events raised after this one.
    EXPECT_EQ(WSAEnumNetworkEvents(client_, event_, &events), 0);
    return events.lNetworkEvents;
  }

  SOCKET listener_ = INVALID_SOCKET;
  SOCKET client_ = INVALID_SOCKET;
  SOCKET server_ = INVALID_SOCKET;
  WSAEVENT event_ = nullptr;
};

TEST_F(ConnectedPair, WriteIsReportedAfterConnectAndAgainOnlyAfterASendWouldBlock) {
  // The first wait sees the FD_WRITE from connecting; the 50 ms wait shows it is not repeated
  // while nothing changes.
  EXPECT_EQ(Next(), FD_WRITE);
  EXPECT_EQ(Next(50), 0);
  const int small = 4096;
  // A small send buffer makes the buffers fill after a few sends; the 10000 bound ends the loop
  // should send never block.
  setsockopt(client_, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small), sizeof small);
  const std::string chunk(65536, 'w');
  int total = 0;
  int sent = 0;
  for (int i = 0; i < 10000 && (sent = send(client_, chunk.data(), static_cast<int>(chunk.size()), 0)) > 0; ++i) {
    total += sent;
  }
  ASSERT_EQ(sent, SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  std::string scratch(1 << 20, '\0');
  // Reading back every sent byte empties the buffers, and that is what re-arms FD_WRITE.
  for (int drained = 0; drained < total;) {
    const int got = recv(server_, scratch.data(), static_cast<int>(scratch.size()), 0);
    ASSERT_GT(got, 0);
    drained += got;
  }
  EXPECT_EQ(Next(), FD_WRITE);
  EXPECT_EQ(Next(50), 0);
}

TEST_F(ConnectedPair, ReadIsReportedAgainOnlyAfterARecv) {
  EXPECT_EQ(Next(), FD_WRITE);
  ASSERT_EQ(send(server_, "abc", 3, 0), 3);
  EXPECT_EQ(Next(), FD_READ);
  // With 3 bytes unread, FD_READ is not raised again until a recv. After 1 byte is read, the 2
  // left raise it once more. Once all are read, nothing follows.
  EXPECT_EQ(Next(50), 0);
  char byte;
  ASSERT_EQ(recv(client_, &byte, 1, 0), 1);
  EXPECT_EQ(Next(), FD_READ);
  char rest[8];
  ASSERT_EQ(recv(client_, rest, sizeof rest, 0), 2);
  EXPECT_EQ(recv(client_, rest, sizeof rest, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  EXPECT_EQ(Next(50), 0);
}

TEST_F(ConnectedPair, CloseIsReportedOnceAfterAllDataIsRead) {
  EXPECT_EQ(Next(), FD_WRITE);
  ASSERT_EQ(send(server_, "xy", 2, 0), 2);
  // The server closes with 2 bytes still unread. FD_CLOSE is held back until they are read, and a
  // recv then returns 0 for the end of the stream.
  closesocket(server_);
  server_ = INVALID_SOCKET;
  EXPECT_EQ(Next(), FD_READ);
  char bytes[8];
  ASSERT_EQ(recv(client_, bytes, sizeof bytes, 0), 2);
  EXPECT_EQ(Next(), FD_CLOSE);
  EXPECT_EQ(Next(50), 0);
  EXPECT_EQ(recv(client_, bytes, sizeof bytes, 0), 0);
  // Sending to the closed peer fails instead of raising SIGPIPE.
  int result = 0;
  // The first sends may still succeed before the peer's reset arrives, so up to 100 attempts are
  // made.
  for (int i = 0; i < 100 && result != SOCKET_ERROR; ++i) result = send(client_, "z", 1, 0);
  EXPECT_EQ(result, SOCKET_ERROR);
}

// Whether a thread of this process is inside recv on descriptor `fd`: the
// kernel shows each thread's system call (recvfrom, 45 on x86-64) and its
// first argument.
bool SomeThreadReceivesOn(SOCKET fd) {
  std::ostringstream argument;
  // The kernel prints the argument as 0x plus lowercase hex, so descriptor 10 appears as 0xa.
  argument << "0x" << std::hex << fd;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream call(task.path() / "syscall");
    long number = -1;
    std::string first;
    // Each task's syscall file starts with the call number, followed by its arguments. A thread
    // that is not inside a call fails the match.
    if (call >> number >> first && number == 45 && first == argument.str()) return true;
  }
  return false;
}

// A socket closed while another thread is still inside a call on it keeps
// its descriptor until that call returns: a socket made meanwhile gets
// another number, and the call still reads the old connection.
TEST_F(ConnectedPair, AClosedSocketKeepsItsDescriptorWhileAnotherThreadUsesIt) {
  std::atomic<int> received{0};
  char byte = 0;
  std::thread reader([&] { received = recv(server_, &byte, 1, 0); });
  const DWORD start = GetTickCount();
  while (!SomeThreadReceivesOn(server_) && GetTickCount() - start < 60000) std::this_thread::yield();
  ASSERT_TRUE(SomeThreadReceivesOn(server_));
  const SOCKET closed = server_;
  EXPECT_EQ(closesocket(server_), 0);
  server_ = INVALID_SOCKET;
  const SOCKET made = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // The reader still holds the closed number, so the new socket must get another one. The byte
  // sent next still reaches the old connection.
  EXPECT_NE(made, closed);
  ASSERT_EQ(send(client_, "k", 1, 0), 1);
  reader.join();
  EXPECT_EQ(received, 1);
  EXPECT_EQ(byte, 'k');
  closesocket(made);
  // Once the reader has returned, the old number is released and calls on it fail.
  EXPECT_EQ(recv(closed, &byte, 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST(WinSockTest, AddressesAndByteOrder) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"127.0.0.1", 0x0100007Fu}, {"10.1.2.3", 0x0302010Au}, {"1.2.3", INADDR_NONE},
      {"256.1.1.1", INADDR_NONE}, {"a.b.c.d", INADDR_NONE},  {"", INADDR_NONE},
  };
  for (const auto& [text, address] : cases) EXPECT_EQ(inet_addr(text), address) << text;
  EXPECT_EQ(inet_addr(nullptr), INADDR_NONE);
  // 80 is 0x0050; swapping its two bytes gives 0x5000.
  EXPECT_EQ(htons(80), 0x5000);
  EXPECT_EQ(ntohs(0x5000), 80);
  EXPECT_EQ(htonl(1), 0x01000000u);
}

TEST(WinSockTest, UnknownSocketsAndEventsFail) {
  char byte;
  // 12345 was never returned by socket, and the event is a pointer that WSACreateEvent never made,
  // so each call is refused.
  EXPECT_EQ(recv(12345, &byte, 1, 0), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  EXPECT_EQ(send(INVALID_SOCKET, &byte, 1, 0), SOCKET_ERROR);
  EXPECT_EQ(socket(AF_INET + 1, SOCK_STREAM, 0), INVALID_SOCKET);
  int dummy = 0;
  WSAEVENT bogus = &dummy;
  EXPECT_EQ(WSAWaitForMultipleEvents(1, &bogus, FALSE, 0, FALSE), WSA_WAIT_FAILED);
  EXPECT_FALSE(WSACloseEvent(bogus));
}

}  // namespace
