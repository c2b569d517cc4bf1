// The bit-stream text coding of key/value records.
//
// Integers travel as bit pairs packed into standard Base64 digits: for each
// bit of the magnitude, lowest first, the pair (0, bit); then the terminator
// pair (1, sign). The last digit is padded with 1 bits, so every value starts
// and ends on a digit boundary. Strings are a length and their raw bytes,
// containers a count and their elements, bit sets their bits from bit 0.
//
// The texts come from the online game state, so the readers trust nothing in
// them: magnitude bits above bit 31 are dropped, a container stops at the end
// of the text whatever its count says, and a position never runs more than
// one character past the end (or, for a string, past its stored length).
//
// Every reader takes the text and a position and returns the position after
// what it read. At or past the end of the text it returns the position
// unchanged, stores 0 (or an empty string) into a scalar output and leaves an
// array or container untouched. Container readers add to what they are given.
// Writers append and return the number of characters appended.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace rules {

char BitStreamEncodeDigit(int value);
// 0-63 for the Base64 alphabet, 126 for "=", 127 for any other character.
int BitStreamDecodeDigit(char c);

int BitStreamWriteSigned(std::string& text, int32_t value);
int BitStreamWriteUnsigned(std::string& text, uint32_t value);
size_t BitStreamReadSigned(const std::string& text, size_t pos, int32_t& value);
size_t BitStreamReadUnsigned(const std::string& text, size_t pos, uint32_t& value);

int BitStreamWriteString(std::string& text, const std::string& value);
size_t BitStreamReadString(const std::string& text, size_t pos, std::string& value);

// Generic forms over every value kind of the format. Signed integers use the
// signed coding (narrow ones sign-extended and truncated back), unsigned ones
// the unsigned coding, bool the signed coding of 0 or 1.
namespace bit_stream {

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <Integer T>
int Write(std::string& text, T value) {
  if constexpr (std::is_signed_v<T>) return BitStreamWriteSigned(text, static_cast<int32_t>(value));
  else return BitStreamWriteUnsigned(text, static_cast<uint32_t>(value));
}

template <Integer T>
size_t Read(const std::string& text, size_t pos, T& value) {
  if constexpr (std::is_signed_v<T>) {
    int32_t wide = 0;
    pos = BitStreamReadSigned(text, pos, wide);
    value = static_cast<T>(wide);
  } else {
    uint32_t wide = 0;
    pos = BitStreamReadUnsigned(text, pos, wide);
    value = static_cast<T>(wide);
  }
  return pos;
}

inline int Write(std::string& text, bool value) { return BitStreamWriteSigned(text, value ? 1 : 0); }

inline size_t Read(const std::string& text, size_t pos, bool& value) {
  int32_t wide = 0;
  pos = BitStreamReadSigned(text, pos, wide);
  value = wide != 0;
  return pos;
}

inline int Write(std::string& text, const std::string& value) { return BitStreamWriteString(text, value); }
inline size_t Read(const std::string& text, size_t pos, std::string& value) {
  return BitStreamReadString(text, pos, value);
}

template <class A, class B>
int Write(std::string& text, const std::pair<A, B>& value) {
  return Write(text, value.first) + Write(text, value.second);
}

template <class A, class B>
size_t Read(const std::string& text, size_t pos, std::pair<A, B>& value) {
  pos = Read(text, pos, value.first);
  return Read(text, pos, value.second);
}

// Fixed arrays and bit sets carry no count.
template <class T>
int WriteArray(std::string& text, const T* values, size_t count) {
  int written = 0;
  for (size_t i = 0; i < count; ++i) written += Write(text, values[i]);
  return written;
}

template <class T>
size_t ReadArray(const std::string& text, size_t pos, T* values, size_t count) {
  if (pos >= text.size()) return pos;
  for (size_t i = 0; i < count; ++i) pos = Read(text, pos, values[i]);
  return pos;
}

template <size_t N>
int Write(std::string& text, const std::bitset<N>& bits) {
  int written = 0;
  for (size_t i = 0; i < N; ++i) written += Write(text, static_cast<bool>(bits[i]));
  return written;
}

template <size_t N>
size_t Read(const std::string& text, size_t pos, std::bitset<N>& bits) {
  if (pos >= text.size()) return pos;
  for (size_t i = 0; i < N; ++i) {
    bool bit = false;
    pos = Read(text, pos, bit);
    bits[i] = bit;
  }
  return pos;
}

// Containers: a count, then the elements in the container's order.
template <class Container>
int WriteContainer(std::string& text, const Container& values) {
  int written = BitStreamWriteUnsigned(text, static_cast<uint32_t>(values.size()));
  for (const auto& value : values) written += Write(text, value);
  return written;
}

// Every element takes at least one character, so stopping at the end of the
// text bounds the work by the text's length whatever the count claims.
template <class Element, class Add>
size_t ReadElements(const std::string& text, size_t pos, Add add) {
  if (pos >= text.size()) return pos;
  uint32_t count = 0;
  pos = BitStreamReadUnsigned(text, pos, count);
  for (uint32_t i = 0; i < count && pos < text.size(); ++i) {
    Element element{};
    pos = Read(text, pos, element);
    add(std::move(element));
  }
  return pos;
}

template <class T>
int Write(std::string& text, const std::vector<T>& values) { return WriteContainer(text, values); }
template <class T>
size_t Read(const std::string& text, size_t pos, std::vector<T>& values) {
  return ReadElements<T>(text, pos, [&](T&& v) { values.push_back(std::move(v)); });
}

// Unique-key containers keep the first of equal keys.
template <class T>
int Write(std::string& text, const std::set<T>& values) { return WriteContainer(text, values); }
template <class T>
size_t Read(const std::string& text, size_t pos, std::set<T>& values) {
  return ReadElements<T>(text, pos, [&](T&& v) { values.insert(std::move(v)); });
}

template <class T>
int Write(std::string& text, const std::multiset<T>& values) { return WriteContainer(text, values); }
template <class T>
size_t Read(const std::string& text, size_t pos, std::multiset<T>& values) {
  return ReadElements<T>(text, pos, [&](T&& v) { values.insert(std::move(v)); });
}

template <class K, class V>
int Write(std::string& text, const std::map<K, V>& values) { return WriteContainer(text, values); }
template <class K, class V>
size_t Read(const std::string& text, size_t pos, std::map<K, V>& values) {
  return ReadElements<std::pair<K, V>>(text, pos, [&](std::pair<K, V>&& v) { values.insert(std::move(v)); });
}

template <class K, class V>
int Write(std::string& text, const std::multimap<K, V>& values) { return WriteContainer(text, values); }
template <class K, class V>
size_t Read(const std::string& text, size_t pos, std::multimap<K, V>& values) {
  return ReadElements<std::pair<K, V>>(text, pos, [&](std::pair<K, V>&& v) { values.insert(std::move(v)); });
}

}  // namespace bit_stream

// The named readers and writers of the format, one per value kind.
#define KV_BIT_STREAM_SCALAR(Name, Type)                                                      \
  inline int BitStreamWrite##Name(std::string& text, Type value) {                          \
    return bit_stream::Write(text, value);                                                    \
  }                                                                                           \
  inline size_t BitStreamRead##Name(const std::string& text, size_t pos, Type& value) {     \
    return bit_stream::Read(text, pos, value);                                                \
  }                                                                                           \
  inline int BitStreamWrite##Name##Array(std::string& text, const Type* values, size_t n) { \
    return bit_stream::WriteArray(text, values, n);                                           \
  }                                                                                           \
  inline size_t BitStreamRead##Name##Array(const std::string& text, size_t pos, Type* values, size_t n) { \
    return bit_stream::ReadArray(text, pos, values, n);                                       \
  }
#define KV_BIT_STREAM_VALUE(Name, ...)                                                        \
  inline int BitStreamWrite##Name(std::string& text, const __VA_ARGS__& value) {            \
    return bit_stream::Write(text, value);                                                    \
  }                                                                                           \
  inline size_t BitStreamRead##Name(const std::string& text, size_t pos, __VA_ARGS__& value) { \
    return bit_stream::Read(text, pos, value);                                                \
  }

KV_BIT_STREAM_SCALAR(Int8, int8_t)
KV_BIT_STREAM_SCALAR(Int16, int16_t)
KV_BIT_STREAM_SCALAR(Int32, int32_t)
KV_BIT_STREAM_SCALAR(UInt8, uint8_t)
KV_BIT_STREAM_SCALAR(UInt16, uint16_t)
KV_BIT_STREAM_SCALAR(UInt32, uint32_t)
KV_BIT_STREAM_SCALAR(Bool, bool)

inline int BitStreamWriteSignedArray(std::string& text, const int32_t* values, size_t n) {
  return bit_stream::WriteArray(text, values, n);
}
inline size_t BitStreamReadSignedArray(const std::string& text, size_t pos, int32_t* values, size_t n) {
  return bit_stream::ReadArray(text, pos, values, n);
}
inline int BitStreamWriteUnsignedArray(std::string& text, const uint32_t* values, size_t n) {
  return bit_stream::WriteArray(text, values, n);
}
inline size_t BitStreamReadUnsignedArray(const std::string& text, size_t pos, uint32_t* values, size_t n) {
  return bit_stream::ReadArray(text, pos, values, n);
}

KV_BIT_STREAM_VALUE(IntPair, std::pair<int32_t, int32_t>)
KV_BIT_STREAM_VALUE(IntVector, std::vector<int32_t>)
KV_BIT_STREAM_VALUE(IntSet, std::set<int32_t>)
KV_BIT_STREAM_VALUE(IntSet, std::multiset<int32_t>)
KV_BIT_STREAM_VALUE(IntMap, std::map<int32_t, int32_t>)
KV_BIT_STREAM_VALUE(IntMap, std::multimap<int32_t, int32_t>)
KV_BIT_STREAM_VALUE(StringVector, std::vector<std::string>)
KV_BIT_STREAM_VALUE(StringSet, std::set<std::string>)
KV_BIT_STREAM_VALUE(StringSet, std::multiset<std::string>)
KV_BIT_STREAM_VALUE(IntStringPair, std::pair<int32_t, std::string>)
KV_BIT_STREAM_VALUE(IntStringMap, std::map<int32_t, std::string>)
KV_BIT_STREAM_VALUE(IntStringMap, std::multimap<int32_t, std::string>)
KV_BIT_STREAM_VALUE(StringIntPair, std::pair<std::string, int32_t>)
KV_BIT_STREAM_VALUE(StringIntMap, std::map<std::string, int32_t>)
KV_BIT_STREAM_VALUE(StringIntMap, std::multimap<std::string, int32_t>)
KV_BIT_STREAM_VALUE(StringPair, std::pair<std::string, std::string>)
KV_BIT_STREAM_VALUE(StringMap, std::map<std::string, std::string>)
KV_BIT_STREAM_VALUE(StringMap, std::multimap<std::string, std::string>)
KV_BIT_STREAM_VALUE(Bitset4, std::bitset<4>)
KV_BIT_STREAM_VALUE(Bitset34, std::bitset<34>)

#undef KV_BIT_STREAM_SCALAR
#undef KV_BIT_STREAM_VALUE

}  // namespace rules
