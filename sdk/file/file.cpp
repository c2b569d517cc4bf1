/*
 * CFile holds either an open stream for writing through Open and Printf, or a whole content buffer
 * with a read position for the line, quoted and raw readers. ReadDirect looks for a name first
 * among memory blocks, then as a plain file, then as an archive member, and Adopt installs
 * whichever buffer it gets. A tagged file keeps its tag bytes in the buffer, with the rest
 * transformed, and GetMemory and GetSize skip ContentStart() bytes from its start. Close resets
 * every field and deletes a file made by CreateTemporary. Whole-file writes go through
 * WriteFileAtomically, whose codes are folded into fewer ones.
 */
#include "sdk/file/file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/files/file_system.h"
#include "sdk/core/error_log.h"
#include "sdk/file/archive_format.h"
#include "sdk/file/archive_reader.h"
#include "sdk/file/atomic_file.h"
#include "sdk/file/data_folder.h"
#include "sdk/file/file_operations.h"
#include "sdk/file/file_path.h"
#include "sdk/file/memory_block.h"
#include "sdk/file/shift_jis.h"

namespace tamskGameSDK3rd {
namespace {

bool StartsWithTag(const char* data, size_t size) {
  return size >= archive::kTagSize && std::memcmp(data, archive::kTag, archive::kTagSize) == 0;
}

void TransformTagged(char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>(archive::TransformTagged(static_cast<uint8_t>(bytes[i])));
  }
}

// Copies text into a buffer of the given capacity, cut so that no
// double-byte character is split, zero-terminated.
void CopyBounded(const std::string& text, char* buffer, int capacity) {
  // A capacity of 0 or less writes nothing, not even the terminating zero.
  if (capacity <= 0) return;
  size_t length = 0;
  const size_t room = static_cast<size_t>(capacity) - 1;
  while (length < text.size()) {
    // With capacity 4 (room 3) and "ab" followed by a double-byte character, length goes 1, then
    // 2, then 4 > 3 stops, so "ab" is copied.
    const size_t next = length + ShiftJISCharLength(text, length);
    if (next > room) break;
    length = next;
  }
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace

// Every LF gains a CR in front, even one already preceded by a CR.
std::string ToTextFileBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

CFile::~CFile() { Close(); }

// Only the buffer and position are set; tagged_, memory_block_ and from_archive_ are left for the
// caller to set after this call.
void CFile::Adopt(std::unique_ptr<char[]> buffer, uint32_t size, size_t position) {
  owned_ = std::move(buffer);
  data_ = owned_.get();
  size_ = size;
  position_ = position;
  has_position_ = true;
}

int CFile::Open(const std::string& name, const std::string& mode) {
  Close();
  const std::string full_path = MakeFullPath(name);
  stream_ = platform::OpenFile(full_path, mode.c_str());
  if (stream_ == nullptr) return 1;
  name_ = full_path;
  return 0;
}

int CFile::Write(const std::string& name, const void* data, uint32_t size) {
  const int result = WriteFileAtomically(name, data, size);
  // Open's 1 and Commit's -1 and 2 pass through unchanged; Commit's 3, 4 and 5 (flush, close,
  // rename) all become 3.
  return result <= 2 ? result : 3;
}

int CFile::Printf(const std::string& text) {
  if (stream_ == nullptr) return -1;
  return std::fprintf(stream_, "%s", text.c_str()) < 0 ? 1 : 0;
}

// With a stream open only the stream is closed and fclose's result answered; the buffer fields are
// reset only by a call made with no stream.
int CFile::Close() {
  if (stream_ != nullptr) {
    const int result = std::fclose(stream_);
    stream_ = nullptr;
    return result;
  }
  owned_.reset();
  data_ = nullptr;
  size_ = 0;
  position_ = 0;
  has_position_ = false;
  memory_block_ = false;
  from_archive_ = false;
  // A failed read after a tagged one must not present null + 4 and a
  // size of -4.
  tagged_ = false;
  // name_ still holds the temporary file's path here, so it is cleared only after the deletion.
  if (temporary_) {
    temporary_ = false;
    Delete(name_);
  }
  name_.clear();
  return 0;
}

int CFile::Read(const std::string& name) { return ReadDirect(name); }

int CFile::ReadDirect(const std::string& name) {
  // An empty name returns before Close, so the previous content stays readable.
  if (name.empty()) return -1;
  Close();
  name_ = name;

  // The block is borrowed: data_ points into it while owned_ stays empty, so Close never frees it.
  if (IsMemoryBlockName(name)) {
    char* block = nullptr;
    uint32_t size = 0;
    if (!FindMemoryBlock(name, block, size)) return 6;
    data_ = block;
    size_ = size;
    position_ = 0;
    has_position_ = true;
    memory_block_ = true;
    return 0;
  }

  const std::string full_path = MakeFullPath(name);
  // A plain file wins over any archive member; one that leads out of the data folder is logged and
  // the archives are tried instead.
  if (FILE* file = platform::OpenFile(full_path, "rb")) {
    if (!LeadsOutOfDataFolder(full_path, GetCurrentDir())) return ReadPlainFile(file);
    CErrorLog::GetInstance().Out("CFile::ReadDirect %sはデータフォルダの外を指すリンクなので読まない",
                                 HostPathText(full_path).c_str());
    std::fclose(file);
  }

  std::unique_ptr<char[]> member;
  uint32_t size = 0;
  const int result = ReadArchiveMember(full_path, member, size);
  if (result == 1 || result == 7) return result;  // name kept
  // Close here also clears name_, unlike the 1 and 7 returns above.
  if (result != 0) {
    Close();
    return result;
  }
  Adopt(std::move(member), size, 0);
  from_archive_ = true;
  return 0;
}

int CFile::ReadPlainFile(FILE* file) {
  const std::optional<uint64_t> file_size = platform::GetFileSize(file);
  if (!file_size) {
    std::fclose(file);
    Close();
    return 2;
  }
  // Content sizes are 32-bit, with room for the terminating zero.
  std::unique_ptr<char[]> buffer(*file_size < UINT32_MAX ? new (std::nothrow) char[*file_size + 1] : nullptr);
  if (!buffer) {
    std::fclose(file);
    Close();
    return 3;
  }
  const uint32_t size = static_cast<uint32_t>(*file_size);
  // The terminating zero is written before the read, so it is present whatever the file holds.
  buffer[size] = '\0';
  if (std::fread(buffer.get(), 1, size, file) != size) {
    std::fclose(file);
    Close();
    return 4;
  }
  if (std::fclose(file) != 0) {
    Close();
    return 5;
  }
  // A tagged file's bytes after the tag are transformed in place and reading starts past the tag;
  // tagged_ is set after Adopt, which leaves it alone.
  const bool tagged = StartsWithTag(buffer.get(), size);
  if (tagged) TransformTagged(buffer.get() + archive::kTagSize, size - archive::kTagSize);
  Adopt(std::move(buffer), size, tagged ? archive::kTagSize : 0);
  tagged_ = tagged;
  return 0;
}

std::string CFile::GetFileName() { return GetPathFileName(name_); }

std::string CFile::GetExtension() { return GetPathExtension(name_); }

char* CFile::GetMemory() { return data_ == nullptr ? nullptr : data_ + ContentStart(); }

uint32_t CFile::GetSize() { return data_ == nullptr ? 0 : size_ - static_cast<uint32_t>(ContentStart()); }

// Only CR followed by LF ends a line; a lone LF or CR stays inside it, and with no CRLF left the
// line runs to the end of the data.
size_t CFile::LineEnd() const {
  for (size_t i = position_; i + 1 < size_; ++i) {
    if (data_[i] == '\r' && data_[i + 1] == '\n') return i;
  }
  return size_;
}

int CFile::ReadLine(std::string& line) {
  if (!has_position_) return 3;
  if (position_ >= size_) return 1;
  const size_t end = LineEnd();
  line.assign(data_ + position_, end - position_);
  // For "ab\r\ncd" (size 6) the first call leaves position 4 and the second 8, past the size, so a
  // third returns 1.
  position_ = end + 2;
  return 0;
}

int CFile::ReadLine(char* buffer, int capacity) {
  if (!has_position_) return 3;
  if (position_ >= size_) return 1;
  if (capacity <= 0) return 2;
  const size_t end = LineEnd();
  const size_t room = static_cast<size_t>(capacity) - 1;
  const size_t length = end - position_;
  // A line that does not fit comes in pieces: capacity 4 and "abcdef" give "abc" with 2, then
  // "def" with 0.
  if (length > room) {
    std::memcpy(buffer, data_ + position_, room);
    buffer[room] = '\0';
    position_ += room;
    return 2;
  }
  std::memcpy(buffer, data_ + position_, length);
  buffer[length] = '\0';
  position_ = end + 2;
  return 0;
}

// An item starts with a quote and runs over as many lines as it takes to end in one, joined by LF:
// the lines "ab and cd" give ab LF cd.
int CFile::ReadQuoted(char* buffer, int capacity) {
  // The buffer is emptied first, so a return of 1 leaves an empty string in it.
  if (capacity > 0) buffer[0] = '\0';
  std::string line;
  if (ReadLine(line) != 0 || line == "\"END\"") return 1;
  std::string item = line.empty() ? line : line.substr(1);  // without the opening quote
  while (item.empty() || item.back() != '"') {
    if (ReadLine(line) != 0) return 1;
    item += '\n';
    item += line;
  }
  item.pop_back();  // the closing quote
  CopyBounded(item, buffer, capacity);
  return 0;
}

char* CFile::Rewind() {
  if (data_ != nullptr) {
    position_ = ContentStart();
    has_position_ = true;
  }
  return GetMemory();
}

int CFile::ReadData(void* destination, uint32_t count) {
  if (!has_position_) return 2;
  // The count must fit in what remains: size 10, position 8 and count 3 answer 1; at the end even
  // a count of 0 is refused.
  if (position_ >= size_ || count > size_ - position_) return 1;
  std::memcpy(destination, data_ + position_, count);
  position_ += count;
  return 0;
}

int CFile::Save(const std::string& name) { return Write(name, GetMemory(), GetSize()); }

int CFile::Encode() {
  // Content already tagged, or whose unread bytes start with the tag, is not tagged a second time.
  if (tagged_ || (has_position_ && position_ < size_ && StartsWithTag(data_ + position_, size_ - position_))) {
    return 1;
  }
  // The whole buffer from its start is copied before Close, which may free it; the new image is
  // the tag, the transformed bytes and a zero, read from position 0.
  const uint32_t size = data_ == nullptr ? 0 : size_;
  std::unique_ptr<char[]> image(new char[size_t{size} + archive::kTagSize + 1]);
  std::memcpy(image.get(), archive::kTag, archive::kTagSize);
  if (size > 0) std::memcpy(image.get() + archive::kTagSize, data_, size);
  TransformTagged(image.get() + archive::kTagSize, size);
  image[size + archive::kTagSize] = '\0';
  Close();
  Adopt(std::move(image), size + static_cast<uint32_t>(archive::kTagSize), 0);
  return 0;
}

int CFile::Delete(const std::string& name) {
  if (name.empty()) return -1;
  return platform::DeleteFile(MakeFullPath(name)) ? 0 : 1;
}

int CFile::CreateTemporary(bool force) {
  if (data_ == nullptr && !force) return 1;
  // A plain file is already on disk; everything else (a memory block, an
  // archive member, forced content) goes to a new temporary file.
  if (!force && !memory_block_ && !from_archive_) {
    const std::string name = name_;
    Close();
    name_ = name;
    return 0;
  }
  std::string path;
  FILE* file = platform::CreateTemporaryFile(kTemporaryFilePrefix, &path);
  if (file == nullptr) return 2;
  const uint32_t size = GetSize();
  // Empty content, including forced content with no data, skips fwrite and leaves an empty file.
  const bool written = (size == 0 || std::fwrite(GetMemory(), 1, size, file) == size);
  if (std::fclose(file) != 0 || !written) {
    platform::DeleteFile(path);
    return 2;
  }
  // temporary_ and name_ are set after Close, which would otherwise clear them and delete the new
  // file.
  Close();
  temporary_ = true;
  name_ = path;
  return 0;
}

int CFile::ReadToVector(const std::string& name, std::vector<uint8_t>& bytes) {
  const int result = Read(name);
  // On failure the vector is left as it was.
  if (result == 0) {
    const auto* memory = reinterpret_cast<const uint8_t*>(GetMemory());
    bytes.assign(memory, memory + GetSize());
  }
  return result;
}

int CFile::WriteLines(const std::string& name, const std::vector<std::string>& lines) {
  std::string text;
  // Lines are joined with nothing between them, so each must carry its own LF; every LF becomes
  // CRLF.
  for (const std::string& line : lines) text += line;
  const std::string bytes = ToTextFileBytes(text);
  const int result = WriteFileAtomically(name, bytes.data(), bytes.size());
  // Open's 1 and Commit's -1 pass through unchanged; Commit's 2 to 5 all become 2.
  return result <= 1 ? result : 2;
}

int CFile::WriteVector(const std::string& name, const std::vector<uint8_t>& bytes) {
  // The vector's size is cut to 32 bits.
  return Write(name, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace tamskGameSDK3rd
