// 1 KiB messages through a pair of message channels: framed, parsed, handed
// out in order and acknowledged, in batches as a session would send them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "net/message_channel.h"

namespace {

void BM_MessageChannelPair(benchmark::State& state) {
  const size_t batch = static_cast<size_t>(state.range(0));
  int64_t now = 0;
  net::CMessageChannel sender([&now] { return now; });
  net::CMessageChannel receiver([&now] { return now; });
  const std::string message(1024, 'm');
  std::string wire;
  std::string text;
  char buffer[4096];
  for (auto _ : state) {
    // Each batch in a new second: within one second only the newest message
    // would be framed.
    ++now;
    for (size_t i = 0; i < batch; ++i) {
      sender.AppendPayload(message.data(), message.size());
      sender.CommitPayload();
    }
    wire.clear();
    do {
      wire.append(buffer, sender.BuildFrames(buffer, sizeof buffer, true));
    } while (sender.FrameBufferLength() > 0);
    receiver.Feed(wire.data(), wire.size());
    while (receiver.IsMessageReady()) receiver.PopMessage(text);
    wire.clear();
    do {
      wire.append(buffer, receiver.BuildFrames(buffer, sizeof buffer, true));
    } while (receiver.FrameBufferLength() > 0);
    sender.Feed(wire.data(), wire.size());
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * batch));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * batch * message.size()));
}
BENCHMARK(BM_MessageChannelPair)->Arg(1)->Arg(16);

}  // namespace
