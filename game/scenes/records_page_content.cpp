/*
 * Turns a play record into the placed entries of one records page: a heading and page name shared
 * by all pages, then a body chosen by page number. A small builder appends text, tile and frame
 * entries to the caller's vector in the order they are made, and one function per page lays its
 * rows out on fixed grids from the record's counts, averages and bests. Averages are worked out on
 * widened integers and show dashes when the divisor is zero.
 */
#include "game/scenes/records_page_content.h"

#include <array>
#include <span>

#include "game/frame/exam_tally.h"
#include "game/scenes/figure_text.h"
#include "game/rules/yaku.h"

namespace app {
namespace {

// The opening markup every row's label and value share, except on the grade page, which passes its
// own; kRowEnd closes it and ends the line.
constexpr char kRowPrefix[] = "<l0><s26><m><b><o><#000000>";
constexpr char kRowEnd[] = "</#>\n";

struct PageTitle {
  const char* heading;
  const char* name;
};
// Indexed by page number, so its length is tied to kRecordsPageCount; pages 3 and 4 share a name
// because the yaku list runs over both.
constexpr std::array<PageTitle, kRecordsPageCount> kPageTitles = {{
    {"成績閲覧１", "段位取得回数"},
    {"成績閲覧２", "総合成績"},
    {"成績閲覧３", "最高成績"},
    {"成績閲覧４", "和了役一覧"},
    {"成績閲覧５", "和了役一覧"},
    {"成績閲覧６", "引いた牌一覧"},
}};

// Grade names from the highest (15) down to the lowest (0).
constexpr std::array<const char*, kGradeClassCount> kGradeNamesHighFirst = {
    "免許皆伝", "五段", "四段", "三段", "二段", "初段", "１級", "２級",
    "３級",     "４級", "５級", "６級", "７級", "８級", "９級", "10級"};

// Yaku ids for page 3 (23 of them) and page 4 (14); BuildYakuCounts sets nine to a column, so 23
// ids fill three columns, the last with five rows.
constexpr std::array<int, 23> kFirstYakuPage = {4,  34, 33, 21, 48, 6,  7,  8,  11, 54, 5, 35,
                                                37, 38, 39, 44, 28, 41, 45, 36, 50, 49, 51};
constexpr std::array<int, 14> kSecondYakuPage = {46, 47, 29, 55, 13, 30, 31, 32, 15, 43, 42, 52, 53, 12};

class PageBuilder {
 public:
  explicit PageBuilder(std::vector<RecordsPageEntry>& entries) : entries_(entries) {}

  void Text(int x, int y, const std::string& markup) {
    entries_.push_back({RecordsPageEntry::kText, x, y, markup, 0, 0, 0});
  }
  // A label and its value, each in its own markup, dx apart.
  void Row(const char* prefix, const std::string& label, const std::string& value, int x, int y, int dx) {
    Text(x, y, prefix + label + kRowEnd);
    Text(x + dx, y, prefix + value + kRowEnd);
  }
  // The picture of the kind's second copy (no red five) a little above its
  // value's line.
  void TileRow(int kind, const std::string& value, int x, int y, int dx) {
    entries_.push_back({RecordsPageEntry::kTile, x, y - 6, {}, rules::MakeTileId(1, kind), 0, 0});
    Text(x + dx, y, kRowPrefix + value + kRowEnd);
  }
  void Panel(int x, int y, int width, int height) {
    entries_.push_back({RecordsPageEntry::kPanel, x, y, {}, 0, width, height});
  }

 private:
  std::vector<RecordsPageEntry>& entries_;
};

void BuildGradeCounts(PageBuilder& page, const PlayRecord& record) {
  page.Panel(100, 268, 288, 360);
  page.Panel(428, 268, 260, 380);
  // i walks the names from the highest grade down while grade reads the record by its own number:
  // with 16 grades, i = 0 reads exams_by_grade[15].
  for (int i = 0; i < kGradeClassCount; ++i) {
    const int grade = kGradeClassCount - 1 - i;
    const std::string count = FormatFigure("%8d回", record.exams_by_grade[grade]);
    // The first six names, grades 10 and up, go in the left frame at 56-pixel steps; the rest go
    // in the right frame at 36-pixel steps, with i - 6 starting them again at y 288, so grade 9 (i
    // = 6) sits at the top.
    if (grade >= 10) {
      page.Row("<l0><s32><m><o><b><#000000>", kGradeNamesHighFirst[i], count, 120, 288 + 56 * i, 90);
    } else {
      page.Row("<l0><s26><m><o><b><#000000>", kGradeNamesHighFirst[i], count, 460, 288 + 36 * (i - 6), 60);
    }
  }
}

// An average or rate of the counts in hundredths, truncated as the
// examination result's own, or the dashes when there is nothing to divide
// by. The counts are widened first: a stored record may hold any value.
std::string Average(int64_t total, int64_t divisor, const char* unit, const char* dashes) {
  return divisor == 0 ? std::string(dashes) : HundredthsText(Hundredths(total, divisor), unit);
}

void BuildOverall(PageBuilder& page, const PlayRecord& record) {
  const int64_t exams = record.exams;
  const int64_t wins = record.wins;
  // Rates are taken over problems, not examinations, and wins * 100 makes them a percentage before
  // the division.
  const int64_t problems = exams * kExamProblemCount;
  const std::array<std::pair<const char*, std::string>, 6> rows = {{
      {"プレイ回数", FormatFigure("%9d回", record.exams)},
      {"平均和了飜数", Average(record.han_sum, wins, "飜", "       --飜")},
      {"平均和了点数", Average(record.points_sum, wins, "点", "       --点")},
      {"平均和了巡", Average(record.turns_sum, wins, "巡", "       --巡")},
      {"和了率", Average(wins * 100, problems, "％", "       --％")},
      {"聴牌率", Average(int64_t{record.tenpai_count} * 100, problems, "％", "       --％")},
  }};
  for (size_t k = 0; k < rows.size(); ++k) {
    page.Row(kRowPrefix, rows[k].first, rows[k].second, 180, 288 + 48 * static_cast<int>(k), 280);
  }
}

void BuildBests(PageBuilder& page, const PlayRecord& record) {
  // With no wins, the two turn rows show dashes in place of the stored values; the other bests
  // show as stored.
  const bool won = record.wins != 0;
  const std::array<std::pair<const char*, std::string>, 9> rows = {{
      {"平均和了飜数", HundredthsText(record.best_average_han, "飜")},
      {"平均和了点数", HundredthsText(record.best_average_points, "点")},
      {"平均和了巡", won ? HundredthsText(record.best_average_turns, "巡") : "       --巡"},
      {"和了率", HundredthsText(record.best_win_rate, "％")},
      {"聴牌率", HundredthsText(record.best_tenpai_rate, "％")},
      {"合計飜数", FormatFigure("%9d飜", record.best_han_sum)},
      {"合計点数", FormatFigure("%9d点", record.best_points_sum)},
      {"最高飜数", FormatFigure("%9d飜", record.most_han)},
      {"最速和了巡", won ? FormatFigure("%9d巡", record.fewest_turns) : "       --巡"},
  }};
  for (size_t k = 0; k < rows.size(); ++k) {
    page.Row(kRowPrefix, rows[k].first, rows[k].second, 180, 288 + 40 * static_cast<int>(k), 280);
  }
}

void BuildYakuCounts(PageBuilder& page, const PlayRecord& record, std::span<const int> ids, int x, int dx,
                     int column_step) {
  for (size_t k = 0; k < ids.size(); ++k) {
    const int id = ids[k];
    // One counter holds every value-tile yaku.
    const char* name = id == rules::YAKU_EAST ? "翻牌" : rules::YakuName(id);
    // Nine rows to a column: entry k = 10 goes in column 1, row 1, at x + column_step and y 328.
    const int column = static_cast<int>(k) / 9;
    const int row = static_cast<int>(k) % 9;
    page.Row(kRowPrefix, name, FormatFigure("%4d回", record.yaku_counts[id]), x + column * column_step, 288 + 40 * row, dx);
  }
}

void BuildTileCounts(PageBuilder& page, const PlayRecord& record) {
  for (int kind = 0; kind < rules::KIND_COUNT; ++kind) {
    // Kinds run nine to a column, 172 pixels apart; kind 10 lands at x 228, y 330.
    page.TileRow(kind, FormatFigure("%5d回", record.tile_counts[kind]), 56 + 172 * (kind / 9), 288 + 42 * (kind % 9), 48);
  }
}

}  // namespace

std::vector<RecordsPageEntry> BuildRecordsPageContent(int page, const PlayRecord& record) {
  std::vector<RecordsPageEntry> entries;
  // An out-of-range page gives an empty list, without even the heading.
  if (page < 0 || page >= kRecordsPageCount) return entries;
  PageBuilder builder(entries);
  builder.Text(320, 164, std::string("<l0><s36><g><b><#000000>　　") + kPageTitles[page].heading + "</#>\n");
  builder.Text(116, 240, std::string("<l0><s24><g><b><#000000>") + kPageTitles[page].name + "</#>\n");
  // After the range check only page 5 reaches the default, which shows the tile counts.
  switch (page) {
    case 0: BuildGradeCounts(builder, record); break;
    case 1: BuildOverall(builder, record); break;
    case 2: BuildBests(builder, record); break;
    case 3: BuildYakuCounts(builder, record, kFirstYakuPage, 48, 128, 232); break;
    case 4: BuildYakuCounts(builder, record, kSecondYakuPage, 72, 200, 340); break;
    default: BuildTileCounts(builder, record); break;
  }
  return entries;
}

}  // namespace app
