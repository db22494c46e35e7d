// The bank's files of a bank statement from plain input, each read back by an
// independent reader: the fixed-width files byte for byte against files made
// in code page 866 by hand, the dBase list by Debian's dbfread, the card lists
// by xmllint against a schema of their elements, the registers by LibreOffice.
#include "modules/Vesto08a/Bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "library/base/QzAsk.h"
#include "library/tests/dbf_fixture.h"
#include "library/tests/print_readback.h"
#include "modules/Vesto08a/Spis.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/system.h"
#include "platform/tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using qztest::TempDir;
using vesto::TBankHeader;
using vesto::TBankList;
using vesto::TBankRow;

// Texts as the outside tools give them back: UTF-8.
std::string U(std::string_view cp) { return plat::Cp1251ToUtf8(cp); }

const std::string kFixtures = QZ_VESTO_FIXTURES "/bank/";

// Binary mode keeps every byte, line ends included, so two files can be compared byte for byte. A
// file that cannot be opened reads as an empty string, the same as a file of zero length.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Used for failure messages: the texts of the tests are in code page 1251 and would be unreadable
// on a UTF-8 console.
std::string Utf8(const std::string& cp1251) { return plat::Cp1251ToUtf8(cp1251); }

// One statement shared by all the tests, so its values come back in their expected texts: bank
// 7001 and number 5 give f7001005.dbf, bank 7001 and contract 15 give 700115. The blanks around 15
// are there to be trimmed, and the braces in the bank's name are special characters in RTF.
TBankHeader Header() {
  TBankHeader h;
  h.Number = "5";
  h.Date = "09.04.2019";
  h.PayOrder = "77";
  h.PayOrderDate = "08.04.2019";
  const std::pair<std::string_view, std::string_view> firm[] = {{"ПРД"_cp, "ООО Ромашка и партнёры №1 и компания"_cp},
                                                                {"НД1"_cp, " 15 "},
                                                                {"НД2"_cp, "01.02.2018"},
                                                                {"НМБК"_cp, "7001"},
                                                                {"НФБ"_cp, "0042"},
                                                                {"НЗБН"_cp, "Отделение {Южное}"_cp},
                                                                {"ВАЛ"_cp, "RUB"},
                                                                {"ОГРН"_cp, "1027700000000"},
                                                                {"РСО"_cp, "40702810000000000009"},
                                                                {"ИНН"_cp, "7701000001"},
                                                                {"КПП"_cp, "770101001"},
                                                                {"РД1"_cp, "12"},
                                                                {"РД2"_cp, "09.04.2019"},
                                                                {"ИНФ"_cp, "Зарплата за март"_cp},
                                                                {"ДДР"_cp, "Директор"_cp},
                                                                {"ФДР"_cp, "Петров П.П."_cp},
                                                                {"ДБХ"_cp, "Главный бухгалтер"_cp},
                                                                {"ФБХ"_cp, "Сидорова С.С."_cp},
                                                                {"БНИНН"_cp, "7707083893"},
                                                                {"БННС"_cp, "30101810400000000225"}};
  for (const auto& [code, value] : firm) h.Firm[std::string(code)] = std::string(value);
  return h;
}

// The total agrees with the rows: 1234567 + 100.50 + 5.00 = 1234672.50. The first amount has no
// decimals, which shows whether a writer passes amounts on as they were given. Change a row and
// the total, the fixture files and the expected texts have to follow.
TBankList ThreeRows() {
  return {{{"K1", "1", S("ИВАНОВ"_cp), "40817810000000000001", "1234567"},
           {"K2", "2", S("ЁЛКИН ПЁТР СЕМЁНОВИЧ"_cp), "40817810000000000002", "100.50"},
           {"K3", "3", S("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭ ОЛЕГ"_cp), "40817810000000000003", "5.00"}},
          "3",
          "1234672.50"};
}

// A list of n rows of 10.00 each (amounts k.00 when ascending).
TBankList Rows(int n, bool ascending = false) {
  TBankList list;
  long total = 0;
  for (int k = 1; k <= n; ++k) {
    // Ascending amounts make the sum of a run of rows tell which rows are in it: 1 to 20 give 210,
    // while 21 to 23 give 66. With equal amounts a row swapped between sheets would go unseen.
    const long amount = ascending ? k : 10;
    total += amount;
    list.Rows.push_back({"K" + std::to_string(k), std::to_string(k), S("ЛИЦО"_cp) + std::to_string(k),
                         "408" + std::to_string(k), std::to_string(amount) + ".00"});
  }
  list.Count = std::to_string(n);
  list.Total = std::to_string(total) + ".00";
  return list;
}

TEST(BankNames, SplitAndFileNames) {
  struct Case {
    std::string_view name, surname, first, rest;
  } cases[] = {
      {"ИВАНОВ"_cp, "ИВАНОВ"_cp, "", ""},
      {"ИВАНОВ ИВАН"_cp, "ИВАНОВ"_cp, "ИВАН"_cp, ""},
      {"ИВАНОВ ИВАН ИВАНОВИЧ"_cp, "ИВАНОВ"_cp, "ИВАН"_cp, "ИВАНОВИЧ"_cp},
      {"ДЕ ЛА КРУС МАРИЯ"_cp, "ДЕ"_cp, "ЛА"_cp, "КРУС МАРИЯ"_cp},
  };
  // The first word is the surname, the second the first name, and everything after them stays
  // together as the rest. A surname of several words is therefore cut: "ДЕ ЛА КРУС МАРИЯ" gives
  // ДЕ, ЛА and "КРУС МАРИЯ". Missing parts come back empty.
  for (const Case& c : cases) {
    const vesto::TNameParts p = vesto::NameSplit(c.name);
    EXPECT_EQ(p.Surname, c.surname) << Utf8(std::string(c.name));
    EXPECT_EQ(p.First, c.first) << Utf8(std::string(c.name));
    EXPECT_EQ(p.Rest, c.rest) << Utf8(std::string(c.name));
  }

  TBankHeader h = Header();
  // The name is f, four characters of the trimmed bank number and three of the statement number.
  // Of 12345 the first four are kept and of 1234 the last three, giving f1234234; a short number
  // such as 5 is filled with zeros to 005.
  h.Firm[S("НМБК"_cp)] = " 12345 ";
  h.Number = "1234";
  EXPECT_EQ(vesto::BankDbfName(h), "f1234234.dbf");
  h.Firm[S("НМБК"_cp)] = "1234";
  h.Number = "5";
  EXPECT_EQ(vesto::BankListName(h, ".xml"), "f1234005.xml");
  // Both files share the stem, bank number 7001 followed by the trimmed contract number 15, and
  // differ in the letter of the extension, which ends in the day of the month, 09.
  const vesto::TBankFixedNames fixed = vesto::BankFixedNames(Header(), plat::DateTime{2019, 4, 9, 10, 0, 0, 0, 2});
  EXPECT_EQ(fixed.Header, "700115.k09");
  EXPECT_EQ(fixed.Data, "700115.s09");
  // Names made of settings are one plain file name or none.
  h.Number = "../5";
  // A slash in any part would turn the name into a path to another folder, so the answer is an
  // empty name, which callers have to treat as a failure.
  EXPECT_EQ(vesto::BankListName(h, ".csv"), "");
  h.Firm[S("НМБК"_cp)] = "12/4";
  EXPECT_EQ(vesto::BankDbfName(h), "");
  h.Firm[S("НД1"_cp)] = "/x";
  EXPECT_EQ(vesto::BankFixedNames(h, plat::DateTime{2019, 4, 9}).Header, "");
}

TEST(BankFixed, FilesByteForByte) {
  TempDir dir;
  const plat::DateTime ninth{2019, 4, 9, 10, 0, 0, 0, 2};
  ASSERT_EQ(vesto::BankFixedWrite(dir.path() + "/", Header(), ThreeRows(), ninth), vesto::TBankFixedResult::Made);
  EXPECT_EQ(ReadAll(dir / "700115.k09"), ReadAll(kFixtures + "700115.k09"));
  EXPECT_EQ(ReadAll(dir / "700115.s09"), ReadAll(kFixtures + "700115.s09"));

  // A list without rows still makes both files, the data file with zero bytes. ReadAll cannot tell
  // an empty file from a missing one, so the data file is checked through the file system.
  TempDir empty;
  ASSERT_EQ(vesto::BankFixedWrite(empty.path() + "/", Header(), {{}, "0", "0.00"}, ninth),
            vesto::TBankFixedResult::Made);
  EXPECT_EQ(ReadAll(empty / "700115.k09"), ReadAll(kFixtures + "empty.k09"));
  EXPECT_TRUE(fs::exists(empty / "700115.s09"));
  EXPECT_EQ(fs::file_size(empty / "700115.s09"), 0u);
}

TEST(BankFixed, FailingDataFileTakesTheHeaderWithIt) {
  TempDir dir;
  fs::create_directory(dir / "700115.s09");  // a folder is never replaced by a file
  EXPECT_EQ(vesto::BankFixedWrite(dir.path() + "/", Header(), ThreeRows(), plat::DateTime{2019, 4, 9}),
            vesto::TBankFixedResult::DataFailed);
  // The two files are delivered as a pair or not at all: a header must not stay behind without the
  // data it describes.
  EXPECT_FALSE(fs::exists(dir / "700115.k09"));

  TempDir none;
  EXPECT_EQ(vesto::BankFixedWrite(none.path() + "/missing/", Header(), ThreeRows(), plat::DateTime{2019, 4, 9}),
            vesto::TBankFixedResult::HeaderFailed);
  // A slash in the contract number leaves no valid file name, and that is reported as a failure of
  // the header, the first file of the pair.
  TBankHeader bad = Header();
  bad.Firm[S("НД1"_cp)] = "1/5";
  EXPECT_EQ(vesto::BankFixedWrite(none.path() + "/", bad, ThreeRows(), plat::DateTime{2019, 4, 9}),
            vesto::TBankFixedResult::HeaderFailed);
  // Covers both attempts above: the missing folder was not created, and the unusable name left no
  // file either.
  EXPECT_TRUE(fs::is_empty(none.path()));
}

// ---- the dBase list ----

constexpr const char* kPython = "/usr/bin/python3";

bool HasDbfread() {
  // Importing the module is the whole check. The exit code counts only if the interpreter was
  // started, so a machine without Python and one without the module both answer false.
  const auto r = plat::StartProgram(kPython, {"-c", "import dbfread"}, true);
  return r.started && r.exitCode == 0;
}

// The live records as "A|B|...|G" lines (UTF-8) after the line "count N".
std::vector<std::string> DbfRead(const TempDir& dir, const std::string& file) {
  // A field the table does not have is printed as "-", which keeps it apart from a field that is
  // there but empty. The answer goes through a file written as UTF-8, so the console's encoding
  // plays no part.
  const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp866', char_decode_errors='strict')
with open(sys.argv[2], 'w', encoding='utf-8') as out:
    out.write('count %d\n' % len(t))
    for r in t:
        out.write('|'.join(r.get(k, '-') for k in 'ABCDEFG') + '\n')
)";
  // With -c, the arguments after the script start at sys.argv[1]: first the table to read, then
  // the text file for the answer.
  plat::StartProgram(kPython, {"-c", script, file, dir / "dbf.txt"}, true);
  std::vector<std::string> lines;
  std::stringstream ss(dir.Read("dbf.txt"));
  for (std::string line; std::getline(ss, line);) lines.push_back(line);
  return lines;
}

qztest::DbfFile Template(std::string_view fields = "ABCDEFG", int records = 0) {
  qztest::DbfFile t;
  // B is wider than the rest because the firm's name with its ОГРН takes 50 characters there, more
  // than the 40 of an ordinary field.
  for (char c : fields) t.fields.push_back({std::string(1, c), 'C', c == 'B' ? 80 : c == 'A' ? 50 : 40});
  // The blank is dBase's mark of a live record. The "old" texts would show up in the result if a
  // record of the template were left in place.
  for (int i = 0; i < records; ++i) t.records.push_back({' ', {"old", "old"}});
  return t;
}

// Runs the dBase writer on a template made for the test and reads the result back with dbfread.
// Questions to the user are caught meanwhile: each is answered with cancel, so no test waits for a
// person, and its text is kept in asked_ for the test to look at.
class BankDbf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDbfread()) GTEST_SKIP() << "python3-dbfread is not installed";
    // The handler writes into this fixture, so it must not stay installed longer than the fixture
    // lives; the one it replaces is kept for TearDown to put back.
    previous_ = QzAskInstall([this](const QzQuestion& q) {
      asked_.push_back(q.text);
      return kQzAskCancel;
    });
  }
  void TearDown() override { QzAskInstall(previous_); }
  // Every call writes to the same output name, so a later call in one test meets the file of an
  // earlier one. The records are read back only after a successful write; otherwise the result is
  // empty and ok tells why.
  std::vector<std::string> Write(const qztest::DbfFile& t, const TBankList& list, bool& ok) {
    dir_.Write("SB_._DB", t.Bytes());
    ok = vesto::BankDbfWrite(dir_ / "SB_._DB", dir_ / "f7001005.dbf", Header(), list);
    return ok ? DbfRead(dir_, dir_ / "f7001005.dbf") : std::vector<std::string>{};
  }
  TempDir dir_;
  QzAskFn previous_;
  std::vector<std::string> asked_;
};

TEST_F(BankDbf, RecordsOfTheList) {
  bool ok = false;
  std::vector<std::string> r = Write(Template(), {{}, "0", "0.00"}, ok);
  ASSERT_TRUE(ok);
  // Six heading records and the total make the 7 records of a list without rows. The contract
  // number " 15 " arrives without its blanks.
  const std::vector<std::string> empty = {
      "count 7",
      U("Отделение {Южное},0042||||||"_cp),
      U("К платежному поручению №|77|от|08.04.2019|||"_cp),
      U("Зачисление|01|RUB||||"_cp),
      U("Наименование,ОГРН,# банк.счета|ООО Ромашка и партнёры №1 и компания,1027700000000|40702810000000000009||||"_cp),
      U("По договору:|15|от|01.02.2018|||"_cp),
      U("# п/п|Номер счета|Фамилия|Имя|Отчество|Сумма|Примечание"_cp),
      U("|ИТОГО:||||0.00|"_cp)};
  EXPECT_EQ(r, empty);
  // The count at offset 4 and the end byte right after the last record.
  const std::string bytes = ReadAll(dir_ / "f7001005.dbf");
  // dBase stores the count as a little-endian number from offset 4, so for a count this small the
  // first byte holds all of it.
  EXPECT_EQ(bytes[4], 7);
  EXPECT_EQ(bytes.back(), '\x1A');

  TBankList list = ThreeRows();
  list.Rows[0].Name = S("ДЕ ЛА КРУС МАРИЯ"_cp);
  for (int records : {0, 30}) {  // fewer records than needed are added to, more are cut
    r = Write(Template("ABCDEFG", records), list, ok);
    ASSERT_TRUE(ok);
    // One count line, six headings, three rows and the total make 11 lines. So the first row is
    // r[7] and the total r[10], whatever number of records the template had.
    ASSERT_EQ(r.size(), 11u);
    EXPECT_EQ(r[0], "count 10");
    EXPECT_EQ(r[7], U("1|40817810000000000001|ДЕ|ЛА|КРУС МАРИЯ|1234567|"_cp));
    EXPECT_EQ(r[8], U("2|40817810000000000002|ЁЛКИН|ПЁТР|СЕМЁНОВИЧ|100.50|"_cp));
    EXPECT_EQ(r[10], U("|ИТОГО:||||1234672.50|"_cp));
  }
  // Neither adding nor cutting records may put a question to the user.
  EXPECT_TRUE(asked_.empty());
}

TEST_F(BankDbf, TheInstalledTemplateHoldsTheTexts) {
  // The other tests make up their own field widths; this one takes the template that is delivered,
  // whose fields have to hold the longest texts uncut, such as the 50 characters of firm and ОГРН
  // in B.
  fs::copy_file(QZ_STAGE_DIR "/WinOrvel/SB_._DB", dir_ / "SB_._DB");
  ASSERT_TRUE(vesto::BankDbfWrite(dir_ / "SB_._DB", dir_ / "f.dbf", Header(), ThreeRows()));
  const std::vector<std::string> r = DbfRead(dir_, dir_ / "f.dbf");
  ASSERT_EQ(r.size(), 11u);
  EXPECT_EQ(
      r[4],
      U("Наименование,ОГРН,# банк.счета|ООО Ромашка и партнёры №1 и компания,1027700000000|40702810000000000009||||"_cp));
  EXPECT_EQ(r[9], U("3|40817810000000000003|АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭ|ОЛЕГ||5.00|"_cp));
}

TEST_F(BankDbf, TemplateWithoutAListField) {
  bool ok = false;
  // Without G the list is whole: its caption is dropped.
  std::vector<std::string> r = Write(Template("ABCDEF"), ThreeRows(), ok);
  ASSERT_TRUE(ok);
  // The closing "-" is the reader script's mark for a field the table lacks; the six other
  // captions are unchanged.
  EXPECT_EQ(r[6], U("# п/п|Номер счета|Фамилия|Имя|Отчество|Сумма|-"_cp));
  // Without F the amounts would be lost: no file.
  Write(Template("ABCDEG"), ThreeRows(), ok);
  EXPECT_FALSE(ok);
  // The six-field write above left a file of this name. Its absence now shows that a refused write
  // also takes away the earlier list, so an old one cannot pass for the new.
  EXPECT_FALSE(fs::exists(dir_ / "f7001005.dbf"));
  // No template at all.
  EXPECT_FALSE(vesto::BankDbfWrite(dir_ / "none", dir_ / "f7001005.dbf", Header(), ThreeRows()));
  EXPECT_FALSE(fs::exists(dir_ / "f7001005.dbf"));
}

// ---- the card lists ----

vesto::TSpisSource Source(const TBankList& list, std::set<std::string> gone = {}) {
  // Turns a list into the source the generator reads from: the keys in order, and a Read that
  // finds a row by its key. Keys in gone stay among the keys but cannot be read, like a row
  // deleted after the keys were collected.
  vesto::TSpisSource s;
  s.Header = Header();
  for (const TBankRow& row : list.Rows) s.Keys.push_back(row.Key);
  // The list and the set are captured by value because several callers pass a temporary list that
  // is gone before Read is called.
  s.Read = [list, gone](const std::string& key, vesto::TSpisLine& line) {
    if (gone.count(key)) return false;
    for (const TBankRow& row : list.Rows)
      if (row.Key == key) {
        // Neither the row's number nor the list's count and total are handed over, so the
        // generator has to work these out from the lines it could read.
        line = {row.Name, row.Account, row.Amount};
        return true;
      }
    return false;
  };
  return s;
}

std::string Joined(const TEFFileLines& lines) {
  std::string all;
  // Every line gets its line end, the last one too, and a list without lines gives an empty
  // string.
  for (int i = 0; i < lines.Lines.Count(); ++i) all += lines.Lines[i] + "\r\n";
  return all;
}

// xmllint's verdict on the list against the schema; the file is read back as UTF-8.
int Lint(const TempDir& dir, const std::string& xml) {
  // The same file is overwritten for each case. Exit code 0 means the text is well-formed and also
  // fits the schema; either kind of error gives another code.
  dir.Write("list.xml", xml);
  return plat::StartProgram("/usr/bin/xmllint", {"--noout", "--schema", kFixtures + "SpisCards.xsd", dir / "list.xml"},
                            true)
      .exitCode;
}

TEST(BankLists, XmlValidAndCounted) {
  if (!fs::exists("/usr/bin/xmllint")) GTEST_SKIP() << "xmllint is not installed";
  TempDir dir;
  struct Case {
    const char* what;
    TBankList list;
    // Leaving out K2 must renumber the lines to 1 and 2 and take its amount from the total:
    // 1234567 + 5.00 = 1234572.00.
    std::set<std::string> gone;
    // Only a real date written as dd.mm.yyyy is turned into 2019-04-09 form. "9.4.2019" lacks the
    // zeros and 31.02.2019 is no day of the calendar, so both give an empty attribute, which the
    // schema accepts.
    std::string date;
    // Pieces that must occur somewhere in the text. They show that an empty list has an empty
    // total, not 0.00, that a row's amount stays as given while the total gets two decimals, and
    // that ИНН and КПП are joined in one attribute.
    std::vector<std::string> want;
  } cases[] = {
      {"empty",
       {{}, "0", "0.00"},
       {},
       "09.04.2019",
       {U("ДатаФормирования=\"2019-04-09\""_cp), U(" <ЗачислениеЗарплаты>\r\n </ЗачислениеЗарплаты>"_cp),
        U("<КоличествоЗаписей>0</КоличествоЗаписей>"_cp), U("<СуммаИтого></СуммаИтого>"_cp)}},
      {"total",
       {{{"A", "1", S("ПЕТРОВ ПЁТР"_cp), "1", "1000.5"}, {"B", "2", S("СИДОРОВ"_cp), "2", "200"}}, "2", "1200.50"},
       {},
       "9.4.2019",
       {U("ДатаФормирования=\"\""_cp), U("<СуммаИтого>1200.50</СуммаИтого>"_cp), U("<Имя></Имя>"_cp),
        U("<Сумма>1000.5</Сумма>"_cp), U("<Отчество></Отчество>"_cp), U("ИНН=\"7701000001770101001\""_cp)}},
      {"escaped",
       {{{"A", "1", S("О'НИЛ <&> \"Б\""_cp), "1", "1"}}, "1", "1.00"},
       {},
       "31.02.2019",
       {U("ДатаФормирования=\"\""_cp), U("<Фамилия>О'НИЛ</Фамилия>"_cp), U("<Имя>&lt;&amp;&gt;</Имя>"_cp),
        U("<Отчество>&quot;Б&quot;</Отчество>"_cp)}},
      {"a line gone",
       ThreeRows(),
       {"K2"},
       "09.04.2019",
       {U("<Сотрудник Нпп=\"1\">"_cp), U("<Сотрудник Нпп=\"2\">"_cp), U("<КоличествоЗаписей>2</КоличествоЗаписей>"_cp),
        U("<СуммаИтого>1234572.00</СуммаИтого>"_cp)}},
  };
  for (Case& c : cases) {
    vesto::TSpisSource s = Source(c.list, c.gone);
    s.Header.Date = c.date;
    TEFFileLines out;
    EXPECT_EQ(vesto::SpisGenerate(vesto::TSpisFormat::Xml, s, out, {}), vesto::TSpisEnd::Done) << c.what;
    const std::string xml = Joined(out);
    EXPECT_EQ(Lint(dir, xml), 0) << c.what << "\n" << Utf8(xml);
    for (const std::string& w : c.want)
      EXPECT_NE(xml.find(plat::Utf8ToCp1251(w)), std::string::npos) << c.what << ": " << w << "\n" << Utf8(xml);
    // No case leaves more than two readable rows, so a third number would mean that a missing row
    // was still counted.
    EXPECT_EQ(xml.find("Нпп=\"3\""_cp), std::string::npos) << c.what;
  }
}

TEST(BankLists, XmlReadBackByAnXmlReader) {
  if (!fs::exists("/usr/bin/xmllint")) GTEST_SKIP() << "xmllint is not installed";
  TempDir dir;
  TEFFileLines out;
  vesto::SpisGenerate(vesto::TSpisFormat::Xml, Source({{{"A", "1", S("О'НИЛ <&> \"Б\""_cp), "1", "1"}}, "1", "1"}), out,
                      {});
  dir.Write("list.xml", Joined(out));
  // Program arguments are given in 1251, as every text of the suite.
  const std::string xpath(S("string(//Сотрудник/Отчество)"_cp));
  // The shell is needed for the redirection. The path is passed as $0 and not put into the command
  // text, so its characters are not read as shell syntax.
  const auto r = plat::StartProgram(
      "/bin/sh", {"-c", "xmllint --xpath '" + xpath + "' \"$0\" > \"$0.txt\"", dir / "list.xml"}, true);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(dir.Read("list.xml.txt"), U("\"Б\"\n"_cp));
}

TEST(BankLists, CsvLinesAndUnsafeValues) {
  TEFFileLines out;
  std::vector<std::string> log;
  vesto::TSpisHooks hooks{.Step = {}, .Log = [&](const std::string& l) { log.push_back(l); }};
  EXPECT_EQ(vesto::SpisGenerate(vesto::TSpisFormat::Csv, Source(ThreeRows(), {"K3"}), out, hooks),
            vesto::TSpisEnd::Done);
  // The order is account, surname, first name, rest and amount, with a semicolon after the last
  // value too. Missing name parts leave their places empty so the columns do not shift. A row that
  // cannot be read is left out and the list still ends as Done.
  EXPECT_EQ(Joined(out), S("40817810000000000001;ИВАНОВ;;;1234567;\r\n"_cp) +
                             S("40817810000000000002;ЁЛКИН;ПЁТР;СЕМЁНОВИЧ;100.50;\r\n"_cp));
  EXPECT_EQ(log.size(), 2u);

  TEFFileLines empty;
  EXPECT_EQ(vesto::SpisGenerate(vesto::TSpisFormat::Csv, Source({{}, "0", "0.00"}), empty, {}), vesto::TSpisEnd::Done);
  // The CSV list has no caption line, so without rows nothing is written at all.
  EXPECT_EQ(empty.Lines.Count(), 0);

  // A semicolon would add a column and a carriage return would break the line, and this format has
  // no quoting for them. The generator therefore stops at such a value; the line of the row before
  // it stays, and the last log message names the person concerned.
  for (std::string bad : {S("ПЕТРОВ;ИВАН"_cp), S("ПЕТРОВ\rИВАН"_cp)}) {
    TBankList list = ThreeRows();
    list.Rows[1].Name = bad;
    TEFFileLines cut;
    log.clear();
    EXPECT_EQ(vesto::SpisGenerate(vesto::TSpisFormat::Csv, Source(list), cut, hooks), vesto::TSpisEnd::Stopped);
    EXPECT_EQ(cut.Lines.Count(), 1);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("ПЕТРОВ"_cp), std::string::npos);
  }
  // A stop asked after the first row ends the list there.
  TEFFileLines stopped;
  // Step gets the number of rows done so far, and true asks for a stop. Here that happens after
  // one row, which stays in the result.
  vesto::TSpisHooks stop{.Step = [](int done, int) { return done == 1; }, .Log = {}};
  EXPECT_EQ(vesto::SpisGenerate(vesto::TSpisFormat::Csv, Source(ThreeRows()), stopped, stop), vesto::TSpisEnd::Stopped);
  EXPECT_EQ(stopped.Lines.Count(), 1);
}

// ---- the registers ----

class BankRegister : public ::testing::Test {
 protected:
  // The registers are RTF, and LibreOffice is what turns them into text that can be searched;
  // without it there is nothing to compare.
  void SetUp() override {
    soffice_ = qztest::FindSoffice();
    if (soffice_.empty()) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  }
  // The document's text as flat ODF (UTF-8).
  std::string Odf(const std::string& rtf, const std::string& stem) {
    const std::string path = dir_ / (stem + ".rtf");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LibreOffice opens it.
    std::ofstream(path, std::ios::binary) << rtf;
    return qztest::FlatOdf(dir_, soffice_, path);
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  TempDir dir_;
  std::string soffice_;
};

TEST_F(BankRegister, PagedSheets) {
  struct Case {
    // Rows carry the amounts 1, 2, 3 and so on, so the sheet totals show where the pages break. 45
    // rows give 1 to 20 = 210, 21 to 40 = 610 and 41 to 45 = 215. 21 rows still fit on one sheet,
    // 231, and 40 fill two without an empty third.
    int rows;
    std::vector<std::string> sheetTotals;  // U("Итого по листу"_cp) rows in order
  } cases[] = {
      {21, {U("Итого по листу|231.00"_cp)}},
      {23, {U("Итого по листу|210.00"_cp), U("Итого по листу|66.00"_cp)}},
      {45, {U("Итого по листу|210.00"_cp), U("Итого по листу|610.00"_cp), U("Итого по листу|215.00"_cp)}},
      {40, {U("Итого по листу|210.00"_cp), U("Итого по листу|610.00"_cp)}},
      {0, {}},
  };
  for (const Case& c : cases) {
    std::string rtf;
    vesto::PagedRegisterWrite(rtf, Header(), Rows(c.rows, true));
    const std::string odf = Odf(rtf, "paged" + std::to_string(c.rows));
    ASSERT_FALSE(odf.empty()) << c.rows;
    std::vector<std::string> totals;
    // Only rows that begin with the caption are collected; comparing the whole vector then checks
    // their number, order and amounts at once.
    for (const std::string& row : qztest::TableRows(odf))
      if (row.rfind(U("Итого по листу"_cp), 0) == 0) totals.push_back(row);
    EXPECT_EQ(totals, c.sheetTotals) << c.rows;
    // A register without rows still prints one sheet with its headings, though it has no sheet
    // total.
    const int sheets = std::max<int>(1, static_cast<int>(c.sheetTotals.size()));
    EXPECT_EQ(Count(odf, U("Листов №"_cp)), sheets) << c.rows;
    // This text is not contained in "Листов №", so the two counts do not mix.
    EXPECT_EQ(Count(odf, U("Лист №"_cp)), sheets) << c.rows;
    EXPECT_EQ(Count(odf, U("Итого по реестру"_cp)), 1) << c.rows;
    EXPECT_EQ(Count(odf, U("Фамилия, имя и отчество владельца счета-получателя денежных средств"_cp)), sheets)
        << c.rows;
  }
}

TEST_F(BankRegister, CardListAndEscapes) {
  // the third name's word of 32 letters, longer than any real name, is
  // there for the other lists' field widths; no name column holds it whole
  const qztest::WordsLeftUnchecked pastAnyName({U("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭ"_cp)});
  TBankList list = ThreeRows();
  // Braces open and close groups in RTF. Written unescaped they would disappear from the text, so
  // a name holding them must come back whole.
  list.Rows[0].Name = S("ИВАНОВ {И.}"_cp);
  std::string rtf;
  vesto::CardListRegisterWrite(rtf, Header(), list);
  const std::string odf = Odf(rtf, "cards");
  ASSERT_FALSE(odf.empty());
  const std::vector<std::string> rows = qztest::TableRows(odf);
  // Compares whole rows, cells joined by "|", so an extra, missing or moved cell makes the check
  // fail.
  const auto has = [&](const std::string& row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
  EXPECT_TRUE(has(U("Наименование учреждения Сбербанка получателя|Отделение {Южное}"_cp)));
  EXPECT_TRUE(has(U("Количество операций|3"_cp)));
  EXPECT_TRUE(has(U("1|ИВАНОВ {И.}|40817810000000000001|1234567"_cp)));
  EXPECT_TRUE(has(U("ИТОГО:|1234672.50"_cp)));
  // The title is looked for in the whole document because it need not be a table row.
  EXPECT_NE(odf.find(U("Список на зачисление на счета «зарплатных» карт"_cp)), std::string::npos);

  std::string none;
  // Without rows the table keeps its caption row and its total, 0.00.
  vesto::CardListRegisterWrite(none, Header(), {{}, "0", "0.00"});
  const std::vector<std::string> emptyRows = qztest::TableRows(Odf(none, "cards0"));
  EXPECT_NE(std::find(emptyRows.begin(), emptyRows.end(), U("№|Ф.И.О.|№ счета|Сумма"_cp)), emptyRows.end());
  EXPECT_NE(std::find(emptyRows.begin(), emptyRows.end(), U("ИТОГО:|0.00"_cp)), emptyRows.end());
}

}  // namespace
