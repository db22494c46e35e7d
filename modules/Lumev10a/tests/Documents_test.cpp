// The two printed documents of a calculation from the form as it shows: the
// note against a file kept in the tests and read back by LibreOffice (every
// value in its cell, escaped names, three lines leaving two empty, a month
// caption's year and name, one A4 portrait page), its button writing the
// month's file in the data folder for the print program (again over it; a
// file that cannot be made told, nothing started); form 0504425 with the
// clock at 05.03.2024 over the settings, department and totals files (the
// deduction columns as a table of cases, the amount due, no totals file,
// three landscape pages with sheet 3 on a page of its own) and its button
// opening the document with the desktop's opener after its warning.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "library/base/QzFile.h"
#include "library/base/QzMoney.h"
#include "library/tests/msg_script.h"
#include "library/tests/print_readback.h"
#include "library/tests/script_answers.h"
#include "modules/Lumev10a/Documents.h"
#include "modules/Lumev10a/tests/lumev_host.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/totals/TotalsFields.h"

namespace {

namespace ui = plat::ui;
using namespace qztest;
using lumev10::TCalcModel;

class Documents : public LumevFixture {
 protected:
  Documents() { std::filesystem::create_directories(Data() + "2016"); }
  ~Documents() override { plat::SetNowForTest(std::nullopt); }

  // A calculation of K7 with every printed value set as the form shows it:
  // twelve months of 31 days, three pay lines, the tax and one deduction.
  static TCalcModel Filled(const lumev10::TLumevItem& c) {
    TCalcModel m = Card(c);
    m.LabelCod = "5";
    for (int n = 1; n <= 12; ++n) {
      lumev10::TMonthRow& r = m.Rows[std::size_t(n - 1)];
      const int month = (14 - n) % 12 + 1;  // 02 .. 03 of the year before
      r.ButtonK = (month < 10 ? "0" : "") + std::to_string(month) + "." + (n <= 2 ? "2016" : "2015");
      r.Edit = "10000.00";
      r.EditK = "1.00";
      r.EditCorr = "10000.00";
      r.EditTb = "31";
      r.EditT = "29.4";
    }
    m.Rows[1].ButtonK = "12.2015";
    m.Label20 = m.LabelCorrSum = "120000.00";
    m.Label22 = "352.80";
    m.EditSped = "340.14";
    const char* days[] = {"10", "5", "3"};
    const char* sums[] = {"3401.40", "1700.70", "1020.42"};
    for (std::size_t i = 0; i < 3; ++i) {
      m.Lines[i].EditC = "21" + std::to_string(i);
      m.Lines[i].EditNch = S("Отпускные "_cp) + std::to_string(i + 1);
      m.Lines[i].EditD = days[i];
      m.Lines[i].EditSym = sums[i];
    }
    m.Lines[0].LabelM = S("Март"_cp);
    m.Lines[1].LabelM = S("Апрель"_cp);
    m.Lines[2].LabelM = S("Май"_cp);
    m.EditItN = "6122.52";
    m.EditKNDFL = "82";
    m.EditNNDFL = S("НДФЛ"_cp);
    m.EditSNDFL = "796";
    m.Deductions[0].EditNud = S("Профсоюз"_cp);
    m.Deductions[0].EditUS = "61.23";
    m.EditItU = "857.23";
    m.EditItR = "5265.29";
    m.EditSt = "15.03.2016";
    m.EditFn = "01.04.2016";
    m.EditDtV = m.EditDtNal = "15.03.2016";
    m.Label13 = S("Ежегодный основной"_cp);
    m.PeOrder = "12-K";
    m.PeWorkFrom = "01.02.2015";
    m.PeWorkTo = "31.01.2016";
    return m;
  }
  // The form of `m` (no tax: the checks need no budgets), shown with its
  // buttons clicked, then cancelled.
  void Clicked(lumev10::TFormMainJob& card, const std::string& buttons) {
    ui_->Answer("FormMainJob", [this, buttons](ui::Form& f) {
      RunScriptOn(ui_, f, buttons);
      RunScriptOn(ui_, f, "  click BitBtnCancel\n");
    });
    card.ShowModal();
  }
  static void Printable(lumev10::TFormMainJob& card, TCalcModel m) {
    m.EditSNDFL = "0";
    card.Model = std::move(m);
    card.FromModel();
  }
  std::string Note(const TCalcModel& m, const std::string& name = "note.rtf") {
    TempDir dir;
    return ReadAll(WrittenDocument(dir, name, [&](TQzFile& f) { lumev10::NoteDocument(f, m); }));
  }
  std::string NoteFile(const TCalcModel& m) {
    const std::string path = Root() + "note.rtf";
    std::ofstream(path, std::ios::binary) << Note(m);
    return path;
  }
  static int Count(const std::string& text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  // The database settings, the department of K7 and the totals lines of a
  // month, as the payroll leaves them.
  void Settings() {
    TDatabaseIni ini;
    ini.SetFileName(Data() + "Init.QzB");
    ini.Load();  // the file made, the texts known
    ini.SetText("ПРД"_cp, S(" ООО Ромашка "_cp));
    ini.SetText("ДЗП"_cp, S("Бухгалтер-расчетчик"_cp));
    ini.SetText("ФЗП"_cp, S("Сидорова С.С."_cp));
    ini.SetText("ФБХ"_cp, S("Кузнецова К.К."_cp));
    ASSERT_TRUE(ini.Save());
  }
  void Department(int year, int month) {
    WriteDepartments(MonthlyFile(year, month, "Parvis"),
                     {{"2", S("Склад"_cp), "", "", ""}, {"1", S("Бухгалтерия"_cp), "", "", ""}});
  }
  struct TLine {
    std::string Kod, Code, Name, Sum, Kved;
  };
  std::string TotalsOf(int year, int month, const std::vector<TLine>& lines) {
    const std::string path = Totals(year, month);
    soval::TMainUse use;
    use.SetFileName(path);
    int k = 0;
    for (const TLine& l : lines)
      EXPECT_TRUE(soval::TotalsKeyedAppend(use, "L" + std::to_string(++k),
                                           {{soval::kKod, l.Kod},
                                            {soval::kNach, l.Code},
                                            {soval::kNaz, l.Name},
                                            {soval::kSum, l.Sum},
                                            {soval::kKved, l.Kved}}));
    return path;
  }
  // The form of a calculation of March 2024 on 05.03.2024.
  static TCalcModel March2024(const lumev10::TLumevItem& c) {
    TCalcModel m = Filled(c);
    for (std::size_t n = 0; n < 12; ++n) {
      const int month = (13 - int(n)) % 12 + 1;
      m.Rows[n].ButtonK = (month < 10 ? "0" : "") + std::to_string(month) + "." + (n < 2 ? "2024" : "2023");
    }
    m.Lines[0].EditD = "10";
    m.Lines[1].EditD = "5";
    m.Lines[2].EditD = "";
    m.Lines[2].EditSym = "";
    m.Lines[3].EditD = "3";
    m.EditItN = "10000.00";
    return m;
  }
  std::string Form(const lumev10::TLumevItem& c, const TCalcModel& m) {
    plat::SetNowForTest(plat::DateTime{2024, 3, 5, 10, 0, 0, 0, 2});
    const std::string path = Root() + "form.rtf";
    TQzFile f;
    f.Assign(path);
    f.CreateNew();
    f.OpenReadWrite();
    lumev10::Form0504425Document(f, c, m);
    f.Close();
    EXPECT_TRUE(f.Error.Ok());
    return path;
  }
  // A page's text with the layout's runs of blanks (some read back as
  // sixth-of-an-em spaces) as one.
  static std::string Squeezed(const std::string& t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
      char ch = t[i];
      if (t.compare(i, 3, "\xe2\x80\x86") == 0) ch = ' ', i += 2;
      if (ch != ' ' || out.empty() || out.back() != ' ') out += ch;
    }
    return out;
  }
  // The flat ODF text of a document; empty without LibreOffice.
  std::string ReadBack(const std::string& path) {
    const std::string soffice = FindSoffice();
    if (soffice.empty()) return {};
    TempDir dir;
    return FlatOdf(dir, soffice, path);
  }
};

TEST_F(Documents, TheNoteAsKept) {
  lumev10::TLumevItem& c = Clone(2016, 3);
  const std::string text = Note(Filled(c));
  EXPECT_EQ(text, ReadAll(std::string(QZ_SOURCE_DIR) + "/modules/Lumev10a/tests/data/Brenik1603.rtf"));
  // fixed Cyrillic escaped, values raw and each followed by CR LF
  EXPECT_EQ(text.find(S("Расчет"_cp)), std::string::npos);
  EXPECT_NE(text.find(S("ИВАНОВ И.И."_cp) + "\r\n"), std::string::npos);
  EXPECT_TRUE(text.starts_with("{\\rtf1\\ansi\\ansicpg1251"));
  EXPECT_EQ(text.back(), '}');
  module_.Retreat(c.Clone);
}

TEST_F(Documents, LibreOfficeReadsTheNote) {
  if (FindSoffice().empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Filled(c);
  m.EditFio = "A{B}\\C";
  const std::string path = NoteFile(m);
  const std::string xml = ReadBack(path);
  ASSERT_FALSE(xml.empty());
  const std::vector<std::string> rows = TableRows(xml);
  ASSERT_EQ(rows.size(), 32u);
  // months: 02.2016 first, then 12.2015 and a month without a caption
  EXPECT_EQ(rows[2], "2016|" + U(S("Февраль"_cp)) + "|10000.00|1.00||29.4||340.14");
  EXPECT_EQ(rows[3], "2015|" + U(S("Декабрь"_cp)) + "|10000.00|1.00||29.4|");
  EXPECT_EQ(rows[14], U(S("ИТОГО"_cp)) + "|120000.00|||352.80||");
  // the pay lines: three filled, the fourth empty, the fifth with the total only
  EXPECT_EQ(rows[19], "10|3401.40|210|" + U(S("Отпускные 1"_cp)) + "|||||");
  EXPECT_EQ(rows[22], "||||||||");
  EXPECT_EQ(rows[23], "||||||||6122.52");
  EXPECT_EQ(rows[25], U(S("Профсоюз"_cp)) + "|||82 " + U(S("НДФЛ"_cp)) + "|||" + U(S("всего"_cp)));
  EXPECT_EQ(rows[26], "61.23|||796|||857.23|5265.29");
  EXPECT_NE(xml.find("A{B}\\C"), std::string::npos);
  EXPECT_NE(xml.find(U(AmountInWords(5265.29L))), std::string::npos);

  TempDir dir;
  const auto pages = PdfPages(dir, FindSoffice(), path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].first, 595.3, 1);
  EXPECT_NEAR(pages[0].second, 841.9, 1);
  module_.Retreat(c.Clone);
}

TEST_F(Documents, TheNoteButtonWritesTheMonthsFileForThePrintProgram) {
  TempDir tools;
  Recorder(tools, "viewer");
  lumev10::TLumevItem& c = Clone(2016, 3);
  c.PrnApp = tools / "viewer";
  lumev10::TFormMainJob card(nullptr, c);
  Printable(card, Filled(c));
  Clicked(card, "  click BButtonRTF\n");
  const std::string name = Data() + "Brenik1603.rtf";
  EXPECT_EQ(Seen(tools), name + "\n");
  EXPECT_FALSE(std::filesystem::exists(Data() + "2016/Brenik1603.rtf"));
  EXPECT_NE(ReadAll(name).find(S("ИВАНОВ И.И."_cp)), std::string::npos);
  // a second print of the month writes over the file
  std::filesystem::remove(tools / "seen.txt");
  card.Model.EditFio = S("ПЕТРОВ П.П."_cp);
  card.FromModel();
  Clicked(card, "  click BButtonRTF\n");
  EXPECT_EQ(Seen(tools), name + "\n");
  EXPECT_EQ(ReadAll(name).find(S("ИВАНОВ И.И."_cp)), std::string::npos);
  EXPECT_NE(ReadAll(name).find(S("ПЕТРОВ П.П."_cp)), std::string::npos);
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

TEST_F(Documents, ANoteThatCannotBeMadeIsToldAndNothingStarts) {
  TempDir tools;
  Recorder(tools, "viewer");
  lumev10::TLumevItem& c = Clone(2016, 3);
  c.PrnApp = tools / "viewer";
  c.PathData = Root() + "missing/";
  lumev10::TFormMainJob card(nullptr, c);
  Printable(card, Filled(c));
  Clicked(card, "  click BButtonRTF\n");
  EXPECT_EQ(said_.Take(), std::vector<std::string>{Said("Внимание!"_cp, S("\rОшибка создания файла:\r"_cp) + Root() +
                                                                            "missing/Brenik1603.rtf\r")});
  EXPECT_TRUE(NothingSeen(tools));
  module_.Retreat(c.Clone);
}

TEST_F(Documents, AFailedCheckPrintsNothing) {
  lumev10::TLumevItem& c = Clone(2016, 3);
  lumev10::TFormMainJob card(nullptr, c);
  TCalcModel m = Filled(c);
  m.Rows[4].Edit = "0";
  Printable(card, m);
  Clicked(card, "  click BButtonRTF\n  click BitBtn1\n");
  const std::string sum = Said("Внимание!"_cp, "\rВ поле \"Сумма\" должно быть значение!\r\r"_cp);
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 3u) << ::testing::PrintToString(said);
  EXPECT_EQ(said[0], sum);
  EXPECT_NE(said[1].find(S("В Н И М А Н И Е !"_cp)), std::string::npos);
  EXPECT_EQ(said[2], sum);
  EXPECT_FALSE(std::filesystem::exists(Data() + "Brenik1603.rtf"));
  EXPECT_FALSE(std::filesystem::exists(Data() + "Brenik_F1603.rtf"));
  EXPECT_TRUE(card.BitBtn1->Enabled());
  EXPECT_FALSE(card.LabelProgress->Visible());
  module_.Retreat(c.Clone);
}

// The deduction columns and the month's salary from one totals file, the
// person K7 and the calculation 5.
TEST_F(Documents, TheTotalsLinesInTheColumns) {
  struct Case {
    std::string name;
    std::vector<TLine> lines;
    std::string salary;
    std::array<std::string, 3> tax, taxSum;
    std::array<std::string, 4> other, otherSum;
    std::string total;
  };
  const std::string x = "X", mark = S("ОТ_5"_cp), ndfl = S("НДФЛ"_cp);
  const std::vector<Case> cases = {
      {"example",
       {{"K7", "820", ndfl, "1300", ""},
        {"K7", "6101", S("Профсоюз"_cp), "100.5", ""},
        {"K7", "820", ndfl, "200", ""},
        {"K7", "2100", "", "5000.00", ""}},
       "5000.00",
       {S("820-НДФЛ"_cp), x, x},
       {"1500.00", x, x},
       {S("6101-Профсоюз"_cp), x, x, x},
       {"100.5", x, x, x},
       "1600.50"},
      {"a fourth tax caption joins the third",
       {{"K7", "820", "a", "1", ""},
        {"K7", "930", "b", "2", ""},
        {"K7", "950", "c", "3", ""},
        {"K7", "821", "d", "4", ""}},
       "0.00",
       {"820-a", "930-b", "950-c 821-d"},
       {"1", "2", "7.00"},
       {x, x, x, x},
       {x, x, x, x},
       "10.00"},
      {"other column 4 joins even its own caption",
       {{"K7", "6101", "a", "1", ""},
        {"K7", "6102", "b", "2", ""},
        {"K7", "6103", "c", "3", ""},
        {"K7", "6104", "d", "4", ""},
        {"K7", "6104", "d", "5", ""},
        {"K7", "6101", "a", "1", ""}},
       "0.00",
       {x, x, x},
       {x, x, x},
       {"6101-a", "6102-b", "6103-c", "6104-d 6104-d"},
       {"2.00", "2", "3", "9.00"},
       "16.00"},
      {"another person, this calculation and codes of 5 are left out",
       {{"K8", "6101", "a", "1", ""},
        {"K8", "2100", "", "7", ""},
        {"K7", "6101", "a", "1", mark},
        {"K7", "2100", "", "7", mark},
        {"K7", "5101", "a", "1", ""},
        {"K7", " ", "", "9", ""}},
       "0.00",
       {x, x, x},
       {x, x, x},
       {x, x, x, x},
       {x, x, x, x},
       x},
      {"a letter code is salary",
       {{"K7", S("Б1"_cp), "", "50", ""}, {"K7", "4100", "", "0.5", ""}},
       "50.50",
       {x, x, x},
       {x, x, x},
       {x, x, x, x},
       {x, x, x, x},
       x},
  };
  lumev10::TLumevItem& c = Clone(2016, 3);
  TCalcModel m = Filled(c);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::string totals = TotalsOf(2016, 3, k.lines);
    EXPECT_EQ(lumev10::Zaplata(totals, m), k.salary);
    lumev10::TDeductionColumns d;
    lumev10::Zplt_Ud(totals, m, d);
    EXPECT_EQ(d.TaxCaption, k.tax);
    EXPECT_EQ(d.TaxAmount, k.taxSum);
    EXPECT_EQ(d.OtherCaption, k.other);
    EXPECT_EQ(d.OtherAmount, k.otherSum);
    EXPECT_EQ(d.Total, k.total);
    std::filesystem::remove(totals);
  }
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

TEST_F(Documents, TheFormReadBack) {
  if (FindSoffice().empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  Settings();
  Department(2024, 3);
  lumev10::TLumevItem& c = Clone(2024, 3);
  TotalsOf(2024, 3,
           {{"K7", "820", S("НДФЛ"_cp), "1300", ""},
            {"K7", "6101", S("Профсоюз"_cp), "100.5", ""},
            {"K7", "820", S("НДФЛ"_cp), "200", ""},
            {"K7", "2100", "", "5000.00", ""},
            {"K7", "2100", "", "6122.52", S("ОТ_5"_cp)}});
  TCalcModel m = March2024(c);
  m.EditFio = "A{B}\\C";
  const std::string path = Form(c, m);
  EXPECT_TRUE(said_.Take().empty());
  const std::string text = ReadAll(path);
  EXPECT_EQ(text.find(S("Дата"_cp)), std::string::npos);  // fixed texts escaped
  EXPECT_NE(text.find("\\pgwsxn16838\\pghsxn11906"), std::string::npos);
  const std::string xml = ReadBack(path);
  ASSERT_FALSE(xml.empty());
  const std::vector<std::string> pages = PageTexts(xml);
  ASSERT_EQ(pages.size(), 2u);  // sheet 2 follows sheet 1; sheet 3 begins a page
  EXPECT_TRUE(pages[1].starts_with(U(S("Форма 0504425 с.3"_cp)))) << pages[1].substr(0, 80);
  const std::string& sheets12 = pages[0];
  const auto has = [&](const std::string& page, const std::string& part) {
    EXPECT_NE(Squeezed(page).find(U(part)), std::string::npos) << U(part) << "\n" << page;
  };
  has(sheets12, S("от «05»Марта 2024 года"_cp));
  has(sheets12, S("Учреждение|ООО Ромашка|"_cp));
  has(sheets12, S("Структурное подразделение|Бухгалтерия|Форма по ОКУП|0504425|"_cp));
  has(sheets12, S("|Дата|05.03.2024|"_cp));
  has(sheets12, S("Фамилия, имя, отчество|A{B}\\C|"_cp));
  has(sheets12, S("Основание|Приказ 12-K|Глава по БК||"_cp));
  has(sheets12, S("|Табельный номер|7|"_cp));
  has(sheets12, S("Отпуск предоставлен за период с||01.02.2015|по|31.01.2016|Количество расчетных дней|"_cp));
  // 10 + 5 + empty under "Всего"; line 09 counts line 4's 3 days as well
  has(sheets12, S("Отпуск предоставляется (увольняется) с||15.03.2016|по|01.04.2016|10|5||15|"_cp));
  has(sheets12, S("Год|2024|2024|2023|"_cp));
  has(sheets12, S("Месяц|Февраль|Январь|Декабрь|"_cp));
  has(sheets12, S("Количество дней|31 (29.4)|"_cp));
  has(sheets12, S("|372.00 (352.80)|"_cp));
  has(sheets12, S("Сумма - всего|10000.00|"_cp));
  has(sheets12, S("|Сидорова С.С.|"_cp));
  has(sheets12, S("(расшифровка подпист)"_cp));
  has(sheets12, S("\n« » год Форма 0504425 с.2"_cp));  // the date to fill in by hand
  has(sheets12, S("Форма 0504425 с.2"_cp));
  has(sheets12, S("Итого за расчетные месяцы|04|352.80|120000.00|||||120000.00|"_cp));
  has(sheets12, S("Средний заработок: месячный|05|Х|10000.00|Х||Х||10000.00|"_cp));
  has(sheets12, S("дневной|06|Х|340.14|Х||Х||340.14|"_cp));
  has(sheets12, S("Сумма за отпуск за текущий месяц (Март)|07|10|3401.40|||||3401.40|"_cp));
  has(sheets12, S("Сумма за отпуск за будущий Месяц (Апрель Май )|08|5 3|1700.70 |||||1700.70|"_cp));
  has(sheets12, S("Итого за отпуск|09|18|10000.00|||||10000.00|"_cp));
  has(sheets12, S("Зарплата за текущий месяц (Март)|10|X|5000.00|||||5000.00|"_cp));
  has(sheets12, S("Всего начислено (сумма строк 09 и 10)|11|X|15000.00|||||15000.00|"_cp));
  const std::string& sheet3 = pages[1];
  has(sheet3, S("820-НДФЛ|X|X|6101-Профсоюз|X|X|X|"_cp));
  has(sheet3, S("Удержания|01|1500.00|X|X|100.5|X|X|X|X|1600.50|"_cp));
  has(sheet3, S("К выплате 13399 руб. 50 коп. по платежной ведомости"_cp));
  has(sheet3,
      S("Исполнитель|Бухгалтер-расчетчик||||Сидорова С.С.||Проверил руководитель группы учета|||Кузнецова К.К.|"_cp));

  TempDir dir;
  const auto sizes = PdfPages(dir, FindSoffice(), path);
  ASSERT_GE(sizes.size(), 2u);
  for (const auto& [w, h] : sizes) {
    EXPECT_NEAR(w, 841.9, 1);
    EXPECT_NEAR(h, 595.3, 1);
  }
  module_.Retreat(c.Clone);
}

// Without the month's totals file: the open's message answered "Отмена"
// for the deductions, every deduction cell "X", the amount due the pay;
// deductions above the accruals give a negative amount; a vacation within
// one month leaves the later months' line empty.
TEST_F(Documents, TheFormWithoutTotalsAndWithAnAmountBelowZero) {
  if (FindSoffice().empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  Settings();
  Department(2024, 3);
  lumev10::TLumevItem& c = Clone(2024, 3);
  const std::string path = Form(c, March2024(c));
  const std::vector<std::string> said = said_.Take();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("Soval03"), std::string::npos) << said[0];
  std::string xml = ReadBack(path);
  ASSERT_FALSE(xml.empty());
  std::vector<std::string> pages = PageTexts(xml);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[0].find(U(S("Зарплата за текущий месяц (Март)|10|X|||||||\n"_cp))), std::string::npos);
  EXPECT_NE(pages[0].find(U(S("(сумма строк 09 и 10)|11|X|10000.00|||||10000.00|"_cp))), std::string::npos);
  EXPECT_NE(pages[1].find(U(S("Удержания|01|X|X|X|X|X|X|X|X|X|"_cp))), std::string::npos);
  EXPECT_NE(pages[1].find(U(S("К выплате 10000 руб. 00 коп."_cp))), std::string::npos);

  TotalsOf(2024, 3, {{"K7", "6101", "a", "12000.5", ""}});
  xml = ReadBack(Form(c, March2024(c)));
  pages = PageTexts(xml);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(pages[1].find(U(S("К выплате -2000 руб. 50 коп."_cp))), std::string::npos) << pages[1];

  // a vacation within one month: line 08 without days or pay, line 09 the first line's days
  TCalcModel one = March2024(c);
  for (std::size_t i = 1; i < one.Lines.size(); ++i) one.Lines[i] = {};
  pages = PageTexts(ReadBack(Form(c, one)));
  ASSERT_EQ(pages.size(), 2u);
  const std::string sheets = Squeezed(pages[0]);
  EXPECT_NE(sheets.find(U(S("Сумма за отпуск за будущий Месяц ( )|08|"_cp))), std::string::npos) << sheets;
  EXPECT_NE(sheets.find("||0.00|\n"), std::string::npos) << sheets;
  EXPECT_NE(sheets.find(U(S("Итого за отпуск|09|10|10000.00|"_cp))), std::string::npos) << sheets;
  EXPECT_NE(sheets.find(U(S("по|01.04.2016|10|||10|"_cp))), std::string::npos) << sheets;
  EXPECT_TRUE(said_.Take().empty());
  module_.Retreat(c.Clone);
}

TEST_F(Documents, TheFormButtonWarnsThenOpensTheDocument) {
  TempDir tools;
  Recorder(tools, "xdg-open");
  Settings();
  Department(2024, 3);
  lumev10::TLumevItem& c = Clone(2024, 3);
  c.PrnApp = "/nonexistent/viewer";  // the print program is not the form's opener
  TotalsOf(2024, 3, {});
  lumev10::TFormMainJob card(nullptr, c);
  Printable(card, March2024(c));
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (tools.path() + ":" + path).c_str(), 1);
  plat::SetNowForTest(plat::DateTime{2024, 3, 5, 10, 0, 0, 0, 2});
  Clicked(card, "  click BitBtn1\n");
  setenv("PATH", path.c_str(), 1);
  const std::string name = Data() + "Brenik_F2403.rtf";
  EXPECT_EQ(Seen(tools), name + "\n");
  EXPECT_EQ(
      said_.Take(),
      std::vector<std::string>{Said(
          "В Н И М А Н И Е !"_cp,
          "\rДля правильного формирования\r\"Засписки-Расчета\"\rдолжна быть расчитана зарплата этого человека.\r"_cp)});
  EXPECT_TRUE(card.BitBtn1->Enabled());
  EXPECT_FALSE(card.LabelProgress->Visible());
  EXPECT_EQ(card.LabelProgress->Caption(), "");
  module_.Retreat(c.Clone);
}

}  // namespace
