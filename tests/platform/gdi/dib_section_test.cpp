/*
 * Tests the layer's DIB sections. Info builds a header with its color table, and Section makes a
 * memory context with a section selected into it and undoes both. The tests set and read pixels
 * through the context and check the raw bytes through the section's pointer. They cover each
 * depth's byte layout, palette lookup, row order, refused headers, a bitmap's tie to one context,
 * threads, contexts without pixels and SetDIBitsToDevice.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/gdi32.h"

namespace {

// A BITMAPINFO with room for a 256-entry table or three masks.
struct Info {
  BITMAPINFOHEADER header{};
  RGBQUAD colors[256]{};

  Info(int width, int height, int bits, DWORD compression = BI_RGB) {
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    header.biCompression = compression;
  }
  // The cast holds because the header comes first and the 256 entries follow it, as in BITMAPINFO,
  // which ends in its color table.
  const BITMAPINFO* get() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// A memory context with a fresh section selected; both freed at the end.
struct Section {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  void* bits = nullptr;

  // A screen context is passed for the section, and bits receives the pixel pointer; old is set
  // only when a bitmap was made, so the destructor selects nothing back after a failure.
  explicit Section(const Info& info) {
    bitmap = CreateDIBSection(GetDC(nullptr), info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) old = SelectObject(dc, bitmap);
  }
  // The section is taken back out of the context before DeleteObject, since a bitmap that is still
  // selected cannot be deleted, as the one-context test shows.
  ~Section() {
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
    if (bitmap) DeleteObject(bitmap);
  }
  std::uint8_t* Bytes() const { return static_cast<std::uint8_t*>(bits); }
};

TEST(DibSectionTest, PixelsLandInTheLayoutOfEachDepth) {
  struct Case {
    int bits;
    DWORD compression;
    COLORREF set;
    COLORREF stored;
    std::vector<std::uint8_t> bytes;  // pixel (1, 0) of a top-down section
  };
  // The 16-bit cases use five bits for each channel. 0x12, 0x34 and 0x56 keep 2, 6 and 10, stored
  // as 2<<10 | 6<<5 | 10 = 0x08CA. They read back as each value shifted left three with its top
  // two bits below, giving 0x10, 0x31 and 0x52.
  const Case cases[] = {
      {16, BI_RGB, RGB(255, 0, 0), RGB(255, 0, 0), {0x00, 0x7C}},
      {16, BI_RGB, RGB(0x12, 0x34, 0x56), RGB(0x10, 0x31, 0x52), {0xCA, 0x08}},
      {24, BI_RGB, RGB(1, 2, 3), RGB(1, 2, 3), {3, 2, 1}},
      {32, BI_RGB, RGB(1, 2, 3), RGB(1, 2, 3), {3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    Section section(Info(3, -2, c.bits, c.compression));
    ASSERT_NE(section.bitmap, nullptr);
    EXPECT_EQ(SetPixel(section.dc, 1, 0, c.set), c.stored);
    EXPECT_EQ(GetPixel(section.dc, 1, 0), c.stored);
    // The section is top-down and its first row starts at byte 0, so pixel (1, 0) begins one
    // pixel's width in.
    const int bytes_per_pixel = c.bits / 8;
    EXPECT_EQ(std::vector<std::uint8_t>(section.Bytes() + bytes_per_pixel,
                                        section.Bytes() + 2 * bytes_per_pixel),
              c.bytes);
  }
}

TEST(DibSectionTest, PaletteSectionStoresTheNearestEntry) {
  Info info(5, 1, 8);
  info.colors[3] = {0, 0, 200, 0};  // red 200
  info.colors[7] = {0, 0, 255, 0};
  Section section(info);
  ASSERT_NE(section.bitmap, nullptr);
  // Red 210 is 10 from entry 3 and 45 from entry 7, and the entries left at zero are 210 away, so
  // index 3 is written.
  EXPECT_EQ(SetPixel(section.dc, 4, 0, RGB(210, 0, 0)), RGB(200, 0, 0));
  EXPECT_EQ(section.Bytes()[4], 3);
}

TEST(DibSectionTest, BottomUpSectionsStoreTheTopRowLast) {
  Section section(Info(1, 2, 24));
  ASSERT_NE(section.bitmap, nullptr);
  SetPixel(section.dc, 0, 0, RGB(9, 8, 7));
  EXPECT_EQ(section.Bytes()[4], 7);  // the second stored row, padded to 4 bytes
}

TEST(DibSectionTest, RefusesHeadersItCannotHold) {
  struct Case {
    int width, height, bits;
    DWORD compression;
  };
  const Case cases[] = {
      {0, 5, 32, BI_RGB},  {5, 0, 32, BI_RGB},     {16385, 1, 32, BI_RGB},
      {1, -16385, 32, BI_RGB}, {2, 2, 7, BI_RGB},  {2, 2, 8, BI_RLE8},
      {2, 2, 24, BI_BITFIELDS},
  };
  for (const Case& c : cases) {
    // bits starts as non-null so that the check below shows the call clears it on failure.
    void* bits = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateDIBSection(nullptr, Info(c.width, c.height, c.bits, c.compression).get(),
                               DIB_RGB_COLORS, &bits, nullptr, 0),
              nullptr);
    EXPECT_EQ(bits, nullptr);
  }
}

TEST(DibSectionTest, ABitmapLivesInOneContextAndIsNotDeletedThere) {
  Section section(Info(2, 2, 32));
  HDC other = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SelectObject(other, section.bitmap), nullptr);
  EXPECT_EQ(DeleteObject(section.bitmap), FALSE);
  // Restoring the stock bitmap frees the section for the other context.
  EXPECT_EQ(SelectObject(section.dc, section.old), section.bitmap);
  const HGDIOBJ other_old = SelectObject(other, section.bitmap);
  EXPECT_NE(other_old, nullptr);
  EXPECT_EQ(DeleteObject(other), FALSE);  // a context is not an object to delete
  EXPECT_EQ(DeleteDC(other), TRUE);
  EXPECT_EQ(DeleteDC(other), FALSE);
  // The stock bitmap is already back in section.dc, so clearing old keeps the destructor from
  // selecting it again.
  section.old = nullptr;
}

// Every new memory context holds the one stock bitmap until its own section
// replaces it, so contexts made and freed on several threads at once share
// that bitmap's selection count; each still draws into its own section.
TEST(DibSectionTest, ContextsMadeOnSeveralThreadsAtOnceEachKeepTheirOwnSection) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 500;
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&wrong, t] {
      for (int round = 0; round < kRounds; ++round) {
        Section section(Info(2, 2, 32));
        // Each thread and round draws its own color, so a pixel landing in another thread's
        // section shows as a mismatch, counted in that thread's own slot.
        const COLORREF color = RGB(t, round & 0xFF, 7);
        SetPixel(section.dc, 1, 1, color);
        if (GetPixel(section.dc, 1, 1) != color) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(kThreads, 0));
}

TEST(DibSectionTest, ContextsWithoutPixelsAnswerInvalid) {
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  Section section(Info(2, 2, 24));
  EXPECT_EQ(GetPixel(section.dc, 2, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(section.dc, -1, 0, 0), CLR_INVALID);
  EXPECT_EQ(GetDeviceCaps(section.dc, BITSPIXEL), 24);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
}

TEST(DibSectionTest, SetDIBitsToDeviceDrawsEveryDepthUpright) {
  // A 2 x 2 bottom-up picture: top row red, green; bottom row blue, white.
  struct Case {
    int bits;
    std::vector<std::uint8_t> rows;  // stored bottom row first
    std::vector<RGBQUAD> colors;
  };
  const std::vector<RGBQUAD> palette = {
      {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};
  // Rows are padded to four bytes. At 16 bits, 0x001F is blue, 0x7FFF white, 0x7C00 red and 0x03E0
  // green. At 4 bits, 0x23 holds pixel 2 in its high half and pixel 3 in its low one.
  const Case cases[] = {
      {24, {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}, {}},
      {32, {255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0}, {}},
      {16, {0x1F, 0x00, 0xFF, 0x7F, 0x00, 0x7C, 0xE0, 0x03}, {}},
      {8, {2, 3, 0, 0, 0, 1, 0, 0}, palette},
      {4, {0x23, 0, 0, 0, 0x01, 0, 0, 0}, palette},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    Info info(2, 2, c.bits);
    for (std::size_t i = 0; i < c.colors.size(); ++i) info.colors[i] = c.colors[i];
    info.header.biClrUsed = static_cast<DWORD>(c.colors.size());
    Section target(Info(2, 2, 32));
    EXPECT_EQ(SetDIBitsToDevice(target.dc, 0, 0, 2, 2, 0, 0, 0, 2, c.rows.data(), info.get(),
                                DIB_RGB_COLORS),
              2);
    EXPECT_EQ(GetPixel(target.dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(target.dc, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(target.dc, 0, 1), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(target.dc, 1, 1), RGB(255, 255, 255));
  }
}

TEST(DibSectionTest, SetDIBitsToDeviceClipsToTheTarget) {
  const std::uint8_t rows[8] = {1, 2, 3, 0, 4, 5, 6, 0};  // 1 x 2, 24 bits
  Section target(Info(1, 1, 24));
  // With y = -1, the top source row falls above the one-row target and is clipped. Only the bottom
  // row, bytes 1, 2, 3 in blue, green, red order, lands at (0, 0), yet the result still counts two
  // lines.
  EXPECT_EQ(SetDIBitsToDevice(target.dc, 0, -1, 1, 2, 0, 0, 0, 2, rows, Info(1, 2, 24).get(),
                              DIB_RGB_COLORS),
            2);
  EXPECT_EQ(GetPixel(target.dc, 0, 0), RGB(3, 2, 1));  // the bottom row
  EXPECT_EQ(SetDIBitsToDevice(target.dc, 0, 0, 1, 1, 0, 0, 0, 1, rows, Info(1, 1, 24, BI_RLE8).get(),
                              DIB_RGB_COLORS),
            0);
}

}  // namespace
