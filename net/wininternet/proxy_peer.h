// What a local proxy program needs to join its client: its command-line
// options (-n name -s server -t step -p client pid) and whether the client
// still holds the shared block.
#pragma once

#include <string>

namespace net {

// The value after `option` on the command line, or "".
std::string ProxyArgument(int argc, char** argv, const char* option);

// The base of the channel's object names, from the -n, -s and -p options.
std::string ProxyObjectBase(int argc, char** argv);

// True once the client has closed the shared block of `base`: the proxy's
// cue to end.
bool ProxyClientGone(const std::string& base);

}  // namespace net
