// The 2010 benefit editor's model over a clone of March 2010, and its
// window under the headless driver where a sister module shows its own:
// the record loaded in its order with the rules running (the source, the
// decimals, the stored sums kept), the month captions, the arithmetic, the
// save check's two messages, the reason's layout, the store of a new and of
// a hidden line, the person from the real employee cards and without them,
// the duration reference, the accrual picks of both sources (the older
// payroll's file, the real code book, the code book missing), the lines
// step after a store and the document command with a stand-in writer.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "library/base/QzFile.h"
#include "library/records/QzBase.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/print_readback.h"
#include "modules/Brenik/RefForms.h"
#include "modules/Brenik10a/MainCard.h"
#include "modules/Brenik10a/tests/brenik10_host.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "modules/common/tests/ref_module.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;
using brenik::TBenefitEditor;

// The expected title and body of a refusal, carriage returns included, so a change in the layout
// of the message fails the tests as a change of its words does.
const std::string kSumMessage = Said("Внимание!"_cp, "\rВ поле сумма должна быть сумма!\r\r"_cp);
const std::string kDaysMessage = Said("Внимание!"_cp, "\rВ поле табеля должна быть сумма!\r\r"_cp);

// Each test takes a clone of the working month, drives the editor's model alone or through its
// card, and gives the clone back with module_.Retreat as its last step. Messages collect in said_,
// and Take empties it, so a test that expects silence has to ask for it explicitly.
class Brenik10Editor : public Brenik10Fixture {
 protected:
  // The year's folder has to be there before a test writes the code book into it, as the file
  // streams and writers used here are given paths below "2010/".
  Brenik10Editor() : build_(QzBuildOf("Brenik10a")) { std::filesystem::create_directories(Data() + "2010"); }

  // A record of these fields (trimmed or not, as given).
  static void Fill(TQzBase& r, const Fields& fields) {
    // The values go in unchanged, blanks included, so that trimming is left to the editor's Load
    // and can be tested there.
    for (const auto& [code, value] : fields) r.FieldSet(code, value);
  }
  static std::string Field(TQzBase& r, std::string_view code) { return r.FieldGet(code, "<none>"); }
  // An editor of the clone with this build's settings, loaded from `fields`.
  std::unique_ptr<TBenefitEditor> Loaded(brenik10::TBrenikItem& c, const Fields& fields,
                                         brenik::TEditorSettings s = brenik10::EditorSettings()) {
    // The settings are taken by value and moved in, so a test can replace one callback in its own
    // copy without touching the build's settings. The record lives only until this function
    // returns, and the tests then read everything from the editor.
    auto m = std::make_unique<TBenefitEditor>(c, &module_, c.Karsen(), std::move(s));
    TQzBase r;
    Fill(r, fields);
    m->Load(r);
    return m;
  }
  // The card shown while `steps` work on it, then cancelled.
  int Shown(brenik10::TFormMainJob& card, const std::function<void()>& steps) {
    // The answer has to be registered before ShowModal, which returns only once the card has a
    // result. Capturing by reference is fine here because the handler runs inside that call, while
    // `steps` and `card` still exist.
    ui_->Answer("FormMainJob", [&](ui::Form&) {
      steps();
      // Steps that already closed the card, say with "Сохранить", keep their result; otherwise
      // Cancel ends the modal loop, which would have nothing else to end it.
      if (card.ModalResult() == 0) ui::Click(card.BitBtnCancel);
    });
    return card.ShowModal();
  }
  // The next list window of a module answered: its row chosen (-1: cancelled).
  void Choose(int row) {
    // The row is captured by value because the handler runs after Choose has returned. Several
    // calls queue up: Choose(1) followed by Choose(-1) answers the first window with row 1 and
    // cancels the second.
    ui_->Answer("FormMain", [row](ui::Form& f) {
      if (row < 0) {
        ui::Click(ui::FindControl(f, "BitBtnCancel"));
        return;
      }
      ListSelect(f, row);
      ui::Click(ui::FindControl(f, "BitBtnOK"));
    });
  }
  // March 2010's cards: K7 "7" ИВАНОВ И.И. of department 1, K8 "8" ПЕТРОВ П.П. of 2.
  void Cards2010() {
    // The key, the number and the department differ for each person, so a test can tell which of
    // them reached which control.
    Cards(2010, 3, {{"K7", "7", S("ИВАНОВ И.И."_cp), "1"}, {"K8", "8", S("ПЕТРОВ П.П."_cp), "2"}});
    Departments(2010, 3, {{"1", S("Бухгалтерия"_cp)}, {"2", S("Склад"_cp)}});
  }
  // The older payroll's accrual file beside the data folder.
  void OldCodes(const std::vector<std::pair<std::string, std::string>>& codes) {
    // Two character columns, the code of 4 and the name of 30. The blank that leads each record is
    // the DBF mark of a live record; an asterisk there would mean a deleted one.
    DbfFile f{{{"NACH", 'C', 4}, {"NAME", 'C', 30}}, {}};
    for (const auto& [code, name] : codes) f.records.push_back({' ', {code, name}});
    std::filesystem::create_directories(Root() + "orvel");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any editor opens it.
    std::ofstream(Root() + "orvel/nachud.dbf", std::ios::binary) << f.Bytes();
  }

  // Holds the build's settings in force for as long as the fixture lives, thus for the whole of a
  // test.
  QzBuildScope build_;
};

// ---- loading ----

TEST_F(Brenik10Editor, TheSourceAndTheDecimalsAsLoaded) {
  // Only a stored "0" means the older payroll, and it is recognised with blanks around it; a
  // missing field counts as the current one. Decimals fall back to "2" when none are stored.
  brenik10::TBrenikItem& c = Clone(2010, 3);
  struct Case {
    const char* name;
    Fields fields;
    bool oldSource;
    std::string decimals;
  } cases[] = {
      {"no source: the current payroll", {}, false, "2"},
      {"source 0: the older payroll", {{S("ЗРПЛ"_cp), " 0 "}}, true, "2"},
      {"source 1", {{S("ЗРПЛ"_cp), "1"}}, false, "2"},
      {"decimals stored", {{S("ДЕС"_cp), "4"}}, false, "4"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto m = Loaded(c, k.fields);
    EXPECT_EQ(m->OldSource, k.oldSource);
    EXPECT_EQ(m->EditDec, k.decimals);
  }
  module_.Retreat(c.Clone);
}

// Every field into its control, trimmed; the months give the totals and the
// average afresh, the stored sums stay as stored (empty when none).
TEST_F(Brenik10Editor, ARecordLoadsWithItsStoredSums) {
  // The percentage and the days are chosen so that recalculated sums would differ from the stored
  // ones. With an average of 500.00 and 60 percent, 2 employer days would give 600.00 and 4 fund
  // days 1200.00, while the record holds no employer sum and 1234.56 for the fund.
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Loaded(c, {{S(kQzFieldCode), "15"},
                      {S("КОД"_cp), "K7"},
                      {S("ОТД"_cp), "1"},
                      {S("ТНМ"_cp), " 7 "},
                      {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
                      {S("ПРЧ"_cp), "3"},
                      {S("ДНБ"_cp), "15.03.2010"},
                      {S("ДКБ"_cp), "20.03.2010"},
                      {S("РРП"_cp), "60"},
                      {S("СУМ1"_cp), "10000.00"},
                      {S("ТБ1"_cp), "20"},
                      {S("СУМ2"_cp), "5000.00"},
                      {S("ТБ2"_cp), "10"},
                      {S("НЧ2"_cp), "2300"},
                      {S("НАЗ2"_cp), "x"},
                      {S("ДН2"_cp), "2"},
                      {S("ДНФ"_cp), "4"},
                      {S("СМФ"_cp), "1234.56"},
                      {S("НДФС"_cp), "100.00"},
                      {S("УДС2"_cp), "34.56"},
                      {S("УДН2"_cp), S("Алименты"_cp)}});
  EXPECT_EQ(m->LabelCod, "15");
  EXPECT_EQ(m->PersonKey, "K7");
  EXPECT_EQ(m->LabelKodOtd, "1");
  EXPECT_EQ(m->EditTn, "7");
  EXPECT_EQ(m->ComboBox1, 3);
  EXPECT_EQ(m->ReasonText(), S("По беремености и родам"_cp));
  // Rows run backwards from the month before the start date: row index n is n + 1 months back, so
  // 15.03.2010 gives 02.2010 at index 0 and 03.2009 at index 11.
  EXPECT_EQ(m->Rows[0].ButtonK, "02.2010");
  EXPECT_EQ(m->Rows[2].ButtonK, "12.2009");
  EXPECT_EQ(m->Rows[11].ButtonK, "03.2009");
  // 10000.00 + 5000.00 over 20 + 10 days gives 15000.00, 30.00 and an average of 500.00.
  EXPECT_EQ(m->Label20, "15000.00");
  EXPECT_EQ(m->Label22, "30.00");
  EXPECT_EQ(m->EditSped, "500.00");
  EXPECT_EQ(m->Lines[0].EditC, "2300");
  EXPECT_EQ(m->Lines[0].EditD, "2");
  EXPECT_EQ(m->Lines[0].EditSym, "");  // none stored
  // The totals below follow from this stored sum: accrued 1234.56, withheld 100.00 + 34.56 =
  // 134.56, leaving 1100.00 to pay.
  EXPECT_EQ(m->Lines[1].EditSym, "1234.56");
  EXPECT_EQ(m->EditItN, "1234.56");
  EXPECT_EQ(m->Withholdings[1].EditNF, S("Алименты"_cp));
  EXPECT_EQ(m->EditItU, "134.56");
  EXPECT_EQ(m->EditItR, "1100.00");
  // Reason 3 is loaded, and loading applies the layout of the reason as choosing it by hand does.
  EXPECT_FALSE(m->EmployerLineVisible);
  module_.Retreat(c.Clone);
}

// Without a start date the captions stay at their plain word. A January date checks the step over
// the year's end, from 01.2010 back to 12.2009.
TEST_F(Brenik10Editor, TheMonthCaptionsOfTheStartDate) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Loaded(c, {});
  for (const auto& r : m->Rows) EXPECT_EQ(r.ButtonK, S("Корешок"_cp));
  m->SetEditSt("15.01.2010");
  EXPECT_EQ(m->Rows[0].ButtonK, "12.2009");
  EXPECT_EQ(m->Rows[11].ButtonK, "01.2009");
  // A date without its leading zeros is not taken as a date: the captions return to the plain word
  // instead of keeping those of the previous date.
  m->SetEditSt("5.3.2010");
  for (const auto& r : m->Rows) EXPECT_EQ(r.ButtonK, S("Корешок"_cp));
  module_.Retreat(c.Clone);
}

// ---- the arithmetic ----

TEST_F(Brenik10Editor, TheTotalsTheAverageAndTheSums) {
  // The total is capped at 415000, divided by the days and rounded to the chosen decimals to give
  // the average; a line's sum is that average times the percentage times its days. First case: 12
  // x 40000.00 = 480000 is cut to 415000, / 365 = 1136.99, x 60% x 3 = 2046.58.
  brenik10::TBrenikItem& c = Clone(2010, 3);
  // A capped total shows as "415000", one that merely reaches the limit as "415000.00". In the
  // case a cent above, the average is 4150.00 either way, so only this text shows that the cap
  // took effect. With no days the average stays empty and the sums are 0.00, without a division by
  // zero.
  struct Case {
    const char* name;
    std::vector<std::string> earnings;  // rows 1.. in order
    std::vector<std::string> days;
    std::string decimals, percent, employerDays, fundDays;
    std::string total, daysTotal, average, employerSum, fundSum;
  } cases[] = {
      {"above the limit",
       std::vector<std::string>(12, "40000.00"),
       {"365"},
       "2",
       "60",
       "3",
       "",
       "415000",
       "365.00",
       "1136.99",
       "2046.58",
       "0.00"},
      {"the limit itself",
       {"415000.00"},
       {"100"},
       "2",
       "100",
       "",
       "1",
       "415000.00",
       "100.00",
       "4150.00",
       "0.00",
       "4150.00"},
      {"a cent above it", {"415000.01"}, {"100"}, "2", "100", "", "", "415000", "100.00", "4150.00", "0.00", "0.00"},
      // twelve amounts of exactly the limit whose sum in floating point lies just above it
      {"twelve months of the limit",
       {"53166.31", "42960.08", "5602.17", "34572.62", "11899.30", "9366.66", "23344.72", "49789.83", "47325.18",
        "12705.96", "54738.40", "69528.77"},
       {"365"},
       "2",
       "100",
       "",
       "1",
       "415000.00",
       "365.00",
       "1136.99",
       "0.00",
       "1136.99"},
      {"twelve months a cent above it",
       {"53166.31", "42960.08", "5602.17", "34572.62", "11899.30", "9366.66", "23344.72", "49789.83", "47325.18",
        "12705.96", "54738.40", "69528.78"},
       {"365"},
       "2",
       "100",
       "",
       "1",
       "415000",
       "365.00",
       "1136.99",
       "0.00",
       "1136.99"},
      {"no days", {"1000.00"}, {"0"}, "2", "100", "2", "2", "1000.00", "0.00", "", "0.00", "0.00"},
      {"four decimals",
       {"100000.00"},
       {"300"},
       "4",
       "100",
       "",
       "1",
       "100000.00",
       "300.00",
       "333.3333",
       "0.00",
       "333.33"},
      {"no decimals", {"1000.00"}, {"3"}, "0", "100", "", "1", "1000.00", "3.00", "333", "0.00", "333.00"},
  };
  // The case without decimals shows that sums build on the rounded average: 1000.00 / 3 becomes
  // 333, and one day gives 333.00, not 333.33. With four decimals the average is 333.3333, but the
  // sum is still rounded to cents, 333.33.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto m = Loaded(c, {});
    // Decimals, percentage and line days go in first and the months last, so the final values
    // depend on the month setters carrying a change through the totals and the average to both
    // sums.
    m->SetEditDec(k.decimals);
    m->SetEditPr(k.percent);
    m->SetLineD(0, k.employerDays);
    m->SetLineD(1, k.fundDays);
    // SetEdit and SetEditT count the months from 1, whereas Rows and SetLineD count from 0.
    for (std::size_t n = 0; n < k.earnings.size(); ++n) m->SetEdit(int(n + 1), k.earnings[n]);
    for (std::size_t n = 0; n < k.days.size(); ++n) m->SetEditT(int(n + 1), k.days[n]);
    EXPECT_EQ(m->Label20, k.total);
    EXPECT_EQ(m->Label22, k.daysTotal);
    EXPECT_EQ(m->EditSped, k.average);
    EXPECT_EQ(m->Lines[0].EditSym, k.employerSum);
    EXPECT_EQ(m->Lines[1].EditSym, k.fundSum);
  }
  module_.Retreat(c.Clone);
}

// However twelve months reach exactly the limit, the total stays an amount
// with its cents: the cap compares the rounded total.
TEST_F(Brenik10Editor, TwelveMonthsOfExactlyTheLimitStayAnAmount) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  // A fixed seed makes the 200 sets the same on every run, so a failure can be repeated. The
  // unsigned arithmetic wraps by definition of the language.
  std::uint32_t seed = 117;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int set = 0; set < 200; ++set) {
    // eleven amounts of up to 60000.00, the twelfth what is left of the limit
    std::array<long long, 12> cents{};
    // The amounts are kept in whole cents, 41500000 being 415000.00, so the twelve add up to the
    // limit exactly and any deviation comes from the editor's own summing.
    long long left = 41500000;
    // Each draw lies between 1 and 3000000 cents, that is 0.01 to 30000.00. Eleven of them take at
    // most 330000.00, so the twelfth is at least 85000.00 and never negative, which the split into
    // whole part and cents below depends on.
    for (int n = 0; n < 11; ++n) left -= cents[std::size_t(n)] = next() % 3000000 + 1;
    cents[11] = left;
    auto m = Loaded(c, {});
    std::string typed;
    for (int n = 0; n < 12; ++n) {
      // Cents below ten need the added zero: 1234507 becomes "12345.07", where plain joining would
      // give "12345.7", another amount.
      const std::string amount = std::to_string(cents[std::size_t(n)] / 100) + "." +
                                 (cents[std::size_t(n)] % 100 < 10 ? "0" : "") +
                                 std::to_string(cents[std::size_t(n)] % 100);
      m->SetEdit(n + 1, amount);
      typed += amount + " ";
    }
    // The typed amounts are printed on failure, since the number of the set alone would not show
    // which sum went wrong.
    EXPECT_EQ(m->Label20, "415000.00") << typed;
  }
  module_.Retreat(c.Clone);
}

// Accruals are 100.50 + 200 = 300.50 and withholdings 13 + 26.00 + 1 + 0.50 = 40.50, leaving
// 260.00. Amounts typed without cents count in full, and all three totals are shown with two
// decimals.
TEST_F(Brenik10Editor, TheTotalsOfAccrualsAndWithholdings) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Loaded(c, {});
  m->SetLineSym(0, "100.50");
  m->SetLineSym(1, "200");
  EXPECT_EQ(m->EditItN, "300.50");
  m->SetEditSNDFL("13");
  m->SetEditSFssNDFL("26.00");
  m->SetEditSF(1, "1");
  m->SetEditSF(3, "0.50");
  EXPECT_EQ(m->EditItU, "40.50");
  EXPECT_EQ(m->EditItR, "260.00");
  module_.Retreat(c.Clone);
}

// ---- the save check ----

TEST_F(Brenik10Editor, TheMonthsCheck) {
  // A month may be left empty or blank, but whatever is entered has to be a non-zero amount:
  // "0.00" and a word are both refused. The two columns are checked independently, so a row wrong
  // in both gives both messages, the sum's first.
  brenik10::TBrenikItem& c = Clone(2010, 3);
  struct Case {
    const char* name;
    std::string earnings, days;
    bool passes;
    std::vector<std::string> said;
  } cases[] = {
      {"blank", "", "", true, {}},
      {"amounts", "12345.67", "20", true, {}},
      {"blanks around nothing", "   ", " ", true, {}},
      {"an earnings of 0.00", "0.00", "20", false, {kSumMessage}},
      {"not counted", S("Не посчитал"_cp), "20", false, {kSumMessage}},
      {"days of 0", "100.00", "0", false, {kDaysMessage}},
      {"both", "0", S("Не посчитал"_cp), false, {kSumMessage, kDaysMessage}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto m = Loaded(c, {});
    // The texts are put straight into row 5 of the model, past the setters, so the check sees
    // exactly what the case holds.
    m->Rows[4].Edit = k.earnings;
    m->Rows[4].EditT = k.days;
    EXPECT_EQ(m->MonthsCheck(), k.passes);
    // Taking the messages also clears them, so one case's refusals do not run into the next.
    EXPECT_EQ(said_.Take(), k.said);
  }
  module_.Retreat(c.Clone);
}

// "Сохранить" closes only when the check passes.
TEST_F(Brenik10Editor, SavingWaitsForTheCheck) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  brenik10::TFormMainJob card(nullptr, c, &module_);
  card.Editor.SetEdit(1, "0.00");
  // The amount was set in the model, so it has to be copied to the controls before the card is
  // shown.
  card.FromModel();
  // The refused click leaves the result at 0, and Shown then cancels the card; hence the test that
  // the result is not OK.
  EXPECT_NE(Shown(card,
                  [&] {
                    ui::Click(card.BitBtnOK);
                    EXPECT_EQ(card.ModalResult(), 0);
                  }),
            ui::mrOk);
  EXPECT_EQ(said_.Take(), std::vector<std::string>{kSumMessage});
  // A card nobody filled in passes, because empty months are allowed.
  brenik10::TFormMainJob good(nullptr, c, &module_);
  EXPECT_EQ(Shown(good, [&] { ui::Click(good.BitBtnOK); }), ui::mrOk);
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// ---- the reason ----

TEST_F(Brenik10Editor, OnlyTheFirstReasonShowsTheEmployerLine) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  brenik10::TFormMainJob card(nullptr, c, &module_);
  TQzBase blank;
  // Loading a blank record selects the first reason, index 0, which is the state the checks below
  // start from.
  card.RecordIn(blank);
  std::vector<bool> shown;
  Shown(card, [&] {
    EXPECT_EQ(card.ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(card.ComboBox1->Items().Count(), 5);
    EXPECT_EQ(card.ActiveControl(), card.ButtonFIO);
    for (int reason = 0; reason < 5; ++reason) {
      card.ComboBox1->UserSelect(reason);
      // True only when the button, the sum and the label of the employer's line are all visible;
      // the fund's button has to stay visible for every reason.
      shown.push_back(card.Lines[0].Button->Visible() && card.Lines[0].EditSym->Visible() &&
                      card.Lines[0].Label->Visible());
      EXPECT_TRUE(card.Lines[1].Button->Visible());
    }
    EXPECT_EQ(card.Lines[0].Label->Caption(), S("Организ"_cp));
    EXPECT_EQ(card.Lines[1].Label->Caption(), S("ФСС"_cp));
  });
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, false, false}));
  module_.Retreat(c.Clone);
}

// Reason 1 hides the employer's line; its days and sum are stored as they are.
TEST_F(Brenik10Editor, AHiddenEmployerLineIsStored) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  // No reason is stored, so the editor starts with the first one and the line visible;
  // ReasonChosen then hides it. The target record is empty, so what is found in it afterwards can
  // only have come from the editor.
  auto m = Loaded(c, {{S("ДН2"_cp), "2"}, {S("СМ2"_cp), "200.00"}});
  m->ReasonChosen(1);
  EXPECT_FALSE(m->EmployerLineVisible);
  TQzBase r;
  m->Store(r);
  EXPECT_EQ(Field(r, "ДН2"_cp), "2");
  EXPECT_EQ(Field(r, "СМ2"_cp), "200.00");
  EXPECT_EQ(Field(r, "ПРЧ"_cp), "1");
  module_.Retreat(c.Clone);
}

// ---- storing ----

TEST_F(Brenik10Editor, ANewRecordSavedUntouched) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  // A new record gets the three values that have defaults: source "1", decimals "2" and reason
  // "0". Everything left empty stays absent rather than being stored as an empty field.
  auto m = Loaded(c, {});
  TQzBase r;
  m->Store(r);
  EXPECT_EQ(Field(r, "ЗРПЛ"_cp), "1");
  EXPECT_EQ(Field(r, "ДЕС"_cp), "2");
  EXPECT_EQ(Field(r, "ПРЧ"_cp), "0");
  for (std::string_view none : {"ТНМ"_cp, "ФИО"_cp, "КОД"_cp, "ОТД"_cp, "СУМ1"_cp, "ТБ12"_cp, "СМ2"_cp, "УДС3"_cp})
    EXPECT_EQ(Field(r, none), "<none>") << plat::Cp1251ToUtf8(none);
  module_.Retreat(c.Clone);
}

// Trimmed texts back into their fields; an emptied one removes its field;
// the older payroll stores "0".
TEST_F(Brenik10Editor, StoringTrimsAndRemoves) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  // The month's days are loaded with its sum but not cleared, which shows that emptying one field
  // of a month leaves the other alone.
  auto m = Loaded(c, {{S("СУМ3"_cp), "300.00"}, {S("ТБ3"_cp), "3"}});
  m->SetEdit(3, "");
  m->EditTn = " 12 ";
  m->EditFio = S("ИВАНОВ И.И. "_cp);
  m->PersonKey = "K12";
  m->LabelKodOtd = "4";
  m->Withholdings[2].EditKodF = " 5";
  m->Lines[1].EditNch = S("ФСС "_cp);
  m->OldSource = true;
  TQzBase r;
  // The target already holds the old sum, as a record being edited would; without it, the absence
  // checked below would not prove that Store removes a field.
  Fill(r, {{S("СУМ3"_cp), "300.00"}});
  m->Store(r);
  EXPECT_EQ(Field(r, "СУМ3"_cp), "<none>");
  EXPECT_EQ(Field(r, "ТБ3"_cp), "3");
  EXPECT_EQ(Field(r, "ТНМ"_cp), "12");
  EXPECT_EQ(Field(r, "ФИО"_cp), S("ИВАНОВ И.И."_cp));
  EXPECT_EQ(Field(r, "КОД"_cp), "K12");
  EXPECT_EQ(Field(r, "ОТД"_cp), "4");
  EXPECT_EQ(Field(r, "УДФ3"_cp), "5");
  EXPECT_EQ(Field(r, "НАЗФ"_cp), S("ФСС"_cp));
  EXPECT_EQ(Field(r, "ЗРПЛ"_cp), "0");
  module_.Retreat(c.Clone);
}

// After a store the key shows; a failing lines step is told and nothing
// else changes.
TEST_F(Brenik10Editor, TheLinesStepAfterAStore) {
  // Both outcomes of the step run through the same checks, so the key must show even when the step
  // fails, and only the message differs.
  brenik10::TBrenikItem& c = Clone(2010, 3);
  for (bool written : {true, false}) {
    SCOPED_TRACE(written);
    brenik::TEditorSettings s = brenik10::EditorSettings();
    std::string seenKey;
    // Stored calls this step after it has set the key. The copy in seenKey proves that order: a
    // step that files lines under the record's key would otherwise see it empty.
    s.SovalUpdate = [&](TBenefitEditor& e) {
      seenKey = e.LabelCod;
      return written;
    };
    auto m = Loaded(c, {}, s);
    TQzBase r;
    Fill(r, {{S(kQzFieldCode), "15"}});
    m->Store(r);
    m->Stored(r);
    EXPECT_EQ(m->LabelCod, "15");
    EXPECT_EQ(seenKey, "15");
    EXPECT_EQ(said_.Take(),
              written
                  ? std::vector<std::string>{}
                  : std::vector<std::string>{Said(
                        "Внимание!"_cp, "\rОшибка записи в итоговый файл!\rСообщите обслуживающему персоналу.\r"_cp)});
  }
  // the build's own step writes nothing without a person and answers true
  auto m = Loaded(c, {});
  EXPECT_TRUE(m->Settings.SovalUpdate(*m));
  module_.Retreat(c.Clone);
}

// ---- the person ----

TEST_F(Brenik10Editor, ThePersonFromTheEmployeeCards) {
  // Two ways lead to a person: picking from the list, and PersonShow, which looks up the number,
  // name and department by the key alone.
  Place({"Karsen08a", "Parvis08a"});
  Cards2010();
  brenik10::TBrenikItem& c = Clone(2010, 3);
  brenik10::TFormMainJob card(nullptr, c, &module_);
  TQzBase blank;
  card.RecordIn(blank);
  Choose(1);   // ПЕТРОВ, in the order of the numbers
  Choose(-1);  // nothing chosen: nothing changes
  Shown(card, [&] {
    ui::Click(card.ButtonFIO);
    EXPECT_EQ(card.EditTn->Text(), "8");
    EXPECT_EQ(card.EditFio->Text(), S("ПЕТРОВ П.П."_cp));
    EXPECT_EQ(card.LabelKodOtd->Caption(), "2");
    EXPECT_EQ(card.Editor.PersonKey, "K8");
    // The second window is cancelled, and the person picked before must survive in the control and
    // in the model.
    ui::Click(card.ButtonFIO);
    EXPECT_EQ(card.EditTn->Text(), "8");
    EXPECT_EQ(card.Editor.PersonKey, "K8");
  });
  // the person shown again from the key alone
  card.Editor.PersonKey = "K7";
  card.Editor.PersonShow();
  EXPECT_EQ(card.Editor.EditTn, "7");
  EXPECT_EQ(card.Editor.EditFio, S("ИВАНОВ И.И."_cp));
  EXPECT_EQ(card.Editor.LabelKodOtd, "1");
  // A key that no card has empties all three texts without a message, so the previous person's
  // data cannot stay beside a foreign key.
  card.Editor.PersonKey = "K99";
  card.Editor.PersonShow();
  EXPECT_EQ(card.Editor.EditTn, "");
  EXPECT_EQ(card.Editor.EditFio, "");
  EXPECT_EQ(card.Editor.LabelKodOtd, "");
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// When the module of the cards cannot be reached, both calls tell it and leave the texts alone.
// This differs from an unknown key, where the cards are read and the texts are emptied.
TEST_F(Brenik10Editor, WithoutTheEmployeeCardsNothingChanges) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Loaded(c, {{S("КОД"_cp), "K7"}, {S("ТНМ"_cp), "7"}, {S("ФИО"_cp), "x"}, {S("ОТД"_cp), "1"}});
  m->PersonChoose();
  m->PersonShow();
  const std::string missing = Said("Сообщение"_cp, MissingText("Karsen08a"));
  EXPECT_EQ(said_.Take(), (std::vector<std::string>{missing, missing}));
  EXPECT_EQ(m->PersonKey, "K7");
  EXPECT_EQ(m->EditTn, "7");
  EXPECT_EQ(m->EditFio, "x");
  EXPECT_EQ(m->LabelKodOtd, "1");
  module_.Retreat(c.Clone);
}

// ---- the references ----

TEST_F(Brenik10Editor, TheDurationReferenceOfEachReason) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Loaded(c, {});
  // Indexed by the reason. The last one has no reference number: -1 still counts as success, and
  // the text for it consists of blank lines.
  const int expected[] = {0, 1, 5, 6, -1};
  for (int reason = 0; reason < 5; ++reason) {
    m->ReasonChosen(reason);
    // -9 is none of the expected numbers, so a call that returned true without setting the number
    // would be noticed.
    int number = -9;
    EXPECT_TRUE(m->DurationReference(number));
    EXPECT_EQ(number, expected[reason]) << reason;
  }
  for (const std::string& line : brenik::SprDayLines(expected[4])) EXPECT_EQ(line, " ");
  EXPECT_TRUE(said_.Take().empty());
  // With no reason chosen there is nothing to refer to: the call fails, tells the user and names
  // the reason's list as the control to focus.
  m->ReasonChosen(-1);
  int number = -9;
  EXPECT_FALSE(m->DurationReference(number));
  EXPECT_EQ(m->Focused, "ComboBox1");
  EXPECT_EQ(said_.Take(), std::vector<std::string>{Said("Сообщение"_cp, "\rВыбирите причину больничного листа"_cp)});
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Editor, ThePercentageReferenceOfThisBuild) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  brenik10::TFormMainJob card(nullptr, c, &module_);
  std::vector<std::string> lines;
  int height = 0;
  // The captions and the height are copied inside the handler, so the checks after the window has
  // closed no longer need it.
  ui_->Answer("FormSp_Raz", [&](ui::Form& f) {
    auto& r = static_cast<brenik::TFormSp_Raz&>(f);
    EXPECT_EQ(f.Caption(), S("Размер пособия по временной нетрудоспособности"_cp));
    EXPECT_EQ(f.ClientWidth(), 508);
    height = f.ClientHeight();
    for (ui::Label* l : r.Labels) lines.push_back(l->Caption());
    f.Close();
  });
  card.ButtonHelp1Click();
  EXPECT_EQ(height, 132);
  // An assertion that ends the test, since lines[4] below would otherwise read past the end of a
  // shorter list.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], S("Менее 6 месяцев страхового стажа ---------  не более 1 МРОТ за поный календарный месяц"_cp));
  EXPECT_EQ(lines[4], S("При заболевании в течение 30 дней после увольнения----- 60% среднего зароботка"_cp));
  module_.Retreat(c.Clone);
}

// ---- the accrual picks ----

TEST_F(Brenik10Editor, TheOlderPayrollsAccrualFile) {
  OldCodes({{"12", S("Оклад"_cp)}, {"31", S("Больничный"_cp)}});
  brenik10::TBrenikItem& c = Clone(2010, 3);
  // The stored "0" sends the pick to the older payroll's file. The line already holds code 12, so
  // the test also shows that a pick replaces both the code and the name.
  auto m = Loaded(c, {{S("ЗРПЛ"_cp), "0"}, {S("НЧФ"_cp), "12"}, {S("НАЗФ"_cp), S("Оклад"_cp)}});
  ui_->Answer("FormDNach", [](ui::Form& f) {
    auto* rows = ui::FindIn<ui::ListBox>(f, "PanelMainQzColLiListBox");
    ASSERT_EQ(rows->Count(), 2);
    rows->UserSelect(1);
    ui::Click(ui::FindControl(f, "BitBtnOK"));
  });
  EXPECT_TRUE(m->LineCodeChoose(1));
  EXPECT_EQ(m->Lines[1].EditC, "31");
  EXPECT_EQ(m->Lines[1].EditNch, S("Больничный"_cp));
  // A cancelled pick returns false and leaves the line as it was, here empty.
  ui_->Answer("FormDNach", [](ui::Form& f) { ui::Click(ui::FindControl(f, "BitBtnCancel")); });
  EXPECT_FALSE(m->LineCodeChoose(0));
  EXPECT_EQ(m->Lines[0].EditC, "");
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// With no source stored the current payroll applies, so the same call opens the code book's list
// instead of the older file's window. Row 1 is the second entry, 2310.
TEST_F(Brenik10Editor, TheCodeBookOfTheCurrentPayroll) {
  Place({"Tessar10a"});
  WriteCodeBook(Data() + "2010/Tessar.QzB", false,
                {Code("1", "2300", S("Больничный за счет работодателя"_cp)),
                 Code("2", "2310", S("Больничный за счет ФСС"_cp))});
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Loaded(c, {});
  Choose(1);
  EXPECT_TRUE(m->LineCodeChoose(1));
  EXPECT_EQ(m->Lines[1].EditC, "2310");
  EXPECT_EQ(m->Lines[1].EditNch, S("Больничный за счет ФСС"_cp));
  Choose(-1);
  EXPECT_FALSE(m->LineCodeChoose(0));
  EXPECT_EQ(m->Lines[0].EditC, "");
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// The failed pick is told once, and the line keeps its earlier code and name. The title here is
// "Внимание!", while missing employee cards are told under "Сообщение".
TEST_F(Brenik10Editor, WithoutTheCodeBookNothingChanges) {
  brenik10::TBrenikItem& c = Clone(2010, 3);
  auto m = Loaded(c, {{S("НЧФ"_cp), "2310"}, {S("НАЗФ"_cp), "x"}});
  EXPECT_FALSE(m->LineCodeChoose(1));
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], Said("Внимание!"_cp, MissingText("Tessar10a")));
  EXPECT_EQ(m->Lines[1].EditC, "2310");
  EXPECT_EQ(m->Lines[1].EditNch, "x");
  module_.Retreat(c.Clone);
}

// ---- the document ----

TEST_F(Brenik10Editor, TheDocumentOfTheWorkingMonth) {
  TempDir tools;
  Recorder(tools, "viewer");
  brenik10::TBrenikItem& c = Clone(2010, 3);
  c.PrnApp = tools / "viewer";
  brenik::TEditorSettings s = brenik10::EditorSettings();
  s.BenefitSheetWrite = [](TQzFile& f, const TBenefitEditor& e) {
    const std::string text = "{\\rtf1 " + e.EditFio + "}";
    f.AppendStr(text);
  };
  auto m = Loaded(c, {{S("ФИО"_cp), "first"}}, s);
  // The name comes from the working month, year 10 and month 03, and not from the person or the
  // record, so each month has a single sheet.
  EXPECT_EQ(m->DocumentFile(), Data() + "Brenik1003.rtf");
  EXPECT_TRUE(m->Document());
  EXPECT_EQ(Seen(tools), Data() + "Brenik1003.rtf\n");
  // the month's sheet replaced, whoever it showed
  m->EditFio = "second";
  // The viewer's record is removed first, so the next check can only be met by a second start of
  // the viewer.
  std::filesystem::remove(tools / "seen.txt");
  EXPECT_TRUE(m->Document());
  EXPECT_EQ(Seen(tools), Data() + "Brenik1003.rtf\n");
  std::ifstream in(Data() + "Brenik1003.rtf", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\\rtf1 second}");
  // the check blocks printing
  std::filesystem::remove(Data() + "Brenik1003.rtf");
  // An earnings of 0.00 fails the months check, and Document has to stop before it creates
  // anything. The old sheet was deleted above, so its absence now shows that no new one was
  // written.
  m->SetEdit(2, "0.00");
  EXPECT_FALSE(m->Document());
  EXPECT_FALSE(std::filesystem::exists(Data() + "Brenik1003.rtf"));
  EXPECT_EQ(said_.Take(), std::vector<std::string>{kSumMessage});
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Editor, ADocumentThatCannotBeWrittenIsTold) {
  TempDir tools;
  Recorder(tools, "viewer");
  brenik10::TBrenikItem& c = Clone(2010, 3);
  c.PrnApp = tools / "viewer";
  // This folder is never created, so opening the sheet fails. The message must name the full path,
  // and the viewer must not be started for a file that does not exist.
  c.PathData = Root() + "missing/";
  brenik::TEditorSettings s = brenik10::EditorSettings();
  s.BenefitSheetWrite = [](TQzFile&, const TBenefitEditor&) {};
  auto m = Loaded(c, {}, s);
  EXPECT_FALSE(m->Document());
  EXPECT_EQ(said_.Take(), std::vector<std::string>{Said("Внимание!"_cp, S("\rОшибка создания файла:\r"_cp) + Root() +
                                                                            "missing/Brenik1003.rtf\r")});
  EXPECT_TRUE(NothingSeen(tools));
  module_.Retreat(c.Clone);
}

}  // namespace
