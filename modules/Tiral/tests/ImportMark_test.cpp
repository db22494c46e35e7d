// The copy an import keeps of the year's card bases and the mark of its run,
// on a year folder of plain files: each state a run can leave behind when it
// is cut short (no mark, copies without a mark, a mark cut before its end, a
// whole mark), a mark another run holds, a base another program holds, and
// the deletion of the year's bases.
#include "modules/Tiral/ImportMark.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "library/tests/coded_files.h"
#include "library/tests/msg_script.h"
#include "modules/Tiral/tests/import_kills.h"
#include "modules/common/formats/SocProfRecord.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
using tiral::TImportState;

class ImportMark : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    year_ = dir_.path() + "/2018/";
    fs::create_directories(year_);
    Base("SocProf.QzB", "1");
    Put("SocProf.Qzi", "its index");
    Base("SocProf3.QzB", "3");
    Base("5SocProf.QzB", "5");
    Put("Init.QzB", "year record");
  }
  // A card base holding one card of that key.
  void Base(const std::string& name, const std::string& key) {
    tiral::TMainUse use;
    qztest::MakeByUse(use, year_ + name, {{{S(tiral::kCardKey), key}, {S(tiral::kCardPerson), "P" + key}}});
  }
  void Put(const std::string& name, const std::string& bytes) { dir_.Write("2018/" + name, bytes); }
  std::string Get(const std::string& name) { return dir_.Read("2018/" + name); }
  std::map<std::string, std::string> Bases() { return qztest::YearBases(year_); }
  bool Marked() { return fs::exists(year_ + "Import._Run"); }
  std::size_t Copies() {
    const std::string folder = year_ + "ImportSave";
    if (!fs::exists(folder)) return 0;
    return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  // A run of March begun: the bases copied, the mark held.
  void Begun(tiral::TImportMark& mark) {
    ASSERT_TRUE(mark.Begin(year_, "2018", 3));
    ASSERT_TRUE(mark.Held());
    ASSERT_TRUE(Marked());
  }
  // What a run does to the bases before it is cut short.
  void Changed() {
    Base("SocProf.QzB", "11");
    Base("SocProf3.QzB", "33");
    Put("SocProf.Qzi", "its index rebuilt");
    Base("6SocProf.QzB", "6");
  }

  QzBuildScope build_{QzBuildOf("Tiral17a")};
  plat::ui::HeadlessScope ui_;
  qztest::TempDir dir_;
  std::string year_;
};

const std::string kRestored = S("\rЗагрузка данных (2018 год 3 месяц)\rбыла прервана!\r"_cp);

// A run cut short after its mark: the next look says so and puts every base
// and index back as the copies hold them; a base the run made goes; the
// year record, no base, is not touched.
TEST_F(ImportMark, AnUnfinishedRunsBasesArePutBack) {
  const auto before = Bases();
  {
    tiral::TImportMark mark;
    Begun(mark);
    EXPECT_EQ(Copies(), 4u);
    Changed();
    Put("Init.QzB", "year record changed");
  }
  EXPECT_TRUE(Marked());
  qztest::MsgScript msgs(ui_);
  msgs.Then("OK");
  EXPECT_EQ(tiral::ImportMarkCheck(year_), TImportState::Restored);
  EXPECT_TRUE(msgs.Done());
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].text.find(kRestored), 0u) << qztest::U(msgs.shown[0].text);
  EXPECT_NE(msgs.shown[0].text.find("Выполните загрузку данных заново!"_cp), std::string::npos);
  EXPECT_EQ(qztest::BasesDiffer(Bases(), before), "");
  EXPECT_EQ(Get("Init.QzB"), "year record changed");
  EXPECT_FALSE(Marked());
  EXPECT_EQ(Copies(), 0u);
  // looked at again: nothing more to say
  EXPECT_EQ(tiral::ImportMarkCheck(year_), TImportState::Whole);
  EXPECT_TRUE(tiral::ImportBasesWhole(year_));
}

// A run that completes leaves neither mark nor copies, and nothing is put back.
TEST_F(ImportMark, ACompletedRunLeavesNothingBehind) {
  {
    tiral::TImportMark mark;
    Begun(mark);
    Changed();
    mark.Completed();
    EXPECT_FALSE(mark.Held());
  }
  EXPECT_FALSE(Marked());
  EXPECT_EQ(Copies(), 0u);
  EXPECT_EQ(tiral::ImportMarkCheck(year_), TImportState::Whole);
  EXPECT_TRUE(fs::exists(year_ + "6SocProf.QzB"));
}

// A run killed before its mark was whole changed no base: copies left
// without a mark, or a mark cut before its last line, are cleared without a
// word, and the next run starts afresh.
TEST_F(ImportMark, WhatARunCutBeforeItsMarkLeavesIsCleared) {
  const auto before = Bases();
  dir_.Write("2018/ImportSave/SocProf.QzB", "an old copy");
  EXPECT_EQ(tiral::ImportMarkCheck(year_), TImportState::Whole);
  for (const char* mark : {"", "2018\r\n3\r\n", "2018\r\n3\r\nSocProf.QzB\r\n"}) {
    SCOPED_TRACE(mark);
    Put("Import._Run", mark);
    EXPECT_EQ(tiral::ImportMarkCheck(year_), TImportState::Whole);
    EXPECT_FALSE(Marked());
    EXPECT_EQ(Copies(), 0u);
  }
  EXPECT_EQ(qztest::BasesDiffer(Bases(), before), "");
  dir_.Write("2018/ImportSave/SocProf.QzB", "an old copy");
  tiral::TImportMark mark;
  Begun(mark);
  EXPECT_EQ(dir_.Read("2018/ImportSave/SocProf.QzB"), Get("SocProf.QzB"));
}

// A mark another run holds: that run is going on now. A command is told
// so and does not go on; the window showing the bases says nothing.
TEST_F(ImportMark, AMarkHeldByAnotherRunIsARunGoingOn) {
  tiral::TImportMark running;
  Begun(running);
  Changed();
  {
    qztest::MsgScript msgs(ui_);
    EXPECT_EQ(tiral::ImportMarkCheck(year_, false), TImportState::Running);
    EXPECT_TRUE(msgs.shown.empty());
  }
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
  EXPECT_FALSE(tiral::ImportBasesWhole(year_));
  // nor does a second run start
  tiral::TImportMark second;
  EXPECT_FALSE(second.Begin(year_, "2018", 3));
  EXPECT_TRUE(msgs.Done());
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(msgs.shown[0].text,
            S("\rИдет загрузка данных\rв другой копии программы!\r\rДождитесь ее завершения.\r"_cp));
  EXPECT_TRUE(fs::exists(year_ + "6SocProf.QzB"));
  EXPECT_TRUE(Marked());
}

// A base another program holds is not replaced under it: the bases are not
// put back, said with the file's name, and the mark stays for the next look.
TEST_F(ImportMark, ABaseHeldElsewhereIsNotPutBackUnderItsHolder) {
  const auto before = Bases();
  {
    tiral::TImportMark mark;
    Begun(mark);
    Changed();
  }
  const int held = plat::OpenFile(year_ + "SocProf3.QzB", plat::OpenMode::ReadWriteExclusive);
  ASSERT_GE(held, 0);
  {
    qztest::MsgScript msgs(ui_);
    msgs.Then(S("Отмена"_cp));
    EXPECT_EQ(tiral::ImportMarkCheck(year_), TImportState::NotRestored);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].text.find(S("База данных НЕ восстановлена:\r"_cp) + year_ + "SocProf3.QzB"),
              std::string::npos)
        << qztest::U(msgs.shown[0].text);
    EXPECT_NE(msgs.shown[0].text.find("Информация недостоверна!"_cp), std::string::npos);
  }
  EXPECT_TRUE(Marked());
  plat::CloseFile(held);
  qztest::MsgScript msgs(ui_);
  msgs.Then("OK");
  EXPECT_EQ(tiral::ImportMarkCheck(year_), TImportState::Restored);
  EXPECT_EQ(qztest::BasesDiffer(Bases(), before), "");
}

// A base another program holds is not copied in the middle of its change:
// held by its hold byte, it is asked for as the library asks (given back
// only by the user); held open, it cannot be copied. Either way the run
// does not begin, no base is touched and nothing is left behind.
TEST_F(ImportMark, ABaseHeldElsewhereIsNotCopiedAndTheRunDoesNotBegin) {
  {
    TQzBase held;
    held.Assign(year_ + "SocProf3.QzB");
    ASSERT_TRUE(held.BaseOpen());
    ASSERT_TRUE(held.BaseHoldCheck());
    qztest::MsgScript msgs(ui_);
    // the library's retry, its question about the hold and its error
    msgs.Then(S("Отмена"_cp)).Then(S("Отменить"_cp)).Then(S("Завершить"_cp));
    tiral::TImportMark mark;
    EXPECT_FALSE(mark.Begin(year_, "2018", 3));
    EXPECT_TRUE(msgs.Done());
    EXPECT_NE(msgs.shown[0].text.find("уже открыта"_cp), std::string::npos) << qztest::U(msgs.shown[0].text);
    EXPECT_FALSE(Marked());
    EXPECT_EQ(Copies(), 0u);
    held.BaseHoldFree();
    held.BaseClose();
  }
  const int held = plat::OpenFile(year_ + "5SocProf.QzB", plat::OpenMode::ReadWriteExclusive);
  ASSERT_GE(held, 0);
  qztest::MsgScript msgs(ui_);
  // the library's look at the hold byte cannot read it either
  msgs.Then(S("Отмена"_cp)).Then(S("Отмена"_cp));
  tiral::TImportMark mark;
  EXPECT_FALSE(mark.Begin(year_, "2018", 3));
  plat::CloseFile(held);
  EXPECT_FALSE(mark.Held());
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().text, S("\rКопия баз данных НЕ создана:\r"_cp) + year_ + "5SocProf.QzB" +
                                        S("\r\rЗагрузка данных НЕ выполнена!\rБазы данных НЕ изменены.\r"_cp));
  EXPECT_FALSE(Marked());
  EXPECT_EQ(Copies(), 0u);
}

// The year's bases deleted: a mark left behind goes with its copies, so the
// deleted bases do not come back; a run going on keeps its mark.
TEST_F(ImportMark, TheYearsBasesDeletedForgetTheMark) {
  {
    tiral::TImportMark mark;
    Begun(mark);
    tiral::ImportMarkForget(year_);
    EXPECT_TRUE(Marked());
  }
  for (const auto& [name, bytes] : Bases()) fs::remove(year_ + name);
  tiral::ImportMarkForget(year_);
  EXPECT_FALSE(Marked());
  EXPECT_EQ(Copies(), 0u);
  EXPECT_EQ(tiral::ImportMarkCheck(year_), TImportState::Whole);
  EXPECT_TRUE(Bases().empty());
}

}  // namespace
