// The vacation files on disk: where a clone's four files lie, the
// calculations' dictionary as header record 1 holds it, the nouns and record
// texts, and the coefficients' record read, appended and rewritten.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/records/QzBase.h"
#include "library/tests/ModuleFixture.h"
#include "library/tests/coded_files.h"
#include "modules/common/documents/Records.h"

namespace {

using namespace lumev;
using ::testing::ElementsAre;

// Sets up a clone's settings and reads header record 1 back from the raw file, so that the stored
// order of codes can be checked without the classes that wrote it.
class LumevFiles : public ModuleFixture {
 protected:
  // PathData ends in a slash because the year's folder is appended to it directly.
  TQzHeadVarItem Clone(int year, int month) {
    TQzHeadVarItem c;
    c.PathData = dir_ + "Data/";
    c.Year = year;
    c.Month = month;
    c.FileName = "Lumev";
    c.FileExt = ".QzB";
    return c;
  }
  // The codes and captions of header record 1 after the library's own.
  static std::vector<std::pair<std::string, std::string>> Header(const std::string& path) {
    qztest::RawFile f = qztest::RawRead(qztest::ReadAll(path));
    EXPECT_FALSE(f.records.empty());
    std::vector<std::pair<std::string, std::string>> out;
    // Copying starts at КОД and goes on to the end of the record, which skips the codes the
    // library puts in front.
    bool mine = false;
    for (const auto& [c, v] : f.records[0].fields) {
      if (c == std::string("КОД"_cp)) mine = true;
      if (mine) out.push_back({c, v});
    }
    return out;
  }
  // The twelve month pairs from `at`: СУМi and ТБi carry one caption each,
  // "#" and not the month's number.
  static void MonthPairs(const std::vector<std::pair<std::string, std::string>>& header, std::size_t at) {
    // Guards the indexing below: the last pair read is at + 22 and at + 23. A failed ASSERT
    // returns from this helper only, and the calling test goes on.
    ASSERT_GE(header.size(), at + 24);
    // Each month takes two places, СУМ before ТБ. From 7, month 1 lies at 7 and 8 and month 12 at
    // 29 and 30.
    for (int i = 1; i <= 12; ++i, at += 2) {
      const std::string n = std::to_string(i);
      EXPECT_EQ(header[at], std::make_pair(Cp("СУМ"_cp) + n, Cp("Сумма в месяце #"_cp))) << i;
      EXPECT_EQ(header[at + 1], std::make_pair(Cp("ТБ"_cp) + n, Cp("дней в  месяце #"_cp))) << i;  // two blanks
    }
  }
};

TEST_F(LumevFiles, TheFourFilesOfAClone) {
  const TQzHeadVarItem c = Clone(2009, 1);
  const std::string data = dir_ + "Data/";
  // The month is padded to two digits and the year to four, so January gives "01" and the year 95
  // gives the folder "0095".
  EXPECT_EQ(MainFile(c), data + "2009\\Lumev01.QzB");
  EXPECT_EQ(SpisFileC(c), data + "2009\\SpOt01.QzB");
  EXPECT_EQ(SpisFileN(c), data + "2009\\SnOt01.QzB");
  EXPECT_EQ(ParmFile(c), data + "2009\\Parm01.QzB");
  EXPECT_EQ(MainFile(Clone(95, 12)), data + "0095\\Lumev12.QzB");
}

TEST_F(LumevFiles, TheDictionaryReadsBackInItsOrder) {
  const std::string path = dir_ + "Data/2009/Lumev01.QzB";
  TMainUse use(MainBook(), path, 0);
  // With no records given, the file holds its header only, which is all this test reads.
  qztest::MakeByUse(use, path, {});
  const auto header = Header(path);
  // 7 + 24 + 4 * 5 + 3 + 3 * 5 + 3 * 12: the three tax codes' empty captions
  // store no entry (the library keeps no empty value)
  ASSERT_EQ(header.size(), 105u);
  EXPECT_EQ(header[0], std::make_pair(Cp("КОД"_cp), Cp("Код карточки"_cp)));
  EXPECT_EQ(header[3], std::make_pair(Cp("ДНО"_cp), Cp("С какого"_cp)));
  EXPECT_EQ(header[6], std::make_pair(Cp("СТНВ"_cp), Cp("Старя/Новая З"_cp)));
  MonthPairs(header, 7);
  // The blocks follow without gaps. The seven card fields and 24 month fields end at 30, so НЧ1 is
  // at 31. Four groups of five bring ФР1 to 51, three more fields УД1 to 54, and three groups of
  // five ИТС1 to 69.
  EXPECT_EQ(header[31], std::make_pair(Cp("НЧ1"_cp), Cp("Начисление 2 дня"_cp)));
  EXPECT_EQ(header[34], std::make_pair(Cp("НЧ4"_cp), Cp("Начисление ФСС"_cp)));
  EXPECT_EQ(header[51], std::make_pair(Cp("ФР1"_cp), Cp("Код формулы"_cp)));
  EXPECT_EQ(header[54], std::make_pair(Cp("УД1"_cp), Cp("Начисление 2 дня"_cp)));
  EXPECT_EQ(header[68], std::make_pair(Cp("СУД5"_cp), Cp("Сумма СП"_cp)));
  EXPECT_EQ(header[69], std::make_pair(Cp("ИТС1"_cp), Cp("Итоговая Сумма 1м"_cp)));
  EXPECT_EQ(header[92], std::make_pair(Cp("КФ12"_cp), Cp("Коэффициент 12м"_cp)));
  EXPECT_EQ(header[104], std::make_pair(Cp("ЗНТ12"_cp), Cp("Значение табеля 12м"_cp)));
  // the dictionary itself lists them, in their place
  const auto& fields = TLumevRecord::Fields();
  // Three more than the header stores. The tax codes lie at 69 to 71, between СУД5 and ИТС1, so
  // from there on a place in the dictionary is three higher than in the header.
  ASSERT_EQ(fields.size(), 108u);
  EXPECT_EQ(fields[69].Code, "КНДФЛ"_cp);
  EXPECT_EQ(fields[71].Code, "СНДФЛ"_cp);
  EXPECT_EQ(fields[71].Caption, "");
  // the card's period codes are not declared
  for (const auto& [code, caption] : header) {
    EXPECT_NE(code, Cp("ДНБ"_cp));
    EXPECT_NE(code, Cp("ДКБ"_cp));
  }
}

TEST_F(LumevFiles, NounsAndRecordTexts) {
  TMainUse use(MainBook(), "", 0);
  TSpisUse list(SpisBook(), "", 0);
  // The second argument picks the grammatical case, and 256 added to it gives the plural: 1 is the
  // genitive singular, 257 the genitive plural. A number past the last case, such as 6, gives an
  // empty text.
  EXPECT_EQ(use.Noun(0, 2), Cp("отпуску"_cp));
  EXPECT_EQ(use.Noun(0, 5), Cp("отпуске"_cp));
  EXPECT_EQ(use.Noun(0, 256), Cp("отпуска"_cp));
  EXPECT_EQ(use.Noun(0, 257), Cp("отпусков"_cp));
  EXPECT_EQ(use.Noun(0, 6), "");
  EXPECT_EQ(list.Noun(0, 3), Cp("начисление"_cp));
  EXPECT_EQ(list.Noun(0, 257), Cp("начислений"_cp));
  // One record carries the fields of both kinds, and each use picks its own: the quoted number and
  // the name for a calculation, the code and the title for the list.
  TQzBase r;
  r.FieldSet("ТНМ"_cp, "123");
  r.FieldSet("ФИО"_cp, "Иванов И.И."_cp);
  r.FieldSet("НАЧ"_cp, "12");
  r.FieldSet("НАЗ"_cp, "Оклад"_cp);
  std::string text;
  use.CodeOf(0, r, text);
  EXPECT_EQ(text, Cp("\"123\": Иванов И.И."_cp));
  list.CodeOf(0, r, text);
  EXPECT_EQ(text, Cp("12 Оклад"_cp));
}

// The 2008 build's calculations: a new file holds header record 1 alone,
// the library's К, В, И, З first, then the dictionary in its order.
TEST_F(LumevFiles, The2008DictionaryInItsOrder) {
  const std::string path = dir_ + "Data/2009/Lumev03.QzB";
  TMainUse use(Main08Book(), path, 0);
  qztest::MakeByUse(use, path, {});
  qztest::RawFile f = qztest::RawRead(qztest::ReadAll(path));
  // The raw reader counts the header as a record, so a file without data has exactly one.
  ASSERT_EQ(f.records.size(), 1u);
  std::vector<std::string> codes;
  for (const auto& [c, v] : f.records[0].fields) codes.push_back(c);
  ASSERT_GE(codes.size(), 4u);
  EXPECT_THAT(std::vector<std::string>(codes.begin(), codes.begin() + 4),
              ElementsAre(Cp("К"_cp), Cp("В"_cp), Cp("И"_cp), Cp("З"_cp)));
  const auto header = Header(path);
  // 5 + 24 + 7 * 5 + 3 * 12
  ASSERT_EQ(header.size(), 100u);
  // Places of the first or last field of a block, to catch a block that is moved or has the wrong
  // length. After 5 card fields and 24 month fields, НЧ starts at 29. Seven groups of five end
  // with СУД5 at 63, and the three runs of twelve start at 64, 76 and 88. Unlike the other
  // dictionary, this one does declare ДНБ and ДКБ.
  const std::vector<std::pair<std::size_t, std::pair<std::string_view, std::string_view>>> expected = {
      {0, {"КОД"_cp, "Код карточки"_cp}},
      {1, {"ТНМ"_cp, "Таб.номер"_cp}},
      {2, {"ФИО"_cp, "Фамилия"_cp}},
      {3, {"ДНБ"_cp, "С какого"_cp}},
      {4, {"ДКБ"_cp, "До какого"_cp}},
      {29, {"НЧ1"_cp, "Начисление 2 дня"_cp}},
      {33, {"НЧ5"_cp, "Начисление СП"_cp}},
      {34, {"НАЗ1"_cp, "Название 2 дня"_cp}},
      {39, {"ДН1"_cp, "Дни 2 дня"_cp}},
      {44, {"СМ1"_cp, "Сумма 2 дня"_cp}},
      {49, {"УД1"_cp, "Начисление 2 дня"_cp}},
      {55, {"НУД2"_cp, "Название ФСС"_cp}},
      {63, {"СУД5"_cp, "Сумма СП"_cp}},
      {64, {"ИТС1"_cp, "Итоговая Сумма 1м"_cp}},
      {76, {"КФ1"_cp, "Коэффициент 1м"_cp}},
      {88, {"ЗНТ1"_cp, "Значение табеля 1м"_cp}},
      {99, {"ЗНТ12"_cp, "Значение табеля 12м"_cp}}};
  for (const auto& [at, pair] : expected) EXPECT_EQ(header[at], std::make_pair(Cp(pair.first), Cp(pair.second))) << at;
  // Two card fields fewer than in the other dictionary, so the pairs start at 5 and not at 7.
  MonthPairs(header, 5);
}

TEST_F(LumevFiles, The2008NounsAndRecordText) {
  TMainUse use(Main08Book(), "", 0);
  struct Case {
    int kind;
    std::string_view noun;
  };
  // Walks through all six cases in both numbers: 5 gives the prepositional singular and 261, which
  // is 256 + 5, its plural. 6 and 262 lie just past the end of each run and must give nothing.
  for (const Case& c : {Case{0, "расчет"_cp}, Case{1, "расчета"_cp}, Case{2, "расчету"_cp}, Case{3, "расчет"_cp},
                        Case{4, "расчетом"_cp}, Case{5, "расчете"_cp}, Case{256, "расчеты"_cp},
                        Case{257, "расчетов"_cp}, Case{258, "расчетам"_cp}, Case{259, "расчеты"_cp},
                        Case{260, "расчетами"_cp}, Case{261, "расчетах"_cp}, Case{6, ""}, Case{262, ""}})
    EXPECT_EQ(use.Noun(0, c.kind), Cp(c.noun)) << c.kind;
  TQzBase r;
  std::string text;
  use.CodeOf(0, r, text);
  EXPECT_EQ(text, "\"\": ");  // neither number nor name
  // The number is handled as text, so its leading zeros have to come out again.
  r.FieldSet("ТНМ"_cp, "007");
  r.FieldSet("ФИО"_cp, "Иванов Иван Иванович"_cp);
  use.CodeOf(0, r, text);
  EXPECT_EQ(text, Cp("\"007\": Иванов Иван Иванович"_cp));
}

TEST_F(LumevFiles, TheCoefficientsRecord) {
  const std::string path = dir_ + "Data/2009/Parm01.QzB";
  // The year's folder has to be there before the use makes its file in it.
  std::filesystem::create_directories(dir_ + "Data/2009");
  {
    // A use that was given no file has to refuse both ways with false.
    TFss_Use none;
    EXPECT_FALSE(none.ValuesRead());
    EXPECT_FALSE(none.ValuesWrite());
  }
  TFss_Use fss(path);
  // A leftover value shows that a read which finds no record also clears the array, and does not
  // just report failure.
  fss.Values[0] = "stale";
  EXPECT_FALSE(fss.ValuesRead());  // made with its header, no record yet
  EXPECT_EQ(fss.Values[0], "");
  // The blanks around the number are dropped on the way to the file, where it is stored as "1.5".
  fss.Values[0] = " 1.5 ";
  fss.Values[11] = "0.75";
  ASSERT_TRUE(fss.ValuesWrite());  // appended
  auto stored = qztest::Records(path);
  ASSERT_EQ(stored.size(), 1u);
  // Values[0] belongs to ФСС1 and Values[11] to ФСС12. The codes are not padded, so nothing may be
  // found under ФСС01.
  EXPECT_EQ(qztest::ValuesOf(path, Cp("Основные"_cp), Cp("ФСС1"_cp)), "1.5");
  EXPECT_EQ(qztest::ValuesOf(path, Cp("Основные"_cp), Cp("ФСС12"_cp)), "0.75");
  EXPECT_EQ(qztest::ValuesOf(path, Cp("Основные"_cp), Cp("ФСС01"_cp)), "");
  // The second write has to find the record the first one appended. A second record would leave
  // two sets of coefficients in the file.
  fss.Values[0] = "2";
  ASSERT_TRUE(fss.ValuesWrite());  // in place
  EXPECT_EQ(qztest::Records(path).size(), 1u);
  // A new use has nothing in memory, so what it returns must come from the disk.
  TFss_Use again(path);
  ASSERT_TRUE(again.ValuesRead());
  EXPECT_EQ(again.Values[0], "2");
  EXPECT_EQ(again.Values[11], "0.75");
  // A coefficient that was never filled in reads back as an empty text.
  EXPECT_EQ(again.Values[5], "");
}

}  // namespace
