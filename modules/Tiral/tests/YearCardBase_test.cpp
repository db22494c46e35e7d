// The year's card base as both main windows open it, without a window: the
// year's names first (failing, nothing is opened), an import of the year that
// did not finish told and its bases put back before the card base is read,
// the card base made when missing, the payments record only named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/CardList.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;

class YearCardBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
  }
  // The year's names as a frame sets them: the year folder made, the files named.
  bool Names(const std::string& suffix) {
    ++named_;
    year_ = dir_.path() + "/2012/";
    fs::create_directories(year_);
    cards_ = year_ + "SocProf" + suffix + ".QzB";
    payments_ = year_ + "Fss_.QzB";
    return true;
  }
  bool Open(const std::string& suffix, TQzBUse* payments = nullptr) {
    return tiral::YearCardBaseOpen([&] { return Names(suffix); }, year_, use_, cards_, payments, payments_);
  }
  void Card(const std::string& file, const std::string& key) {
    tiral::TMainUse use;
    qztest::MakeByUse(use, file, {{{S(tiral::kCardKey), key}, {S(tiral::kCardPerson), "P" + key}}});
  }

  QzBuildScope build_{QzBuildOf("Tiral10a")};
  plat::ui::HeadlessScope ui_;
  qztest::TempDir dir_;
  std::string year_, cards_, payments_;
  int named_ = 0;
  tiral::TMainUse use_;
};

// Names that cannot be had open nothing: no record is pointed at a file.
TEST_F(YearCardBase, WithoutTheYearsNamesNothingIsOpened) {
  tiral::TFss_Use fss;
  EXPECT_FALSE(tiral::YearCardBaseOpen([] { return false; }, year_, use_, cards_, &fss, payments_));
  EXPECT_EQ(use_.FileName, "");
  EXPECT_FALSE(use_.IndexUse);
  EXPECT_EQ(fss.FileName, "");
}

// The card base of the chosen suffix is made when missing and read through
// its index; the payments record is pointed at its file with its index, the
// file not made. The names are read once they are set.
TEST_F(YearCardBase, TheCardBaseIsMadeThePaymentsOnlyNamed) {
  tiral::TFss_Use fss;
  ASSERT_TRUE(Open("07", &fss));
  EXPECT_EQ(named_, 1);
  EXPECT_EQ(fs::path(use_.FileName).filename(), "SocProf07.QzB");
  EXPECT_TRUE(use_.IndexUse);
  EXPECT_TRUE(fs::exists(year_ + "SocProf07.QzB"));
  EXPECT_EQ(fs::path(fss.FileName).filename(), "Fss_.QzB");
  EXPECT_TRUE(fss.IndexUse);
  EXPECT_FALSE(fs::exists(year_ + "Fss_.QzB"));
  // another suffix: its own base, the first kept
  ASSERT_TRUE(Open(""));
  EXPECT_EQ(fs::path(use_.FileName).filename(), "SocProf.QzB");
  EXPECT_TRUE(fs::exists(year_ + "SocProf07.QzB"));
}

// An import of the year cut short: told once, and its bases are put back
// before the card base is opened, so the list reads the cards as they were.
TEST_F(YearCardBase, AnUnfinishedImportIsPutBackFirst) {
  ASSERT_TRUE(Names(""));
  Card(cards_, "1");
  {
    tiral::TImportMark mark;
    ASSERT_TRUE(mark.Begin(year_, "2012", 3));
    Card(cards_, "11");
  }
  ASSERT_NE(dir_.Read("2012/SocProf.QzB").find("P11"), std::string::npos);
  qztest::MsgScript msgs(ui_);
  msgs.Then("OK");
  ASSERT_TRUE(Open(""));
  EXPECT_TRUE(msgs.Done());
  EXPECT_EQ(msgs.shown.size(), 1u);
  // the card as it was before the import (the file's header stamped by the opening)
  const std::string cards = dir_.Read("2012/SocProf.QzB");
  EXPECT_EQ(cards.find("P11"), std::string::npos);
  EXPECT_NE(cards.find("P1"), std::string::npos);
  EXPECT_TRUE(tiral::ImportBasesWhole(year_));
}

}  // namespace
