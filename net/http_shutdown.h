// The HTTP side of the online library's shutdown at program exit. This build
// opens no HTTP connection yet, so there is nothing to close.
#pragma once

namespace net {

class CHttp {
 public:
  static void ShutdownAll();
};

}  // namespace net
