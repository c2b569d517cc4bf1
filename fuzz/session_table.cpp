// Feeds outside bytes to the accepting side over several connections: the
// input is a run of records, each a connection number (0-3), a length and
// that many bytes. Keys come from a counter, so a run replays exactly.
#include <cstdint>
#include <cstdlib>

#include "net/session_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  uint32_t counter = 0x41414141;
  net::CSessionTable table([&counter] { return counter++; }, [] { return int64_t{0}; });
  size_t position = 0;
  while (position + 2 <= size) {
    const int connection = data[position] % 4;
    const size_t length = std::min<size_t>(data[position + 1], size - position - 2);
    const char* bytes = reinterpret_cast<const char*>(data) + position + 2;
    position += 2 + length;
    net::CMessageChannel* channel = table.FeedConnection(connection, bytes, length);
    if (channel == nullptr) std::abort();  // no record is long enough to be refused
    while (channel->IsMessageReady()) {
      std::string text;
      channel->PopMessage(text);
    }
    if (data[position - length - 2] & 0x80) table.ResetConnection(connection);
  }
  return 0;
}
