#include "sdk/file/file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/test_support/named_pipe_test_support.h"
#include "sdk/file/memory_block.h"
#include "tests/sdk/file/temp_folder_fixture.h"

namespace tamskGameSDK3rd {
namespace {

std::string Content(CFile& file) { return std::string(file.GetMemory(), file.GetSize()); }

using FileTest = TempFolderTest;

TEST_F(FileTest, ReadDirectResults) {
  WriteHost("a.txt", "hello");
  CFile file;
  EXPECT_EQ(file.ReadDirect(""), -1);
  ASSERT_EQ(file.ReadDirect("a.txt"), 0);
  EXPECT_EQ(Content(file), "hello");
  EXPECT_EQ(file.GetMemory()[5], '\0');  // a text can be walked as a C string
  EXPECT_EQ(file.GetName(), "a.txt");
  EXPECT_EQ(file.GetExtension(), "txt");

  EXPECT_EQ(file.ReadDirect("missing.txt"), 1);
  EXPECT_EQ(file.GetName(), "missing.txt");
  EXPECT_EQ(file.GetMemory(), nullptr);

  // A folder or a named pipe is no file, and a pipe is not waited on.
  std::filesystem::create_directories(Host("folder"));
  ASSERT_TRUE(platform::test_support::MakeNamedPipe(Host("pipe")));
  for (const char* name : {"folder", "pipe"}) {
    EXPECT_EQ(file.ReadDirect(name), 1) << name;
    EXPECT_EQ(file.Open(name, "rb"), 1) << name;
  }

  WriteHost("empty.bin", "");
  ASSERT_EQ(file.ReadDirect("empty.bin"), 0);
  EXPECT_EQ(file.GetSize(), 0u);
  EXPECT_EQ(file.GetMemory()[0], '\0');
}

TEST_F(FileTest, MemoryBlocksMustBeRegistered) {
  static const char block[] = "abc\r\ndef";
  const std::string name = RegisterMemoryBlock(block, 8);
  CFile file;
  ASSERT_EQ(file.ReadDirect(name), 0);
  EXPECT_EQ(file.GetMemory(), block);
  EXPECT_EQ(file.GetSize(), 8u);

  char inner[40];
  std::snprintf(inner, sizeof inner, "!%llx,3", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(block + 5)));
  ASSERT_EQ(file.ReadDirect(inner), 0);
  EXPECT_EQ(Content(file), "def");

  // Outside the block, beyond it, malformed, or never registered: 6.
  static const char other[] = "secret";
  char foreign[40];
  std::snprintf(foreign, sizeof foreign, "!%llx,6", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(other)));
  std::snprintf(inner, sizeof inner, "!%llx,4", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(block + 5)));
  for (const std::string& bad : {std::string(foreign), std::string(inner), std::string("!"), std::string("!12"),
                                 std::string("!x,1"), std::string("!1,"), std::string("!11111111111111111,1")}) {
    EXPECT_EQ(file.ReadDirect(bad), 6) << bad;
    EXPECT_EQ(file.GetMemory(), nullptr);
    EXPECT_EQ(file.GetName(), bad);
  }
  UnregisterMemoryBlock(block);
  EXPECT_EQ(file.ReadDirect(name), 6);
}

TEST_F(FileTest, TaggedFiles) {
  // Encode of a 3-byte content gives a 7-byte image that reads back as the 3 bytes.
  WriteHost("plain.bin", "TPK");
  CFile file;
  ASSERT_EQ(file.ReadDirect("plain.bin"), 0);
  EXPECT_EQ(Content(file), "TPK");  // too short to be tagged
  ASSERT_EQ(file.Encode(), 0);
  EXPECT_EQ(file.GetSize(), 7u);
  EXPECT_EQ(std::string(file.GetMemory(), 4), "TPK1");
  EXPECT_EQ(file.Encode(), 1);  // already tagged at the read position
  ASSERT_EQ(file.Save("tagged.bin"), 0);
  EXPECT_NE(ReadHost(Host("tagged.bin")).substr(4), "TPK");

  ASSERT_EQ(file.ReadDirect("tagged.bin"), 0);
  EXPECT_EQ(Content(file), "TPK");
  EXPECT_EQ(file.Encode(), 1);
  std::string line;
  EXPECT_EQ(file.ReadLine(line), 0);
  EXPECT_EQ(line, "TPK");

  // A failed read after a tagged one leaves no content and size 0.
  EXPECT_EQ(file.ReadDirect("missing"), 1);
  EXPECT_EQ(file.GetMemory(), nullptr);
  EXPECT_EQ(file.GetSize(), 0u);

  // A memory block read after a tagged file comes whole.
  static const char block[] = "TPK1xyz";
  ASSERT_EQ(file.ReadDirect("tagged.bin"), 0);
  ASSERT_EQ(file.ReadDirect(RegisterMemoryBlock(block, 7)), 0);
  EXPECT_EQ(Content(file), "TPK1xyz");
  UnregisterMemoryBlock(block);

  // Every byte value survives the transform.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  static char bytes[256];
  std::memcpy(bytes, all.data(), 256);
  ASSERT_EQ(file.ReadDirect(RegisterMemoryBlock(bytes, 256)), 0);
  ASSERT_EQ(file.Encode(), 0);
  ASSERT_EQ(file.Save("all.bin"), 0);
  UnregisterMemoryBlock(bytes);
  ASSERT_EQ(file.ReadDirect("all.bin"), 0);
  EXPECT_EQ(Content(file), all);
}

TEST_F(FileTest, ReadLine) {
  static const char lines[] = "a\r\nb";
  CFile file;
  std::string line;
  EXPECT_EQ(file.ReadLine(line), 3);
  ASSERT_EQ(file.ReadDirect(RegisterMemoryBlock(lines, 4)), 0);
  EXPECT_EQ(file.ReadLine(line), 0);
  EXPECT_EQ(line, "a");
  EXPECT_EQ(file.ReadLine(line), 0);
  EXPECT_EQ(line, "b");
  EXPECT_EQ(file.ReadLine(line), 1);
  UnregisterMemoryBlock(lines);

  static const char lone_lf[] = "a\nb\r";
  ASSERT_EQ(file.ReadDirect(RegisterMemoryBlock(lone_lf, 4)), 0);
  EXPECT_EQ(file.ReadLine(line), 0);
  EXPECT_EQ(line, "a\nb\r");
  UnregisterMemoryBlock(lone_lf);

  static const char long_line[] = "abcdef\r\ng";
  ASSERT_EQ(file.ReadDirect(RegisterMemoryBlock(long_line, 9)), 0);
  char buffer[4];
  EXPECT_EQ(file.ReadLine(buffer, 4), 2);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(file.ReadLine(buffer, 4), 0);
  EXPECT_STREQ(buffer, "def");
  EXPECT_EQ(file.ReadLine(buffer, 4), 0);
  EXPECT_STREQ(buffer, "g");
  EXPECT_EQ(file.ReadLine(buffer, 4), 1);
  UnregisterMemoryBlock(long_line);
}

TEST_F(FileTest, ReadQuoted) {
  struct Case {
    std::string text;
    int capacity;
    std::vector<std::string> items;  // then result 1
  };
  const std::string long_item(300, 'x');
  const Case cases[] = {
      {"\"one\r\ntwo\"\r\n\"END\"\r\n\"never\"\r\n", 64, {"one\ntwo"}},
      {"\"a\"\r\n\"b\"\r\n", 64, {"a", "b"}},
      // Lines of 256 bytes and more continue the item instead of ending the list.
      {"\"" + long_item + "\"\r\n\"z\"\r\n", 400, {long_item, "z"}},
      // Items are cut to the capacity, never written past it.
      {"\"" + long_item + "\r\nmore\"\r\n\"z\"\r\n", 8, {"xxxxxxx", "z"}},
      {"\"abc\"\r\n", 3, {"ab"}},
      // A lone quote does not close an item by itself.
      {"\"\r\nx\"\r\n", 16, {"\nx"}},
      // An item that never closes ends the list.
      {"\"open\r\nstill open\r\n", 64, {}},
  };
  for (const Case& c : cases) {
    CFile file;
    ASSERT_EQ(file.ReadDirect(RegisterMemoryBlock(c.text.data(), static_cast<uint32_t>(c.text.size()))), 0);
    std::vector<char> buffer(static_cast<size_t>(c.capacity) + 1, '#');
    for (const std::string& item : c.items) {
      ASSERT_EQ(file.ReadQuoted(buffer.data(), c.capacity), 0) << c.text;
      EXPECT_EQ(std::string(buffer.data()), item);
    }
    EXPECT_EQ(file.ReadQuoted(buffer.data(), c.capacity), 1) << c.text;
    EXPECT_EQ(buffer.back(), '#');
    UnregisterMemoryBlock(c.text.data());
  }
}

TEST_F(FileTest, ReadData) {
  CFile file;
  char out[8] = {};
  EXPECT_EQ(file.ReadData(out, 1), 2);
  WriteHost("d.bin", "12345");
  ASSERT_EQ(file.ReadDirect("d.bin"), 0);
  EXPECT_EQ(file.ReadData(out, 3), 0);
  EXPECT_EQ(std::string(out, 3), "123");
  EXPECT_EQ(file.ReadData(out + 3, 3), 1);  // only 2 remain
  EXPECT_EQ(out[3], '\0');
  EXPECT_EQ(file.ReadData(out + 3, 2), 0);
  EXPECT_EQ(std::string(out, 5), "12345");
  EXPECT_EQ(file.ReadData(out, 1), 1);
  EXPECT_EQ(file.Rewind(), file.GetMemory());
  EXPECT_EQ(file.ReadData(out, 5), 0);
}

TEST_F(FileTest, WritingAndDeleting) {
  CFile file;
  EXPECT_EQ(file.Write("w.bin", "a\nb", 3), 0);
  EXPECT_EQ(ReadHost(Host("w.bin")), "a\nb");
  EXPECT_EQ(file.Write("w.bin", "c", 1), 0);
  EXPECT_EQ(ReadHost(Host("w.bin")), "c");
  EXPECT_EQ(file.Write("no_folder\\w.bin", "c", 1), 1);
  EXPECT_EQ(file.WriteVector("v.bin", {}), 0);
  EXPECT_TRUE(std::filesystem::exists(Host("v.bin")));
  std::vector<uint8_t> bytes;
  EXPECT_EQ(file.ReadToVector("w.bin", bytes), 0);
  EXPECT_EQ(bytes, std::vector<uint8_t>{'c'});

  EXPECT_EQ(file.Delete(""), -1);
  EXPECT_EQ(file.Delete("w.bin"), 0);
  EXPECT_EQ(file.Delete("w.bin"), 1);

  // WriteLines writes in text mode, a relative name in the SDK current
  // directory (here not the process's).
  EXPECT_EQ(file.WriteLines("lines.txt", {"a\n", "", "b\n"}), 0);
  EXPECT_EQ(ReadHost(Host("lines.txt")), "a\r\nb\r\n");
  EXPECT_EQ(file.WriteLines("no_folder\\x", {"a"}), 1);
}

TEST_F(FileTest, StreamMode) {
  CFile file;
  EXPECT_EQ(file.Printf("x"), -1);
  EXPECT_EQ(file.Open("missing\\s.txt", "r"), 1);
  ASSERT_EQ(file.Open("s.txt", "w"), 0);
  EXPECT_NE(file.GetFilePointer(), nullptr);
  EXPECT_EQ(file.Printf("100% a\nb"), 0);
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(file.GetFilePointer(), nullptr);
  EXPECT_EQ(file.GetName(), MakeFullPath("s.txt"));  // Close keeps the name in stream mode
  EXPECT_EQ(ReadHost(Host("s.txt")), "100% a\r\nb");
}

TEST_F(FileTest, CreateTemporary) {
  CFile file;
  EXPECT_EQ(file.CreateTemporary(false), 1);

  // A plain file is already on disk: its name stays and the memory goes.
  WriteHost("p.bin", "plain");
  ASSERT_EQ(file.ReadDirect("p.bin"), 0);
  EXPECT_EQ(file.CreateTemporary(false), 0);
  EXPECT_EQ(file.GetName(), "p.bin");
  EXPECT_EQ(file.GetMemory(), nullptr);

  // A memory block goes to a new temporary file that Close deletes.
  static const char block[] = "in memory";
  ASSERT_EQ(file.ReadDirect(RegisterMemoryBlock(block, 9)), 0);
  ASSERT_EQ(file.CreateTemporary(false), 0);
  const std::string temporary = file.GetName();
  EXPECT_NE(file.GetFileName().find("TMK"), std::string::npos);
  EXPECT_EQ(ReadHost(platform::ToHostPath(temporary)), "in memory");
  file.Close();
  EXPECT_FALSE(FileExists(temporary));
  UnregisterMemoryBlock(block);

  // Forced, a plain file is copied too.
  ASSERT_EQ(file.ReadDirect("p.bin"), 0);
  ASSERT_EQ(file.CreateTemporary(true), 0);
  EXPECT_EQ(ReadHost(platform::ToHostPath(file.GetName())), "plain");
  const std::string forced = file.GetName();
  EXPECT_EQ(file.ReadDirect("p.bin"), 0);  // every read closes, deleting the file
  EXPECT_FALSE(FileExists(forced));
}

}  // namespace
}  // namespace tamskGameSDK3rd
