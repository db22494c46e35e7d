// The 2008 card's rules on its model: the month captions from the start
// date, the corrected earnings, the days counted (29.4 in long double),
// the totals from the rounded texts, the average and the five lines; the
// save check's two messages; Calculate's refusals and its fill over the
// previous payroll's tables; the record loaded in its order (a late КФ
// recomputes ИТС) and stored back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "library/tests/qzbase_files.h"
#include "modules/Lumev08a/MainJob.h"
#include "modules/Lumev08a/tests/lumev08_host.h"
#include "modules/common/documents/Pickers.h"
#include "platform/codepage.h"

namespace {

using namespace qztest;
using lumev08::TCardModel;
using ::testing::ElementsAre;

class Card08 : public Lumev08Fixture {
 protected:
  Lumev08Build build_;
  // Twelve months of 10000.00 with coefficient 1 and 29.4 days.
  static TCardModel Full() {
    TCardModel m;
    m.SetEditSt("01.03.2009");
    for (int n = 1; n <= 12; ++n) {
      m.SetEdit(n, "10000.00");
      m.SetEditK(n, "1");
      m.SetEditT(n, "29.4");
    }
    return m;
  }
};

TEST_F(Card08, TheMonthCaptionsStepBackFromTheStart) {
  const std::string none = S("Корешок"_cp);
  struct Case {
    std::string start, first, third, last;
  };
  for (const Case& c : {Case{"01.03.2009", "02.2009", "12.2008", "03.2008"},
                        Case{"15.01.2009", "12.2008", "10.2008", "01.2008"}, Case{"1.3.2009", none, none, none}}) {
    SCOPED_TRACE(c.start);
    TCardModel m;
    m.SetEditSt(c.start);
    EXPECT_EQ(m.Rows[0].ButtonK, c.first);
    EXPECT_EQ(m.Rows[2].ButtonK, c.third);
    EXPECT_EQ(m.Rows[11].ButtonK, c.last);
  }
  TCardModel m;
  m.SetEditSt("01.03.2009");
  m.SetEditSt("01.03.20");  // incomplete again
  for (const auto& r : m.Rows) EXPECT_EQ(r.ButtonK, none);
}

TEST_F(Card08, TheDaysOfAPartMonth) {
  struct Case {
    int row;
    const char* days;
    const char* counted;
  };
  // 01.03.2009: row 1 is 02.2009 (28 days), row 3 is 12.2008 (31), row 12 03.2008
  for (const Case& c : {Case{3, "15", "14.23"}, Case{1, "15", "15.75"}, Case{1, "28", "29.40"}, Case{12, "31", "29.40"},
                        Case{1, "", "0.00"}}) {
    SCOPED_TRACE(std::to_string(c.row) + " " + c.days);
    TCardModel m;
    m.SetEditSt("01.03.2009");
    m.SetEditTb(c.row, "x");
    m.SetEditTb(c.row, c.days);
    EXPECT_EQ(m.Rows[std::size_t(c.row - 1)].EditT, c.counted);
    EXPECT_EQ(m.Label22, c.counted);
  }
  // EditTb3 of 15 under 02.2009
  TCardModel m;
  m.SetEditSt("01.05.2009");
  EXPECT_EQ(m.Rows[2].ButtonK, "02.2009");
  m.SetEditTb(3, "15");
  EXPECT_EQ(m.Rows[2].EditT, "15.75");
  // no month on the button: divided by 1
  TCardModel none;
  none.SetEditTb(2, "2");
  EXPECT_EQ(none.Rows[1].EditT, "58.80");
}

TEST_F(Card08, TwelveFullMonthsAndALine) {
  TCardModel m = Full();
  EXPECT_EQ(m.Label20, "120000.00");
  EXPECT_EQ(m.LabelCorrSum, "120000.00");
  EXPECT_EQ(m.Label22, "352.80");
  EXPECT_EQ(m.EditSped, "340.14");
  m.SetEditD(1, "28");
  EXPECT_EQ(m.Lines[0].EditSym, "9523.92");
  EXPECT_EQ(m.Lines[1].EditSym, "0.00");  // every line follows the average
  // the average changes: every line again
  m.SetEdit(1, "20000.00");
  EXPECT_EQ(m.LabelCorrSum, "130000.00");
  EXPECT_EQ(m.EditSped, "368.48");
  EXPECT_EQ(m.Lines[0].EditSym, "10317.44");
}

TEST_F(Card08, CoefficientsAndTheCorrectedEarnings) {
  TCardModel m = Full();
  m.SetEditK(2, "");
  EXPECT_EQ(m.Rows[1].EditCorr, "0.00");  // an empty coefficient
  EXPECT_EQ(m.LabelCorrSum, "110000.00");
  m.SetEditK(2, "1.5");
  EXPECT_EQ(m.Rows[1].EditCorr, "15000.00");
  // a typed corrected sum stays until the earnings or the coefficient change
  m.SetEditCorr(3, "500");
  EXPECT_EQ(m.Rows[2].EditCorr, "500");
  EXPECT_EQ(m.LabelCorrSum, "115500.00");
  m.SetEditT(4, "10");
  EXPECT_EQ(m.Rows[2].EditCorr, "500");
  m.SetEditK(3, "1.0");
  EXPECT_EQ(m.Rows[2].EditCorr, "10000.00");
  m.SetEditCorr(3, "500");
  m.SetEdit(3, "10000.01");
  EXPECT_EQ(m.Rows[2].EditCorr, "10000.01");
}

TEST_F(Card08, NoDaysNoAverage) {
  TCardModel m = Full();
  m.SetEditD(1, "28");
  for (int n = 1; n <= 12; ++n) m.SetEditT(n, "0");
  EXPECT_EQ(m.Label22, "0.00");
  EXPECT_EQ(m.EditSped, "");
  for (const auto& l : m.Lines) EXPECT_EQ(l.EditSym, "0.00");
}

TEST_F(Card08, TheSaveCheckTellsBothColumns) {
  struct Case {
    std::string earnings, days;
    std::vector<std::string> said;
  };
  const std::string sum = Said("Внимание!"_cp, "\rВ поле \"Сумма\" должно быть значение!\r\r"_cp);
  const std::string tab = Said("Внимание!"_cp, "\rВ поле \"Табель\" должно быть значение!\r\r"_cp);
  for (const Case& c : {Case{"10000.00", "29.4", {}}, Case{"", "", {}}, Case{"0.00", "29.4", {sum}},
                        Case{"10000", S("Нет"_cp), {tab}}, Case{S("Не посчитал"_cp), "0", {sum, tab}}}) {
    SCOPED_TRACE(c.earnings + "|" + c.days);
    TCardModel m = Full();
    m.SetEdit(5, c.earnings);
    m.SetEditT(5, c.days);
    EXPECT_EQ(m.prov_save(), c.said.empty());
    EXPECT_EQ(said_.Take(), c.said);
  }
}

TEST_F(Card08, CalculateIsRefusedWithoutAPersonOrAStart) {
  TCardModel m;
  m.Calculate(Data(), [](std::string_view) { return true; });
  m.EditFio = S("ИВАНОВ"_cp);
  m.Calculate(Data(), [](std::string_view) { return true; });
  EXPECT_EQ(m.Focused, "EditSt");
  EXPECT_THAT(said_.Take(), ElementsAre(Said("Ошибка!"_cp, "Не выбран человек, кому нужна справка."_cp),
                                        Said("Ошибка!"_cp, "Не указана дата начала отпуска."_cp)));
  EXPECT_TRUE(m.Enabled);
  for (const auto& r : m.Rows) EXPECT_EQ(r.Edit, "");
}

// Calculate over the tables: a month without its pay slips is "Не найден";
// earnings and days from the others, the number as the card shows it.
TEST_F(Card08, CalculateFillsTheMonthsFromThePreviousPayroll) {
  lumev08::TLumevItem& c = Clone(2009, 3);
  AccrualList(2009, 3, "SpOt", {"1"});
  PaySlips("200902", {{' ', {"007", "1", "", "10000"}}, {' ', {"7", "1", "", "1"}}});
  PaySlips("200901", {{' ', {"008", "1", "", "5000"}}});
  PaySlips("200812", {{' ', {"007", "1", "", "8000"}}});
  Totals({{' ', {"007", "200902", "20"}}, {' ', {"007", "200812", "18"}}});
  Calendar({Month("2009", 2, 28, "20"), Month("2009", 1, 31, "17"), Month("2008", 12, 31, "22")});
  TCardModel m;
  m.EditTn = "007";
  m.EditFio = S("ИВАНОВ ИВАН ИВАНОВИЧ"_cp);
  m.SetEditSt("01.03.2009");
  for (int n = 1; n <= 12; ++n) m.SetEditK(n, "1");
  m.Calculate(c.PathData, lumev::SpisListed(c.SpisUse.get()));
  EXPECT_TRUE(said_.Take().empty());
  EXPECT_EQ(m.Rows[0].Edit, "10000.00");
  EXPECT_EQ(m.Rows[0].EditTb, "28");
  EXPECT_EQ(m.Rows[0].EditT, "29.40");
  EXPECT_EQ(m.Rows[0].ButtonT, S("28/Таб."_cp));
  EXPECT_EQ(m.Rows[1].Edit, S("Не посчитал"_cp));  // the file is there, the person not
  EXPECT_EQ(m.Rows[1].EditT, S("Нет"_cp));
  EXPECT_EQ(m.Rows[2].Edit, "8000.00");
  EXPECT_EQ(m.Rows[2].EditT, S("Нет"_cp));  // 18 worked of 22
  EXPECT_EQ(m.Rows[2].ButtonT, S("Табель"_cp));
  EXPECT_EQ(m.Rows[3].ButtonK, S("Не найден"_cp));
  EXPECT_EQ(m.Rows[3].Edit, "");
  EXPECT_EQ(m.Label20, "18000.00");
  EXPECT_EQ(m.LabelCorrSum, "18000.00");
  EXPECT_EQ(m.Label22, "29.40");
  EXPECT_EQ(m.EditSped, "612.24");
  EXPECT_TRUE(m.Enabled);
  EXPECT_FALSE(m.prov_save());  // "Не посчитал" and "Нет" block the save
  EXPECT_EQ(said_.Take().size(), 2u);
}

TEST_F(Card08, TheRecordLoadsInItsOrderAndStoresBack) {
  TQzBase r;
  r.FieldSet("КОД"_cp, "\\ \\20090");
  r.FieldSet("ТНМ"_cp, " 007 ");
  r.FieldSet("ФИО"_cp, "ИВАНОВ ИВАН ИВАНОВИЧ"_cp);
  r.FieldSet("ДНБ"_cp, "01.03.2009");
  r.FieldSet("ДКБ"_cp, "28.03.2009");
  for (int n = 1; n <= 12; ++n) {
    const std::string k = std::to_string(n);
    r.FieldSet(S("СУМ"_cp) + k, "10000.00");
    r.FieldSet(S("ТБ"_cp) + k, "29.40");
    r.FieldSet(S("ИТС"_cp) + k, "1.00");  // stale: the late КФ recomputes it
    r.FieldSet(S("КФ"_cp) + k, "1");
  }
  r.FieldSet("ЗНТ1"_cp, "28");
  r.FieldSet("НЧ1"_cp, "7");
  r.FieldSet("НАЗ1"_cp, "Отпускные"_cp);
  r.FieldSet("ДН1"_cp, "28");
  r.FieldSet("СМ1"_cp, "1.00");
  r.FieldSet("УД1"_cp, "60");
  r.FieldSet("НУД1"_cp, "НДФЛ"_cp);
  r.FieldSet("СУД1"_cp, "1238");
  TCardModel m;
  m.Load(r);
  EXPECT_EQ(m.CardCode, "\\ \\20090");
  EXPECT_EQ(m.EditTn, "007");
  EXPECT_EQ(m.Rows[0].ButtonK, "02.2009");
  EXPECT_EQ(m.Rows[0].EditCorr, "10000.00");
  EXPECT_EQ(m.LabelCorrSum, "120000.00");
  EXPECT_EQ(m.Rows[0].EditT, "29.40");  // ЗНТ1 28 of February's 28
  EXPECT_EQ(m.EditSped, "340.14");
  EXPECT_EQ(m.Lines[0].EditSym, "9523.92");
  EXPECT_EQ(m.Deductions[0].EditUS, "1238");
  TQzBase out;
  out.FieldSet("ЗНТ2"_cp, "stale");
  m.Store(out);
  EXPECT_EQ(out.FieldGet("ТНМ"_cp, "-"), "007");
  EXPECT_EQ(out.FieldGet("ИТС1"_cp, "-"), "10000.00");
  EXPECT_EQ(out.FieldGet("СМ1"_cp, "-"), "9523.92");
  EXPECT_EQ(out.FieldGet("ЗНТ2"_cp, "-"), "-");  // an empty control removes its field
  EXPECT_EQ(out.FieldGet("КОД"_cp, "-"), "\\ \\20090");
  EXPECT_EQ(out.FieldGet("ДКБ"_cp, "-"), "28.03.2009");
}

// Days counted typed beside timesheet days that are no number, stored,
// loaded again: the same figures, and stored again the same record (a
// number there recomputes them, as the record test above shows).
TEST_F(Card08, AReloadedCardKeepsTheTypedDaysBesideTimesheetDaysThatAreNoNumber) {
  const std::string_view texts[] = {"Не посчитал"_cp, "Нет"_cp, "?"};
  for (std::string_view tb : texts) {
    SCOPED_TRACE(S(tb));
    TCardModel typed = Full();
    typed.EditFio = "X";
    for (int n = 1; n <= 12; ++n) typed.Rows[std::size_t(n - 1)].EditTb = S(tb);  // as shown, no rule
    typed.SetEditD(1, "28");
    TQzBase first;
    typed.Store(first);
    TCardModel m;
    m.Load(first);
    EXPECT_EQ(m.Rows[0].EditTb, S(tb));
    EXPECT_EQ(m.Rows[0].EditT, "29.4");
    EXPECT_EQ(m.Rows[11].EditT, "29.4");
    EXPECT_EQ(m.Rows[0].EditCorr, "10000.00");
    EXPECT_EQ(m.Label22, "352.80");
    EXPECT_EQ(m.EditSped, typed.EditSped);
    EXPECT_EQ(m.Lines[0].EditSym, typed.Lines[0].EditSym);
    EXPECT_EQ(m.Lines[0].EditSym, "9523.92");
    TQzBase second;
    m.Store(second);
    for (const auto& [code, value] : qztest::FieldsOf(first)) EXPECT_EQ(second.FieldGet(code, "-"), value) << code;
    EXPECT_EQ(qztest::FieldsOf(second).size(), qztest::FieldsOf(first).size());
  }
}

}  // namespace
