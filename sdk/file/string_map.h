// CStringMap: texts by key, with typed numbers, definition files of
// "#key value" lines and a macro step that replaces keys in a text.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tamskGameSDK3rd {

// Something a record can be stored into and loaded from, one value at a
// time; each transfer writes when storing and reads when loading.
class IArchive {
 public:
  virtual bool IsStoring() = 0;
  virtual void TransferInt(int32_t& value) = 0;
  virtual void TransferString(std::string& value) = 0;
  virtual ~IArchive() = default;
};

class IArchivable {
 public:
  virtual void Serialize(IArchive& archive) = 0;
  virtual ~IArchivable() = default;
};

class IStringMap {
 public:
  virtual void SetInt64(const std::string& key, int64_t value) = 0;
  virtual void Set(const std::string& key, const std::string& text) = 0;
  // The same as SetInt64, kept in its own slot.
  virtual void SetInteger(const std::string& key, int64_t value) = 0;
  virtual void Append(const std::string& key, const std::string& text) = 0;
  virtual int GetInt64(const std::string& key, int64_t& value) = 0;
  virtual int GetString(const std::string& key, std::string& text) = 0;
  virtual std::string GetStringOr(const std::string& key, const std::string& fallback) = 0;
  virtual int32_t GetIntOr(const std::string& key, int32_t fallback) = 0;
  virtual int64_t GetInt64Or(const std::string& key, int64_t fallback) = 0;
  virtual bool Remove(const std::string& key) = 0;
  virtual void Clear() = 0;
  virtual int Load(const std::string& file_name) = 0;
  virtual int Save(const std::string& file_name) = 0;
  virtual void ReplaceKeys(std::string& text, bool exact) = 0;
  virtual std::map<std::string, std::string>& GetMap() = 0;
  virtual ~IStringMap() = default;
};

class CStringMap : public IStringMap, public IArchivable {
 public:
  // Sets the decimal text of the number.
  void SetInt64(const std::string& key, int64_t value) override;
  void Set(const std::string& key, const std::string& text) override;
  void SetInteger(const std::string& key, int64_t value) override { SetInt64(key, value); }
  // Appends to the key's text; a new key gets the text.
  void Append(const std::string& key, const std::string& text) override;
  // 0 and the number (an optional "-" and the leading digits); -1 and 0 for a
  // missing key; 1 and 0 when the text does not begin with a number.
  int GetInt64(const std::string& key, int64_t& value) override;
  // 0 and the text; -1 and an empty text for a missing key.
  int GetString(const std::string& key, std::string& text) override;
  // The text, or the fallback when the key is missing or its text empty.
  std::string GetStringOr(const std::string& key, const std::string& fallback) override;
  // The number, or the fallback when GetInt64 gives anything but 0.
  int32_t GetIntOr(const std::string& key, int32_t fallback) override;
  int64_t GetInt64Or(const std::string& key, int64_t fallback) override;
  bool Remove(const std::string& key) override;
  void Clear() override { entries_.clear(); }
  // Reads a definition file (through CFile, so it may lie in an archive):
  // 0, or CFile::Read's result with the entries unchanged.
  int Load(const std::string& file_name) override;
  // Writes "#key value" lines in key order: 0, or 1 when the file does not open.
  int Save(const std::string& file_name) override;
  // Replaces each key, in key order, by its value.
  void ReplaceKeys(std::string& text, bool exact) override;
  std::map<std::string, std::string>& GetMap() override { return entries_; }
  void Serialize(IArchive& archive) override;

 private:
  std::map<std::string, std::string> entries_;
};

}  // namespace tamskGameSDK3rd
