// The accepting side of the session protocol: one message channel per
// connection, session keys handed out on a greeting, and a reconnected
// connection joined to its session by the key its first frame carries.
//
// A key is the only credential of a session and travels in every frame, so
// keys are drawn at random, never repeat a live one, and every byte is at
// least 0x20 (a client refuses a key holding a control byte).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "net/message_channel.h"

namespace net {

// A source of random 32-bit values.
using RandomSource = std::function<uint32_t()>;

// Raises every byte of a key below 0x20 to 0x20.
uint32_t RaiseKeyBytes(uint32_t value);

class CSessionTable {
 public:
  // Random values come from the kernel's source unless one is given; the
  // channels it makes read `clock`.
  explicit CSessionTable(RandomSource random = {}, SecondsClock clock = {});
  ~CSessionTable();

  // Returns the next session key and draws the one after it.
  uint32_t NextKey();

  // Passes bytes received on a connection to its channel and manages the
  // connection's key. Returns the connection's channel, whose frames answer
  // on that connection; null when the bytes hold a token longer than any
  // frame, and the caller closes the connection.
  CMessageChannel* FeedConnection(int connection, const char* bytes, size_t count);
  void ResetConnection(int connection);

  // The session channel of a key; null when none.
  CMessageChannel* ChannelOfKey(uint32_t key) const;

 private:
  uint32_t DrawKey();
  void ForgetSerial(int connection);
  void RecordKey(int connection, uint32_t key);

  RandomSource random_;
  SecondsClock clock_;
  uint32_t key_counter_ = 0;
  int serial_counter_ = 0;
  std::map<int, uint32_t> connection_key_;
  std::map<uint32_t, int> key_connection_;
  std::map<int, int> connection_serial_;
  std::map<int, int> serial_connection_;
  std::map<uint32_t, std::unique_ptr<CMessageChannel>> key_channel_;
  std::map<int, std::unique_ptr<CMessageChannel>> serial_channel_;
};

}  // namespace net
