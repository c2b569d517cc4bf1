#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace app {
namespace {

// The line calls rand or srand, plain or qualified: the name is not part of
// a longer name or a member, and an opening parenthesis follows it.
bool CallsCRandom(std::string_view line) {
  for (const std::string_view name : {"srand", "rand"}) {
    for (size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
      const char before = at > 0 ? line[at - 1] : ' ';
      if (std::isalnum(static_cast<unsigned char>(before)) || before == '_' || before == '.' || before == '>') {
        continue;
      }
      size_t next = at + name.size();
      while (next < line.size() && (line[next] == ' ' || line[next] == '\t')) ++next;
      if (next < line.size() && line[next] == '(') return true;
    }
  }
  return false;
}

TEST(RandomSources, TheScanFindsTheCallsItMeans) {
  for (const char* line : {"srand(timeGetTime());", "  int n = rand() % 6;", "x = std::rand();", "::srand (1);"}) {
    EXPECT_TRUE(CallsCRandom(line)) << line;
  }
  for (const char* line : {"ApplicationRandom().Next();", "operand(x);", "my_rand(3);", "generator.rand();",
                           "int rand_count = 0;"}) {
    EXPECT_FALSE(CallsCRandom(line)) << line;
  }
}

// Every random draw goes through the rules engine's generator, which deals
// the same wall from a seed on every machine; the C library's rand and
// srand would give another sequence per library and a second, hidden state.
TEST(RandomSources, NoCodeCallsTheCLibraryGenerator) {
  const std::filesystem::path root = std::filesystem::path(KV_TEST_DATA_DIR).parent_path().parent_path();
  std::vector<std::string> offenders;
  int files = 0;
  for (const char* folder : {"game", "net", "sdk"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (extension != ".cpp" && extension != ".h") continue;
      ++files;
      std::ifstream in(entry.path());
      int line_number = 0;
      for (std::string line; std::getline(in, line);) {
        ++line_number;
        if (CallsCRandom(line)) offenders.push_back(entry.path().string() + ":" + std::to_string(line_number));
      }
    }
  }
  EXPECT_GT(files, 100) << "the sources were not found under " << root;
  EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
}  // namespace app
