// The person's card on real files, read back by LibreOffice headless: the
// persons in a personnel file made by the personnel module's record class
// and asked through the built Dramin16a (and, for the 2015 build, the
// Dramin08a stand-in), the rates from tables written as the rate module
// stores them, the person key and tariff code from a card written by the
// card record class. The bytes where the word processor shows nothing:
// the space before, the underlining, the escapes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "library/base/QzFile.h"
#include "library/base/QzRtf.h"
#include "library/modules/QzBuildData.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "library/tests/build_scope.h"
#include "library/tests/qzbase_files.h"
#include "modules/Dramin16a/tests/dramin_host.h"
#include "modules/Drovan16a/tests/drovan_files.h"
#include "modules/Tiral/Frame.h"
#include "modules/Tiral/print/PrnRtf.h"
#include "modules/Tiral/tests/card_readback.h"
#include "modules/common/QzRtfFrame.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/tests/mirel_files.h"
#include "platform/codepage.h"

namespace {

using namespace tiraltest;
using qztest::Fields;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using tiral::TCardRates;

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

Fields Card(std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
  Fields out;
  for (const auto& [c, v] : fields) out.emplace_back(S(c), S(v));
  return out;
}

// The persons of the 2017 personnel file:
//   1 ИВАНОВ ИВАН ИВАНОВИЧ, every datum, no certificate;
//   2 ПЕТРОВА АННА, no patronymic, a birth date that is no date, two
//     certificates of 2017 (the second without an end);
//   3 no name, no data, three certificates touching 2017;
//   4 a surname with braces and a backslash, blanks around the first name;
//   9 is not in the file.
std::vector<Fields> Persons2017() {
  using qztest::Disability;
  using qztest::Join;
  const Fields root = Card({{"Г"_cp, " "}, {"Н"_cp, "Картотека"_cp}, {"П"_cp, " "}});
  const Fields ivanov = Card({{"К"_cp, "1"},
                              {"П"_cp, " "},
                              {"ФН"_cp, "12"},
                              {"ФФ"_cp, "ИВАНОВ"_cp},
                              {"ФИ"_cp, "ИВАН"_cp},
                              {"ФО"_cp, "ИВАНОВИЧ"_cp},
                              {"ФИНН"_cp, "500100732259"},
                              {"ФПФН"_cp, "112-233-445 95"},
                              {"ФДр"_cp, "19800115"},
                              {"ФГ"_cp, "643"}});
  const Fields petrova = Join(
      {Card({{"К"_cp, "2"}, {"П"_cp, " "}, {"ФФ"_cp, "ПЕТРОВА"_cp}, {"ФИ"_cp, "АННА"_cp}, {"ФДр"_cp, "19901345"}}),
       Disability("А-1"_cp, "20170110", "2", "20170110", "20170630"),
       Disability("А-2"_cp, "20170701", "2", "20170701", "")});
  const Fields nobody = Join({Card({{"К"_cp, "3"}, {"П"_cp, " "}}),
                              Disability("Б-1"_cp, "20161201", "3", "20161201", "20170131"),
                              Disability("Б-2"_cp, "20170201", "3", "20170201", "20170531"),
                              Disability("Б-3"_cp, "20170601", "3", "20170601", "20171231")});
  const Fields braces = Card(
      {{"К"_cp, "4"}, {"П"_cp, " "}, {"ФФ"_cp, "{О}\\Брайен"_cp}, {"ФИ"_cp, "  ПАТРИК "_cp}, {"ФДр"_cp, "19751231"}});
  return {root, ivanov, petrova, nobody, braces};
}

// The three rate tables of the System folder: pension, medical and social
// rows of the tariff code on the dates given.
struct TRateRows {
  std::vector<std::vector<std::string>> pension, medical, social;
};
// One row of the base band 0 to 2000000, valid from..to, of the code.
std::vector<std::string> RateRow(const std::string& key, const std::string& from, const std::string& to,
                                 const std::string& rate, const std::string& code) {
  return {key, from, to, "2000000", "0", rate, "0", code};
}
TRateRows Rates01(const std::string& from, const std::string& to) {
  return {{RateRow("1", from, to, "22", "01")},
          {RateRow("1", from, to, "5.1", "01")},
          {RateRow("1", from, to, "2.9", "01")}};
}

class PersonCard : public qztest::DraminFixture {
 protected:
  void SetUp() override {
    DraminFixture::SetUp();
    soffice_ = qztest::FindSoffice();
    if (soffice_.empty()) GTEST_SKIP() << "no LibreOffice";
    clone_.PathSystem = root_ + "System/";
    std::filesystem::create_directories(clone_.PathSystem);
  }

  void WriteRateTables(const TRateRows& rows) {
    qztest::WriteRates(clone_.PathSystem + "TaxPFRF.QzB", rows.pension);
    qztest::WriteRates(clone_.PathSystem + "TaxFOMS.QzB", rows.medical);
    qztest::WriteRates(clone_.PathSystem + "TaxFSS.QzB", rows.social);
  }

  // The year's card file with the cards given, made by the card record class;
  // the person key and tariff code of card n (1 first) as read back.
  std::pair<std::string, std::string> CardOf(const std::vector<Fields>& cards, int n) {
    const std::string file = root_ + "Tiral10/Data/2017/SocProf.QzB";
    std::filesystem::create_directories(root_ + "Tiral10/Data/2017");
    std::filesystem::remove(file);
    QzBuildScope build(QzBuildOf("Tiral17a"));
    tiral::TMainUse use;
    use.SetFileName(file);
    EXPECT_TRUE(use.BasePrepare(true, true, true));
    TQzBase b;
    b.Assign(file);
    EXPECT_TRUE(b.BaseOpen());
    for (const Fields& card : cards) {
      qztest::FieldsSet(b, card);
      EXPECT_TRUE(b.RecordAppend());
    }
    EXPECT_TRUE(b.RecordGo(1));
    for (int i = 0; i < n; ++i) EXPECT_TRUE(b.RecordNext());
    EXPECT_TRUE(b.RecordRead());
    std::pair<std::string, std::string> out{b.FieldGet(tiral::kCardPerson, ""), b.FieldGet(tiral::kCardTariff, "")};
    EXPECT_TRUE(b.BaseClose());
    return out;
  }

  // The card of the person and tariff through the built personnel module of
  // the year, the rates from the System folder's tables.
  TDocument PersonCardOf(TDllDramin16a& dramin, const TPrnValues& values, const tiral::TCardLabels& labels,
                         const std::string& key, const std::string& tariff, const std::string& name = "KartL.rtf",
                         const CardPrintMatrix& matrix = Matrix()) {
    tiral::TCardPersonnelOf personnel(dramin);
    const tiral::TPersonBlock block = tiral::CardPersonBlock(values, personnel, tiral::CardRatesOfTables(clone_));
    return Document(
        docs_, soffice_, [&](TQzFile& f) { tiral::PrnPersonCard(f, values, labels, matrix, true, block, key, tariff); },
        name);
  }

  qztest::TempDir docs_;
  std::string soffice_;
  tiral::TTiralItem clone_;
};

TPrnValues Values2017() {
  TPrnValues v = Values();
  v.Year = "2017";
  return v;
}

std::string Payer() {
  return U("Плательщик "_cp) + B(U("ООО Ромашка"_cp)) + U(" ИНН/КПП "_cp) + B("7707083893") + "/" + B(" 770701001");
}
std::string Data(const std::string& insurance, const std::string& inn, const std::string& country,
                 const std::string& born) {
  return U("Страховой номер "_cp) + B(insurance + " ") + U("ИНН "_cp) + B(inn + " ") + U("Гражданство (страна) "_cp) +
         B(country + " ") + U("Дата рождения "_cp) + B(born + " ");
}
const std::string kNoDisability = U("Наличие инвалидности: \t"_cp) + B(U("ДА"_cp)) + "/" + B(U("НЕТ"_cp)) +
                                  U("\tДата выдачи справки \tДата окончания действия справки "_cp);
std::string Certificate(const std::string& issued, const std::string& last) {
  return U("Наличие инвалидности: \t"_cp) + B(U("ДА"_cp)) + "/" + B(U("НЕТ"_cp)) + U("\tДата выдачи справки "_cp) +
         (issued.empty() ? "" : B(issued)) + U("\tДата окончания действия справки "_cp) + (last.empty() ? "" : B(last));
}

// The rate box beside column A: captions, and the figures in bold.
void ExpectRateBox(const std::vector<TRow>& rows, const std::string& insurance, const std::string& medical,
                   const std::string& social) {
  ASSERT_GE(rows.size(), 7u);
  const auto bold = [](const std::string& t) { return "<b>" + t + "</b>"; };
  EXPECT_THAT(TRow(rows[0].begin() + 1, rows[0].end()), ElementsAre(U("Код тарифа"_cp), "", "%"));
  EXPECT_THAT(rows[1], ElementsAre(U("ОПС"_cp), U("СЧ"_cp), bold(insurance)));
  EXPECT_THAT(rows[2], ElementsAre(U("НЧ"_cp), "<b></b>"));
  EXPECT_THAT(rows[3], ElementsAre(U("Доп."_cp), "<b></b>"));
  EXPECT_THAT(rows[4], ElementsAre(U("ОМС"_cp), U("ФФОМС"_cp), bold(medical)));
  EXPECT_THAT(rows[5], ElementsAre(U("ТФОМС"_cp), "<b></b>"));
  EXPECT_THAT(rows[6], ElementsAre(U("ФСС"_cp), bold(social)));
}

// ---- Persons ----

TEST_F(PersonCard, PersonCases) {
  qztest::MakePersonnel(root_ + "Bestor/Data/2017/Main.QzB", Persons2017());
  WriteRateTables(Rates01("2017", "2017"));
  auto host = Host(2017);
  ASSERT_TRUE(host->Alarm());
  struct TCase {
    const char* name;
    std::string key;
    std::string fullName;  // read back, the bold run after the label
    std::string data;      // the third paragraph
    std::vector<std::string> disability;
    std::vector<std::string> bytes;  // in the RTF
  };
  const TCase cases[] = {
      {"every datum",
       "1",
       B(U("ИВАНОВ ИВАН ИВАНОВИЧ"_cp)),
       Data("112-233-445 95", "500100732259", "643", "15.01.1980"),
       {kNoDisability},
       {}},
      {"no patronymic, a birth date that is no date, two certificates",
       "2",
       B(U("ПЕТРОВА АННА"_cp)),
       Data("", "", "", ""),
       {Certificate("10.01.2017", "30.06.2017"), Certificate("01.07.2017", "")},
       {S("{\\b\\ul "_cp) + S("ПЕТРОВА АННА"_cp) + "}"}},
      {"no name at all, three certificates",
       "3",
       "",
       Data("", "", "", ""),
       {Certificate("01.12.2016", "31.01.2017"), Certificate("01.02.2017", "31.05.2017"),
        Certificate("01.06.2017", "31.12.2017")},
       {RtfHex("Фамилия Имя Отчество "_cp) + "{\\b\\ul }"}},
      {"braces and a backslash",
       "4",
       B(U("{О}\\Брайен ПАТРИК"_cp)),
       Data("", "", "", "31.12.1975"),
       {kNoDisability},
       {S("{\\b\\ul \\{О\\}\\\\Брайен ПАТРИК}"_cp)}},
      {"a key the module does not know", "9", "", Data("", "", "", ""), {kNoDisability}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TDocument d = PersonCardOf(host->Dll(), Values2017(), tiral::kCardLabelsNk, c.key, "01");
    ASSERT_EQ(d.rows.size(), 7u + 34u);  // the document whole
    EXPECT_FALSE(d.pages.empty());
    EXPECT_TRUE(Landscape(d.pages, d.pages.size()));
    std::vector<std::string> columnA = {Payer(), U("Фамилия Имя Отчество "_cp) + c.fullName, c.data};
    columnA.insert(columnA.end(), c.disability.begin(), c.disability.end());
    columnA.push_back(U("\t(нужное подчеркнуть)"_cp));
    columnA.push_back(B("01"));
    std::string joined;
    for (const std::string& p : columnA) joined += (joined.empty() ? "" : "\n") + p;
    EXPECT_EQ(d.rows[0][0], joined);
    ExpectRateBox(d.rows, "22", "5.1", "2.9");
    for (const std::string& b : c.bytes) EXPECT_THAT(d.bytes, HasSubstr(b));
    // the space before on the first disability line only; the underline on the answer that applies
    const std::string label = RtfHex("Наличие инвалидности: "_cp);
    EXPECT_EQ(Count(d.bytes, label), c.disability.size());
    EXPECT_EQ(Count(d.bytes, "\\sb120 " + label), 1u);
    const std::string yes = "{\\b\\ul " + RtfHex("ДА"_cp) + "}/{\\b " + RtfHex("НЕТ"_cp) + "}";
    const std::string no = "{\\b " + RtfHex("ДА"_cp) + "}/{\\b\\ul " + RtfHex("НЕТ"_cp) + "}";
    const bool none = c.disability.front() == kNoDisability;
    EXPECT_EQ(Count(d.bytes, yes), none ? 0u : c.disability.size());
    EXPECT_EQ(Count(d.bytes, no), none ? 1u : 0u);
  }
}

// ---- Rates ----

TEST_F(PersonCard, RateCases) {
  qztest::MakePersonnel(root_ + "Bestor/Data/2017/Main.QzB", Persons2017());
  const std::string system = clone_.PathSystem;
  struct TCase {
    const char* name;
    std::string year, tariff;
    TRateRows rows;
    bool mapped;  // Mirel.QzB maps the tariff to "01"
    std::string insurance, medical, social;
  };
  const TCase cases[] = {
      {"year 2017: 20170101", "2017", "01", Rates01("20170101", "20170101"), false, "22", "5.1", "2.9"},
      {"year 17 padded: 17000101", "17", "01", Rates01("17000101", "17000101"), false, "22", "5.1", "2.9"},
      {"year 20171 cut: 20170101", "20171", "01", Rates01("20170101", "20170101"), false, "22", "5.1", "2.9"},
      {"no medical row on 1 January",
       "2017",
       "01",
       {{RateRow("1", "2017", "2017", "22", "01")},
        {RateRow("1", "20170102", "2017", "5.1", "01")},
        {RateRow("1", "2017", "2017", "2.9", "01")}},
       false,
       "22",
       "",
       "2.9"},
      {"tariff 03 under its own code",
       "2017",
       "03",
       {{RateRow("1", "2017", "2017", "26", "01"), RateRow("2", "2017", "2017", "22", " 03 ")},
        {RateRow("1", "2017", "2017", "5.1", "03")},
        {RateRow("1", "2017", "2017", "1.8", "01"), RateRow("2", "2017", "2017", "2.9", "03")}},
       false,
       "22",
       "5.1",
       "2.9"},
      {"tariff 03 under 01 alone", "2017", "03", Rates01("2017", "2017"), true, "", "", ""},
  };
  auto host = Host(2017);
  ASSERT_TRUE(host->Alarm());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRateTables(c.rows);
    std::filesystem::remove(system + "Mirel.QzB");
    if (c.mapped) qztest::WriteTariffs(system + "Mirel.QzB", {{"1", "03", "", "", "2017", "", "01", "01", "01"}});
    const auto [key, tariff] = CardOf({Card({{"К"_cp, "1"}, {"КФ"_cp, "1"}, {"ТРФ"_cp, c.tariff}})}, 1);
    EXPECT_EQ(tariff, c.tariff);
    TPrnValues v = Values2017();
    v.Year = c.year;
    const TDocument d = PersonCardOf(host->Dll(), v, tiral::kCardLabelsNk, key, tariff);
    ExpectRateBox(d.rows, c.insurance, c.medical, c.social);
    // the code printed at the foot of column A, whatever the box holds
    EXPECT_TRUE(d.rows[0][0].ends_with("\n" + B(c.tariff))) << d.rows[0][0];
  }
}

// ---- Grid and driver ----

// The grid inside the person's card: the matrix's texts trimmed under their
// labels and months.
TEST_F(PersonCard, TheGridInsideTheCard) {
  qztest::MakePersonnel(root_ + "Bestor/Data/2017/Main.QzB", Persons2017());
  WriteRateTables(Rates01("2017", "2017"));
  auto host = Host(2017);
  ASSERT_TRUE(host->Alarm());
  const TDocument d = PersonCardOf(host->Dll(), Values2017(), tiral::kCardLabelsNk, "1", "01");
  ASSERT_EQ(d.rows.size(), 41u);
  EXPECT_THAT(d.rows[7], ElementsAre("", U("Суммы (в рублях и копейках)"_cp)));
  EXPECT_EQ(d.rows[8], kMonthNames);
  const TRow& pension = d.rows[9 + 18];
  ASSERT_EQ(pension.size(), 15u);
  EXPECT_EQ(pension[1], U("страховая часть"_cp));
  EXPECT_EQ(pension[2], U("за месяц"_cp));
  EXPECT_EQ(pension[3], "216");  // under "январь", the blanks around it gone
  const TRow& benefits = d.rows[9 + 30];
  EXPECT_EQ(benefits[0], U("Начислено пособий за счет средств ФСС"_cp));
  const TRow& last = d.rows[9 + 31];
  ASSERT_EQ(last.size(), 13u);
  EXPECT_EQ(last[0], U("с начала года"_cp));
  EXPECT_EQ(last[12], "383");  // under "декабрь"
}

// The pieces in order, and a person's card and a summary card of one
// matrix alike but for their heads.
TEST_F(PersonCard, TheDriverAndTheSummaryCardShareTitleGridAndFooter) {
  qztest::MakePersonnel(root_ + "Bestor/Data/2017/Main.QzB", Persons2017());
  WriteRateTables(Rates01("2017", "2017"));
  auto host = Host(2017);
  ASSERT_TRUE(host->Alarm());
  const TDocument person = PersonCardOf(host->Dll(), Values2017(), tiral::kCardLabelsNk, "1", "01");
  const TDocument summary = Document(
      docs_, soffice_,
      [](TQzFile& f) { tiral::PrnSummaryCard(f, Values2017(), tiral::kCardLabelsNk, Matrix(), "", ""); }, "Ulmar.rtf");
  EXPECT_TRUE(Landscape(person.pages, 1));
  // title, payer, grid, signature, in this order
  const std::string text = person.text;
  std::size_t at = 0;
  for (std::string_view piece : {"КАРТОЧКА"_cp, "Плательщик"_cp, "Суммы (в рублях и копейках)"_cp, "январь"_cp,
                                 "Главный бухгалтер"_cp, "Нумерация страниц сквозная."_cp}) {
    const std::size_t next = text.find(U(piece), at);
    ASSERT_NE(next, std::string::npos) << U(piece);
    at = next;
  }
  EXPECT_EQ(person.paragraphs, summary.paragraphs);
  ASSERT_EQ(person.rows.size(), summary.rows.size());
  for (std::size_t r = 7; r < person.rows.size(); ++r) EXPECT_EQ(person.rows[r], summary.rows[r]) << r;
  EXPECT_NE(person.rows[0][0], summary.rows[0][0]);
}

// 2016 and 2017: the same person and matrix give cards that differ where
// the label sets do, as the summary cards do, and nowhere else.
TEST_F(PersonCard, The2016CardDiffersFromThe2017CardInItsLabelsAlone) {
  qztest::MakePersonnel(root_ + "Bestor/Data/2017/Main.QzB", Persons2017());
  WriteRateTables(Rates01("2017", "2017"));
  auto host = Host(2017);
  ASSERT_TRUE(host->Alarm());
  const auto differ = [](const TDocument& a, const TDocument& b) {
    EXPECT_EQ(a.paragraphs, b.paragraphs);
    std::vector<std::pair<std::string, std::string>> out;
    EXPECT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t r = 0; r < a.rows.size() && r < b.rows.size(); ++r) {
      EXPECT_EQ(a.rows[r].size(), b.rows[r].size()) << r;
      for (std::size_t c = 0; c < a.rows[r].size() && c < b.rows[r].size(); ++c)
        if (a.rows[r][c] != b.rows[r][c]) out.emplace_back(a.rows[r][c], b.rows[r][c]);
    }
    return out;
  };
  const auto summary = [&](const tiral::TCardLabels& labels, const std::string& name) {
    return Document(
        docs_, soffice_, [&](TQzFile& f) { tiral::PrnSummaryCard(f, Values2017(), labels, Matrix(), "", ""); }, name);
  };
  const auto cards = differ(PersonCardOf(host->Dll(), Values2017(), tiral::kCardLabels212, "2", "01", "a.rtf"),
                            PersonCardOf(host->Dll(), Values2017(), tiral::kCardLabelsNk, "2", "01", "b.rtf"));
  EXPECT_EQ(cards.size(), 7u);
  EXPECT_EQ(cards, differ(summary(tiral::kCardLabels212, "c.rtf"), summary(tiral::kCardLabelsNk, "d.rtf")));
}

// Without data: the prolog and the brace, which the word processor opens
// as one empty page; the person block is not asked. The 2018 call writes
// the same document. (The word processor gives a document without a
// paragraph its default page: the landscape page stands in the prolog's
// bytes, which are the cards' own.)
TEST_F(PersonCard, WithoutDataTheEmptyDocument) {
  const tiral::TPersonBlock never = [](TQzFile&, std::string_view, std::string_view) {
    ADD_FAILURE() << "the person block was written";
  };
  const TDocument d = Document(docs_, soffice_, [&](TQzFile& f) {
    tiral::PrnPersonCard(f, Values2017(), tiral::kCardLabelsNk, Matrix(), false, never, "1", "01");
  });
  qztest::WrittenDocument(docs_, "frame.rtf", [](TQzFile& f) {
    tiral::PrnCardBegin(f);
    tiral::PrnCardEnd(f);
  });
  EXPECT_EQ(d.bytes, docs_.Read("frame.rtf"));
  EXPECT_EQ(d.pages.size(), 1u);
  EXPECT_THAT(d.bytes, HasSubstr("\\paperw16838\\paperh11906"));
  EXPECT_THAT(d.bytes, HasSubstr("\\lndscpsxn"));
  EXPECT_TRUE(d.rows.empty());
  for (const std::string& p : d.paragraphs) EXPECT_EQ(p, "");
  qztest::WrittenDocument(docs_, "2018.rtf", [&](TQzFile& f) {
    tiral::PrnPersonCard(f, Values2017(), tiral::kCardLabelsNk, Matrix(), false, never, "1", "12", "A B", "01", "3");
  });
  EXPECT_EQ(docs_.Read("2018.rtf"), d.bytes);
  // with data the 2018 call writes what the other one does
  std::vector<std::string> asked;
  const tiral::TPersonBlock block = [&](TQzFile& f, std::string_view key, std::string_view tariff) {
    asked.push_back(std::string(key) + "/" + std::string(tariff));
    f.WriteStr("{}");
  };
  qztest::WrittenDocument(docs_, "a.rtf", [&](TQzFile& f) {
    tiral::PrnPersonCard(f, Values2017(), tiral::kCardLabelsNk, Matrix(), true, block, "1", "01");
  });
  qztest::WrittenDocument(docs_, "b.rtf", [&](TQzFile& f) {
    tiral::PrnPersonCard(f, Values2017(), tiral::kCardLabelsNk, Matrix(), true, block, "1", "12", "A B", "01", "3");
  });
  EXPECT_EQ(docs_.Read("a.rtf"), docs_.Read("b.rtf"));
  EXPECT_THAT(asked, ElementsAre("1/01", "1/01"));
}

// ---- Bytes ----

// A personnel module that answers from the test and notes what it is asked.
class TNotedPersonnel : public tiral::TCardPersonnel {
 public:
  std::vector<std::string> asked;
  bool certificates = true;  // else the certificate query fails

  std::string FindNameOfK(const std::string& k, const std::string& def) override { return Note("name", k, def); }
  std::string FindName1OfK(const std::string& k, const std::string& def) override { return Note("name1", k, def); }
  std::string FindName2OfK(const std::string& k, const std::string& def) override { return Note("name2", k, def); }
  std::string FindPFNOfK(const std::string& k, const std::string& def) override { return Note("pfn", k, def); }
  std::string FindINNOfK(const std::string& k, const std::string& def) override { return Note("inn", k, def); }
  std::string FindValueOfKField(const std::string& k, const std::string& field, const std::string& def) override {
    return Note("field " + field, k, def);
  }
  std::string FindBornYMDOfK(const std::string& k, const std::string& def) override {
    Note("born", k, def);
    return " 19800115 ";
  }
  bool FindInvalidDataset1OfKYear(const std::string& k, const std::string& year, StrList& l1, StrList& l2, StrList& l3,
                                  StrList& l4, StrList& l5) override {
    asked.push_back("certificates " + k + " " + year);
    if (!certificates) {
      l2 = {"20170101"};  // what a failed answer leaves is not read
      return false;
    }
    l1 = {"1"}, l2 = {"20170101"}, l3 = {"2"}, l4 = {"20170101"}, l5 = {"20171231"};
    return true;
  }

 private:
  std::string Note(const std::string& what, const std::string& k, const std::string& def) {
    asked.push_back(what + " " + k + (def.empty() ? "" : " default " + def));
    return "x";
  }
};

// The person block's table and paragraphs as written, and what it asks in
// which order: the year of birth, the rates, then the person's data.
TEST(PersonBlockBytes, TheTableTheParagraphsAndTheOrderOfTheQuestions) {
  qztest::TempDir dir;
  TNotedPersonnel personnel;
  std::vector<std::string> rateAsks;
  const tiral::TCardRateSource rates = [&](std::string_view tariff, std::string_view date, std::string_view birth) {
    personnel.asked.push_back("rates " + std::string(tariff) + " " + std::string(date) + " " + std::string(birth));
    return TCardRates{" 22 ", " 1{} ", "5.1", "2.9"};
  };
  TPrnValues v = Values();
  v.Year = " 2017 ";
  qztest::WrittenDocument(dir, "p.rtf", [&](TQzFile& f) { tiral::PrnCardPerson(f, v, personnel, rates, "7", " 01 "); });
  EXPECT_THAT(personnel.asked, ElementsAre("born 7", "rates  01  20170101 1980", "name 7", "name1 7", "name2 7",
                                           "pfn 7", "inn 7", "field " + S("ФГ"_cp) + " 7", "certificates 7 2017"));
  const std::string bytes = dir.Read("p.rtf");
  // six row definitions for seven rows (row 4 takes row 3's), each centred,
  // gap 57, 57 left of the margin, 227 high at least, kept whole
  std::vector<std::string> rows;
  for (std::size_t at = bytes.find("\\trowd"); at != std::string::npos; at = bytes.find("\\trowd", at + 1))
    rows.push_back(bytes.substr(at, bytes.find("\\cellx", at) - at));
  ASSERT_EQ(rows.size(), 6u);
  for (const std::string& r : rows) {
    EXPECT_THAT(r, HasSubstr("\\trowd \\trgaph57\\trrh227\\trleft-57"));
    EXPECT_THAT(r, HasSubstr("\\trpaddl57\\trpaddr57"));
    EXPECT_THAT(r, HasSubstr("\\trqc"));
    EXPECT_THAT(r, HasSubstr("\\trkeep"));
  }
  EXPECT_EQ(Count(bytes, "\\row }"), 7u);
  // column A: one merge, a border on its right edge only
  const std::string columnA = "\\clbrdrt\\brdrnone \\clbrdrl\\brdrnone \\clbrdrb\\brdrnone \\clbrdrr\\brdrs\\brdrw10 "
                              "\\cltxlrtb\\clwWidth12259\\cellx12202 ";
  EXPECT_EQ(Count(bytes, "\\clvmgf \\clvertalt " + columnA), 1u);
  EXPECT_EQ(Count(bytes, "\\clvmrg \\clvertalt " + columnA), 5u);
  // the rate box: ОПС merged over three rows, ОМС over two, ФСС over both caption cells
  EXPECT_EQ(Count(bytes, "\\clwWidth1210\\cellx13412 "), 1u);
  EXPECT_EQ(Count(bytes,
                  "\\clvmgf \\clvertalc " + RtfCellBorders(10, 10, 10, 10) + "\\cltxlrtb\\clwWidth670\\cellx12872 "),
            2u);
  EXPECT_EQ(Count(bytes,
                  "\\clvmrg \\clvertalc " + RtfCellBorders(10, 10, 10, 10) + "\\cltxlrtb\\clwWidth670\\cellx12872 "),
            2u);
  EXPECT_EQ(Count(bytes, "\\clwWidth1930\\cellx14132 "), 1u);
  // the rates trimmed, escaped and bold
  EXPECT_THAT(bytes, HasSubstr("\\b\\f1\\fs18 22\\cell }"));
  EXPECT_THAT(bytes, HasSubstr("\\b\\f1\\fs18 1\\{\\}\\cell }"));
  EXPECT_THAT(bytes, HasSubstr("\\b\\f1\\fs18 5.1\\cell }"));
  EXPECT_THAT(bytes, HasSubstr("\\b\\f1\\fs18 2.9\\cell }"));
  // the disability line with its tab stops and space before, the note, the code
  EXPECT_THAT(bytes, HasSubstr("\\tqc\\tx2835\\tx4122\\tx7371\\intbl"));
  EXPECT_THAT(bytes, HasSubstr("\\f1\\fs18 \\sb120 " + RtfHex("Наличие инвалидности: "_cp) + "\\tab {\\b\\ul " +
                               RtfHex("ДА"_cp) + "}/{\\b " + RtfHex("НЕТ"_cp) + "}\\tab "));
  EXPECT_THAT(bytes, HasSubstr("{\\b\\ul 01.01.2017}"));
  EXPECT_THAT(bytes, HasSubstr("{\\b\\ul 31.12.2017}"));
  EXPECT_THAT(bytes, HasSubstr("\\tx2277\\intbl"));
  EXPECT_THAT(bytes, HasSubstr("\\f1\\fs12 \\tab " + RtfHex("(нужное подчеркнуть)"_cp) + "\\par }"));
  EXPECT_THAT(bytes, HasSubstr("\\b\\f1\\fs18 01\\cell }"));
  // the birth date trimmed before it is shown
  EXPECT_THAT(bytes, HasSubstr(RtfHex("Дата рождения "_cp) + "{\\b\\ul 15.01.1980 }"));
  // after the table an empty 6 pt paragraph
  EXPECT_TRUE(bytes.ends_with("\\row }\r\n\\pard \\plain \\ql \\li0\\ri0\\widctlpar\\aspalpha\\aspnum\\faauto"
                              "\\adjustright\\rin0\\lin0{\\f1\\fs12 \\par }\r\n"));

  // a failed certificate query: one line with НЕТ, whatever the lists hold
  personnel.certificates = false;
  qztest::WrittenDocument(dir, "q.rtf", [&](TQzFile& f) { tiral::PrnCardPerson(f, v, personnel, rates, "7", "01"); });
  const std::string failed = dir.Read("q.rtf");
  EXPECT_EQ(Count(failed, RtfHex("Наличие инвалидности: "_cp)), 1u);
  EXPECT_THAT(failed, HasSubstr("{\\b " + RtfHex("ДА"_cp) + "}/{\\b\\ul " + RtfHex("НЕТ"_cp) + "}"));
  EXPECT_THAT(failed, Not(HasSubstr("01.01.2017")));
  // without a rate source the box stays empty
  qztest::WrittenDocument(dir, "r.rtf", [&](TQzFile& f) { tiral::PrnCardPerson(f, v, personnel, {}, "7", "01"); });
  EXPECT_THAT(dir.Read("r.rtf"), Not(HasSubstr("22\\cell")));
}

// The older builds' person block: no tariff code after the note, no
// minimum row height, the territorial rate in its cell; and their summary
// head with the medical year parameters.
TEST(PersonBlockBytes, TheOlderBuildsLayout) {
  qztest::TempDir dir;
  TNotedPersonnel personnel;
  const tiral::TCardRateSource rates = [](std::string_view, std::string_view, std::string_view) {
    TCardRates r{"14", "6", " 3.1 ", "", " 2{} "};
    return r;
  };
  TPrnValues v = Values();
  const tiral::TPersonBlock block = tiral::CardPersonBlock(v, personnel, rates, tiral::kPersonLayoutOlder);
  qztest::WrittenDocument(dir, "p.rtf", [&](TQzFile& f) { block(f, "7", "01"); });
  const std::string bytes = dir.Read("p.rtf");
  // a row height of 0 lets the viewer size each row
  EXPECT_THAT(bytes, Not(HasSubstr("\\trrh227")));
  EXPECT_EQ(Count(bytes, "\\trowd \\trgaph57\\trrh0\\trleft-57"), 6u);
  EXPECT_THAT(bytes, HasSubstr("\\f1\\fs12 \\tab " + RtfHex("(нужное подчеркнуть)"_cp) + "\\cell }"));
  EXPECT_THAT(bytes, Not(HasSubstr("\\b\\f1\\fs18 01\\cell }")));
  EXPECT_THAT(bytes, HasSubstr("\\b\\f1\\fs18 14\\cell }"));
  EXPECT_THAT(bytes, HasSubstr("\\b\\f1\\fs18 6\\cell }"));
  EXPECT_THAT(bytes, HasSubstr("\\b\\f1\\fs18 3.1\\cell }"));
  EXPECT_THAT(bytes, HasSubstr("\\b\\f1\\fs18 2\\{\\}\\cell }"));

  qztest::WrittenDocument(dir, "s.rtf", [&](TQzFile& f) {
    tiral::PrnCardSummaryHead(f, v, "", "", TCardRates{"", "", " 3.1 ", "", "2"});
  });
  const std::string head = dir.Read("s.rtf");
  EXPECT_THAT(head, HasSubstr("\\b\\f1\\fs18 3.1\\cell }"));
  EXPECT_THAT(head, HasSubstr("\\b\\f1\\fs18 2\\cell }"));
  // the newer builds' head stays empty
  qztest::WrittenDocument(dir, "t.rtf", [&](TQzFile& f) { tiral::PrnCardSummaryHead(f, v, "", ""); });
  EXPECT_THAT(dir.Read("t.rtf"), Not(HasSubstr("3.1")));
}

// ---- The 2015 build ----

// A Dramin08a person through the stand-in over the personnel file of 2015;
// the rates from the test's table, which receives the year of birth.
TEST_F(PersonCard, The2015BuildThroughTheOlderPersonnelModule) {
  std::vector<Fields> persons = Persons2017();
  qztest::MakePersonnel(root_ + "Bestor/Data/2015/Main.QzB",
                        {persons[0], persons[1],
                         qztest::Join({Card({{"К"_cp, "5"}, {"П"_cp, " "}, {"ФФ"_cp, "СИДОРОВ"_cp}}),
                                       qztest::Disability("В-1"_cp, "20150301", "1", "20150301", "20160228")})});
  TDllDramin08a dramin;
  dramin.Candidates.push_back(QZ_DRAMIN08A);
  ASSERT_TRUE(dramin.LoadQuiet());
  dramin.PathDataSet(root_ + "Bestor/Data/");
  dramin.YearSet(2015);
  ASSERT_NE(dramin.Alarm(), 0);
  struct TAsked {
    std::string tariff, date, birthYear;
  };
  std::vector<TAsked> asked;
  const tiral::TCardRateSource rates = [&](std::string_view tariff, std::string_view date, std::string_view birth) {
    asked.push_back({std::string(tariff), std::string(date), std::string(birth)});
    if (tariff == "01" && date == "20150101") return TCardRates{"22", "", "5.1", "2.9"};
    return TCardRates{};
  };
  TPrnValues v = Values();  // the year " 2015 "
  tiral::TCardPersonnelOf personnel(dramin);
  const tiral::TPersonBlock block = tiral::CardPersonBlock(v, personnel, rates);
  for (const auto& [key, born, disability] :
       {std::tuple{"1", "1980", kNoDisability}, std::tuple{"5", "", Certificate("01.03.2015", "28.02.2016")}}) {
    SCOPED_TRACE(key);
    asked.clear();
    const TDocument d = Document(docs_, soffice_, [&, key = key](TQzFile& f) {
      tiral::PrnPersonCard(f, v, tiral::kCardLabels212, Matrix(), true, block, key, "01");
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].tariff, "01");
    EXPECT_EQ(asked[0].date, "20150101");
    EXPECT_EQ(asked[0].birthYear, born);
    ASSERT_EQ(d.rows.size(), 41u);
    ExpectRateBox(d.rows, "22", "5.1", "2.9");
    const std::string& a = d.rows[0][0];
    if (std::string(key) == "1") {
      EXPECT_THAT(a, HasSubstr(U("Фамилия Имя Отчество "_cp) + B(U("ИВАНОВ ИВАН ИВАНОВИЧ"_cp))));
      // the older module answers the taxpayer number too
      EXPECT_THAT(a, HasSubstr(Data("112-233-445 95", "500100732259", "643", "15.01.1980")));
    } else {
      EXPECT_THAT(a, HasSubstr(U("Фамилия Имя Отчество "_cp) + B(U("СИДОРОВ"_cp))));
    }
    EXPECT_THAT(a, HasSubstr("\n" + disability + "\n"));
    EXPECT_EQ(d.rows[9][0],
              U("Выплаты в соответствии с ч."_cp) + "\u00a01\u20112 " + U("ст."_cp) + "\u00a07 212-" + U("ФЗ"_cp));
    EXPECT_THAT(d.paragraphs[1], HasSubstr(B("2015")));
  }
  dramin.Retreat();
  dramin.Unload();
}

}  // namespace
