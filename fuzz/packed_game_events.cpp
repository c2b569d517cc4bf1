// Feeds outside text to the packed event reader and the record text decoders.
// Whatever the event reader accepts must pack again and read back the same.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/packed_game_events.h"
#include "game/rules/record_text_codec.h"

using namespace rules;

namespace {

void CheckEvents(std::string_view text) {
  std::vector<GameEvent> events;
  const std::optional<size_t> consumed = UnpackGameEvents(events, text);
  if (!consumed) {
    if (!events.empty()) std::abort();
    return;
  }
  if (*consumed > text.size()) std::abort();
  const std::vector<GameEvent> first = events;
  std::string packed;
  if (!PackGameEvents(events, packed)) std::abort();
  std::vector<GameEvent> second;
  if (UnpackGameEvents(second, packed) != packed.size() || second != first) std::abort();
}

void CheckDecoders(std::string_view text) {
  // The first byte chooses how much to decode; decoding succeeds exactly when
  // the text holds the characters needed, and takes no more.
  const size_t count = text.empty() ? 0 : static_cast<uint8_t>(text[0]);
  const std::string_view body = text.empty() ? text : text.substr(1);
  std::vector<uint8_t> bytes(count);
  if (const std::optional<size_t> used = DecodeBytes(body, bytes)) {
    if (*used != EncodedByteLength(count) || *used > body.size()) std::abort();
  } else if (body.size() >= EncodedByteLength(count)) {
    std::abort();
  }
  std::vector<uint32_t> words(count / 4);
  if (DecodeWords(body, words).has_value() != (body.size() >= EncodedWordLength(words.size()))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckEvents(text);
  CheckDecoders(text);
  return 0;
}
