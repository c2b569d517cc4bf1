// The single-plane effects through CSurfaceInfo::Effect with the real
// workers: the fill colour on every format, the examples that pin each
// format's quirks, and every effect against a plain per-pixel reference on
// random planes with padded rows, guard bytes and random rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sdk/draw/blend_tables.h"
#include "sdk/draw/effects/effect_workers.h"
#include "sdk/draw/surface_info.h"

namespace effect_workers_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer fewer random cases run per format.
constexpr int kCasesPerFormat = 60;
#else
constexpr int kCasesPerFormat = 300;
#endif

// Guards and padding hold this byte, so tests can check that they, and in the fill test a 16-bit
// alpha pixel's spare byte, stay unwritten.
constexpr std::uint8_t kGuardByte = 0xA5;
constexpr int kGuard = 16;

// The formats with effect workers; ST_8BPP is left out here and tested on its own.
constexpr int kColourFormats[] = {ST_RGB565,       ST_RGB555,       ST_RGB888,   ST_BGR888,
                                  ST_XRGB8888,     ST_XBGR8888,     ST_RGB565_ALPHA,
                                  ST_RGB555_ALPHA, ST_ARGB8888,     ST_ABGR8888};

// The 16-bit alpha formats fall to the default and take four bytes.
int Bytes(int type) {
  switch (type) {
    case ST_8BPP: return 1;
    case ST_RGB565: case ST_RGB555: return 2;
    case ST_RGB888: case ST_BGR888: return 3;
    default: return 4;
  }
}

// A plane in a buffer with guard bytes on both sides and padded rows.
struct Plane {
  Plane(int type, int width, int height, int padding = 0)
      : type(type), width(width), height(height), pitch(width * Bytes(type) + padding),
        memory(2 * kGuard + pitch * height, kGuardByte) {
    const SIZE size{width, height};
    surface.Init(memory.data() + kGuard, pitch, &size, static_cast<SurfaceType>(type));
  }
  // At(width, y) points at the row's padding, which the fill test reads.
  std::uint8_t* At(int x, int y) { return memory.data() + kGuard + y * pitch + x * Bytes(type); }
  // Copies the pixel's whole storage, so a 16-bit alpha pixel shows its spare byte.
  std::vector<std::uint8_t> Pixel(int x, int y) {
    return std::vector<std::uint8_t>(At(x, y), At(x, y) + Bytes(type));
  }

  int type, width, height, pitch;
  std::vector<std::uint8_t> memory;
  CSurfaceInfo surface;
};

class EffectWorkers : public testing::Test {
 protected:
  // The suite builds the blend tables and installs the effect workers once, before its first test.
  static void SetUpTestSuite() {
    BuildBlendTables();
    InstallEffectWorkers();
  }
};

// ---- The fill colour and the examples of each effect. ----

TEST_F(EffectWorkers, FillColourOnEveryFormat) {
  struct Case {
    int type;
    std::vector<std::uint8_t> pixel;  // what every pixel holds afterwards
  };
  // Alpha 128, red 255, green 128, blue 64; the spare byte 3 of a 16-bit
  // alpha pixel keeps the guard value.
  const Case cases[] = {
      {ST_RGB565, {0x08, 0xFC}},                // red 31, green 32, blue 8
      {ST_RGB555, {0x08, 0x7E}},                // red 31, green 16, blue 8, bit 15 clear
      {ST_RGB888, {0x40, 0x80, 0xFF}},
      {ST_BGR888, {0xFF, 0x80, 0x40}},
      {ST_XRGB8888, {0x40, 0x80, 0xFF, 0x00}},
      {ST_XBGR8888, {0xFF, 0x80, 0x40, 0x00}},
      {ST_RGB565_ALPHA, {0x08, 0xFC, 0x08, kGuardByte}},  // level 8
      {ST_RGB555_ALPHA, {0x08, 0x7E, 0x08, kGuardByte}},
      {ST_ARGB8888, {0x40, 0x80, 0xFF, 0x80}},
      {ST_ABGR8888, {0xFF, 0x80, 0x40, 0x80}},
      {ST_8BPP, {kGuardByte}},  // no worker: unchanged, and still answers 0
  };
  // Fill colour 0x80FF8040 packs for RGB565 as 255 >> 3 = 31, 128 >> 2 = 32 and 64 >> 3 = 8. That
  // gives the word 0xF800 | 0x400 | 8 = 0xFC08, stored low byte first, and the alpha 128 becomes
  // level 128 >> 4 = 8.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Plane plane(c.type, 21, 3, 3);
    plane.surface.fillColor = 0x80FF8040;
    const std::vector<std::uint8_t> before = plane.memory;
    // A null rectangle covers the whole surface; Effect must answer 0 and leave the surface
    // unlocked.
    EXPECT_EQ(plane.surface.Effect(EFFECT_CLEAR, nullptr, nullptr), 0);
    EXPECT_EQ(plane.surface.locked, 0);
    for (int y = 0; y < plane.height; ++y) {
      for (int x = 0; x < plane.width; ++x) {
        ASSERT_EQ(plane.Pixel(x, y), c.pixel) << x << "," << y;
      }
      // The row padding is not part of the surface.
      const std::uint8_t* padding = plane.At(plane.width, y);
      EXPECT_EQ(std::vector<std::uint8_t>(padding, padding + 3),
                std::vector<std::uint8_t>(3, kGuardByte));
    }
  }
}

TEST_F(EffectWorkers, EightBitSurfaceAnswersZeroAndStaysUnchanged) {
  const std::uint32_t colour = 0x00405060;
  const std::uint8_t level = 77;
  const std::int32_t blocks = 2;
  // Each effect gets the parameter type it reads: a level byte, a colour word or a block count.
  // Clear and negate take none.
  const std::pair<EffectKind, const void*> effects[] = {
      {EFFECT_CLEAR, nullptr}, {EFFECT_FADE, &level},    {EFFECT_ADD_COLOR, &colour},
      {EFFECT_SUB_COLOR, &colour}, {EFFECT_NEGATE, nullptr}, {EFFECT_MOSAIC, &blocks}};
  for (const auto& [kind, param] : effects) {
    Plane plane(ST_8BPP, 9, 4, 1);
    // A running pattern over the whole buffer, guards included, so a write anywhere shows in the
    // comparison.
    for (std::size_t i = 0; i < plane.memory.size(); ++i) {
      plane.memory[i] = static_cast<std::uint8_t>(i * 13);
    }
    const std::vector<std::uint8_t> before = plane.memory;
    EXPECT_EQ(plane.surface.Effect(kind, nullptr, param), 0) << kind;
    EXPECT_EQ(plane.memory, before) << kind;
    EXPECT_EQ(plane.surface.locked, 0);
  }
}

// One pixel before and after an effect.
struct PixelCase {
  const char* what;
  int type;
  EffectKind kind;
  std::uint32_t param;  // level, colour or block size
  std::vector<std::uint8_t> before;
  std::vector<std::uint8_t> after;
};

// A 16-bit colour word, followed by the bytes of `rest`.
std::vector<std::uint8_t> Word(int w, std::vector<std::uint8_t> rest = {}) {
  // Word(0x8421, {3, 4}) gives {0x21, 0x84, 3, 4}: the word low byte first, then the rest.
  rest.insert(rest.begin(), {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8)});
  return rest;
}
// Fields are shifted in without masking, so callers keep them within their widths.
int Rgb565(int r, int g, int b) { return r << 11 | g << 5 | b; }
int Rgb555(int r, int g, int b) { return r << 10 | g << 5 | b; }

TEST_F(EffectWorkers, PixelExamples) {
  // Worked add on 565 red 20, green 40: 0x00A0A000 adds 160 >> 3 = 20 to red, which saturates at
  // 31, and 160 >> 2 = 40 to green, which saturates at 63. A colour of 7, 3, 7 packs to zero
  // fields and adds nothing.
  const PixelCase cases[] = {
      // Fade: RGB565 takes only the even rows of its level table.
      {"565 L=255", ST_RGB565, EFFECT_FADE, 255, Word(Rgb565(31, 63, 15)), Word(Rgb565(28, 58, 14))},
      {"565 L=128", ST_RGB565, EFFECT_FADE, 128, Word(Rgb565(31, 63, 0)), Word(Rgb565(16, 33, 0))},
      {"565 L=31", ST_RGB565, EFFECT_FADE, 31, Word(Rgb565(31, 63, 31)), Word(0)},
      {"565 L=32", ST_RGB565, EFFECT_FADE, 32, Word(Rgb565(31, 63, 31)), Word(Rgb565(4, 8, 4))},
      {"555 L=255", ST_RGB555, EFFECT_FADE, 255, Word(0x8000 | Rgb555(31, 7, 1)), Word(Rgb555(31, 7, 1))},
      {"555 L=128", ST_RGB555, EFFECT_FADE, 128, Word(Rgb555(31, 0, 0)), Word(Rgb555(16, 0, 0))},
      {"555 L=31", ST_RGB555, EFFECT_FADE, 31, Word(Rgb555(31, 0, 0)), Word(Rgb555(2, 0, 0))},
      {"888 L=128", ST_RGB888, EFFECT_FADE, 128, {255, 127, 1}, {128, 63, 0}},
      {"X L=255", ST_XRGB8888, EFFECT_FADE, 255, {1, 2, 3, 99}, {1, 2, 3, 0}},
      {"X L=0", ST_XBGR8888, EFFECT_FADE, 0, {1, 2, 3, 99}, {0, 0, 0, 0}},
      {"565A level 15 L=128", ST_RGB565_ALPHA, EFFECT_FADE, 128, {1, 2, 15, 9}, {1, 2, 7, 9}},
      {"555A level 8 L=128", ST_RGB555_ALPHA, EFFECT_FADE, 128, {1, 2, 8, 9}, {1, 2, 4, 9}},
      {"565A level 15 L=255", ST_RGB565_ALPHA, EFFECT_FADE, 255, {1, 2, 15, 9}, {1, 2, 15, 9}},
      {"565A high nibble dropped", ST_RGB565_ALPHA, EFFECT_FADE, 255, {1, 2, 0x3F, 9}, {1, 2, 15, 9}},
      {"ARGB L=0", ST_ARGB8888, EFFECT_FADE, 0, {1, 2, 3, 200}, {1, 2, 3, 0}},
      {"ABGR L=128", ST_ABGR8888, EFFECT_FADE, 128, {1, 2, 3, 255}, {1, 2, 3, 128}},
      // Add and subtract: each field saturates alone; the colour's low bits
      // are lost to the 16-bit packing.
      {"565 add", ST_RGB565, EFFECT_ADD_COLOR, 0x00A0A000, Word(Rgb565(20, 40, 3)), Word(Rgb565(31, 63, 3))},
      {"565 sub", ST_RGB565, EFFECT_SUB_COLOR, 0x00000028, Word(Rgb565(20, 40, 3)), Word(Rgb565(20, 40, 0))},
      {"565 below 8 adds nothing", ST_RGB565, EFFECT_ADD_COLOR, 0x00070307, Word(Rgb565(1, 2, 3)), Word(Rgb565(1, 2, 3))},
      {"555 bit 15 kept", ST_RGB555, EFFECT_ADD_COLOR, 0x00FFFFFF, Word(0x8000), Word(0xFFFF)},
      {"555 sub bit 15 kept", ST_RGB555, EFFECT_SUB_COLOR, 0x00FFFFFF, Word(0xFFFF), Word(0x8000)},
      {"555A add 0 clears bit 15", ST_RGB555_ALPHA, EFFECT_ADD_COLOR, 0, Word(0x8421, {3, 4}), Word(0x0421, {3, 4})},
      {"565A keeps level", ST_RGB565_ALPHA, EFFECT_ADD_COLOR, 0xFF080808, Word(Rgb565(31, 0, 1), {6, 7}), Word(Rgb565(31, 2, 2), {6, 7})},
      {"X keeps byte 3", ST_XRGB8888, EFFECT_ADD_COLOR, 0x00010203, {254, 254, 254, 18}, {255, 255, 255, 18}},
      {"ARGB add 0 is opaque", ST_ARGB8888, EFFECT_ADD_COLOR, 0, {1, 2, 3, 4}, {1, 2, 3, 255}},
      {"ABGR sub", ST_ABGR8888, EFFECT_SUB_COLOR, 0x7F102030, {0x20, 0x20, 0x20, 0}, {0x10, 0, 0, 255}},
      {"BGR add", ST_BGR888, EFFECT_ADD_COLOR, 0x00102030, {0xF8, 0x10, 0x10}, {0xFF, 0x30, 0x40}},
      // Negate.
      {"565", ST_RGB565, EFFECT_NEGATE, 0, Word(Rgb565(31, 0, 10)), Word(Rgb565(0, 63, 21))},
      {"555 keeps bit 15", ST_RGB555, EFFECT_NEGATE, 0, Word(0x8000 | Rgb555(31, 0, 10)), Word(0x8000 | Rgb555(0, 31, 21))},
      {"555A flips bit 15, level 15", ST_RGB555_ALPHA, EFFECT_NEGATE, 0, Word(0x8000, {0, 0x44}), Word(0x7FFF, {15, 0x44})},
      {"565A level 0 to 15", ST_RGB565_ALPHA, EFFECT_NEGATE, 0, Word(0, {0, 1}), Word(0xFFFF, {15, 1})},
      {"ARGB alpha to 0", ST_ARGB8888, EFFECT_NEGATE, 0, {48, 32, 16, 255}, {207, 223, 239, 0}},
      {"XRGB keeps byte 3", ST_XRGB8888, EFFECT_NEGATE, 0, {48, 32, 16, 18}, {207, 223, 239, 18}},
      {"BGR888", ST_BGR888, EFFECT_NEGATE, 0, {0, 0x0F, 0xFF}, {0xFF, 0xF0, 0}},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A 1 x 1 plane without padding. The null rectangle covers its one pixel, and the parameter
    // goes by address for every kind.
    Plane plane(c.type, 1, 1);
    std::copy(c.before.begin(), c.before.end(), plane.At(0, 0));
    EXPECT_EQ(plane.surface.Effect(c.kind, nullptr, &c.param), 0);
    EXPECT_EQ(plane.Pixel(0, 0), c.after);
  }
}

// ---- Every effect against a plain reference on random planes. ----

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool Chance(int percent) { return Between(0, 99) < percent; }
  // Four times in ten an edge byte, otherwise any byte.
  std::uint8_t Byte() {
    static constexpr std::uint8_t kEdges[] = {0, 255, 31, 63, 0xF8, 0x80, 7, 0x7F};
    return Chance(40) ? kEdges[Between(0, 7)] : static_cast<std::uint8_t>(Between(0, 255));
  }
  // Four random bytes; the top one is the colour's alpha.
  std::uint32_t Colour() {
    return std::uint32_t{Byte()} << 24 | std::uint32_t{Byte()} << 16 | std::uint32_t{Byte()} << 8 |
           Byte();
  }

 private:
  std::mt19937 engine_;
};

// Channels of a 16-bit word: shift and width of red, green and blue.
struct WordLayout {
  int shift[3];
  int bits[3];
};
constexpr WordLayout k565{{11, 5, 0}, {5, 6, 5}};
constexpr WordLayout k555{{10, 5, 0}, {5, 5, 5}};

bool Is565(int type) { return type == ST_RGB565 || type == ST_RGB565_ALPHA; }
// The word formats: the two 16-bit ones and their alpha twins, which store four bytes but keep the
// colour in the first two.
bool IsWord(int type) { return Bytes(type) == 2 || type == ST_RGB565_ALPHA || type == ST_RGB555_ALPHA; }
bool HasLevel(int type) { return type == ST_RGB565_ALPHA || type == ST_RGB555_ALPHA; }
bool HasAlphaByte(int type) { return type == ST_ARGB8888 || type == ST_ABGR8888; }
bool IsX(int type) { return type == ST_XRGB8888 || type == ST_XBGR8888; }
// Formats that hold red at byte 0; the others hold blue there.
bool RedFirst(int type) { return type == ST_BGR888 || type == ST_XBGR8888 || type == ST_ABGR8888; }

int GetWord(const std::uint8_t* p) { return p[0] | p[1] << 8; }
void PutWord(std::uint8_t* p, int w) {
  p[0] = static_cast<std::uint8_t>(w);
  p[1] = static_cast<std::uint8_t>(w >> 8);
}

// The colour's red, green and blue as the fields of a word format.
int PackWord(int type, std::uint32_t colour) {
  const int r = colour >> 16 & 255, g = colour >> 8 & 255, b = colour & 255;
  // Keeps each channel's top bits: 5, 6 and 5 bits for 565, and 5 each for 555. Channel bytes
  // below 8, or below 4 for 565 green, vanish.
  return Is565(type) ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3 : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
}

// Applies `f(channel, operand channel, max)` to every colour channel.
template <class F>
void EachChannel(int type, std::uint8_t* p, std::uint32_t colour, F f) {
  if (IsWord(type)) {
    const WordLayout& layout = Is565(type) ? k565 : k555;
    const int w = GetWord(p);
    const int k = PackWord(type, colour);
    // Only 555 words carry bit 15 into the result; in 565 all 16 bits are colour.
    int out = w & 0x8000 & (Is565(type) ? 0 : 0xFFFF);
    for (int c = 0; c < 3; ++c) {
      // Each field is cut out of both the pixel and the packed colour and handed to f with its
      // largest value: 31, or 63 for 565 green.
      const int max = (1 << layout.bits[c]) - 1;
      out |= f(w >> layout.shift[c] & max, k >> layout.shift[c] & max, max) << layout.shift[c];
    }
    PutWord(p, out);
    return;
  }
  const int channel[3] = {static_cast<int>(colour >> 16 & 255), static_cast<int>(colour >> 8 & 255),
                          static_cast<int>(colour & 255)};  // red, green, blue
  for (int c = 0; c < 3; ++c) {
    // Red-first formats take channel c at byte c; the others reverse it, so RGB888 red lands at
    // byte 2.
    const int at = RedFirst(type) ? c : 2 - c;
    p[at] = static_cast<std::uint8_t>(f(p[at], channel[c], 255));
  }
}

void ReferenceFill(int type, std::uint8_t* p, std::uint32_t colour) {
  const int a = static_cast<int>(colour >> 24);
  if (IsWord(type)) {
    // Word formats pack the colour straight in. A level format takes the alpha's high nibble as
    // its level and leaves its spare byte 3.
    PutWord(p, PackWord(type, colour));
    if (HasLevel(type)) {
      p[2] = static_cast<std::uint8_t>(a >> 4);
    }
    return;
  }
  // Byte formats write each channel as given.
  EachChannel(type, p, colour, [](int, int k, int) { return k; });
  if (IsX(type)) {
    p[3] = 0;
  } else if (HasAlphaByte(type)) {
    p[3] = static_cast<std::uint8_t>(a);
  }
}

void ReferenceFade(int type, std::uint8_t* p, int level) {
  if (HasLevel(type)) {
    // Only the level fades in a level format, with its high nibble dropped: level 15 at 128 gives
    // 15 x 16 x 128 / 255 = 120, and 120 >> 4 = 7.
    p[2] = static_cast<std::uint8_t>((p[2] & 15) * 16 * level / 255 >> 4);
  } else if (HasAlphaByte(type)) {
    // An alpha-byte format fades only its alpha: 255 at 128 gives 128.
    p[3] = static_cast<std::uint8_t>(p[3] * level / 255);
  } else if (IsWord(type)) {
    // 565 rows step by two: level 255 gives row (255 & 0xE0) >> 4 = 14, so red 31 becomes 31 x 14
    // / 15 = 28. For 555, level 31 gives row 1, and red 31 becomes 2.
    const int row = Is565(type) ? (level & 0xE0) >> 4 : level >> 4;
    if (!Is565(type)) {
      PutWord(p, GetWord(p) & 0x7FFF);  // no RGB555 level table entry has bit 15
    }
    EachChannel(type, p, 0, [row](int c, int, int) { return c * row / 15; });
  } else {
    // Other formats scale each byte by level / 255, rounding down, so 127 at 128 gives 63; the X
    // byte is cleared.
    EachChannel(type, p, 0, [level](int c, int, int) { return c * level / 255; });
    if (IsX(type)) {
      p[3] = 0;
    }
  }
}

void ReferenceAddSub(int type, std::uint8_t* p, std::uint32_t colour, bool add) {
  // 555A loses bit 15 before the sum; plain 555 keeps it through EachChannel.
  if (type == ST_RGB555_ALPHA) {
    PutWord(p, GetWord(p) & 0x7FFF);
  }
  // Each field saturates on its own, at its largest value or at zero.
  EachChannel(type, p, colour, [add](int c, int k, int max) {
    return add ? std::min(c + k, max) : std::max(c - k, 0);
  });
  if (HasAlphaByte(type)) {
    // Add and subtract leave an alpha-byte pixel opaque; a level format keeps its level.
    p[3] = 255;
  }
}

void ReferenceNegate(int type, std::uint8_t* p) {
  if (IsWord(type)) {
    // All 16 bits flip except in plain 555, which keeps bit 15; a level format's level always
    // becomes 15.
    const int mask = type == ST_RGB555 ? 0x7FFF : 0xFFFF;
    PutWord(p, GetWord(p) ^ mask);
    if (HasLevel(type)) {
      p[2] = 15;
    }
    return;
  }
  for (int i = 0; i < 3; ++i) {
    // Byte formats flip their first three bytes; an X byte is kept and an alpha byte becomes 0.
    p[i] = static_cast<std::uint8_t>(~p[i]);
  }
  if (HasAlphaByte(type)) {
    p[3] = 0;
  }
}

std::optional<RECT> RandomRect(Random& random, int width, int height) {
  // A quarter of the cases pass no rectangle; the others can be empty, inverted or reach past any
  // edge.
  if (random.Chance(25)) {
    return std::nullopt;
  }
  const int left = random.Between(-6, width + 1);
  const int top = random.Between(-6, height + 1);
  return RECT{left, top, left + random.Between(-2, width + 8), top + random.Between(-2, height + 8)};
}

// An inverted or outside rectangle clips to an empty range, which the reference loops skip.
RECT Clipped(const std::optional<RECT>& rect, int width, int height) {
  if (!rect) {
    return {0, 0, width, height};
  }
  return {std::max<int>(rect->left, 0), std::max<int>(rect->top, 0),
          std::min<int>(rect->right, width), std::min<int>(rect->bottom, height)};
}

void RunAgainstReference(EffectKind kind) {
  for (const int type : kColourFormats) {
    SCOPED_TRACE("format " + std::to_string(type));
    // Seeding from kind and format makes each format's cases repeatable by case number.
    Random random(static_cast<unsigned>(kind * 100 + type));
    for (int n = 0; n < kCasesPerFormat; ++n) {
      // Widths up to 70 cover several 48-byte chunks and every tail length.
      Plane plane(type, random.Between(1, 70), random.Between(1, 7), random.Between(0, 7));
      for (int y = 0; y < plane.height; ++y) {
        for (int x = 0; x < plane.width; ++x) {
          for (int i = 0; i < Bytes(type); ++i) {
            plane.At(x, y)[i] = random.Byte();
          }
        }
      }
      const std::optional<RECT> rect = RandomRect(random, plane.width, plane.height);
      const RECT clip = Clipped(rect, plane.width, plane.height);
      std::uint32_t param = 0;
      switch (kind) {
        // Clear reads the surface's fill colour, not the parameter.
        case EFFECT_CLEAR: plane.surface.fillColor = random.Colour(); break;
        case EFFECT_FADE: param = random.Byte(); break;
        case EFFECT_ADD_COLOR: case EFFECT_SUB_COLOR: param = random.Colour(); break;
        // Mostly blocks of 1 to 9. One case in ten uses 100, larger than any plane here, so one
        // block covers the whole rectangle.
        case EFFECT_MOSAIC: param = static_cast<std::uint32_t>(random.Chance(10) ? 100 : random.Between(1, 9)); break;
        default: break;
      }

      // The expected bytes start as the whole buffer; the reference edits only the clipped pixels.
      std::vector<std::uint8_t> expected = plane.memory;
      // Maps a pixel to the same offset in either buffer, the expected copy or the plane.
      const auto at = [&](std::vector<std::uint8_t>& memory, int x, int y) {
        return memory.data() + (plane.At(x, y) - plane.memory.data());
      };
      for (int y = clip.top; y < clip.bottom; ++y) {
        for (int x = clip.left; x < clip.right; ++x) {
          std::uint8_t* p = at(expected, x, y);
          switch (kind) {
            case EFFECT_CLEAR: ReferenceFill(type, p, plane.surface.fillColor); break;
            case EFFECT_FADE: ReferenceFade(type, p, static_cast<int>(param)); break;
            case EFFECT_ADD_COLOR: ReferenceAddSub(type, p, param, true); break;
            case EFFECT_SUB_COLOR: ReferenceAddSub(type, p, param, false); break;
            case EFFECT_NEGATE: ReferenceNegate(type, p); break;
            case EFFECT_MOSAIC: {
              const int size = static_cast<int>(param);
              // Blocks align on the clipped rectangle's corner: with clip left 2 and size 3, x = 7
              // goes to x0 = 2 + 5 / 3 x 3 = 5.
              const int x0 = clip.left + (x - clip.left) / size * size;
              const int y0 = clip.top + (y - clip.top) / size * size;
              // The block's pixel is read from the plane's untouched bytes, so earlier reference
              // writes never feed later ones. Level formats copy three bytes and keep their spare
              // byte.
              std::memcpy(p, at(plane.memory, x0, y0), HasLevel(type) ? 3 : Bytes(type));
              break;
            }
          }
        }
      }
      ASSERT_EQ(plane.surface.Effect(kind, rect ? &*rect : nullptr, &param), 0) << "case " << n;
      ASSERT_EQ(plane.memory, expected) << "case " << n;
      // Effect must leave the surface unlocked after each case.
      ASSERT_EQ(plane.surface.locked, 0);
    }
  }
}

TEST_F(EffectWorkers, FillMatchesReference) { RunAgainstReference(EFFECT_CLEAR); }
TEST_F(EffectWorkers, FadeMatchesReference) { RunAgainstReference(EFFECT_FADE); }
TEST_F(EffectWorkers, AddColorMatchesReference) { RunAgainstReference(EFFECT_ADD_COLOR); }
TEST_F(EffectWorkers, SubColorMatchesReference) { RunAgainstReference(EFFECT_SUB_COLOR); }
TEST_F(EffectWorkers, NegateMatchesReference) { RunAgainstReference(EFFECT_NEGATE); }
TEST_F(EffectWorkers, MosaicMatchesReference) { RunAgainstReference(EFFECT_MOSAIC); }

TEST_F(EffectWorkers, MosaicBlocksTakeTheirOwnTopLeftPixel) {
  // A 10 x 6 rectangle at n = 4: blocks 4, 4, 2 wide and 4, 2 high, aligned
  // on the rectangle (which starts left of the surface and is clipped).
  Plane plane(ST_XRGB8888, 12, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      // Byte 0 of each pixel holds 16 x y + x, so a pixel's value tells where it came from.
      plane.At(x, y)[0] = static_cast<std::uint8_t>(y * 16 + x);
    }
  }
  const RECT rect{-3, 1, 10, 7};
  const std::int32_t n = 4;
  ASSERT_EQ(plane.surface.Effect(EFFECT_MOSAIC, &rect, &n), 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = x < 10 && y >= 1 && y < 7;
      // Clipping moves the rectangle's left edge from -3 to 0, and blocks align there: pixel (9,
      // 6) takes (8, 5), value 88.
      const int x0 = x / 4 * 4;
      const int y0 = 1 + (y - 1) / 4 * 4;
      EXPECT_EQ(plane.At(x, y)[0], inside ? y0 * 16 + x0 : y * 16 + x) << x << "," << y;
    }
  }
}

TEST_F(EffectWorkers, RectanglesThatClipToNothingChangeNothing) {
  // On an 8 x 3 plane each of these clips to nothing: zero widths and heights, rectangles right or
  // left of the surface, an inverted one and one below.
  const RECT rects[] = {{5, 0, 5, 3}, {3, 0, 3, 3},     {0, 2, 8, 2},  {9, 0, 20, 3},
                        {-9, 0, -1, 3}, {6, 2, 2, 0}, {0, 3, 8, 10}};
  for (const int type : kColourFormats) {
    for (const RECT& rect : rects) {
      Plane plane(type, 8, 3, 1);
      const std::vector<std::uint8_t> before = plane.memory;
      EXPECT_EQ(plane.surface.Effect(EFFECT_NEGATE, &rect, nullptr), 0);
      EXPECT_EQ(plane.memory, before) << type << " " << rect.left << "," << rect.top;
    }
  }
}

// The display builds only the multiply tables; the level tables that 16-bit
// fades read come with the first 16-bit surface. In a fresh process, where
// nothing else has built them, 565 pixels (0xA5A5: red 20, green 45, blue 5)
// faded to level 8 come out as red 10, green 24, blue 2.
TEST(LevelTablesDeathTest, TheFirstSixteenBitSurfaceBuildsThem) {
  // The threadsafe style runs the death-test statement in a freshly started copy of the test
  // binary, so no earlier test has built the level tables there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement reports through its exit code, 0 only when the last pixel holds the expected
  // word; Effect's own answer goes unchecked here.
  EXPECT_EXIT(
      {
        BuildMulTables();
        InstallEffectWorkers();
        Plane plane(ST_RGB565, 4, 2);
        const std::uint8_t level = 0x80;
        plane.surface.Effect(EFFECT_FADE, nullptr, &level);
        std::exit(plane.Pixel(3, 1) == std::vector<std::uint8_t>{0x02, 0x53} ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace effect_workers_test
