/*
 * Keeps texts in a std::map by key, so Save, ReplaceKeys and Serialize run in key order. Numbers
 * go through Int64ToString and ParseInt64. Load parses "#key value" lines with SkipSpaces and
 * ReadToken, and Save writes them through ToTextFileBytes and WriteFileAtomically. Serialize
 * transfers a count followed by key and text pairs.
 */
#include "sdk/file/string_map.h"

#include "sdk/file/atomic_file.h"
#include "sdk/file/file.h"
#include "sdk/file/shift_jis.h"
#include "sdk/file/text_scan.h"

namespace tamskGameSDK3rd {

void CStringMap::SetInt64(const std::string& key, int64_t value) {
  std::string text;
  Int64ToString(value, text);
  Set(key, text);
}

void CStringMap::Set(const std::string& key, const std::string& text) { entries_[key] = text; }

void CStringMap::Append(const std::string& key, const std::string& text) { entries_[key] += text; }

int CStringMap::GetInt64(const std::string& key, int64_t& value) {
  value = 0;
  const auto entry = entries_.find(key);
  if (entry == entries_.end()) return -1;
  return ParseInt64(entry->second, value);
}

int CStringMap::GetString(const std::string& key, std::string& text) {
  const auto entry = entries_.find(key);
  if (entry == entries_.end()) {
    text.clear();
    return -1;
  }
  text = entry->second;
  return 0;
}

std::string CStringMap::GetStringOr(const std::string& key, const std::string& fallback) {
  const auto entry = entries_.find(key);
  return entry == entries_.end() || entry->second.empty() ? fallback : entry->second;
}

int32_t CStringMap::GetIntOr(const std::string& key, int32_t fallback) {
  return static_cast<int32_t>(GetInt64Or(key, fallback));
}

int64_t CStringMap::GetInt64Or(const std::string& key, int64_t fallback) {
  int64_t value = 0;
  // Any text that begins with a number counts: "12abc" gives 12, while "abc" gives the fallback.
  return GetInt64(key, value) == 0 ? value : fallback;
}

bool CStringMap::Remove(const std::string& key) { return entries_.erase(key) != 0; }

int CStringMap::Load(const std::string& file_name) {
  CFile file;
  if (const int result = file.Read(file_name); result != 0) return result;
  // Cleared only once the file has been read, so a failed Load keeps the old entries and a
  // successful one replaces them rather than merging.
  Clear();
  std::string line;
  while (file.ReadLine(line) == 0) {
    if (line.empty() || line[0] != '#') continue;
    const char* cursor = line.c_str() + 1;
    SkipSpaces(cursor);
    const std::string key = ReadToken(cursor);
    SkipSpaces(cursor);
    // One token each: "#speed 12 more" gives key "speed" and text "12", and the rest of the line
    // is ignored.
    const std::string value = ReadToken(cursor);
    // A key without a text is dropped; a later line with the same key overwrites the earlier one.
    if (!key.empty() && !value.empty()) Set(key, value);
  }
  return 0;
}

int CStringMap::Save(const std::string& file_name) {
  // As a text file: each LF goes to the file as CR LF, the line end Load
  // reads.
  std::string text;
  for (const auto& [key, value] : entries_) text += "#" + key + " " + value + "\n";
  text = ToTextFileBytes(text);
  return WriteFileAtomically(file_name, text.data(), text.size()) == 0 ? 0 : 1;
}

void CStringMap::ReplaceKeys(std::string& text, bool exact) {
  // Each pass works on the result of the previous one: with A mapped to B and B mapped to C, the
  // text "A" ends as "C".
  for (const auto& [key, value] : entries_) ReplaceAll(text, key, value, exact);
}

void CStringMap::Serialize(IArchive& archive) {
  if (archive.IsStoring()) {
    int32_t count = static_cast<int32_t>(entries_.size());
    archive.TransferInt(count);
    for (auto& [key, value] : entries_) {
      // A copy, since map keys are const and TransferString takes a non-const reference.
      std::string stored_key = key;
      archive.TransferString(stored_key);
      archive.TransferString(value);
    }
    return;
  }
  int32_t count = 0;
  archive.TransferInt(count);
  entries_.clear();
  for (int32_t i = 0; i < count; ++i) {
    std::string key, value;
    archive.TransferString(key);
    archive.TransferString(value);
    entries_.emplace(std::move(key), std::move(value));  // a repeated key keeps its first text
  }
}

}  // namespace tamskGameSDK3rd
