// The payroll statement: an entry's rules apart from the window; its list
// in-process (order, cells, totals, the batch warning); the built module
// through its binding with the real sisters: the editor's checks, a payment
// taken back, the person pick without the card module, statements of one
// month in their own files; and the module test host scripted end to end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "library/tests/scripted_run.h"
#include "modules/Vesto08a/PltV.h"
#include "modules/Vesto08a/PltVLine.h"
#include "modules/Vesto08a/Records.h"
#include "modules/Vesto08a/tests/vesto_host.h"

namespace {

namespace ui = plat::ui;
using namespace vesto;
using qztest::FieldOfAll;
using ::testing::ElementsAre;

// ---- the entry's rules ----

TPltVLine Complete() {
  // This entry passes PltVCheck: Paid stays false, so the empty deduction fields are not asked
  // for. Each case below starts from it and changes only what it tests.
  TPltVLine l;
  l.Amount = "100";
  l.Department = "1";
  l.Accrual = "1001";
  l.AccrualName = S("Оклад"_cp);
  return l;
}

// PltVCheck returns a list of faults, not just the first one. An entry with nothing filled yields
// four, in the order amount, department, accrual code, accrual name, and that is also the order in
// which the editor shows its messages.
TEST(PltVLine, EveryFailingCheckIsToldInItsOrder) {
  struct Case {
    const char* name;
    // Applied to a fresh Complete() entry in each pass of the loop, so one case cannot leak into
    // the next.
    std::function<void(TPltVLine&)> change;
    // Parallel lists: focus[i] names the control that belongs to texts[i]. A control may repeat,
    // since the accrual's code and name both point to ButtonNch.
    std::vector<std::string> texts, focus;
  };
  const Case cases[] = {
      {"complete", [](TPltVLine&) {}, {}, {}},
      {"nothing",
       [](TPltVLine& l) { l = TPltVLine{}; },
       {S("Сумма должна отличаться от нуля!"_cp), S("Отдел должен быть указанй!"_cp),
        S("Код начисления должен быть указан!"_cp), S("Название начисления должно быть!"_cp)},
       {"EditSym", "EditOtd", "ButtonNch", "ButtonNch"}},
      {"amount 0.00, blank department",
       [](TPltVLine& l) {
         // Zero is judged by value: "0.00" fails just as an empty amount does. A department of
         // spaces counts as not given.
         l.Amount = "0.00";
         l.Department = "  ";
       },
       {S("Сумма должна отличаться от нуля!"_cp), S("Отдел должен быть указанй!"_cp)},
       {"EditSym", "EditOtd"}},
      {"negative amounts are taken", [](TPltVLine& l) { l.Amount = "-5"; }, {}, {}},
      {"paid without code and total",
       [](TPltVLine& l) { l.Paid = true; },
       {S("Код и название удержания должны быть указаны!"_cp), S("Сумма удержания должны быть указаны!"_cp)},
       {"Button6", "Button6"}},
      {"paid with total 0",
       [](TPltVLine& l) {
         // The code is filled here while DeductionName stays empty, and the total is the only
         // fault expected. A total of "0.00" is refused like a missing one.
         l.Paid = true;
         l.Deduction = "901";
         l.PaidSum = "0.00";
       },
       {S("Сумма удержания должны быть указаны!"_cp)},
       {"Button6"}},
      {"paid in full",
       [](TPltVLine& l) {
         l.Paid = true;
         l.Deduction = "901";
         l.PaidSum = "100.00";
       },
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPltVLine l = Complete();
    c.change(l);
    std::vector<std::string> texts, focus;
    for (const TPltVFault& f : PltVCheck(l)) {
      texts.push_back(f.Text);
      focus.push_back(f.Focus);
    }
    // Whole vectors are compared, so a missing fault, an extra one or a changed order fails the
    // case.
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(focus, c.focus);
  }
}

// PaidSumCompute puts the amount less the three Withheld entries into PaidSum, with two decimals.
// PaidSet changes the mark and, when it clears it, empties the payment's fields.
TEST(PltVLine, ThePaymentsTotalAndItsMark) {
  TPltVLine l = Complete();
  l.Amount = "1500.5";
  l.PaidSumCompute();
  EXPECT_EQ(l.PaidSum, "1500.50");
  // An empty entry counts as zero: 1500.5 - 100 - 0 - 0.25 gives 1400.25.
  l.Withheld = {"100", "", "0.25"};
  l.PaidSumCompute();
  EXPECT_EQ(l.PaidSum, "1400.25");
  // unpaid, the payment goes with the mark; paid again, nothing comes back
  l.Paid = true;
  l.Deduction = "901";
  l.DeductionName = "x";
  l.PaidSet(false);
  EXPECT_FALSE(l.Paid);
  // The three strings are joined so that one comparison shows all of them to be empty.
  EXPECT_EQ(l.Deduction + l.DeductionName + l.PaidSum, "");
  // Setting the mark again restores no values, so code, name and total have to be entered anew
  // before the entry passes the check.
  l.PaidSet(true);
  EXPECT_EQ(l.Deduction + l.DeductionName + l.PaidSum, "");
}

// One record goes through Load, a change and Store. Store both writes values and removes fields,
// so a payment taken back leaves no stale codes in the file.
TEST(PltVLine, TheRecordInAndOut) {
  TQzBase r;
  // The padding is dropped on the way through: Load gives "5", and Store later writes "5" back
  // over " 5 ".
  r.FieldSet(soval::kTnm, " 5 ");
  r.FieldSet(soval::kKod, "K1");
  r.FieldSet(soval::kSum, "10");
  r.FieldSet(kVvv, "1");
  r.FieldSet(kUdr, "901");
  r.FieldSet(kUsm, "10.00");
  TPltVLine l;
  l.Load(r);
  EXPECT_EQ(l.TabNumber, "5");
  EXPECT_EQ(l.PersonKey, "K1");
  EXPECT_TRUE(l.Paid);
  // taken back: the payment's values and its mark are removed, a blank value too
  l.PaidSet(false);
  l.Name = "  ";
  // Put in after Load so that the record holds a name which the entry's blank one must remove.
  // Without it the check on the name would pass even if Store left the field alone.
  r.FieldSet(soval::kFio, "old");
  l.Store(r);
  // The second argument of FieldGet is the fallback, so getting "-" back shows that the field is
  // gone.
  for (std::string_view code : {kVvv, kUdr, kUkn, kUsm, soval::kFio}) EXPECT_EQ(r.FieldGet(code, "-"), "-");
  EXPECT_EQ(r.FieldGet(soval::kTnm, ""), "5");
  EXPECT_EQ(r.FieldGet(soval::kSum, ""), "10");
  // the withheld column: never filled here, so 0.00; else the three rows' sums
  EXPECT_EQ(PltVWithheld(r), "0.00");
  // Rows 0 and 2 are filled and row 1 stays absent, which counts as zero: 10 + 5.5 gives "15.50".
  r.FieldSet(kPltVRows[0].Sum, "10");
  r.FieldSet(kPltVRows[2].Sum, "5.5");
  EXPECT_EQ(PltVWithheld(r), "15.50");
}

TEST(PltVLine, EachStatementKeyHasItsOwnFile) {
  // the year folder, then the trimmed key, the stem and the month
  const std::string three = PayrollFile("/d/", 2015, 2, " 3 "), four = PayrollFile("/d/", 2015, 2, "4");
  // "/d/2015" is seven characters long. The separator at index 7 is left unchecked, and the file
  // name is compared from index 8.
  EXPECT_EQ(three.substr(0, 7), "/d/2015");
  EXPECT_EQ(three.substr(8), "3PltV02.QzB");
  EXPECT_EQ(four.substr(8), "4PltV02.QzB");
}

// ---- the list in-process ----

class PltVList : public qztest::VestoFixture {
 protected:
  // Must agree with context_ and statement_ below: year 2015, month 2 and key "3" lead the window
  // to this same file.
  std::string File() const { return Data() + "2015/3PltV02.QzB"; }
  void Write(const std::vector<qztest::Fields>& records) {
    std::filesystem::create_directories(Data() + "2015");
    TPltVUse use;
    qztest::MakeByUse(use, File(), records);
  }
  // The window run on the file, `work` on it before Esc.
  void Show(std::function<void(TFormPltV&)> work) {
    // The answer is queued before PltVRun because the window opens and closes inside that call.
    // The cast to a reference throws if another form turns up, and Esc after the work lets PltVRun
    // return.
    ui_->Answer("FormPltV", [work = std::move(work)](ui::Form& f) {
      work(dynamic_cast<TFormPltV&>(f));
      ui::PressEsc();
    });
    PltVRun(0, context_, statement_);
  }
  TStatementContext context_{.DataFolder = Data(), .Year = 2015, .Month = 2};
  TStatement statement_{.Key = "3", .Type = "2"};
};

// Builds one record of the statement's file. The paid mark and the total are added only when
// given, so an unpaid entry lacks these fields instead of holding empty ones.
qztest::Fields Entry(const char* key, const char* tn, std::string_view name, std::string_view accrual, const char* sum,
                     const char* paid = "", const char* total = "") {
  qztest::Fields f = {{S("К"_cp), key},
                      {S(soval::kTnm), tn},
                      {S(soval::kFio), S(name)},
                      {S(soval::kNaz), S(accrual)},
                      {S(soval::kSum), sum}};
  if (*paid) f.emplace_back(S(kVvv), paid);
  if (*total) f.emplace_back(S(kUsm), total);
  return f;
}

// The records are written out of order on purpose. Sorted as text, "10" would come before "9"; the
// three entries of number 10 then need the name and the accrual to settle their order.
TEST_F(PltVList, RowsComeSortedWithTheirTotals) {
  qztest::Fields withheld = Entry("4", "10", "Б"_cp, "Премия"_cp, "20");
  withheld.emplace_back(S(kPltVRows[1].Sum), "2.5");
  Write({Entry("1", "10", "Б"_cp, "Оклад"_cp, "100", "1", "100.00"), Entry("2", "9", "Я"_cp, "Оклад"_cp, "50.5"),
         Entry("3", "10", "А"_cp, "Оклад"_cp, "1"), withheld});
  Show([](TFormPltV& w) {
    EXPECT_EQ(w.Caption(), S("Записи"_cp));
    EXPECT_FALSE(w.BitBtnSps->Enabled());  // only an empty statement takes a list
    EXPECT_EQ(w.BitBtnPrint->Caption(), S("&Печать"_cp));
    TPltVView& v = w.Lines();
    std::vector<std::string> rows;
    // The list's order differs from the file's, so each list position is turned into its row
    // before the cells are read.
    for (int i = 0; i < v.ListBox->Count(); ++i) {
      const std::int32_t row = v.RowOfIndex(i);
      std::string cells;
      // Columns 1 to 7 are number, name, accrual, amount, withheld, paid total and mark. Amounts
      // appear as entered ("50.5"), while the withheld column has two decimals, as "2.5" shown as
      // "2.50".
      for (int c = 1; c <= 7; ++c) cells += v.CellGetByColumn(c, row) + "|";
      rows.push_back(cells);
    }
    // personnel numbers as integers, then the name, then the accrual
    EXPECT_THAT(rows, ElementsAre(S("9|Я|Оклад|50.5|0.00||-|"_cp), S("10|А|Оклад|1|0.00||-|"_cp),
                                  S("10|Б|Оклад|100|0.00|100.00|В|"_cp), S("10|Б|Премия|20|2.50||-|"_cp)));
    EXPECT_EQ(v.HeaderDown->Section(1).text, "4");
    // 100 + 50.5 + 1 + 20 gives 171.5. The paid total in section 6 is 100.00, because a single
    // entry carries one.
    EXPECT_EQ(v.HeaderDown->Section(4).text, "171.5");
    EXPECT_EQ(v.HeaderDown->Section(6).text, "100.00");
    EXPECT_EQ(v.HeaderDown->Section(7).text, "4");
    // the choose command stays off, its menu items hidden
    EXPECT_FALSE(w.BitBtnOK->Enabled());
    EXPECT_FALSE(w.MenuFileOK->Visible());
  });
}

// The counts sit on the two borders: an empty statement is the one that may take a list, and the
// warning starts at 201 entries, not at 200.
TEST_F(PltVList, AnEmptyStatementTakesAListAndMoreThan200EntriesAreTold) {
  for (int count : {0, 200, 201}) {
    SCOPED_TRACE(count);
    std::vector<qztest::Fields> records;
    for (int i = 1; i <= count; ++i)
      records.push_back(Entry(std::to_string(i).c_str(), std::to_string(i).c_str(), "А"_cp, "Оклад"_cp, "1"));
    // The file of the previous pass is removed, so each count starts from a new one.
    std::filesystem::remove(File());
    Write(records);
    qztest::MsgScript msgs(ui_);
    // An answer is queued only where a message is due; the two smaller counts must show none.
    if (count > 200) msgs.Then(S("Да"_cp));
    Show([count](TFormPltV& w) {
      EXPECT_EQ(w.BitBtnSps->Enabled(), count == 0);
      // no action: the list stays as it is
      if (count == 0) ui::Click(w.BitBtnSps);
      // Printing is clicked for each count, and the number of entries must be the same afterwards.
      ui::Click(w.BitBtnPrint);
      EXPECT_EQ(w.Lines().ItemCodes->Count(), count);
    });
    if (count > 200) {
      ASSERT_EQ(msgs.shown.size(), 1u);
      EXPECT_EQ(msgs.shown[0].title, S("Внимание!"_cp));
      EXPECT_EQ(msgs.shown[0].text, S("\rДокументов в пачке: 201\rПачка должна быть разделена на несколько!"_cp) +
                                        S("\r(По 200 документов в каждой)\r"_cp));
    } else {
      EXPECT_TRUE(msgs.shown.empty());
    }
  }
}

// Checks the codes' positions as well as their presence, so a code inserted or moved in the
// dictionary shows up here.
TEST_F(PltVList, TheFileIsMadeWithItsDictionary) {
  Write({});
  const std::vector<std::string> codes = qztest::DictionaryCodes(File());
  // after the library's own: the entry's codes in their order, the three rows last
  const auto own = std::find(codes.begin(), codes.end(), S(soval::kKod));
  // Has to stop the test here, or a missing code would leave an empty range for the indexing
  // below.
  ASSERT_NE(own, codes.end());
  const std::vector<std::string> entry(own, codes.end());
  ASSERT_EQ(entry.size(), 35u);
  EXPECT_THAT(std::vector<std::string>(entry.begin(), entry.begin() + 8),
              ElementsAre(S("КОД"_cp), S("ТНМ"_cp), S("ФИО"_cp), S("ОТД"_cp), S("НУК"_cp), S("НАЧ"_cp), S("НАЗ"_cp),
                          S("СУМ"_cp)));
  // Indexes count from zero, so this is the eleventh of the entry's 35 codes.
  EXPECT_EQ(entry[10], S("ВВВ"_cp));
  EXPECT_EQ(entry[17], S("ПНУК"_cp));
  EXPECT_EQ(entry.back(), S("ПФК"_cp));
}

TEST_F(PltVList, AFileThatCannotBePreparedShowsNoWindow) {
  std::filesystem::create_directories(Data() + "2015");
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before
  // PltVRun opens the file.
  std::ofstream(File(), std::ios::binary) << "not a record file";
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Завершить"_cp));
  PltVRun(0, context_, statement_);  // and no FormPltV was answered
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].title, S("Системная ошибка"_cp));
}

// ---- through the built module ----

class PltVWindows : public qztest::VestoFixture {
 protected:
  void SetUp() override {
    Month();
    Settings();
    // Row 0 of the list is the statement with key "3" and row 1 the one with key "4". The tests
    // choose by row and then look at the file named after the key.
    qztest::WriteHeaders(Vedm(2015, 2), {{"3", "1", "01.02.2015", S("Ведомость"_cp), "2"},
                                         {"4", "2", "01.02.2015", S("Ведомость"_cp), "2"}});
  }
  // The statement of that row opened from the list, `work` on its window.
  void OnStatement(int row, std::function<void(ui::Form&)> work) {
    // The base must be named: this two-argument method hides the base's three-argument one of the
    // same name.
    VestoFixture::OnStatement("FormPltV", row, std::move(work));
  }
  void Run() { RunMonth(); }
  static ui::Control* C(ui::Form& f, const char* name) { return ui::FindControl(f, name); }
  static int Rows(ui::Form& f) { return ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox")->Items().Count(); }
  // The path is spelled out instead of asked from PayrollFile, so the module's naming is checked
  // against a separate one.
  std::string File(const char* key) const { return Data() + "2015/" + key + "PltV02.QzB"; }
};

// The windows nest: Add in the list opens the first card, Edit the second, and each click returns
// when its card closes. All handlers are queued before Execute, and the two for FormPltVCard are
// used in the order given.
TEST_F(PltVWindows, AnEntryIsCheckedPaidOutAndTakenBack) {
  PlaceVesto();
  qztest::MsgScript msgs(ui_);
  // Seven messages are due: four for the empty entry, two for a payment without code and total,
  // one for a total of 0.
  for (int i = 0; i < 7; ++i) msgs.Then(S("Вернуться"_cp));
  OnStatement(0, [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), S("Записи"_cp));
    EXPECT_TRUE(C(f, "BitBtnSps")->Enabled());
    ui::Click(C(f, "BitBtnAdd"));
    // The click returns only after the first card has been accepted, so the new row is already
    // there.
    EXPECT_EQ(Rows(f), 1);
    EXPECT_FALSE(C(f, "BitBtnSps")->Enabled());
    qztest::ListSelect(f, 0);
    ui::Click(C(f, "BitBtnEdit"));
  });
  ui_->Answer("FormPltVCard", [&](ui::Form& f) {
    EXPECT_EQ(ui::FindIn<ui::Label>(f, "LabelKod")->Caption(), S("Код Чел."_cp));
    EXPECT_FALSE(C(f, "Button6")->Enabled());
    EXPECT_FALSE(C(f, "Panel1")->Enabled());
    // A refused OK leaves the card open, which lets the same handler fill in the fields and try
    // again.
    ui::Click(C(f, "BitBtnOK"));
    ASSERT_EQ(msgs.shown.size(), 4u);
    EXPECT_EQ(msgs.shown[0].title, S("Ошибка!"_cp));
    EXPECT_EQ(msgs.shown[1].text, S("Отдел должен быть указанй!"_cp));
    C(f, "EditTN")->SetText("5");
    C(f, "EditFIO")->SetText(S("ОРЛОВ О.О."_cp));
    C(f, "EditOtd")->SetText("1");
    C(f, "EditNch")->SetText("1001");
    C(f, "EditNazN")->SetText(S("Оклад"_cp));
    C(f, "EditSym")->SetText("1500.5");
    ui::Click(C(f, "CheckBox1"));
    EXPECT_TRUE(C(f, "Button6")->Enabled());
    EXPECT_TRUE(C(f, "EditSoval")->Enabled());
    ui::Click(C(f, "BitBtnOK"));  // paid without code and total
    ASSERT_EQ(msgs.shown.size(), 6u);
    EXPECT_EQ(msgs.shown[4].text, S("Код и название удержания должны быть указаны!"_cp));
    EXPECT_EQ(msgs.shown[5].text, S("Сумма удержания должны быть указаны!"_cp));
    // Nothing was withheld, so the button offers the whole amount, 1500.5 written as "1500.50".
    ui::Click(C(f, "ButtonSym"));
    EXPECT_EQ(C(f, "EditSoval")->Text(), "1500.50");
    C(f, "EditUdIt")->SetText("901");
    C(f, "EditNazIt")->SetText(S("Выдано"_cp));
    ui::Click(C(f, "BitBtnOK"));
  });
  // The second opening shows what was saved: the mark and the total come back from the entry.
  ui_->Answer("FormPltVCard", [&](ui::Form& f) {
    EXPECT_TRUE(ui::FindIn<ui::CheckBox>(f, "CheckBox1")->Checked());
    EXPECT_EQ(C(f, "EditSoval")->Text(), "1500.50");
    // "Итого" 0 is refused
    C(f, "EditSoval")->SetText("0");
    ui::Click(C(f, "BitBtnOK"));
    ASSERT_EQ(msgs.shown.size(), 7u);
    EXPECT_EQ(msgs.shown[6].text, S("Сумма удержания должны быть указаны!"_cp));
    // unchecked: the payment emptied and closed
    ui::Click(C(f, "CheckBox1"));
    // Each field must be both emptied and disabled, so no part of the payment can be stored or
    // typed in after the mark is cleared.
    for (const char* name : {"EditUdIt", "EditNazIt", "EditSoval"}) {
      EXPECT_EQ(C(f, name)->Text(), "") << name;
      EXPECT_FALSE(C(f, name)->Enabled()) << name;
    }
    EXPECT_FALSE(C(f, "ButtonSym")->Enabled());
    ui::Click(C(f, "BitBtnOK"));
  });
  Open(2015, 2);
  // Logging is turned on before Execute, since the lines checked below are written during it.
  LogOn(dll_);
  EXPECT_EQ(dll_.Execute(), 0);
  const std::vector<std::string> log = LogLines();
  dll_.Retreat();
  dll_.Unload();
  // Still seven, so the last OK was accepted without a message.
  EXPECT_EQ(msgs.shown.size(), 7u);
  // The amount is stored as typed, without being brought to two decimals.
  EXPECT_THAT(FieldOfAll(File("3"), soval::kSum), ElementsAre("1500.5"));
  EXPECT_THAT(FieldOfAll(File("3"), soval::kOtd), ElementsAre("1"));
  EXPECT_THAT(FieldOfAll(File("3"), soval::kNach), ElementsAre("1001"));
  // The payment was taken back, and no person was ever picked, so the person's key is absent as
  // well.
  for (std::string_view code : {kVvv, kUdr, kUkn, kUsm, soval::kKod})
    EXPECT_THAT(FieldOfAll(File("3"), code), ElementsAre("-")) << S(code);
  EXPECT_FALSE(std::filesystem::exists(File("4")));
  const std::string prepare = S("Vesto08a: (1) Подготовка БД \""_cp) + PayrollFile(Data(), 2015, 2, "3") + "\"";
  EXPECT_THAT(log, ::testing::Contains(prepare + S(" к работе..."_cp)));
  EXPECT_THAT(log, ::testing::Contains("Vesto08a: (10) CardEdit..."));
  EXPECT_THAT(log, ::testing::Contains("Vesto08a: (10) CardEdit Done"));
}

TEST_F(PltVWindows, TwoStatementsOfTheMonthKeepTheirOwnFiles) {
  PlaceVesto();
  // Each pass queues its own windows and runs the module once: row 0 puts 30 into the file of key
  // "3", row 1 puts 40 into that of key "4".
  for (int row : {0, 1}) {
    OnStatement(row, [](ui::Form& f) { ui::Click(C(f, "BitBtnAdd")); });
    ui_->Answer("FormPltVCard", [row](ui::Form& f) {
      C(f, "EditOtd")->SetText("1");
      C(f, "EditNch")->SetText("1001");
      C(f, "EditNazN")->SetText(S("Оклад"_cp));
      C(f, "EditSym")->SetText(row == 0 ? "30" : "40");
      ui::Click(C(f, "BitBtnOK"));
    });
    Run();
  }
  EXPECT_THAT(FieldOfAll(File("3"), soval::kSum), ElementsAre("30"));
  EXPECT_THAT(FieldOfAll(File("4"), soval::kSum), ElementsAre("40"));
  // opened again, each shows only its own
  OnStatement(1, [](ui::Form& f) { EXPECT_EQ(Rows(f), 1); });
  Run();
}

TEST_F(PltVWindows, WithoutTheCardModuleThePersonPickTellsSoAndChangesNothing) {
  // Karsen08a is left out of the placed modules, which is what makes the person pick fail.
  PlaceVesto({"Parvis08a", "Yolan08a"});
  qztest::MsgScript msgs(ui_);
  msgs.Then(S("Отмена"_cp));
  OnStatement(0, [](ui::Form& f) { ui::Click(C(f, "BitBtnAdd")); });
  ui_->Answer("FormPltVCard", [&](ui::Form& f) {
    C(f, "EditTN")->SetText("5");
    ui::Click(C(f, "Button1"));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, S("Сообщение"_cp));
    // Only the module's name is looked for, so the wording around it may change.
    EXPECT_NE(msgs.shown[0].text.find("Karsen08a"), std::string::npos);
    EXPECT_EQ(C(f, "EditTN")->Text(), "5");
    ui::Click(C(f, "BitBtnCancel"));
  });
  Run();
  // The card was cancelled, so the number typed into it must not have reached the file.
  EXPECT_TRUE(FieldOfAll(File("3"), soval::kTnm).empty());
}

// ---- the module test host ----

TEST_F(PltVWindows, TheModuleHostRunsAPayrollStatementEndToEnd) {
  PlaceVesto();
  using qztest::U;
  // FormMain stands in the script twice: first for the statement list, last for the employee
  // cards' window that Button1 opens. Rows count from zero, so "#1" picks the statement with key
  // "4".
  const std::string script =
      "window FormMain\n  select PanelMainQzColLiListBox #1\n  click BitBtnOK\n  click BitBtnCancel\nend\n"
      "window FormPltV\n  click BitBtnAdd\n  print PanelMainQzColLiListBox\n  click BitBtnCancel\nend\n"
      "window FormPltVCard\n  click Button1\n  set EditNch 1001\n  set EditNazN \"" +
      U("Оклад"_cp) +
      "\"\n  set EditSym 1500.5\n  check CheckBox1 1\n  set EditUdIt 901\n  set EditNazIt x\n"
      "  click ButtonSym\n  expect EditSoval 1500.50\n  click BitBtnOK\nend\n"
      // the employee cards' own window: the second card chosen
      "window FormMain\n  select PanelMainQzColLiListBox #1\n  key PanelMainQzColLiListBox Enter\nend\n";
  qztest::TempDir scripts;
  const auto r = qztest::RunScripted(scripts, script, QZ_MODULE_HOST,
                                     {"--dll", App() + "Dll/Vesto08a.so", "--setup", "older", "--app", App(), "--data",
                                      Data(), "--year", "2015", "--month", "2", "Alarm", "Execute", "Retreat"});
  // The host's output is added to the failure text, because the windows ran in its process and not
  // in this one.
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_THAT(FieldOfAll(File("4"), kUsm), ElementsAre("1500.50"));
  EXPECT_THAT(FieldOfAll(File("4"), kVvv), ElementsAre("1"));
  EXPECT_THAT(FieldOfAll(File("4"), kUdr), ElementsAre("901"));
  EXPECT_FALSE(std::filesystem::exists(File("3")));
  // the person as the card module tells it
  const std::map<std::string, std::vector<std::string>> cards = {{"K1", {"1", S("ИВАНОВ И.И."_cp), "1"}},
                                                                 {"K2", {"2", S("ПЕТРОВ П.П."_cp), "2"}},
                                                                 {"K3", {"3", S("СИДОРОВ С.С."_cp), "1"}},
                                                                 {"K4", {"4", S("ОРЛОВ О.О."_cp), "1"}}};
  const std::vector<std::string> key = FieldOfAll(File("4"), soval::kKod);
  ASSERT_EQ(key.size(), 1u);
  // Checked first because cards.at below throws on an unknown key.
  ASSERT_TRUE(cards.count(key[0])) << key[0];
  // Number, name and department must belong to the card whose key was stored, not merely be
  // filled.
  EXPECT_EQ((std::vector<std::string>{FieldOfAll(File("4"), soval::kTnm)[0], FieldOfAll(File("4"), soval::kFio)[0],
                                      FieldOfAll(File("4"), soval::kOtd)[0]}),
            cards.at(key[0]));
}

}  // namespace
