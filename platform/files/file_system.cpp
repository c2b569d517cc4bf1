#include "platform/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/code_page.h"
#include "platform/files/folder_listing.h"
#include "platform/files/kept_folder_walks.h"
#include "platform/files/user_data_home.h"

namespace platform {
namespace {

constexpr char kDriveRootFolder[] = "/korvane_puzzle/drives/";
static_assert(kMaxPathLength + 1 == PATH_MAX);

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Splits a Shift_JIS path at its separators; a separator byte that is the
// second byte of a double-byte character stays in its name.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < path.size()) {
      parts.back() += c;
      parts.back() += path[++i];
    } else if (IsSeparator(c)) {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

std::string ToUtf8Name(const std::string& sjis) { return IsAscii(sjis) ? sjis : ShiftJisToUtf8(sjis); }

bool Exists(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0;
}

// Appends a name to a path in place, with one separator between them.
void Append(std::string& path, const std::string& name) {
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
}

// A walk down names from a base, as far as it has come: what it took (see
// FolderWalk) and the folder it stands in (an open descriptor; -1 when the
// last name taken is no folder or the base does not open).
struct OpenWalk {
  FolderWalk done;
  int folder = -1;
};

int OpenFolder(const std::string& path) {
  return open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Walks on down names[done.taken, end), taking each in its exact case when it
// exists and otherwise the entry that matches it case-insensitively, until a
// name is not found or is no folder. Each step looks in the folder reached by
// the last one, so that the walk costs one lookup per name, not one per name
// and level.
void WalkOn(OpenWalk& walk, const std::vector<std::string>& names, size_t end) {
  FolderWalk& done = walk.done;
  for (; done.taken < end && walk.folder >= 0; ++done.taken) {
    std::string name = names[done.taken];
    struct stat st;
    if (fstatat(walk.folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      name = FindInFolderIgnoringCase(walk.folder, names[done.taken]);
      if (name.empty()) break;
    }
    Append(done.path, name);
    const int next = openat(walk.folder, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    close(walk.folder);
    walk.folder = next;
    if (walk.folder >= 0) ++done.folders;
  }
}

// The walk down names[0, end) from the base. It starts below the longest
// leading run of names that are folders in their exact case, which it would
// take as they are; the run is found by halving, a few opens of whole paths
// instead of a few calls a level from the root of an absolute path.
OpenWalk Walk(const std::string& base, const std::vector<std::string>& names, size_t end) {
  const auto leading = [&](size_t count) {
    std::string path = base;
    for (size_t k = 0; k < count; ++k) Append(path, names[k]);
    return path;
  };
  OpenWalk walk{{base, 0, 0}, OpenFolder(base)};
  size_t missing = end + 1;
  while (walk.folder >= 0 && missing - walk.done.taken > 1) {
    const size_t middle = walk.done.taken + (missing - walk.done.taken) / 2;
    const int deeper = OpenFolder(leading(middle));
    if (deeper < 0) {
      missing = middle;
      continue;
    }
    close(walk.folder);
    walk.folder = deeper;
    walk.done.taken = walk.done.folders = middle;
  }
  walk.done.path = leading(walk.done.taken);
  WalkOn(walk, names, end);
  return walk;
}

// The walk down every name but the last that the calling thread keeps, or
// null; `key` receives what it is kept under (nothing outside a
// KeptFolderWalks, where no path pays for a key).
const FolderWalk* FindKeptFolders(const std::string& base, const std::vector<std::string>& names,
                                  std::string& key) {
  if (!KeepingFolderWalks()) return nullptr;
  key = base;
  for (size_t k = 0; k + 1 < names.size(); ++k) {
    key += '\0';
    key += names[k];
  }
  return FindKeptWalk(key);
}

// Whether the calling thread keeps a walk that shows that the folders of the
// names, as given, do not all exist.
bool FoldersKnownMissing(const std::string& base, const std::vector<std::string>& names) {
  std::string key;
  const FolderWalk* kept = names.empty() ? nullptr : FindKeptFolders(base, names, key);
  return kept != nullptr && kept->folders + 1 < names.size();
}

// The host path of the names from the base, each found as WalkOn finds it;
// the names from the first one not found on are kept as given.
// folders_found, when given, receives how many leading names were found as
// folders. Within a KeptFolderWalks the walk down the folders (every name but
// the last) is made once for each base and folders.
std::string ResolveCase(const std::string& base, const std::vector<std::string>& names,
                        size_t* folders_found = nullptr) {
  OpenWalk walk;
  if (names.empty() || !KeepingFolderWalks()) {
    walk = Walk(base, names, names.size());
  } else {
    std::string key;
    const FolderWalk* kept = FindKeptFolders(base, names, key);
    const size_t last = names.size() - 1;
    if (kept == nullptr) {
      OpenWalk folders = Walk(base, names, last);
      if (folders.folder >= 0) close(folders.folder);
      KeepWalk(key, folders.done);
      walk.done = std::move(folders.done);
    } else {
      walk.done = *kept;
    }
    if (walk.done.folders == last) {
      walk.folder = OpenFolder(walk.done.path);
      WalkOn(walk, names, names.size());
    }
  }
  if (walk.folder >= 0) close(walk.folder);
  if (folders_found != nullptr) *folders_found = walk.done.folders;
  std::string path = std::move(walk.done.path);
  for (size_t k = walk.done.taken; k < names.size(); ++k) Append(path, names[k]);
  return path;
}

// Symbolic links followed in one path before it counts as a loop (Linux's
// own limit).
constexpr int kMaxLinksFollowed = 40;

// The absolute path with every symbolic link on it followed, the last name's
// too, and "." and ".." resolved: where the path really leads. The names
// from the first one that does not exist (or cannot be looked at) on are
// kept as given. Nullopt when the links loop.
std::optional<std::string> FollowLinks(const std::string& host) {
  std::string resolved;
  if (host.empty() || host[0] != '/') {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) return std::nullopt;
    resolved = here;
    if (resolved == "/") resolved.clear();
  }
  // The names still to walk, the next one last.
  std::vector<std::string> pending;
  const auto push_path = [&pending](std::string_view path) {
    std::vector<std::string> names;
    for (size_t start = 0; start <= path.size();) {
      const size_t slash = std::min(path.find('/', start), path.size());
      names.emplace_back(path.substr(start, slash - start));
      start = slash + 1;
    }
    pending.insert(pending.end(), names.rbegin(), names.rend());
  };
  push_path(host);
  int links = 0;
  bool missing = false;
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      resolved.resize(resolved.rfind('/') == std::string::npos ? 0 : resolved.rfind('/'));
      continue;
    }
    const size_t before = resolved.size();
    resolved += '/';
    resolved += name;
    struct stat st;
    if (missing || lstat(resolved.c_str(), &st) != 0) {
      missing = true;
      continue;
    }
    if (!S_ISLNK(st.st_mode)) continue;
    if (++links > kMaxLinksFollowed) return std::nullopt;
    char target[PATH_MAX];
    const ssize_t length = readlink(resolved.c_str(), target, sizeof target - 1);
    if (length < 0) return std::nullopt;
    resolved.resize(target[0] == '/' ? 0 : before);
    push_path(std::string_view(target, static_cast<size_t>(length)));
  }
  return resolved.empty() ? "/" : resolved;
}

// Whether the host path, its links followed, is the folder or lies inside
// it (the folder's own links followed too).
bool LeadsInside(const std::string& host, const std::string& folder) {
  const std::optional<std::string> path = FollowLinks(host);
  const std::optional<std::string> inside = FollowLinks(folder);
  if (!path || !inside) return false;
  if (*inside == "/") return true;
  return path->compare(0, inside->size(), *inside) == 0 &&
         (path->size() == inside->size() || (*path)[inside->size()] == '/');
}

bool MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0700) == 0) NoteFolderChange();
    else if (errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

struct OpenMode {
  int flags = 0;
  bool text = true;
  std::string stdio;  // the mode without "b" and "t"
};

std::optional<OpenMode> ParseMode(const char* mode) {
  OpenMode parsed;
  bool plus = false, exclusive = false;
  for (const char* m = mode + 1; *m != '\0'; ++m) {
    if (*m == 'b') parsed.text = false;
    else if (*m == '+') plus = true;
    else if (*m == 'x') exclusive = true;
  }
  switch (mode[0]) {
    case 'r': parsed.flags = plus ? O_RDWR : O_RDONLY; break;
    case 'w': parsed.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': parsed.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: return std::nullopt;
  }
  if (exclusive) parsed.flags |= O_EXCL;
  parsed.stdio = std::string(1, mode[0]) + (plus ? "+" : "");
  return parsed;
}

// The C run-time's text mode over a descriptor: LF is written as CR LF and
// CR LF reads as LF.
struct TextStream {
  int fd;
  bool pending_cr = false;  // a CR read at the end of the last chunk
  int pushback = -1;        // a byte read after a lone CR, not yet given
};

ssize_t TextRead(void* cookie, char* buffer, size_t size) {
  auto* stream = static_cast<TextStream*>(cookie);
  size_t out = 0;
  while (out == 0 && size > 0) {
    if (stream->pushback >= 0) {
      buffer[out++] = static_cast<char>(stream->pushback);
      stream->pushback = -1;
      continue;
    }
    char raw[4096];
    const ssize_t got = read(stream->fd, raw, std::min(sizeof raw, size));
    if (got < 0) return -1;
    if (got == 0) {
      if (stream->pending_cr) {
        stream->pending_cr = false;
        buffer[out++] = '\r';
      }
      return static_cast<ssize_t>(out);
    }
    for (ssize_t i = 0; i < got; ++i) {
      const char c = raw[i];
      if (stream->pending_cr) {
        stream->pending_cr = false;
        if (c == '\n') {
          buffer[out++] = '\n';
          continue;
        }
        buffer[out++] = '\r';
      }
      if (c == '\r') {
        stream->pending_cr = true;
      } else if (out < size) {
        buffer[out++] = c;
      } else {
        stream->pushback = static_cast<unsigned char>(c);
      }
    }
  }
  return static_cast<ssize_t>(out);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t done = write(fd, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += done;
    size -= static_cast<size_t>(done);
  }
  return true;
}

ssize_t TextWrite(void* cookie, const char* data, size_t size) {
  auto* stream = static_cast<TextStream*>(cookie);
  std::string converted;
  converted.reserve(size + size / 16 + 2);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') converted += '\r';
    converted += data[i];
  }
  return WriteAll(stream->fd, converted.data(), converted.size()) ? static_cast<ssize_t>(size) : -1;
}

int TextSeek(void* cookie, off64_t* offset, int whence) {
  auto* stream = static_cast<TextStream*>(cookie);
  const off64_t at = lseek64(stream->fd, *offset, whence);
  if (at < 0) return -1;
  stream->pending_cr = false;
  stream->pushback = -1;
  *offset = at;
  return 0;
}

int TextClose(void* cookie) {
  auto* stream = static_cast<TextStream*>(cookie);
  const int result = close(stream->fd);
  delete stream;
  return result;
}

FILE* OpenHost(const std::string& host, const char* mode) {
  const std::optional<OpenMode> parsed = ParseMode(mode);
  if (host.empty() || !parsed) return nullptr;
  // Opened without waiting, so that a named pipe with no writer (or no
  // reader) does not hold the caller for ever, and refused unless it is a
  // regular file: a pipe, a device or a folder is no file of the program's.
  const int fd = open(host.c_str(), parsed->flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  if ((parsed->flags & O_CREAT) != 0) NoteFolderChange();
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  FILE* stream = nullptr;
  if (parsed->text) {
    stream = fopencookie(new TextStream{fd}, parsed->stdio.c_str(),
                         cookie_io_functions_t{TextRead, TextWrite, TextSeek, TextClose});
  } else {
    stream = fdopen(fd, parsed->stdio.c_str());
  }
  if (stream == nullptr) close(fd);
  return stream;
}

std::string HostTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::string DriveFolder(char drive_letter) {
  const std::string data_home = UserDataHome();
  if (data_home.empty()) return {};
  const char letter = static_cast<char>(drive_letter >= 'A' && drive_letter <= 'Z' ? drive_letter - 'A' + 'a'
                                                                                  : drive_letter);
  return data_home + kDriveRootFolder + letter;
}

namespace {

// The host path of a Windows path, as ToHostPath; folders_found, when given,
// receives how many of the path's leading names are existing folders.
std::string MapPath(std::string_view path, size_t* folders_found) {
  path = path.substr(0, path.find('\0'));
  if (path.size() > kMaxPathLength) return {};
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) return {};
  std::string base;
  bool absolute = false;
  bool drive_folder = false;
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    const char drive = path[0];
    path.remove_prefix(2);
    absolute = true;
    if (drive == 'z' || drive == 'Z') {
      base = "/";
    } else {
      drive_folder = true;
      base = DriveFolder(drive);
      if (base.empty() || !MakeFolders(base)) return {};
    }
  } else if (!path.empty() && IsSeparator(path[0])) {
    absolute = true;
    base = "/";
  }

  std::vector<std::string> names;
  for (std::string& part : SplitComponents(path)) {
    if (absolute) {
      // Windows resolves "." and ".." by name and never above the root.
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        if (!names.empty()) names.pop_back();
        continue;
      }
    } else if (part.empty()) {
      continue;
    }
    // A slash left inside a name followed a lead byte: no character of a
    // Windows name, and on disk it would make a folder.
    std::string name = ToUtf8Name(part);
    if (part.find('/') != std::string::npos || name.find('/') != std::string::npos) return {};
    names.push_back(std::move(name));
  }

  std::string direct = base;
  for (const std::string& name : names) Append(direct, name);
  if (direct.empty()) direct = absolute ? base : ".";
  std::string host = folders_found == nullptr && !FoldersKnownMissing(base, names) && Exists(direct)
                         ? direct
                         : ResolveCase(base, names, folders_found);
  // A drive folder is a whole world of its own: a symbolic link inside it
  // that leads out of it is refused, as ".." above its root is.
  if (drive_folder && !LeadsInside(host, base)) return {};
  return host;
}

}  // namespace

std::string ToHostPath(std::string_view windows_path) { return MapPath(windows_path, nullptr); }

size_t CountExistingFolders(std::string_view windows_path) {
  size_t found = 0;
  MapPath(windows_path, &found);
  return found;
}

std::string FromHostPath(std::string_view host_path) {
  const std::string data_home = UserDataHome();
  const std::string drives = data_home + kDriveRootFolder;
  std::string windows;
  std::string_view rest = host_path;
  if (!data_home.empty() && host_path.substr(0, drives.size()) == drives && host_path.size() > drives.size() &&
      (host_path.size() == drives.size() + 1 || host_path[drives.size() + 1] == '/')) {
    const char letter = host_path[drives.size()];
    windows = std::string(1, static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter)) + ":";
    rest = host_path.substr(drives.size() + 1);
  } else {
    windows = "Z:";
  }
  std::string tail(rest);
  std::replace(tail.begin(), tail.end(), '/', '\\');
  // The root of a drive. Appended rather than assigned: GCC 12 at -O3
  // reports the inlined assignment of a literal to the empty string as an
  // overlapping memcpy (-Wrestrict), which it is not.
  if (tail.empty()) tail.push_back('\\');
  return windows + (IsAscii(tail) ? tail : Utf8ToShiftJis(tail));
}

std::string FollowSymbolicLinks(std::string_view windows_path) {
  const std::string host = ToHostPath(windows_path);
  if (host.empty()) return {};
  const std::optional<std::string> followed = FollowLinks(host);
  return followed ? FromHostPath(*followed) : std::string();
}

bool LeadsInsideFolder(std::string_view windows_path, std::string_view windows_folder) {
  const std::string host = ToHostPath(windows_path);
  const std::string folder = ToHostPath(windows_folder);
  return !host.empty() && !folder.empty() && LeadsInside(host, folder);
}

FileKind GetFileKind(std::string_view windows_path) {
  const std::string host = ToHostPath(windows_path);
  struct stat st;
  if (host.empty()) return FileKind::kUnreachable;
  if (stat(host.c_str(), &st) != 0) return errno == ENOENT ? FileKind::kMissing : FileKind::kUnreachable;
  if (S_ISREG(st.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(st.st_mode)) return FileKind::kFolder;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return FileKind::kDevice;
  if (S_ISFIFO(st.st_mode)) return FileKind::kPipe;
  return FileKind::kSocket;
}

FILE* OpenFile(std::string_view windows_path, const char* mode) {
  return OpenHost(ToHostPath(windows_path), mode);
}

std::optional<uint64_t> GetFileSize(FILE* stream) {
  struct stat st;
  if (stream == nullptr || fstat(fileno(stream), &st) != 0) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

bool ReadFileAt(FILE* stream, uint64_t offset, void* buffer, size_t size) {
  if (stream == nullptr) return false;
  auto* bytes = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = pread(fileno(stream), bytes, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    bytes += got;
    offset += static_cast<uint64_t>(got);
    size -= static_cast<size_t>(got);
  }
  return true;
}

std::optional<FileIdentity> GetFileIdentity(FILE* stream) {
  struct stat st;
  if (stream == nullptr || fstat(fileno(stream), &st) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                      static_cast<uint64_t>(st.st_size),
                      int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

bool FileExists(std::string_view windows_path) {
  const std::string host = ToHostPath(windows_path);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(host.c_str(), R_OK) == 0;
}

bool DeleteFile(std::string_view windows_path) {
  const std::string host = ToHostPath(windows_path);
  if (host.empty() || unlink(host.c_str()) != 0) return false;
  NoteFolderChange();
  return true;
}

bool CreateDirectory(std::string_view windows_path) {
  const std::string host = ToHostPath(windows_path);
  if (host.empty() || mkdir(host.c_str(), 0700) != 0) return false;
  NoteFolderChange();
  return true;
}

std::string GetTempPath() {
  std::string path = FromHostPath(HostTempFolder());
  if (path.back() != '\\') path += '\\';
  return path;
}

std::string GetModuleFileName() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return FromHostPath(std::string_view(buffer, static_cast<size_t>(length)));
}

std::string GetCurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return {};
  return FromHostPath(buffer);
}

bool SetCurrentDirectory(std::string_view windows_path) {
  const std::string host = ToHostPath(windows_path);
  if (host.empty() || chdir(host.c_str()) != 0) return false;
  NoteFolderChange();  // relative paths lead elsewhere now
  return true;
}

std::string TemporaryNameTag() { return std::to_string(getpid()) + "-"; }

void RemoveOrphanedTemporaryFiles(std::string_view windows_folder, std::string_view prefix,
                                  std::string_view suffix) {
  const std::string host = ToHostPath(windows_folder);
  const std::string head = ToUtf8Name(std::string(prefix));
  DIR* dir = host.empty() ? nullptr : opendir(host.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() <= head.size() + suffix.size() || name.substr(0, head.size()) != head ||
        name.substr(name.size() - suffix.size()) != suffix) {
      continue;
    }
    const std::string_view rest = name.substr(head.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 ||
        !std::all_of(rest.begin(), rest.begin() + dash, [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    // A process that still runs (or that is not ours to ask) keeps its file.
    const pid_t owner = static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
    if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH && unlinkat(dirfd(dir), entry->d_name, 0) == 0) {
      NoteFolderChange();
    }
  }
  closedir(dir);
}

FILE* CreateTemporaryFile(std::string_view prefix, std::string* windows_path) {
  std::string host = HostTempFolder() + "/" + std::string(prefix) + TemporaryNameTag() + "XXXXXX";
  const int fd = mkostemp(host.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  NoteFolderChange();
  FILE* stream = fdopen(fd, "wb");
  if (stream == nullptr) {
    close(fd);
    unlink(host.c_str());
    return nullptr;
  }
  *windows_path = FromHostPath(host);
  return stream;
}

FILE* CreateNewFile(std::string_view windows_path) {
  const std::string host = ToHostPath(windows_path);
  if (host.empty()) return nullptr;
  const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  NoteFolderChange();
  FILE* stream = fdopen(fd, "wb");
  if (stream == nullptr) close(fd);
  return stream;
}

}  // namespace platform
