// The earnings and days pickers of a sheet's year on the headless driver,
// opened from the sheet's model and handing back into it: the person from
// the year's personnel file, the 2009 file and the contribution cards month
// by month (every card), a reload by personnel number, the day count of the
// timesheets with typed corrections, and the month button with the real
// timesheet-list module, with and without a timesheet of the person, and
// with the module missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "library/modules/bindings/DllGendo08a.h"
#include "library/tests/msg_script.h"
#include "modules/Brenik/Pickers.h"
#include "modules/Brenik/tests/earnings_files.h"
#include "modules/Brenik11a/Benefit.h"
#include "modules/common/tests/personnel_files.h"
#include "modules/common/timesheet/tests/sheet_host.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;
using brenik::TFormBrenikGendo;
using brenik::TFormBrenikKart;

// The pickers are opened from benefit_, which works on sheet_: a test fills sheet_, sets the
// start, runs a picker through Earnings or DaysPicker and then reads the result in sheet_.
class Pickers : public SheetFixture {
 protected:
  // Personnel files are made for the years the pickers reach. Button 1 is the year before the
  // start and button 2 the one before that, so a start in 2010 needs 2009 and 2008. K8 has no
  // patronymic, which a later test sees as a blank at the end of the name.
  Pickers() : benefit_(sheet_, Data(), Root() + "System/") {
    sheet_.Kod = "K7";
    sheet_.EditTn = "15";
    for (const char* year : {"2008", "2009", "2011", "2012"}) {
      DraminBuild build;
      MakePersonnel(Root() + "Bestor/Data/" + year + "/Main.QzB",
                    {Row({{"К"_cp, "K7"},
                          {"ФН"_cp, "15"},
                          {"ФФ"_cp, "ИВАНОВ"_cp},
                          {"ФИ"_cp, "ИВАН"_cp},
                          {"ФО"_cp, "ИВАНОВИЧ"_cp}}),
                     Row({{"К"_cp, "K8"}, {"ФН"_cp, "16"}, {"ФФ"_cp, "ПЕТРОВ"_cp}, {"ФИ"_cp, "ПЕТР"_cp}})});
    }
  }
  // The start goes through benefit_ and not straight into the sheet, because the years on the two
  // buttons follow from it: 15.03.2013 makes button 1 the picker of 2012.
  void Start(const std::string& start) { benefit_.Set(sheet_.EditSt, start); }
  // The year button's picker shown, act(form) while it is open; what the
  // sheet's field holds afterwards.
  int Earnings(int button, const std::function<void(TFormBrenikKart&)>& act) {
    // The model is filled before the form is shown, and the answer is registered before ShowModal,
    // which returns only after act has closed the form.
    TFormBrenikKart f;
    benefit_.EarningsPickerOpen(f.Model, button);
    ui_->Answer(f.Name(), [&](ui::Form&) {
      EXPECT_EQ(f.Caption(), S("Выплаты за "_cp) + (button == 1 ? benefit_.ButtonK1 : benefit_.ButtonK2));
      act(f);
    });
    const int r = f.ShowModal();
    // Only OK hands the sum back. After Cancel the sheet's field keeps what it had.
    if (r == ui::mrOk) benefit_.EarningsTaken(button, f.EditRSym->Text());
    return r;
  }
  int DaysPicker(int button, TDllGendo08a* gendo, const std::function<void(TFormBrenikGendo&)>& act) {
    // The same path as Earnings, but the result is the total in EditIt and lands in the sheet's
    // day count.
    TFormBrenikGendo f;
    benefit_.DaysPickerOpen(f.Model, button);
    // May be null as long as act does not press a month button; the two tests that press one pass
    // a real binding.
    f.Model.Gendo = gendo;
    ui_->Answer(f.Name(), [&](ui::Form&) {
      EXPECT_EQ(f.Caption(), S("Табель за "_cp) + (button == 1 ? benefit_.ButtonK1 : benefit_.ButtonK2));
      act(f);
    });
    const int r = f.ShowModal();
    if (r == ui::mrOk) benefit_.DaysTaken(button, f.EditIt->Text());
    return r;
  }
  static std::string T(ui::Edit* e) { return e->Text(); }
  // March and June 2011: K7 in two timesheets of March, once in June.
  void Timesheets() {
    TimesheetBuild build;
    std::filesystem::create_directories(Data() + "2011");
    MakeList(List(2011, 3), {ListRow("0", "A", "21", "168"), ListRow("1", "B", "", "")});
    // K7 has five days of "8", five of "Б" and one "В" here, and one day of "7" in the second
    // timesheet. March is expected to give 7, so 5 + 1 + 1: "В" counts and "Б" does not. The
    // twenty days of K8 must not be added.
    MakeSheet(Sheet(2011, 3, "0"), {SheetRow("1", "K7", "15", "X", "", "",
                                             Join({Days(1, 5, "8"), Days(6, 10, S("Б"_cp)), Days(11, 11, S("В"_cp))})),
                                    SheetRow("2", "K8", "16", "Y", "", "", Days(1, 20, "8"))});
    MakeSheet(Sheet(2011, 3, "1"), {SheetRow("1", "K7", "15", "X", "", "", Days(12, 12, "7"))});
    MakeList(List(2011, 6), {ListRow("0", "A", "", "")});
    // Only the three plain "8" days count in June. The "8 " with a blank and the small "в" are
    // left out, which gives 3.
    MakeSheet(Sheet(2011, 6, "0"), {SheetRow("1", "K7", "15", "X", "", "",
                                             Join({Days(1, 3, "8"), Days(4, 4, "8 "), Days(5, 5, S("в"_cp))}))});
  }

  // Declared first, so the build is in force before the two models are constructed and until after
  // they are destroyed. benefit_ comes last because its constructor takes sheet_.
  QzBuildScope build_{QzBuildOf("Brenik11a")};
  brenik::TSheetModel sheet_;
  brenik::TBenefitModel benefit_;
};

TEST_F(Pickers, EarningsOfTheOlderYears) {
  Write2009(Root(), {{{S("КФ"_cp), "K7"},
                      {S("ВС1"_cp), "1000.00"},
                      {S("СП1"_cp), "200.00"},
                      {S("МАТ1"_cp), "50.00"},
                      {S("245П31"_cp), "30.00"}}});
  Start("10.02.2010");
  sheet_.Edit2 = "5";
  // Button 2 stands for 2008, which has a personnel file but no earnings. The picker still opens
  // with the person's name and zeros, and OK replaces the 5 with 0.00.
  EXPECT_EQ(Earnings(2,
                     [](TFormBrenikKart& f) {
                       EXPECT_EQ(T(f.EditFIO), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp));
                       EXPECT_EQ(T(f.EditRSym), "0.00");
                       EXPECT_EQ(T(f.Edit[0]), "0.00");
                       ui::Click(f.BitBtnOK);
                     }),
            ui::mrOk);
  EXPECT_EQ(sheet_.Edit2, "0.00");
  EXPECT_EQ(Earnings(1,
                     [](TFormBrenikKart& f) {
                       // 1000.00 + 200.00 give the 1200.00, the 50.00 is taken off, and 1150.00
                       // remains. The 30.00 of "245П31" enters none of these figures.
                       EXPECT_EQ(T(f.Edit[0]), "1200.00");
                       EXPECT_EQ(T(f.EditL[0]), "50.00");
                       EXPECT_EQ(T(f.Edit[1]), "0.00");
                       EXPECT_EQ(T(f.EditIt), "1200.00");
                       EXPECT_EQ(T(f.EditLit), "50.00");
                       EXPECT_EQ(T(f.EditRSym), "1150.00");
                       ui::Click(f.BitBtnOK);
                     }),
            ui::mrOk);
  EXPECT_EQ(sheet_.Edit1, "1150.00");
  // The sheet's total follows at once: 1150.00 from button 1 and 0.00 from button 2.
  EXPECT_EQ(benefit_.Label20, "1150.00");
}

TEST_F(Pickers, EarningsOfTheCards) {
  WriteCards(Root(), 2012,
             {{"K7", "01", {{3, "15000"}}, {FssRow("501", {{3, "1000.50"}}), FssRow("502", {{3, "499.50"}})}}});
  Start("15.03.2013");
  sheet_.Edit1 = "77";
  EXPECT_EQ(Earnings(1,
                     [](TFormBrenikKart& f) {
                       // With one card the month shows the text as stored, without decimals; the
                       // totals are formatted. The deduction is the sum of both rows, 1000.50 +
                       // 499.50 = 1500.00, and leaves 13500.00.
                       EXPECT_EQ(T(f.Edit[2]), "15000");
                       EXPECT_EQ(T(f.EditL[2]), "1500.00");
                       EXPECT_EQ(T(f.EditL[0]), "0.00");  // each row adds every month
                       EXPECT_EQ(T(f.EditIt), "15000.00");
                       EXPECT_EQ(T(f.EditLit), "1500.00");
                       EXPECT_EQ(T(f.EditRSym), "13500.00");
                       EXPECT_FALSE(f.EditKF->Enabled());
                       EXPECT_TRUE(f.Edit[2]->ReadOnly());
                       // Cancelled on purpose, so that the 77 set above proves that nothing is
                       // handed back.
                       ui::Click(f.BitBtnCancel);
                     }),
            ui::mrCancel);
  EXPECT_EQ(sheet_.Edit1, "77");

  // two cards of the person: every one, month by month
  WriteCards(Root(), 2012,
             {{"K7", "01", {{3, "15000"}}, {FssRow("501", {{3, "1000.50"}})}},
              {"K8", "01", {{3, "99999"}}, {}},
              {"K7", "02", {{3, "5000"}, {4, "100"}}, {FssRow("501", {{3, "499.50"}})}}});
  // The card of K8 stands between the two of K7 and must be passed over without ending the search.
  // March is 15000 + 5000, April 100, and 20100 less 1500 gives 18600.00. Months added up from
  // several cards are shown with decimals.
  EXPECT_EQ(Earnings(1,
                     [](TFormBrenikKart& f) {
                       EXPECT_EQ(T(f.Edit[2]), "20000.00");
                       EXPECT_EQ(T(f.Edit[3]), "100.00");
                       EXPECT_EQ(T(f.EditL[2]), "1500.00");
                       EXPECT_EQ(T(f.EditRSym), "18600.00");
                       ui::Click(f.BitBtnOK);
                     }),
            ui::mrOk);
  EXPECT_EQ(sheet_.Edit1, "18600.00");

  // found again by the number: a person without a card shows nothing of the one before
  sheet_.EditTn = "16";
  // The sheet still holds the code K7 while its number is already 16. The picker opens by the
  // code, hence the 18600.00 of K7 at first, and Button1 then looks the person up by the number
  // and switches to K8.
  Earnings(1, [this](TFormBrenikKart& f) {
    EXPECT_EQ(T(f.EditRSym), "18600.00");
    ui::Click(f.Button1);
    EXPECT_EQ(T(f.EditKF), "K8");
    EXPECT_EQ(T(f.EditFIO), S("ПЕТРОВ ПЕТР "_cp));
    EXPECT_EQ(T(f.Edit[2]), "99999");
    // The cards are rewritten while the picker is open, so the second click shows that the files
    // are read anew and that the 99999 is cleared, not kept.
    WriteCards(Root(), 2012, {{"K7", "01", {{3, "15000"}}, {}}});
    ui::Click(f.Button1);
    EXPECT_EQ(T(f.Edit[2]), "0.00");
    EXPECT_EQ(T(f.EditL[2]), "");
    EXPECT_EQ(T(f.EditIt), "0.00");
    EXPECT_EQ(T(f.EditRSym), "0.00");
    ui::Click(f.BitBtnOK);
  });
  EXPECT_EQ(sheet_.Edit1, "0.00");
}

TEST_F(Pickers, DaysCountedAndCorrected) {
  Timesheets();
  Start("15.03.2012");
  sheet_.EditK_D1 = "3";
  EXPECT_EQ(DaysPicker(1, nullptr,
                       [](TFormBrenikGendo& f) {
                         EXPECT_EQ(T(f.EditFIO), S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp));
                         // March 7 and June 3 make the total of 10. A month without a timesheet
                         // shows 0.
                         EXPECT_EQ(T(f.Edit[2]), "7");
                         EXPECT_EQ(T(f.Edit[5]), "3");
                         EXPECT_EQ(T(f.Edit[0]), "0");
                         EXPECT_EQ(T(f.EditIt), "10");
                         ui::Click(f.BitBtnCancel);
                       }),
            ui::mrCancel);
  EXPECT_EQ(sheet_.EditK_D1, "3");
  // Set before the days are taken: with this reason the 10 days go into EditT1 as well as into
  // EditK_D1.
  benefit_.SetReason(3);
  EXPECT_EQ(DaysPicker(1, nullptr,
                       [](TFormBrenikGendo& f) {
                         // The total follows every change of a month's text. An empty June counts
                         // as nothing, so 10 falls to 7, and the 12 typed next makes it 19.
                         f.Edit[5]->SetText("");
                         EXPECT_EQ(T(f.EditIt), "7");
                         ui::Type(f.Edit[5], "1x2");  // digits only
                         EXPECT_EQ(T(f.Edit[5]), "12");
                         EXPECT_EQ(T(f.EditIt), "19");
                         // The reload counts the timesheets again and drops the typed correction,
                         // so June goes from 12 back to 3.
                         ui::Click(f.Button1);
                         EXPECT_EQ(T(f.Edit[5]), "3");
                         EXPECT_EQ(T(f.EditIt), "10");
                         // An emptied field is not refilled by the change itself. The 0 comes when
                         // the focus leaves it, which is why the test focuses the field and
                         // presses Tab.
                         f.Edit[0]->SetText("");
                         ui::Focus(f.Edit[0]);
                         ui::Press(f.Edit[0], ui::key::Tab);
                         EXPECT_EQ(T(f.Edit[0]), "0");
                         ui::Click(f.BitBtnOK);
                       }),
            ui::mrOk);
  EXPECT_EQ(sheet_.EditK_D1, "10");
  EXPECT_EQ(sheet_.EditT1, "10");  // the days panel gives the divisor
}

TEST_F(Pickers, TheMonthButtonAsksTheTimesheetModule) {
  Timesheets();
  // The modules have to be in place before Raise can load the timesheet module.
  PlaceAll();
  TDllGendo08a gendo;
  Raise(gendo, 2011, 1, {}, false);
  Start("15.03.2012");
  MsgScript msgs(ui_);
  DaysPicker(1, &gendo, [&](TFormBrenikGendo& f) {
    // K7 in both timesheets of March: the row offered in each, the last count taken
    for (const char* count : {"5", "4"}) {
      msgs.Then(S("Открыть"_cp));
      ui_->Answer("FormMainCard", [count](ui::Form& card) {
        ui::FindControl(card, "EditDayCount")->SetText(count);
        ui::Click(ui::FindControl(card, "BitBtnOK"));
      });
    }
    // March is index 2. The cards return 5 and then 4, and the second replaces the first, so the
    // total is 4 + 3 = 7 and not 12.
    ui::Click(f.Months[2]);
    EXPECT_EQ(T(f.Edit[2]), "4");
    EXPECT_EQ(T(f.EditIt), "7");
    // no timesheet of the person in May
    msgs.Then("OK");
    // The message leaves May empty instead of 0; the total stays at 7 because May had added
    // nothing.
    ui::Click(f.Months[4]);
    EXPECT_EQ(T(f.Edit[4]), "");
    EXPECT_EQ(T(f.EditIt), "7");
    ui::Click(f.BitBtnCancel);
  });
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_EQ(msgs.shown.back().title, S("Сообщение"_cp));
  EXPECT_EQ(msgs.shown.back().text, S("\rНет табеля с данным человеком!\r"_cp));
  EXPECT_TRUE(msgs.Done());
}

TEST_F(Pickers, TheMonthButtonWithoutTheTimesheetModule) {
  Timesheets();
  TDllGendo08a gendo;
  // PlaceAll is not called in this test, so the one candidate path leads to no module and the
  // quiet load fails without a message.
  gendo.Candidates.push_back(App() + "Dll/Gendo08a.so");
  EXPECT_FALSE(gendo.LoadQuiet());
  Start("15.03.2012");
  MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp));
  DaysPicker(1, &gendo, [&](TFormBrenikGendo& f) {
    ui::Click(f.Months[2]);
    // Cancelling the message leaves March empty and takes its 7 days out of the total, so only the
    // 3 of June remain.
    EXPECT_EQ(T(f.Edit[2]), "");
    EXPECT_EQ(T(f.EditIt), "3");
    ui::Click(f.BitBtnCancel);
  });
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, S("Сообщение"_cp));
  // Compared with the binding's own text, so the wording is kept in one place.
  EXPECT_EQ(msgs.shown[0].text, gendo.MissingText);
}

}  // namespace
