#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace app {
namespace {

// A call of rand or srand, plain or qualified; not a member or a longer name.
const char kNoRandCallPattern[] = R"((^|[^A-Za-z0-9_.>])(std::)?s?rand\s*\()";

// Every random draw goes through the rules engine's generator, which deals
// the same wall from a seed on every machine; the C library's rand and
// srand would give another sequence per library and a second, hidden state.
TEST(RandomSources, NoCodeCallsTheCLibraryGenerator) {
  const std::filesystem::path root = std::filesystem::path(KV_TEST_DATA_DIR).parent_path().parent_path();
  const std::regex call(kNoRandCallPattern);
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
        if (std::regex_search(line, call)) offenders.push_back(entry.path().string() + ":" + std::to_string(line_number));
      }
    }
  }
  EXPECT_GT(files, 100) << "the sources were not found under " << root;
  EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

TEST(RandomSources, ThePatternFindsTheCallsItMeans) {
  const std::regex call(kNoRandCallPattern);
  for (const char* line : {"srand(timeGetTime());", "  int n = rand() % 6;", "x = std::rand();", "::srand (1);"}) {
    EXPECT_TRUE(std::regex_search(std::string(line), call)) << line;
  }
  for (const char* line : {"ApplicationRandom().Next();", "operand(x);", "my_rand(3);", "generator.rand();"}) {
    EXPECT_FALSE(std::regex_search(std::string(line), call)) << line;
  }
}

}  // namespace
}  // namespace app
