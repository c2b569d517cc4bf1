// The data tool's own steps: text conversion, the tile set's index removal,
// and the pictures' and sounds' encodings.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/tool/picture.h"
#include "data/tool/sound_art.h"
#include "data/tool/svg_faces.h"
#include "data/tool/text_sources.h"

namespace data {
namespace {

TEST(TextSources, ConvertToShiftJisAndNameTheLineOfACharacterItCannotHold) {
  // The source is UTF-8; this file's narrow literals are Shift_JIS.
  EXPECT_EQ(ConvertSource(reinterpret_cast<const char*>(u8"A = 満貫;\nB = 1;"), "t.txt"), "A = 満貫;\nB = 1;");
  try {
    ConvertSource("A = 1;\n// fine\nB = \xF0\x9F\x80\x84;\n", "texts/param.txt");
    FAIL() << "a tile emoji is not Shift_JIS";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "texts/param.txt:3: a character outside Shift_JIS");
  }
}

// A face group as the tile set draws it: art in grey, the index in black
// (drawn, or cloned from a shared glyph), the face size as a clone of an
// invisible rectangle.
std::string TileSet(const std::string& face) {
  std::string svg = "<svg>\n<path style=\"fill:black\" id=\"glyph5\" d=\"M 0\"/>\n";
  for (const std::string& id : TileFaceIds()) {
    svg += "<g\n id=\"" + id + "\">" + (id == "ROD_5" ? face : "<path style=\"fill:#333\" id=\"x\"/>") +
           "<use xlink:href=\"#facesize\" id=\"s\"/></g>\n";
  }
  return svg + "</svg>\n";
}

TEST(TileFaces, BlackIndicesLeaveTheFacesAndTheArtAndFaceSizeStay) {
  const std::string art = "<path style=\"fill:#333\" id=\"art\" d=\"M 1\"/>";
  const std::string face = "<g id=\"inner\">" + art + "<use\n xlink:href=\"#glyph5\" id=\"i\"/>" +
                           "<path\n style=\"fill:black;opacity:1\" id=\"e\"/></g>";
  const std::string stripped = StripFaceIndices(TileSet(face));
  EXPECT_EQ(stripped, TileSet("<g id=\"inner\">" + art + "</g>"));
  // The shared glyph outside the faces stays: other faces may clone it.
  EXPECT_NE(stripped.find("id=\"glyph5\""), std::string::npos);
  EXPECT_THROW(StripFaceIndices("<svg><g id=\"CHARACTER_1\"></g></svg>"), std::runtime_error);
  std::string cut = TileSet(art);
  cut.resize(cut.find("id=\"ROD_5\"") + 20);
  EXPECT_THROW(StripFaceIndices(cut), std::runtime_error);
}

TEST(Encodings, APictureSurvivesItsPngAndAWaveHasItsHeader) {
  Picture picture(3, 2);
  picture.At(0, 0) = 0xFF102030;
  picture.At(2, 1) = 0x80FFFFFF;
  const Picture back = Picture::DecodePng(picture.EncodePng());
  ASSERT_EQ(back.Width(), 3);
  ASSERT_EQ(back.Height(), 2);
  EXPECT_EQ(back.At(0, 0), 0xFF102030u);
  EXPECT_EQ(back.At(2, 1), 0x80FFFFFFu);
  EXPECT_EQ(back.At(1, 0), 0u);
  EXPECT_EQ(Picture::DecodePng({1, 2, 3}).Width(), 0);

  const std::string wave = EncodeWave({0.0, 1.0, -1.0});
  ASSERT_EQ(wave.size(), 44u + 6u);
  EXPECT_EQ(wave.substr(0, 4), "RIFF");
  EXPECT_EQ(wave.substr(36, 4), "data");
  EXPECT_EQ(wave.substr(44), std::string("\x00\x00\xFF\x7F\x01\x80", 6));
}

}  // namespace
}  // namespace data
