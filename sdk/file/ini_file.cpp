#include "sdk/file/ini_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/files/file_system.h"
#include "sdk/file/file_path.h"
#include "sdk/file/shift_jis.h"
#include "sdk/file/text_scan.h"

namespace tamskGameSDK3rd {
namespace {

std::map<std::string, std::unique_ptr<CIniFile>>& OpenFiles() {
  static std::map<std::string, std::unique_ptr<CIniFile>> files;
  return files;
}

std::optional<std::string> ReadWholeFile(const std::string& file_name) {
  FILE* file = platform::OpenFile(MakeFullPath(file_name), "rb");
  if (file == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  std::fclose(file);
  return text;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The section name when the line is a header: its first non-blank
// character is "[" and a "]" follows. A value holding brackets (a URL, an
// IPv6 address) is no header.
std::optional<std::string> HeaderName(const std::string& line) {
  const size_t open = line.find_first_not_of(' ');
  if (open == std::string::npos || line[open] != '[') return std::nullopt;
  for (size_t i = open + 1; i < line.size(); i += ShiftJISCharLength(line, i)) {
    if (line[i] == ']') return line.substr(open + 1, i - open - 1);
  }
  return std::nullopt;
}

int ReadDecimal(const std::string& value) {
  const char* cursor = value.c_str();
  int number = 0;
  ParseInt(cursor, number);
  return number;
}

}  // namespace

CIniFile* CIniFile::Open(const std::string& file_name, bool create) {
  auto& files = OpenFiles();
  if (const auto open = files.find(file_name); open != files.end()) return open->second.get();
  std::optional<std::string> text = ReadWholeFile(file_name);
  if (!text && create) {
    if (FILE* file = platform::OpenFile(MakeFullPath(file_name), "wb")) {
      std::fclose(file);
      text = std::string();
    }
  }
  if (!text) return nullptr;
  auto profile = std::make_unique<CIniFile>();
  profile->Parse(*text);
  profile->file_name_ = file_name;
  return files.emplace(file_name, std::move(profile)).first->second.get();
}

void CIniFile::CloseAll() { OpenFiles().clear(); }

int CIniFile::Reload() {
  const std::optional<std::string> text = ReadWholeFile(file_name_);
  if (!text) return 1;
  Parse(*text);
  return 0;
}

int CIniFile::Save(const std::string& file_name) {
  std::string out;
  for (const auto& [name, keys] : sections_) {
    if (!name.empty()) out += "[" + name + "]\r\n";
    size_t width = 0;
    for (const auto& entry : keys) width = std::max(width, entry.first.size());
    for (const auto& [key, value] : keys) out += key + std::string(width - key.size(), ' ') + " = " + value + "\r\n";
    out += "\r\n";
  }
  FILE* file = platform::OpenFile(MakeFullPath(file_name), "wb");
  if (file == nullptr) return 1;
  const bool written = out.empty() || std::fwrite(out.data(), 1, out.size(), file) == out.size();
  return (std::fclose(file) == 0 && written) ? 0 : 1;
}

int CIniFile::Save() {
  for (const auto& [name, profile] : OpenFiles()) {
    if (profile.get() == this) return Save(name);
  }
  return 1;
}

void CIniFile::Parse(const std::string& text) {
  sections_.clear();
  std::string current_name;
  Keys current_keys;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    for (size_t i = start; i < end; ++i) {
      if (text[i] != '\r' && text[i] != '\t') line += text[i];
    }
    start = end + 1;
    if (const size_t comment = line.find(';'); comment != std::string::npos) line.resize(comment);
    if (line.empty()) continue;
    if (const std::optional<std::string> header = HeaderName(line)) {
      sections_.emplace(current_name, std::move(current_keys));
      current_name = *header;
      current_keys = Keys();
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
    current_keys.emplace(std::move(key), Trim(line.substr(equals + 1)));
  }
  if (!current_keys.empty()) sections_.emplace(current_name, std::move(current_keys));
}

std::vector<std::string> CIniFile::GetSectionNames() const {
  std::vector<std::string> names;
  for (const auto& section : sections_) names.push_back(section.first);
  return names;
}

std::vector<std::string> CIniFile::GetKeyNames(const std::string& section) const {
  std::vector<std::string> names;
  if (const auto found = sections_.find(section); found != sections_.end()) {
    for (const auto& entry : found->second) names.push_back(entry.first);
  }
  return names;
}

const std::string* CIniFile::Find(const std::string& section, const std::string& key) const {
  const auto found = sections_.find(section);
  if (found == sections_.end()) return nullptr;
  const auto value = found->second.find(key);
  return value == found->second.end() ? nullptr : &value->second;
}

std::string CIniFile::GetString(const std::string& section, const std::string& key) const {
  return GetString(section, key, std::string());
}

std::string CIniFile::GetString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  const std::string* value = Find(section, key);
  return value != nullptr ? *value : fallback;
}

int CIniFile::GetInt(const std::string& section, const std::string& key) const { return GetInt(section, key, 0); }

int CIniFile::GetInt(const std::string& section, const std::string& key, int fallback) const {
  const std::string* value = Find(section, key);
  return value == nullptr || value->empty() ? fallback : ReadDecimal(*value);
}

bool CIniFile::GetBool(const std::string& section, const std::string& key) const {
  return GetBool(section, key, false);
}

bool CIniFile::GetBool(const std::string& section, const std::string& key, bool fallback) const {
  const std::string* value = Find(section, key);
  return value == nullptr || value->empty() ? fallback : ReadDecimal(*value) != 0;
}

void CIniFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
  sections_[section][key] = value;
}

void CIniFile::SetInt(const std::string& section, const std::string& key, int value) {
  SetString(section, key, std::to_string(value));
}

void CIniFile::SetBool(const std::string& section, const std::string& key, bool value) {
  SetString(section, key, value ? "1" : "0");
}

}  // namespace tamskGameSDK3rd
