// The main of every fuzz harness outside AFL++. Two modes:
//   fuzz_<name> <file or folder>...
//     runs LLVMFuzzerTestOneInput over every file named, or every regular
//     file inside a named folder, so that a committed corpus replays as an
//     ordinary test; a crash or sanitizer report fails it.
//   fuzz_<name> --mutate <seconds> [--timeout <seconds>] [--seed <n>]
//               [--findings <folder>] <file or folder>...
//     the in-process mutation loop over those inputs (fuzz/mutation_loop.h)
//     for that many seconds of CPU time.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/mutation_loop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

fuzz::Input ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return fuzz::Input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The inputs named by the arguments, folders read recursively, in a stable
// order.
std::vector<fuzz::Input> ReadInputs(const std::vector<std::filesystem::path>& args) {
  std::vector<std::filesystem::path> files;
  for (const auto& arg : args) {
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else {
      files.push_back(arg);
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<fuzz::Input> inputs;
  for (const auto& file : files) inputs.push_back(ReadFile(file));
  return inputs;
}

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s <file or folder>...\n"
               "       %s --mutate <seconds> [--timeout <seconds>] [--seed <n>] [--findings <folder>] "
               "<file or folder>...\n",
               program, program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> paths;
  bool mutate = false;
  fuzz::LoopOptions options;
  options.findings = "fuzz_findings";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--mutate" && has_value) {
      mutate = true;
      options.seconds = std::atof(argv[++i]);
    } else if (arg == "--timeout" && has_value) {
      options.timeout_seconds = std::atof(argv[++i]);
    } else if (arg == "--seed" && has_value) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--findings" && has_value) {
      options.findings = argv[++i];
    } else if (arg.rfind("--", 0) == 0) {
      return Usage(argv[0]);
    } else {
      paths.emplace_back(arg);
    }
  }
  std::vector<fuzz::Input> inputs = ReadInputs(paths);
  if (mutate) return fuzz::RunMutationLoop(options, std::move(inputs));

  for (const fuzz::Input& input : inputs) LLVMFuzzerTestOneInput(input.data(), input.size());
  // An empty corpus still exercises the empty input.
  LLVMFuzzerTestOneInput(nullptr, 0);
  std::printf("%zu inputs replayed\n", inputs.size() + 1);
  return 0;
}
