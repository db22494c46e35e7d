// The card's model between the sheet and its controls: the defaults of a
// blank sheet, a sheet filled on every page through a real HsAl file and
// back, the locks a stored mode and allowance set, the birth date of either
// page, the lists' item numbers and texts, the minimum-wage rule, the date
// pickers.
#include <gtest/gtest.h>

#include "library/base/QzDate.h"
#include "library/records/QzBase.h"
#include "modules/Brenik16a/MainJob.h"
#include "modules/Brenik16a/tests/benefit_host.h"
#include "platform/system.h"

namespace {

using namespace qztest;
using brenik16::TSheetModel;

// Fixture that hands out card models and takes one through the disk. It owns what its helpers
// return by reference, so a test may hold several cards and the read-back record until it ends.
class SheetCard : public BrenikFixture {
 protected:
  // Builds another model on a clone for March 2017 and returns a reference to it. Two calls in one
  // test give two separate cards, which the reload check needs: nothing left in the first card can
  // hide a field that Load misses.
  TSheetModel& Card() {
    cards_.push_back(std::make_unique<TSheetModel>(Clone(2017, 3)));
    return *cards_.back();
  }
  // The sheet stored as a new record of the month's file and read back.
  TQzBase& Saved(const TSheetModel& m) {
    // The 03 in the file name goes with month 3 of the clone that Card() makes. The checks here
    // are EXPECT and not ASSERT because a gtest ASSERT returns without a value and cannot stand in
    // a function that returns a reference; after a failure the helper therefore runs on.
    brenik16::TMainUse use(0);
    use.SetFileName(Root() + "HsAl03.QzB");
    EXPECT_TRUE(use.BasePrepare(true, true, true));
    TQzBase b;
    b.Assign(use.FileName);
    EXPECT_TRUE(b.BaseOpen());
    // The buffer is emptied and given the key 7 before Store adds the sheet's fields, so a field
    // found later in the record was put there by Store. The key must be in place before the
    // append, since the read below finds the record by it.
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, "7");
    m.Store(b);
    EXPECT_TRUE(b.RecordAppend());
    EXPECT_TRUE(b.BaseClose());
    // A second base object reads the file, so the values compared come from disk and not from the
    // buffer that Store filled.
    read_.Assign(use.FileName);
    EXPECT_TRUE(read_.BaseOpen());
    // The order matters and the && keeps it: go to the system, find the record with key 7, then
    // read its fields. A step that fails stops the ones after it.
    EXPECT_TRUE(read_.GoSystem() && read_.RecordFind(kQzFieldCode, "7") && read_.RecordRead());
    // The base is closed but the record's fields stay in read_, and the tests go on reading them
    // through the returned reference. Another call of Saved in the same test would refill the same
    // object.
    read_.BaseClose();
    return read_;
  }
  // Held by pointer so that a model keeps its address when the vector grows; references returned
  // by earlier Card() calls stay valid.
  std::vector<std::unique_ptr<TSheetModel>> cards_;
  TQzBase read_;
};

// Loads a record without any field, so each value seen is what Load sets when it finds nothing.
// The second half stores that sheet and checks which defaults reach the file and which fields are
// left out.
TEST_F(SheetCard, ABlankSheetOpensWithTheDefaults) {
  TSheetModel& m = Card();
  TQzBase blank;
  m.Load(blank);
  EXPECT_EQ(m.Calc.EditT1, "730");
  EXPECT_EQ(m.Calc.EditDec, "2");
  EXPECT_EQ(m.Calc.EditStav, "1");
  // An index of -1 means that no item is chosen; item 0 is a real choice, as the filled sheet
  // below shows with ПРЧ.
  EXPECT_EQ(m.Calc.ComboBox1, -1);
  for (const char* list : {"ComboBoxK", "ComboBoxDpK", "ComboBoxKIz", "ComboBoxRSV1", "ComboBoxRSV2", "ComboBoxNrRv",
                           "ComboBoxInoe", "ComboBoxKod"})
    EXPECT_EQ(m.ItemOf(list), -1) << list;
  // An edit with nothing loaded holds a row of dashes instead of an empty text. These six have
  // five dashes; EditZmOt has six and is therefore checked apart.
  for (const char* edit : {"EditStavka", "EditOklad", "EditBank", "EditChBank", "EditBIK", "EditChilDoc"})
    EXPECT_EQ(m.TextOf(edit), "-----") << edit;
  EXPECT_EQ(m.TextOf("EditZmOt"), "------");
  EXPECT_FALSE(m.PeriodWritten());
  EXPECT_FALSE(m.AllowanceWritten());
  // The caption follows PeriodWritten: it offers to write while the period is not written, and to
  // delete once КАД is loaded, as the filled sheet checks.
  EXPECT_EQ(m.BestorCaption(), S("Запись в Драмин"_cp));
  EXPECT_TRUE(m.Calc.RadioButton6);
  EXPECT_TRUE(m.Checked("RadioButtonSvm"));
  // a list with no item chosen: "-1" and no text beside it
  TQzBase& r = Saved(m);
  for (std::string_view code :
       {"ПРЧ"_cp, "БЛКД"_cp, "БЛДД"_cp, "БЛКИ"_cp, "УКД1"_cp, "УКД2"_cp, "КШБ"_cp, "ИНОЕ"_cp, "КИСЧ"_cp})
    EXPECT_EQ(r.FieldGet(code, "<none>"), "-1") << code;
  for (std::string_view code : {"БЛКДнз"_cp, "БЛДДнз"_cp, "БЛКИнз"_cp, "УКД1нз"_cp, "УКД2нз"_cp, "НЗШБ"_cp, "ИНОЕнз"_cp,
                                "КИСЧнз"_cp, "КАД"_cp, "ФПН"_cp, "ПСДр"_cp})
    EXPECT_EQ(r.FieldGet(code, "<none>"), "<none>") << code;
  // Defaults that are not empty are stored like typed values: the 730 that Load put into EditT1
  // reaches ТБ1, and МРОТ is written as 0 though no question was shown.
  EXPECT_EQ(r.FieldGet("ТБ1"_cp, ""), "730");
  EXPECT_EQ(r.FieldGet("МРОТ"_cp, ""), "0");
}

// Every page filled, stored into the month's file and loaded into a new
// card: the same controls, and the record stored again the same.
TEST_F(SheetCard, ASheetFilledOnEveryPageComesBackEqual) {
  // Fixes today as 20.03.2017 before anything is loaded, because a picker falls back to the
  // current day and its check further down needs a known date.
  plat::SetNowForTest(plat::DateTime{2017, 3, 20, 10, 0, 0, 0, 1});
  TQzBase in;
  // One table serves as the input, as the values expected after the store and as the list of codes
  // for the second round, so a field added here is checked in each of them. Paired fields mostly
  // hold different values, so that a swap between two controls shows up. ДСРХ holds 31.02.2018 on
  // purpose: it is no real date, yet its text must come back unchanged.
  const std::vector<std::pair<std::string, std::string>> fields = {{S("ДЕС"_cp), "2"},
                                                                   {S("ЧТВ"_cp), "0.5"},
                                                                   {S("ОТД"_cp), "12"},
                                                                   {S("КОД"_cp), "K7"},
                                                                   {S("ТНМ"_cp), "7"},
                                                                   {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
                                                                   {S("ДНБ"_cp), "01.03.2017"},
                                                                   {S("ДКБ"_cp), "10.03.2017"},
                                                                   {S("ФСНБ"_cp), "04.03.2017"},
                                                                   {S("ФСКБ"_cp), "10.03.2017"},
                                                                   {S("КАД"_cp), "1"},
                                                                   {S("РРП"_cp), "60"},
                                                                   {S("ПРЧ"_cp), "0"},
                                                                   {S("СУМ1"_cp), "400000.00"},
                                                                   {S("ТБ1"_cp), "730"},
                                                                   {S("СУМ2"_cp), "330000.00"},
                                                                   {S("НЧ2"_cp), "200"},
                                                                   {S("НАЗ2"_cp), S("Пособие"_cp)},
                                                                   {S("ДН2"_cp), "3"},
                                                                   {S("ДНФ"_cp), "7"},
                                                                   {S("СМ2"_cp), "1800.00"},
                                                                   {S("СМФ"_cp), "4200.00"},
                                                                   {S("НЧСВСЕ"_cp), "6000.00"},
                                                                   {S("БРД1"_cp), "10"},
                                                                   {S("БРД2"_cp), "12"},
                                                                   {S("РеНМ"_cp), "5"},
                                                                   {S("РеДТ"_cp), "15.03.2017"},
                                                                   {S("РеНБЛ"_cp), "123456789012"},
                                                                   {S("РеДБЕР"_cp), "01.02.2017"},
                                                                   {S("РеБЕР"_cp), "44"},
                                                                   {S("РеСТВК"_cp), "1"},
                                                                   {S("РеОКЛ"_cp), "30000"},
                                                                   {S("РеИНФ"_cp), "info"},
                                                                   {S("РеБНК"_cp), S("БАНК"_cp)},
                                                                   {S("РеСЧТ"_cp), "40817"},
                                                                   {S("РеБИК"_cp), "044525225"},
                                                                   {S("ДЕТДок"_cp), "doc"},
                                                                   {S("БПРВ"_cp), "1"},
                                                                   {S("БДБЛ"_cp), "0"},
                                                                   {S("БЛИ"_cp), S("ГБ 1"_cp)},
                                                                   {S("БЛОГРН"_cp), "1027700000000"},
                                                                   {S("АдрБЛ"_cp), S("ул. 1"_cp)},
                                                                   {S("РеДБЛ"_cp), "01.03.2017"},
                                                                   {S("БЛКД"_cp), "0"},
                                                                   {S("БЛДД"_cp), "2"},
                                                                   {S("БЛКИ"_cp), "14"},
                                                                   {S("БЛОСН"_cp), "1"},
                                                                   {S("БЛСВМ"_cp), "9"},
                                                                   {S("БЛДТ1"_cp), "02.03.2017"},
                                                                   {S("БЛДТ2"_cp), "03.03.2017"},
                                                                   {S("БЛПУТ"_cp), "p1"},
                                                                   {S("БЛНИИ"_cp), "n1"},
                                                                   {S("УЛТ1"_cp), "5"},
                                                                   {S("УМС1"_cp), "2"},
                                                                   {S("УКД1"_cp), "1"},
                                                                   {S("УФИО1"_cp), S("ИВАНОВ П."_cp)},
                                                                   {S("УЛТ2"_cp), "3"},
                                                                   {S("УМС2"_cp), "1"},
                                                                   {S("УКД2"_cp), "4"},
                                                                   {S("УФИО2"_cp), S("ИВАНОВА М."_cp)},
                                                                   {S("ПНУЧ"_cp), "1"},
                                                                   {S("КШБ"_cp), "5"},
                                                                   {S("ДТШБ"_cp), "05.03.2017"},
                                                                   {S("ХСП1"_cp), "02.03.2017"},
                                                                   {S("ХСП2"_cp), "04.03.2017"},
                                                                   {S("ДМСЭ"_cp), "06.03.2017"},
                                                                   {S("ОсМСЭ"_cp), "07.03.2017"},
                                                                   {S("РеДМСЭ"_cp), "08.03.2017"},
                                                                   {S("НИНВ"_cp), "1"},
                                                                   {S("ДНГП1"_cp), "01.03.2017"},
                                                                   {S("ДКГП1"_cp), "05.03.2017"},
                                                                   {S("ДКТР1"_cp), S("терапевт"_cp)},
                                                                   {S("ДКТР1Д"_cp), S("хирург"_cp)},
                                                                   {S("ДКФИ1"_cp), S("ПЕТРОВ"_cp)},
                                                                   {S("ДКФИ1Д"_cp), S("СИДОРОВ"_cp)},
                                                                   {S("ДНГП2"_cp), "06.03.2017"},
                                                                   {S("ДКГП2"_cp), "10.03.2017"},
                                                                   {S("ДКТР2"_cp), "t2"},
                                                                   {S("ДКФИ2"_cp), "f2"},
                                                                   {S("ДНГП3"_cp), "11.03.2017"},
                                                                   {S("ДКГП3"_cp), "12.03.2017"},
                                                                   {S("ДКТР3Д"_cp), "t3"},
                                                                   {S("ДКФИ3Д"_cp), "f3"},
                                                                   {S("ВЫХРБ"_cp), "11.03.2017"},
                                                                   {S("ИНОЕ"_cp), "6"},
                                                                   {S("ИНДТ"_cp), "09.03.2017"},
                                                                   {S("НВБЛ"_cp), "222"},
                                                                   {S("КИСЧ"_cp), "3"},
                                                                   {S("РеРБТ"_cp), "01.01.2010"},
                                                                   {S("РеСТР"_cp), "7"},
                                                                   {S("РеСММ"_cp), "2"},
                                                                   {S("РеНЕСТР"_cp), "1"},
                                                                   {S("РеНЕСММ"_cp), "3"},
                                                                   {S("ФМЛШ"_cp), S("ИВАНОВ"_cp)},
                                                                   {S("ИМЛШ"_cp), S("ПЕТР"_cp)},
                                                                   {S("ОМЛШ"_cp), S("ИВАНОВИЧ"_cp)},
                                                                   {S("ССРЖ"_cp), "I-AB"},
                                                                   {S("НСРЖ"_cp), "123456"},
                                                                   {S("ДСРЖ"_cp), "01.01.2017"},
                                                                   {S("ОЧРД"_cp), "2"},
                                                                   {S("ЛИШМ"_cp), "1"},
                                                                   {S("ПРКЗ"_cp), "12"},
                                                                   {S("ПРКЗД"_cp), "02.01.2017"},
                                                                   {S("ПАМА"_cp), "2"},
                                                                   {S("ПАМАНМ"_cp), "77"},
                                                                   {S("ПАМАДТ"_cp), "03.01.2017"},
                                                                   {S("КТСФ"_cp), "k"},
                                                                   {S("ТПУС"_cp), "t"},
                                                                   {S("ФРБН"_cp), "f"},
                                                                   {S("ЛПРВ"_cp), "l"},
                                                                   {S("ЗМОТ"_cp), "z"},
                                                                   {S("РасНДФЛ"_cp), "1"},
                                                                   {S("ДаВып"_cp), "15.03.2017"},
                                                                   {S("ДаНал"_cp), "16.03.2017"},
                                                                   {S("КодНДФЛ"_cp), "82"},
                                                                   {S("НазНДФЛ"_cp), S("НДФЛ"_cp)},
                                                                   {S("СумКНДФЛ"_cp), "234"},
                                                                   {S("ДСРХ"_cp), "31.02.2018"},
                                                                   {S("ПСДр"_cp), "01.01.2017"},
                                                                   {S("ПС1p"_cp), "1"},
                                                                   {S("ПС2p"_cp), "0"},
                                                                   {S("ПСЕж"_cp), "3000.00"},
                                                                   {S("ПСРс"_cp), "2900.00"},
                                                                   {S("СУМРОТ"_cp), "300.00"},
                                                                   {S("МРОТ"_cp), "0"}};
  // Two spaces go before each value and one after it. The controls must show it trimmed, and the
  // stored record is compared with the bare value from the table.
  for (const auto& [code, value] : fields) in.FieldAdd(code, "  " + value + " ");
  TSheetModel& m = Card();
  m.Load(in);
  // the controls, trimmed
  EXPECT_EQ(m.LabelKodOtd, "12");
  EXPECT_EQ(m.Calc.Kod, "K7");
  // After a load KodOpened holds the same code as Calc.Kod, so the code the sheet was opened with
  // is known apart from the control.
  EXPECT_EQ(m.KodOpened, "K7");
  EXPECT_EQ(m.Calc.ComboBox1, 0);
  EXPECT_EQ(m.Calc.EditSt, "01.03.2017");
  // The employer's sum from СМ2 stays here because the table has no СтБЛН; with a continuation
  // number the same control is emptied, as a later test shows.
  EXPECT_EQ(m.Calc.EditSym_Or, "1800.00");
  EXPECT_EQ(m.TextOf("EditNomBL"), "123456789012");
  // The value comes from ДКФИ1Д and not from its neighbour ДКФИ1, which holds another name; the
  // check fails if the two columns are mixed up.
  EXPECT_EQ(m.TextOf("EditDocF1W"), S("СИДОРОВ"_cp));
  // БЛКИ holds the item's index counted from 0, so index 14 is the fifteenth item; its text, 15,
  // is checked after the store.
  EXPECT_EQ(m.ItemOf("ComboBoxKIz"), 14);
  EXPECT_TRUE(m.Checked("CheckBoxFst"));
  EXPECT_FALSE(m.Checked("CheckBoxW"));
  EXPECT_TRUE(m.Checked("RadioButtonOsn"));
  // The loaded record turns the blank sheet's choice round: there RadioButton6 is on, here
  // RadioButton5 is on and 6 is off.
  EXPECT_TRUE(m.Calc.RadioButton5);
  EXPECT_FALSE(m.Calc.RadioButton6);
  EXPECT_TRUE(m.Calc.RadioButton3);
  // the pickers show their edit's date, today for a date that is none
  EXPECT_EQ(m.Picker["EditSt"], "01.03.2017");
  EXPECT_EQ(m.Picker["EditKon3"], "12.03.2017");
  // The record's 31.02.2018 cannot be shown by a picker, so it takes the day fixed above,
  // 20.03.2017. The picker's fallback must not flow back into the edit: the store below still
  // expects 31.02.2018.
  EXPECT_EQ(m.Picker["EditDStr"], "20.03.2017");
  // the average from the loaded sums: 730000 / 730 = 1000.00 over the
  // minimum wage of 300.00: no question
  EXPECT_EQ(m.Calc.EditSped, "1000.00");
  EXPECT_FALSE(m.Calc.Shown("Panel2"));
  // КАД locks the dates and the reason
  EXPECT_TRUE(m.PeriodWritten());
  EXPECT_EQ(m.BestorCaption(), S("Удалить из Драмина"_cp));
  // The lock follows from the loaded КАД; on a sheet with that mark the reason can't be changed
  // until the period is no longer written.
  EXPECT_FALSE(m.Calc.Enabled("ComboBox1"));

  TQzBase& out = Saved(m);
  for (const auto& [code, value] : fields) {
    // СУМРОТ is left to its own check below, beside СрДн, as the two belong to the minimum-wage
    // rule.
    if (code == S("СУМРОТ"_cp)) continue;
    EXPECT_EQ(out.FieldGet(code, "<none>"), value) << code;
  }
  // СрДн is not in the table, so this value can only come from the sheet: the average computed on
  // load, 1000.00, is written out by Store.
  EXPECT_EQ(out.FieldGet("СрДн"_cp, ""), "1000.00");
  EXPECT_EQ(out.FieldGet("СУМРОТ"_cp, ""), "300.00");
  // the chosen items' texts beside their numbers
  const std::vector<std::pair<std::string_view, std::string>> named = {
      {"БЛКДнз"_cp, "01"}, {"БЛДДнз"_cp, "019"}, {"БЛКИнз"_cp, "15"}, {"УКД1нз"_cp, "39"},
      {"УКД2нз"_cp, "42"}, {"НЗШБ"_cp, "28"},    {"ИНОЕнз"_cp, "37"}, {"КИСЧнз"_cp, "47"}};
  // The text is looked up by index in each list and is not the index itself: БЛКД 0 gives 01, БЛДД
  // 2 gives 019 and КШБ 5 gives 28. УКД1 and УКД2 agree with one numbering, 1 giving 39 and 4
  // giving 42.
  for (const auto& [code, text] : named) EXPECT_EQ(out.FieldGet(code, "<none>"), text) << code;
  // loaded into a new card and stored again: the same record
  TSheetModel& again = Card();
  // The source is now the record read from disk, with the fields that Store added itself, such as
  // СрДн and the item texts. Loading these back must not change the rest.
  again.Load(out);
  TQzBase twice;
  again.Store(twice);
  for (const auto& [code, value] : fields) EXPECT_EQ(twice.FieldGet(code, "<none>"), out.FieldGet(code, "")) << code;
  // Gives up the fixed time, so that later tests in the same process do not inherit 20.03.2017 as
  // today.
  plat::SetNowForTest(std::nullopt);
}

// The write order: the first fields as a new record holds them.
TEST_F(SheetCard, TheFieldsAreWrittenInTheFilesOrder) {
  // The blank load comes first to set the defaults; ДЕС and ЧТВ are then filled without an
  // assignment. The five values set after it supply ОТД, КОД, ТНМ, ФИО and ДНБ, since an edit left
  // empty would leave a gap in the expected sequence.
  TSheetModel& m = Card();
  TQzBase blank;
  m.Load(blank);
  m.Calc.Kod = "K7";
  m.LabelKodOtd = "3";
  m.Calc.EditTn = "7";
  m.Calc.EditFio = "X";
  m.Calc.EditSt = "01.03.2017";
  // Store gets an empty record, so the order of its fields is the order in which Store adds them.
  // With fields already present their old places could hide a change.
  TQzBase r;
  m.Store(r);
  std::vector<std::string> codes;
  for (bool f = r.FieldFirst(); f; f = r.FieldNext()) codes.push_back(r.FieldCodeGet());
  // ASSERT is needed here: with fewer fields the begin() + 7 below would run past the end of the
  // vector.
  ASSERT_GE(codes.size(), 8u);
  const std::vector<std::string> first = {S("ДЕС"_cp), S("ЧТВ"_cp), S("ОТД"_cp), S("КОД"_cp),
                                          S("ТНМ"_cp), S("ФИО"_cp), S("ДНБ"_cp), S("РРП"_cp)};
  EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 7),
            std::vector<std::string>(first.begin(), first.begin() + 7));
  EXPECT_EQ(codes.back(), S("РасНДФЛ"_cp));  // the tax fields after it empty
}

// ФПН works for the allowance as КАД does for the period: the mark sets the state, the state locks
// the controls and changes the caption, and Store writes the mark back.
TEST_F(SheetCard, TheAllowanceStoredLocksItsControls) {
  TSheetModel& m = Card();
  TQzBase in;
  in.FieldAdd("ФПН"_cp, "1");
  in.FieldAdd("ПСЕж"_cp, "3000.00");
  m.Load(in);
  EXPECT_TRUE(m.AllowanceWritten());
  EXPECT_FALSE(m.Calc.Enabled("EditPocob"));
  EXPECT_FALSE(m.Calc.Enabled("EditDRR"));
  EXPECT_EQ(m.CardCaption(), S("Удалить из Карточки сотрудника"_cp));
  TQzBase out;
  m.Store(out);
  EXPECT_EQ(out.FieldGet("ФПН"_cp, ""), "1");
  // The same record is stored into twice. It already holds ФПН = 1 from the first store, so the
  // last check proves that Store removes the mark when the allowance is no longer written, and
  // does not merely skip it.
  m.AllowanceWrittenSet(false);
  m.Store(out);
  EXPECT_EQ(out.FieldGet("ФПН"_cp, "<none>"), "<none>");
}

// ПСДр: the child page's date wins, either alone is taken, neither keeps
// what the sheet had.
TEST_F(SheetCard, TheBirthDateOfEitherPage) {
  // drr is the text of EditDRR, drrw that of the child page's EditDRRW, stored is what the record
  // holds before the store, and want is what ПСДр must hold after it.
  struct Case {
    std::string drr, drrw, stored, want;
  };
  const std::vector<Case> cases = {{"", "05.05.2016", "", "05.05.2016"},
                                   {"01.01.2016", "", "", "01.01.2016"},
                                   {"01.01.2016", "05.05.2016", "", "05.05.2016"},
                                   {"", "", "02.02.2015", "02.02.2015"}};
  for (const Case& k : cases) {
    TSheetModel& m = Card();
    m.Calc.EditDRR = k.drr;
    m.Text["EditDRRW"] = k.drrw;
    TQzBase r;
    // ПСДр is added only for a row that has a stored date, so the first three rows start without
    // the field. In the last row both edits are empty and 02.02.2015 must survive; unlike ФПН, an
    // empty source does not remove this field.
    if (!k.stored.empty()) r.FieldAdd("ПСДр"_cp, k.stored);
    m.Store(r);
    EXPECT_EQ(r.FieldGet("ПСДр"_cp, ""), k.want) << k.drr << "/" << k.drrw;
  }
}

// МРОТ, СрДн, СУМРОТ: the minimum wage's share only when "Да" is checked
// and the question is shown.
TEST_F(SheetCard, TheMinimumWageRule) {
  // yes is the state of RadioButton1 and panel tells whether the question is shown; mrot and daily
  // are the values wanted in МРОТ and СрДн.
  struct Case {
    bool yes, panel;
    std::string mrot, daily;
  };
  for (const Case& k :
       std::vector<Case>{{true, true, "1", "250.00"}, {true, false, "0", "100.00"}, {false, true, "0", "100.00"}}) {
    TSheetModel& m = Card();
    // The two possible daily amounts differ so that СрДн shows which was taken: 250.00 from
    // EditMpot_It when both conditions hold, otherwise the average of 100.00 from EditSped.
    m.Calc.EditSped = "100.00";
    m.Calc.EditMpot_It = "250.00";
    m.Calc.EditMROT = "500.00";
    m.Calc.RadioButton1 = k.yes;
    // No record is loaded here, so the panel's state is set by hand. That allows a checked answer
    // behind a hidden question, which must count as no answer.
    m.Calc.State("Panel2").Shown = k.panel;
    TQzBase r;
    m.Store(r);
    EXPECT_EQ(r.FieldGet("МРОТ"_cp, ""), k.mrot);
    EXPECT_EQ(r.FieldGet("СрДн"_cp, ""), k.daily);
    // СУМРОТ takes EditMROT in all three cases; the answer decides МРОТ and СрДн but not this
    // amount.
    EXPECT_EQ(r.FieldGet("СУМРОТ"_cp, ""), "500.00");
  }
}

// After a load the question shows when the minimum wage is over the
// average computed from the loaded sums.
TEST_F(SheetCard, TheQuestionAfterALoad) {
  // The record has no ТБ1, so the default of 730 days divides the sum: 73000.00 / 730 = 100.00.
  // That is under the 300.00 of СУМРОТ, so Panel2 is shown, while the filled sheet's 1000.00 left
  // it hidden.
  TSheetModel& m = Card();
  TQzBase in;
  in.FieldAdd("ПРЧ"_cp, "0");
  in.FieldAdd("СУМ1"_cp, "73000.00");
  in.FieldAdd("СУМРОТ"_cp, "300.00");
  m.Load(in);
  EXPECT_EQ(m.Calc.EditSped, "100.00");
  EXPECT_TRUE(m.Calc.Shown("Panel2"));
}

// A continuation's number loaded after the employer's row empties its days
// and sum, as the card's handler does when the field is filled.
TEST_F(SheetCard, AContinuationLoadsWithoutTheEmployersSum) {
  TSheetModel& m = Card();
  TQzBase in;
  in.FieldAdd("ПРЧ"_cp, "0");
  in.FieldAdd("ДН2"_cp, "3");
  in.FieldAdd("СМ2"_cp, "0.00");
  // СтБЛН goes into EditProd and makes the sheet a continuation. ДН2 gives 3 days, yet EditD_Or
  // must end empty: the emptying has to come after the employer's row is loaded, or the 3 would be
  // put back.
  in.FieldAdd("СтБЛН"_cp, "111");
  m.Load(in);
  EXPECT_EQ(m.Calc.EditProd, "111");
  EXPECT_EQ(m.Calc.EditD_Or, "");
  EXPECT_EQ(m.Calc.EditSym_Or, "");
  // The sum is also locked, so it cannot be typed in again while the sheet is a continuation.
  EXPECT_FALSE(m.Calc.Enabled("EditSym_Or"));
}

// The job loads through the model the card gives it.
TEST_F(SheetCard, TheJobLoadsAndStoresThroughTheModel) {
  // The model is built here and not by Card() because the job and the model must work on the same
  // item; Card() would make a clone of its own.
  brenik16::TBrenikItem& c = Clone(2017, 3);
  brenik16::TMainJob job(c);
  TSheetModel m(c);
  TQzBase in;
  in.FieldAdd(kQzFieldCode, "9");
  in.FieldAdd("ТНМ"_cp, " 12 ");
  // Goes through the job, but the result must match a direct Load: the key 9 appears in LabelCod
  // and the padded 12 is trimmed.
  job.Load(m, in);
  EXPECT_EQ(m.LabelCod, "9");
  EXPECT_EQ(m.Calc.EditTn, "12");
  TQzBase out;
  // The key is put into the target record before the store, as Saved does, so the job stores into
  // a record with the same code as the one it loaded.
  out.FieldAdd(kQzFieldCode, "9");
  job.Store(m, out);  // no person: no lines, no message
  EXPECT_EQ(out.FieldGet("ТНМ"_cp, ""), "12");
  EXPECT_TRUE(Told().empty());
}

}  // namespace
