// The vacation files on disk: where a clone's four files lie, the
// calculations' dictionary as header record 1 holds it, the nouns and record
// texts, and the coefficients' record read, appended and rewritten.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "library/records/QzBase.h"
#include "library/tests/ModuleFixture.h"
#include "library/tests/coded_files.h"
#include "modules/Lumev/Records.h"

namespace {

using namespace lumev;
using ::testing::ElementsAre;

class LumevFiles : public ModuleFixture {
 protected:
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
    bool mine = false;
    for (const auto& [c, v] : f.records[0].fields) {
      if (c == std::string("КОД"_cp)) mine = true;
      if (mine) out.push_back({c, v});
    }
    return out;
  }
};

TEST_F(LumevFiles, TheFourFilesOfAClone) {
  const TQzHeadVarItem c = Clone(2009, 1);
  const std::string data = dir_ + "Data/";
  EXPECT_EQ(MainFile(c), data + "2009\\Lumev01.QzB");
  EXPECT_EQ(SpisFileC(c), data + "2009\\SpOt01.QzB");
  EXPECT_EQ(SpisFileN(c), data + "2009\\SnOt01.QzB");
  EXPECT_EQ(ParmFile(c), data + "2009\\Parm01.QzB");
  EXPECT_EQ(MainFile(Clone(95, 12)), data + "0095\\Lumev12.QzB");
}

TEST_F(LumevFiles, TheDictionaryReadsBackInItsOrder) {
  const std::string path = dir_ + "Data/2009/Lumev01.QzB";
  TMainUse use(MainBook(), path, 0);
  qztest::MakeByUse(use, path, {});
  const auto header = Header(path);
  // 7 + 24 + 4 * 5 + 3 + 3 * 5 + 3 * 12: the three tax codes' empty captions
  // store no entry (the library keeps no empty value)
  ASSERT_EQ(header.size(), 105u);
  EXPECT_EQ(header[0], std::make_pair(Cp("КОД"_cp), Cp("Код карточки"_cp)));
  EXPECT_EQ(header[3], std::make_pair(Cp("ДНО"_cp), Cp("С какого"_cp)));
  EXPECT_EQ(header[6], std::make_pair(Cp("СТНВ"_cp), Cp("Старя/Новая З"_cp)));
  EXPECT_EQ(header[7], std::make_pair(Cp("СУМ1"_cp), Cp("Сумма в месяце 1"_cp)));
  EXPECT_EQ(header[8], std::make_pair(Cp("ТБ1"_cp), Cp("дней в  месяце 1"_cp)));  // two blanks
  EXPECT_EQ(header[30], std::make_pair(Cp("ТБ12"_cp), Cp("дней в  месяце 12"_cp)));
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
  EXPECT_EQ(use.Noun(0, 2), Cp("отпуску"_cp));
  EXPECT_EQ(use.Noun(0, 5), Cp("отпуске"_cp));
  EXPECT_EQ(use.Noun(0, 256), Cp("отпуска"_cp));
  EXPECT_EQ(use.Noun(0, 257), Cp("отпусков"_cp));
  EXPECT_EQ(use.Noun(0, 6), "");
  EXPECT_EQ(list.Noun(0, 3), Cp("начисление"_cp));
  EXPECT_EQ(list.Noun(0, 257), Cp("начислений"_cp));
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

TEST_F(LumevFiles, TheCoefficientsRecord) {
  const std::string path = dir_ + "Data/2009/Parm01.QzB";
  std::filesystem::create_directories(dir_ + "Data/2009");
  {
    TFss_Use none;
    EXPECT_FALSE(none.ValuesRead());
    EXPECT_FALSE(none.ValuesWrite());
  }
  TFss_Use fss(path);
  fss.Values[0] = "stale";
  EXPECT_FALSE(fss.ValuesRead());  // made with its header, no record yet
  EXPECT_EQ(fss.Values[0], "");
  fss.Values[0] = " 1.5 ";
  fss.Values[11] = "0.75";
  ASSERT_TRUE(fss.ValuesWrite());  // appended
  auto stored = qztest::Records(path);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(qztest::ValuesOf(path, Cp("Основные"_cp), Cp("ФСС1"_cp)), "1.5");
  EXPECT_EQ(qztest::ValuesOf(path, Cp("Основные"_cp), Cp("ФСС12"_cp)), "0.75");
  EXPECT_EQ(qztest::ValuesOf(path, Cp("Основные"_cp), Cp("ФСС01"_cp)), "");
  fss.Values[0] = "2";
  ASSERT_TRUE(fss.ValuesWrite());  // in place
  EXPECT_EQ(qztest::Records(path).size(), 1u);
  TFss_Use again(path);
  ASSERT_TRUE(again.ValuesRead());
  EXPECT_EQ(again.Values[0], "2");
  EXPECT_EQ(again.Values[11], "0.75");
  EXPECT_EQ(again.Values[5], "");
}

}  // namespace
