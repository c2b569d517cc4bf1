// The five bytes a client sends right after connecting to the session server.
// The accepting side reads its first four bytes as a token of its own and
// takes that token as the request for a new session key.
#pragma once

namespace net {

inline constexpr char SessionGreeting[5] = {'K', 'V', 'S', '1', '\0'};
inline constexpr int SessionGreetingTokenLength = 4;

}  // namespace net
