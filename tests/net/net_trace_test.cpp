/*
 * Tests net::NetTraceLog, which keeps kDepth points, each with a file, operation, line and time.
 * Recording the operation that was recorded just before updates that entry's line and time; any
 * other operation adds a new entry. Unused slots hold "(none)" placeholders with zero line and
 * time. The process-wide log fed by net::NetTrace is checked for a nonzero time stamp.
 */
#include "net/net_trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using net::NetTraceLog;

struct TraceStep {
  const char* operation;
  int line;
};

struct TraceCase {
  const char* name;
  std::vector<TraceStep> steps;
  // The newest entries, oldest first, as operation and line; every entry
  // before them is a placeholder.
  std::vector<TraceStep> newest;
};

TEST(NetTraceTest, KeepsTheLastSixteenOperationsWithTheirLatestStep) {
  std::vector<TraceStep> seventeen;
  for (int i = 0; i < 17; ++i) seventeen.push_back({nullptr, i});
  std::vector<std::string> names;
  for (int i = 0; i < 17; ++i) names.push_back("Op" + std::to_string(i));
  // The pointers are taken only after names has stopped growing, so no reallocation can leave them
  // dangling.
  for (int i = 0; i < 17; ++i) seventeen[i].operation = names[i].c_str();
  // Seventeen distinct operations push the first one out, leaving Op1 to Op16.
  std::vector<TraceStep> last_sixteen(seventeen.begin() + 1, seventeen.end());

  // Only an immediate repeat merges, so A B A keeps three entries. Names that differ only in case
  // count as different operations.
  const TraceCase cases[] = {
      {"first call", {{"CHttp::Request", 7}}, {{"CHttp::Request", 7}}},
      {"A then A", {{"CHttp::Request", 7}, {"CHttp::Request", 9}}, {{"CHttp::Request", 9}}},
      {"A B A",
       {{"CHttp::Request", 7}, {"CHttp::Shutdown", 3}, {"CHttp::Request", 9}},
       {{"CHttp::Request", 7}, {"CHttp::Shutdown", 3}, {"CHttp::Request", 9}}},
      {"same name other case", {{"CHttp::Request", 1}, {"chttp::request", 2}},
       {{"CHttp::Request", 1}, {"chttp::request", 2}}},
      {"seventeen operations", seventeen, last_sixteen},
  };
  for (const auto& test : cases) {
    NetTraceLog log;
    // Each step gets the next time, so the newest entry should show the last time used, time - 1.
    uint32_t time = 100;
    for (const auto& step : test.steps) log.Record("wininternet", step.operation, step.line, time++);
    const auto& points = log.Points();
    ASSERT_EQ(points.size(), NetTraceLog::kDepth) << test.name;
    const size_t placeholders = NetTraceLog::kDepth - test.newest.size();
    for (size_t i = 0; i < placeholders; ++i) {
      EXPECT_EQ(points[i].file, "(none)") << test.name;
      EXPECT_EQ(points[i].operation, "(none)") << test.name;
      EXPECT_EQ(points[i].line, 0) << test.name;
      EXPECT_EQ(points[i].time, 0u) << test.name;
    }
    for (size_t i = 0; i < test.newest.size(); ++i) {
      const auto& point = points[placeholders + i];
      EXPECT_EQ(point.file, "wininternet") << test.name;
      EXPECT_EQ(point.operation, test.newest[i].operation) << test.name << " entry " << i;
      EXPECT_EQ(point.line, test.newest[i].line) << test.name << " entry " << i;
    }
    EXPECT_EQ(points.back().time, time - 1) << test.name << ": the newest entry holds the latest time";
  }
}

TEST(NetTraceTest, TheProcessTraceStampsTheMultimediaTime) {
  net::NetTrace("wininternet", "NetTraceTest::Probe", 42);
  const auto& newest = net::ProcessNetTrace().Points().back();
  EXPECT_EQ(newest.operation, "NetTraceTest::Probe");
  EXPECT_EQ(newest.line, 42);
  EXPECT_NE(newest.time, 0u);
}

}  // namespace
