/*
 * Packs a folder's files into one archive image. PackFolder walks the folder, turns each relative
 * path into a backslash-separated Shift_JIS name and reads the file's bytes, then hands them to
 * BuildArchive. BuildArchive sorts and checks the names, then lays out a header, each member's
 * data in name order, a name table and an entry table of offset and size words. The data runs and
 * both tables are scrambled, and the header words pass through a keystream before they are
 * written.
 */
#include "data/packer/archive_packer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/files/code_page.h"
#include "platform/files/file_system.h"
#include "sdk/file/atomic_file.h"
#include "sdk/file/archive_format.h"
#include "sdk/file/shift_jis.h"
#include "sdk/file/zlib_buffer.h"

namespace kvdpack {
namespace {

namespace archive = tamskGameSDK3rd::archive;

// Writes value little-endian into the four bytes from at; the string is indexed, not grown, so the
// caller must already have made room.
void PutWord(std::string& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(value >> (8 * i));
}

void AppendWord(std::string& out, uint32_t value) {
  out.append(4, '\0');
  PutWord(out, out.size() - 4, value);
}

uint8_t* Bytes(std::string& s, size_t at = 0) { return reinterpret_cast<uint8_t*>(s.data() + at); }

// True only when the text after the last dot equals the compressed extension, and that dot lies
// after the last backslash; a dot inside a folder name, as in "d.x\\f", does not count.
bool IsCompressedText(const std::string& name) {
  const size_t dot = name.rfind('.');
  const size_t separator = name.rfind('\\');
  return dot != std::string::npos && (separator == std::string::npos || dot > separator) &&
         name.compare(dot + 1, std::string::npos, archive::kCompressedExtension) == 0;
}

std::string CheckName(const std::string& name) {
  if (name.empty()) return "empty member name";
  if (name.size() > archive::kMaxNameLength) return "member name longer than 1023 bytes: " + name;
  // The string is built with length 3 so that the NUL is part of the set; a plain literal would
  // end before it.
  if (name.find_first_of(std::string("\0\t\n", 3)) != std::string::npos) return "member name holds NUL, TAB or LF";
  // The reader resolves ".." before it looks a name up, so such a member
  // could never be read; nor may a name reach outside its archive's folder.
  size_t start = 0;
  // Steps one Shift_JIS character at a time, so a trail byte equal to a backslash is not taken for
  // a separator; i also reaches name.size(), so the last segment is checked too.
  for (size_t i = 0; i <= name.size(); i += i < name.size() ? tamskGameSDK3rd::ShiftJISCharLength(name, i) : 1) {
    if (i < name.size() && name[i] != '\\') continue;
    // Matches only a segment that is exactly "..": "a\\..\\b" fails, but "..a" passes.
    if (name.compare(start, i - start, "..") == 0) return "member name holds a \"..\" folder: " + name;
    start = i + 1;
  }
  return {};
}

// A seed that depends only on the names, so that the same folder always
// packs to the same bytes.
uint32_t SeedOf(const std::string& names) {
  // The 32-bit FNV-1a hash of the bytes.
  uint32_t hash = 2166136261u;
  for (const char c : names) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return hash;
}

}  // namespace

bool BuildArchive(std::vector<Member> members, std::string& image, std::string& error) {
  // Sorting makes the output independent of the input order and puts equal names side by side, so
  // one pass over neighbours finds repeats.
  std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.name < b.name; });
  for (size_t i = 0; i < members.size(); ++i) {
    // On success, error is left empty by the last check.
    if (error = CheckName(members[i].name); !error.empty()) return false;
    if (i > 0 && members[i].name == members[i - 1].name) {
      error = "member name occurs twice: " + members[i].name;
      return false;
    }
  }

  // Reserves the header's bytes, so the first member's data starts at kHeaderSize; they are filled
  // in once the table sizes are known.
  image.assign(archive::kHeaderSize, '\0');
  std::string names, entries;
  for (Member& member : members) {
    std::string stored = std::move(member.data);
    if (IsCompressedText(member.name)) {
      size_t size = 0;
      const std::unique_ptr<char[]> packed = tamskGameSDK3rd::DeflateBuffer(size, stored.data(), stored.size());
      if (!packed) {
        error = "cannot compress " + member.name;
        return false;
      }
      stored.assign(packed.get(), size);
    }
    // Offsets and sizes are stored as 32-bit words, so the check must come before the narrowing
    // cast; image.size() is this member's offset.
    if (image.size() + stored.size() > UINT32_MAX) {
      error = "archive would exceed 4 GiB";
      return false;
    }
    const uint32_t size = static_cast<uint32_t>(stored.size());
    archive::ScrambleRun(Bytes(stored), std::min<size_t>(size, archive::kScrambledHead), size);
    // Each entry is this offset, then the stored size.
    AppendWord(entries, static_cast<uint32_t>(image.size()));
    AppendWord(entries, size);
    image += stored;
    names += member.name;
    names += archive::kNameEnd;
  }
  names += archive::kTableEnd;

  const uint32_t seed = SeedOf(names);
  uint32_t words[archive::kHeaderWords] = {};
  words[0] = 0x3144564B;  // "KVD1", for people looking at the file; never read
  words[2] = seed;
  // Word 3 is where the name table starts, word 5 where the entry table starts, and words 4 and 6
  // are their lengths; word 1 stays zero.
  words[3] = static_cast<uint32_t>(image.size());
  words[4] = static_cast<uint32_t>(names.size());
  words[5] = static_cast<uint32_t>(image.size() + names.size());
  words[6] = static_cast<uint32_t>(entries.size());
  if (image.size() + names.size() + entries.size() > UINT32_MAX) {
    error = "archive would exceed 4 GiB";
    return false;
  }
  archive::ApplyHeaderKeystream(words);
  for (size_t i = 0; i < archive::kHeaderWords; ++i) PutWord(image, 4 * i, words[i]);

  // The tables are scrambled over their whole length, unlike member data.
  archive::ScrambleRun(Bytes(names), names.size(), static_cast<uint32_t>(names.size()));
  archive::ScrambleRun(Bytes(entries), entries.size(), static_cast<uint32_t>(entries.size()));
  image += names;
  image += entries;
  return true;
}

bool PackFolder(const std::filesystem::path& folder, const std::filesystem::path& archive_path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    error = "not a folder: " + folder.string();
    return false;
  }
  std::vector<Member> members;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // A link would pack whatever it points to, inside the folder or not.
    if (it->is_symlink()) {
      error = "symbolic link in the folder: " + it->path().string();
      return false;
    }
    if (!it->is_regular_file()) continue;
    // generic_string gives '/' separators, which become backslashes below.
    const std::string relative = it->path().lexically_relative(folder).generic_string();
    std::string name = platform::Utf8ToShiftJis(relative);
    // A character with no Shift_JIS form would not survive the round trip, so the name would come
    // back different.
    if (platform::ShiftJisToUtf8(name) != relative) {
      error = "file name has no Shift_JIS form: " + relative;
      return false;
    }
    std::replace(name.begin(), name.end(), '/', '\\');
    std::ifstream in(it->path(), std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading to the end sets only eofbit, which is not an error; a file that cannot be opened
    // leaves failbit without eofbit.
    if (!in.good() && !in.eof()) {
      error = "cannot read " + it->path().string();
      return false;
    }
    members.push_back({std::move(name), std::move(data)});
  }
  // The error code may come from starting the walk or from any step of it.
  if (ec) {
    error = "cannot list " + folder.string() + ": " + ec.message();
    return false;
  }
  std::string image;
  if (!BuildArchive(std::move(members), image, error)) return false;
  // In place of any archive already there, which stays whole if this fails.
  const std::string target = platform::FromHostPath(fs::absolute(archive_path, ec).string());
  if (ec || tamskGameSDK3rd::WriteFileAtomically(target, image.data(), image.size()) != 0) {
    error = "cannot write " + archive_path.string();
    return false;
  }
  return true;
}

}  // namespace kvdpack
