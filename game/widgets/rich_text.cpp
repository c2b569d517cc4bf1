#include "game/widgets/rich_text.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "game/widgets/rich_text_tokens.h"
#include "game/render/image_store.h"
#include "game/render/sprite_record.h"
#include "game/render/sprite_renderer.h"
#include "sdk/core/error_log.h"
#include "sdk/draw/blt_command.h"

namespace app {
namespace {

using tamskGameSDK3rd::Draw::BltCommand;
using tamskGameSDK3rd::Draw::BltInfo;

constexpr int kDefaultSize = 24;
constexpr int kDefaultPitchDivisor = 4;
constexpr int kBoldWeight = 700;
// Picture tags address the image store, whose keys hold each number in a byte.
constexpr int kLargestPictureNumber = 255;

// Places and widths stay within 2^30 pixels of the origin, far off any
// plane, so that adding a drawing origin to them cannot overflow.
constexpr std::int64_t kFarthestPlace = std::int64_t{1} << 30;

int ClampPlace(std::int64_t value) { return static_cast<int>(std::clamp(value, -kFarthestPlace, kFarthestPlace)); }

// CFont's face kinds: fixed Gothic, proportional Gothic, fixed Mincho,
// proportional Mincho.
int FaceKind(bool proportional, bool mincho) { return (mincho ? 2 : 0) + (proportional ? 1 : 0); }

int ClampPictureNumber(int number) { return std::clamp(number, 0, kLargestPictureNumber); }

// An opaque 0xFFRRGGBB from a text colour 0x00BBGGRR, so that an underline
// has its run's colour; -1, no colour set, is white as the run is.
std::uint32_t UnderlineColour(std::int32_t colour) {
  const auto bgr = static_cast<std::uint32_t>(colour);
  return 0xFF000000u | (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

// A style stack whose bottom entry, the default, is never popped: a closer
// without its opener changes nothing.
template <typename T>
class CStyleStack {
 public:
  explicit CStyleStack(T bottom) : entries_{bottom} {}
  void Push(T value) { entries_.push_back(value); }
  void Pop() {
    if (entries_.size() > 1) entries_.pop_back();
  }
  T Top() const { return entries_.back(); }

 private:
  std::vector<T> entries_;
};

// One Layout call: the style it carries from token to token and from line
// to line, and the lines it appends.
class CLayoutPass {
 public:
  CLayoutPass(std::vector<RichTextLine>& lines, const RichTextRunRenderer& renderRun)
      : lines_(lines), renderRun_(renderRun) {}

  void AddLine(std::string_view text) {
    const std::vector<std::string_view> tokens = TokenizeRichTextLine(text);
    if (!tokens.empty() && OpensOrClosesBlock(tokens.front())) return;
    RichTextLine& line = lines_.emplace_back();
    line.inBlock = inBlock_;
    line.segments.emplace_back();
    if (tokens.empty()) {
      line.height = sizes_.Top();
      return;
    }
    for (std::string_view token : tokens) AddToken(token, line);
  }

 private:
  // A line whose first token starts "<t" or "</t" only switches the block.
  bool OpensOrClosesBlock(std::string_view first) {
    if (first.size() > 3 && first.starts_with("</t")) {
      inBlock_ = false;
      if (!lines_.empty() && lines_.back().inBlock) lines_.back().closesBlock = 1;
      return true;
    }
    if (first.size() > 2 && first.starts_with("<t")) {
      inBlock_ = true;
      return true;
    }
    return false;
  }

  void AddToken(std::string_view token, RichTextLine& line) {
    if (token.size() >= 3 && token.starts_with("</")) {
      Close(token[2]);
    } else if (token.size() >= 3 && token[0] == '<') {
      Open(token, line);
    } else {
      AddRun(token, line);
    }
  }

  void Close(char letter) {
    switch (letter) {
      case '#': colours_.Pop(); break;
      case 'b': bold_ = false; break;
      case 's': sizes_.Pop(); break;
      case 'u': underline_ = false; break;
      case 'w':
        shadowOn_ = false;
        shadowColour_ = 0;
        break;
      default: break;
    }
  }

  void Open(std::string_view token, RichTextLine& line) {
    const RichTextTagValues values = ReadRichTextTagValues(token);
    switch (token[1]) {
      case '#': colours_.Push(static_cast<std::int32_t>(values.hex)); break;
      case 'b': bold_ = true; break;
      case 'c': line.segments.emplace_back(); break;
      case 'g': mincho_ = false; break;
      case 'm': mincho_ = true; break;
      case 'i': proportional_ = true; break;
      case 'o': proportional_ = false; break;
      case 'l': pitchDivisor_ = values.first; break;
      case 'p': AddPicture(values, line); break;
      case 's': sizes_.Push(values.first); break;
      case 'u': underline_ = true; break;
      case 'w':
        shadowOn_ = true;
        shadowColour_ = static_cast<std::int32_t>(values.hex);
        break;
      default: break;
    }
  }

  void AddRun(std::string_view text, RichTextLine& line) {
    RichTextItem item = StyledItem();
    item.textPlane = std::make_unique<CTextFastPlane>();
    auto& font = item.textPlane->font;
    font.SetText(std::string(text));
    font.SetSize(sizes_.Top());
    font.SetColor(colours_.Top());
    if (shadowOn_) font.SetShadowColor(shadowColour_);
    if (bold_) font.SetWeight(kBoldWeight);
    font.SetShadowOffset(0, 0);
    font.SetFaceKind(FaceKind(proportional_, mincho_));
    CTextFastPlane& plane = *item.textPlane;
    renderRun_(plane);
    Append(std::move(item), plane, line);
  }

  // A picture the store lacks, or one that did not load, is left out.
  void AddPicture(const RichTextTagValues& values, RichTextLine& line) {
    const int sheet = ClampPictureNumber(values.first);
    const int index = ClampPictureNumber(values.second);
    const int variant = ClampPictureNumber(values.third);
    table::CImageStore* store = table::GetImageStore();
    CFastPlane* picture = store != nullptr ? store->Get(sheet, index, variant) : nullptr;
    int w = 0;
    int h = 0;
    if (picture == nullptr || picture->GetSize(&w, &h) != 0 || w <= 0 || h <= 0) {
      tamskGameSDK3rd::CErrorLog::GetInstance().Out("rich text: no picture %d,%d,%d", sheet, index, variant);
      return;
    }
    RichTextItem item = StyledItem();
    item.picture = picture;
    Append(std::move(item), *picture, line);
  }

  RichTextItem StyledItem() const {
    RichTextItem item;
    item.underline = underline_;
    item.bold = bold_;
    item.shadowOn = shadowOn_;
    item.colour = colours_.Top();
    item.shadowColour = shadowColour_;
    item.pitchDivisor = pitchDivisor_;
    return item;
  }

  // The item takes its plane's size; an empty plane counts as 0 x 0.
  static void Append(RichTextItem item, CFastPlane& plane, RichTextLine& line) {
    if (plane.GetSize(&item.width, &item.height) != 0) item.width = item.height = 0;
    if (item.height > line.height) line.height = item.height;
    RichTextSegment& segment = line.segments.back();
    segment.width = ClampPlace(std::int64_t{segment.width} + item.width);
    segment.items.push_back(std::move(item));
  }

  std::vector<RichTextLine>& lines_;
  const RichTextRunRenderer& renderRun_;
  CStyleStack<std::int32_t> colours_{-1};
  CStyleStack<int> sizes_{kDefaultSize};
  bool bold_ = false;
  bool underline_ = false;
  bool shadowOn_ = false;
  std::int32_t shadowColour_ = -1;
  bool mincho_ = true;
  bool proportional_ = true;
  int pitchDivisor_ = kDefaultPitchDivisor;
  bool inBlock_ = false;
};

std::int64_t SegmentStartX(std::size_t segment, std::int64_t segmentWidth, std::int64_t width) {
  switch (segment) {
    case 0: return 0;
    case 1: return width / 2 - segmentWidth / 2;
    case 2: return width - segmentWidth;
    default: return 0;
  }
}

// Places the items of every line outside a block, line under line. A
// line's gap comes from the divisor of the last item placed so far, which
// for a line without items is one from an earlier line. Sums are taken in
// 64 bits, since sizes and divisors are whatever the markup says.
void PlaceLines(std::vector<RichTextLine>& lines, int width) {
  std::int64_t y = 0;
  std::int64_t divisor = kDefaultPitchDivisor;
  for (RichTextLine& line : lines) {
    if (line.inBlock) continue;
    for (std::size_t s = 0; s < line.segments.size(); ++s) {
      RichTextSegment& segment = line.segments[s];
      std::int64_t x = SegmentStartX(s, segment.width, width);
      for (RichTextItem& item : segment.items) {
        item.x = ClampPlace(x);
        item.y = ClampPlace(y + (std::int64_t{line.height} - item.height) / 2);
        x += item.width;
        divisor = item.pitchDivisor;
      }
    }
    y += line.height + (divisor != 0 ? line.height / divisor : 0);
  }
}

void RenderRunAntialiased(CTextFastPlane& plane) { plane.UpdateTextAlpha(); }

// Calls draw(item) for every item that shows: lines inside a block have
// no place and stay hidden, and an empty plane has nothing to show.
template <typename Draw>
void ForEachShownItem(const std::vector<RichTextLine>& lines, Draw draw) {
  for (const RichTextLine& line : lines) {
    if (line.inBlock) continue;
    for (const RichTextSegment& segment : line.segments) {
      for (const RichTextItem& item : segment.items) {
        if (item.width > 0 && item.height > 0) draw(item);
      }
    }
  }
}

CFastPlane* ItemPlane(const RichTextItem& item) {
  return item.picture != nullptr ? item.picture : item.textPlane.get();
}

bool HasUnderline(const RichTextItem& item) { return item.textPlane != nullptr && item.underline != 0; }

}  // namespace

CRichText::CRichText() : CRichText(RenderRunAntialiased) {}

CRichText::CRichText(RichTextRunRenderer renderRun) : renderRun_(std::move(renderRun)) {}

CRichText::CRichText(const std::string& markup, int width) : CRichText() { Layout(markup, width); }

CRichText::~CRichText() { Clear(); }

void CRichText::Layout(const std::string& markup, int width) {
  CLayoutPass pass(lines_, renderRun_);
  for (std::string_view line : SplitRichTextLines(markup)) pass.AddLine(line);
  PlaceLines(lines_, width);
}

void CRichText::AddToRenderer(table::CSpriteRenderer* renderer, int x, int y, int z) const {
  ForEachShownItem(lines_, [&](const RichTextItem& item) {
    if (HasUnderline(item)) {
      renderer->AddRect(x + item.x, y + item.y + item.height - 2, item.width, 1, UnderlineColour(item.colour),
                        table::RECT_FILL, z);
    }
    renderer->AddRotatedPlane(ItemPlane(item), x + item.x, y + item.y, 0, z + 1, table::PLANE_NORMAL);
  });
}

void CRichText::DrawToPlane(CFastPlane* destination, int x, int y) const {
  ForEachShownItem(lines_, [&](const RichTextItem& item) {
    if (HasUnderline(item)) {
      const std::uint32_t oldFill = destination->GetFillColor();
      destination->SetFillColor(UnderlineColour(item.colour));
      const int top = y + item.y + item.height - 2;
      const RECT underline{x + item.x, top, x + item.x + item.width, top + 1};
      destination->Clear(&underline);
      destination->SetFillColor(oldFill);
    }
    const POINT corner{x + item.x, y + item.y};
    const BltInfo info{&corner, nullptr, nullptr, nullptr, tamskGameSDK3rd::Draw::BP_LEFT_TOP};
    destination->Blt(BltCommand{tamskGameSDK3rd::Draw::BLT_ALPHA, ItemPlane(item)->GetSurfaceInfo(), &info, nullptr});
  });
}

void CRichText::Clear() { lines_.clear(); }

std::string EscapeRichText(const std::string& text) {
  static constexpr std::string_view kFullWidthLess = "＜";
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<') {
      escaped += kFullWidthLess;
    } else if (IsRichTextLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
      escaped += c;
      escaped += text[++i];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace app
