/*
 * Converts between a millisecond count and hours, minutes, seconds and the remaining milliseconds,
 * refusing negative input in both directions.
 */
#include "sdk/sound/sound.h"

namespace tamskGameSDK3rd {

int ISound::ConvertToHMS(int32_t milliseconds, int& hours, int& minutes, int& seconds, int& rest) {
  if (milliseconds < 0) {
    return -1;
  }
  // Example: 3723456 gives rest 456, seconds 3 (3723 mod 60), minutes 2 (62 mod 60) and hours 1.
  rest = milliseconds % 1000;
  seconds = milliseconds / 1000 % 60;
  minutes = milliseconds / 60000 % 60;
  hours = milliseconds / 3600000;
  return 0;
}

int ISound::ConvertFromHMS(int32_t& milliseconds, int hours, int minutes, int seconds, int rest) {
  if (hours < 0 || minutes < 0 || seconds < 0 || rest < 0) {
    return -1;
  }
  // In 64 bits: 597 hours and more do not fit the 32-bit result.
  const int64_t total = ((int64_t{hours} * 60 + minutes) * 60 + seconds) * 1000 + rest;
  if (total > INT32_MAX) {
    return -1;
  }
  milliseconds = static_cast<int32_t>(total);
  return 0;
}

}  // namespace tamskGameSDK3rd
