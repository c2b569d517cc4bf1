// The process-wide session with the service's server: one socket and one
// message channel, created by the first SessionConnect and deleted by
// ShutdownSessionSocket at exit.
//
// SessionState: 0 no session wanted, 1 handshake wanted, any other value
// the session key received from the server (its first byte lowest).
//
// The session key is a bearer token that travels in the clear in every
// frame: the peer speaks plain TCP.
#pragma once

#include <cstdint>
#include <string>

#include "net/message_channel.h"
#include "platform/windef.h"

namespace net {

class CSessionSocket;

struct SessionSettings {
  int port = 9007;
  DWORD connect_timeout_ms = 3000;
  DWORD handshake_timeout_ms = 3000;
  DWORD request_timeout_ms = 3000;
  // The channel's clock; time() when empty. Read when the channel is made.
  SecondsClock clock;
};

// Read by the driver at each call; tests shorten the waits.
SessionSettings& GetSessionSettings();

extern uint32_t SessionState;

// Advances the session by SessionState: the handshake when it is 1, a
// reconnect (up to three tries) when the socket was lost or the address
// changed; any failure sets the state to 0.
void SessionConnect(const char* address);
// Sends one message and waits for the next message in order as the reply.
// False with the reply on success; true on failure: no reply within the
// request time-out (the socket is closed and the channel's bytes in transit
// dropped; the message stays queued for resending), a lost connection, or a
// message that cannot be framed (it holds a zero byte or is too long).
bool SessionRequest(std::string& reply, const std::string& message);
void ShutdownSessionSocket();

// The session objects, null before the first SessionConnect.
CSessionSocket* GetSessionSocket();
CMessageChannel* GetSessionChannel();

}  // namespace net
