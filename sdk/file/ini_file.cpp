/*
 * Parses INI text into sorted, deduplicated arrays of sections and entries, answers lookups by
 * binary search, and writes the arrays back as aligned CR LF text. Open caches one CIniFile per
 * name in a static map, so repeated opens share a single object along with its unsaved edits, and
 * Save() finds its own name through that same map. ReadWholeFile tells a file that does not open
 * apart from one that is refused, so Open creates only the former. SetString uses FileCanHold to
 * check that a value survives a save and reparse, and inserts at the sorted place so that lookups
 * stay valid.
 */
#include "sdk/file/ini_file.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "platform/files/file_system.h"
#include "sdk/core/error_log.h"
#include "sdk/file/atomic_file.h"
#include "sdk/file/file_operations.h"
#include "sdk/file/file_path.h"
#include "sdk/file/shift_jis.h"
#include "sdk/file/text_scan.h"

namespace tamskGameSDK3rd {
namespace {

// Keyed by the name exactly as passed to Open rather than by its full path; each unique_ptr owns
// its profile, so the pointers Open returns stay valid until CloseAll clears the map.
std::map<std::string, std::unique_ptr<CIniFile>>& OpenFiles() {
  static std::map<std::string, std::unique_ptr<CIniFile>> files;
  return files;
}

// The game's own profiles are a few KB; a larger file is no profile of
// ours, and its parsed form would take several times its size.
constexpr size_t kMaxFileSize = size_t{16} << 20;

// kNotOpened lets Open create a missing file, while kRefused keeps it from creating over something
// that exists but is not read.
enum class ReadResult { kRead, kNotOpened, kRefused };

// Reads the whole file. Refuses (and logs) what is no regular file (a
// folder, a device, a named pipe: none opens) and a file larger than
// kMaxFileSize, however much it grows while it is read.
ReadResult ReadWholeFile(const std::string& file_name, std::string* text) {
  const std::string path = MakeFullPath(file_name);
  FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) {
    // A failed open on something that is no regular file is refused and logged; any other failure,
    // such as a missing file, is reported only as not opened.
    if (!SomethingButAFileAt(path)) return ReadResult::kNotOpened;
    CErrorLog::GetInstance().Out("CIniFile %sは通常のファイルではないので読まない", HostPathText(path).c_str());
    return ReadResult::kRefused;
  }
  text->clear();
  char buffer[4096];
  // The size is checked before each read, so at most one buffer beyond the limit (16 MiB plus 4096
  // bytes) is read before the loop stops and the text is dropped.
  for (size_t got; text->size() <= kMaxFileSize && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text->append(buffer, got);
  }
  std::fclose(file);
  if (text->size() <= kMaxFileSize) return ReadResult::kRead;
  text->clear();
  CErrorLog::GetInstance().Out("CIniFile %sは%zuバイトを超えるので読まない", HostPathText(path).c_str(), kMaxFileSize);
  return ReadResult::kRefused;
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
  // Stepping by whole characters keeps a trail byte equal to "]" from closing the name; a "[" with
  // no "]" after it is no header, and the line is then read as a key line.
  for (size_t i = open + 1; i < line.size(); i += ShiftJISCharLength(line, i)) {
    if (line[i] == ']') return line.substr(open + 1, i - open - 1);
  }
  return std::nullopt;
}

// Whether a saved file reads the section, key and value back unchanged.
bool FileCanHold(const std::string& section, const std::string& key, const std::string& value) {
  // Parse drops TAB and CR, ends a line at LF and starts a comment at ";", so none of the four can
  // appear in any part and still read back unchanged.
  constexpr std::string_view kLineBreaking("\r\n\t;", 4);
  if (section.find_first_of(kLineBreaking) != std::string::npos) return false;
  // A "]" ends the header's name, but not as the second byte of a
  // double-byte character.
  for (size_t i = 0; i < section.size(); i += ShiftJISCharLength(section, i)) {
    if (section[i] == ']') return false;
  }
  // Parse removes blanks from keys and splits the line at its first "=", so a key holding either
  // would come back changed, and a key starting with "[" could be read as a header.
  if (key.find_first_of(kLineBreaking) != std::string::npos || key.find_first_of(" =") != std::string::npos ||
      (!key.empty() && key[0] == '[')) {
    return false;
  }
  // The value may hold "=", since only the first one splits the line, but Parse trims blanks from
  // its ends, so " x" would come back as "x".
  return value.find_first_of(kLineBreaking) == std::string::npos &&
         (value.empty() || (value.front() != ' ' && value.back() != ' '));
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
  // An open profile is returned as it stands in memory, without a re-read, even when the file has
  // changed on disk.
  if (const auto open = files.find(file_name); open != files.end()) return open->second.get();
  std::string text;
  ReadResult read = ReadWholeFile(file_name, &text);
  // Only a file that does not open is made anew; a refused one stays whole.
  if (read == ReadResult::kNotOpened && create) {
    if (FILE* file = platform::OpenFile(MakeFullPath(file_name), "wb")) {
      std::fclose(file);
      read = ReadResult::kRead;
    }
  }
  if (read != ReadResult::kRead) return nullptr;
  auto profile = std::make_unique<CIniFile>();
  profile->Parse(text);
  profile->file_name_ = file_name;
  return files.emplace(file_name, std::move(profile)).first->second.get();
}

void CIniFile::CloseAll() { OpenFiles().clear(); }

int CIniFile::Reload() {
  std::string text;
  // On failure nothing is parsed and the sections stay; on success Parse replaces them all,
  // dropping any unsaved SetString changes.
  if (ReadWholeFile(file_name_, &text) != ReadResult::kRead) return 1;
  Parse(text);
  return 0;
}

int CIniFile::Save(const std::string& file_name) {
  std::string out;
  for (const Section& section : sections_) {
    // The section "" is written without a header, and since it sorts first its keys come before
    // every header, which is where Parse puts them back.
    if (!section.name.empty()) out += "[" + section.name + "]\r\n";
    size_t width = 0;
    // Keys are padded to the longest key in their section so the "=" signs line up: with the keys
    // a and long, a is written as "a    = 1". Parse removes these blanks again when it reads the
    // key.
    for (const Entry& entry : section.entries) width = std::max<size_t>(width, entry.key_size);
    for (const Entry& entry : section.entries) {
      out.append(entry.Key()).append(width - entry.key_size, ' ').append(" = ").append(entry.Value()).append("\r\n");
    }
    out += "\r\n";
  }
  return WriteFileAtomically(file_name, out.data(), out.size()) == 0 ? 0 : 1;
}

int CIniFile::Save() {
  for (const auto& [name, profile] : OpenFiles()) {
    // Finds itself by address among the open profiles, so a profile that Open did not make has no
    // name here and gets 1.
    if (profile.get() == this) return Save(name);
  }
  return 1;
}

void CIniFile::Parse(const std::string& text) {
  // Sections and keys are gathered in file order, then sorted; the stable
  // sort keeps the first of equal names first, and that one counts.
  std::vector<Section> sections;
  // current starts as the unnamed section, which collects the keys before the first header.
  Section current;
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line.clear();
    for (size_t i = start; i < end; ++i) {
      if (text[i] != '\r' && text[i] != '\t') line += text[i];
    }
    start = end + 1;
    // The comment is cut before the header test, so ";" also ends a header line.
    if (const size_t comment = line.find(';'); comment != std::string::npos) line.resize(comment);
    if (line.empty()) continue;
    if (const std::optional<std::string> header = HeaderName(line)) {
      sections.push_back(std::move(current));
      current = Section{*header, {}};
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    // Every space in the key is removed, inner ones too: "my key = 1" gives the key mykey.
    key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
    const uint32_t key_size = static_cast<uint32_t>(key.size());
    current.entries.push_back(Entry{key + Trim(line.substr(equals + 1)), key_size});
  }
  // A last header with no keys after it makes no section.
  if (!current.entries.empty()) sections.push_back(std::move(current));

  const auto by_key = [](const Entry& a, const Entry& b) { return a.Key() < b.Key(); };
  for (Section& section : sections) {
    // The stable sort keeps equal keys in file order, and std::unique keeps the first of each run,
    // so x=1 followed by x=2 leaves x=1.
    std::stable_sort(section.entries.begin(), section.entries.end(), by_key);
    const auto same_key = [](const Entry& a, const Entry& b) { return a.Key() == b.Key(); };
    section.entries.erase(std::unique(section.entries.begin(), section.entries.end(), same_key),
                          section.entries.end());
    section.entries.shrink_to_fit();
  }
  // Duplicate sections are dropped whole rather than merged: with [a] x=1 and a later [a] y=2,
  // section a holds only x=1.
  std::stable_sort(sections.begin(), sections.end(),
                   [](const Section& a, const Section& b) { return a.name < b.name; });
  sections.erase(std::unique(sections.begin(), sections.end(),
                             [](const Section& a, const Section& b) { return a.name == b.name; }),
                 sections.end());
  sections.shrink_to_fit();
  sections_ = std::move(sections);
}

std::vector<std::string> CIniFile::GetSectionNames() const {
  std::vector<std::string> names;
  for (const Section& section : sections_) names.push_back(section.name);
  return names;
}

std::vector<std::string> CIniFile::GetKeyNames(const std::string& section) const {
  std::vector<std::string> names;
  if (const Section* found = FindSection(section)) {
    for (const Entry& entry : found->entries) names.emplace_back(entry.Key());
  }
  return names;
}

const CIniFile::Section* CIniFile::FindSection(std::string_view name) const {
  const auto found = std::lower_bound(sections_.begin(), sections_.end(), name,
                                      [](const Section& s, std::string_view n) { return s.name < n; });
  // lower_bound needs sections_ sorted by name; the equality test rejects the next larger name
  // when the wanted one is absent.
  return found != sections_.end() && found->name == name ? &*found : nullptr;
}

std::optional<std::string_view> CIniFile::Find(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (found == nullptr) return std::nullopt;
  const auto entry = std::lower_bound(found->entries.begin(), found->entries.end(), key,
                                      [](const Entry& e, std::string_view k) { return e.Key() < k; });
  if (entry == found->entries.end() || entry->Key() != key) return std::nullopt;
  return entry->Value();
}

std::string CIniFile::GetString(const std::string& section, const std::string& key) const {
  return GetString(section, key, std::string());
}

std::string CIniFile::GetString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  const std::optional<std::string_view> value = Find(section, key);
  return value ? std::string(*value) : fallback;
}

int CIniFile::GetInt(const std::string& section, const std::string& key) const { return GetInt(section, key, 0); }

int CIniFile::GetInt(const std::string& section, const std::string& key, int fallback) const {
  const std::optional<std::string_view> value = Find(section, key);
  // An empty value counts as missing, so a line "k=" gives the fallback.
  return !value || value->empty() ? fallback : ReadDecimal(std::string(*value));
}

bool CIniFile::GetBool(const std::string& section, const std::string& key) const {
  return GetBool(section, key, false);
}

bool CIniFile::GetBool(const std::string& section, const std::string& key, bool fallback) const {
  const std::optional<std::string_view> value = Find(section, key);
  return !value || value->empty() ? fallback : ReadDecimal(std::string(*value)) != 0;
}

int CIniFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
  if (!FileCanHold(section, key, value)) return 1;
  auto place = std::lower_bound(sections_.begin(), sections_.end(), section,
                                [](const Section& s, const std::string& n) { return s.name < n; });
  // A missing section is inserted at its sorted place, so the binary searches in FindSection and
  // Find keep working.
  if (place == sections_.end() || place->name != section) place = sections_.insert(place, Section{section, {}});
  std::vector<Entry>& entries = place->entries;
  auto entry = std::lower_bound(entries.begin(), entries.end(), std::string_view(key),
                                [](const Entry& e, std::string_view k) { return e.Key() < k; });
  Entry updated{key + value, static_cast<uint32_t>(key.size())};
  // An existing key has its entry replaced in place; a new key goes in at its sorted position, so
  // each key appears once.
  if (entry != entries.end() && entry->Key() == key) {
    *entry = std::move(updated);
  } else {
    entries.insert(entry, std::move(updated));
  }
  return 0;
}

int CIniFile::SetInt(const std::string& section, const std::string& key, int value) {
  // std::to_string writes a plain decimal with no blank or ";", so this call is refused only when
  // the section or key is.
  return SetString(section, key, std::to_string(value));
}

int CIniFile::SetBool(const std::string& section, const std::string& key, bool value) {
  return SetString(section, key, value ? "1" : "0");
}

}  // namespace tamskGameSDK3rd
