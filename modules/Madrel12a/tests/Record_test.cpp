// The calculation record on real files: the dictionary of the file's
// header, the fields a calculation writes through the card's model and
// back, the start date under ДНБ, the payroll generation, the noun and the
// record's name.
#include <gtest/gtest.h>

#include "modules/Madrel12a/tests/madrel_host.h"

namespace {

using namespace qztest;
using madrel::TCalcModel;

class CalcRecord : public ::testing::Test {
 protected:
  CalcRecord() {
    use_.SetFileName(root_.path() + "/Madrel05.QzB");
    EXPECT_TRUE(use_.BasePrepare(true, true, true));
  }
  // The model stored as record 7 of the file, read back from it.
  Fields Save(const TCalcModel& m) {
    TQzBase b;
    b.Assign(use_.FileName);
    EXPECT_TRUE(b.BaseOpen());
    b.FieldsClear();
    b.FieldAdd(kQzFieldCode, "7");
    m.Store(b);
    EXPECT_TRUE(b.RecordAppend());
    EXPECT_TRUE(b.GoSystem() && b.RecordFind(kQzFieldCode, "7") && b.RecordRead());
    Fields f = FieldsOf(b);
    b.BaseClose();
    return f;
  }
  static TCalcModel Loaded(const Fields& f) {
    TQzBase r;
    for (const auto& [c, v] : f) r.FieldAdd(c, v);
    TCalcModel m;
    m.Load(r);
    return m;
  }

  MadrelBuild build_;
  TempDir root_;
  madrel::TMainUse use_;
};

TEST_F(CalcRecord, TheHeaderIsTheDictionary) {
  TQzBase b;
  b.Assign(use_.FileName);
  ASSERT_TRUE(b.BaseOpen());
  ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
  std::vector<std::string> codes;
  for (bool more = b.FieldFirst(); more; more = b.FieldNext()) codes.push_back(b.FieldCodeGet());
  EXPECT_EQ(b.FieldGet("К"_cp, ""), S("Код"_cp));
  EXPECT_EQ(b.FieldGet("ДНО"_cp, ""), S("С какого"_cp));
  EXPECT_EQ(b.FieldGet("СТНВ"_cp, ""), S("Старя/Новая З"_cp));
  EXPECT_EQ(b.FieldGet("ТБ1"_cp, ""), S("дней в  месяце #"_cp));  // two blanks
  EXPECT_EQ(b.FieldGet("СУМ12"_cp, ""), S("Сумма в месяце #"_cp));
  EXPECT_EQ(b.FieldGet("НЧ1"_cp, ""), S("Начисление 2 дня"_cp));
  EXPECT_EQ(b.FieldGet("СМ4"_cp, ""), S("Сумма ФСС"_cp));
  EXPECT_EQ(b.FieldGet("ИТС12"_cp, ""), S("Итоговая Сумма 12м"_cp));
  EXPECT_EQ(b.FieldGet("ЗНТ3"_cp, ""), S("Значение табеля 3м"_cp));
  EXPECT_EQ(b.FieldGet("ДНБ"_cp, "<none>"), "<none>");
  b.BaseClose();
  // the library's key and counters, then the dictionary in its order
  ASSERT_GE(codes.size(), 8u);
  EXPECT_EQ(codes[4], S("КОД"_cp));
  EXPECT_EQ(codes[7], S("ДНО"_cp));
  EXPECT_EQ(codes[11], S("СУМ1"_cp));
  EXPECT_EQ(codes[12], S("ТБ1"_cp));
  EXPECT_EQ(codes.back(), S("ЗНТ12"_cp));
}

TEST_F(CalcRecord, AStoredCalculationHoldsOnlyWhatTheCardWrites) {
  TCalcModel m;
  m.Kod = " K7 ";
  m.EditTn = "7";
  m.EditFio = S("ИВАНОВ И.И."_cp);
  m.Otd = " 1";
  m.SetEditKLM("3");
  m.SetEditSt("15.03.2012");
  for (int i = 1; i <= 3; ++i) {
    m.SetEdit(i, "1000.00");
    m.SetEditTb(i, "21");
  }
  m.Accruals[0] = {"2100", S("Отпускные"_cp), "", ""};
  m.SetEditD(1, "3");
  const Fields f = Save(m);
  EXPECT_EQ(Of(f, "КОД"_cp), "K7");
  EXPECT_EQ(Of(f, "ОТД"_cp), " 1");  // as received
  EXPECT_EQ(Of(f, "ДНБ"_cp), "15.03.2012");
  EXPECT_EQ(Of(f, "ДНО"_cp), "<none>");
  EXPECT_EQ(Of(f, "ДКО"_cp), "3");
  EXPECT_EQ(Of(f, "СТНВ"_cp), "0");
  EXPECT_EQ(Of(f, "СУМ3"_cp), "1000.00");
  EXPECT_EQ(Of(f, "ЗНТ3"_cp), "21");
  EXPECT_EQ(Of(f, "СУМ4"_cp), "<none>");
  EXPECT_EQ(Of(f, "ЗНТ4"_cp), "<none>");
  EXPECT_EQ(Of(f, "СМ1"_cp), "142.86");
  EXPECT_EQ(Of(f, "ДН2"_cp), "<none>");
  EXPECT_EQ(Of(f, "ТБ1"_cp), "<none>");
  // read back: the same month figures, the totals worked out again
  const TCalcModel back = Loaded(f);
  EXPECT_EQ(back.Rows[0].ButtonK, "02.2012");
  EXPECT_EQ(back.Rows[2].Edit, "1000.00");
  EXPECT_FALSE(back.Rows[3].Visible);
  EXPECT_EQ(back.LabelCorrSum, "3000.00");
  EXPECT_EQ(back.Label22, "63.00");
  EXPECT_EQ(back.EditSped, "47.62");
  EXPECT_EQ(back.Accruals[0].EditSym, "142.86");
  EXPECT_FALSE(back.RadioButton2);
}

TEST_F(CalcRecord, TheGenerationAndARowSumTypedByHand) {
  TCalcModel m;
  m.RadioButton2 = true;
  m.SetEditKLM("1");
  m.SetEdit(1, "1000.00");
  m.SetEditTb(1, "21");
  m.SetEditD(1, "3");
  m.Accruals[0].EditSym = "500.00";  // typed by hand
  Fields f = Save(m);
  EXPECT_EQ(Of(f, "СТНВ"_cp), "1");
  EXPECT_EQ(Of(f, "СМ1"_cp), "500.00");
  const TCalcModel back = Loaded(f);
  EXPECT_TRUE(back.RadioButton2);
  EXPECT_EQ(back.Accruals[0].EditSym, "142.86");  // days × average again
  // a record without СТНВ opens with the previous generation
  std::erase_if(f, [](const auto& p) { return p.first == S("СТНВ"_cp); });
  EXPECT_FALSE(Loaded(f).RadioButton2);
}

TEST_F(CalcRecord, TheNounAndTheRecordsName) {
  for (int c = 0; c <= 5; ++c) EXPECT_EQ(use_.Noun(0, c), "") << c;
  for (int c = 257; c <= 261; ++c) EXPECT_EQ(use_.Noun(0, c), "") << c;
  EXPECT_EQ(use_.Noun(0, 256), S("расчет"_cp));
  EXPECT_EQ(use_.NounCapital(0, 256), S("Расчет"_cp));
  TQzBase r;
  r.FieldAdd("ТНМ"_cp, "125");
  r.FieldAdd("ФИО"_cp, S("ИВАНОВ И.И."_cp));
  std::string code;
  use_.CodeOf(0, r, code);
  EXPECT_EQ(code, "\"125\": " + S("ИВАНОВ И.И."_cp));
}

}  // namespace
