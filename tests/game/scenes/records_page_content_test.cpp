// The six records pages of a fixture record against their stored texts, and
// the dashes of a record without examinations or wins.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/frame/exam_tally.h"
#include "game/scenes/exam_result_rows.h"
#include "game/scenes/records_page_content.h"
#include "tests/game/frame/user_data_fixture.h"

namespace app {
namespace {

// One entry a line: "text x,y markup" (the markup's line break as "\n"),
// "tile x,y id", "panel x,y wxh".
std::string RecordsDescribe(const std::vector<RecordsPageEntry>& entries) {
  // The description is one string with a line per entry, in entry order, so comparing it with a
  // stored text checks the kind, position and value of every entry at once; a swapped or missing
  // entry shows as a changed line.
  std::string text;
  for (const RecordsPageEntry& entry : entries) {
    // Every kind starts with the same "x,y" position, e.g. "320,164" for a page heading.
    const std::string at = std::to_string(entry.x) + "," + std::to_string(entry.y);
    switch (entry.kind) {
      case RecordsPageEntry::kText: {
        std::string markup = entry.markup;
        // Each line break in the markup becomes the two characters backslash and n, so one entry
        // stays on one description line. The search starts again from the front after each
        // replacement, and that ends because the replacement holds no line break.
        for (size_t cut = markup.find('\n'); cut != std::string::npos; cut = markup.find('\n'))
          markup.replace(cut, 1, "\\n");
        text += "text " + at + " " + markup + "\n";
        break;
      }
      // A tile is described by its id alone; on the sixth page the ids run from 64 to 97, one per
      // tile kind.
      case RecordsPageEntry::kTile: text += "tile " + at + " " + std::to_string(entry.tile) + "\n"; break;
      // A panel is described by its size only, e.g. "panel 100,268 288x360" on the first page.
      case RecordsPageEntry::kPanel:
        text += "panel " + at + " " + std::to_string(entry.width) + "x" + std::to_string(entry.height) + "\n";
        break;
    }
  }
  // Each entry's line ends in a newline, so the text ends in one, as does each stored text below.
  return text;
}

// A record with a distinct value in every field shown.
PlayRecord RecordsFixture() {
  // The record is value-initialised and given its defaults first; the lines after overwrite just
  // the fields the pages show.
  PlayRecord record{};
  SetPlayRecordDefaults(record);
  // Each grade gets 3 × grade + 1 examinations. The first page lists the grades from the highest
  // down: 免許皆伝 shows 46, which is grade 15, and 10級 shows 1, which is grade 0.
  for (int grade = 0; grade < kGradeClassCount; ++grade) record.exams_by_grade[grade] = grade * 3 + 1;
  // These counts give the second page's figures, with averages over wins and rates over ten
  // problems an examination, truncated to hundredths: 111 / 37 = 3.00 han, 287600 / 37 = 7772.97
  // points, 451 / 37 = 12.18 turns (not 12.19), 37 / 120 = 30.83 % and 64 / 120 = 53.33 %.
  record.exams = 12;
  record.wins = 37;
  record.han_sum = 111;
  record.points_sum = 287600;
  record.turns_sum = 451;
  record.tenpai_count = 64;
  // The bests are kept in hundredths: 412 shows as 4.12, 1123456 as 11234.56, 975 as 9.75, and
  // 6000 and 9000 as 60.00 % and 90.00 %.
  record.best_average_han = 412;
  record.best_average_points = 1123456;
  record.best_average_turns = 975;
  record.best_win_rate = 6000;
  record.best_tenpai_rate = 9000;
  record.most_han = 13;
  record.most_points = 32000;
  record.fewest_turns = 4;
  record.best_han_sum = 38;
  record.best_points_sum = 98700;
  // Each yaku's count is seven times its id, so each value on the fourth and fifth pages names its
  // yaku's id, and a row in the wrong place changes the stored text.
  for (int id = 0; id < rules::kYakuCount; ++id) record.yaku_counts[id] = id * 7;
  // Each tile kind's count is 101 times the kind, so the sixth page shows 0 up to 3333 across its
  // 34 tiles, kind k beside tile id 64 + k.
  for (int kind = 0; kind < rules::KIND_COUNT; ++kind) record.tile_counts[kind] = kind * 101;
  return record;
}

// There is one stored description per page, indexed by page number. The raw strings keep the
// backslash-n that RecordsDescribe writes for a line break as two plain characters.
const std::array<const char*, kRecordsPageCount> kRecordsGolden = {
    R"(text 320,164 <l0><s36><g><b><#000000>　　成績閲覧１</#>\n
text 116,240 <l0><s24><g><b><#000000>段位取得回数</#>\n
panel 100,268 288x360
panel 428,268 260x380
text 120,288 <l0><s32><m><o><b><#000000>免許皆伝</#>\n
text 210,288 <l0><s32><m><o><b><#000000>      46回</#>\n
text 120,344 <l0><s32><m><o><b><#000000>五段</#>\n
text 210,344 <l0><s32><m><o><b><#000000>      43回</#>\n
text 120,400 <l0><s32><m><o><b><#000000>四段</#>\n
text 210,400 <l0><s32><m><o><b><#000000>      40回</#>\n
text 120,456 <l0><s32><m><o><b><#000000>三段</#>\n
text 210,456 <l0><s32><m><o><b><#000000>      37回</#>\n
text 120,512 <l0><s32><m><o><b><#000000>二段</#>\n
text 210,512 <l0><s32><m><o><b><#000000>      34回</#>\n
text 120,568 <l0><s32><m><o><b><#000000>初段</#>\n
text 210,568 <l0><s32><m><o><b><#000000>      31回</#>\n
text 460,288 <l0><s26><m><o><b><#000000>１級</#>\n
text 520,288 <l0><s26><m><o><b><#000000>      28回</#>\n
text 460,324 <l0><s26><m><o><b><#000000>２級</#>\n
text 520,324 <l0><s26><m><o><b><#000000>      25回</#>\n
text 460,360 <l0><s26><m><o><b><#000000>３級</#>\n
text 520,360 <l0><s26><m><o><b><#000000>      22回</#>\n
text 460,396 <l0><s26><m><o><b><#000000>４級</#>\n
text 520,396 <l0><s26><m><o><b><#000000>      19回</#>\n
text 460,432 <l0><s26><m><o><b><#000000>５級</#>\n
text 520,432 <l0><s26><m><o><b><#000000>      16回</#>\n
text 460,468 <l0><s26><m><o><b><#000000>６級</#>\n
text 520,468 <l0><s26><m><o><b><#000000>      13回</#>\n
text 460,504 <l0><s26><m><o><b><#000000>７級</#>\n
text 520,504 <l0><s26><m><o><b><#000000>      10回</#>\n
text 460,540 <l0><s26><m><o><b><#000000>８級</#>\n
text 520,540 <l0><s26><m><o><b><#000000>       7回</#>\n
text 460,576 <l0><s26><m><o><b><#000000>９級</#>\n
text 520,576 <l0><s26><m><o><b><#000000>       4回</#>\n
text 460,612 <l0><s26><m><o><b><#000000>10級</#>\n
text 520,612 <l0><s26><m><o><b><#000000>       1回</#>\n
)",
    R"(text 320,164 <l0><s36><g><b><#000000>　　成績閲覧２</#>\n
text 116,240 <l0><s24><g><b><#000000>総合成績</#>\n
text 180,288 <l0><s26><m><b><o><#000000>プレイ回数</#>\n
text 460,288 <l0><s26><m><b><o><#000000>       12回</#>\n
text 180,336 <l0><s26><m><b><o><#000000>平均和了飜数</#>\n
text 460,336 <l0><s26><m><b><o><#000000>     3.00飜</#>\n
text 180,384 <l0><s26><m><b><o><#000000>平均和了点数</#>\n
text 460,384 <l0><s26><m><b><o><#000000>  7772.97点</#>\n
text 180,432 <l0><s26><m><b><o><#000000>平均和了巡</#>\n
text 460,432 <l0><s26><m><b><o><#000000>    12.18巡</#>\n
text 180,480 <l0><s26><m><b><o><#000000>和了率</#>\n
text 460,480 <l0><s26><m><b><o><#000000>    30.83％</#>\n
text 180,528 <l0><s26><m><b><o><#000000>聴牌率</#>\n
text 460,528 <l0><s26><m><b><o><#000000>    53.33％</#>\n
)",
    R"(text 320,164 <l0><s36><g><b><#000000>　　成績閲覧３</#>\n
text 116,240 <l0><s24><g><b><#000000>最高成績</#>\n
text 180,288 <l0><s26><m><b><o><#000000>平均和了飜数</#>\n
text 460,288 <l0><s26><m><b><o><#000000>     4.12飜</#>\n
text 180,328 <l0><s26><m><b><o><#000000>平均和了点数</#>\n
text 460,328 <l0><s26><m><b><o><#000000> 11234.56点</#>\n
text 180,368 <l0><s26><m><b><o><#000000>平均和了巡</#>\n
text 460,368 <l0><s26><m><b><o><#000000>     9.75巡</#>\n
text 180,408 <l0><s26><m><b><o><#000000>和了率</#>\n
text 460,408 <l0><s26><m><b><o><#000000>    60.00％</#>\n
text 180,448 <l0><s26><m><b><o><#000000>聴牌率</#>\n
text 460,448 <l0><s26><m><b><o><#000000>    90.00％</#>\n
text 180,488 <l0><s26><m><b><o><#000000>合計飜数</#>\n
text 460,488 <l0><s26><m><b><o><#000000>       38飜</#>\n
text 180,528 <l0><s26><m><b><o><#000000>合計点数</#>\n
text 460,528 <l0><s26><m><b><o><#000000>    98700点</#>\n
text 180,568 <l0><s26><m><b><o><#000000>最高飜数</#>\n
text 460,568 <l0><s26><m><b><o><#000000>       13飜</#>\n
text 180,608 <l0><s26><m><b><o><#000000>最速和了巡</#>\n
text 460,608 <l0><s26><m><b><o><#000000>        4巡</#>\n
)",
    R"(text 320,164 <l0><s36><g><b><#000000>　　成績閲覧４</#>\n
text 116,240 <l0><s24><g><b><#000000>和了役一覧</#>\n
text 48,288 <l0><s26><m><b><o><#000000>リーチ</#>\n
text 176,288 <l0><s26><m><b><o><#000000>  28回</#>\n
text 48,328 <l0><s26><m><b><o><#000000>平和</#>\n
text 176,328 <l0><s26><m><b><o><#000000> 238回</#>\n
text 48,368 <l0><s26><m><b><o><#000000>タンヤオ</#>\n
text 176,368 <l0><s26><m><b><o><#000000> 231回</#>\n
text 48,408 <l0><s26><m><b><o><#000000>翻牌</#>\n
text 176,408 <l0><s26><m><b><o><#000000> 147回</#>\n
text 48,448 <l0><s26><m><b><o><#000000>一盃口</#>\n
text 176,448 <l0><s26><m><b><o><#000000> 336回</#>\n
text 48,488 <l0><s26><m><b><o><#000000>一発</#>\n
text 176,488 <l0><s26><m><b><o><#000000>  42回</#>\n
text 48,528 <l0><s26><m><b><o><#000000>門前自模</#>\n
text 176,528 <l0><s26><m><b><o><#000000>  49回</#>\n
text 48,568 <l0><s26><m><b><o><#000000>海底撈月</#>\n
text 176,568 <l0><s26><m><b><o><#000000>  56回</#>\n
text 48,608 <l0><s26><m><b><o><#000000>嶺上開花</#>\n
text 176,608 <l0><s26><m><b><o><#000000>  77回</#>\n
text 280,288 <l0><s26><m><b><o><#000000>七対子</#>\n
text 408,288 <l0><s26><m><b><o><#000000> 378回</#>\n
text 280,328 <l0><s26><m><b><o><#000000>ダブリー</#>\n
text 408,328 <l0><s26><m><b><o><#000000>  35回</#>\n
text 280,368 <l0><s26><m><b><o><#000000>チャンタ</#>\n
text 408,368 <l0><s26><m><b><o><#000000> 245回</#>\n
text 280,408 <l0><s26><m><b><o><#000000>一気通貫</#>\n
text 408,408 <l0><s26><m><b><o><#000000> 259回</#>\n
text 280,448 <l0><s26><m><b><o><#000000>三色同順</#>\n
text 408,448 <l0><s26><m><b><o><#000000> 266回</#>\n
text 280,488 <l0><s26><m><b><o><#000000>三色同刻</#>\n
text 408,488 <l0><s26><m><b><o><#000000> 273回</#>\n
text 280,528 <l0><s26><m><b><o><#000000>三暗刻</#>\n
text 408,528 <l0><s26><m><b><o><#000000> 308回</#>\n
text 280,568 <l0><s26><m><b><o><#000000>小三元</#>\n
text 408,568 <l0><s26><m><b><o><#000000> 196回</#>\n
text 280,608 <l0><s26><m><b><o><#000000>混老頭</#>\n
text 408,608 <l0><s26><m><b><o><#000000> 287回</#>\n
text 512,288 <l0><s26><m><b><o><#000000>三槓子</#>\n
text 640,288 <l0><s26><m><b><o><#000000> 315回</#>\n
text 512,328 <l0><s26><m><b><o><#000000>純チャン</#>\n
text 640,328 <l0><s26><m><b><o><#000000> 252回</#>\n
text 512,368 <l0><s26><m><b><o><#000000>混一色</#>\n
text 640,368 <l0><s26><m><b><o><#000000> 350回</#>\n
text 512,408 <l0><s26><m><b><o><#000000>二盃口</#>\n
text 640,408 <l0><s26><m><b><o><#000000> 343回</#>\n
text 512,448 <l0><s26><m><b><o><#000000>清一色</#>\n
text 640,448 <l0><s26><m><b><o><#000000> 357回</#>\n
)",
    R"(text 320,164 <l0><s36><g><b><#000000>　　成績閲覧５</#>\n
text 116,240 <l0><s24><g><b><#000000>和了役一覧</#>\n
text 72,288 <l0><s26><m><b><o><#000000>四暗刻</#>\n
text 272,288 <l0><s26><m><b><o><#000000> 322回</#>\n
text 72,328 <l0><s26><m><b><o><#000000>四暗刻単騎</#>\n
text 272,328 <l0><s26><m><b><o><#000000> 329回</#>\n
text 72,368 <l0><s26><m><b><o><#000000>大三元</#>\n
text 272,368 <l0><s26><m><b><o><#000000> 203回</#>\n
text 72,408 <l0><s26><m><b><o><#000000>国士無双</#>\n
text 272,408 <l0><s26><m><b><o><#000000> 385回</#>\n
text 72,448 <l0><s26><m><b><o><#000000>国士無双十三面</#>\n
text 272,448 <l0><s26><m><b><o><#000000>  91回</#>\n
text 72,488 <l0><s26><m><b><o><#000000>小四喜</#>\n
text 272,488 <l0><s26><m><b><o><#000000> 210回</#>\n
text 72,528 <l0><s26><m><b><o><#000000>大四喜</#>\n
text 272,528 <l0><s26><m><b><o><#000000> 217回</#>\n
text 72,568 <l0><s26><m><b><o><#000000>字一色</#>\n
text 272,568 <l0><s26><m><b><o><#000000> 224回</#>\n
text 72,608 <l0><s26><m><b><o><#000000>地和</#>\n
text 272,608 <l0><s26><m><b><o><#000000> 105回</#>\n
text 412,288 <l0><s26><m><b><o><#000000>四槓子</#>\n
text 612,288 <l0><s26><m><b><o><#000000> 301回</#>\n
text 412,328 <l0><s26><m><b><o><#000000>清老頭</#>\n
text 612,328 <l0><s26><m><b><o><#000000> 294回</#>\n
text 412,368 <l0><s26><m><b><o><#000000>緑一色</#>\n
text 612,368 <l0><s26><m><b><o><#000000> 364回</#>\n
text 412,408 <l0><s26><m><b><o><#000000>九蓮宝燈</#>\n
text 612,408 <l0><s26><m><b><o><#000000> 371回</#>\n
text 412,448 <l0><s26><m><b><o><#000000>純正九蓮宝燈</#>\n
text 612,448 <l0><s26><m><b><o><#000000>  84回</#>\n
)",
    R"(text 320,164 <l0><s36><g><b><#000000>　　成績閲覧６</#>\n
text 116,240 <l0><s24><g><b><#000000>引いた牌一覧</#>\n
tile 56,282 64
text 104,288 <l0><s26><m><b><o><#000000>    0回</#>\n
tile 56,324 65
text 104,330 <l0><s26><m><b><o><#000000>  101回</#>\n
tile 56,366 66
text 104,372 <l0><s26><m><b><o><#000000>  202回</#>\n
tile 56,408 67
text 104,414 <l0><s26><m><b><o><#000000>  303回</#>\n
tile 56,450 68
text 104,456 <l0><s26><m><b><o><#000000>  404回</#>\n
tile 56,492 69
text 104,498 <l0><s26><m><b><o><#000000>  505回</#>\n
tile 56,534 70
text 104,540 <l0><s26><m><b><o><#000000>  606回</#>\n
tile 56,576 71
text 104,582 <l0><s26><m><b><o><#000000>  707回</#>\n
tile 56,618 72
text 104,624 <l0><s26><m><b><o><#000000>  808回</#>\n
tile 228,282 73
text 276,288 <l0><s26><m><b><o><#000000>  909回</#>\n
tile 228,324 74
text 276,330 <l0><s26><m><b><o><#000000> 1010回</#>\n
tile 228,366 75
text 276,372 <l0><s26><m><b><o><#000000> 1111回</#>\n
tile 228,408 76
text 276,414 <l0><s26><m><b><o><#000000> 1212回</#>\n
tile 228,450 77
text 276,456 <l0><s26><m><b><o><#000000> 1313回</#>\n
tile 228,492 78
text 276,498 <l0><s26><m><b><o><#000000> 1414回</#>\n
tile 228,534 79
text 276,540 <l0><s26><m><b><o><#000000> 1515回</#>\n
tile 228,576 80
text 276,582 <l0><s26><m><b><o><#000000> 1616回</#>\n
tile 228,618 81
text 276,624 <l0><s26><m><b><o><#000000> 1717回</#>\n
tile 400,282 82
text 448,288 <l0><s26><m><b><o><#000000> 1818回</#>\n
tile 400,324 83
text 448,330 <l0><s26><m><b><o><#000000> 1919回</#>\n
tile 400,366 84
text 448,372 <l0><s26><m><b><o><#000000> 2020回</#>\n
tile 400,408 85
text 448,414 <l0><s26><m><b><o><#000000> 2121回</#>\n
tile 400,450 86
text 448,456 <l0><s26><m><b><o><#000000> 2222回</#>\n
tile 400,492 87
text 448,498 <l0><s26><m><b><o><#000000> 2323回</#>\n
tile 400,534 88
text 448,540 <l0><s26><m><b><o><#000000> 2424回</#>\n
tile 400,576 89
text 448,582 <l0><s26><m><b><o><#000000> 2525回</#>\n
tile 400,618 90
text 448,624 <l0><s26><m><b><o><#000000> 2626回</#>\n
tile 572,282 91
text 620,288 <l0><s26><m><b><o><#000000> 2727回</#>\n
tile 572,324 92
text 620,330 <l0><s26><m><b><o><#000000> 2828回</#>\n
tile 572,366 93
text 620,372 <l0><s26><m><b><o><#000000> 2929回</#>\n
tile 572,408 94
text 620,414 <l0><s26><m><b><o><#000000> 3030回</#>\n
tile 572,450 95
text 620,456 <l0><s26><m><b><o><#000000> 3131回</#>\n
tile 572,492 96
text 620,498 <l0><s26><m><b><o><#000000> 3232回</#>\n
tile 572,534 97
text 620,540 <l0><s26><m><b><o><#000000> 3333回</#>\n
)",
};

// Every page is built from one and the same fixture record, so a difference on one page cannot
// come from a changed input.
TEST(RecordsPageContent, EachPageOfTheFixtureMatchesItsStoredText) {
  const PlayRecord record = RecordsFixture();
  for (int page = 0; page < kRecordsPageCount; ++page) {
    // The page number goes into the failure message, since the six texts are otherwise told apart
    // only by their headings.
    EXPECT_EQ(RecordsDescribe(BuildRecordsPageContent(page, record)), kRecordsGolden[page]) << "page " << page;
  }
}

// The value texts of a page, in order (every second text after the heading
// and page name is a value).
std::vector<std::string> RecordsValues(int page, const PlayRecord& record) {
  // The value texts are gathered by position, not by content, so a figure printed in the wrong row
  // still lands in the wrong slot and fails.
  std::vector<std::string> values;
  // Entry 0 is the heading and entry 1 the page name; after them labels and values alternate, so
  // the values sit at 3, 5, 7 and so on. That holds only on pages of text pairs, like the second
  // and third in the stored texts. The first page has panels and the sixth has tiles.
  const std::vector<RecordsPageEntry> entries = BuildRecordsPageContent(page, record);
  for (size_t i = 3; i < entries.size(); i += 2) values.push_back(entries[i].markup);
  return values;
}

// A record with only its defaults has no examinations and no wins.
TEST(RecordsPageContent, WithoutExaminationsTheOverallPageShowsZeroPlaysAndDashes) {
  PlayRecord record{};
  SetPlayRecordDefaults(record);
  const std::string prefix = "<l0><s26><m><b><o><#000000>";
  // The play count shows 0. Each average and rate shows "--" in the place of a figure,
  // right-aligned in the same nine characters a figure fills, as in "       --飜" against "
  // 3.00飜".
  EXPECT_EQ(RecordsValues(1, record),
            (std::vector<std::string>{prefix + "        0回</#>\n", prefix + "       --飜</#>\n",
                                      prefix + "       --点</#>\n", prefix + "       --巡</#>\n",
                                      prefix + "       --％</#>\n", prefix + "       --％</#>\n"}));
}

// Setting the worst stored turns alongside zero wins matches a record whose examinations so far
// had no win.
TEST(RecordsPageContent, BeforeTheFirstWinOnlyTheTurnRowsOfTheBestsShowDashes) {
  // Examinations played without a win: the rates come from the counts, the
  // stored worst turns are not shown.
  PlayRecord record = RecordsFixture();
  record.wins = 0;
  record.best_average_turns = kWorstAverageTurns;
  record.fewest_turns = kWorstFewestTurns;
  const std::vector<std::string> overall = RecordsValues(1, record);
  // With no wins the average han shows dashes. The win rate still shows 0 of 120 as 0.00 %, and
  // the tenpai rate keeps 64 of 120 as 53.33 %.
  EXPECT_NE(overall[1].find("       --飜"), std::string::npos);
  EXPECT_NE(overall[4].find("     0.00％"), std::string::npos);
  EXPECT_NE(overall[5].find("    53.33％"), std::string::npos);

  const std::vector<std::string> bests = RecordsValues(2, record);
  // Asserting nine values first keeps the indexing below within the vector.
  ASSERT_EQ(bests.size(), 9u);
  // The average-turns best (row 2) and the fewest turns (row 8) both hold their worst value and
  // show dashes. The han bests in rows 0 and 7 still show the stored 4.12 and 13.
  EXPECT_NE(bests[2].find("       --巡"), std::string::npos);
  EXPECT_NE(bests[8].find("       --巡"), std::string::npos);
  EXPECT_NE(bests[0].find("     4.12飜"), std::string::npos);
  EXPECT_NE(bests[7].find("       13飜"), std::string::npos);
}

// Page numbers below zero or from kRecordsPageCount upward yield no entries at all, instead of a
// page.
TEST(RecordsPageContent, APageOutsideTheSixIsEmpty) {
  EXPECT_TRUE(BuildRecordsPageContent(-1, RecordsFixture()).empty());
  EXPECT_TRUE(BuildRecordsPageContent(kRecordsPageCount, RecordsFixture()).empty());
}

using RecordsRoundingTest = UserDataTest;

// The examination result and the overall page show an average the same way,
// truncated to hundredths as the tally keeps it: 54700 points, 129 turns
// and 20 han over 7 wins read 7814.28, 18.42 and 2.85 on both, where
// rounding would give 7814.29, 18.43 and 2.86.
TEST_F(RecordsRoundingTest, TheResultAndTheOverallPageTruncateAlike) {
  PlayRecord record{};
  SetPlayRecordDefaults(record);
  ExamTally tally{};
  ResetExamTally(tally);
  // Seven winning answers give 6 × 3 + 2 = 20 han, 6 × 7800 + 7900 = 54700 points and 6 × 18 + 21
  // = 129 turns. The three answers without a win carry 30 turns each, which stay out of the
  // average, since 129 over 7 alone gives 18.42.
  for (int i = 0; i < 6; ++i) RecordExamAnswer({true, true, 3, 7800, 18}, {}, record, tally);
  RecordExamAnswer({true, true, 2, 7900, 21}, {}, record, tally);
  for (int i = 0; i < 3; ++i) RecordExamAnswer({false, false, 0, 0, 30}, {}, record, tally);
  // The ten answers make exactly one examination, so the overall page's averages and rates cover
  // the same answers as the tally.
  ASSERT_EQ(record.exams, 1);

  // The two screens order their <o> and <b> tags differently, so each figure is checked against
  // its own screen's markup.
  const std::string prefix = "<l0><s26><m><b><o><#000000>";
  const std::string result_prefix = "<l0><s26><m><o><b><#000000>";
  const std::vector<std::string> overall = RecordsValues(1, record);
  const struct {
    int result_row;
    int overall_row;
    const char* text;
  } rows[] = {{0, 1, "     2.85飜"}, {1, 2, "  7814.28点"}, {2, 3, "    18.42巡"}, {3, 4, "    70.00％"}};
  for (const auto& row : rows) {
    EXPECT_EQ(BuildExamResultRow(row.result_row, tally).value, result_prefix + row.text + "</#>\n") << row.text;
    EXPECT_EQ(overall[static_cast<size_t>(row.overall_row)], prefix + row.text + "</#>\n") << row.text;
  }
  // Rates over several examinations are truncated too: 2 and 20 of 30.
  record.exams = 3;
  record.wins = 2;
  record.tenpai_count = 20;
  // 2 of 30 is 6.666…, shown as 6.66, where rounding would give 6.67.
  EXPECT_EQ(RecordsValues(1, record)[4], prefix + "     6.66％</#>\n");
  // 20 of 30 is 66.666…, shown as 66.66, where rounding would give 66.67.
  EXPECT_EQ(RecordsValues(1, record)[5], prefix + "    66.66％</#>\n");
}

}  // namespace
}  // namespace app
