// The older builds' benefit sheet from the editor's texts as they stand:
// read back by LibreOffice (fourteen rows, the twelve months with their
// days, the totals, the earnings' cap as the editor captions it), the bytes
// of values and of fixed texts, the month captions of an incomplete start
// date, the empty label of the total accrued, the employer's line whatever
// the editor shows; the document command: the month's file replaced, a
// held file told with nothing shown, the clone's program or the desktop's
// opener given the file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/tests/build_scope.h"
#include "library/tests/print_readback.h"
#include "modules/Brenik/Editor.h"
#include "modules/Brenik/SheetRtf.h"
#include "modules/Brenik10a/Card.h"
#include "modules/Brenik10a/tests/brenik10_host.h"
#include "modules/common/QzRtfFrame.h"
#include "modules/common/documents/Earnings.h"

namespace {

using namespace qztest;

class Brenik10Sheet : public Brenik10Fixture {
 protected:
  Brenik10Sheet() : build_(QzBuildOf("Brenik10a")) {}
  // A benefit of 12 × 40000.00 over 365 days: the total captioned "415000".
  static brenik::TSheetPrint Values() {
    brenik::TSheetPrint v;
    v.EditTn = "7";
    v.EditFio = S("ИВАНОВ И.И."_cp);
    v.EditSt = "15.03.2010";
    v.EditFn = "20.03.2010";
    v.EditPr = "60";
    v.ComboBox1 = S("Общее заболевание"_cp);
    v.EditSped = "1136.99";
    v.Label20 = "415000";
    v.EditC_Or = "2200";
    v.EditNch_Or = S("Больничный предприятия"_cp);
    v.EditD_Or = "3";
    v.EditSym_Or = "2046.58";
    v.EditC_Fss = "2300";
    v.EditNch_Fss = S("Больничный ФСС"_cp);
    v.EditD_Fss = "3";
    v.EditSym_Fss = "2046.58";
    v.EditItN = "4093.16";
    v.EditKNDFL = "82";
    v.EditNNDFL = S("НДФЛ"_cp);
    v.EditSNDFL = "266.00";
    v.EditKFssNDFL = "82";
    v.EditNFssNDFL = S("НДФЛ ФСС"_cp);
    v.EditSFssNDFL = "266.00";
    v.EditKF = {"901", "902", "903"};
    v.EditNF = {S("Удержание 1"_cp), S("Удержание 2"_cp), S("Удержание 3"_cp)};
    v.EditSF = {"10.00", "20.00", "30.00"};
    v.EditItU = "592.00";
    v.EditItR = "3501.16";
    return v;
  }
  static brenik::TSheetLeft Months() {
    brenik::TSheetLeft m;
    int month = 3, year = 2010;
    for (std::size_t i = 0; i < 12; ++i) {
      m.ButtonK[i] = lumev::mon_year(month, year);
      m.Edit[i] = "40000.0" + std::to_string(i % 10);
      m.EditT[i] = std::to_string(28 + int(i % 3)) + ".00";
    }
    m.TotalDays = "365.00";
    return m;
  }
  std::string Written(const brenik::TSheetPrint& v, const brenik::TSheetLeft& m) {
    return ReadAll(WrittenDocument(root_, "sheet.rtf", [&](TQzFile& f) { brenik::BenefitSheetWrite(f, v, m); }));
  }
  static int Count(const std::string& text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  static bool Print(const brenik10::TBrenikItem& c, const brenik::TSheetPrint& v) {
    return brenik::BenefitSheetPrint(c, [&](TQzFile& f) { brenik::BenefitSheetWrite(f, v, Months()); });
  }
  static std::string Value(std::string_view v) { return "\r\n" + std::string(v) + "\r\n"; }
  QzBuildScope build_;
};

TEST_F(Brenik10Sheet, LibreOfficeReadsEveryValueInItsCell) {
  const std::string soffice = FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  const brenik::TSheetLeft m = Months();
  Written(Values(), m);
  TempDir dir;
  const std::string xml = FlatOdf(dir, soffice, Root() + "sheet.rtf");
  ASSERT_FALSE(xml.empty());
  const std::vector<std::string> rows = TableRows(xml);
  ASSERT_EQ(rows.size(), 14u);
  const auto cells = [&](std::size_t row) { return Count(rows[row], "|") + 1; };
  EXPECT_EQ(cells(0), 6);  // the average's label and value each over two columns
  EXPECT_EQ(cells(1), 5);  // one empty cell beside the first month
  for (std::size_t row = 2; row < 14; ++row) EXPECT_EQ(cells(row), 8) << row << ": " << rows[row];
  const auto has = [&](std::size_t row, const std::string& part) {
    EXPECT_NE(rows[row].find(U(part)), std::string::npos) << row << ": " << rows[row];
  };
  has(0, S("Месяц Год"_cp));
  has(0, S("Средний заработок"_cp));
  has(0, "1136.99");
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    has(1 + i, m.ButtonK[i] + "|" + m.Edit[i] + "|" + m.EditT[i] + "|");
  }
  EXPECT_EQ(m.ButtonK[0], "02.2010");
  EXPECT_EQ(m.ButtonK[11], "03.2009");
  has(2, S("Начисление|Дни|Сумма"_cp));
  has(3, S("2200 Больничный предприятия|3|2046.58"_cp));
  has(4, S("2300 Больничный ФСС|3|2046.58"_cp));
  has(5, "4093.16");
  has(7, S("82 НДФЛ|"_cp));
  has(8, S("82 НДФЛ ФСС||266.00"_cp));
  has(9, S("901 Удержание 1||10.00"_cp));
  has(11, S("903 Удержание 3||30.00"_cp));
  has(12, S("Итого удержано||592.00"_cp));
  has(13, S("ИТОГО|415000|365.00||Итого на руки||3501.16"_cp));
  for (std::string_view text : {"РАСЧЕТ БОЛЬНИЧНОГО ЛИСТА"_cp, "Таб.номер"_cp, "ИВАНОВ И.И."_cp, "Период болезни с"_cp,
                                "Размер пособия"_cp, "Общее заболевание"_cp})
    EXPECT_NE(xml.find(U(S(text))), std::string::npos) << U(S(text));
}

// Values stand as their own bytes (code page 1251) with "{", "}" and "\"
// escaped, fixed texts as hex escapes; the employer's line prints whatever
// the editor shows of it; the total accrued has a blank label.
TEST_F(Brenik10Sheet, TheBytesOfValuesAndFixedTexts) {
  brenik::TSheetPrint v = Values();
  v.EditFio = S("ПЕТРОВ {П}\\П."_cp);
  const std::string text = Written(v, Months());
  EXPECT_NE(text.find(Value(S("ПЕТРОВ \\{П\\}\\\\П."_cp))), std::string::npos);
  EXPECT_NE(text.find(Value(S("2200 Больничный предприятия"_cp))), std::string::npos);
  EXPECT_NE(text.find(Value(S("Итого удержано"_cp))), std::string::npos);  // a constant written as a value
  EXPECT_NE(text.find(Value(S("Итого на руки"_cp))), std::string::npos);
  EXPECT_EQ(text.find(S("РАСЧЕТ"_cp)), std::string::npos);
  EXPECT_NE(text.find(RtfHex("РАСЧЕТ БОЛЬНИЧНОГО ЛИСТА"_cp)), std::string::npos);
  EXPECT_EQ(text.find(S("Средний заработок"_cp)), std::string::npos);
  EXPECT_NE(text.find(RtfHex("Средний заработок"_cp)), std::string::npos);
  EXPECT_NE(text.find("\\ansicpg1251"), std::string::npos);
  EXPECT_NE(text.find("\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt567\\margb1134"), std::string::npos);
  // the total accrued beside its one blank
  const std::string cell = brenik::TSheetRtf::Open(brenik::TRtfChars::Cell9Bold);
  EXPECT_EQ(Count(text, cell + Value(" ") + "\\cell }\r\n"), 1);
  EXPECT_EQ(Count(text, "\\row "), 14);
  EXPECT_EQ(text.substr(text.size() - 3), "}\r\n");
}

// An incomplete start date captions every month "Корешок"; empty controls
// give empty cells and the rows stay.
TEST_F(Brenik10Sheet, IncompleteDatesAndEmptyControlsKeepTheRows) {
  brenik::TSheetLeft m;
  m.ButtonK.fill(S("Корешок"_cp));
  const std::string text = Written(brenik::TSheetPrint{}, m);
  EXPECT_EQ(Count(text, Value(S("Корешок"_cp))), 12);
  EXPECT_EQ(Count(text, "\\row "), 14);
  EXPECT_EQ(Count(text, "\\lastrow"), 2);
}

TEST_F(Brenik10Sheet, TheMonthsSheetIsReplacedAndShown) {
  TempDir tools;
  Recorder(tools, "viewer");
  brenik10::TBrenikItem& c = Clone(2010, 3);
  c.PrnApp = tools / "viewer";
  std::filesystem::create_directories(Data());
  ASSERT_TRUE(Print(c, Values()));
  const std::string file = Data() + "Brenik1003.rtf";
  EXPECT_EQ(Seen(tools), file + "\n");
  const std::string first = ReadAll(file);
  EXPECT_NE(first.find(Value(S("ИВАНОВ И.И."_cp))), std::string::npos);
  // a second sheet of the month, another person's, replaces it
  std::filesystem::remove(tools / "seen.txt");
  brenik::TSheetPrint other = Values();
  other.EditFio = S("ПЕТРОВ П.П."_cp);
  ASSERT_TRUE(Print(c, other));
  EXPECT_EQ(Seen(tools), file + "\n");
  const std::string second = ReadAll(file);
  EXPECT_EQ(second.find(Value(S("ИВАНОВ И.И."_cp))), std::string::npos);
  EXPECT_NE(second.find(Value(S("ПЕТРОВ П.П."_cp))), std::string::npos);
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

TEST_F(Brenik10Sheet, AHeldSheetIsToldAndNothingIsShown) {
  TempDir tools;
  Recorder(tools, "viewer");
  brenik10::TBrenikItem& c = Clone(2010, 3);
  c.PrnApp = tools / "viewer";
  std::filesystem::create_directories(Data());
  const std::string file = Data() + "Brenik1003.rtf";
  std::ofstream(file) << "old";
  TQzFile other;
  other.Assign(file);
  other.OpenReadWrite();
  ASSERT_TRUE(other.IsOpen);
  EXPECT_FALSE(Print(c, Values()));
  other.Close();
  EXPECT_EQ(said_.Take(),
            std::vector<std::string>{Said("Внимание!"_cp, S("\rОшибка создания файла:\r"_cp) + file + "\r")});
  EXPECT_TRUE(NothingSeen(tools));
  module_.Retreat(c.Clone);
}

// "Start" names no program: the desktop's opener gets the file.
TEST_F(Brenik10Sheet, StartOpensTheSheetOnTheDesktop) {
  TempDir tools;
  Recorder(tools, "xdg-open");
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (tools.path() + ":" + path).c_str(), 1);
  brenik10::TBrenikItem& c = Clone(2010, 3);
  c.PrnApp = "Start";
  std::filesystem::create_directories(Data());
  EXPECT_TRUE(Print(c, Values()));
  EXPECT_EQ(Seen(tools), Data() + "Brenik1003.rtf\n");
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

// "Доку&мент" of the editor: the sheet of its texts as they stand, the
// months' own amounts beside the capped total, the employer's line that
// the reason hides, the withholdings the record holds.
TEST_F(Brenik10Sheet, TheEditorsDocumentPrintsItsTexts) {
  TempDir tools;
  Recorder(tools, "viewer");
  brenik10::TBrenikItem& c = Clone(2010, 3);
  c.PrnApp = tools / "viewer";
  std::filesystem::create_directories(Data());
  brenik::TBenefitEditor m(c, &module_, c.Karsen(), brenik10::EditorSettings());
  TQzBase record;
  Fields fields = {{S("ТНМ"_cp), "7"},          {S("ФИО"_cp), S("ИВАНОВ И.И."_cp)},
                   {S("ПРЧ"_cp), "1"},          {S("ДНБ"_cp), "15.03.2010"},
                   {S("ДКБ"_cp), "20.03.2010"}, {S("РРП"_cp), "60"},
                   {S("НЧ2"_cp), "2200"},       {S("НАЗ2"_cp), S("Больничный предприятия"_cp)},
                   {S("ДН2"_cp), "3"},          {S("СМ2"_cp), "2046.58"},
                   {S("УДК2"_cp), "902"},       {S("УДН2"_cp), S("Удержание 2"_cp)},
                   {S("УДС2"_cp), "20.00"}};
  for (int n = 1; n <= 12; ++n) {
    fields.emplace_back(S("СУМ"_cp) + std::to_string(n), "40000.00");
    fields.emplace_back(S("ТБ"_cp) + std::to_string(n), n == 1 ? "35" : "30");
  }
  for (const auto& [code, value] : fields) record.FieldSet(code, value);
  m.Load(record);
  ASSERT_FALSE(m.EmployerLineVisible);
  EXPECT_EQ(m.Label20, "415000");
  EXPECT_EQ(m.EditSped, "1136.99");
  ASSERT_TRUE(m.Document());
  const std::string file = Data() + "Brenik1003.rtf";
  EXPECT_EQ(Seen(tools), file + "\n");
  const std::string text = ReadAll(file);
  EXPECT_EQ(Count(text, Value("40000.00")), 12);
  EXPECT_EQ(Count(text, Value("415000")), 1);
  EXPECT_EQ(Count(text, Value("365.00")), 1);
  EXPECT_EQ(Count(text, Value("02.2010")), 1);
  EXPECT_EQ(Count(text, Value("03.2009")), 1);
  EXPECT_NE(text.find(Value(S("2200 Больничный предприятия"_cp))), std::string::npos);
  EXPECT_NE(text.find(Value("2046.58")), std::string::npos);
  EXPECT_NE(text.find(Value(S("902 Удержание 2"_cp))), std::string::npos);
  EXPECT_NE(text.find(Value(S("По уходу за членом семьи"_cp))), std::string::npos);
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
  // as the word processor reads it
  const std::string soffice = FindSoffice();
  if (soffice.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  TempDir dir;
  const std::vector<std::string> rows = TableRows(FlatOdf(dir, soffice, file));
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_NE(rows[1].find("02.2010|40000.00|35|"), std::string::npos) << rows[1];
  EXPECT_NE(rows[3].find(U(S("2200 Больничный предприятия|3|2046.58"_cp))), std::string::npos) << rows[3];
  EXPECT_NE(rows[10].find(U(S("902 Удержание 2||20.00"_cp))), std::string::npos) << rows[10];
  EXPECT_NE(rows[13].find(U(S("ИТОГО|415000|365.00|"_cp))), std::string::npos) << rows[13];
}

}  // namespace
