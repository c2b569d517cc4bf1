/*
 * Builds a seat's profile card as rich-text markup and draws it. The title is split into at most
 * three lines, and each line is coloured by byte tests on its text. The name, area, sex, level,
 * flags and streaks are added as separate markup lines. SetText then renders the markup onto a
 * copy of the card background and keeps the result as the card's plane. MakeProfileCard makes a
 * card filled with placeholder facts.
 */
#include "game/table/panels/profile_card.h"

#include <array>

#include "game/widgets/rich_text.h"
#include "game/render/image_store.h"
#include "game/rules/eastern_prefecture.h"

namespace app {
namespace {

constexpr char kUnset[] = "未設定";
constexpr char kUnknownArea[] = "不明";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// rfind with position 0 can only match at the start, so this is a prefix test.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The colour of the first title line: the beginner's title in yellow, a
// champion's ("...王") in blue, any other in cyan.
const char* FirstLineColour(const std::string& line) {
  if (line == "初心者") return "<#ffff66>";
  return EndsWith(line, "王") ? "<#0099ff>" : "<#66ffff>";
}

const char* SecondLineColour(const std::string& line) { return EndsWith(line, "王") ? "<#0099ff>" : "<#66ffff>"; }

// Staff and event marks in green, prizes in blue, any other in cyan.
const char* ThirdLineColour(const std::string& line) {
  if (EndsWith(line, "STAFF") || StartsWith(line, "★") || StartsWith(line, "●")) return "<#66ff66>";
  if (EndsWith(line, "優勝") || EndsWith(line, "王") || EndsWith(line, "賞")) return "<#0099ff>";
  return "<#66ffff>";
}

// A title line longer than `shortest` bytes in its colour with a blank
// after it; a shorter one as it is.
std::string ColourLine(const std::string& line, size_t shortest, const char* (*colour)(const std::string&)) {
  // The first two lines use 2 as the limit and the third uses 5. A line that is empty or holds one
  // Shift_JIS character stays uncoloured and gets no trailing blank.
  if (line.size() <= shortest) return EscapeRichText(line);
  return std::string(colour(line)) + EscapeRichText(line) + "</#> ";
}

// The first three lines of the title; missing lines are empty.
std::array<std::string, 3> SplitTitle(const std::string& title) {
  std::array<std::string, 3> lines;
  size_t start = 0;
  for (std::string& line : lines) {
    // For "A\nB", the first pass yields "A" with start 2 and the second yields "B" with start 4.
    // The third pass then breaks because 4 exceeds the size of 3, leaving that line empty.
    if (start > title.size()) break;
    const size_t end = title.find('\n', start);
    line = title.substr(start, end == std::string::npos ? std::string::npos : end - start);
    start = end == std::string::npos ? title.size() + 1 : end + 1;
  }
  return lines;
}

}  // namespace

void CProfileCard::SetText(const std::string& markup) {
  // The markup is stored, and the flag flipped, before drawing can fail. If the background is
  // missing, a later call with the same markup returns here and does not draw again.
  if (markup == markup_) return;
  markup_ = markup;
  change_flag_ ^= 1;
  // The old plane is dropped first, so a failure below leaves the card with no plane rather than a
  // stale one.
  plane_.reset();

  table::CImageStore* store = table::GetImageStore();
  CFastPlane* background = store != nullptr ? store->Get(kBackgroundSheet, 0) : nullptr;
  int width = 0;
  int height = 0;
  if (background == nullptr || background->GetSize(&width, &height) != 0) return;
  auto plane = std::make_unique<CFastPlane>(nullptr);
  if (plane->CreateDIB(width, height, tamskGameSDK3rd::Draw::ST_ARGB8888) != 0) return;
  plane->BltPlane(background, 0, 0);
  const CRichText text(markup, kTextWidth);
  text.DrawToPlane(plane.get(), kTextMargin, kTextMargin);
  plane_ = std::move(plane);
}

std::string BuildProfileCardMarkup(const ProfileCardFacts& facts) {
  const std::array<std::string, 3> title = SplitTitle(facts.title);
  const std::string l1 = ColourLine(title[0], 2, FirstLineColour);
  const std::string l2 = ColourLine(title[1], 2, SecondLineColour);
  const std::string l3 = ColourLine(title[2], 5, ThirdLineColour);

  std::string markup = "<c><g><l0><s23><u>" + EscapeRichText(facts.name) + "</u></s>\n";
  markup += "<c><g><l0><s16>(";
  markup += rules::IsEasternPrefecture(facts.area) ? "<#ff9999>" : "<#9999ff>";
  markup += EscapeRichText(facts.area) + "</#>・";
  markup += facts.male ? "<#ff6666>男</#>" : "<#6666ff>女</#>";
  markup += ") </s><s20> Lv." + std::to_string(facts.level) + " 旗×" + std::to_string(facts.flags) + "</s>\n";

  // A streak line appears only for two or more wins in a row. With east 3 and east-south 1 it
  // reads "東風戦 3連勝" alone; when both streaks qualify they are joined by "/".
  const bool east = facts.east_streak > 1;
  const bool east_south = facts.east_south_streak > 1;
  const bool streaks = east || east_south;
  if (streaks) {
    markup += "<c><l0><s16><g><#0099ff>";
    if (east) markup += "東風戦 " + std::to_string(facts.east_streak) + "連勝";
    if (east && east_south) markup += "/";
    if (east_south) markup += "東南戦 " + std::to_string(facts.east_south_streak) + "連勝";
    markup += "</#></s>\n";
  }
  markup += "<l0><s18>" + l1 + "</s>\n";
  // The card has room for two title lines under a streak line.
  if (!(streaks && !title[2].empty())) markup += "<l0><s18>" + l2 + "</s>\n";
  markup += "<l0><s18>" + l3 + "\n";
  return markup;
}

void BuildProfileCardText(CProfileCard& card, const ProfileCardFacts& facts) {
  card.SetText(BuildProfileCardMarkup(facts));
}

// The frame and seat are unused, so every card starts identical, filled with the placeholders.
std::unique_ptr<IProfileCard> MakeProfileCard(CGameFrame* /*frame*/, int /*seat*/) {
  auto card = std::make_unique<CProfileCard>();
  ProfileCardFacts unknown;
  unknown.title = kUnset;
  unknown.name = kUnset;
  unknown.area = kUnknownArea;
  BuildProfileCardText(*card, unknown);
  return card;
}

}  // namespace app
