#include "platform/gdi/font_engine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/files/code_page.h"
#include "platform/process_exit.h"

namespace platform {
namespace {

// The face names the game asks for, mapped onto the free Japanese faces
// with the same fixed-width and proportional pairs. Keys are Shift_JIS,
// as the game passes them.
struct FaceAlias {
  std::string_view name;
  const char* family;
};
constexpr FaceAlias kFaceAliases[] = {
    {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},     {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"MS UI Gothic", "IPAPGothic"},
};
constexpr const char* kDefaultFamily = "IPAGothic";

// Ends at once, without exit handlers or static destructors: other threads
// may be inside what those would tear down (the start-up's checks run side
// by side).
[[noreturn]] void FailWithoutJapaneseFace() {
  std::fprintf(stderr,
               "No Japanese font is installed: texts cannot be drawn. Install the Debian "
               "packages fonts-ipafont-gothic and fonts-ipafont-mincho.\n");
  ExitProcess(EXIT_FAILURE);
}

struct FaceFile {
  std::string path;
  int index = 0;
  bool operator<(const FaceFile& other) const {
    return std::tie(path, index) < std::tie(other.path, other.index);
  }
};

// fontconfig's best installed match for a family that covers Japanese.
// Any face that has no Japanese glyphs is refused.
std::optional<FaceFile> MatchFamily(const std::string& family_utf8) {
  FcPattern* pattern = FcPatternCreate();
  if (!family_utf8.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family_utf8.c_str()));
  }
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FaceFile> found;
  FcChar8* file = nullptr;
  FcLangSet* langs = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
      FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    found = FaceFile{reinterpret_cast<const char*>(file), index};
  }
  FcPatternDestroy(match);
  return found;
}

// Keeps a glyph whose coverage is only 0 and 255 as ink instead.
void PackInk(GlyphImage& glyph) {
  const bool monochrome = std::all_of(glyph.coverage.begin(), glyph.coverage.end(),
                                      [](std::uint8_t c) { return c == 0 || c == 255; });
  if (!monochrome || glyph.coverage.empty()) return;
  const int pitch = glyph.InkPitch();
  glyph.ink.assign(static_cast<std::size_t>(pitch) * glyph.rows, 0);
  for (int row = 0; row < glyph.rows; ++row) {
    const std::uint8_t* coverage = glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width;
    std::uint8_t* ink = glyph.ink.data() + static_cast<std::size_t>(row) * pitch;
    for (int column = 0; column < glyph.width; ++column) {
      if (coverage[column] != 0) ink[column / 8] |= static_cast<std::uint8_t>(0x80 >> column % 8);
    }
  }
  glyph.coverage = {};
}

// The same glyph with its ink spread into coverage.
GlyphImage SpreadInk(const GlyphImage& glyph) {
  GlyphImage spread = glyph;
  spread.ink = {};
  spread.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.rows);
  std::vector<std::uint8_t> row_coverage;
  for (int row = 0; row < glyph.rows; ++row) {
    std::memcpy(spread.coverage.data() + static_cast<std::size_t>(row) * glyph.width,
                glyph.CoverageRow(row, row_coverage), static_cast<std::size_t>(glyph.width));
  }
  return spread;
}

// The height a request's size is set up for: a positive height is the cell
// (ascender to descender), a negative one the em square. Zero asks for the
// usual default.
int SizeHeight(const FontRequest& request) { return request.height == 0 ? 16 : request.height; }

// A new size of the face for the height, active.
FT_Size NewSize(FT_Face face, int height) {
  FT_Size size = nullptr;
  FT_New_Size(face, &size);
  FT_Activate_Size(size);
  FT_Size_RequestRec size_request{};
  size_request.type = height > 0 ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL;
  size_request.height = static_cast<FT_Long>(std::abs(height)) << 6;
  FT_Request_Size(face, &size_request);
  return size;
}

class FreeTypeFont : public FontInstance {
 public:
  // `size` is the face's size for the request's height and hinting, which
  // the engine keeps and shares with the fonts that differ only in weight,
  // slant or direction: those are drawn from the same hinted outlines.
  FreeTypeFont(FT_Face face, FT_Size size, const FontRequest& request)
      : face_(face), size_(size), request_(request) {
    vertical_ = !request.face.empty() && request.face.front() == '@';
    monochrome_ = request.monochrome;
    const int height = SizeHeight(request);
    const FT_Size_Metrics& metrics = size_->metrics;
    ascent_ = static_cast<int>((metrics.ascender + 32) >> 6);
    const int descent = static_cast<int>((-metrics.descender + 32) >> 6);
    cell_height_ = height > 0 ? height : ascent_ + descent;
    ascent_ = std::min(ascent_, cell_height_);
    const FT_Fixed scale = metrics.y_scale;
    line_thickness_ = std::max<int>(1, static_cast<int>(
        (FT_MulFix(face_->underline_thickness, scale) + 32) >> 6));
    underline_top_ = std::min(
        cell_height_ - line_thickness_,
        ascent_ - static_cast<int>((FT_MulFix(face_->underline_position, scale) + 32) >> 6));
    strike_out_top_ = ascent_ - ascent_ / 3;
  }

 private:
  // The glyph loaded into the face's slot in the request's style; null
  // when the face cannot load it.
  FT_GlyphSlot LoadStyled(char32_t code) {
    FT_Activate_Size(size_);
    const FT_Int32 target = request_.monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
    if (FT_Load_Char(face_, code, FT_LOAD_DEFAULT | target) != 0) return nullptr;
    FT_GlyphSlot slot = face_->glyph;
    // Heavy weights on a face without a bold style, and italics on a face
    // without an italic one, are drawn synthetically.
    // GDI's synthetic bold widens a glyph's advance by one pixel at any size;
    // FreeType's by a 24th of the em, which would run a long bold line past
    // the box laid out for it (two and a half pixels a glyph at 60 pixels).
    if (request_.weight >= 600 && !(face_->style_flags & FT_STYLE_FLAG_BOLD)) {
      const FT_Pos upright_advance = slot->advance.x;
      FT_GlyphSlot_Embolden(slot);
      if (slot->advance.x != upright_advance) slot->advance.x = upright_advance + 64;
    }
    if (request_.italic && !(face_->style_flags & FT_STYLE_FLAG_ITALIC)) {
      FT_GlyphSlot_Oblique(slot);
    }
    return slot;
  }

  static int AdvanceOf(FT_GlyphSlot slot) { return static_cast<int>((slot->advance.x + 32) >> 6); }

  int MeasureAdvance(char32_t code) override {
    const FT_GlyphSlot slot = LoadStyled(code);
    return slot ? AdvanceOf(slot) : 0;
  }

  GlyphImage Draw(char32_t code) override {
    GlyphImage image;
    const FT_GlyphSlot slot = LoadStyled(code);
    if (!slot) return image;
    if (FT_Render_Glyph(slot, request_.monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) !=
        0) {
      return image;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    image.width = static_cast<int>(bitmap.width);
    image.rows = static_cast<int>(bitmap.rows);
    image.x = slot->bitmap_left;
    image.y = ascent_ - slot->bitmap_top;
    image.advance = AdvanceOf(slot);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      // FreeType's monochrome rows are ink already; bits past the width
      // are cleared, as the glyph's own rows keep them.
      const int pitch = image.InkPitch();
      image.ink.resize(static_cast<std::size_t>(pitch) * image.rows);
      const auto last_mask = static_cast<std::uint8_t>(0xFF << (pitch * 8 - image.width));
      for (int row = 0; row < image.rows && pitch > 0; ++row) {
        std::uint8_t* ink = image.ink.data() + static_cast<std::size_t>(row) * pitch;
        std::memcpy(ink, bitmap.buffer + row * bitmap.pitch, static_cast<std::size_t>(pitch));
        ink[pitch - 1] &= last_mask;
      }
    } else {
      image.coverage.resize(static_cast<std::size_t>(image.width) * image.rows);
      for (int row = 0; row < image.rows; ++row) {
        std::memcpy(image.coverage.data() + static_cast<std::size_t>(row) * image.width,
                    bitmap.buffer + row * bitmap.pitch, static_cast<std::size_t>(image.width));
      }
    }
    if (vertical_ && !LiesAlongTheLine(code)) return TurnAnticlockwise(image);
    return image;
  }

  // Characters that keep lying on their side in vertical writing: the
  // half-width ones, and the full-width marks whose vertical form is the
  // mark turned (long vowel, dashes, waves, brackets), which would
  // otherwise stand across the column.
  static bool LiesAlongTheLine(char32_t code) {
    static constexpr char32_t kTurnedMarks[] = {
        U'ー', U'―', U'‐', U'－', U'…', U'‥', U'〜', U'～', U'＝', U'（', U'）', U'［', U'］', U'｛',
        U'｝', U'〈', U'〉', U'《', U'》', U'「', U'」', U'『', U'』', U'【', U'】', U'〔', U'〕', U'＜',
        U'＞', U'＿', U'￣', U'｜'};
    if (code < 0x100 || (code >= 0xFF61 && code <= 0xFF9F)) return true;
    return std::find(std::begin(kTurnedMarks), std::end(kTurnedMarks), code) != std::end(kTurnedMarks);
  }

  // The upright glyph, centred in a column one cell wide and advancing by
  // its own width, laid into the horizontal line turned anticlockwise.
  GlyphImage TurnAnticlockwise(const GlyphImage& upright) const {
    if (!upright.ink.empty()) {
      GlyphImage turned = TurnAnticlockwise(SpreadInk(upright));
      PackInk(turned);
      return turned;
    }
    const int margin = (cell_height_ - upright.advance) / 2;
    GlyphImage turned;
    turned.width = upright.rows;
    turned.rows = upright.width;
    turned.advance = upright.advance;
    turned.x = upright.y - margin;
    turned.y = cell_height_ - (upright.x + margin + upright.width);
    turned.coverage.resize(upright.coverage.size());
    for (int j = 0; j < upright.rows; ++j) {
      for (int i = 0; i < upright.width; ++i) {
        turned.coverage[static_cast<std::size_t>(upright.width - 1 - i) * turned.width + j] =
            upright.coverage[static_cast<std::size_t>(j) * upright.width + i];
      }
    }
    return turned;
  }

  FT_Face face_;
  FT_Size size_;
  FontRequest request_;
};

struct RequestHash {
  std::size_t operator()(const FontRequest& r) const {
    return std::hash<std::string>()(r.face) ^ (std::hash<int>()(r.height) * 31) ^
           (std::hash<int>()(r.weight) * 131) ^ (r.italic ? 7 : 0) ^ (r.monochrome ? 13 : 0);
  }
};

class FontEngine {
 public:
  FontEngine() {
    if (FT_Init_FreeType(&library_) != 0 || !FcInit()) FailWithoutJapaneseFace();
    if (!MatchFamily(kDefaultFamily)) FailWithoutJapaneseFace();
  }
  // Lives until the process ends; handing fontconfig's and FreeType's state
  // back then keeps leak checkers quiet about what is really in use.
  ~FontEngine() {
    instances_.clear();
    for (auto& [file, face] : faces_) FT_Done_Face(face);
    FT_Done_FreeType(library_);
    FcFini();
  }
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  std::mutex mutex;

  FontInstance& Find(const FontRequest& request) {
    auto found = instances_.find(request);
    if (found != instances_.end()) return *found->second;
    const FT_Face face = OpenFace(request.face);
    auto instance = std::make_unique<FreeTypeFont>(face, SizeOf(face, request), request);
    return *instances_.emplace(request, std::move(instance)).first->second;
  }

 private:
  // The face a name stands for; fontconfig is asked once per name, as every
  // new size or style of a face comes back here.
  FT_Face OpenFace(const std::string& face_sjis) {
    std::string_view name = face_sjis;
    if (!name.empty() && name.front() == '@') name.remove_prefix(1);
    auto named = faces_by_name_.find(name);
    if (named != faces_by_name_.end()) return named->second;
    std::string family = ShiftJisToUtf8(name);
    for (const FaceAlias& alias : kFaceAliases) {
      if (alias.name == name) family = alias.family;
    }
    std::optional<FaceFile> file = MatchFamily(family);
    if (!file) file = MatchFamily(kDefaultFamily);
    if (!file) FailWithoutJapaneseFace();
    auto open = faces_.find(*file);
    if (open == faces_.end()) {
      FT_Face face = nullptr;
      if (FT_New_Face(library_, file->path.c_str(), file->index, &face) != 0) {
        FailWithoutJapaneseFace();
      }
      open = faces_.emplace(*file, face).first;
    }
    faces_by_name_.emplace(name, open->second);
    return open->second;
  }

  // The size the request is drawn at. Weight, slant and the at-sign face
  // change a glyph after it is loaded, so one size serves them all; one-bit
  // and smoothed glyphs are hinted differently and keep sizes of their own.
  // A new size costs FreeType's set-up and fresh memory on the first glyphs
  // loaded at it; sharing it spares that for each further weight or slant.
  FT_Size SizeOf(FT_Face face, const FontRequest& request) {
    const SizeKey key{face, SizeHeight(request), request.monochrome};
    auto found = sizes_.find(key);
    if (found == sizes_.end()) found = sizes_.emplace(key, NewSize(face, key.height)).first;
    return found->second;
  }

  struct SizeKey {
    FT_Face face;
    int height;
    bool monochrome;
    auto operator<=>(const SizeKey&) const = default;
  };

  FT_Library library_ = nullptr;
  std::map<FaceFile, FT_Face> faces_;
  // Sizes belong to their faces and go with them.
  std::map<SizeKey, FT_Size> sizes_;
  std::map<std::string, FT_Face, std::less<>> faces_by_name_;
  std::unordered_map<FontRequest, std::unique_ptr<FontInstance>, RequestHash> instances_;
};

FontEngine& Engine() {
  static FontEngine engine;
  return engine;
}

FontInstanceSource instance_source = nullptr;

}  // namespace

const std::uint8_t* GlyphImage::CoverageRow(int row, std::vector<std::uint8_t>& spread) const {
  if (ink.empty()) return coverage.data() + static_cast<std::size_t>(row) * width;
  spread.resize(static_cast<std::size_t>(width));
  const std::uint8_t* bits = ink.data() + static_cast<std::size_t>(row) * InkPitch();
  for (int column = 0; column < width; ++column) {
    spread[column] = (bits[column / 8] >> (7 - column % 8) & 1) != 0 ? 255 : 0;
  }
  return spread.data();
}

int FontInstance::Advance(char32_t code) {
  if (auto drawn = glyphs_.find(code); drawn != glyphs_.end()) return drawn->second.advance;
  if (monochrome_) return Glyph(code).advance;
  auto measured = advances_.find(code);
  if (measured == advances_.end()) measured = advances_.emplace(code, MeasureAdvance(code)).first;
  return measured->second;
}

void FontInstance::DrawGlyphs(std::u32string_view codes) {
  for (char32_t code : codes) Glyph(code);
}

void FontInstance::MeasureAdvances(std::u32string_view codes) {
  // A monochrome font measures by drawing (see Advance); a smoothed one
  // measures a glyph at a time when asked, each a short load at the text's
  // own size.
  if (monochrome_) DrawGlyphs(codes);
}

const GlyphImage& FontInstance::Glyph(char32_t code) {
  auto found = glyphs_.find(code);
  if (found != glyphs_.end()) return found->second;
  GlyphImage drawn = Draw(code);
  PackInk(drawn);
  return glyphs_.emplace(code, std::move(drawn)).first->second;
}

FontInstance& FindFontInstance(const FontRequest& request) {
  return instance_source ? instance_source(request) : Engine().Find(request);
}

FontInstanceSource SetFontInstanceSource(FontInstanceSource source) {
  return std::exchange(instance_source, source);
}

FontEngineLock::FontEngineLock() { Engine().mutex.lock(); }
FontEngineLock::~FontEngineLock() { Engine().mutex.unlock(); }

std::u32string DecodeUtf8(const std::string& utf8) {
  std::u32string codes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    codes.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return codes;
}

}  // namespace platform
