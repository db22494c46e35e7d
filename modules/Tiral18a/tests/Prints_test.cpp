// The 2018 build's print menu as the module test host runs it: the real
// build with its six real sister modules, 2018's rate tables under the
// tariff codes "01" and "03", a card base of two persons, the window
// answered by a script, the viewer a recording program, each document read
// back by LibreOffice headless.
//
// Person A (tariff "01") is paid 500000.00, 500000.00 and 100000.00 from
// January to March, crossing both limits in March and February; person B
// (tariff "03") 100000.00 in March only.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "library/base/QzFile.h"
#include "library/records/QzIni.h"
#include "library/tests/coded_files.h"
#include "library/tests/print_readback.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/Tiral/Settings.h"
#include "modules/Tiral/tests/card_readback.h"
#include "modules/Tiral/tests/sister_tree.h"
#include "modules/Tiral/tests/tiral_host.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/mirel_files.h"
#include "modules/common/tests/parvis_files.h"
#include "modules/common/tests/personnel_files.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "tiral10/tests/fixtures.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

// The read-back texts and the window's script are UTF-8, while captions, card fields and the
// document's raw bytes are CP1251. Expectations on d.bytes therefore use S(...), and those on
// rows, paragraphs and script lines go through U.
std::string U(std::string_view cp1251) { return plat::Cp1251ToUtf8(cp1251); }

using TCard = std::vector<std::pair<std::string, std::string>>;

// Kept in CP1251 as the bars hold them, so they have to pass through U before being compared with
// read-back text.
const std::string kWhole = S("---=== ВСЯ ОРГАНИЗАЦИЯ ===---"_cp), kFull = S("---=== ПОЛНАЯ БАЗА ===---"_cp);

// Each test gets its own program tree, filled by SetUp with rates, tariffs, persons, year
// parameters, cards and a recording viewer. A test then drives the window through Printed, or
// through Run when it needs further windows or expects no document. Without LibreOffice the run
// and the raw bytes are still checked, and the test skips before it looks at rows.
class Prints18 : public ::testing::Test {
 protected:
  void SetUp() override {
    // Empty when no LibreOffice is found; Document and ReadBack both decide by that.
    soffice_ = qztest::FindSoffice();
    qztest::SisterTree(tree_);
    fs::create_directories(tree_ / "S/System");
    const std::string system = tree_ / "S/System/";
    // 22 % up to the limit, then 10 % over its sum; 5.1 %; 2.9 % up to the
    // limit, then its sum alone; every row under both tariff codes
    std::vector<std::vector<std::string>> pension, medical, social;
    // Record keys run on through both codes: "01" takes 1 and 2, "03" takes 3 and 4. The medical
    // table has one row per code and so uses 1 and 3.
    int key = 1;
    for (const char* code : {"01", "03"}) {
      pension.push_back({std::to_string(key), "2018", "2018", "1021000", "0", "22", "0", code});
      // 224620 is 22 % of 1021000, the whole contribution below the limit. Person A's 1100000.00
      // thus gives 224620 + 10 % of 79000 = 232520.00.
      pension.push_back({std::to_string(key + 1), "2018", "2018", "0", "1021000", "10", "224620", code});
      medical.push_back({std::to_string(key), "2018", "2018", "0", "0", "5.1", "0", code});
      social.push_back({std::to_string(key), "2018", "2018", "815000", "0", "2.9", "0", code});
      // 23635 is 2.9 % of 815000. The rate above the limit is 0, so the social contribution stops
      // growing there.
      social.push_back({std::to_string(key + 1), "2018", "2018", "0", "815000", "0", "23635", code});
      key += 2;
    }
    qztest::WriteRates(system + "TaxPFRF.QzB", pension);
    qztest::WriteRates(system + "TaxFOMS.QzB", medical);
    qztest::WriteRates(system + "TaxFSS.QzB", social);
    qztest::WriteTariffs(system + "Mirel.QzB", {{"1", "01", "", "", "2018", "2018", "01", "01", "01"},
                                                {"2", "03", "", "", "2018", "2018", "03", "03", "03"}});
    {
      // Lives only while the personnel base is made; the braces end it before the year's
      // parameters and the cards are written.
      qztest::DraminBuild build;
      // Cards point at these persons by the first field, 100 to 103. The default cards use the
      // first two, and the benefits test needs all four. Only the first has a tax number, which
      // the person card is expected to print.
      qztest::MakePersonnel(plat::Utf8ToCp1251(tree_ / "B/Bestor/Data/2018/Main.QzB"),
                            {{{S("К"_cp), "100"},
                              {S("П"_cp), " "},
                              {S("ФН"_cp), "15"},
                              {S("ФФ"_cp), S("АЛЕКСЕЕВ"_cp)},
                              {S("ФИ"_cp), S("ИВАН"_cp)},
                              {S("ФГ"_cp), "643"},
                              {S("ФИНН"_cp), "500100732259"}},
                             {{S("К"_cp), "101"},
                              {S("П"_cp), " "},
                              {S("ФН"_cp), "16"},
                              {S("ФФ"_cp), S("БОРИСОВ"_cp)},
                              {S("ФИ"_cp), S("ПЁТР"_cp)},
                              {S("ФГ"_cp), "643"}},
                             {{S("К"_cp), "102"},
                              {S("П"_cp), " "},
                              {S("ФН"_cp), "17"},
                              {S("ФФ"_cp), S("ВАСИЛЬЕВ"_cp)},
                              {S("ФГ"_cp), "643"}},
                             {{S("К"_cp), "103"},
                              {S("П"_cp), " "},
                              {S("ФН"_cp), "18"},
                              {S("ФФ"_cp), S("ГРИГОРЬЕВ"_cp)},
                              {S("ФГ"_cp), "643"}}});
    }
    fs::create_directories(tree_ / "B/Tiral10/Data/2018");
    // the year's parameters, written at once: a save writes the whole record
    TQzIni year;
    year.SetFileName(Data("2018/Init.QzB"));
    year.Name = tiral::kIniMain;
    // The handler supplies the fields during Save, so it must be set before the call. The 0.2 is
    // the accident rate that the accident table's title and contributions are checked against.
    year.OnWriteFields = [](TQzIni&, TQzBase& base) {
      base.FieldSet("ФСС"_cp, "0.2");
      base.FieldSet("ПРД"_cp, "ООО Ромашка"_cp);
      base.FieldSet("ИНН"_cp, "7707083893");
      base.FieldSet("КПП"_cp, "770701001");
      base.FieldSet("БХГ"_cp, "Иванова"_cp);
    };
    ASSERT_TRUE(year.Save());
    // The default pair. A test that wants other cards calls Cards again with the same file name,
    // which replaces these.
    Cards("2018/SocProf.QzB", {A(), B()});
    qztest::Recorder(tools_, "viewer");
    Viewer(tools_ / "viewer");
  }

  // AmountCode counts months from 1. After February 1000000.00 is paid, leaving 21000.00 under the
  // pension limit for March; after January 500000.00 is paid, leaving 315000.00 under the social
  // limit for February.
  static TCard A() {
    return {{S(tiral::kCardKey), "1"},
            {S(tiral::kCardPerson), "100"},
            {S(tiral::kCardTariff), "01"},
            {S(tiral::AmountCode(1)), "500000.00"},
            {S(tiral::AmountCode(2)), "500000.00"},
            {S(tiral::AmountCode(3)), "100000.00"}};
  }
  // With one payment of 100000.00, B stays below both limits, so B's base equals the pay and any
  // cap seen in a sum comes from A.
  static TCard B() {
    return {{S(tiral::kCardKey), "2"},
            {S(tiral::kCardPerson), "101"},
            {S(tiral::kCardTariff), "03"},
            {S(tiral::AmountCode(3)), "100000.00"}};
  }
  // A card of tariff "01" paying 10000.00 in March, with one exemption row
  // per group given: its code and March's amount.
  static TCard Exempted(const std::string& key, const std::string& person,
                        const std::vector<std::tuple<tiral::TCardGroup, std::string, std::string>>& rows) {
    TCard card = {{S(tiral::kCardKey), key},
                  {S(tiral::kCardPerson), person},
                  {S(tiral::kCardTariff), "01"},
                  {S(tiral::AmountCode(3)), "10000.00"}};
    for (const auto& [group, code, march] : rows) {
      // A group's codes start with the exemption code, and index 3 takes March's amount. The
      // remaining fields are written as a blank, so that every field of the group is present on
      // the card.
      const auto codes = tiral::GroupCodes(group);
      for (std::size_t i = 0; i < codes.size(); ++i)
        card.push_back({S(codes[i]), i == 0 ? code : i == 3 ? march : " "});
    }
    return card;
  }
  // The card base made anew with these cards.
  void Cards(const std::string& file, const std::vector<TCard>& cards) {
    // Removing the old file first keeps its cards out of the new base. A file that does not exist
    // yet is no error here, which SetUp relies on.
    fs::remove(tree_ / ("B/Tiral10/Data/" + file));
    tiral::TMainUse use;
    std::vector<qztest::Fields> records(cards.begin(), cards.end());
    qztest::MakeByUse(use, Data(file), records);
  }
  // The suite's own file classes are given CP1251 paths, whereas std::filesystem calls in this
  // fixture use the UTF-8 path directly.
  std::string Data(const std::string& rel) const { return plat::Utf8ToCp1251(tree_ / ("B/Tiral10/Data/" + rel)); }
  // Stores the program that shows documents in the local settings. A later call replaces the
  // earlier value, and an empty string leaves no viewer set.
  void Viewer(const std::string& program) {
    fs::create_directories(tree_ / "E/Tiral10/Data");
    ASSERT_TRUE(
        qztest::PutSetting(plat::Utf8ToCp1251(tree_ / "E/Tiral10/Data/Init.QzB"), "Локальные"_cp, "ПФ"_cp, program));
  }
  // A UTF-8 path, compared as it stands with what the recording viewer wrote down.
  std::string Rtf(const std::string& name) const { return tree_ / ("E/Tiral10/Rtf/" + name); }

  // The window's commands, then Esc; the windows that follow.
  qztest::ScriptedRun Run(const std::string& commands, const std::string& after = "",
                          std::vector<std::string> extra = {}) {
    // The Esc belongs to the main window's block, after the test's commands, so those commands
    // must leave the main window in front. Blocks in `after` answer the windows opened meanwhile.
    const std::string script = "window FormMain\n" + commands + "  key . Esc\nend\n" + after;
    // Extra host commands go ahead of Alarm, Execute and Retreat, so that a changed path is
    // already in force when the module starts.
    std::vector<std::string> commandsRun = std::move(extra);
    for (const char* c : {"Alarm", "Execute", "Retreat"}) commandsRun.push_back(c);
    return qztest::TiralRun(tree_, scripts_,
                            {.Dll = QZ_MODULE_DLL, .Year = "2018", .Commands = commandsRun, .Script = script});
  }
  // Takes a CP1251 path with "/" between menu levels. A quote inside a caption must already be
  // escaped by Quoted, since the path is put in quotes here.
  static std::string Menu(std::string_view cp) { return "  menu \"" + U(cp) + "\"\n"; }
  // The index counts from 0: March is 2, June is 5.
  static std::string Month(int index) { return "  select ComboBox1 #" + std::to_string(index) + "\n"; }
  // The summary items' paths, captioned by the two bars' texts.
  static std::string Summary(const std::string& department = kWhole, const std::string& budget = kFull) {
    // The item is found by its caption, and the caption follows the bars. A test that changes a
    // bar must pass the new text here, or the script looks for an item that no longer has that
    // name.
    return S("Печать/Сводная карточка "_cp) + Quoted(department) + " " + Quoted(budget);
  }
  static std::string Statement(const std::string& department = kWhole, const std::string& budget = kFull) {
    return S("Печать/Сводная карточка (альтернативная) "_cp) + Quoted(department) + " " + Quoted(budget);
  }
  // Escapes quotes for the script's quoted strings: -ОТДЕЛ-"Цех" becomes -ОТДЕЛ-\"Цех\".
  static std::string Quoted(const std::string& text) {
    std::string out;
    for (char ch : text) out += ch == '"' ? std::string("\\\"") : std::string(1, ch);
    return out;
  }

  tiraltest::TDocument Document(const std::string& file) {
    tiraltest::TDocument d;
    std::ifstream in(file, std::ios::binary);
    d.bytes.assign(std::istreambuf_iterator<char>(in), {});
    // The raw bytes are filled in even without LibreOffice; rows, paragraphs, title and text then
    // stay empty, which is why callers skip before reading them.
    if (soffice_.empty()) return d;
    const std::string xml = qztest::FlatOdf(scripts_, soffice_, file);
    tiraltest::Read(xml, d);
    for (const std::string& page : qztest::PageTexts(xml)) d.text += page;
    return d;
  }
  // A run whose command shows `file` with the recording viewer; the
  // document read back (empty when it was not shown).
  tiraltest::TDocument Printed(const std::string& commands, const std::string& file) {
    // A test may print several times, and a record left from an earlier print would otherwise pass
    // for this one.
    fs::remove(tools_ / "seen.txt");
    const auto r = Run(commands);
    EXPECT_EQ(r.exitCode, 0) << r.err << r.out;
    const std::string seen = qztest::Seen(tools_);
    // The whole record is compared, so a different path or an additional line fails as well as a
    // missing one.
    EXPECT_EQ(seen, Rtf(file) + "\n");
    // The check above does not stop the test. Returning an empty document on a mismatch keeps a
    // file left by an earlier print from being read as this run's result.
    return seen == Rtf(file) + "\n" ? Document(Rtf(file)) : tiraltest::TDocument{};
  }
  // The read-back row whose first (or `at`) cell begins with `first`.
  static const tiraltest::TRow* RowOf(const tiraltest::TDocument& d, const std::string& first, std::size_t at = 0) {
    // The first matching row wins, and rows too short to have the cell are passed over.
    for (const tiraltest::TRow& r : d.rows)
      if (r.size() > at && r[at].starts_with(first)) return &r;
    // A found row points into d.rows, so the document must outlive the pointer; null means no such
    // row, and callers assert on it before use.
    return nullptr;
  }
  // The read-back grid row whose label begins with `label`: its twelve
  // months.
  static std::vector<std::string> GridRow(const tiraltest::TDocument& d, const std::string& label) {
    // The label may stand in any cell, since a cell covering several rows can come before it. At
    // least twelve cells must follow it, and the last twelve are taken, which passes over a total
    // standing between label and months. No match gives an empty vector, hence the size checks in
    // the tests.
    for (const tiraltest::TRow& r : d.rows) {
      for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].starts_with(label) && r.size() >= i + 13) return {r.end() - 12, r.end()};
    }
    return {};
  }
  // Each cell and paragraph ends with a line break, cells first. Neighbouring cells can therefore
  // be searched for together, as "Январь\nФевраль\nМарт" is for the accident table.
  static std::string Text(const tiraltest::TDocument& d) {
    std::string all;
    for (const tiraltest::TRow& r : d.rows)
      for (const std::string& c : r) all += c + "\n";
    for (const std::string& p : d.paragraphs) all += p + "\n";
    return all;
  }
  bool ReadBack() const { return !soffice_.empty(); }

  // The program tree, the scripts and conversions, and the recording programs with their seen.txt
  // are kept apart in three temporary folders.
  qztest::TempDir tree_, scripts_, tools_;
  std::string soffice_;
};

TEST_F(Prints18, PersonACardInMarch) {
  const tiraltest::TDocument d = Printed(
      Month(2) + "  select PanelMainQzColLiListBox #0\n" + Menu("Печать/Карточка человека"_cp), "KartL.rtf");
  // The name is looked for in the file's bytes before the skip, so this much is tested without
  // LibreOffice too.
  EXPECT_THAT(d.bytes, HasSubstr(S("АЛЕКСЕЕВ"_cp)));
  if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
  const std::string text = Text(d);
  EXPECT_THAT(text, HasSubstr("2018"));
  EXPECT_THAT(text, HasSubstr(U("ст.420 НК РФ"_cp)));
  // the captions keep their blanks, the values are bold alone
  EXPECT_THAT(text, HasSubstr(U(" ИНН "_cp) + "<b>500100732259</b>" + U(" Гражданство (страна) "_cp) + "<b>643</b>" +
                              U(" Дата рождения "_cp)));
  // April to December, unpaid on this card, print as zeros and not as empty cells.
  const std::vector<std::string> rest(9, "0.00");
  auto months = [&](std::string a, std::string b, std::string c) {
    std::vector<std::string> m = {std::move(a), std::move(b), std::move(c)};
    m.insert(m.end(), rest.begin(), rest.end());
    return m;
  };
  // the pension base capped in March, the excess in rows 10 and 11
  EXPECT_THAT(GridRow(d, U("Сумма выплат, превышающая"_cp)), Not(testing::IsEmpty()));
  const std::string& all = text;
  // March's pension contribution is 22 % of 21000.00 plus 10 % of 79000.00, that is 4620.00 +
  // 7900.00 = 12520.00. Medical has no limit: 5.1 % of 1100000.00 is 56100.00, of which March is
  // 5100.00.
  for (const char* v : {"21000.00", "1021000.00", "79000.00", "232520.00", "12520.00", "315000.00", "815000.00",
                        "23635.00", "9135.00", "56100.00", "5100.00"})
    EXPECT_THAT(all, HasSubstr(v)) << v;
  // the pension base: 500000.00, 500000.00, then 21000.00 up to the limit
  EXPECT_THAT(GridRow(d, U("База для начисления страховых взносов на ОПС"_cp)),
              ElementsAreArray(months("500000.00", "500000.00", "21000.00")));
  // February takes what is left under the social limit, 815000.00 - 500000.00 = 315000.00, and
  // March gets nothing.
  EXPECT_THAT(GridRow(d, U("База для начисления страховых взносов в ФСС"_cp)),
              ElementsAreArray(months("500000.00", "315000.00", "0.00")));
  // 2.9 % of each month's base; 14500.00 + 9135.00 reaches the 23635.00 of the table's second row.
  EXPECT_THAT(GridRow(d, U("Начислено страховых взносов в ФСС"_cp)),
              ElementsAreArray(months("14500.00", "9135.00", "0.00")));
}

// B's rate box from the tables' "03" rows.
TEST_F(Prints18, PersonBCardTakesItsOwnTariffsRates) {
  const tiraltest::TDocument d = Printed(
      Month(2) + "  select PanelMainQzColLiListBox #1\n" + Menu("Печать/Карточка человека"_cp), "KartL.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("БОРИСОВ"_cp)));
  if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
  // column A covers the rate box's rows: their cells begin with the fund
  const tiraltest::TRow* pension = RowOf(d, U("ОПС"_cp));
  ASSERT_NE(pension, nullptr) << Text(d);
  // The rate is the row's last cell, whatever cells precede it, and the whole cell is bold.
  EXPECT_EQ(pension->back(), "<b>22</b>");
  const tiraltest::TRow* medical = RowOf(d, U("ОМС"_cp));
  ASSERT_NE(medical, nullptr);
  EXPECT_EQ(medical->back(), "<b>5.1</b>");
  const tiraltest::TRow* social = RowOf(d, U("ФСС"_cp));
  ASSERT_NE(social, nullptr);
  EXPECT_EQ(social->back(), "<b>2.9</b>");
}

TEST_F(Prints18, TheStatementInMarch) {
  const tiraltest::TDocument d = Printed(Month(2) + Menu(Statement()), "Ulmar_Qz.rtf");
  EXPECT_THAT(d.bytes, HasSubstr(S("АЛЕКСЕЕВ"_cp)));
  if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
  // the head: the department line as the window shows it, without captions
  EXPECT_THAT(d.paragraphs, testing::Contains("<b>" + U(kWhole) + "</b>"));
  EXPECT_THAT(d.paragraphs, testing::Contains("<b>" + U(kFull) + "</b>"));
  EXPECT_THAT(Text(d), Not(HasSubstr(U("Отдел "_cp))));
  EXPECT_THAT(Text(d), Not(HasSubstr(U("Бюджет "_cp))));
  const tiraltest::TRow* a = RowOf(d, U("АЛЕКСЕЕВ"_cp));
  ASSERT_NE(a, nullptr) << Text(d);
  // Two halves of seven cells: January to March first, then March alone. The pay is 1100000.00
  // against 100000.00 and the pension contribution 232520.00 against 12520.00. The social
  // contribution is 23635.00 in all but 0.00 in March, its limit having been reached in February.
  EXPECT_THAT(std::vector<std::string>(a->begin() + 1, a->end()),
              ElementsAreArray({"1100000.00", "1021000.00", "56100.00", "0.00", "23635.00", "232520.00", "",
                                "100000.00", "21000.00", "5100.00", "0.00", "0.00", "12520.00", "0"}));
  const tiraltest::TRow* total = RowOf(d, U("ИТОГО"_cp));
  ASSERT_NE(total, nullptr);
  // The label and the two halves of seven; the indexes below rely on it.
  ASSERT_EQ(total->size(), 15u);
  // 1100000.00 + 100000.00. March's pension base in cell 9 adds the capped 21000.00 of A to B's
  // 100000.00.
  EXPECT_EQ((*total)[1], "1200000.00");
  EXPECT_EQ((*total)[8], "200000.00");
  EXPECT_EQ((*total)[9], "121000.00");
  // the empty funded part adds up to zero
  EXPECT_EQ((*total)[7], "0.00");
}

// January's persons: B is paid only after it, so has no row; nobody
// printed leaves the totals empty.
TEST_F(Prints18, AStatementWithoutARowHasEmptyTotals) {
  // Leaves B as the only card, so that no one at all is paid by January.
  Cards("2018/SocProf.QzB", {B()});
  const tiraltest::TDocument d = Printed(Month(0) + Menu(Statement()), "Ulmar_Qz.rtf");
  EXPECT_THAT(d.bytes, Not(HasSubstr(S("БОРИСОВ"_cp))));
  if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
  const tiraltest::TRow* total = RowOf(d, U("ИТОГО"_cp));
  ASSERT_NE(total, nullptr);
  // Empty, not "0.00": a zero total appears only once some person's row has been printed, as in
  // the statement of March.
  EXPECT_THAT(std::vector<std::string>(total->begin() + 1, total->end()),
              ElementsAreArray(std::vector<std::string>(14, "")));
}

TEST_F(Prints18, TheAccidentTableOfMarch) {
  const tiraltest::TDocument d = Printed(Month(2) + Menu("Печать/Сводная карточка (Травматизм)"_cp), "TrFss.rtf");
  if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
  // the department and budget texts as one bold underlined line, the citizens' rate
  EXPECT_THAT(d.paragraphs, testing::Contains("<b>" + U(kWhole + " " + kFull) + "</b>"));
  EXPECT_THAT(d.title, HasSubstr(U("(ставка "_cp) + "0.2)"));
  const tiraltest::TRow* head = RowOf(d, "", 0);
  ASSERT_NE(head, nullptr);
  EXPECT_THAT(Text(d), HasSubstr(U("Январь\nФевраль\nМарт"_cp)));

  // Names stand in the second column here; the first holds the person's number and rates.
  const tiraltest::TRow* a = RowOf(d, U("АЛЕКСЕЕВ"_cp), 1);
  ASSERT_NE(a, nullptr) << Text(d);
  ASSERT_EQ(a->size(), 18u);
  // Cells 2 to 13 are three groups of four, each a total and the quarter's three months. A's pay
  // falls in the first group and leaves the other two empty, while B's falls in the third, cells
  // 10 to 13.
  EXPECT_THAT(std::vector<std::string>(a->begin() + 2, a->begin() + 14),
              ElementsAreArray({"1100000.00", "500000.00", "500000.00", "100000.00", "", "", "", "", "", "", "", ""}));
  // 0.2 % of the pay: 1100000.00 gives 2200.00 and March's 100000.00 gives 200.00. Only the cell's
  // end is compared, as other text may stand before the amount.
  const char* aContributions[] = {"2200.00", "1000.00", "1000.00", "200.00"};
  for (int i = 0; i < 4; ++i) EXPECT_THAT((*a)[std::size_t(14 + i)], testing::EndsWith(aContributions[i]));

  const tiraltest::TRow* b = RowOf(d, U("БОРИСОВ"_cp), 1);
  ASSERT_NE(b, nullptr);
  // The 16 is B's number from the personnel base, followed by the accident rate and the share of
  // it that applies.
  EXPECT_EQ((*b)[0], "16\n0.2%\n60%");
  EXPECT_THAT(std::vector<std::string>(b->begin() + 10, b->begin() + 14),
              ElementsAreArray({"100000.00", "", "", "100000.00"}));
  // 100000.00 at 0.2 % is 200.00, and 60 % of that is 120.00; the months without pay show 0.00.
  const char* bContributions[] = {"120.00", "0.00", "0.00", "120.00"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_THAT((*b)[std::size_t(14 + i)], testing::EndsWith(bContributions[i]));
    EXPECT_THAT((*b)[std::size_t(14 + i)], testing::StartsWith("0.2% *60%"));
  }

  const tiraltest::TRow* total = RowOf(d, U("ИТОГО"_cp), 1);
  ASSERT_NE(total, nullptr);
  // A and B together: 2200.00 + 120.00, then 200.00 + 120.00 for March.
  const char* totals[] = {"2320.00", "1000.00", "1000.00", "320.00"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*total)[std::size_t(14 + i)], totals[i]);
}

// The quarter's month columns by the month chosen.
TEST_F(Prints18, TheAccidentTablesQuarterColumns) {
  // Counted from 1, unlike the list's index, so the loop subtracts one. Month 5 is the second of
  // its quarter and fills two heads; the others each open a quarter and fill one.
  struct Case {
    int month;
    std::vector<std::string> heads;
  } cases[] = {{5, {U("Апрель"_cp), U("Май"_cp), "----"}},
               {1, {U("Январь"_cp), "----", "----"}},
               {4, {U("Апрель"_cp), "----", "----"}},
               {7, {U("Июль"_cp), "----", "----"}},
               {10, {U("Октябрь"_cp), "----", "----"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    const tiraltest::TDocument d = Printed(Month(c.month - 1) + Menu("Печать/Сводная карточка (Травматизм)"_cp),
                                           "TrFss.rtf");
    // A skip leaves the test, not just this pass, so without LibreOffice only the first month is
    // printed.
    if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
    const tiraltest::TRow* head = RowOf(d, U("всего"_cp), 0);
    ASSERT_NE(head, nullptr) << Text(d);
    ASSERT_GE(head->size(), 4u);
    EXPECT_THAT(std::vector<std::string>(head->begin() + 1, head->begin() + 4), ElementsAreArray(c.heads));
  }
}

TEST_F(Prints18, TheSummaryCardOfMarch) {
  const tiraltest::TDocument d = Printed(Month(2) + Menu(Summary()), "Ulmar.rtf");
  if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
  const std::string text = Text(d);
  // the window's texts, bold, without captions
  EXPECT_THAT(text, HasSubstr("<b>" + U(kWhole) + "</b>"));
  EXPECT_THAT(text, HasSubstr("<b>" + U(kFull) + "</b>"));
  EXPECT_THAT(text, Not(HasSubstr(U("Вся организация"_cp))));
  // the persons' capped bases summed, not capped again
  const std::vector<std::string> base = GridRow(d, U("База для начисления страховых взносов на ОПС"_cp));
  ASSERT_EQ(base.size(), 12u) << text;
  // A's capped 21000.00 plus B's 100000.00.
  EXPECT_EQ(base[2], "121000.00");
  const tiraltest::TRow* pension = RowOf(d, U("База для начисления страховых взносов на ОПС"_cp), 0);
  ASSERT_NE(pension, nullptr);
  // 1021000.00 + 100000.00 for the year. The sum lies above one person's limit of 1021000.00,
  // which shows that no second cap is applied to it.
  EXPECT_THAT(text, HasSubstr("1121000.00"));
  // the rate box stays empty
  const tiraltest::TRow* rates = RowOf(d, U("ОПС"_cp));
  ASSERT_NE(rates, nullptr);
  EXPECT_EQ(rates->back(), "<b></b>");
}

// June: July to December are sums of "0.00"; an empty list prints empty cells.
TEST_F(Prints18, TheSummaryCardsMonthsAfterTheChosenOneAndAnEmptyList) {
  tiraltest::TDocument d = Printed(Month(5) + Menu(Summary()), "Ulmar.rtf");
  // A condition and not a skip, so that the print over an empty list below still runs without
  // LibreOffice.
  if (ReadBack()) {
    const std::vector<std::string> pay = GridRow(d, U("Выплаты в соответствии ст.420 НК РФ"_cp));
    ASSERT_EQ(pay.size(), 12u) << Text(d);
    // Index 6 is July.
    for (std::size_t m = 6; m < 12; ++m) EXPECT_EQ(pay[m], "0.00") << m;
  }
  // The empty base must still give a document with its title and signature line; only the amounts
  // are missing.
  Cards("2018/SocProf.QzB", {});
  d = Printed(Month(5) + Menu(Summary()), "Ulmar.rtf");
  if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
  EXPECT_THAT(Text(d), HasSubstr(U("КАРТОЧКА"_cp)));
  EXPECT_THAT(Text(d), HasSubstr(U("Главный бухгалтер"_cp)));
  const std::vector<std::string> pay = GridRow(d, U("Выплаты в соответствии ст.420 НК РФ"_cp));
  EXPECT_THAT(pay, ElementsAreArray(std::vector<std::string>(12, "")));
}

// A department chosen on its bar: the heads name it as the window does.
TEST_F(Prints18, TheHeadsNameTheChosenDepartment) {
  // The department's key 5 also begins the name of its card base, 5SocProf.QzB. The base written
  // by SetUp stays beside it for the whole organisation.
  const std::string folder = tree_ / "B/WinOrvel/Data/2018";
  fs::create_directories(folder);
  qztest::WriteDepartments(folder + "/Parvis03.QzB", {{"5", S("Цех"_cp), S("Группа А"_cp), "", ""}});
  Cards("2018/5SocProf.QzB", {A()});
  const std::string department = S("-ОТДЕЛ-\"Группа А\""_cp);
  // The department list opens as another window named FormMain, so its block follows the main
  // window's and answers the second one to appear.
  const std::string chosen = "window FormMain\n  select PanelMainQzColLiListBox #0\n  click BitBtnOK\nend\n";
  fs::remove(tools_ / "seen.txt");
  // The button comes before the menu command, because the item carries the department in its
  // caption only after the choice. Run is used directly for the second window, so the viewer's
  // record is cleared and checked here by hand.
  const auto r = Run(Month(2) + "  click ButtonOtdel\n" + Menu(Statement(department)), chosen);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  ASSERT_EQ(qztest::Seen(tools_), Rtf("Ulmar_Qz.rtf") + "\n");
  const tiraltest::TDocument d = Document(Rtf("Ulmar_Qz.rtf"));
  if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
  EXPECT_THAT(d.paragraphs, testing::Contains("<b>" + U(department) + "</b>"));
}

// The benefits row and the social ground "9.3.2" on the cards of March,
// then their sum on the summary card: a comparison text counts as zero, a
// text that begins with an amount counts that amount.
TEST_F(Prints18, TheBenefitsRowOnTheCardsAndTheirSum) {
  using tiral::kGroupFo, tiral::kGroupFss, tiral::kGroupPfrf;
  // Every card pays 10000.00 in March. The four cover funds that all differ, two alike with the
  // third absent, all three alike, and a pension "9.3.2", which is no benefit.
  Cards(
      "2018/SocProf.QzB",
      {Exempted(
           "1", "100",
           {{kGroupPfrf, "9.1.01.1", "1000.00"}, {kGroupFo, "9.1.01.1", "500.00"}, {kGroupFss, "9.3.2", "2000.00"}}),
       Exempted("2", "101", {{kGroupPfrf, "9.1.01.1", "700.00"}, {kGroupFo, "9.1.01.1", "700.00"}}),
       Exempted("3", "102",
                {{kGroupPfrf, "9.1.01.1", "50.00"}, {kGroupFo, "9.1.01.1", "50.00"}, {kGroupFss, "9.1.01.1", "50.00"}}),
       Exempted("4", "103", {{kGroupPfrf, "9.3.2", "300.00"}})});
  const std::string benefits = U("Начислено пособий за счет средств ФСС"_cp);
  const std::string pensionBase = U("База для начисления страховых взносов на ОПС"_cp);
  struct Case {
    int row;
    // Equal amounts are printed once: 700.00 stands for both the pension and medical funds, 50.00
    // for all three. Where the funds differ each is named, and the social "9.3.2" of the first
    // card counts as 0.00 in this row.
    std::string march;
  } cases[] = {{0, U("ПФРФ=1000.00 ФОМС=500.00 ФСС=0.00"_cp)}, {1, U("700.00 ФСС=0.00"_cp)}, {2, "50.00"}, {3, "0.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const tiraltest::TDocument d = Printed(Month(2) + "  select PanelMainQzColLiListBox #" + std::to_string(c.row) +
                                               "\n" + Menu("Печать/Карточка человека"_cp),
                                           "KartL.rtf");
    if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
    const std::vector<std::string> row = GridRow(d, benefits);
    ASSERT_EQ(row.size(), 12u) << Text(d);
    EXPECT_EQ(row[2], c.march);
    if (c.row == 0) {
      // the social "9.3.2" in rows 8 and 9, its base lowered
      const std::vector<std::string> social = GridRow(d, U("База для начисления страховых взносов в ФСС"_cp));
      ASSERT_EQ(social.size(), 12u);
      // 10000.00 less the 2000.00 exempted under the social ground.
      EXPECT_EQ(social[2], "8000.00");
      EXPECT_THAT(Text(d), HasSubstr("2000.00"));
    }
    if (c.row == 3) {
      // the pension "9.3.2" lowers the base and shows in no row of its own
      const std::vector<std::string> base = GridRow(d, pensionBase);
      ASSERT_EQ(base.size(), 12u);
      // 10000.00 - 300.00.
      EXPECT_EQ(base[2], "9700.00");
      EXPECT_THAT(Text(d), Not(HasSubstr("300.00")));
    }
  }
  const tiraltest::TDocument d = Printed(Month(2) + Menu(Summary()), "Ulmar.rtf");
  if (!ReadBack()) GTEST_SKIP() << "no word processor to read the document back";
  const std::vector<std::string> row = GridRow(d, benefits);
  ASSERT_EQ(row.size(), 12u) << Text(d);
  // The first card's text begins with a fund's name and adds 0, the second adds 700.00, the third
  // 50.00 and the fourth 0.00.
  EXPECT_EQ(row[2], "750.00");
}

// Another program holding the document: the creation message, nothing started.
TEST_F(Prints18, ADocumentHeldElsewhere) {
  // Nothing has been printed yet in this tree, so the folder for the held file is made here.
  fs::create_directories(tree_ / "E/Tiral10/Rtf");
  TQzFile held;
  // The file has to stay open through the whole run; closing it earlier would let the document be
  // created.
  held.Assign(Rtf("Ulmar.rtf"));
  held.CreateNew();
  held.OpenReadWrite();
  ASSERT_TRUE(held.IsOpen);
  const auto r = Run(Month(2) + Menu(Summary()),
                     "window FormQzMsg\n  print Label1\n  click \"" + U("Отмена"_cp) + "\"\nend\n");
  held.Close();
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // The script prints the message's label to the host's output before it presses the button, which
  // is how the text gets here.
  EXPECT_THAT(r.out, HasSubstr(U("Ошибка создания файла:"_cp)));
  EXPECT_TRUE(qztest::NothingSeen(tools_));
}

// No viewer set: the desktop's opener, found on the PATH.
TEST_F(Prints18, WithoutAViewerTheDesktopsOpener) {
  // Replaces the recording viewer that SetUp has set.
  Viewer("");
  qztest::Recorder(tools_, "xdg-open");
  const char* path = std::getenv("PATH");
  // Copied before PATH is changed, because the pointer from getenv may not survive setenv.
  const std::string kept = path ? path : "";
  // The recorder's folder goes first, so its xdg-open is found ahead of a real one on the machine.
  setenv("PATH", (tools_.path() + ":" + kept).c_str(), 1);
  const auto r = Run(Month(2) + Menu("Печать/Сводная карточка (Травматизм)"_cp));
  const std::string seen = qztest::Seen(tools_);
  // Restored before the assertions, since a failed ASSERT leaves the test and would pass the
  // changed PATH on to later ones.
  setenv("PATH", kept.c_str(), 1);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(seen, Rtf("TrFss.rtf") + "\n");
}

// A double quote in the print folder's path reaches the viewer whole.
TEST_F(Prints18, AQuoteInThePrintFolder) {
  const std::string local = tree_ / "Lo\"cal/";
  // The moved folder has local settings of its own, so the viewer must be set there again; the one
  // from SetUp lies under the old path.
  fs::create_directories(local + "Tiral10/Data");
  ASSERT_TRUE(qztest::PutSetting(plat::Utf8ToCp1251(local + "Tiral10/Data/Init.QzB"), "Локальные"_cp, "ПФ"_cp,
                                 tools_ / "viewer"));
  // quoted for the host's command line, the quote escaped
  std::string word;
  // Backslashes are escaped along with quotes, so that one in the path is not taken for the start
  // of an escape.
  for (char ch : local) word += ch == '"' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
  const auto r = Run(Month(2) + Menu(Summary()), "", {"call PathExpSet \"t:" + word + "\""});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  // The viewer must receive the path as a single argument with the bare quote in it, without the
  // escapes used on the command line.
  EXPECT_EQ(qztest::Seen(tools_), local + "Tiral10/Rtf/Ulmar.rtf\n");
  EXPECT_TRUE(fs::exists(local + "Tiral10/Rtf/Ulmar.rtf"));
}

}  // namespace
