// The installed table of workers against the route list.
#include "sdk/draw/effects/blt_workers.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "sdk/draw/blt_routes.h"

namespace blt_workers_test {
namespace {

using namespace tamskGameSDK3rd::Draw;

struct RouteRow {
  BltKind kind;
  SurfaceType destination;
  SurfaceType source;
  const char* name;
};

#define KV_ROUTE_ROW(kind, destination, source, wd, ws, name) \
  RouteRow{kind, destination, source, #name},
const RouteRow kRouteList[] = {KV_BLT_ROUTES(KV_ROUTE_ROW)};
#undef KV_ROUTE_ROW

// Every row of the route list reaches the worker of its family through the
// installed table, and no family routes a pair the list does not name: no
// kind answers without its worker.
TEST(BltWorkers, EveryRowOfTheRouteListHasItsWorker) {
  ASSERT_NE(GetBltWorkers(), nullptr);
  const BltWorkerTable& table = *GetBltWorkers();
  EXPECT_EQ(AllBltRoutes().size(), std::size(kRouteList));
  for (const RouteRow& row : kRouteList) {
    const BltRoute* route = table.FindRoute(row.kind, row.destination, row.source);
    ASSERT_NE(route, nullptr) << row.name << " has no worker";
    EXPECT_EQ(std::string(route->name), row.name);
    EXPECT_NE(route->worker, nullptr) << row.name;
  }
}

}  // namespace
}  // namespace blt_workers_test
