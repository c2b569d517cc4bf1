/*
 * Reads the three parameter files in order into one key-to-text table, then derives the numbers
 * table from it; every free lookup loads the process-wide table first, so the first lookup pays
 * for reading and later ones only search the maps.
 */
#include "game/frame/param_table.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "sdk/core/error_log.h"
#include "sdk/core/exceptions.h"
#include "sdk/file/file.h"
#include "sdk/file/zlib_buffer.h"

namespace app {
namespace {

using tamskGameSDK3rd::CErrorLog;

// Read in this order, so that a later file's key wins.
constexpr const char* kParamFiles[] = {"param\\param.txt", "param\\result.txt", "param\\message.txt"};

constexpr char kCompressedMarker = 1;

// "rule" and "3" give "rule[3]".
std::string Indexed(const std::string& key, const std::string& index) { return key + "[" + index + "]"; }

}  // namespace

int LeadingNumber(const std::string& text) {
  // strtol stops at the first non-digit (" 12ab" gives 12, "ab" gives 0) and saturates at long's
  // range; the clamp brings that to int's.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

void ParamTable::Load() {
  if (loaded_) return;
  // Set before reading, so if a file throws, later calls do not read again.
  loaded_ = true;
  for (const char* name : kParamFiles) LoadFile(name);
  BuildNumbers();
}

void ParamTable::LoadFile(const std::string& name) {
  tamskGameSDK3rd::CFile file;
  // A non-zero Read is taken as failure; the size check also keeps text[0] inside the buffer.
  if (file.Read(name) != 0 || file.GetSize() == 0) return;
  std::string_view text(file.GetMemory(), file.GetSize());
  // Owns the inflated bytes; it must outlive text, which points into it until parsing ends.
  std::unique_ptr<char[]> inflated;
  if (text[0] == kCompressedMarker) {
    size_t size = 0;
    inflated = tamskGameSDK3rd::InflateBuffer(size, text.data(), text.size());
    if (!inflated) {
      const std::string message = "ParamTable::LoadFile InflateBuffer(" + name + ")に失敗";
      CErrorLog::GetInstance().Out(message);
      throw tamskGameSDK3rd::OKR::CRuntimeException(message);
    }
    text = std::string_view(inflated.get(), size);
    // Cut at the first NUL, if any.
    text = text.substr(0, text.find('\0'));
  }
  if (const auto open_tag = ParseParamText(StripControlBytes(text), texts_)) {
    CErrorLog::GetInstance().Out("ParamTable::LoadFile %s: <<%s のブロックが閉じていない", name.c_str(),
                                 open_tag->c_str());
  }
}

void ParamTable::BuildNumbers() {
  for (const auto& [key, text] : texts_) {
    // Number 0 is not stored; GetInt gives 0 for it all the same, so "0" and a missing key read
    // alike.
    if (const int number = LeadingNumber(text); number != 0) numbers_[key] = number;
  }
}

void ParamTable::Clear() {
  // loaded_ stays true, so later lookups find nothing rather than reading again.
  texts_.clear();
  numbers_.clear();
}

std::string ParamTable::GetString(const std::string& key) const {
  const auto found = texts_.find(key);
  return found == texts_.end() ? std::string() : found->second;
}

int ParamTable::GetInt(const std::string& key) const {
  const auto found = numbers_.find(key);
  return found == numbers_.end() ? 0 : found->second;
}

ParamTable& GetParamTable() {
  static ParamTable table;
  return table;
}

void LoadParamTables() { GetParamTable().Load(); }

std::string GetParamString(const std::string& key) {
  LoadParamTables();
  return GetParamTable().GetString(key);
}

int GetParamInt(const std::string& key) {
  LoadParamTables();
  return GetParamTable().GetInt(key);
}

std::string GetParamStringSub(const std::string& key, const std::string& sub) {
  return GetParamString(Indexed(key, sub));
}

int GetParamIntSub(const std::string& key, const std::string& sub) { return GetParamInt(Indexed(key, sub)); }

std::string GetParamStringAt(const std::string& key, int n) { return GetParamString(Indexed(key, std::to_string(n))); }

int GetParamIntAt(const std::string& key, int n) { return GetParamInt(Indexed(key, std::to_string(n))); }

void ClearParamTables() { GetParamTable().Clear(); }

}  // namespace app
