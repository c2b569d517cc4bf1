// CIniFile: an INI profile in memory, sections of key and value, kept once
// per file name for the whole run.
//
// Syntax: lines end at LF; CR and TAB are dropped; ";" starts a comment. A
// line whose first non-blank character is "[" and that has a "]" after it
// is a section header; any other line with "=" is a key (spaces removed)
// and a value (trimmed). The first value of a key and the first block of a
// section count. Keys before the first header belong to the section "".
//
// The parsed form is kept compact (sorted arrays, one string per entry), so
// that a profile of many short lines takes a few times the file's size.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamskGameSDK3rd {

class CIniFile {
 public:
  // The open profile for the name, read on first use from the name's full
  // path (MakeFullPath); null when it cannot be opened, holds more than
  // 16 MiB or is no regular file (a folder, a device, a named pipe: refused
  // at once, and named in the error log). With create, a file that does not
  // open is created empty; a refused one is left as it is.
  static CIniFile* Open(const std::string& file_name, bool create = false);
  // Deletes every open profile.
  static void CloseAll();

  // Reads the file again: 0, or 1 when it does not open or is refused (the
  // contents stay).
  int Reload();
  // Writes the profile (binary, CR LF lines) in place of the file, which
  // keeps its old content whole when this fails: 0, or 1.
  int Save(const std::string& file_name);
  // Save under the name this profile was opened with; 1 when it was not.
  int Save();
  // The sections become those of the text.
  void Parse(const std::string& text);

  std::vector<std::string> GetSectionNames() const;
  std::vector<std::string> GetKeyNames(const std::string& section) const;
  std::string GetString(const std::string& section, const std::string& key) const;
  std::string GetString(const std::string& section, const std::string& key, const std::string& fallback) const;
  // The decimal reading of the value (leading blanks, sign, digits); 0, or
  // the fallback, when the value is empty or missing.
  int GetInt(const std::string& section, const std::string& key) const;
  int GetInt(const std::string& section, const std::string& key, int fallback) const;
  bool GetBool(const std::string& section, const std::string& key) const;
  bool GetBool(const std::string& section, const std::string& key, bool fallback) const;
  // Sets the value: 0, or 1 (nothing changes) when the file could not hold
  // it and would read back something else: a section name with "]", ";",
  // CR, LF or TAB; a key with a blank, "=", ";", CR, LF or TAB, or opening
  // with "["; a value with ";", CR, LF or TAB, or with a blank at either end.
  int SetString(const std::string& section, const std::string& key, const std::string& value);
  int SetInt(const std::string& section, const std::string& key, int value);
  int SetBool(const std::string& section, const std::string& key, bool value);

 private:
  // A key and its value in one string, the key first.
  struct Entry {
    std::string text;
    uint32_t key_size = 0;
    std::string_view Key() const { return std::string_view(text).substr(0, key_size); }
    std::string_view Value() const { return std::string_view(text).substr(key_size); }
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;  // sorted by key, each key once
  };

  const Section* FindSection(std::string_view name) const;
  // The value, or nullopt when the section or key is missing.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  std::string file_name_;
  std::vector<Section> sections_;  // sorted by name, each name once
};

}  // namespace tamskGameSDK3rd
