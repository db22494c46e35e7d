// The documents from their buttons: the card's two sheets in the test
// process over the module's clone with the real catalogue Hovak10a, each
// written into the data folder and given to the viewer as its one
// argument, a number that names no plain file told with nothing written
// or shown, the catalogue missing; the list's department summary through
// the built module in the module test host with the real Parvis08a, a
// department chosen or the choice cancelled.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/base/QzAsk.h"
#include "library/records/QzBase.h"
#include "library/tests/print_readback.h"
#include "library/tests/scripted_run.h"
#include "modules/Quorin10a/Card.h"
#include "modules/Quorin10a/HeadVar.h"
#include "modules/Quorin10a/tests/quorin_host.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/parvis_files.h"

namespace {

namespace fs = std::filesystem;
using namespace quorin;
namespace ui = plat::ui;

// The catalogue of March 2015: model 12 "Куртка" (key 1) with operations 05
// "Пошив" and 07 "Крой".
void Catalogue(const std::string& yearFolder) {
  const auto P = [](std::string_view code, std::string_view value) { return qztest::P(code, value); };
  qztest::MakeRecordFile(
      yearFolder + "1MdOp03.QzB",
      {{P("К"_cp, S("Код"_cp)), P("КМД"_cp, S("код модели"_cp)), P("МНЗ"_cp, S("Название модели"_cp))},
       {P("К"_cp, "1"), P("КМД"_cp, "12"), P("МНЗ"_cp, S("Куртка"_cp)), P("ОПК"_cp, "05"), P("ОПНЗ"_cp, S("Пошив"_cp)),
        P("ОПРЦ"_cp, "7.50"), P("ОПНВ"_cp, " "), P("ОПК"_cp, "07"), P("ОПНЗ"_cp, S("Крой"_cp)), P("ОПРЦ"_cp, "10"),
        P("ОПНВ"_cp, "0.5")}});
}

class QuorinCardPrints : public qztest::QuorinFixture {
 protected:
  void SetUp() override {
    QuorinFixture::SetUp();
    ui_->OnFailure = [](const std::string& m) { ADD_FAILURE() << m; };
    qztest::Recorder(scripts_, "viewer");
    previous_ = QzAskInstall([this](const QzQuestion& q) {
      asked_.push_back(q.title + "|" + q.text);
      return kQzAskOK;
    });
  }
  void TearDown() override {
    if (clone_) module_.Retreat(clone_->Clone);
    QzAskInstall(previous_);
    QuorinFixture::TearDown();
  }
  void Raise(bool catalogue) {
    if (catalogue) Place("Hovak10a", "root/WinOrvel/Hovak10a/Hovak10a.so");
    Catalogue(YearFolder(2015));
    clone_ = &RaisedClone(module_, 2015, 3);
    clone_->PrnApp = scripts_ / "viewer";
  }
  // The card of order 15 with two workers and three operations, `steps`
  // run while it shows.
  void CardShown(const std::string& number, const std::function<void(TFormMainCard&)>& steps) {
    TFormMainCard card(nullptr, *clone_);
    TQzBase record;
    for (const auto& [code, value] :
         qztest::Order("7", number, S("Сборка"_cp), "",
                       {{"3", S("ИВАНОВ И.И."_cp), "", "6", "600.00", "20150", "1"},
                        {"4", S("ПЕТРОВ П.П."_cp), "1.2", "4", "480.00", "20151", "1"}},
                       {{"12", "05", "7.50", "80", "600.00", ""}, {"12", "07", "10", "40", "400.00", ""}}))
      record.FieldAdd(code, value);
    card.RecordIn(record);
    ui_->Answer("FormMainCard", [&](ui::Form&) {
      steps(card);
      ui::Click(card.BitBtnCancel);
    });
    card.ShowModal();
  }
  std::vector<std::string> Asked() { return std::exchange(asked_, {}); }

  qztest::TempDir scripts_;
  TQuorinModule module_;
  TQuorinItem* clone_ = nullptr;
  QzAskFn previous_;
  std::vector<std::string> asked_;
};

TEST_F(QuorinCardPrints, BothSheetsGoToTheViewer) {
  Raise(true);
  CardShown("15", [&](TFormMainCard& card) {
    ASSERT_TRUE(card.BitBtnRtf->Enabled());
    ui::Click(card.BitBtnRtf);
    EXPECT_EQ(qztest::Seen(scripts_), Data() + "Quorinyd_15.rtf\n");
    fs::remove(scripts_ / "seen.txt");
    ui::Click(card.BitBtn1);
    EXPECT_EQ(qztest::Seen(scripts_), Data() + "QuorinIt_15.rtf\n");
  });
  EXPECT_EQ(Asked(), std::vector<std::string>{});
  const std::string sheet = qztest::ReadAll(Data() + "Quorinyd_15.rtf");
  EXPECT_NE(sheet.find(S("НАРЯДЫ"_cp)), std::string::npos);
  EXPECT_NE(sheet.find(S("ПЕТРОВ П.П."_cp)), std::string::npos);
  EXPECT_EQ(sheet.back(), '}');
  // the names from the catalogue, the card's rate
  const std::string detail = qztest::ReadAll(Data() + "QuorinIt_15.rtf");
  for (std::string_view part : {"12 Куртка"_cp, "05 Пошив"_cp, "07 Крой"_cp, "{\\b\\ul 100.0000}"_cp})
    EXPECT_NE(detail.find(part), std::string::npos) << part;
}

TEST_F(QuorinCardPrints, ANumberThatNamesNoPlainFileIsRefused) {
  Raise(true);
  CardShown("..\\x", [&](TFormMainCard& card) {
    ui::Click(card.BitBtnRtf);
    ui::Click(card.BitBtn1);
  });
  const std::vector<std::string> asked = Asked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].substr(0, asked[0].find('\r', asked[0].find('\r') + 1)),
            S("Внимание!|\rОшибка создания файла:"_cp));
  EXPECT_NE(asked[0].find("Quorinyd_"), std::string::npos);
  EXPECT_NE(asked[1].find("QuorinIt_"), std::string::npos);
  // nothing made in the data folder, under any name
  std::vector<std::string> made;
  for (const auto& e : fs::directory_iterator(Data())) made.push_back(e.path().filename().string());
  EXPECT_EQ(made, std::vector<std::string>{"2015"});
  EXPECT_TRUE(qztest::NothingSeen(scripts_));
}

// Without the catalogue the detailed sheet tells its message and an empty
// document is opened all the same; the order sheet needs no catalogue.
TEST_F(QuorinCardPrints, TheCatalogueMissing) {
  Raise(false);
  CardShown("15", [&](TFormMainCard& card) {
    ui::Click(card.BitBtn1);
    EXPECT_EQ(qztest::Seen(scripts_), Data() + "QuorinIt_15.rtf\n");
    EXPECT_EQ(Asked().size(), 1u);
    fs::remove(scripts_ / "seen.txt");
    ui::Click(card.BitBtnRtf);
    EXPECT_EQ(qztest::Seen(scripts_), Data() + "Quorinyd_15.rtf\n");
  });
  EXPECT_EQ(Asked(), std::vector<std::string>{});
  EXPECT_EQ(fs::file_size(Data() + "QuorinIt_15.rtf"), 0u);
  EXPECT_GT(fs::file_size(Data() + "Quorinyd_15.rtf"), 0u);
}

class QuorinSummaryPrint : public qztest::QuorinFixture {
 protected:
  void SetUp() override {
    QuorinFixture::SetUp();
    Place("Hovak10a", "root/WinOrvel/Hovak10a/Hovak10a.so");
    Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a/Parvis08a.so");
    Catalogue(YearFolder(2015));
    qztest::WriteDepartments(YearFolder(2015) + "Parvis03.QzB",
                             {{"1", S("Цех"_cp), "", "", ""}, {"2", S("Склад"_cp), "", "", ""}});
    qztest::Recorder(scripts_, "viewer");
    // one-worker orders of departments 1 and 2, a two-worker order of 1
    qztest::MakeOrders(
        OrderFile(2015, 3),
        {qztest::Order("1", "10", S("Сборка"_cp), "", {{"3", S("ИВАНОВ И.И."_cp), "", "6", "", "20150", "1"}},
                       {{"12", "07", "10", "2", "20.00", ""}, {"12", "05", "7.50", "2", "15.00", ""}}),
         qztest::Order("2", "11", S("Склад"_cp), "", {{"4", S("ПЕТРОВ П.П."_cp), "", "6", "", "20151", "2"}},
                       {{"12", "05", "7.50", "9", "67.50", ""}}),
         qztest::Order("3", "12", S("Бригада"_cp), "",
                       {{"5", S("СИДОРОВ С.С."_cp), "", "6", "", "20152", "1"},
                        {"6", S("КОЗЛОВ К.К."_cp), "", "6", "", "20153", "1"}},
                       {{"12", "05", "7.50", "8", "60.00", ""}}),
         qztest::Order("4", "13", S("Пошив"_cp), "", {{"7", S("ОРЛОВ О.О."_cp), "", "6", "", "20154", "1"}},
                       {{"12", "05", "7.50", "1.5", "11.25", ""}})});
  }
  // The list shown by the built module in the host, its summary printed
  // with the department window answered by `departments`.
  void Printed(const std::string& departments) {
    const std::vector<std::string> args = {"--dll",    QZ_MODULE_DLL,
                                           "--setup",  "older",
                                           "--app",    root_ + "WinOrvel/",
                                           "--data",   Data(),
                                           "--stem",   "Quorin",
                                           "--year",   "2015",
                                           "--month",  "3",
                                           "--prnapp", scripts_ / "viewer",
                                           "Alarm",    "Execute",
                                           "Retreat"};
    qztest::TempDir run;
    const qztest::ScriptedRun r = qztest::RunScripted(run,
                                                      qztest::ScriptWindow("Наряды"_cp,
                                                                           "  click BitBtn1\n  click BitBtnCancel\n") +
                                                          qztest::ScriptWindow("FormMain", departments),
                                                      QZ_MODULE_HOST, args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Alarm 1\nExecute 0\nRetreat 1\n") << r.err;
  }
  qztest::TempDir scripts_;
};

TEST_F(QuorinSummaryPrint, TheOneWorkerOrdersOfTheChosenDepartment) {
  Printed("  select PanelMainQzColLiListBox #0\n  click BitBtnOK\n");
  EXPECT_EQ(qztest::Seen(scripts_), Data() + "QuorinIt_.rtf\n");
  const std::string text = qztest::ReadAll(Data() + "QuorinIt_.rtf");
  for (std::string_view part :
       {"{\\b\\ul Цех}"_cp, "12 Куртка"_cp, "05 Пошив"_cp, "07 Крой"_cp, "3 ИВАНОВ И.И."_cp, "7 ОРЛОВ О.О."_cp})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // the other department's order and the two-worker order left out
  for (std::string_view part : {"ПЕТРОВ"_cp, "СИДОРОВ"_cp, "КОЗЛОВ"_cp})
    EXPECT_EQ(text.find(part), std::string::npos) << part;
  // 15.00 and 11.25 of operation 05
  EXPECT_NE(text.find("26.25"), std::string::npos);
}

TEST_F(QuorinSummaryPrint, ACancelledChoiceOpensAnEmptySummary) {
  Printed("  click BitBtnCancel\n");
  EXPECT_EQ(qztest::Seen(scripts_), Data() + "QuorinIt_.rtf\n");
  EXPECT_EQ(fs::file_size(Data() + "QuorinIt_.rtf"), 0u);
}

}  // namespace
