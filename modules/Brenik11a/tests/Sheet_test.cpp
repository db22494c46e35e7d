// The sheet record on real files: the dictionary of the file's header, every
// field through the card's model and back, the defaults of a new sheet, the
// kept personnel mode and the written states, the record's caption.
#include <gtest/gtest.h>

#include "library/tests/build_scope.h"
#include "modules/Brenik11a/tests/brenik_host.h"

namespace {

using namespace qztest;
using brenik::TSheetModel;

// Each test has its own month's file in a temporary folder. Save sends a model through that file
// and returns the fields as read; Loaded builds a model from such fields. Together they make the
// full round trip.
class SheetRecord : public ::testing::Test {
 protected:
  // The build is fixed before the file is prepared. BasePrepare creates the file with its header,
  // which the first test reads as record 1.
  SheetRecord() : build_(QzBuildOf("Brenik11a")) {
    use_.SetFileName(root_.path() + "/Brenik05.QzB");
    EXPECT_TRUE(use_.BasePrepare(true, true, true));
  }
  // The model stored as record 7 of the file, read back from it.
  Fields Save(const TSheetModel& m) {
    // A base of its own on the same file, so the record goes through the disk and not through an
    // object that use_ holds.
    TQzBase b;
    b.Assign(use_.FileName);
    EXPECT_TRUE(b.BaseOpen());
    b.FieldsClear();
    // The key is added before Store, which makes "К" the first field of the record and lets
    // RecordFind find it below.
    b.FieldAdd(kQzFieldCode, "7");
    m.Store(b);
    EXPECT_TRUE(b.RecordAppend());
    // The record is looked up and read again after the append, so the fields returned are those in
    // the file.
    EXPECT_TRUE(b.GoSystem() && b.RecordFind(kQzFieldCode, "7") && b.RecordRead());
    Fields f = FieldsOf(b);
    b.BaseClose();
    // The base is closed first, then the file is removed and prepared afresh. Each call thus
    // starts without records and the key 7 stays unique when a test saves twice.
    std::filesystem::remove(use_.FileName);
    EXPECT_TRUE(use_.BasePrepare(true, true, true));
    return f;
  }
  static TSheetModel Loaded(const Fields& f, std::vector<std::string>* changes = nullptr) {
    // The record lives in memory only; no file is assigned to it, and an empty f gives a record
    // without fields.
    TQzBase r;
    for (const auto& [c, v] : f) r.FieldAdd(c, v);
    TSheetModel m;
    // Attached before Load, because the changes are reported while the fields are being loaded.
    if (changes) m.OnChange = [changes](std::string_view code) { changes->push_back(std::string(code)); };
    m.Load(r);
    return m;
  }

  QzBuildScope build_;
  TempDir root_;
  brenik::TMainUse use_;
};

TEST_F(SheetRecord, TheHeaderIsTheDictionary) {
  TQzBase b;
  b.Assign(use_.FileName);
  ASSERT_TRUE(b.BaseOpen());
  // Record 1 is the header: its field codes are those of the sheet and its values their names.
  ASSERT_TRUE(b.RecordGo(1) && b.RecordRead());
  std::vector<std::string> codes;
  for (bool more = b.FieldFirst(); more; more = b.FieldNext()) codes.push_back(b.FieldCodeGet());
  EXPECT_EQ(b.FieldGet("К"_cp, ""), S("Код"_cp));
  EXPECT_EQ(b.FieldGet("ТБ1"_cp, ""), S("дней в  месяце #"_cp));  // two blanks
  EXPECT_EQ(b.FieldGet("МРОТ"_cp, ""), S("мин.зарпл"_cp));
  b.BaseClose();
  // Four fields stand before the card's table, "К", "ДЕС", "ЧТВ" and "ОТД", so the table starts at
  // index 4 with "КОД".
  ASSERT_EQ(codes.size(), 4u + brenik::kSheetDictionary.size());
  EXPECT_EQ(codes[4], S("КОД"_cp));
  EXPECT_EQ(codes[12], S("СУМ1"_cp));
  EXPECT_EQ(codes[13], S("ТБ1"_cp));
  EXPECT_EQ(codes[14], S("СУМ2"_cp));
  EXPECT_EQ(codes.back(), S("МРОТ"_cp));
}

TEST_F(SheetRecord, EveryFieldGoesOutAndComesBack) {
  TSheetModel m;
  // Each text is numbered by its place in the list: EditSF3 is the 40th and EditDRR the 45th. A
  // text put in the middle shifts the values expected after the load.
  int n = 0;
  // every text its own value, with blanks around that the store drops
  for (std::string* t : {&m.EditDec,   &m.EditStav,     &m.LabelKodOtd,  &m.Kod,          &m.EditTn,     &m.EditFio,
                         &m.EditSt,    &m.EditFn,       &m.EditPr,       &m.Edit1,        &m.EditT1,     &m.Edit2,
                         &m.Edit3,     &m.Edit4,        &m.EditC_Or,     &m.EditC_Fss,    &m.EditNch_Or, &m.EditNch_Fss,
                         &m.EditD_Or,  &m.EditD_Fss,    &m.EditSym_Or,   &m.EditSym_Fss,  &m.EditKNDFL,  &m.EditNNDFL,
                         &m.EditSNDFL, &m.EditKFssNDFL, &m.EditNFssNDFL, &m.EditSFssNDFL, &m.EditKodF1,  &m.EditKF1,
                         &m.EditNF1,   &m.EditSF1,      &m.EditKodF2,    &m.EditKF2,      &m.EditNF2,    &m.EditSF2,
                         &m.EditKodF3, &m.EditKF3,      &m.EditNF3,      &m.EditSF3,      &m.EditK_D1,   &m.EditK_D2,
                         &m.EditPocob, &m.EditRasSym,   &m.EditDRR})
    *t = " v" + std::to_string(++n) + " ";
  m.ComboBox1 = 4;
  // The mode is stored only together with PeriodWritten, which is why both are set.
  m.Kad = "2";
  m.PeriodWritten = true;
  m.AllowanceWritten = true;
  m.RadioButton3 = true;
  m.RadioButton1 = true;
  const Fields f = Save(m);
  // the file's order: the card's table, then the rules of their own
  std::vector<std::string> codes;
  for (const auto& [c, v] : f) codes.push_back(c);
  const std::vector<std::string> head = {S("К"_cp),   S("ДЕС"_cp), S("ЧТВ"_cp),  S("ОТД"_cp), S("КОД"_cp),
                                         S("ТНМ"_cp), S("ФИО"_cp), S("ДНБ"_cp),  S("ДКБ"_cp), S("КАД"_cp),
                                         S("РРП"_cp), S("ПРЧ"_cp), S("СУМ1"_cp), S("ТБ1"_cp)};
  // Only the first fourteen and the last seven codes are compared; the order in between is not
  // checked here.
  EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + long(head.size())), head);
  const std::vector<std::string> tail = {S("ФПН"_cp),  S("ПСЕж"_cp), S("ПСРс"_cp), S("ПСДр"_cp),
                                         S("ПС1p"_cp), S("ПС2p"_cp), S("МРОТ"_cp)};
  EXPECT_EQ(std::vector<std::string>(codes.end() - long(tail.size()), codes.end()), tail);
  EXPECT_EQ(Of(f, "ДЕС"_cp), "v1");
  EXPECT_EQ(Of(f, "ПРЧ"_cp), "4");
  EXPECT_EQ(Of(f, "КАД"_cp), "2");
  EXPECT_EQ(Of(f, "ФПН"_cp), "1");
  EXPECT_EQ(Of(f, "ПС1p"_cp), "1");
  EXPECT_EQ(Of(f, "ПС2p"_cp), "0");
  EXPECT_EQ(Of(f, "МРОТ"_cp), "1");
  std::vector<std::string> changes;
  const TSheetModel back = Loaded(f, &changes);
  // The count starts again, so the first five texts must come back as v1 to v5, now without the
  // blanks.
  n = 0;
  for (const std::string* t : {&back.EditDec, &back.EditStav, &back.LabelKodOtd, &back.Kod, &back.EditTn})
    EXPECT_EQ(*t, "v" + std::to_string(++n));
  EXPECT_EQ(back.EditDRR, "v45");
  EXPECT_EQ(back.EditSF3, "v40");
  // Load also keeps the code the sheet was opened with and takes the record's key into LabelCod;
  // neither was set on the model that was saved.
  EXPECT_EQ(back.KodOpened, "v4");
  EXPECT_EQ(back.LabelCod, "7");
  EXPECT_EQ(back.ComboBox1, 4);
  EXPECT_TRUE(back.PeriodWritten);
  EXPECT_EQ(back.Kad, "2");
  // With the marks set, both captions offer the removal; a new sheet offers the writing instead.
  EXPECT_EQ(back.BestorCaption(), S("Удалить из Драмина"_cp));
  EXPECT_TRUE(back.AllowanceWritten);
  EXPECT_EQ(back.CardCaption(), S("Удалить из Карточки сотрудника"_cp));
  EXPECT_TRUE(back.RadioButton3);
  EXPECT_FALSE(back.RadioButton4);
  EXPECT_TRUE(back.RadioButton1);
  // one change per field, the reason before the dates and the earnings
  // before the stored sums and the allowance
  ASSERT_GE(changes.size(), 10u);
  // The changes do not follow the order of the file: "К" is the first field there but the fourth
  // change here.
  EXPECT_EQ(changes[3], S("К"_cp));
  EXPECT_EQ(changes[7], S("ПРЧ"_cp));
  // Gives the position of a code's first change; for a code that was never reported it is the size
  // of the list.
  auto at = [&](std::string_view c) { return std::find(changes.begin(), changes.end(), S(c)) - changes.begin(); };
  EXPECT_LT(at("СУМ1"_cp), at("СМФ"_cp));
  // In the file "СУМ1" stands before "ТБ1", but the divisor has to be loaded first, so that it is
  // there when the earnings report their change.
  EXPECT_LT(at("ТБ1"_cp), at("СУМ1"_cp));
  EXPECT_LT(at("СМФ"_cp), at("ПСЕж"_cp));
  EXPECT_EQ(changes.back(), S("МРОТ"_cp));
}

TEST_F(SheetRecord, ANewSheetHasItsDefaults) {
  // A record without fields stands for a new sheet, so each value below is the default for a
  // missing field.
  const TSheetModel m = Loaded({});
  EXPECT_EQ(m.EditT1, "730");
  EXPECT_EQ(m.EditDec, "2");
  EXPECT_EQ(m.EditStav, "1");
  EXPECT_EQ(m.ComboBox1, 0);
  EXPECT_FALSE(m.PeriodWritten);
  EXPECT_EQ(m.BestorCaption(), S("Запись в Драмин"_cp));
  EXPECT_EQ(m.CardCaption(), S("Добавить в Карточку сотрудника"_cp));
  EXPECT_FALSE(m.RadioButton1);  // RadioButton2 then
  // the reason by its leading digits
  for (const auto& [text, index] : std::vector<std::pair<std::string, int>>{{"3", 3}, {" 4x", 4}, {"x", 0}})
    EXPECT_EQ(Loaded({{S("ПРЧ"_cp), text}}).ComboBox1, index) << text;
}

TEST_F(SheetRecord, TheModeIsKeptWhileThePeriodIsWritten) {
  TSheetModel m;
  m.Kad = "1";
  m.PeriodWritten = true;
  EXPECT_EQ(Of(Save(m), "КАД"_cp), "1");
  // removed again: the kept mode goes
  m.PeriodWritten = false;
  // The model still holds the mode 1 and only the mark was cleared, so it is the round trip that
  // has to lose the mode.
  const TSheetModel back = Loaded(Save(m));
  EXPECT_TRUE(back.Kad.empty());
  EXPECT_FALSE(back.PeriodWritten);
  EXPECT_FALSE(back.AllowanceWritten);
}

TEST_F(SheetRecord, NounAndCaption) {
  // The second argument picks the form of the word: 1 and 2 share one form, 0 and 3 another, and 5
  // is the plural. 6 lies past the last form and gives an empty text.
  EXPECT_EQ(use_.Noun(0, 0), S("больничный"_cp));
  EXPECT_EQ(use_.Noun(0, 1), S("больничного"_cp));
  EXPECT_EQ(use_.Noun(0, 2), S("больничного"_cp));
  EXPECT_EQ(use_.Noun(0, 3), S("больничный"_cp));
  EXPECT_EQ(use_.Noun(0, 4), S("больничным"_cp));
  EXPECT_EQ(use_.Noun(0, 5), S("больничные"_cp));
  EXPECT_EQ(use_.Noun(0, 6), "");
  EXPECT_EQ(use_.CodeField(0), S("К"_cp));
  TQzBase r;
  r.FieldAdd("ТНМ"_cp, "12");
  r.FieldAdd("ФИО"_cp, S("ИВАНОВ И.И."_cp));
  std::string code;
  // The caption is built from the number in quotes and the name, and the record here has no key
  // field at all.
  use_.CodeOf(0, r, code);
  EXPECT_EQ(code, S("\"12\": ИВАНОВ И.И."_cp));
}

}  // namespace
