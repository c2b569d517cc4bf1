#include "net/http_shutdown.h"

namespace net {

void CHttp::ShutdownAll() {}

}  // namespace net
