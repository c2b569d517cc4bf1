// Feeds outside bytes to a message channel, cut into pieces at points that
// the input chooses: the first byte says how many cut points follow (at
// most 8, two bytes each). Held messages must stay inside the receive
// window and the byte cap, dropping those out of order must leave only the
// run in order, and handing them out must go strictly in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/message_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t cuts = data[0] % 9;
  size_t position = 1;
  std::vector<size_t> points;
  for (size_t i = 0; i < cuts && position + 1 < size; ++i, position += 2) {
    points.push_back(static_cast<size_t>(data[position]) | (static_cast<size_t>(data[position + 1]) << 8));
  }
  const char* bytes = reinterpret_cast<const char*>(data) + position;
  const size_t length = size - position;
  int64_t now = 0;
  net::CMessageChannel channel([&now] { return now; });
  if (cuts % 2 == 1) channel.SetKey(0x2A2A2A2A);  // "****": keyed, frames still match
  size_t fed = 0;
  for (const size_t point : points) {
    const size_t end = std::min(length, fed + point);
    if (!channel.Feed(bytes + fed, end - fed)) std::abort();  // no input here is that long
    fed = end;
  }
  if (!channel.Feed(bytes + fed, length - fed)) std::abort();
  if (channel.ReceivedMessages().size() > net::CMessageChannel::kReceiveWindow) std::abort();
  size_t held_bytes = 0;
  for (const auto& entry : channel.ReceivedMessages()) held_bytes += entry.second.text.size();
  if (held_bytes != channel.HeldBytes() || held_bytes > net::CMessageChannel::kMaxHeldBytes) std::abort();
  if (cuts % 3 == 0) {
    channel.DropMessagesOutOfOrder();
    uint32_t next = channel.NextExpectedNumber();
    for (const auto& entry : channel.ReceivedMessages()) {
      if (entry.first != next++) std::abort();  // only the run in order is left
    }
  }
  uint32_t expected = channel.NextExpectedNumber();
  while (channel.IsMessageReady()) {
    std::string text;
    channel.PopMessage(text);
    if (channel.NextExpectedNumber() != ++expected) std::abort();
  }
  char out[256];
  for (int i = 0; i < 64 && channel.BuildFrames(out, sizeof out, false) > 1; ++i) ++now;
  return 0;
}
