// Writes the C++ source of the program's embedded resources: the data set's
// 440 x 280 start-up picture, a PNG stored byte for byte.
//
//   embed_resources <startup.png> <output.cpp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  // Exit code 2 means wrong usage, 1 a failed read or write, and 0 success.
  if (argc != 3) {
    std::fprintf(stderr, "usage: embed_resources <startup.png> <output.cpp>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<unsigned char> png;
  if (in) png.assign(std::istreambuf_iterator<char>(in), {});
  // An unreadable file and an empty one are both refused, since the generated array would then
  // have no elements, which C++ does not allow.
  if (png.empty()) {
    std::fprintf(stderr, "embed_resources: cannot read the start-up picture %s\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << "// Made by embed_resources at build time.\n"
         "#include \"game/frame/program_resources.h\"\n\n"
         "namespace app {\nnamespace {\n\nconst unsigned char kStartupPicture[] = {";
  // Sixteen bytes go on each line as decimal numbers, each followed by a comma, which an
  // initializer list allows even after the last one.
  for (size_t i = 0; i < png.size(); ++i) out << (i % 16 == 0 ? "\n   " : "") << ' ' << int{png[i]} << ',';
  // The generated code takes the length from sizeof, so no byte count is written out.
  out << "\n};\n\nconst platform::ProgramResource kResources[] = {\n"
         "    {\"CUSTOM\", MAKEINTRESOURCEA(150), kStartupPicture, sizeof(kStartupPicture)},\n};\n\n"
         "}  // namespace\n\n"
         "std::span<const platform::ProgramResource> ProgramResources() { return kResources; }\n\n"
         "}  // namespace app\n";
  // good() is false when the output file could not be opened or a write so far has failed.
  return out.good() ? 0 : 1;
}
