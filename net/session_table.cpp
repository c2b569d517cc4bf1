#include "net/session_table.h"

#include <stdexcept>

#include "net/session_greeting.h"
#include "platform/random_bytes.h"

namespace net {
namespace {

uint32_t KernelRandom() {
  uint32_t value = 0;
  if (!platform::GetRandomBytes(&value, sizeof value)) throw std::runtime_error("no random source for session keys");
  return value;
}

}  // namespace

uint32_t RaiseKeyBytes(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (((value >> shift) & 0xFF) < 0x20) value = (value & ~(0xFFu << shift)) | (0x20u << shift);
  }
  return value;
}

CSessionTable::CSessionTable(RandomSource random, SecondsClock clock)
    : random_(random ? std::move(random) : RandomSource(KernelRandom)), clock_(std::move(clock)) {
  key_counter_ = DrawKey();
}

CSessionTable::~CSessionTable() = default;

uint32_t CSessionTable::DrawKey() {
  return RaiseKeyBytes(random_());
}

uint32_t CSessionTable::NextKey() {
  // Draws are random, so a live key is drawn again at once.
  while (key_channel_.count(key_counter_) != 0) key_counter_ = DrawKey();
  const uint32_t key = key_counter_;
  key_counter_ = DrawKey();
  return key;
}

CMessageChannel* CSessionTable::ChannelOfKey(uint32_t key) const {
  const auto found = key_channel_.find(key);
  return found == key_channel_.end() ? nullptr : found->second.get();
}

void CSessionTable::ForgetSerial(int connection) {
  const auto found = connection_serial_.find(connection);
  if (found == connection_serial_.end()) return;
  serial_connection_.erase(found->second);
  connection_serial_.erase(found);
}

void CSessionTable::RecordKey(int connection, uint32_t key) {
  connection_key_[connection] = key;
  key_connection_[key] = connection;
}

CMessageChannel* CSessionTable::FeedConnection(int connection, const char* bytes, size_t count) {
  CMessageChannel* channel = nullptr;
  bool known = false;
  const auto key_entry = connection_key_.find(connection);
  const bool had_key = key_entry != connection_key_.end();
  if (had_key) {
    channel = ChannelOfKey(key_entry->second);
    known = true;
  } else if (const auto serial = connection_serial_.find(connection); serial != connection_serial_.end()) {
    const auto found = serial_channel_.find(serial->second);
    if (found != serial_channel_.end()) channel = found->second.get();
  }
  int serial = -1;
  if (channel == nullptr) {
    if (had_key) key_connection_.erase(key_entry->second);
    connection_key_.erase(connection);
    ForgetSerial(connection);
    serial = serial_counter_++;
    connection_serial_[connection] = serial;
    serial_connection_[serial] = connection;
    channel = serial_channel_.emplace(serial, std::make_unique<CMessageChannel>(clock_)).first->second.get();
    known = had_key;
  } else if (!known) {
    serial = connection_serial_[connection];
  }

  // Runs of zero bytes are idle frames: one is enough to end a token.
  while (count >= 2 && bytes[0] == '\0' && bytes[1] == '\0') {
    ++bytes;
    --count;
  }
  channel->AppendIncoming(bytes, count);
  if (known) return channel->ParseIncoming() ? channel : nullptr;

  std::unique_ptr<CMessageChannel> owned = std::move(serial_channel_[serial]);
  serial_channel_.erase(serial);
  // A reconnecting client's first frame starts with its session key. The
  // connection joins its session before anything is parsed, so that the
  // session, not a fresh channel, takes its frames.
  const uint32_t reconnect_key = channel->ReadReconnectKey();
  if (reconnect_key != 0 && channel->FirstTokenLongerThan(SessionGreetingTokenLength)) {
    ForgetSerial(connection);
    RecordKey(connection, reconnect_key);
    CMessageChannel* session = ChannelOfKey(reconnect_key);
    if (session == nullptr) {
      // A key this side does not hold (it may have restarted) starts a
      // session under it; its frames must carry that key, or the client,
      // which ignores frames with another key, would never take them.
      channel->SetKey(reconnect_key);
      key_channel_[reconnect_key] = std::move(owned);
      session = channel;
    } else {
      session->MergeFrom(*channel);
    }
    return session->ParseIncoming() ? session : nullptr;
  }
  const bool parsed = channel->ParseIncoming();
  if (parsed && channel->GreetingSeen()) {
    const uint32_t key = NextKey();
    RecordKey(connection, key);
    ForgetSerial(connection);
    channel->SetKey(key);
    key_channel_[key] = std::move(owned);
    return channel;
  }
  serial_channel_[serial] = std::move(owned);  // wait for more data
  return parsed ? channel : nullptr;
}

void CSessionTable::ResetConnection(int connection) {
  if (const auto key = connection_key_.find(connection); key != connection_key_.end()) {
    if (CMessageChannel* channel = ChannelOfKey(key->second)) channel->Reset();
  } else if (const auto serial = connection_serial_.find(connection); serial != connection_serial_.end()) {
    const auto found = serial_channel_.find(serial->second);
    if (found != serial_channel_.end() && found->second) found->second->Reset();
  }
}

}  // namespace net
