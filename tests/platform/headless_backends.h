// The headless back ends, for tests that inject input and time or read back
// frames, message boxes and played sound. Outside platform/, this is the one
// place that reaches a back end directly; the program itself only ever sees
// the back end that the area's selector picks.
#pragma once

#include "platform/audio/headless/headless_audio.h"
#include "platform/window/headless/headless_video.h"
