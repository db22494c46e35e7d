// The older builds' import commands on their main window over the 2010
// build's frame, in-process, with the real sister modules where the sister
// table looks (the Dramin08a stand-in answering for the persons) and the
// payroll's month written by its owners' record classes: "Запись данных" of
// the 2014 and 2015 builds (the record files, no question), "Стоп" pressed
// mid-way, the old dBase payroll's import of the 2010 build; after each
// run the list is read again and shows the month.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/tests/build_scope.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/msg_script.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/Tiral/OlderMain.h"
#include "modules/Tiral/tests/month_files.h"
#include "modules/Tiral/tests/totals_lines.h"
#include "modules/Tiral10a/Tiral10a.h"
#include "modules/Tiral10a/tests/older_window.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/tests/yolan_files.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace {

namespace fs = std::filesystem;
namespace ui = plat::ui;
using qztest::Fields;
using namespace tiral::older;

using Line = qztest::TotalsLine;

class ImportWindow : public qztest::OlderWindow {
 protected:
  ImportWindow() { PlaceAll(); }
  // The year's frame, its three persons (P3 not resident) and the payroll's
  // month of March: the budgets, the code book, the payroll cards.
  void Year(const std::string& year) {
    ASSERT_NO_FATAL_FAILURE(qztest::OlderWindow::Year(year));
    ASSERT_TRUE(tiral::SetYearPaths(*c_, year));
    Persons(
        year,
        {{{S("К"_cp), "P1"}, {S("П"_cp), " "}, {S("ФН"_cp), "15"}, {S("ФФ"_cp), S("Первый"_cp)}, {S("ФС"_cp), "1"}},
         {{S("К"_cp), "P2"}, {S("П"_cp), " "}, {S("ФН"_cp), "7"}, {S("ФФ"_cp), S("Второй"_cp)}, {S("ФС"_cp), "1"}},
         {{S("К"_cp), "P3"}, {S("П"_cp), " "}, {S("ФН"_cp), "8"}, {S("ФФ"_cp), S("Третий"_cp)}, {S("ФС"_cp), "2"}}});
    payroll_ = plat::NativePath(c_->PathWinOrvelData).value() + year + "/";
    fs::create_directories(payroll_);
    qztest::WriteBudgets(payroll_ + "Yolan03.QzB", {});
    qztest::WriteCodeBook(payroll_ + "Tessar.QzB", false,
                          {qztest::Code("1", "101", S("Оклад"_cp)), qztest::Code("2", "510", S("Пособие"_cp)),
                           qztest::Code("3", "104", S("Помощь"_cp), {qztest::P("НУТО"_cp, "9.9")}),
                           qztest::Code("4", "612", S("НДФЛ"_cp))});
    QzBuildScope build(QzBuildOf("Karsen08a"));
    qztest::MakeCards(payroll_ + "Karsen03.QzB", karsen::TCardFields::Older,
                      {{{S("К"_cp), "1"}, {S("ФК"_cp), "\\ \\P1"}, {S("ФИО"_cp), S("ПЕРВЫЙ"_cp)}},
                       {{S("К"_cp), "2"}, {S("ФК"_cp), "\\ \\P2"}, {S("ФИО"_cp), S("ВТОРОЙ"_cp)}},
                       {{S("К"_cp), "3"}, {S("ФК"_cp), "\\ \\P3"}, {S("ФИО"_cp), S("ТРЕТИЙ"_cp)}}});
  }
  void Lines(const std::vector<Line>& lines) { qztest::WriteTotalsLines(payroll_ + "Soval03.QzB", lines); }
  // The window of the build's row activated on March, with the year's tariff codes.
  void Open() {
    Make();
    ASSERT_TRUE(form_->Activate());
    form_->ComboBox1->SetItemIndex(2);
    form_->ComboBox1Change();
    form_->Records.Year.TariffCode = "01";
    form_->Records.Year.DisabledTariffCode = "03";
    form_->Records.Year.ForeignTariffCode = "05";
  }
  std::string Cards() { return qztest::BaseCards(plat::NativePath(c_->PathYear).value() + "SocProf.QzB", 3); }
  // The list's rows as "tab number: the month's payments" of each card, in list order.
  std::string Shown() {
    TMainView& list = *form_->View;
    std::string out;
    for (int i = 0; i < list.ListBox->Count(); ++i) {
      const int row = list.RowOfIndex(i);
      list.RowSelect(row);
      form_->ShowCardFunds(row);
      out += list.CellGetByColumn(kColTab, row) + ":" +
             dynamic_cast<ui::Edit*>(form_->PageControls.at("EditMIt_P"))->Text() + " ";
    }
    return out;
  }
  // Before a run: the list panel enabled, "Стоп" hidden.
  void ExpectNotFrozen() {
    EXPECT_TRUE(form_->PanelMain->Enabled());
    EXPECT_FALSE(form_->ButtonStop->Visible());
  }
  void ExpectGivenBack() {
    EXPECT_TRUE(form_->PanelMain->Enabled());
    EXPECT_FALSE(form_->ButtonStop->Visible());
    EXPECT_FALSE(form_->LabelProcess->Visible());
  }

  std::string payroll_;
};

// The 2014 and 2015 builds' "Запись данных": the record files in the 2012
// variant without a question, "510" imported in 2014 only, the territorial
// rows filled in both.
TEST_F(ImportWindow, TheRecordFilesOfThe2014And2015Builds) {
  struct Case {
    const char* name;
    TOlderMainRules rules;
    std::string cards, shown;
  } cases[] = {
      {"2014", Main2014Rules(), S("P1/01 60.00 ТО"_cp) + "9.9=30.00; P3/05 5.00", "8:5.00 15:60.00 "},
      {"2015", Main2015Rules(), S("P1/01 50.00 ТО"_cp) + "9.9=30.00; P3/05 5.00", "8:5.00 15:50.00 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rules_ = c.rules;
    ASSERT_NO_FATAL_FAILURE(Year(c.name));
    Lines({{"1", "15", "101", "20"},
           {"1", "15", "510", "10"},
           {"1", "15", "104", "30"},
           {"1", "15", "612", "1"},
           {"3", "8", "101", "5"}});
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(form_->View->ListBox->Count(), 0);
    qztest::MsgScript msgs(ui_);
    msgs.Then("OK");
    form_->MenuFunImport->Click();
    EXPECT_TRUE(msgs.Done());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, S("\rПроцесс загрузки данных завершен.\r"_cp));
    ExpectGivenBack();
    EXPECT_EQ(Cards(), c.cards);
    EXPECT_EQ(Shown(), c.shown);
    form_->FormClose();
    form_.reset();
  }
}

// "Стоп" pressed while the second line is shown: that line is the last
// one, the interrupted (2012) or cancelled (2011) message follows, and the
// list shows the month of the cards written.
TEST_F(ImportWindow, StopPressedMidWay) {
  struct Case {
    const char* year;
    std::string_view question, closing;
  } cases[] = {
      {"2011", "\"Орвел\"?"_cp, "\rЗагрузка данных была отменена!\r"_cp},
      {"2012", "\"Орвел+\"?"_cp, "\rЗагрузка данных была прервана!\r"_cp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    ASSERT_NO_FATAL_FAILURE(Year(c.year));
    Lines({{"1", "15", "101", "100"}, {"2", "7", "101", "200"}, {"3", "8", "101", "300"}});
    ASSERT_NO_FATAL_FAILURE(Open());
    bool pressed = false;
    ui_->OnPump = [&] {
      if (pressed || form_->LabelProcess->Caption().find("kKarsen=2 ") == std::string::npos) return;
      pressed = true;
      EXPECT_TRUE(form_->ButtonStop->Visible());
      EXPECT_FALSE(form_->PanelMain->Enabled());
      form_->ButtonStop->Click();
    };
    qztest::MsgScript msgs(ui_);
    // the question before the window is frozen
    msgs.Then(S("Выполнить"_cp), [&] { ExpectNotFrozen(); }).Then("OK");
    form_->MenuFunImpNew->Click();
    ui_->OnPump = nullptr;
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(msgs.Done());
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_NE(msgs.shown[0].text.find(c.question), std::string::npos) << msgs.shown[0].text;
    EXPECT_EQ(msgs.shown[1].text.find(c.closing), 0u) << msgs.shown[1].text;
    ExpectGivenBack();
    EXPECT_EQ(Cards(), "P1/01 100.00; P2/01 200.00");
    EXPECT_EQ(Shown(), "7:200.00 15:100.00 ");
    form_->FormClose();
    form_.reset();
  }
}

// The window closed while the import lets its messages through: the close
// waits for the run (which still asks the sister modules the window would
// release), so every line is written with the personnel module's answers,
// and the window closes after the closing message.
TEST_F(ImportWindow, TheWindowClosedMidWayClosesOnceTheRunIsOver) {
  rules_ = Main2014Rules();
  ASSERT_NO_FATAL_FAILURE(Year("2014"));
  Lines({{"1", "15", "101", "20"}, {"2", "7", "101", "10"}, {"3", "8", "101", "5"}});
  ASSERT_NO_FATAL_FAILURE(Open());
  std::vector<std::string> order;
  form_->OnClose = [&](ui::Object*, ui::CloseAction&) {
    order.push_back("closed");
    form_->FormClose();
  };
  ui_->OnPump = [&] {
    if (!order.empty() || form_->LabelProcess->Caption().find("kKarsen=1 ") == std::string::npos) return;
    order.push_back("close asked");
    form_->Close();
  };
  qztest::MsgScript msgs(ui_);
  msgs.Then("OK", [&] { order.push_back("closing message"); });
  form_->MenuFunImport->Click();
  ui_->OnPump = nullptr;
  ui::App().ProcessMessages();
  EXPECT_TRUE(msgs.Done());
  EXPECT_EQ(order, (std::vector<std::string>{"close asked", "closing message", "closed"}));
  // the non-resident's code came from the personnel module to the end
  EXPECT_EQ(Cards(), "P1/01 20.00; P2/01 10.00; P3/05 5.00");
  EXPECT_TRUE(form_->Clone.DllDramin->Unloaded());
  form_.reset();
}

// A run stopped half-way leaves its mark: a print of the year's bases or a
// card edit first says that the month's import was interrupted, puts the
// bases back as they were before it and does not go on.
TEST_F(ImportWindow, AfterAStoppedRunAPrintOrACardEditPutsTheBasesBackFirst) {
  rules_ = Main2014Rules();
  ASSERT_NO_FATAL_FAILURE(Year("2014"));
  Lines({{"1", "15", "101", "20"}, {"2", "7", "101", "10"}});
  ASSERT_NO_FATAL_FAILURE(Open());
  const std::string before = Cards();
  const std::string interrupted = S("\rЗагрузка данных (2014 год 3 месяц)\rбыла прервана!\r"_cp);
  auto stopped = [&] {
    ui_->OnPump = [&] {
      if (form_->ButtonStop->Visible()) form_->ButtonStop->Click();
    };
    qztest::MsgScript msgs(ui_);
    msgs.Then("OK");
    form_->MenuFunImport->Click();
    ui_->OnPump = nullptr;
    EXPECT_TRUE(msgs.Done());
    EXPECT_EQ(Cards(), "P1/01 20.00");
  };
  struct Case {
    const char* name;
    std::function<void()> command;
  } cases[] = {
      {"the summary card", [&] { form_->N1->Click(); }},
      {"a new card", [&] { form_->View->EditAdd(); }},
      {"a card edited", [&] { form_->View->EditEdit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stopped();
    qztest::MsgScript msgs(ui_);
    msgs.Then("OK");
    c.command();
    EXPECT_TRUE(msgs.Done());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text.find(interrupted), 0u) << qztest::U(msgs.shown[0].text);
    EXPECT_EQ(Cards(), before);
    EXPECT_FALSE(fs::exists(plat::NativePath(c_->PathRtf).value() + "Ulmar.rtf"));
    ExpectGivenBack();
  }
  form_->FormClose();
  form_.reset();
}

// The 2010 build's "Запись данных": the old dBase payroll of the clone's
// folders, the question, the month's lines through the personnel module.
TEST_F(ImportWindow, TheOldPayrollOfThe2010Build) {
  ASSERT_NO_FATAL_FAILURE(Year("2010"));
  auto write = [](const std::string& path, const qztest::DbfFile& f) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << f.Bytes();
  };
  const std::string people = plat::NativePath(c_->PathPeople).value(), orvel = plat::NativePath(c_->PathOrvel).value();
  write(people + "PEOPLE.DBF",
        {{{"CODE", 'C', 5}, {"SURNAME", 'C', 20}}, {{' ', {"15", S("ПЕРВЫЙ"_cp)}}, {' ', {"7", S("ВТОРОЙ"_cp)}}}});
  write(orvel + "NACHUD.DBA", {{{"PERIOD", 'C', 6}, {"CODE", 'C', 4}, {"PEN", 'C', 3}}, {{' ', {"201003", "1", "3"}}}});
  write(orvel + "IT201003.DBF", {{{"NOM", 'C', 5}, {"NACH", 'C', 4}, {"SYM", 'N', 12, 2}},
                                 {{' ', {"15", "1", "100.00"}}, {' ', {"7", "1", "50.00"}}}});
  ASSERT_NO_FATAL_FAILURE(Open());
  {
    // declined: the question comes before the window is frozen, and nothing follows it
    const std::string before = Cards();
    qztest::MsgScript msgs(ui_);
    msgs.Then(S("Отменить"_cp), [&] { ExpectNotFrozen(); });
    form_->MenuFunImport->Click();
    EXPECT_TRUE(msgs.Done());
    EXPECT_EQ(msgs.shown.size(), 1u);
    ExpectNotFrozen();
    EXPECT_EQ(Cards(), before);
  }
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Выполнить"_cp), [&] { ExpectNotFrozen(); }).Then("OK");
  form_->MenuFunImport->Click();
  EXPECT_TRUE(msgs.Done());
  ASSERT_EQ(msgs.shown.size(), 2u);
  EXPECT_NE(msgs.shown[0].text.find(S("СТАРОЙ программы"_cp)), std::string::npos) << msgs.shown[0].text;
  EXPECT_EQ(msgs.shown[1].text, S("\rПроцесс загрузки данных завершен.\r"_cp));
  ExpectGivenBack();
  EXPECT_EQ(Shown(), "7:50.00 15:100.00 ");
  form_->FormClose();
}

}  // namespace
