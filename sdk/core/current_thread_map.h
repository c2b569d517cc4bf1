// Which CThread the calling code runs on: each started thread enters itself
// here, and the process initializer enters the main thread as null.
#pragma once

#include "sdk/core/sdk_globals.h"
