/*
 * Runs a scripted HTTP/1.1 server on the loopback address for tests. The constructor binds to port
 * 0 so the kernel picks the port, then starts an acceptor thread that hands each accepted socket
 * to a thread of its own running Serve. Serve cuts complete requests out of the bytes it has read,
 * records each one under mutex_, and only then asks the script what to do with it. The destructor
 * sets stop_, which every loop checks at least once per kPollMs, and then joins the threads.
 */
#include "tests/platform/inet/http_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace inet_test {
namespace {

// How long a connection's or the listener's wait lasts before it looks
// whether the peer is stopping.
constexpr int kPollMs = 20;

}  // namespace

HttpPeer::HttpPeer(Script script) : script_(std::move(script)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // port_ is read back with getsockname because binding to port 0 leaves the choice to the kernel;
  // if any step fails, port_ stays 0.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener_, 16) == 0 &&
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port_ = ntohs(address.sin_port);
  // The acceptor is started last, so it only ever sees a listener that is fully set up.
  acceptor_ = std::thread([this] { Accept(); });
}

HttpPeer::~HttpPeer() {
  stop_ = true;
  // The acceptor is joined first because it is the only thread that appends to connections_; after
  // that join, the loop below can walk the vector without racing.
  acceptor_.join();
  for (std::thread& connection : connections_) connection.join();
  ::close(listener_);
}

// Returns a copy, so callers can walk it without holding the lock while connection threads keep
// appending.
std::vector<PeerRequest> HttpPeer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int HttpPeer::Count(const std::string& method, const std::string& path) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [&](const PeerRequest& request) {
    return request.method == method && request.path == path;
  }));
}

// For example, Answer(200, "kept") gives "HTTP/1.1 200 Peer\r\nContent-Length: 4\r\n\r\nkept";
// each extra header must end in \r\n, because the blank line is added after them.
std::string HttpPeer::Answer(int status, const std::string& body, const std::string& headers) {
  return "HTTP/1.1 " + std::to_string(status) + " Peer\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
         headers + "\r\n" + body;
}

void HttpPeer::Accept() {
  int accepted = 0;
  while (!stop_) {
    pollfd waiting{listener_, POLLIN, 0};
    // A time-out or a poll error just loops, so a stop is noticed within about kPollMs.
    if (::poll(&waiting, 1, kPollMs) <= 0) continue;
    const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    // Numbers start at 1 and are captured by value, so each connection thread keeps its own
    // number.
    ++accepted;
    connections_.emplace_back([this, socket, accepted] { Serve(socket, accepted); });
  }
}

// Reads requests (headers and a Content-Length body) one after another
// until the script ends the connection or the client closes it.
void HttpPeer::Serve(int socket, int connection) {
  std::string pending;
  bool open = true;
  while (open && !stop_) {
    const size_t header_end = pending.find("\r\n\r\n");
    if (header_end != std::string::npos) {
      size_t body_length = 0;
      const size_t length_at = pending.find("Content-Length: ");
      if (length_at != std::string::npos && length_at < header_end)
        body_length = std::strtoul(pending.c_str() + length_at + 16, nullptr, 10);
      // With header_end at 30 and a body of 4 bytes, 38 bytes must be buffered before the request
      // counts as complete.
      if (pending.size() >= header_end + 4 + body_length) {
        const size_t space = pending.find(' ');
        const size_t path_end = pending.find(' ', space + 1);
        PeerRequest request{connection, pending.substr(0, space), pending.substr(space + 1, path_end - space - 1)};
        // Only this request is erased, so bytes of a following pipelined request stay at the front
        // for the next pass.
        pending.erase(0, header_end + 4 + body_length);
        {
          // The request is recorded before the script runs, so a script that calls Count already
          // sees it.
          std::lock_guard lock(mutex_);
          requests_.push_back(request);
        }
        const PeerReply reply = script_(request);
        if (reply.action == PeerAction::kReset) {
          // A zero linger time makes the close below send a reset instead of an orderly shutdown.
          const linger abort{1, 0};
          ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        if (reply.action != PeerAction::kAnswer) break;
        for (size_t sent = 0; sent < reply.answer.size();) {
          const ssize_t done = ::send(socket, reply.answer.data() + sent, reply.answer.size() - sent, MSG_NOSIGNAL);
          // If a send fails, the rest of the answer is dropped; the connection ends when the next
          // recv sees it.
          if (done <= 0) break;
          sent += static_cast<size_t>(done);
        }
        // The buffer is checked for another complete request before polling again.
        continue;
      }
    }
    pollfd waiting{socket, POLLIN, 0};
    if (::poll(&waiting, 1, kPollMs) <= 0) continue;
    char buffer[8192];
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
    // Zero means the client closed the connection and a negative value means an error; either one
    // ends the loop.
    if (got <= 0) open = false;
    else pending.append(buffer, static_cast<size_t>(got));
  }
  ::close(socket);
}

}  // namespace inet_test
