// Feeds outside text to the service-message readers. A message that reads
// back with its kind's own counts must build again and read back the same,
// and walking concatenated messages must always move forward.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/rules/encoded_message.h"

using namespace rules;

namespace {

// Only a message whose word and byte counts match its kind's table shape, and whose text holds no
// NUL, is rebuilt. Build and Parse both signal failure by returning true, so either one failing,
// or any field differing after the second parse, aborts.
void CheckRebuild(const EncodedMessage& parsed) {
  // Walk has already checked that kind lies in [0, MESSAGE_KIND_COUNT), so this index stays inside
  // the table.
  const MessageKindShape shape = MessageKindTable[parsed.kind];
  if (parsed.words.size() != shape.words || parsed.bytes.size() != shape.bytes ||
      parsed.text.find('\0') != std::string::npos)
    return;
  std::string again;
  if (BuildEncodedMessage(again, parsed.kind, parsed.header[0], parsed.header[1], parsed.header[2],
                          parsed.header[3], parsed.words, parsed.bytes, parsed.text))
    std::abort();
  EncodedMessage second;
  if (ParseEncodedMessage(again, second) || second.kind != parsed.kind || second.header != parsed.header ||
      second.words != parsed.words || second.bytes != parsed.bytes || second.text != parsed.text)
    std::abort();
}

void Walk(std::string_view messages) {
  size_t position = 0;
  while (position < messages.size()) {
    const std::string_view rest = messages.substr(position);
    int kind = -1;
    MessageHeader header{};
    // The header read must report failure exactly when the kind is MESSAGE_KIND_INVALID or fewer
    // than 31 bytes remain. Any kind outside 0..MESSAGE_KIND_INVALID aborts.
    const bool headerFailed = ParseMessageHeader(rest, kind, header);
    if (kind < 0 || kind > MESSAGE_KIND_INVALID || headerFailed != (kind == MESSAGE_KIND_INVALID || rest.size() < 31))
      std::abort();
    EncodedMessage parsed;
    // A false return means the message was accepted. Its kind and its word, byte and text sizes
    // must then lie within the declared maximums.
    if (!ParseEncodedMessage(rest, parsed)) {
      if (parsed.kind < 0 || parsed.kind >= MESSAGE_KIND_COUNT || parsed.words.size() > MAX_MESSAGE_WORDS ||
          parsed.bytes.size() > MAX_MESSAGE_BYTES || parsed.text.size() > MAX_MESSAGE_TEXT_LENGTH)
        std::abort();
      CheckRebuild(parsed);
    }
    const std::optional<size_t> next = FindNextEncodedMessage(rest);
    if (!next) return;
    // Each step must land at or past the body position and inside the rest, so position strictly
    // grows and the loop ends. For example, position 0 with next 40 continues at 40.
    if (*next < MESSAGE_BODY_POSITION || *next >= rest.size()) std::abort();
    position += *next;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Walk(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
