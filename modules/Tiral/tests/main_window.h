#pragma once
// The 2017 build's main window in process, without its start-up: a clone
// of the build's frame, the window over it, its card list filled from a
// card base of the test's. What the fund tabs' and the prints' tests share.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modules/Tiral/MainForm.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace tiraltest {

class MainWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::int32_t n = -1;
    module_.CloneCreate(&n);
    clone_ = module_.HeadVarItemOf(n);
    clone_->WorkYear = "2017";
  }
  void TearDown() override {
    form_.reset();
    module_.CloneFree(clone_->Clone);
  }
  void WindowMake() { form_ = std::make_unique<tiral::TFormMain>(rules_, module_, *clone_); }
  // The card list of the window filled from the card base, January chosen.
  void ListFill(const std::string& file) {
    tiral::TMainView& list = *form_->View;
    list.Use->SetFileName(file);
    list.BeginUpdate();
    list.Refill(true, true, true, true);
    list.EndUpdate();
    form_->ComboBox1->SetItemIndex(0);
  }

  plat::ui::HeadlessScope ui_;
  qztest::TempDir dir_;
  TTiral17a module_;
  tiral::TMainRules rules_ = tiral::Main2017Rules();
  tiral::TTiralItem* clone_ = nullptr;
  std::unique_ptr<tiral::TFormMain> form_;
};

}  // namespace tiraltest
