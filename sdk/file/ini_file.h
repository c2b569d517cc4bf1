// CIniFile: an INI profile in memory, sections of key and value, kept once
// per file name for the whole run.
//
// Syntax: lines end at LF; CR and TAB are dropped; ";" starts a comment. A
// line whose first non-blank character is "[" and that has a "]" after it
// is a section header; any other line with "=" is a key (spaces removed)
// and a value (trimmed). The first value of a key and the first block of a
// section count. Keys before the first header belong to the section "".
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tamskGameSDK3rd {

class CIniFile {
 public:
  // The open profile for the name, read on first use from the name's full
  // path (MakeFullPath); null when it cannot be opened. With create, a
  // missing file is created empty.
  static CIniFile* Open(const std::string& file_name, bool create = false);
  // Deletes every open profile.
  static void CloseAll();

  // Reads the file again: 0, or 1 when it does not open (the contents stay).
  int Reload();
  // Writes the profile (binary, CR LF lines): 0, or 1 when the file cannot
  // be created.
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
  void SetString(const std::string& section, const std::string& key, const std::string& value);
  void SetInt(const std::string& section, const std::string& key, int value);
  void SetBool(const std::string& section, const std::string& key, bool value);

 private:
  using Keys = std::map<std::string, std::string>;

  // The value, or null when the section or key is missing.
  const std::string* Find(const std::string& section, const std::string& key) const;

  std::string file_name_;
  std::map<std::string, Keys> sections_;
};

}  // namespace tamskGameSDK3rd
