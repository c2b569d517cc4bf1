// Records that save and load themselves as key/value maps of bit-stream
// texts, and their nesting inside a bit-stream text.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace rules {

// Keys ordered by plain byte comparison; each value is a bit-stream text.
using KeyValueMap = std::map<std::string, std::string>;

class CSerializable {
 public:
  virtual ~CSerializable() = default;

  // Appends each field to the value of its key (created empty when new).
  virtual void Save(KeyValueMap& map) const = 0;
  // Reads each field from position 0 of its key's value; a missing key is
  // added empty and so reads as 0, false or empty.
  virtual void Load(KeyValueMap& map) = 0;
  virtual void BeforeSave() const {}
  virtual void AfterLoad() {}
};

// BeforeSave, Save into a new map, then the map as a string map.
int BitStreamWriteRecord(std::string& text, const CSerializable& record);
// Reads a string map, then Load and AfterLoad; returns the position after it.
size_t BitStreamReadRecord(const std::string& text, size_t pos, CSerializable& record);

}  // namespace rules
