#pragma once
// A build's main window in process, without its start-up: a clone of the
// build's frame, the window over it, its card list filled from a card base
// of the test's; the 2017 build's by default. What the fund tabs' and the
// prints' tests share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "modules/Tiral/MainForm.h"
#include "modules/Tiral17a/Tiral17a.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace tiraltest {

// The window of a build's frame TModule under its rules, over a clone of
// the working year `year`.
template <class TModule>
class BuildWindowFixture : public ::testing::Test {
 protected:
  BuildWindowFixture(tiral::TMainRules rules, std::string year) : rules_(std::move(rules)), year_(std::move(year)) {}
  void SetUp() override {
    std::int32_t n = -1;
    module_.CloneCreate(&n);
    clone_ = module_.HeadVarItemOf(n);
    clone_->WorkYear = year_;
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
  TModule module_;
  tiral::TMainRules rules_;
  std::string year_;
  tiral::TTiralItem* clone_ = nullptr;
  std::unique_ptr<tiral::TFormMain> form_;
};

class MainWindowFixture : public BuildWindowFixture<TTiral17a> {
 protected:
  MainWindowFixture() : BuildWindowFixture(tiral::Main2017Rules(), "2017") {}
};

}  // namespace tiraltest
