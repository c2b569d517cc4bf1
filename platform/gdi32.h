// GDI: object handles, stock objects, regions, device contexts and
// device-independent bitmaps.
#pragma once

#include "platform/windef.h"
#include "platform/wingdi.h"

// GetStockObject
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;

// CombineRgn modes
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// Region complexity, the result of CombineRgn and GetRgnBox
inline constexpr int RGN_ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

HGDIOBJ GetStockObject(int index);
// FALSE for an unknown handle; stock objects are never deleted.
BOOL DeleteObject(HGDIOBJ object);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipse_width,
                        int ellipse_height);
// The destination must already be a region; it receives the combination.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int GetRgnBox(HRGN region, RECT* box);

// ---- Device contexts and device-independent bitmaps -------------------------
// Memory contexts draw into the bitmap selected into them; the screen
// context (GetDC(NULL)) has no pixels of its own and serves as the model
// for compatible contexts and sections.

// A memory context with a stock 1 x 1 bitmap selected; the model context
// is ignored (every memory context is alike).
HDC CreateCompatibleDC(HDC model);
// Deselects what the context holds (the objects stay) and frees it.
BOOL DeleteDC(HDC dc);
// Selects a bitmap (or, later, another selectable object) into a memory
// context: the object it replaces, or null when the object is unknown, not
// selectable, or a bitmap already selected into another context.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// A bitmap whose pixels the caller reaches through *bits, zero-filled. Only
// uncompressed 1, 4, 8, 16, 24 and 32-bit layouts (BI_RGB, or BI_BITFIELDS
// for 16 and 32 bits), 1..16384 pixels each way, are made; null otherwise.
// The context, the section handle and the offset are not used.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);

// CLR_INVALID outside the selected bitmap or without one.
COLORREF GetPixel(HDC dc, int x, int y);
// The colour actually stored (the nearest table entry for palette bitmaps),
// or CLR_INVALID when nothing was set.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Copies the source rectangle (x_source, y_source, counted from the lower
// left for bottom-up bitmaps) of a DIB whose bits hold scan lines
// first_line .. first_line + lines - 1 to (x, y) of the context's bitmap,
// clipped to it. Answers the number of scan lines given when it drew, 0
// when it could not (unknown context, header it cannot read, RLE data).
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int x_source, int y_source,
                      UINT first_line, UINT lines, const void* bits, const BITMAPINFO* info,
                      UINT usage);

// LOGPIXELSX/Y (96), BITSPIXEL, PLANES, HORZRES and VERTRES (the selected
// bitmap's size; the screen's is not known here, 0); 0 for other indices.
int GetDeviceCaps(HDC dc, int index);

// The screen context for a null window; window contexts are not provided
// (null). ReleaseDC answers 1 for the screen context, 0 otherwise.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// ---- Fonts and text --------------------------------------------------------
// Text is Shift_JIS bytes; it becomes Unicode only inside these functions.
// Face names the game uses map onto installed Japanese faces.

// CreateFontA quality
inline constexpr DWORD DEFAULT_QUALITY = 0;
inline constexpr DWORD DRAFT_QUALITY = 1;
inline constexpr DWORD PROOF_QUALITY = 2;
inline constexpr DWORD NONANTIALIASED_QUALITY = 3;
inline constexpr DWORD ANTIALIASED_QUALITY = 4;
// CreateFontA weights
inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_LIGHT = 300;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr int FW_HEAVY = 900;
// CreateFontA character set, precision and family (accepted, not used:
// every face is drawn with its Japanese glyphs)
inline constexpr DWORD SHIFTJIS_CHARSET = 128;
inline constexpr DWORD OUT_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
inline constexpr DWORD FF_MODERN = 0x30;
// SetBkMode
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// A positive height is the cell height, a negative one the character (em)
// height, 0 a default. A weight of 600 or more is bold (synthetic where the
// face has none). A face starting with "@" writes vertically: full-width
// glyphs lie turned a quarter anticlockwise. Null for a face name longer
// than 31 bytes.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision,
                  DWORD clip_precision, DWORD quality, DWORD pitch_and_family, const char* face);

// The width of the text and the cell height of the context's font.
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
// Draws the text with its cell's top left at (x, y) into the context's
// bitmap, clipped to it; with OPAQUE the cells are filled first. Glyph
// coverage blends the text colour over what lies there.
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
// Each answers the previous setting (CLR_INVALID or 0 for an unknown context).
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
