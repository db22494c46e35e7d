#pragma once
// A test of a built module library as a host drives it: a folder tree of its
// own under "root/", the log folder the module writes into ("log/") and the
// journal of the fake modules it loads.
#include <memory>
#include <string>
#include <vector>

#include "library/tests/ModuleFixture.h"
#include "modules/common/tests/fakes/fake_journal.h"

namespace qztest {

class HostFixture : public ModuleFixture {
 protected:
  void SetUp() override {
    ModuleFixture::SetUp();
    root_ = Folder("root");
    log_ = Folder("log");
    journal_ = std::make_unique<FakeJournal>(dir_ + "journal.txt");
  }
  void TearDown() override {
    journal_.reset();
    ModuleFixture::TearDown();
  }

  // "Module: Export" of each journal line, arguments and answers cut off.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const std::string& l : journal_->Lines()) out.push_back(l.substr(0, l.find('(')));
    return out;
  }

  std::string root_, log_;
  std::unique_ptr<FakeJournal> journal_;
};

}  // namespace qztest
