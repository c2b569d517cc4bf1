/*
 * Lets a proxy process rebuild its client's object names from its command line and notice when the
 * client has gone.
 */
#include "net/wininternet/proxy_peer.h"

#include <cstring>

#include "net/wininternet/proxy_protocol.h"
#include "platform/kernel_objects.h"
#include "platform/named_objects.h"

namespace net {

std::string ProxyArgument(int argc, char** argv, const char* option) {
  // An option in the last slot has no value and is skipped. The first match wins.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], option) == 0) return argv[i + 1];
  }
  return "";
}

std::string ProxyObjectBase(int argc, char** argv) {
  return ProxyArgument(argc, argv, "-n") + " " + ProxyArgument(argc, argv, "-s") + " " +
         ProxyArgument(argc, argv, "-p");
}

bool ProxyClientGone(const std::string& base) {
  const HANDLE probe = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, ProxyMappingName(base).c_str());
  // Any failure to open the mapping by name counts as gone. A successful probe handle is closed at
  // once.
  if (probe == nullptr) return true;
  CloseHandle(probe);
  return false;
}

}  // namespace net
