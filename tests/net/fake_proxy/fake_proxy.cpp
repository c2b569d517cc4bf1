// A stand-in for the local proxy, for the proxy channel's tests. It takes
// the real proxy's arguments (-n base -s server -t 1000 -p pid), opens the
// shared block and the two events by name and serves requests. How it
// answers comes from the server name's first label:
//   echo        replies with a description of the request
//   status1     replies with status 1
//   hang        never replies
//   nul         replies "before", a zero byte, "after"
//   oversized   replies with a length one beyond the block
//   late        signals B once at start (and marks byte 1 MiB of the block
//               'L'), then echoes
//   ignorequit  echoes and does not quit when asked
//   crash       dies on the first request without answering
//   flood       sets and resets event B without end, to be killed meanwhile
// It ends by itself once the client has closed the shared block.
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>

#include "net/wininternet/proxy_peer.h"
#include "net/wininternet/proxy_protocol.h"
#include "platform/clock.h"
#include "platform/kernel_objects.h"
#include "platform/named_objects.h"

namespace {

void WaitUntilClientGone(const std::string& base) {
  while (!net::ProxyClientGone(base)) Sleep(20);
}

std::string Describe(const net::ProxyRequest& request) {
  return request.verb + " " + request.object_path + ":" + std::to_string(request.port) + " [" + request.headers +
         "] [" + request.body + "] secure=" + std::to_string(request.secure) + " pump=" + std::to_string(request.pump);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string server = net::ProxyArgument(argc, argv, "-s");
  const std::string base = net::ProxyObjectBase(argc, argv);
  const std::string mode = server.substr(0, server.find('.'));
  const HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, net::ProxyMappingName(base).c_str());
  const HANDLE event_a = OpenEventA(EVENT_ALL_ACCESS, FALSE, net::ProxyEventAName(base).c_str());
  const HANDLE event_b = OpenEventA(EVENT_ALL_ACCESS, FALSE, net::ProxyEventBName(base).c_str());
  if (mapping == nullptr || event_a == nullptr || event_b == nullptr) {
    std::fprintf(stderr, "fake proxy: cannot open the objects of %s\n", base.c_str());
    return 2;
  }
  auto* block = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
  if (block == nullptr) return 2;
  if (mode == "late") {
    SetEvent(event_b);
    block[1 << 20] = 'L';  // tells the test that the stale signal is there
  }
  if (mode == "flood") {
    for (;;) {
      for (int i = 0; i < 10000; ++i) {
        SetEvent(event_b);
        ResetEvent(event_b);
      }
      if (net::ProxyClientGone(base)) return 0;
    }
  }

  for (;;) {
    const DWORD waited = WaitForSingleObject(event_a, 100);
    if (waited == WAIT_TIMEOUT) {
      if (net::ProxyClientGone(base)) return 0;
      continue;
    }
    if (waited != WAIT_OBJECT_0) return 3;
    if (block[0] == static_cast<char>(net::kProxyCommandQuit)) {
      if (mode != "ignorequit") return 0;
      WaitUntilClientGone(base);
      return 0;
    }
    const auto request = net::DecodeProxyRequest(std::string_view(block, net::kProxyBlockSize));
    // Ends at once, as a killed proxy would (no core file left behind).
    if (mode == "crash") std::_Exit(70);
    if (mode == "hang") {
      WaitUntilClientGone(base);
      return 0;
    }
    if (!request) {
      net::EncodeProxyReply(block, net::kProxyBlockSize, 2, "");
    } else if (mode == "status1") {
      net::EncodeProxyReply(block, net::kProxyBlockSize, 1, "refused");
    } else if (mode == "nul") {
      net::EncodeProxyReply(block, net::kProxyBlockSize, 0, std::string_view("before\0after", 12));
    } else if (mode == "oversized") {
      net::EncodeProxyReply(block, net::kProxyBlockSize, 0, "");
      const auto length = static_cast<uint32_t>(net::kProxyMaxReplyLength + 1);
      std::memcpy(block + 2, &length, sizeof length);
    } else {
      net::EncodeProxyReply(block, net::kProxyBlockSize, 0, Describe(*request));
    }
    SetEvent(event_b);
  }
}
