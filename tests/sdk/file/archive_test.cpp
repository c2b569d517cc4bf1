#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "data/packer/archive_packer.h"
#include "platform/files/code_page.h"
#include "sdk/file/archive_format.h"
#include "sdk/file/file.h"
#include "sdk/file/zlib_buffer.h"
#include "tests/sdk/core/error_log_capture.h"
#include "tests/sdk/file/temp_folder_fixture.h"

namespace tamskGameSDK3rd {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class ArchiveTest : public TempFolderTest {
 protected:
  // Packs the folder below the test folder into <folder>.kvd beside it.
  void Pack(const std::string& folder, const std::string& archive_name) {
    std::string error;
    ASSERT_TRUE(kvdpack::PackFolder(Host(folder), Host(archive_name), error)) << error;
  }

  void PackMembers(std::vector<kvdpack::Member> members, const std::string& archive_name) {
    std::string image, error;
    ASSERT_TRUE(kvdpack::BuildArchive(std::move(members), image, error)) << error;
    WriteHost(archive_name, image);
  }

  // ReadDirect's result, and the content when it is 0.
  std::pair<int, std::string> Read(const std::string& name) {
    CFile file;
    const int result = file.ReadDirect(name);
    return {result, result == 0 ? std::string(file.GetMemory(), file.GetSize()) : std::string()};
  }
};

TEST_F(ArchiveTest, PackedFolderReadsBackByteIdentical) {
  std::mt19937 rng(11);
  const auto random_bytes = [&](size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng());
    return s;
  };
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i % 17) + "\r\n";
  // Names are Shift_JIS inside the program (here with the trail bytes 0x5C
  // of 表 and ソ) and UTF-8 on disk.
  const std::map<std::string, std::string> files = {
      {"empty.bin", ""},
      {"one.bin", "\x01"},
      {"ten.bin", random_bytes(10)},
      {"ui/63.bin", random_bytes(63)},
      {"ui/64.bin", random_bytes(64)},
      {"ui/65.bin", random_bytes(65)},
      {"ui/deep/1000.bin", random_bytes(1000)},
      {"large.bin", random_bytes(100000)},
      {"notes.txt", text},
      {"noise.txt", random_bytes(5000)},
      {"marked.txt", std::string("\x01 starts with the marker")},
      {"raw.TXT", std::string("\x01 stays as stored")},
      {"表/ソ.txt", "sjis"},
  };
  for (const auto& [name, bytes] : files) WriteHost("src/" + platform::ShiftJisToUtf8(name), bytes);
  Pack("src", "image.kvd");
  fs::remove_all(Host("src"));

  for (const auto& [name, bytes] : files) {
    std::string member = name;
    std::replace(member.begin(), member.end(), '/', '\\');
    const auto [result, content] = Read("image\\" + member);
    ASSERT_EQ(result, 0) << name;
    EXPECT_EQ(content, bytes) << name;
  }
  // Compressed texts are stored smaller than they read.
  EXPECT_LT(fs::file_size(Host("image.kvd")), 170000u);
  EXPECT_EQ(Read("image\\missing.bin").first, 1);
  EXPECT_EQ(Read("image\\UI\\64.bin").first, 1);  // member names compare case-sensitively
}

TEST_F(ArchiveTest, LooseFilesAndDeeperArchivesWin) {
  PackMembers({{"image\\a.psd", "from g"}, {"image\\b.psd", "b from g"}, {"image\\c.psd", "c from g"}}, "g.kvd");
  PackMembers({{"b.psd", "b from g\\image"}, {"other", "x"}}, "g/image.kvd");
  WriteHost("g/image/c.psd", "c loose");
  EXPECT_EQ(Read("g\\image\\a.psd"), std::make_pair(0, std::string("from g")));
  EXPECT_EQ(Read("g\\image\\b.psd"), std::make_pair(0, std::string("b from g\\image")));
  EXPECT_EQ(Read("g\\image\\c.psd"), std::make_pair(0, std::string("c loose")));
  EXPECT_EQ(Read("g/image/a.psd"), std::make_pair(0, std::string("from g")));
}

TEST_F(ArchiveTest, ArchivesAboveTheCurrentDirectoryAreNotUsed) {
  PackMembers({{"image\\a.psd", "outside"}}, "g.kvd");
  fs::create_directories(Host("g"));
  SetCurrentDir(platform::FromHostPath(Host("g").string()));
  EXPECT_EQ(Read("image\\a.psd").first, 1);
  EXPECT_EQ(Read(platform::FromHostPath(Host("g").string()) + "\\image\\a.psd").first, 1);
}

TEST_F(ArchiveTest, ArchiveReplacedWhileRunningIsReadAgain) {
  PackMembers({{"a", "first"}}, "pack.kvd");
  EXPECT_EQ(Read("pack\\a"), std::make_pair(0, std::string("first")));
  // Another file under the same name: its own directory is read, not the
  // cached one, whose offsets would point into the wrong bytes.
  PackMembers({{"0", "padding before a"}, {"a", "second"}, {"b", "third"}}, "pack.kvd");
  EXPECT_EQ(Read("pack\\a"), std::make_pair(0, std::string("second")));
  EXPECT_EQ(Read("pack\\b"), std::make_pair(0, std::string("third")));
}

// A name that no archive holds gives 1 and logs nothing; a damaged archive
// on the way gives 7 unless another archive holds the name, and the error
// log names it, by its place on disk, either way.
TEST_F(ArchiveTest, AMissingMemberAndADamagedArchiveAreTold) {
  PackMembers({{"image\\a.psd", "from g"}}, "g.kvd");
  WriteHost("g/image.kvd", std::string(20, '\0'));  // shorter than a header
  struct Case {
    const char* name;
    int result;
    size_t log_lines;
  };
  const Case cases[] = {
      {"g\\none.psd", 1, 0},
      {"g\\image\\a.psd", 0, 1},     // the damaged archive is passed over
      {"g\\image\\none.psd", 7, 1},  // it might have held the name
  };
  for (const Case& c : cases) {
    testing::ErrorLogCapture log;
    CFile file;
    EXPECT_EQ(file.ReadDirect(c.name), c.result) << c.name;
    EXPECT_EQ(file.GetName(), c.name);
    ASSERT_EQ(log.lines().size(), c.log_lines) << c.name;
    if (c.log_lines > 0) {
      EXPECT_NE(log.lines()[0].find(Host("g/image.kvd").string()), std::string::npos) << log.lines()[0];
    }
  }
}

// The data folder is the game's whole world: a loose file or an archive
// reached through a symbolic link that leads out of it is not read (and the
// error log names it by its place on disk), as if it were not there; one
// whose links stay inside is, and so is a file named outside the data
// folder in the first place.
TEST_F(ArchiveTest, LinksLeadingOutOfTheDataFolderAreNotRead) {
  PackMembers({{"m", "outside"}}, "elsewhere/outside.kvd");
  PackMembers({{"m", "outside sub"}}, "elsewhere/folder/sub.kvd");
  WriteHost("elsewhere/secret", "secret");
  WriteHost("elsewhere/folder/loose", "secret loose");
  PackMembers({{"m", "inside"}}, "data/packs/real.kvd");
  WriteHost("data/packs/file", "inside loose");
  PackMembers({{"m", "packed"}}, "data/both.kvd");
  fs::create_symlink(Host("elsewhere/outside.kvd"), Host("data/out.kvd"));
  fs::create_directory_symlink(Host("elsewhere/folder"), Host("data/linked"));
  fs::create_symlink("packs/real.kvd", Host("data/in.kvd"));
  fs::create_symlink(Host("elsewhere/secret"), Host("data/secret"));
  fs::create_symlink("packs/file", Host("data/file"));
  fs::create_directories(Host("data/both"));
  fs::create_symlink(Host("elsewhere/secret"), Host("data/both/m"));
  SetCurrentDir(platform::FromHostPath(Host("data").string()));
  struct Case {
    std::string name;
    int result;
    std::string content;
    const char* logged;  // the refused file, below the test folder
  };
  const Case cases[] = {
      {"out\\m", 1, "", "data/out.kvd"},
      {"linked\\sub\\m", 1, "", "data/linked/sub.kvd"},
      {"in\\m", 0, "inside", nullptr},
      {"secret", 1, "", "data/secret"},
      {"linked\\loose", 1, "", "data/linked/loose"},
      {"file", 0, "inside loose", nullptr},
      // A refused loose file is as good as missing: its archive answers.
      {"both\\m", 0, "packed", "data/both/m"},
      {platform::FromHostPath(Host("elsewhere/secret").string()), 0, "secret", nullptr},
  };
  for (const Case& c : cases) {
    testing::ErrorLogCapture log;
    EXPECT_EQ(Read(c.name), std::make_pair(c.result, c.content)) << c.name;
    ASSERT_EQ(log.lines().size(), c.logged ? 1u : 0u) << c.name;
    if (c.logged) {
      EXPECT_NE(log.lines()[0].find(Host(c.logged).string()), std::string::npos) << log.lines()[0];
    }
  }
  // An archive read before is checked again once its link leads elsewhere.
  fs::remove(Host("data/in.kvd"));
  fs::create_symlink(Host("elsewhere/outside.kvd"), Host("data/in.kvd"));
  testing::ErrorLogCapture log;
  EXPECT_EQ(Read("in\\m").first, 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

// Long names of many folders: only the levels whose folder exists are
// tried, so an archive deep in real folders is still found and a name of
// thousands of missing folders is answered (1) after one walk down it.
TEST_F(ArchiveTest, DeepNamesFindTheArchiveOfTheirDeepestExistingFolder) {
  PackMembers({{"x", "deep"}, {"d\\x", "deeper"}}, "a/b/c.kvd");
  PackMembers({{"b\\c\\y", "high"}}, "a.kvd");
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "d\\";
  const std::pair<std::string, std::pair<int, std::string>> cases[] = {
      {"a\\b\\c\\x", {0, "deep"}},
      {"a\\b\\c\\d\\x", {0, "deeper"}},
      {"a\\b\\c\\y", {0, "high"}},
      {"a\\b\\c\\" + many + "x", {1, ""}},
      {"a\\b\\c\\" + many.substr(0, 1000) + "x", {1, ""}},
      {many + "x", {1, ""}},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(Read(name), expected) << name.size();
}

// An archive written by hand: header, payload, names, entries; the plain
// header words can be changed before they are scrambled.
std::string RawArchive(const std::string& names, const std::string& entries, const std::string& payload,
                       const std::function<void(uint32_t*)>& change = {}) {
  uint32_t words[archive::kHeaderWords] = {0, 0, 0x1234, 0, 0, 0, 0, 0};
  words[3] = static_cast<uint32_t>(archive::kHeaderSize + payload.size());
  words[4] = static_cast<uint32_t>(names.size());
  words[5] = words[3] + words[4];
  words[6] = static_cast<uint32_t>(entries.size());
  if (change) change(words);
  std::string scrambled_names = names, scrambled_entries = entries;
  archive::ScrambleRun(reinterpret_cast<uint8_t*>(scrambled_names.data()), names.size(), words[4]);
  archive::ScrambleRun(reinterpret_cast<uint8_t*>(scrambled_entries.data()), entries.size(), words[6]);
  archive::ApplyHeaderKeystream(words);
  std::string image(reinterpret_cast<const char*>(words), sizeof words);
  return image + payload + scrambled_names + scrambled_entries;
}

std::string Entry(uint32_t offset, uint32_t size) {
  std::string entry(8, '\0');
  std::memcpy(entry.data(), &offset, 4);
  std::memcpy(entry.data() + 4, &size, 4);
  return entry;
}

TEST_F(ArchiveTest, InvalidDirectoriesAreRejected) {
  std::string payload = "abcd";
  archive::ScrambleRun(reinterpret_cast<uint8_t*>(payload.data()), 4, 4);
  const std::string good_entry = Entry(32, 4);
  struct Case {
    const char* what;
    std::string archive;
    int result;
  };
  const Case cases[] = {
      {"valid", RawArchive("m\t\n", good_entry, payload), 0},
      {"later entry wins", RawArchive("m\tm\t\n", Entry(32, 2) + good_entry, payload), 0},
      {"short file", std::string(20, '\0'), 7},
      {"names beyond the file", RawArchive("m\t\n", good_entry, payload, [](uint32_t* w) { w[3] = 0xFFFFFFF0; }), 7},
      {"names too long", RawArchive("m\t\n", good_entry, payload, [](uint32_t* w) { w[4] = 0xFFFFFFFF; }), 7},
      {"empty name table", RawArchive("", good_entry, payload), 7},
      {"entries beyond the file", RawArchive("m\t\n", good_entry, payload, [](uint32_t* w) { w[5] += 1; }), 7},
      {"member beyond the file", RawArchive("m\t\n", Entry(32, 100), payload), 7},
      {"member size wraps", RawArchive("m\t\n", Entry(32, 0xFFFFFFFF), payload), 7},
      {"member offset wraps", RawArchive("m\t\n", Entry(0xFFFFFFFF, 4), payload), 7},
      {"no LF", RawArchive("m\t", good_entry, payload), 7},
      {"no TAB", RawArchive("m\n", good_entry, payload), 7},
      {"more names than entries", RawArchive("m\tn\t\n", good_entry, payload), 7},
      {"name of 1024 bytes", RawArchive(std::string(1023, 'a') + "m\t\n", good_entry, payload), 7},
      {"NUL in a name", RawArchive(std::string("x\0\tm\t\n", 6), good_entry + good_entry, payload), 7},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string folder = "case" + std::to_string(i);
    WriteHost(folder + ".kvd", cases[i].archive);
    testing::ErrorLogCapture log;
    const auto [result, content] = Read(folder + "\\m");
    EXPECT_EQ(result, cases[i].result) << cases[i].what;
    // The error log names the damaged archive.
    EXPECT_EQ(log.lines().size(), result == 7 ? 1u : 0u) << cases[i].what;
    if (!log.lines().empty()) {
      EXPECT_NE(log.lines()[0].find(Host(folder + ".kvd").string()), std::string::npos) << log.lines()[0];
    }
    if (result == 0) {
      EXPECT_EQ(content, "abcd") << cases[i].what;
    }
  }
  // The longest allowed name works.
  const std::string longest(1023, 'n');
  PackMembers({{longest, "long"}}, "long.kvd");
  EXPECT_EQ(Read("long\\" + longest), std::make_pair(0, std::string("long")));
}

// Requested names that try to reach outside a member table or onto the
// disk. The archive "dir.kvd" was made by hand with a member "..\x", which
// no packer writes.
TEST_F(ArchiveTest, HostileMemberNames) {
  std::string payload, entries;
  for (std::string member : {"OUTSIDE", "inside", "plain"}) {
    const auto size = static_cast<uint32_t>(member.size());
    entries += Entry(static_cast<uint32_t>(archive::kHeaderSize + payload.size()), size);
    archive::ScrambleRun(reinterpret_cast<uint8_t*>(member.data()), size, size);
    payload += member;
  }
  WriteHost("dir.kvd", RawArchive("..\\x\tsub\\y\tx\t\n", entries, payload));
  struct Case {
    const char* what;
    std::string name;
    int result;
    std::string content;
  };
  const Case cases[] = {
      {"dots after a folder", "dir\\..\\x", 1, ""},
      {"dots deeper", "dir\\sub\\..\\..\\x", 1, ""},
      {"dots resolved inside the archive", "dir\\sub\\..\\x", 0, "plain"},
      {"dot and doubled separators", "dir\\.\\sub\\\\y", 0, "inside"},
      {"the plain member", "dir\\x", 0, "plain"},
      {"a name ends at its first NUL", "dir\\x\0junk"s, 0, "plain"},
      {"a lead byte before a slash", "dir\\\x81/x", 1, ""},
      {"dots above the drive root", "C:\\..\\..\\dir\\..\\x", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.name), std::make_pair(c.result, c.content)) << c.what;
  EXPECT_FALSE(fs::exists(Host("dir")));
}

TEST_F(ArchiveTest, CorruptCompressedMemberGivesReadFailure) {
  std::string member = "\x01not a zlib stream";
  archive::ScrambleRun(reinterpret_cast<uint8_t*>(member.data()), member.size(), static_cast<uint32_t>(member.size()));
  WriteHost("bad.kvd", RawArchive("m.txt\t\n", Entry(32, static_cast<uint32_t>(member.size())), member));
  CFile file;
  EXPECT_EQ(file.ReadDirect("bad\\m.txt"), 4);
  EXPECT_EQ(file.GetMemory(), nullptr);

  // Truncated: the good stream cut in half.
  size_t size = 0;
  const std::string text(4000, 'k');
  const std::unique_ptr<char[]> packed = DeflateBuffer(size, text.data(), text.size());
  std::string half(packed.get(), size / 2);
  archive::ScrambleRun(reinterpret_cast<uint8_t*>(half.data()), std::min<size_t>(64, half.size()),
                       static_cast<uint32_t>(half.size()));
  WriteHost("cut.kvd", RawArchive("m.txt\t\n", Entry(32, static_cast<uint32_t>(half.size())), half));
  EXPECT_EQ(file.ReadDirect("cut\\m.txt"), 4);
}

TEST_F(ArchiveTest, CreateTemporaryWritesArchiveMembersToDisk) {
  PackMembers({{"song.mid", "MThd"}}, "audio.kvd");
  CFile file;
  ASSERT_EQ(file.ReadDirect("audio\\song.mid"), 0);
  ASSERT_EQ(file.CreateTemporary(false), 0);
  EXPECT_NE(file.GetName(), "audio\\song.mid");
  EXPECT_EQ(ReadHost(platform::ToHostPath(file.GetName())), "MThd");
  const std::string temporary = file.GetName();
  file.Close();
  EXPECT_FALSE(FileExists(temporary));
}

TEST_F(ArchiveTest, PackerRejectsWhatTheFormatCannotHold) {
  const std::vector<kvdpack::Member> cases[] = {
      {{"", "x"}},
      {{"a\tb", "x"}},
      {{"a\nb", "x"}},
      {{std::string("a\0b", 3), "x"}},
      {{std::string(1024, 'a'), "x"}},
      {{"same", "x"}, {"same", "y"}},
      {{"..", "x"}},
      {{"a\\..\\b", "x"}},
      {{"..\\b", "x"}},
  };
  for (const auto& members : cases) {
    std::string image, error;
    EXPECT_FALSE(kvdpack::BuildArchive(members, image, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(ArchiveTest, PackerRefusesSymbolicLinks) {
  WriteHost("secret", "outside the folder");
  WriteHost("src/a.txt", "a");
  fs::create_symlink(Host("secret"), Host("src/link"));
  std::string error;
  EXPECT_FALSE(kvdpack::PackFolder(Host("src"), Host("src.kvd"), error));
  EXPECT_NE(error.find("link"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(Host("src.kvd")));
}

// The committed archive was packed from tests/data/archive_golden: a change
// of the format's constants or layout shows here.
TEST_F(ArchiveTest, GoldenArchive) {
  const fs::path data = KV_TEST_DATA_DIR;
  const std::string golden = ReadHost(data / "archive_golden.kvd");
  std::string error;
  ASSERT_TRUE(kvdpack::PackFolder(data / "archive_golden", Host("golden.kvd"), error)) << error;
  EXPECT_EQ(ReadHost(Host("golden.kvd")), golden);

  WriteHost("copy.kvd", golden);
  EXPECT_EQ(Read("copy\\readme.txt").second, ReadHost(data / "archive_golden/readme.txt"));
  EXPECT_EQ(Read("copy\\image\\ui\\a.bin").second, ReadHost(data / "archive_golden/image/ui/a.bin"));
  EXPECT_EQ(Read("copy\\表\\ソ.dat").second, "short");
}

}  // namespace
}  // namespace tamskGameSDK3rd
