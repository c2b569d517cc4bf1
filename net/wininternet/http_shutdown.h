// The HTTP side of the online library's shutdown at program exit.
#pragma once

#include "net/wininternet/http_client.h"
