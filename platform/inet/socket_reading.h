// How much of a TCP connection's incoming stream the process has read.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The bytes read so far from the connected TCP socket: those the connection
// has received less those still waiting to be read. Nothing when the system
// does not tell.
std::optional<uint64_t> BytesReadFromSocket(int socket);

// The local port of a bound socket; nothing when it has none.
std::optional<int> LocalPort(int socket);

}  // namespace platform
