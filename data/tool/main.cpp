// kv_data: makes the game's data set.
//
//   kv_data strip-indices <tile set.svg> <faces.svg>
//     the tile set with the corner indices taken out of its faces, for
//     rsvg-convert to render each face from;
//   kv_data startup <picture.png>
//     the start-up picture that the program embeds, drawn without any of
//     the set's outside inputs;
//   kv_data build <work folder> <game folder> <faces> <voices> <texts>
//     draws the pictures (tile faces read from <faces>/<id>.png), makes the
//     sounds (voices read from <voices>/<number>.wav), converts the texts of
//     <texts>, writes them below <work folder> in image/, audio/ and param/
//     and packs those into image.kvd, audio.kvd and param.kvd in <game
//     folder>, beside config.ini. The contact sheets (contact_*.png) are
//     left in <work folder>.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "data/packer/archive_packer.h"
#include "data/tool/joined.h"
#include "data/tool/sound_art.h"
#include "data/tool/svg_faces.h"
#include "data/tool/text_sources.h"
#include "data/tool/tile_art.h"
#include "data/tool/ui_art.h"
#include "sdk/draw/planes/drawing_workers.h"

namespace {

namespace fs = std::filesystem;

void WritePng(const fs::path& path, const data::Picture& picture) {
  data::DataFolder(path.parent_path()).WritePicture(path.filename().string(), picture);
}

void Build(const fs::path& work, const fs::path& game, const fs::path& faces, const fs::path& voices,
           const fs::path& texts) {
  tamskGameSDK3rd::Draw::InstallDrawingWorkers();
  // Files of an earlier run that this one no longer makes must not be packed.
  for (const char* folder : {"image", "audio", "param"}) fs::remove_all(work / folder);
  const data::DataFolder set(work);
  data::WriteTexts(set, texts);
  data::WriteSounds(set, voices);
  const data::Picture tiles = data::WriteTiles(set, faces);
  const data::InterfaceSheets sheets = data::WriteInterfacePictures(set);
  WritePng(work / "contact_tiles.png", tiles);
  WritePng(work / "contact_buttons.png", sheets.buttons);
  WritePng(work / "contact_pictures.png", sheets.others);

  fs::create_directories(game);
  for (const char* folder : {"image", "audio", "param"}) {
    std::string error;
    if (!kvdpack::PackFolder(work / folder, game / data::Joined({folder, ".kvd"}), error)) {
      throw std::runtime_error(data::Joined({"packing ", folder, ": ", error}));
    }
  }
  fs::copy_file(work / "config.ini", game / "config.ini", fs::copy_options::overwrite_existing);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "strip-indices" && argc == 4) {
      data::DataFolder(fs::path(argv[3]).parent_path())
          .Write(fs::path(argv[3]).filename().string(), data::StripFaceIndices(data::ReadFileBytes(argv[2])));
      return 0;
    }
    if (mode == "startup" && argc == 3) {
      tamskGameSDK3rd::Draw::InstallDrawingWorkers();
      WritePng(argv[2], data::DrawStartupPicture());
      return 0;
    }
    if (mode == "build" && argc == 7) {
      Build(argv[2], argv[3], argv[4], argv[5], argv[6]);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kv_data: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: kv_data strip-indices <tile set.svg> <faces.svg>\n"
               "       kv_data startup <picture.png>\n"
               "       kv_data build <work folder> <game folder> <faces> <voices> <texts>\n");
  return 2;
}
