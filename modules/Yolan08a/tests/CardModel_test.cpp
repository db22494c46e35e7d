// The budget card's model: the record in and out (rows in the order they
// were added, field by field, an empty value as one blank, an empty name
// removed), the duplicate refusals, the excluded accruals normalised, and
// the row dialogs handing back the code last chosen, not the one typed.
#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "modules/Yolan08a/CardModel.h"
#include "modules/common/tests/yolan_files.h"

namespace {

using namespace yolan;
using qztest::F;

TEST(BudgetCard, StoreWritesTheRowsInTheOrderTheyWereAdded) {
  TBudgetCardModel m;
  m.Name = S(" Федеральный "_cp);
  m.Debit = "20";
  m.Credit = "";
  ASSERT_TRUE(m.AccrualPut(kNewRow, {"2002", S("Премия"_cp)}));
  ASSERT_TRUE(m.AccrualPut(kNewRow, {"2001", ""}));
  ASSERT_TRUE(m.DeductionPut(kNewRow, {"7002", "a", "7102", "b", ""}));
  ASSERT_TRUE(m.DeductionPut(kNewRow, {"7001", "c", "7101", "d", ",2001,2002"}));
  TQzBase r;
  // what the record held before: a credit, an old row of each group
  qztest::FieldsSet(r, {F("К"_cp, "4"), F("КБЮ"_cp, "70"), F("НЧС"_cp, "9"), F("НЗВ"_cp, "x"), F("УДЖ"_cp, "8"),
                        F("ИНЧ"_cp, " ")});
  m.Store(r);
  const qztest::Fields expected = {
      F("К"_cp, "4"),
      F("НАЗ"_cp, S("Федеральный"_cp)),
      F("ДБЮ"_cp, "20"),
      F("НЧС"_cp, "2002"),
      F("НЗВ"_cp, S("Премия"_cp)),
      F("НЧС"_cp, "2001"),
      F("НЗВ"_cp, " "),
      F("УДЖ"_cp, "7002"),
      F("УНЗ"_cp, "a"),
      F("БДЖ"_cp, "7102"),
      F("БНЗ"_cp, "b"),
      F("ИНЧ"_cp, " "),
      F("УДЖ"_cp, "7001"),
      F("УНЗ"_cp, "c"),
      F("БДЖ"_cp, "7101"),
      F("БНЗ"_cp, "d"),
      F("ИНЧ"_cp, ",2001,2002"),
  };
  EXPECT_EQ(qztest::FieldsOf(r), expected);

  TBudgetCardModel back;
  back.Load(r);
  EXPECT_EQ(back.Key, "4");
  EXPECT_EQ(back.Name, S("Федеральный"_cp));
  EXPECT_EQ(back.Credit, "");
  ASSERT_EQ(back.Accruals.size(), 2u);
  EXPECT_EQ(back.Accruals[1].Code, "2001");
  EXPECT_EQ(back.Accruals[1].Name, "");  // the blank trimmed
  ASSERT_EQ(back.Deductions.size(), 2u);
  EXPECT_EQ(back.Deductions[0].Excluded, "");
  EXPECT_EQ(back.Deductions[1].Excluded, ",2001,2002");
  EXPECT_EQ(ExcludedShown(back.Deductions[0].Excluded), "");
  EXPECT_EQ(ExcludedShown(back.Deductions[1].Excluded), "2001,2002");
}

TEST(BudgetCard, DuplicateCodesAreRefused) {
  TBudgetCardModel m;
  ASSERT_TRUE(m.AccrualPut(kNewRow, {"2001", "a"}));
  EXPECT_FALSE(m.AccrualPut(kNewRow, {"2001", "b"}));
  EXPECT_TRUE(m.AccrualPut(0, {"2001", "c"}));  // the edited row is not its own duplicate
  EXPECT_EQ(m.Accruals[0].Name, "c");
  ASSERT_TRUE(m.AccrualPut(kNewRow, {"2002", "d"}));
  EXPECT_FALSE(m.AccrualPut(1, {"2001", "d"}));
  EXPECT_EQ(m.Accruals.size(), 2u);
  EXPECT_EQ(m.Accruals[1].Code, "2002");
  ASSERT_TRUE(m.DeductionPut(kNewRow, {"7001", "", "7101", "", ""}));
  EXPECT_FALSE(m.DeductionPut(kNewRow, {"7001", "", "7201", "", ""}));  // by the general code
  EXPECT_TRUE(m.DeductionPut(kNewRow, {"7002", "", "7101", "", ""}));
  EXPECT_EQ(TBudgetCardModel::AccrualDuplicate(kNewRow),
            "\rТакое начисление(удержание) уже есть!\r\rДублировать нет смысла.\r"_cp);
  EXPECT_EQ(TBudgetCardModel::AccrualDuplicate(0), "\rТакой остаток уже записан!\r\rДублировать нет смысла.\r"_cp);
  EXPECT_EQ(TBudgetCardModel::DeductionDuplicate(kNewRow),
            "\rТакие удержания уже есть!\r\rДублировать нет смысла.\r"_cp);
  EXPECT_EQ(TBudgetCardModel::DeductionDuplicate(1), "\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp);
}

TEST(BudgetCard, ExcludedAccrualsNormalised) {
  struct Case {
    std::string typed, normal;
  } cases[] = {
      {" 2001, ,2002 ", "2001,2002"}, {"", ""}, {" , ,", ""}, {"2001", "2001"}, {"2001,,2002,", "2001,2002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ExcludedNormalise(c.typed), c.normal);
  }
}

TEST(BudgetCard, AccrualDialogHandsBackTheChosenCode) {
  TAccrualDialog d;
  d.ValuesSet({});
  d.EditKod = "2001";  // typed, never chosen
  d.EditNaz = "a";
  EXPECT_FALSE(d.Check());
  d.CodeChosen("2002", S("Премия"_cp));
  EXPECT_EQ(d.EditKod, "2002");
  EXPECT_EQ(d.EditNaz, S("Премия"_cp));
  d.EditKod = "2003";  // typed over the chosen one
  EXPECT_TRUE(d.Check());
  EXPECT_EQ(d.ValuesGet().Code, "2002");
  d.EditNaz = " ";
  EXPECT_FALSE(d.Check());
  d.ValuesSet({"2005", "b"});  // an edited row starts on its code
  EXPECT_TRUE(d.Check());
  EXPECT_EQ(d.ValuesGet().Code, "2005");
}

TEST(BudgetCard, DeductionDialogNeedsBothChosenCodes) {
  TDeductionDialog d;
  d.ValuesSet({});
  d.GeneralChosen("7001", S("НДФЛ"_cp));
  d.EditKd = "7101";
  d.EditNz = "x";
  d.EditIskluch = " 2001, ,2002 ";
  EXPECT_FALSE(d.Check());  // the budget code was typed only
  d.BudgetChosen("7101", S("НДФЛ фед."_cp));
  EXPECT_TRUE(d.Check());
  EXPECT_EQ(d.EditIskluch, "2001,2002");
  const TDeductionRow row = d.ValuesGet();
  EXPECT_EQ(row.General, "7001");
  EXPECT_EQ(row.Budget, "7101");
  EXPECT_EQ(row.Excluded, ",2001,2002");
  d.EditIskluch = " , ";
  EXPECT_TRUE(d.Check());
  EXPECT_EQ(d.ValuesGet().Excluded, "");
  d.ValuesSet(row);
  EXPECT_EQ(d.EditIskluch, "2001,2002");
}

}  // namespace
