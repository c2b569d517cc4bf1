// ParamTable: the texts and numbers the game shows or uses without computing
// them (rule and title texts, limit names, speech, web-link suffixes, dice
// positions), read from the parameter texts of the parameter archive into
// one table from key to text. A later file's key replaces an earlier one's.
// The keys whose text starts with a non-zero number are kept beside as
// numbers. A missing key reads as the empty text or 0.
#pragma once

#include <map>
#include <string>

#include "game/frame/param_text.h"

namespace app {

class ParamTable {
 public:
  // Reads the three parameter files, once; later calls do nothing.
  void Load();
  // Reads one parameter file into the texts: plain text, or the marker byte
  // 1 and a zlib stream. A missing or empty file adds nothing; a block left
  // open keeps the entries before it and is reported to the error log. A
  // compressed file that does not inflate is reported and throws
  // OKR::CRuntimeException naming the file, which ends the program.
  void LoadFile(const std::string& name);
  // Enters every text with a non-zero leading number into the numbers.
  void BuildNumbers();
  // Empties both tables; they stay marked loaded.
  void Clear();

  std::string GetString(const std::string& key) const;
  int GetInt(const std::string& key) const;
  bool IsLoaded() const { return loaded_; }

 private:
  ParamTexts texts_;
  std::map<std::string, int> numbers_;
  bool loaded_ = false;
};

// The number a text starts with, read as atoi reads it (leading white space,
// a sign, digits; 0 without digits) but held to the int range.
int LeadingNumber(const std::string& text);

// The process-wide table. Only the application thread looks parameters up;
// the main thread clears the table after that thread has ended.
ParamTable& GetParamTable();

// Each lookup loads the process-wide table first.
void LoadParamTables();
std::string GetParamString(const std::string& key);
int GetParamInt(const std::string& key);
// key[sub]
std::string GetParamStringSub(const std::string& key, const std::string& sub);
int GetParamIntSub(const std::string& key, const std::string& sub);
// key[n], n in decimal ("k[-1]" for -1)
std::string GetParamStringAt(const std::string& key, int n);
int GetParamIntAt(const std::string& key, int n);
void ClearParamTables();

}  // namespace app
