/*
 * Compresses and expands the LZSS stream that the header describes. Encode keeps the last 4,096
 * bytes in ring_ and files each position in a binary tree (parent_, left_, right_) ordered by the
 * 18 bytes that start there. InsertNode both adds the current position and reports the longest
 * earlier match, and DeleteNode removes the position about to be overwritten. Items collect eight
 * at a time behind a flag byte and are flushed into the output. Encode gives up once the output
 * would reach source_length - 8 bytes. Decode replays the same window. The window and trees are
 * members, so calls on one object must not overlap.
 */
#include "sdk/file/lzss.h"

#include <cstring>

namespace tamskGameSDK3rd {

void CLZSS::InitTrees() {
  // parent_ of kNone marks a position outside every tree, which DeleteNode tests. Children are set
  // when a position is inserted.
  for (int i = kWindowSize + 1; i <= kWindowSize + 256; ++i) right_[i] = kNone;
  for (int i = 0; i < kWindowSize; ++i) parent_[i] = kNone;
}

// Hangs position r into the tree of its first byte and records the longest
// match met on the way (the earlier node wins a tie). A full-length match
// takes the node's place.
void CLZSS::InsertNode(int r) {
  // Starting positive sends the first step to the root's right child, the only slot a tree root
  // uses.
  int cmp = 1;
  const uint8_t* key = &ring_[r];
  int p = kWindowSize + 1 + key[0];
  right_[r] = left_[r] = kNone;
  match_length_ = 0;
  for (;;) {
    if (cmp >= 0) {
      if (right_[p] == kNone) {
        right_[p] = r;
        parent_[r] = p;
        return;
      }
      p = right_[p];
    } else {
      if (left_[p] == kNone) {
        left_[p] = r;
        parent_[r] = p;
        return;
      }
      p = left_[p];
    }
    int i = 1;
    for (; i < kMaxMatch; ++i) {
      // key reads up to 17 bytes past r. The mirrored copy after the window's end keeps that read
      // contiguous when r is near the wrap.
      cmp = key[i] - ring_[p + i];
      if (cmp != 0) break;
    }
    // Only a strictly longer match replaces the one found, so on a tie the node met first wins.
    if (i > match_length_) {
      match_position_ = p;
      match_length_ = i;
      if (i >= kMaxMatch) break;
    }
  }
  // A full 18-byte match makes r take p's place, with p's parent and children, and p leaves the
  // tree. An empty child is kNone, whose parent_ slot (index 4,096) is a spare entry, so these
  // writes stay in the array.
  parent_[r] = parent_[p];
  left_[r] = left_[p];
  right_[r] = right_[p];
  parent_[left_[p]] = r;
  parent_[right_[p]] = r;
  if (right_[parent_[p]] == p) right_[parent_[p]] = r;
  else left_[parent_[p]] = r;
  parent_[p] = kNone;
}

// A node with two children is replaced by the rightmost node of its left subtree.
void CLZSS::DeleteNode(int p) {
  if (parent_[p] == kNone) return;
  int q;
  if (right_[p] == kNone) {
    q = left_[p];
  } else if (left_[p] == kNone) {
    q = right_[p];
  } else {
    q = left_[p];
    if (right_[q] != kNone) {
      do {
        q = right_[q];
      } while (right_[q] != kNone);
      right_[parent_[q]] = left_[q];
      parent_[left_[q]] = parent_[q];
      left_[q] = left_[p];
      parent_[left_[p]] = q;
    }
    right_[q] = right_[p];
    parent_[right_[p]] = q;
  }
  parent_[q] = parent_[p];
  if (right_[parent_[p]] == p) right_[parent_[p]] = q;
  else left_[parent_[p]] = q;
  parent_[p] = kNone;
}

int CLZSS::Encode(const char* source, char*& output, uint32_t source_length, uint32_t& output_length,
                  bool allocate) {
  output_length = 0;
  // Sources this short are refused. For longer ones the output must stay below source_length - 8;
  // a 100-byte source must encode in under 92 bytes.
  if (source_length <= 16) {
    if (allocate) output = nullptr;
    return 1;
  }
  const uint32_t limit = source_length - 8;
  if (allocate) output = new char[limit];
  const auto fail = [&] {
    if (allocate) {
      delete[] output;
      output = nullptr;
    }
    return 1;
  };

  InitTrees();
  // A zeroed window, as Decode starts with, lets early references point into the zeros before
  // kStartIndex.
  std::memset(ring_, 0, sizeof ring_);
  uint32_t next = 0;  // next source byte to take into the window
  int s = 0;
  int r = kStartIndex;
  int length = 0;
  for (; length < kMaxMatch && next < source_length; ++length) ring_[r + length] = static_cast<uint8_t>(source[next++]);
  // The 18 zero positions before r are indexed, so a leading run of zeros can match them.
  for (int i = 1; i <= kMaxMatch; ++i) InsertNode(r - i);
  InsertNode(r);

  uint8_t group[17];
  group[0] = 0;
  int group_size = 1;
  uint8_t mask = 1;
  const auto flush_group = [&] {
    output_length += static_cast<uint32_t>(group_size);
    if (output_length >= limit) return false;
    std::memcpy(output + output_length - group_size, group, static_cast<size_t>(group_size));
    return true;
  };

  do {
    // Near the end of the input, a match cannot exceed the lookahead that is left.
    if (match_length_ > length) match_length_ = length;
    if (match_length_ <= kThreshold) {
      match_length_ = 1;
      group[0] |= mask;
      group[group_size++] = ring_[r];
    } else {
      // For example, position 0x123 with length 5 is written as A = 0x23, B = 0x12.
      group[group_size++] = static_cast<uint8_t>(match_position_);
      group[group_size++] =
          static_cast<uint8_t>(((match_position_ >> 4) & 0xF0) | (match_length_ - (kThreshold + 1)));
    }
    mask = static_cast<uint8_t>(mask << 1);
    // After eight items the mask shifts out to zero, and the group of up to 17 bytes is flushed.
    if (mask == 0) {
      if (!flush_group()) return fail();
      group[0] = 0;
      group_size = 1;
      mask = 1;
    }
    const int covered = match_length_;
    int i = 0;
    // Each covered byte replaces the oldest position s in the trees. The first 17 positions are
    // also copied past the window's end.
    for (; i < covered && next < source_length; ++i) {
      DeleteNode(s);
      const uint8_t c = static_cast<uint8_t>(source[next++]);
      ring_[s] = c;
      if (s < kMaxMatch - 1) ring_[s + kWindowSize] = c;
      s = (s + 1) & (kWindowSize - 1);
      r = (r + 1) & (kWindowSize - 1);
      InsertNode(r);
    }
    // Once the input is exhausted the lookahead shrinks instead, and length reaching zero ends the
    // loop.
    for (; i < covered; ++i) {
      DeleteNode(s);
      s = (s + 1) & (kWindowSize - 1);
      r = (r + 1) & (kWindowSize - 1);
      if (--length != 0) InsertNode(r);
    }
  } while (length > 0);

  if (group_size > 1 && !flush_group()) return fail();
  return 0;
}

int CLZSS::Decode(const char* stream, size_t stream_length, char*& output, uint32_t decoded_length,
                  bool allocate) {
  if (decoded_length == 0) {
    if (allocate) output = nullptr;
    return 1;
  }
  if (allocate) output = new char[decoded_length];
  std::memset(ring_, 0, sizeof ring_);
  int r = kStartIndex;
  uint32_t produced = 0;
  size_t in = 0;
  // Each flag byte is loaded with ones in bits 8-15. After eight shifts bit 8 is clear, which
  // triggers loading the next flag byte.
  unsigned flags = 0;  // the group's flag bits, with a guard bit above them
  const auto put = [&](uint8_t c) {
    output[produced++] = static_cast<char>(c);
    ring_[r] = c;
    r = (r + 1) & (kWindowSize - 1);
  };
  while (produced < decoded_length) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (in >= stream_length) break;
      flags = static_cast<uint8_t>(stream[in++]) | 0xFF00u;
    }
    if (flags & 1) {
      if (in >= stream_length) break;
      put(static_cast<uint8_t>(stream[in++]));
    } else {
      // A truncated stream stops the loop, and the shortfall is reported as 2.
      if (in + 2 > stream_length) break;
      const int a = static_cast<uint8_t>(stream[in]);
      const int b = static_cast<uint8_t>(stream[in + 1]);
      in += 2;
      const int position = a | ((b & 0xF0) << 4);
      const int count = (b & 0x0F) + kThreshold + 1;
      // Bytes are copied one at a time through the window, so a reference just behind r repeats
      // bytes as it copies.
      for (int k = 0; k < count && produced < decoded_length; ++k) put(ring_[(position + k) & (kWindowSize - 1)]);
    }
  }
  if (produced < decoded_length) {
    if (allocate) {
      delete[] output;
      output = nullptr;
    }
    return 2;
  }
  return 0;
}

namespace {

// The element at the buffer's current index, checked to have room for
// count bytes; throws OKR::CIndexOutOfBoundsException when it has not.
char* RoomAt(const counted_ptr<char>& buffer, uint32_t count) {
  char* start = buffer.At(0);
  // Called only for its bounds check on the last byte needed.
  if (count > 0) buffer.At(static_cast<int32_t>(count - 1));
  return start;
}

}  // namespace

int CLZSS::DecodeToBuffer(const char* stream, size_t stream_length, counted_ptr<char>& buffer,
                          uint32_t decoded_length) {
  if (!buffer.IsNull()) {
    char* output = RoomAt(buffer, decoded_length);
    return Decode(stream, stream_length, output, decoded_length, false);
  }
  char* output = nullptr;
  const int result = Decode(stream, stream_length, output, decoded_length, true);
  // On success the buffer takes the new array. On failure Decode has already freed it.
  if (result == 0) buffer.Reset(output, true, decoded_length, true, nullptr);
  return result;
}

int CLZSS::EncodeToBuffer(const char* source, counted_ptr<char>& buffer, uint32_t source_length,
                          uint32_t& output_length) {
  if (!buffer.IsNull()) {
    // Tested here before RoomAt, because source_length - 8 would wrap around for a source under 8
    // bytes.
    if (source_length <= 16) {
      output_length = 0;
      return 1;
    }
    char* output = RoomAt(buffer, source_length - 8);
    return Encode(source, output, source_length, output_length, false);
  }
  char* output = nullptr;
  const int result = Encode(source, output, source_length, output_length, true);
  if (result == 0) buffer.Reset(output, true, output_length, true, nullptr);
  return result;
}

}  // namespace tamskGameSDK3rd
