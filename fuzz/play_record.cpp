// The play-record file from arbitrary bytes: whatever decodes must encode
// back to the same bytes, and a record that passes the plausibility check is
// one the game shows, so every records page is built from it (the derived
// figures must not overflow).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/frame/play_record_file.h"
#include "game/scenes/records_page_content.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::optional<app::PlayRecord> record = app::DecodePlayRecord(data, size);
  if (!record) {
    if (size == app::kPlayRecordFileSize) std::abort();
    return 0;
  }
  const app::PlayRecordBytes again = app::EncodePlayRecord(*record);
  if (std::memcmp(again.data(), data, size) != 0) std::abort();
  if (!app::IsPlausiblePlayRecord(*record)) return 0;
  for (int page = 0; page < app::kRecordsPageCount; ++page) app::BuildRecordsPageContent(page, *record);
  return 0;
}
