// The register of benefit data on small sheet, personnel and settings
// files: the rows of each reason, the edge cases of the element table, the
// file name, every register checked by xmllint against the project's schema
// of it, the saved bytes; the register dialog's lists and its window.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "library/base/QzDate.h"
#include "library/tests/coded_files.h"
#include "modules/Brenik16a/Main.h"
#include "modules/Brenik16a/MainXml.h"
#include "modules/Brenik16a/PrnXml.h"
#include "modules/Brenik16a/tests/benefit_host.h"
#include "modules/common/settings/IniDUse.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"

namespace {

using namespace qztest;
namespace ui = plat::ui;

using Elements = std::vector<std::pair<std::string, std::string>>;

// The ROW elements of the lines: name and value (entities as written).
std::vector<Elements> Rows(const plat::StringList& lines) {
  std::vector<Elements> rows;
  for (int i = 0; i < lines.Count(); ++i) {
    // Matching goes by exact indentation: two blanks and <ROW> open a row, four blanks and a
    // bracket make an element, and the declaration, the ROWSET line and closing tags fall through.
    // An element line before the first row is dropped, because back() needs a row to exist.
    const std::string& l = lines[i];
    if (l == "  <ROW>") rows.emplace_back();
    else if (l.rfind("    <", 0) == 0 && !rows.empty()) {
      // For "    <SNILS>123</SNILS>" the name starts at 5, the closing bracket is at 10 and "</"
      // at 14, so the name is 5 characters long and the value is the 14 - 10 - 1 = 3 characters
      // from 11.
      const std::size_t close = l.find('>');
      const std::string name = l.substr(5, close - 5);
      const std::size_t end = l.rfind("</");
      rows.back().emplace_back(name, l.substr(close + 1, end - close - 1));
    }
  }
  return rows;
}

std::string Value(const Elements& row, const std::string& name) {
  for (const auto& [n, v] : row)
    if (n == name) return v;
  return "<none>";
}
// Adds one for each match, so an element written twice shows up here, where Value would just
// return the first of them.
int Count(const Elements& row, const std::string& name) {
  int n = 0;
  for (const auto& e : row) n += e.first == name;
  return n;
}

::testing::AssertionResult Validates(const std::string& file) {
  std::string out;
  // xmllint prints its verdict on the error stream while popen reads standard output, hence the
  // 2>&1. The single quotes keep a path with blanks in one piece.
  FILE* p = popen(("xmllint --noout --schema '" + std::string(QZ_REGISTER_XSD) + "' '" + file + "' 2>&1").c_str(), "r");
  // A null here means that the pipe or the shell process could not be made. Without xmllint
  // installed the shell still starts, and the failure arrives below as its message in `out` with a
  // non-zero status.
  if (!p) return ::testing::AssertionFailure() << "no xmllint";
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose stands first in the condition so that the process is waited for whatever the output
  // says. Success needs both a zero status and the word "validates"; otherwise the collected
  // output becomes the failure text.
  if (pclose(p) == 0 && out.find("validates") != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << out;
}

// Fixture that writes the input files to disk, runs the generator on them and checks the result
// against the schema. Settings, Sheets and Persons have to be called before the run that is to see
// them, because the generator is handed file names, not data. A test that skips one of them runs
// without that file's content.
class Register : public BrenikFixture {
 protected:
  Register() : c_(Clone(2016, 3)) {}

  // The registration number goes both into the header's EMPL_REG_NO and into the register's file
  // name. The employer's name holds quotes and an ampersand on purpose, so that escaping can be
  // seen in EMPLOYER. КТЛ and ТЛФ are joined by the header into "(495) 1234567".
  void Settings(const std::string& regNo = "1234567890") {
    TDatabaseIni ini;
    ini.SetFileName(c_.FileIniD);
    ini.Load();
    for (auto [code, value] :
         std::initializer_list<std::pair<std::string_view, std::string>>{{"ПРД"_cp, S("ООО \"Ромашка\" & Ко"_cp)},
                                                                         {"ИНН"_cp, "7700000000"},
                                                                         {"ОГРН"_cp, "1027700000000"},
                                                                         {"КПП"_cp, "770001001"},
                                                                         {"ФДР"_cp, S("Петров"_cp)},
                                                                         {"ДДР"_cp, S("Директор"_cp)},
                                                                         {"ФЗП"_cp, S("Сидорова"_cp)},
                                                                         {"КТЛ"_cp, "495"},
                                                                         {"ТЛФ"_cp, "1234567"},
                                                                         {"ПОД"_cp, "0001"},
                                                                         {"РНСХ"_cp, regNo}})
      ini.SetText(code, value);
    // A fatal assertion in a helper returns from the helper alone: the test is marked as failed
    // but goes on with its next line.
    ASSERT_TRUE(ini.Save());
  }
  // Replaces the month's sheet file. The old one is removed first so that a second call within a
  // test does not build on the records of the first; removing a file that does not exist is no
  // error.
  void Sheets(const std::vector<Fields>& records) {
    brenik16::TMainUse use;
    std::filesystem::remove(MonthlyFile(2016, 3, "HsAl"));
    MakeByUse(use, MonthlyFile(2016, 3, "HsAl"), records);
  }
  // The personnel file lies in a folder of its year, which has to exist before the file can be
  // made.
  void Persons(const std::vector<Fields>& records) {
    DraminBuild build;
    std::filesystem::create_directories(Root() + "Bestor/Data/2016");
    MakePersonnel(Root() + "Bestor/Data/2016/Main.QzB", records);
  }
  // A sheet of person K7 with register number `nom` and reason `reason`.
  static Fields Leave(const std::string& key, const std::string& nom, const std::string& reason,
                      const Fields& more = {}) {
    // Defaults of a plain sheet. КОД "K7" is the key of the card that Person() builds, which is
    // how a sheet finds its person. The three sums are chosen to differ, so the tests can tell
    // which of them went into which element.
    Fields f = {{S("К"_cp), key},
                {S("КОД"_cp), "K7"},
                {S("РеНМ"_cp), nom},
                {S("ПРЧ"_cp), reason},
                {S("ДНБ"_cp), "01.03.2016"},
                {S("ДКБ"_cp), "10.03.2016"},
                {S("ДСРХ"_cp), "11.03.2016"},
                {S("СУМ1"_cp), "100.50"},
                {S("СУМ2"_cp), "200.25"},
                {S("СУМ3"_cp), "1"},
                {S("ТБ1"_cp), "730"},
                {S("СрДн"_cp), "0.41"},
                {S("РРП"_cp), "60"},
                {S("СМФ"_cp), "300.00"},
                {S("НЧСВСЕ"_cp), "400.00"},
                {S("РеНБЛ"_cp), "123456789012"},
                {S("РеДБЛ"_cp), "01.03.2016"},
                {S("БЛКДнз"_cp), "01"}};
    // Merges `more` over the defaults: a code already there gets the new value in its old place,
    // another is appended, so no default code is doubled. It runs after key, number and reason are
    // set and can therefore override those too, as a case with {ПРЧ, "3"} does to a sheet made
    // with reason "0".
    for (auto& m : more) {
      bool replaced = false;
      for (auto& e : f)
        if (e.first == m.first) e.second = m.second, replaced = true;
      if (!replaced) f.push_back(m);
    }
    return f;
  }
  // The card that sheets with КОД "K7" refer to. Dates are written here as year, month and day
  // without separators, unlike the dd.mm.yyyy of the sheets, so they go with RegisterYmd and not
  // with RegisterDmy.
  static Fields Person() {
    return {{S("К"_cp), "K7"},
            {S("ФПФН"_cp), "123-456-789 01"},
            {S("ФИНН"_cp), "500100732259"},
            {S("ФФ"_cp), S("Иванова"_cp)},
            {S("ФИ"_cp), S("Анна"_cp)},
            {S("ФО"_cp), S("Петровна"_cp)},
            {S("ФС"_cp), "1"},
            {S("ФМ"_cp), "21"},
            {S("ФМс"_cp), "4501"},
            {S("ФМн"_cp), "123456"},
            {S("ФМд"_cp), "20010203"},
            {S("ФМв"_cp), S("ОВД"_cp)},
            {S("ФДр"_cp), "19800115"},
            {S("ФП"_cp), "2"},
            {S("РСН"_cp), S("Россия"_cp)},
            {S("РИ"_cp), "101000"},
            {S("РР"_cp), "77"},
            {S("РРН"_cp), S("Москва"_cp)},
            {S("РРС"_cp), S("г"_cp)},
            {S("РУ"_cp), "0001"},
            {S("РУН"_cp), S("Тверская"_cp)},
            {S("РУС"_cp), S("ул"_cp)},
            {S("РД"_cp), "5"},
            {S("РК"_cp), "12"}};
  }
  // Builds the run's parameters by position, so the order has to follow the members of
  // TRegisterRun. The last value is the day taken as today when `date` is empty; fixing it keeps
  // the expected file names independent of the clock.
  brenik16::TRegisterRun Run(const std::string& nom, const std::string& date = "15.03.2016",
                             const std::string& nomMax = "") {
    return {nom,         date,        nomMax, brenik16::RegisterFileBase(c_), brenik16::RegisterFilePers(c_),
            c_.FileIniD, "2016_04_01"};
  }
  // The lines of a run, checked against the schema.
  plat::StringList Lines(const brenik16::TRegisterRun& run, std::string* name = nullptr) {
    TEFFileLines out;
    std::string fileName;
    brenik16::RegisterGenerate(run, out, fileName);
    if (name) *name = fileName;
    const std::string file = Root() + "register.xml";
    std::string bytes;
    // The generated lines are in code page 1251 although their declaration says UTF-8, so they are
    // converted before xmllint sees them. The CR LF is added here because the list holds bare
    // lines.
    for (int i = 0; i < out.Lines.Count(); ++i) bytes += plat::Cp1251ToUtf8(out.Lines[i]) + "\r\n";
    // The stream is a temporary that is destroyed at the end of this statement. That flushes and
    // closes the file before xmllint opens it on the next line.
    std::ofstream(file, std::ios::binary) << bytes;
    // A non-fatal check, as a fatal one cannot be used in a function that returns a value. Every
    // test that goes through Lines thereby checks the schema as well, even where it looks at a few
    // elements only.
    EXPECT_TRUE(Validates(file));
    return out.Lines;
  }
  brenik16::TBrenikItem& c_;
};

// A date that cannot be converted gives an empty string. The fields must have their full width
// ("5.3.2016" is refused) while the separator may be a slash, and the day is checked against the
// calendar: 29 February passes in 2016 and fails in 2015.
TEST(RegisterDates, TheSheetAndPersonnelDates) {
  EXPECT_EQ(brenik16::RegisterDmy("05.03.2016"), "2016-03-05");
  EXPECT_EQ(brenik16::RegisterDmy("05/03/2016"), "2016-03-05");
  EXPECT_EQ(brenik16::RegisterDmy("29.02.2016"), "2016-02-29");
  EXPECT_EQ(brenik16::RegisterDmy("29.02.2015"), "");
  EXPECT_EQ(brenik16::RegisterDmy("5.3.2016"), "");
  EXPECT_EQ(brenik16::RegisterDmy("31.04.2016"), "");
  EXPECT_EQ(brenik16::RegisterDmy("01.13.2016"), "");
  EXPECT_EQ(brenik16::RegisterDmy("01.01.0000"), "");
  EXPECT_EQ(brenik16::RegisterDmy(""), "");
  EXPECT_EQ(brenik16::RegisterYmd("20010203"), "2001-02-03");
  EXPECT_EQ(brenik16::RegisterYmd("2001023"), "");
  EXPECT_EQ(brenik16::RegisterYmd("20010230"), "");
  // The index is the reason and the value its document type. Reasons 0 to 2 share type 1, and the
  // last three run 5, 4, 3, so the type cannot be computed from the reason by an offset. A reason
  // outside 0 to 6 gives 0.
  const int types[] = {1, 1, 1, 2, 5, 4, 3};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(brenik16::RegisterType(r), types[r]);
  EXPECT_EQ(brenik16::RegisterType(-1), 0);
  EXPECT_EQ(brenik16::RegisterType(7), 0);
}

TEST_F(Register, TheHeaderAndTheFileName) {
  Settings();
  Sheets({});
  std::string name;
  const plat::StringList lines = Lines(Run("5"), &name);
  // The name is made of E, the registration number, the date turned to year_month_day and the
  // register's number, joined by underscores.
  EXPECT_EQ(name, "E_1234567890_2016_03_15_5");
  // With no sheets the register has no rows: just the declaration, the opening ROWSET and its end.
  // The fatal check protects the indexing below.
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
  EXPECT_EQ(lines[1], "<ROWSET version=\"1.7.3\" software=\"Orvel_QzBase\" version_software=\"1.0\" author=\"" +
                          S("Петров"_cp) +
                          "\" phone=\"(495) 1234567\" email=\"\" EMPL_KPP=\"770001001\" EMPL_INN=\"7700000000\" "
                          "EMPL_OGRN=\"1027700000000\" EMPL_REG_NO=\"1234567890\">");
  EXPECT_EQ(lines[2], "</ROWSET>");
  // no settings file: every value empty, the attributes still written
  std::filesystem::remove(Data() + "Init.QzB");
  const plat::StringList bare = Lines(Run("5"), &name);
  // The empty registration number keeps its place in the name, which gives the two underscores in
  // a row.
  EXPECT_EQ(name, "E__2016_03_15_5");
  // The fixed characters around the phone number stay when both its parts are empty, so the
  // attribute reads "() " and not "".
  EXPECT_EQ(bare[1], "<ROWSET version=\"1.7.3\" software=\"Orvel_QzBase\" version_software=\"1.0\" author=\"\" "
                     "phone=\"() \" email=\"\" EMPL_KPP=\"\" EMPL_INN=\"\" EMPL_OGRN=\"\" EMPL_REG_NO=\"\">");
  // no sheet file: the declaration, the header, the end
  std::filesystem::remove(MonthlyFile(2016, 3, "HsAl"));
  EXPECT_EQ(Lines(Run("5")).Count(), 3);
  EXPECT_TRUE(Told().empty());
}

// One case of each reason: its type and the rows that go with it.
TEST_F(Register, TheRowsOfEachReason) {
  Settings();
  Persons({Person()});
  // All the cases get these fields, whatever their reason. An element listed as absent is thus
  // missing because of the reason and not for want of data.
  const Fields child = {{S("ПСДр"_cp), "01.02.2016"},
                        {S("ФМЛШ"_cp), "A"},
                        {S("ИМЛШ"_cp), "B"},
                        {S("ОМЛШ"_cp), "C"},
                        {S("ССРЖ"_cp), "I-AB"},
                        {S("НСРЖ"_cp), "1"},
                        {S("ДСРЖ"_cp), "02.02.2016"},
                        {S("ОЧРД"_cp), "2"},
                        {S("ЛИШМ"_cp), "0"},
                        {S("ПРКЗ"_cp), "9"},
                        {S("ПРКЗД"_cp), "03.02.2016"},
                        {S("ПАМА"_cp), "1"},
                        {S("ПАМАНМ"_cp), "N1"},
                        {S("ПАМАДТ"_cp), "04.02.2016"},
                        {S("РеБЕР"_cp), "E1"},
                        {S("РеДБЕР"_cp), "05.02.2016"},
                        {S("ПНУЧ"_cp), "1"}};
  // `present` names elements that must occur exactly once in the row, `absent` those that must not
  // occur. The reason "-1" has no document type, so its DOC_TYPE is expected to be written but
  // empty.
  struct Case {
    std::string reason, type;
    std::vector<std::string> present, absent;
  } cases[] = {
      {"0",
       "1",
       {"INSUR_YY", "LN_CODE", "LN_DATE", "REASON1", "FSS_PAYMENT_FLAG", "DT1", "MSE_RESULT"},
       {"AVG_SAL", "CALC_MH_PERIOD_START", "PREGN12W_FLAG", "CERT_BR", "HOLID_DT_ST", "REF_12WEEK_NO"}},
      {"1", "1", {"LN_CODE", "FSS_PAYMENT_FLAG"}, {"CERT_NO", "PREGN12W_FLAG"}},
      {"2", "1", {"LN_CODE", "FSS_PAYMENT_FLAG"}, {"CERT_NO"}},
      {"3",
       "2",
       {"LN_CODE", "PREGN12W_FLAG", "REF_12WEEK_NO", "REF_12WEEK_DT", "DT1"},
       {"FSS_PAYMENT_FLAG", "CERT_BR", "AVG_SAL"}},
      {"4",
       "5",
       {"AVG_SAL",
        "MULTPATR",
        "CALC_MH_PERIOD_START",
        "CALC_MH_PERIOD_FINISH",
        "CERT_NO",
        "CERT_DT",
        "CERT_BR",
        "CERT_SURNAME",
        "CERT_NAME",
        "CERT_PATRONIMIC",
        "CHILD_SER",
        "MH_OUT",
        "HOLID_ORD_NO",
        "HOLID_ORD_DT",
        "HOLID_DT_ST",
        "HOLID_DT_FN",
        "OTHER_CHILD_FLAG_BR",
        "OTHER_CHILD_FLAG_DT",
        "REF_NPAY_FATHER_NO",
        "REF_NPAY_FATHER_DT"},
       {"LN_CODE", "INSUR_YY", "REASON1", "DT1", "MSE_RESULT", "REF_NPAY_MOTHER_NO", "REF_12WEEK_NO",
        "FSS_PAYMENT_FLAG"}},
      {"5",
       "4",
       {"CERT_BR", "CERT_SURNAME", "CERT_NAME", "CERT_PATRONIMIC"},
       {"CERT_NO", "CERT_DT", "CHILD_SER", "MH_OUT", "HOLID_ORD_NO", "HOLID_DT_ST", "OTHER_CHILD_FLAG_BR",
        "REF_NPAY_FATHER_NO", "REF_12WEEK_NO", "LN_CODE", "AVG_SAL"}},
      {"6", "3", {"REF_12WEEK_NO", "REF_12WEEK_DT"}, {"LN_CODE", "CERT_BR", "PREGN12W_FLAG", "FSS_PAYMENT_FLAG"}},
      {"-1", "", {"BASE_AVG_SAL", "PAYMENT"}, {"LN_CODE", "CERT_BR", "REF_12WEEK_NO", "AVG_SAL", "FSS_PAYMENT_FLAG"}},
  };
  std::vector<Fields> sheets;
  // One file holds a sheet for each case. The reason serves as the key, with "9" in place of "-1",
  // which is free since the reasons end at 6. The register number "R" plus the reason lets a run
  // pick out one sheet.
  for (const Case& c : cases)
    sheets.push_back(Leave(c.reason == "-1" ? "9" : c.reason, "R" + c.reason, c.reason, child));
  Sheets(sheets);
  for (const Case& c : cases) {
    const std::vector<Elements> rows = Rows(Lines(Run("R" + c.reason)));
    // Fatal, because rows[0] is read next and an empty result would be indexed out of range.
    ASSERT_EQ(rows.size(), 1u) << c.reason;
    const Elements& row = rows[0];
    EXPECT_EQ(Value(row, "DOC_TYPE"), c.type) << c.reason;
    for (const std::string& e : c.present) EXPECT_EQ(Count(row, e), 1) << c.reason << " " << e;
    for (const std::string& e : c.absent) EXPECT_EQ(Count(row, e), 0) << c.reason << " " << e;
    // the same every time
    EXPECT_EQ(Value(row, "BATCH_NO"), "E_1234567890_2016_03_15_R" + c.reason + ":1");
    // The three sums of the sheet added up: 100.50 + 200.25 + 1 = 301.75.
    EXPECT_EQ(Value(row, "BASE_AVG_SAL"), "301.75");
    // The two years before the sheet's 2016, the earlier one first.
    EXPECT_EQ(Value(row, "YEAR1"), "2014");
    EXPECT_EQ(Value(row, "YEAR2"), "2015");
    // The sums come in the opposite order to their numbers on the sheet: СУМ2 goes with the first
    // year, 2014, and СУМ1 with the second, 2015.
    EXPECT_EQ(Value(row, "BASE_SUM1"), "200.25");
    EXPECT_EQ(Value(row, "BASE_SUM2"), "100.50");
    EXPECT_EQ(Value(row, "DOC_DT1"), "2016-03-11");
    EXPECT_EQ(Value(row, "EMPLOYER"), S("ООО &quot;Ромашка&quot; &amp; Ко"_cp));
  }
  // the month's dates of the allowance as the register writes dates
  const Elements allowance = Rows(Lines(Run("R4")))[0];
  EXPECT_EQ(Value(allowance, "CALC_MH_PERIOD_START"), "2016-03-01");
  EXPECT_EQ(Value(allowance, "CALC_MH_PERIOD_FINISH"), "2016-03-10");
  EXPECT_EQ(Value(allowance, "HOLID_DT_ST"), "2016-03-01");
  // Series and number of the certificate, "I-AB" and "1", are joined by a blank into one element.
  EXPECT_EQ(Value(allowance, "CERT_NO"), "I-AB 1");
}

TEST_F(Register, ThePersonAndTheAddress) {
  Settings();
  Persons({Person()});
  // The second sheet refers to K99, for which no card exists. The override reaches КОД because
  // Leave merges its extra fields last.
  Sheets({Leave("1", "1", "0"), Leave("2", "2", "0", {{S("КОД"_cp), "K99"}})});
  const Elements row = Rows(Lines(Run("1")))[0];
  // The hyphens and the blank of "123-456-789 01" are dropped, leaving the eleven digits.
  EXPECT_EQ(Value(row, "SNILS"), "12345678901");
  EXPECT_EQ(Value(row, "SURNAME"), S("Иванова"_cp));
  EXPECT_EQ(Value(row, "ID_NO"), "4501 123456");
  EXPECT_EQ(Value(row, "ID_DT"), "2001-02-03");
  EXPECT_EQ(Value(row, "ADDR_KLADR"), "#77000100");
  // The name comes before its kind, although an address is commonly spoken the other way round:
  // "Москва" and "г" give "Москва г".
  EXPECT_EQ(Value(row, "ADDR_A1"), S("Москва г"_cp));
  EXPECT_EQ(Value(row, "ADDR_A5"), S("Тверская ул"_cp));
  EXPECT_EQ(Count(row, "ADDR_A2"), 0);  // one blank: left out
  EXPECT_EQ(Value(row, "ADDR_HOUSE"), "5");
  EXPECT_EQ(Count(row, "ADDR_BUILDING"), 0);
  // The filled parts are joined with a comma and a blank between them. Parts that the card lacks
  // leave no empty place between commas.
  EXPECT_EQ(Value(row, "ADDR2"), S("Россия, 101000, Москва г, Тверская ул, дом 5, квартира 12"_cp));
  EXPECT_EQ(Value(row, "POST_INDEX2"), "101000");
  EXPECT_EQ(Value(row, "BIRTHDAY"), "1980-01-15");
  EXPECT_EQ(Value(row, "GENDER"), "1");

  // no card of the person: the person's rows left out, the address rows empty
  const Elements missing = Rows(Lines(Run("2")))[0];
  for (const char* e : {"SNILS", "SURNAME", "ID_NO", "ADDR_KLADR", "ADDR_A1", "POST_INDEX", "ADDR_HOUSE"})
    EXPECT_EQ(Count(missing, e), 0) << e;
  for (const char* e : {"ADDR2", "ADDR2_KLADR", "ADDR2_A1", "ADDR2_A5", "POST_INDEX2", "BIRTHDAY", "GENDER"})
    EXPECT_EQ(Value(missing, e), "") << e;
  EXPECT_EQ(Count(missing, "ADDR2_HOUSE"), 0);

  // a personnel file held by another: the library's question, then the same
  {
    // While `other` has the base open, the run cannot get at the card, and the row has to come out
    // as if there were none. The block ends the hold before the next part deletes the file.
    TQzBase other;
    other.Assign(Root() + "Bestor/Data/2016/Main.QzB");
    ASSERT_TRUE(other.BaseOpen());
    EXPECT_EQ(Value(Rows(Lines(Run("1")))[0], "GENDER"), "");
    other.BaseClose();
    // The held file is reported to the user, unlike a missing one. The final check of this test
    // expects no messages, so it counts on those of this step having been taken away here.
    EXPECT_FALSE(Told().empty());
  }

  // no personnel file: the same, asked nothing
  std::filesystem::remove(Root() + "Bestor/Data/2016/Main.QzB");
  EXPECT_EQ(Value(Rows(Lines(Run("1")))[0], "GENDER"), "");
  EXPECT_TRUE(Told().empty());
}

TEST_F(Register, TheEdgeCasesOfTheRows) {
  Settings();
  Persons({Person()});
  struct Case {
    const char* what;
    Fields more;
    std::vector<std::pair<std::string, std::string>> want;  // "<none>": not written
  } cases[] = {
      {"care code, no hospital dates",
       {{S("БЛКДнз"_cp), "09"}},
       {{"HOSPITAL_DT1", ""}, {"HOSPITAL_DT2", ""}, {"SERV1_AGE", ""}, {"SERV2_AGE", "<none>"}}},
      {"care code, second member",
       {{S("БЛКДнз"_cp), "12"}, {S("УЛТ2"_cp), "3"}, {S("УФИО2"_cp), "X"}},
       {{"SERV2_AGE", "3"}, {"SERV2_FIO", "X"}}},
      {"illness with a hospital start",
       {{S("БЛКДнз"_cp), "01"}, {S("ХСП1"_cp), "02.03.2016"}},
       {{"HOSPITAL_DT1", "2016-03-02"}, {"HOSPITAL_DT2", ""}, {"SERV1_AGE", "<none>"}}},
      {"illness without one", {{S("БЛКДнз"_cp), "01"}}, {{"HOSPITAL_DT1", "<none>"}}},
      {"maternity with a hospital start",
       {{S("ПРЧ"_cp), "3"}, {S("ХСП1"_cp), "02.03.2016"}},
       {{"HOSPITAL_DT1", "<none>"}}},
      {"code 31",
       {{S("ИНОЕнз"_cp), "31"}, {S("НВБЛ"_cp), "222"}, {S("ИНДТ"_cp), "04.03.2016"}},
       {{"NEXT_LN_CODE", "222"}, {"OTHER_STATE_DT", "<none>"}, {"MSE_RESULT", "31"}}},
      {"code 32",
       {{S("ИНОЕнз"_cp), "32"}, {S("ИНДТ"_cp), "04.03.2016"}},
       {{"OTHER_STATE_DT", "2016-03-04"}, {"NEXT_LN_CODE", "<none>"}}},
      {"code 36", {{S("ИНОЕнз"_cp), "36"}, {S("ИНДТ"_cp), "04.03.2016"}}, {{"OTHER_STATE_DT", "2016-03-04"}}},
      {"code 35",
       {{S("ИНОЕнз"_cp), "35"}, {S("ИНДТ"_cp), "04.03.2016"}},
       {{"OTHER_STATE_DT", "<none>"}, {"NEXT_LN_CODE", "<none>"}}},
      {"code 37", {{S("ИНОЕнз"_cp), "37"}}, {{"OTHER_STATE_DT", "<none>"}, {"NEXT_LN_CODE", "<none>"}}},
      {"no code, no return", {}, {{"MSE_RESULT", "0"}, {"RETURN_DATE_LPU", "<none>"}}},
      {"a return date", {{S("ВЫХРБ"_cp), "11.03.2016"}}, {{"MSE_RESULT", "<none>"}, {"RETURN_DATE_LPU", "2016-03-11"}}},
      {"a short certificate date", {{S("РеДБЛ"_cp), "5.3.2016"}}, {{"LN_DATE", ""}}},
      {"no hand-over date", {{S("ДСРХ"_cp), ""}}, {{"DOC_DT1", ""}}},
      {"a release period",
       {{S("ДНГП1"_cp), "01.03.2016"}, {S("ДКГП1"_cp), "05.03.2016"}, {S("ДКТР1"_cp), "T"}, {S("ДКФИ1"_cp), "F"}},
       {{"TREAT1_DT1", "2016-03-01"},
        {"TREAT1_DT2", "2016-03-05"},
        {"TREAT1_DOCTOR", "F"},
        {"TREAT1_DOCTOR2_ROLE", "<none>"},
        {"TREAT2_DT1", "<none>"}}},
      {"a breach",
       {{S("НЗШБ"_cp), "24"}, {S("ДТШБ"_cp), "03.03.2016"}},
       {{"HOSPITAL_BREACH_CODE", "24"}, {"HOSPITAL_BREACH_DT", "2016-03-03"}}},
      {"the employer's part",
       {{S("СМ2"_cp), "55.00"}, {S("РеНЕСТР"_cp), "1"}},
       {{"EMPL_PAYMENT", "55.00"}, {"NOT_INSUR_YY", "1"}, {"NOT_INSUR_MM", "<none>"}}},
      {"an ampersand and a bracket", {{S("БЛИ"_cp), "A&B <C>"}}, {{"LPU_NAME", "A&amp;B &lt;C&gt;"}}},
      {"a mother's certificate",
       {{S("ПРЧ"_cp), "4"}, {S("ПАМА"_cp), "2"}, {S("ПАМАНМ"_cp), "M"}},
       {{"REF_NPAY_MOTHER_NO", "M"}, {"REF_NPAY_FATHER_NO", "<none>"}, {"OTHER_CHILD_FLAG_BR", "<none>"}}},
  };
  // The outcome code decides which companion element goes along, even when the sheet has data for
  // the other. Code 31 gives NEXT_LN_CODE and no date although ИНДТ is filled, 32 and 36 give
  // OTHER_STATE_DT, 35 and 37 give neither. With no code, MSE_RESULT is "0", unless a return date
  // is there: then it is left out.
  std::vector<Fields> sheets;
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    // The sheets are numbered N1, N2 and so on in table order, so one file serves the whole table
    // and a run finds its case by number. Reason "0" is a starting value that a case may replace
    // through ПРЧ.
    sheets.push_back(Leave(std::to_string(n), "N" + std::to_string(n), "0", c.more));
  }
  Sheets(sheets);
  // Counted again from the start: both loops must go through the table in the same order, or a
  // case would be compared with another's row.
  n = 0;
  for (const Case& c : cases) {
    ++n;
    const std::vector<Elements> rows = Rows(Lines(Run("N" + std::to_string(n))));
    ASSERT_EQ(rows.size(), 1u) << c.what;
    for (const auto& [name, value] : c.want) EXPECT_EQ(Value(rows[0], name), value) << c.what << " " << name;
    // Care codes write HOSPITAL_DT1 even without dates, and illness writes it when a hospital
    // start is given. Value reads the first occurrence and would not notice a second one, so the
    // count is checked in all cases.
    EXPECT_LE(Count(rows[0], "HOSPITAL_DT1"), 1) << c.what;
  }
}

TEST_F(Register, TheCasesChosenByNumber) {
  Settings();
  Persons({Person()});
  Sheets({Leave("1", "3", "0"), Leave("2", "", "0"), Leave("3", "3", "1"), Leave("4", " 3 ", "2")});
  // two of number 3 in file order (the trimmed one too), numbered :1 :2 :3
  std::string name;
  // Sheets 1, 3 and 4 match, since " 3 " is trimmed before comparing, and the unnumbered sheet 2
  // is passed over. The suffix counts rows written, not places in the file: the third sheet gets
  // :2.
  const std::vector<Elements> three = Rows(Lines(Run("3", "15.03.2016"), &name));
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(Value(three[0], "BATCH_NO"), name + ":1");
  EXPECT_EQ(Value(three[1], "BATCH_NO"), name + ":2");
  EXPECT_EQ(Value(three[2], "BATCH_NO"), name + ":3");
  // an unknown number: no row
  EXPECT_TRUE(Rows(Lines(Run("77"))).empty());
  // no number: the unnumbered cases, NomMax + 1 and today
  const std::vector<Elements> fresh = Rows(Lines(Run("", "", "4"), &name));
  // An empty number picks the sheets without one, here sheet 2. The new register gets the highest
  // number plus one, 4 + 1 = 5, and the empty date is replaced by the run's own day, 2016_04_01.
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(name, "E_1234567890_2016_04_01_5");
  // With no highest number known the count starts from nothing, so the register becomes number 1.
  Lines(Run("", "", ""), &name);
  EXPECT_EQ(name, "E_1234567890_2016_04_01_1");
}

// The window: the lines built when shown, the saved bytes UTF-8 with the
// byte-order mark and CR LF, a name that is no plain file name refused.
TEST_F(Register, TheWindowSavesUtf8WithTheMark) {
  Settings();
  Persons({Person()});
  Sheets({Leave("1", "1", "0")});
  // Sets the clock to a day other than DateR, so that a name built from today's date instead of
  // the register's would fail the checks below.
  plat::SetNowForTest(plat::DateTime{2016, 4, 1, 10, 0, 0, 0, 5});
  brenik16::TMainXmlFile w;
  w.NomR = "1";
  w.DateR = "15.03.2016";
  w.FileBase = brenik16::RegisterFileBase(c_);
  w.FilePers = brenik16::RegisterFilePers(c_);
  w.FileIni = c_.FileIniD;
  EXPECT_TRUE(w.MemoFile->ReadOnly());
  w.ProgressReset();
  EXPECT_EQ(w.GaugeProgress->MaxValue(), 7);
  w.Generate();
  EXPECT_EQ(w.FileNameXml, "E_1234567890_2016_03_15_1");
  w.SaveFolderReset();
  // The dialog is offered the register's name with the extension added, while the folder stays
  // empty.
  EXPECT_EQ(w.SaveDialog1->FileName, "E_1234567890_2016_03_15_1.xml");
  EXPECT_EQ(w.SaveDialog1->Filter, S("(*.xml) Файлы отчетности|*.xml|(*.*) Все файлы|*.*"_cp));
  EXPECT_EQ(w.SaveDialog1->InitialDir, "");
  plat::StringList list;
  w.DoSavePrepare(list);
  const std::string bytes = list.Text();
  // The byte-order mark takes the first three bytes, so the text starts at offset 3. The
  // declaration is 55 characters and its CR LF makes 57.
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.substr(3, 57), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n");
  // "</ROWSET>" has 9 characters and CR LF two more, so the last 11 bytes show that the final line
  // is ended like the rest.
  EXPECT_EQ(bytes.substr(bytes.size() - 11), "</ROWSET>\r\n");
  // The searched text is converted as well, since the saved bytes are UTF-8 and the literal is in
  // code page 1251.
  EXPECT_NE(bytes.find(plat::Cp1251ToUtf8("<SURNAME>Иванова</SURNAME>"_cp)), std::string::npos);
  const std::string file = Root() + "saved.xml";
  std::ofstream(file, std::ios::binary) << bytes;
  EXPECT_TRUE(Validates(file));
  // Takes the fixed time back, as it would otherwise stay in force for the tests that follow in
  // this process.
  plat::SetNowForTest(std::nullopt);

  // the save button disabled while its dialog is open
  bool disabled = false;
  // The handler runs while the file dialog is open, which is the moment to look at the button. It
  // returns false, so the checks after the click also show that the button is enabled again when
  // no file is chosen.
  ui_->AnswerFile("SaveDialog1", [&](ui::FileDialog&) {
    disabled = !w.BitBtnSave->Enabled();
    return false;
  });
  w.BitBtnSaveClick(nullptr);
  EXPECT_TRUE(disabled);
  EXPECT_TRUE(w.BitBtnSave->Enabled());

  // a registration number with a folder in it: nothing saved
  w.FileNameXml = "E_12/../x_2016_03_15_1";
  // The registration number becomes part of the file name as it stands in the settings, and one
  // with "/../" in it would lead to another folder. Saving has to end in a single error message.
  w.SaveAsAsk();
  const std::vector<std::string> told = Told();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("Произошла ошибка записи файла:"_cp), std::string::npos);
}

// The saved register of one case of each reason and of none, byte for byte
// against the file in golden/ (a differing one written beside the build for
// reading).
TEST_F(Register, TheSavedRegisterOfEveryReason) {
  Settings();
  Persons({Person()});
  // Differs from the fields of the reasons test to reach other branches: ПАМА is "2", the care
  // code "09" replaces the default "01", and outcome code 31 comes with a following certificate.
  const Fields child = {{S("ПСДр"_cp), "01.02.2016"}, {S("ФМЛШ"_cp), "A"},    {S("ОЧРД"_cp), "1"},
                        {S("ПАМА"_cp), "2"},          {S("ПАМАНМ"_cp), "M1"}, {S("ПАМАДТ"_cp), "04.02.2016"},
                        {S("РеБЕР"_cp), "E1"},        {S("ПНУЧ"_cp), "0"},    {S("БЛКДнз"_cp), "09"},
                        {S("УЛТ1"_cp), "5"},          {S("УФИО1"_cp), "X Y"}, {S("ИНОЕнз"_cp), "31"},
                        {S("НВБЛ"_cp), "999"},        {S("РеСТР"_cp), "7"},   {S("РеСММ"_cp), "2"}};
  std::vector<Fields> sheets;
  // All eight sheets carry register number "2", so a single run writes them into one register. The
  // key "9" stands in for the sheet without a valid reason, as the other keys are the reasons
  // themselves.
  for (const char* reason : {"0", "1", "2", "3", "4", "5", "6", "-1"})
    sheets.push_back(Leave(reason[0] == '-' ? "9" : reason, "2", reason, child));
  Sheets(sheets);
  brenik16::TMainXmlFile w;
  w.NomR = "2";
  w.DateR = "15.03.2016";
  w.FileBase = brenik16::RegisterFileBase(c_);
  w.FilePers = brenik16::RegisterFilePers(c_);
  w.FileIni = c_.FileIniD;
  w.Generate();
  plat::StringList list;
  w.DoSavePrepare(list);
  const std::string bytes = list.Text();
  // Opened in binary so that the CR LF line ends are compared as they are. If the file cannot be
  // opened, `want` stays empty and the comparison below fails.
  std::ifstream in(std::string(QZ_SOURCE_DIR) + "/modules/Brenik16a/tests/golden/register_reasons.xml",
                   std::ios::binary);
  std::stringstream want;
  want << in.rdbuf();
  if (bytes != want.str()) {
    std::ofstream(std::string(QZ_BINARY_DIR) + "/register_reasons.actual.xml", std::ios::binary) << bytes;
    ADD_FAILURE() << "differs from golden/register_reasons.xml: see register_reasons.actual.xml in the build";
  }
  // The failure added above is not fatal, so the schema check runs after a mismatch too and tells
  // whether the differing register is at least valid.
  const std::string file = Root() + "saved.xml";
  std::ofstream(file, std::ios::binary) << bytes;
  EXPECT_TRUE(Validates(file));
}

// ---- The register dialog ----

class RegisterDialog : public Register {};

TEST_F(RegisterDialog, TheListsOfTheMonth) {
  Sheets({Leave("1", "3", "0", {{S("РеДТ"_cp), "01.03.2016"}}), Leave("2", "3", "0", {{S("РеДТ"_cp), "02.03.2016"}}),
          Leave("3", " 4 ", "0", {{S("РеДТ"_cp), " 03.03.2016 "}})});
  const brenik16::TRegisterLists l = brenik16::RegisterListsRead(brenik16::RegisterFileBase(c_));
  // The lists follow the file, with blanks trimmed and repeated numbers kept, so that equal
  // positions in Numbers and Dates belong to the same sheet.
  EXPECT_EQ(l.Numbers, (std::vector<std::string>{"3", "3", "4"}));
  EXPECT_EQ(l.Dates, (std::vector<std::string>{"01.03.2016", "02.03.2016", "03.03.2016"}));
  EXPECT_EQ(l.NomMax, "4");
  // Neither "" nor "x" is a number, so there is no highest one and NomMax stays empty. Both still
  // get their entries in Numbers.
  Sheets({Leave("1", "", "0"), Leave("2", "x", "0")});
  const brenik16::TRegisterLists none = brenik16::RegisterListsRead(brenik16::RegisterFileBase(c_));
  EXPECT_EQ(none.Numbers, (std::vector<std::string>{"", "x"}));
  EXPECT_EQ(none.NomMax, "");
  // A missing sheet file gives empty lists and, as the last check shows, no message.
  EXPECT_TRUE(brenik16::RegisterListsRead(Root() + "none.QzB").Numbers.empty());
  EXPECT_TRUE(Told().empty());
}

TEST_F(RegisterDialog, TheDialogFromTheListWindowsButton) {
  Settings();
  Sheets({Leave("1", "3", "0", {{S("РеДТ"_cp), "01.03.2016"}}), Leave("2", "3", "0", {{S("РеДТ"_cp), "02.03.2016"}}),
          Leave("3", "4", "0", {{S("РеДТ"_cp), "03.03.2016"}})});
  // the list window's stem is not HsAl: the dialog reads the HsAl file all the same
  EXPECT_EQ(c_.FileName, "Brenik");
  brenik16::TFormMain form(c_, nullptr);
  // The windows open inside one another: the list window's button opens the dialog and the
  // dialog's button the register window. Each answer therefore has to be in place before the click
  // that opens its window, and the outermost before Execute.
  int shown = 0, writers = 0;
  ui_->Answer("FormPrn", [&](ui::Form& f) {
    ++shown;
    auto& prn = static_cast<brenik16::TFormPrn&>(f);
    EXPECT_EQ(f.Caption(), S("Печать и формирование реестра"_cp));
    EXPECT_EQ(f.ClientWidth(), 403);
    EXPECT_EQ(f.ClientHeight(), 188);
    EXPECT_FALSE(prn.BitBtnRtf->Enabled());
    EXPECT_EQ(prn.ComboBoxNomR->Items().Count(), 3);
    EXPECT_EQ(prn.ComboBoxNomR->Text(), "3");
    EXPECT_EQ(prn.ComboBoxDateR->Text(), "01.03.2016");
    EXPECT_EQ(prn.NomMax, "4");
    // The boxes are tied by position, not by text. Choosing the third number brings the third
    // date; choosing the second date then brings number entry 1, although the same text "3" also
    // stands at entry 0. The change handlers are called here by hand after the index is set.
    prn.ComboBoxNomR->SetItemIndex(2);
    prn.ComboBoxNomRChange();
    EXPECT_EQ(prn.ComboBoxDateR->Text(), "03.03.2016");
    prn.ComboBoxDateR->SetItemIndex(1);
    prn.ComboBoxDateRChange();
    EXPECT_EQ(prn.ComboBoxNomR->ItemIndex(), 1);
    ui_->Answer("MainXmlFile", [&](ui::Form& w) {
      ++writers;
      auto& x = static_cast<brenik16::TMainXmlFile&>(w);
      EXPECT_FALSE(prn.BitBtnCheck->Enabled());
      EXPECT_EQ(x.NomR, "3");
      EXPECT_EQ(x.DateR, "02.03.2016");
      EXPECT_EQ(x.NomMax, "4");
      EXPECT_EQ(x.CloneNo, c_.Clone);
      x.Generate();
      // Two rows come out although the chosen date belongs to one sheet: sheets are picked by
      // number, and both of number 3 go into the register.
      EXPECT_EQ(Rows(x.Lines).size(), 2u);
      ui::Click(x.BitBtnCancel);
    });
    ui::Click(prn.BitBtnCheck);
    // Reached after the register window has closed, so the button that was disabled while it was
    // open has to be usable again.
    EXPECT_TRUE(prn.BitBtnCheck->Enabled());
    ui::Click(prn.BitBtnCancel);
  });
  ui_->Answer("FormMain", [&](ui::Form& f) {
    ui::Click(ui::FindControl(f, "BitBtnRtf"));
    ui::Click(ui::FindControl(f, "BitBtnCancel"));
  });
  form.Execute(true, true, true);
  // The expectations above sit in handlers that run when their window opens. Without these counts
  // a window that did not open would let the test pass unchecked.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(writers, 1);
}

TEST_F(RegisterDialog, AnUnnumberedFirstSheetLeavesTheBoxEmpty) {
  Sheets({Leave("1", "", "0"), Leave("2", "2", "0")});
  // The box starts on the first sheet's number even when that is empty, while NomMax still finds
  // the 2 of the second sheet.
  ui_->Answer("FormPrn", [&](ui::Form& f) {
    auto& prn = static_cast<brenik16::TFormPrn&>(f);
    EXPECT_EQ(prn.ComboBoxNomR->Text(), "");
    EXPECT_EQ(prn.NomMax, "2");
    ui::Click(prn.BitBtnCancel);
  });
  brenik16::RegisterDialogRun(c_);
}

}  // namespace
