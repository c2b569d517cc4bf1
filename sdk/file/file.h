// CFile: the one object through which the SDK reads its data. A read takes
// a name and leaves the whole content in memory: a registered memory block
// ("!<address>,<size>"), a plain file (relative to the SDK current directory
// or absolute), or, when no plain file exists, a member of a packed archive.
// A plain file below the SDK current directory whose links lead out of it
// counts as none, as such an archive does (see data_folder.h).
// The object also writes whole files, writes text through a stream, deletes
// files and puts content into a temporary file for consumers that need a
// real path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tamskGameSDK3rd {

// The bytes that a text-mode write stores for the text: each LF after a CR.
std::string ToTextFileBytes(std::string_view text);

class IFile {
 public:
  virtual int Open(const std::string& name, const std::string& mode) = 0;
  virtual int Write(const std::string& name, const void* data, uint32_t size) = 0;
  virtual int Printf(const std::string& text) = 0;
  virtual int Close() = 0;
  virtual FILE* GetFilePointer() = 0;
  virtual int Read(const std::string& name) = 0;
  virtual std::string GetName() = 0;
  virtual std::string GetFileName() = 0;
  virtual std::string GetExtension() = 0;
  virtual char* GetMemory() = 0;
  virtual uint32_t GetSize() = 0;
  virtual int ReadLine(std::string& line) = 0;
  virtual int ReadLine(char* buffer, int capacity) = 0;
  virtual int ReadQuoted(char* buffer, int capacity) = 0;
  virtual char* Rewind() = 0;
  virtual int ReadData(void* destination, uint32_t count) = 0;
  virtual int Save(const std::string& name) = 0;
  virtual int Encode() = 0;
  virtual int Delete(const std::string& name) = 0;
  virtual int CreateTemporary(bool force) = 0;
  virtual int ReadToVector(const std::string& name, std::vector<uint8_t>& bytes) = 0;
  virtual int WriteLines(const std::string& name, const std::vector<std::string>& lines) = 0;
  virtual int WriteVector(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
  virtual ~IFile() = default;
};

class CFile : public IFile {
 public:
  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  ~CFile() override;

  // Closes, then opens the full path with the stdio mode: 0 opened, 1 not.
  int Open(const std::string& name, const std::string& mode) override;
  // Writes the bytes in place of the file at the full path, which keeps its
  // old content whole on any failure: 0 ok, 1 no new file could be made,
  // 2 write failed, 3 flushing, closing or the replacement failed. The
  // object is untouched.
  int Write(const std::string& name, const void* data, uint32_t size) override;
  // Writes the text to the open stream: 0 ok, 1 failed, -1 no stream.
  int Printf(const std::string& text) override;
  // In stream mode closes the stream (keeping data and name) and returns
  // fclose's result; otherwise releases the content, deletes a temporary
  // file, forgets the name and returns 0.
  int Close() override;
  FILE* GetFilePointer() override { return stream_; }
  // ReadDirect; see its result codes.
  int Read(const std::string& name) override;
  std::string GetName() override { return name_; }
  std::string GetFileName() override;
  std::string GetExtension() override;
  // The content, without the tag of a TPK1 file.
  char* GetMemory() override;
  uint32_t GetSize() override;
  // Lines end only at CR LF. 0 line read, 1 at the end, 3 nothing read.
  int ReadLine(std::string& line) override;
  // At most capacity - 1 bytes, zero-terminated; 2 when the line goes on
  // (the rest comes with the next call).
  int ReadLine(char* buffer, int capacity) override;
  // The next item of a quoted list: it opens with a double quote, may span
  // lines (joined by LF) and closes with one; the line "END" in quotes ends
  // the list. 0 item read (cut to capacity - 1 bytes), 1 end of list or data.
  int ReadQuoted(char* buffer, int capacity) override;
  char* Rewind() override;
  // Copies count bytes at the position: 0 ok, 1 fewer than count remain
  // (nothing copied), 2 nothing read.
  int ReadData(void* destination, uint32_t count) override;
  int Save(const std::string& name) override;
  // Turns the content into TPK1 form: 0 done, 1 already tagged.
  int Encode() override;
  // -1 empty name, 0 deleted, 1 failed.
  int Delete(const std::string& name) override;
  // Makes the content reachable as a file on disk: 0 done, 1 no content and
  // not forced, 2 no temporary file could be made or written.
  int CreateTemporary(bool force) override;
  int ReadToVector(const std::string& name, std::vector<uint8_t>& bytes) override;
  // Writes the strings as a text file (LF written as CR LF) in place of the
  // file at the full path, as Write does: 0 ok, 1 not created, 2 failed.
  int WriteLines(const std::string& name, const std::vector<std::string>& lines) override;
  int WriteVector(const std::string& name, const std::vector<uint8_t>& bytes) override;

  // Reads the content of a name into memory:
  // -1 empty name (nothing changes); 0 read; 1 no plain file and no archive
  // member; 2 the file's size is unreadable; 3 no memory; 4 reading (or
  // inflating) failed; 5 closing the file failed; 6 a "!" name that is no
  // registered memory block; 7 no plain file, and no archive member where
  // an archive on the way is damaged (the error log names it). After 1 and
  // 7 the object is empty and keeps the name.
  int ReadDirect(const std::string& name);

 private:
  // Takes a buffer of size + 1 bytes as the content.
  void Adopt(std::unique_ptr<char[]> buffer, uint32_t size, size_t position);
  int ReadPlainFile(FILE* file);
  size_t ContentStart() const { return tagged_ ? 4 : 0; }
  // Finds the end of the line at the position: the offset of its CR LF, or
  // the size.
  size_t LineEnd() const;

  FILE* stream_ = nullptr;
  char* data_ = nullptr;
  std::unique_ptr<char[]> owned_;  // data_ when the content is ours
  uint32_t size_ = 0;
  size_t position_ = 0;  // may lie up to 2 bytes past the end
  bool has_position_ = false;
  std::string name_;
  bool tagged_ = false;
  bool temporary_ = false;
  bool memory_block_ = false;
  bool from_archive_ = false;
};

}  // namespace tamskGameSDK3rd
