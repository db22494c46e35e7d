// The calculation form over its model under the window script, opened from
// the list with the real employee card module: a new calculation (its
// window's look, "Да" checked for the standard deductions although the
// window's own default is "Нет") typed, saved past an empty accrual date
// answered "Оставить так", its fields in the record and its lines in the
// totals file, then reopened showing what was stored; a last day before the
// first told once and moved to the day after it.
#include <gtest/gtest.h>

#include "library/tests/coded_files.h"
#include "library/tests/script_answers.h"
#include "modules/Lumev10a/Main.h"
#include "modules/Lumev10a/MainJob.h"
#include "modules/Lumev10a/tests/lumev_host.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;

class CalcForm : public LumevFixture {
 protected:
  CalcForm() { std::filesystem::create_directories(Data() + "2016"); }
  std::vector<Fields> Calculations() { return FileRecords(MonthlyFile(2016, 3, "Lumev")); }
  // The list answered by `commands`, then closed.
  void List(const std::string& commands) {
    ui_->Answer("FormMain", [this, commands](ui::Form& f) {
      RunScriptOn(ui_, f, commands);
      RunScriptOn(ui_, f, "  click BitBtnCancel\n");
    });
  }
  static lumev10::TFormMainJob& Card(ui::Form& f) { return dynamic_cast<lumev10::TFormMainJob&>(f); }
  static std::string Text(ui::Form& f, std::string_view name) { return ui::FindControl(f, name)->Text(); }
};

TEST_F(CalcForm, ANewCalculationIsSavedAndReopened) {
  Place({"Karsen08a"});
  Cards(2016, 3);
  const std::string totals = Totals(2016, 3);
  lumev10::TLumevItem& c = Clone(2016, 3);

  List("  click BitBtnAdd\n");
  ui_->Answer("FormMainJob", [this](ui::Form& f) {
    lumev10::TFormMainJob& card = Card(f);
    EXPECT_EQ(f.Width(), 816);
    EXPECT_EQ(f.Height(), 615);
    EXPECT_TRUE(card.RadioButtonY->Checked());  // the empty record's "1"
    EXPECT_FALSE(card.RadioButtonY->Enabled());
    EXPECT_FALSE(card.RadioButton1->Visible());
    EXPECT_FALSE(card.RadioButton2->Visible());
    EXPECT_EQ(card.ButtonCalc->Caption(), S("Расcчитать "_cp));
    EXPECT_EQ(card.Model.DaysPerMonth, "29.3");
    for (const auto& d : card.Deductions) {
      EXPECT_FALSE(d.ButtonF->Enabled());
      EXPECT_FALSE(d.EditUS->Enabled());
      EXPECT_FALSE(d.BitBtnF->Enabled());
    }
    // the person as the card module would give it
    card.Model.KKarsen = "K7";
    lumev10::PersonShow(card.Clone, card.Model);
    card.FromModel();
    EXPECT_EQ(Text(f, "EditTn"), "7");
    RunScriptOn(ui_, f,
                "  set EditSt 15.03.2016\n"
                "  set EditFn 28.03.2016\n"
                "  expect ButtonK1 02.2016\n"
                "  set Edit1 2930\n"
                "  set EditTb1 29\n"
                "  set EditDtNal 20.03.2016\n");
    // each control mirrors the model its typing went to
    EXPECT_EQ(Text(f, "EditT1"), card.Model.Rows[0].EditT);
    EXPECT_EQ(Text(f, "EditSped"), card.Model.EditSped);
    EXPECT_FALSE(card.Model.EditSped.empty());
    RunScriptOn(ui_, f, "  click BitBtnOK\n");
  });
  said_.Prefer = S("Оставить так"_cp);
  EXPECT_FALSE(module_.Execute(c));
  const std::vector<std::string> asked = said_.Take();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], Said("Ошибка!"_cp, "\rНекорректно заполнено поле\r\"Дата начисления отпускных\"!\r"_cp));

  const std::vector<Fields> stored = Calculations();
  ASSERT_EQ(stored.size(), 1u);
  const std::string key = Of(stored[0], kQzFieldCode);
  EXPECT_EQ(Of(stored[0], "КОД"_cp), "K7");
  EXPECT_EQ(Of(stored[0], "ТНМ"_cp), "7");
  EXPECT_EQ(Of(stored[0], "ДНБ"_cp), "15.03.2016");
  EXPECT_EQ(Of(stored[0], "ДКБ"_cp), "28.03.2016");
  EXPECT_EQ(Of(stored[0], "СУМ1"_cp), "2930");
  EXPECT_EQ(Of(stored[0], "ЗНТ1"_cp), "29");
  EXPECT_EQ(Of(stored[0], "СТНВ"_cp), "1");
  EXPECT_EQ(Of(stored[0], "КакНДФЛ"_cp), "1");
  EXPECT_EQ(Of(stored[0], "ДаНал"_cp), "20.03.2016");
  const std::vector<std::string> lines = Keys(totals);
  ASSERT_FALSE(lines.empty());
  for (const std::string& l : lines) EXPECT_NE(l.find("/K7/" + S("ОТ_"_cp) + key), std::string::npos) << l;

  // reopened: what was stored, the days counted worked out again
  std::string days;
  List("  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n");
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    RunScriptOn(ui_, f,
                "  expect LabelCod " + key +
                    "\n  expect EditSt 15.03.2016\n  expect Edit1 2930\n"
                    "  expect EditTb1 29\n  expect EditDtNal 20.03.2016\n");
    days = Text(f, "EditT1");
    RunScriptOn(ui_, f, "  click BitBtnCancel\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  EXPECT_EQ(days, Of(stored[0], "ТБ1"_cp));
  module_.Retreat(c.Clone);
}

// A calculation of a new data base without timesheets: "Расcчитать " shows
// "Не посчитал" for each month's timesheet days, the days counted are typed,
// the tax given, and it is saved. Reopened it shows the figures it was saved
// with, and saved again it writes the same record and the same lines.
TEST_F(CalcForm, AReopenedCalculationWithoutTimesheetsKeepsItsFigures) {
  Place({"Karsen08a"});
  Cards(2016, 3);
  const std::string totals = Totals(2016, 3);
  lumev10::TLumevItem& c = Clone(2016, 3);
  const char* kShown[] = {"EditT1", "EditT12",  "Label22", "EditCorr1", "LabelCorrSum", "EditSped",
                          "EditD1", "EditSym1", "EditItN", "EditSNDFL", "EditItU",      "EditItR"};
  auto figures = [&](ui::Form& f) {
    std::vector<std::string> out;
    for (const char* name : kShown) out.push_back(std::string(name) + "=" + Text(f, name));
    return out;
  };
  // the records as stored, the library's stamps left out
  auto stored = [](const std::vector<Fields>& records) {
    std::vector<Fields> out;
    for (const Fields& r : records) {
      Fields& kept = out.emplace_back();
      for (const auto& [code, value] : r)
        if (code != S("В"_cp) && code != S("И"_cp) && code != S("З"_cp)) kept.emplace_back(code, value);
    }
    return out;
  };

  std::vector<std::string> saved;
  List("  click BitBtnAdd\n");
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    lumev10::TFormMainJob& card = Card(f);
    card.Model.KKarsen = "K7";
    lumev10::PersonShow(card.Clone, card.Model);
    card.Model.EditKNDFL = "82";
    card.Model.EditNNDFL = S("НДФЛ"_cp);
    card.FromModel();
    RunScriptOn(ui_, f,
                "  set EditSt 15.03.2016\n  set EditFn 28.03.2016\n  set EditDtV 15.03.2016\n"
                "  set EditDtNal 15.03.2016\n  click ButtonCalc\n");
    std::string rows;
    for (int n = 1; n <= 12; ++n) {
      const std::string k = std::to_string(n);
      EXPECT_EQ(Text(f, "EditTb" + k), S(lumev::kNotCounted)) << n;
      rows += "  set Edit" + k + " 2000\n  set EditK" + k + " 1\n  set EditT" + k + " 29.3\n";
    }
    RunScriptOn(ui_, f, rows + "  set EditSNDFL 3106\n");
    saved = figures(f);
    RunScriptOn(ui_, f, "  click BitBtnOK\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  said_.Take();  // the budgets module missing is told by the tax check; the save goes on
  EXPECT_EQ(saved[0], "EditT1=29.3");
  EXPECT_EQ(saved[5], "EditSped=68.26");
  EXPECT_EQ(saved[7], "EditSym1=955.64");
  EXPECT_EQ(saved[11], "EditItR=-2150.36");
  const std::vector<Fields> record = stored(Calculations()), lines = stored(Lines(totals));
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(Of(record[0], "ТБ1"_cp), "29.3");
  EXPECT_EQ(Of(record[0], "ЗНТ1"_cp), S(lumev::kNotCounted));
  ASSERT_FALSE(lines.empty());

  // reopened: the figures as saved; saved again: the same record and lines
  std::vector<std::string> reopened;
  List("  select PanelMainQzColLiListBox #0\n  click BitBtnEdit\n");
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    reopened = figures(f);
    EXPECT_EQ(Text(f, "EditTb1"), S(lumev::kNotCounted));
    RunScriptOn(ui_, f, "  click BitBtnOK\n");
  });
  EXPECT_FALSE(module_.Execute(c));
  said_.Take();
  EXPECT_EQ(reopened, saved);
  EXPECT_EQ(stored(Calculations()), record);
  EXPECT_EQ(stored(Lines(totals)), lines);
  module_.Retreat(c.Clone);
}

// The form's model loads a record through the job: the days per month of
// the clone's year, "1" for an absent source and deductions choice, a
// stored ТБ worked out again from ЗНТ.
TEST_F(CalcForm, TheJobLoadsARecordIntoTheFormsModel) {
  struct Case {
    int year;
    Fields fields;
    std::string days, tb1;
    bool newPayroll, deductions;
  };
  const std::vector<Case> cases = {
      {2013, {}, "29.4", "", true, true},
      {2014, {}, "29.3", "", true, true},
      {2016, {{S("СТНВ"_cp), "0"}, {S("КакНДФЛ"_cp), "0"}}, "29.3", "", false, false},
      // typed 5 over 29 days of February 2016 taken from the timesheet
      {2016, {{S("ДНБ"_cp), "15.03.2016"}, {S("ТБ1"_cp), "5"}, {S("ЗНТ1"_cp), "29"}}, "29.3", "29.30", true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.year);
    lumev10::TLumevItem& c = Clone(k.year, 3);
    lumev10::TMainJob job(c);
    lumev10::TFormMainJob card(nullptr, c);
    TQzBase record;
    for (const auto& [code, value] : k.fields) record.FieldAdd(code, value);
    ASSERT_EQ(job.ModelOf(&card), &card.Model);
    lumev10::TMainJob::Load(card.Model, record);
    card.FromModel();
    EXPECT_EQ(card.Model.DaysPerMonth, k.days);
    EXPECT_EQ(card.RadioButton2->Checked(), k.newPayroll);
    EXPECT_EQ(card.RadioButtonY->Checked(), k.deductions);
    if (!k.tb1.empty()) {
      EXPECT_EQ(card.Rows[0].EditT->Text(), k.tb1);
    }
    module_.Retreat(c.Clone);
  }
}

// The rule runs once for one edit: one message, the last day moved.
TEST_F(CalcForm, ALastDayBeforeTheFirstIsToldOnceAndMoved) {
  lumev10::TLumevItem& c = Clone(2016, 3);
  lumev10::TFormMainJob card(nullptr, c);
  ui_->Answer("FormMainJob", [this](ui::Form& f) {
    RunScriptOn(ui_, f, "  set EditSt 05.03.2016\n  set EditFn 01.03.2016\n  expect EditFn 06.03.2016\n");
    RunScriptOn(ui_, f, "  click BitBtnCancel\n");
  });
  card.ShowModal();
  EXPECT_EQ(said_.Take(),
            (std::vector<std::string>{Said("Внимание!"_cp, "\rДата начала отпуска больше окончания!\r\r"_cp)}));
  EXPECT_EQ(card.Model.EditFn, "06.03.2016");
  module_.Retreat(c.Clone);
}

}  // namespace

namespace {

// The pickers beside the four dates: entered, each takes its edit's date or,
// without one, today; a date picked is written into its edit, whose rule
// runs (the months of the rows follow the first day).
TEST_F(CalcForm, TheDatePickersAndTheirEdits) {
  plat::SetNowForTest(plat::DateTime{2016, 3, 10, 9, 0, 0, 0, 4});
  lumev10::TLumevItem& c = Clone(2016, 3);
  lumev10::TFormMainJob card(nullptr, c);
  card.Model.EditDtV = "20.03.2016";
  card.FromModel();
  EXPECT_EQ(card.DateTimePickerNch->Date(), (ui::Date{2016, 3, 20}));
  EXPECT_EQ(card.DateTimePickerVp->Date(), (ui::Date{2016, 3, 10}));  // none: today
  ui_->Answer("FormMainJob", [&](ui::Form& f) {
    RunScriptOn(ui_, f, "  set EditSt 15.03.2016\n  set EditFn 5.3\n");
    card.DateTimePickerSt->SetFocus();
    EXPECT_EQ(card.DateTimePickerSt->Date(), (ui::Date{2016, 3, 15}));
    card.DateTimePickerFn->SetFocus();  // not a date yet: today
    EXPECT_EQ(card.DateTimePickerFn->Date(), (ui::Date{2016, 3, 10}));
    EXPECT_EQ(card.EditFn->Text(), "5.3");  // entering writes nothing back
    card.DateTimePickerSt->SetFocus();
    card.DateTimePickerSt->UserSetDate({2016, 4, 1});
    card.DateTimePickerFn->SetFocus();
    card.DateTimePickerFn->UserSetDate({2016, 4, 14});
    card.DateTimePickerVp->SetFocus();
    card.DateTimePickerVp->UserSetDate({2016, 4, 2});
    RunScriptOn(ui_, f, "  click BitBtnCancel\n");
  });
  card.ShowModal();
  plat::SetNowForTest(std::nullopt);
  EXPECT_EQ(card.Model.EditSt, "01.04.2016");
  EXPECT_EQ(card.Model.Rows[0].ButtonK, "03.2016");
  EXPECT_EQ(card.Model.EditFn, "14.04.2016");
  EXPECT_EQ(card.Model.EditDtNal, "02.04.2016");
  EXPECT_EQ(card.Model.EditDtV, "20.03.2016");
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// A month row's controls side by side, left of the pay lines, the
// timesheet's days edit wide enough for "Не посчитал" (80 pixels in the
// form's bold 8 points).
TEST_F(CalcForm, AMonthRowsControlsSideBySide) {
  lumev10::TLumevItem& c = Clone(2016, 3);
  lumev10::TFormMainJob card(nullptr, c);
  const int pay = ui::FindControl(card, "GroupBox1")->Left();
  for (const auto& r : card.Rows) {
    const std::vector<ui::Control*> row = {r.ButtonK, r.Edit, r.EditK, r.EditCorr, r.ButtonT, r.EditTb, r.EditT};
    for (std::size_t i = 1; i < row.size(); ++i) EXPECT_LE(row[i - 1]->Left() + row[i - 1]->Width(), row[i]->Left());
    EXPECT_LT(r.EditT->Left() + r.EditT->Width(), pay);
    EXPECT_GE(r.EditTb->Width(), 80);
  }
  module_.Retreat(c.Clone);
}

}  // namespace
