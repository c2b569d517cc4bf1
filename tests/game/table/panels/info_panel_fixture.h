// A fixture for the panel tests that need a table info panel: a fresh task
// registry with the panel under its root, reading the fixture's model.
#pragma once

#include <gtest/gtest.h>

#include "game/frame/task.h"
#include "game/table/panels/table_info_panel.h"

namespace app {

class InfoPanelFixture : public testing::Test {
 protected:
  void SetUp() override {
    CreateTaskRegistry();
    root_ = new CTask;
    GetTaskRegistry()->root = root_;
    panel_ = static_cast<CTableInfoPanel*>(AttachTask(new CTableInfoPanel(table_, true), root_));
  }
  void TearDown() override { DestroyTaskRegistry(); }

  TableInfoModel table_;
  CTask* root_ = nullptr;
  CTableInfoPanel* panel_ = nullptr;
};

}  // namespace app
