// KorvaneProxy: the local proxy that performs the online library's HTTP
// requests for one server on the game's behalf. Started by the proxy channel
// as "KorvaneProxy.exe -n <base> -s <server> -t <ms> -p <pid>", it opens the
// channel's shared block and events by name ("<base> <server> <pid> ..."),
// waits on event A in steps of -t ms, runs each request through CHttp and
// answers in the block (status 0 with the body, 1 on failure) before setting
// event B, within a budget that ends before the client stops waiting. It ends on the quit command, or once the client process is gone:
// its shared block goes with it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/wininternet/http_client.h"
#include "net/wininternet/local_proxy_channel.h"
#include "net/wininternet/proxy_peer.h"
#include "net/wininternet/proxy_protocol.h"
#include "platform/kernel_objects.h"
#include "platform/named_objects.h"

namespace {

constexpr DWORD kDefaultWaitStepMs = 1000;

void Answer(char* block, const net::ProxyRequest& request, const std::string& server) {
  std::string reply;
  const bool failed = net::CHttp::Instance(server)->Request(
      false, reply, request.object_path.c_str(), request.port, request.headers.empty() ? nullptr : request.headers.c_str(),
      request.verb.c_str(), request.verb == "POST" || !request.body.empty() ? request.body.c_str() : nullptr,
      request.secure, nullptr);
  if (failed) {
    net::EncodeProxyReply(block, net::kProxyBlockSize, 1, "");
  } else {
    net::EncodeProxyReply(block, net::kProxyBlockSize, 0, reply);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string server = net::ProxyArgument(argc, argv, "-s");
  const std::string client = net::ProxyArgument(argc, argv, "-p");
  if (!net::IsValidProxyServerName(server) || client.empty()) {
    std::fprintf(stderr, "KorvaneProxy: usage: -n <name> -s <server> -t <ms> -p <pid>\n");
    return 2;
  }
  const long step = std::strtol(net::ProxyArgument(argc, argv, "-t").c_str(), nullptr, 10);
  const DWORD wait_step = step > 0 ? static_cast<DWORD>(step) : kDefaultWaitStepMs;
  const std::string base = net::ProxyObjectBase(argc, argv);
  const HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, net::ProxyMappingName(base).c_str());
  const HANDLE event_a = OpenEventA(EVENT_ALL_ACCESS, FALSE, net::ProxyEventAName(base).c_str());
  const HANDLE event_b = OpenEventA(EVENT_ALL_ACCESS, FALSE, net::ProxyEventBName(base).c_str());
  auto* block = mapping != nullptr ? static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0)) : nullptr;
  if (block == nullptr || event_a == nullptr || event_b == nullptr) {
    std::fprintf(stderr, "KorvaneProxy: cannot open the channel objects of %s\n", base.c_str());
    return 2;
  }
  // The reply and its header fill the block at most, and it comes before
  // the client stops waiting.
  net::CHttp::SetBodyLimit(net::kProxyMaxReplyLength);
  net::CHttp::LimitBudget(net::kProxyRequestBudgetMs);

  for (;;) {
    const DWORD waited = WaitForSingleObject(event_a, wait_step);
    if (waited == WAIT_TIMEOUT) {
      if (net::ProxyClientGone(base)) break;
      continue;
    }
    if (waited != WAIT_OBJECT_0 || block[0] == static_cast<char>(net::kProxyCommandQuit)) break;
    const auto request = net::DecodeProxyRequest(std::string_view(block, net::kProxyBlockSize));
    if (request) Answer(block, *request, server);
    else net::EncodeProxyReply(block, net::kProxyBlockSize, 1, "");
    SetEvent(event_b);
  }
  net::CHttp::ShutdownAll();
  UnmapViewOfFile(block);
  CloseHandle(event_a);
  CloseHandle(event_b);
  CloseHandle(mapping);
  return 0;
}
