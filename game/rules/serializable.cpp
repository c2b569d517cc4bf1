/*
 * Moves a record to and from a bit-stream text through an intermediate key/value map, calling the
 * record's save and load hooks around it.
 */
#include "game/rules/serializable.h"

#include "game/rules/bit_stream.h"

namespace rules {

int BitStreamWriteRecord(std::string& text, const CSerializable& record) {
  record.BeforeSave();
  KeyValueMap map;
  record.Save(map);
  return BitStreamWriteStringMap(text, map);
}

size_t BitStreamReadRecord(const std::string& text, size_t pos, CSerializable& record) {
  KeyValueMap map;
  pos = BitStreamReadStringMap(text, pos, map);
  record.Load(map);
  record.AfterLoad();
  return pos;
}

}  // namespace rules
