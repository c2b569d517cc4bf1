// The table's game state as its owner keeps it, without a panel: the first
// dealer and the ready marks wrap to a seat, and a hand's result marks the
// winner and the discarder.
#include "game/table/panels/table_info_model.h"

#include <gtest/gtest.h>

#include <array>

namespace app {
namespace {

TEST(TableInfoModelTest, SeatsWrapToTheTable) {
  TableInfoModel model;
  EXPECT_EQ(model.firstDealerSeat, -1) << "no first dealer before one is set";
  const struct {
    int seat;
    int wrapped;
  } cases[] = {{0, 0}, {3, 3}, {4, 0}, {6, 2}, {-1, 3}, {-6, 2}};
  for (const auto& c : cases) {
    model.SetFirstDealer(c.seat);
    EXPECT_EQ(model.firstDealerSeat, c.wrapped) << c.seat;
  }
  model.SetReadyMark(5, true);
  model.SetReadyMark(-1, true);
  EXPECT_EQ(model.readyMark, (std::array<bool, 4>{false, true, false, true}));
  model.SetReadyMark(1, false);
  EXPECT_FALSE(model.readyMark[1]);
  EXPECT_FALSE(model.marksShown) << "ready marks wait for a hand's result";
}

TEST(TableInfoModelTest, HandResultMarks) {
  using Model = TableInfoModel;
  Model model;
  model.SetHandResultMarks(2, 0);
  EXPECT_TRUE(model.marksShown);
  EXPECT_EQ(model.resultMark, (std::array<int, 4>{Model::MARK_DEALT_IN, Model::MARK_NONE, Model::MARK_RON,
                                                  Model::MARK_NONE}));
  model.SetHandResultMarks(3, -1);
  EXPECT_EQ(model.resultMark[3], Model::MARK_TSUMO);

  Model outOfRange;
  outOfRange.SetHandResultMarks(-1, -1);
  outOfRange.SetHandResultMarks(7, 1);
  outOfRange.SetHandResultMarks(1, 4);
  EXPECT_TRUE(outOfRange.marksShown);
  EXPECT_EQ(outOfRange.resultMark[1], Model::MARK_TSUMO) << "a discarder out of range makes a tsumo";
  EXPECT_EQ(outOfRange.resultMark[0], Model::MARK_NONE);
  EXPECT_EQ(outOfRange.resultMark[3], Model::MARK_NONE) << "a seat out of range marks nothing";
}

}  // namespace
}  // namespace app
