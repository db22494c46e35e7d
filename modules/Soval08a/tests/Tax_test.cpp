// The register data set of the older totals module through its binding and
// by name, with the real card module, code book and departments: a small
// 2014 year (February missing; departments with OKTMO and KPP, with OKTMO
// only and missing from the book; three persons keyed G1, G2, G3 in the
// personnel file) gives the hand-written texts of golden/ byte for byte and
// reads back through the binding's parser; the variants, the rates, the
// messages that stop and the code book that is not there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "library/tests/msg_script.h"
#include "modules/Karsen/tests/karsen_files.h"
#include "modules/Soval08a/tests/soval08_host.h"
#include "modules/common/tests/parvis_files.h"

namespace {

using qztest::Fields;
using namespace qztest;

struct Line {
  const char *Kod, *Tnm, *Nach, *Sum, *Otd, *Kved = "", *Kvych = "", *Svych = "";
};

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(QZ_SOVAL08A_GOLDEN) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Soval08Tax : public qztest::Soval08Fixture {
 protected:
  // The sisters where the module looks for them, the code book unless told.
  void Sisters() {
    Place("Karsen08a", "root/WinOrvel/Dll/Karsen08a.so");
    if (book_) Place("Tessar12a", "root/WinOrvel/Dll/Tessar12a.so");
    Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a.so");
  }
  bool book_ = true;
  bool typed_ = false;  // the code book in the newer field set

  void Month(int month, const std::vector<Line>& lines, const std::vector<Fields>& cards = Cards()) {
    Sisters();
    const std::string folder = Data() + "2014/";
    std::filesystem::create_directories(folder);
    using qztest::Code;
    // the newer book types its tax codes, which the older build knows by their prefixes
    auto tax = [&](const char* rate) {
      return typed_ ? Fields{qztest::P("НДФЛ"_cp, rate), qztest::P("Тип"_cp, "1"), qztest::P("Тип1"_cp, "1")}
                    : Fields{};
    };
    WriteCodeBook(folder + "Tessar.QzB", typed_,
                  {Code("1", "100", "N100", {qztest::P("НУД"_cp, "2000"), qztest::P("НДФЛ"_cp, "13")}),
                   Code("2", "200", "N200", {qztest::P("НУД"_cp, "2012"), qztest::P("НДФЛ"_cp, "13")}),
                   Code("3", "300", "N300", {qztest::P("НУД"_cp, "2300"), qztest::P("НДФЛ"_cp, "13")}),
                   Code("4", "120", "N120", {qztest::P("НУД"_cp, "1010"), qztest::P("НДФЛ"_cp, "13")}),
                   Code("5", "820", "N820", tax("13")), Code("6", "830", "N830", tax("9")),
                   Code("7", "930", "N930", tax("30")), Code("8", "582", "N582"), Code("9", "583", "N583"),
                   Code("10", "600", "N600")});
    {
      KarsenBuild build;
      MakeCards(CardFile(Data(), 2014, month), karsen::TCardFields::Older, cards);
    }
    char name[32];
    std::snprintf(name, sizeof name, "Parvis%02d.QzB", month);
    WriteDepartments(folder + name, {{"3", "D3", "", "45000", "7701"}, {"4", "D4", "", "46000", ""}});
    soval::TMainUse use;
    use.SetFileName(TotalsFile(2014, month));
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    for (const Line& y : lines) {
      soval::TTotalsLine l;
      // the line writer wants a КОД: a mark, blanked below
      l.Kod = *y.Kod ? y.Kod : "#", l.Tnm = y.Tnm, l.Nach = y.Nach, l.Sum = y.Sum, l.Otd = y.Otd, l.Kved = y.Kved;
      l.Kvych = y.Kvych, l.Svych = y.Svych;
      ASSERT_TRUE(soval::TotalsLineAppend(use, l));
    }
    TQzBase b;
    b.Assign(TotalsFile(2014, month));
    ASSERT_TRUE(b.BaseOpen());
    ASSERT_TRUE(b.RecordGo(1));
    while (b.RecordNext()) {
      ASSERT_TRUE(b.RecordRead());
      if (StrTrim(b.FieldGet(soval::kKod, "")) != "#") continue;
      ASSERT_TRUE(b.RecordEdit());
      b.FieldSet(soval::kKod, " ");
      ASSERT_TRUE(b.RecordPost());
    }
    b.BaseClose();
  }
  static Fields Card(const char* key, const char* selector) {
    using namespace karsen;
    return Fields{{S(kKey), key}, {S(kTabNumber), key}, {S(kName), std::string("N") + key}, {S(kSelector), selector}};
  }
  static std::vector<Fields> Cards() { return {Card("1", "|B|G1"), Card("2", "|G2"), Card("3", "|G3")}; }

  // January and March of the year.
  void Year() {
    const std::string none = S("ПРНУ"_cp), sick = S("БЛА_7"_cp), vacation = S("ОТ_8"_cp);
    Month(1, {{"1", "1", "100", "30000", "3", none.c_str()},
              {"1", "1", "820", "3900", "3"},
              {"1", "1", "", "", "3", "", "126", "1400"},
              {"1", "1", "582", "100", "3"},
              {"1", "1", "120", "1000", "3", "55"},
              {"1", "1", "600", "500", "3"},
              {"", "2", "100", "10000.50", "4"},
              {"2", "2", "300", "3000", "4", sick.c_str()},
              {"2", "2", "200", "5000", "4", vacation.c_str()},
              {"2", "2", "830", "900", "4"},
              {"2", "2", "583", "50", "4"},
              {"2", "2", "930", "1500", "4"},
              {"3", "3", "100", "8000", "9"},
              {"3", "3", "820", "1040", "9"}});
    Month(3, {{"1", "1", "100", "30000", "3"},
              {"1", "1", "820", "3900", "3"},
              {"2", "2", "200", "1000.5", "4"},
              {"2", "2", "200", "0.25", "4"}});
  }

  // Calculate over the list, then the text of Define for (key, rate).
  std::string Define(RawModule& m, const std::string& key, const std::string& rate) {
    auto define = m.Get<QzBool (*)(std::int32_t, const char*, const char*)>("NDFL116Define");
    auto memory = m.Get<std::int32_t (*)(std::int32_t)>("NDFL116Memory");
    EXPECT_TRUE(define(0, key.c_str(), rate.c_str()));
    auto a = qztest::RawCall(m, 0, "NDFL116Get", {}, "", memory(0) + 1);
    EXPECT_TRUE(a.ok);
    return a.text;
  }
  QzBool Calculate(RawModule& m, const std::string& list) {
    return m.Get<QzBool (*)(std::int32_t, const char*)>("NDFL1CalculateOfQKBestor")(0, list.c_str());
  }
  void Choose(RawModule& m, const char* oktmo, const char* kpp) {
    m.Get<void (*)(std::int32_t, const char*)>("NDFL116OKTMOSet")(0, oktmo);
    m.Get<void (*)(std::int32_t, const char*)>("NDFL116KPPSet")(0, kpp);
  }
};

TEST_F(Soval08Tax, TheYearGivesTheHandTextsAndReadsBack) {
  Year();
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  ASSERT_TRUE(Calculate(m, "\rG1\rG2\r\rG3"));
  EXPECT_EQ(Define(m, "G1", "13"), Golden("register08_G1_13.txt"));
  EXPECT_EQ(Define(m, "G2", "9"), Golden("register08_G2_9.txt"));
  EXPECT_EQ(Define(m, "G2", "13"), Golden("register08_G2_13.txt"));
  // the rates in the order met: income, deductions, tax, advances
  auto rates = qztest::RawCall(m, 0, "NDFL1QTaxOfKBestor", {"G1"}, "", 1023);
  EXPECT_TRUE(rates.ok);
  EXPECT_EQ(rates.text, "\r13");
  EXPECT_EQ(qztest::RawCall(m, 0, "NDFL1QTaxOfKBestor", {"G2"}, "", 1023).text, "\r13\r9\r30");
  // the pair of a department: only its lines; OKTMO alone holds both pairs with it
  Choose(m, "46000", "");
  EXPECT_EQ(Define(m, "G2", "9"), Golden("register08_G2_9.txt"));
  Choose(m, "", "7701");
  EXPECT_EQ(Define(m, "G1", "13"), Golden("register08_G1_13.txt"));
  EXPECT_EQ(Define(m, "G2", "13"), "\r");  // no variant: one CR
  EXPECT_FALSE(qztest::RawCall(m, 0, "NDFL1QTaxOfKBestor", {"G2"}, "keep", 1023).ok);
  // the department missing from the book: the person over all departments only
  Choose(m, "", "");
  EXPECT_EQ(Define(m, "G3", "13"),
            "\r1\t2000\t8000" + std::string(24, '\t') + "\r3\t13\t1040" + std::string(11, '\t') + "\r");
  Choose(m, "45000", "7701");
  EXPECT_EQ(Define(m, "G3", "13"), "\r");
  // the binding's parser reads the text back
  Choose(m, "", "");
  Ndfl116Data data;
  ASSERT_TRUE((*host)->NDFL116Read("G1", "13", data));
  EXPECT_EQ(data.incomeCodes, (StrList{"2000", "1010"}));
  EXPECT_EQ(data.income[0], (StrList{"30000", "1000"}));
  EXPECT_EQ(data.income[2], (StrList{"30000", ""}));
  EXPECT_EQ(data.income[1], (StrList{"", ""}));  // a month without lines stays empty
  EXPECT_EQ(data.deductionCodes, (StrList{"126"}));
  EXPECT_EQ(data.deductionsTaken[0], (StrList{"1400"}));
  EXPECT_EQ(data.taxWithheld[0], "3900");
  EXPECT_EQ(data.fixedAdvance[0], "100");
  // the pair exports read the same text anew
  auto size = m.Get<std::int32_t (*)(std::int32_t, const char*, const char*)>("NDFL1MemorySizeOfKBestorTax");
  EXPECT_EQ(size(0, "G1", "13"), std::int32_t(Golden("register08_G1_13.txt").size()));
  EXPECT_EQ(size(0, "", "13"), -1);
  auto of = qztest::RawCall(m, 0, "NDFL1OfKBestorTax", {"G1", "13"}, "", 4096);
  EXPECT_TRUE(of.ok);
  EXPECT_EQ(of.text, Golden("register08_G1_13.txt"));
  // too short: the message, nothing copied
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));
  auto shortText = qztest::RawCall(m, 0, "NDFL1OfKBestorTax", {"G1", "13"}, "keep", 8);
  EXPECT_FALSE(shortText.ok);
  EXPECT_TRUE(shortText.untouched);
  EXPECT_EQ(messages.shown.size(), 1u);
  // Free clears the tables
  m.Get<void (*)(std::int32_t)>("NDFL1Free")(0);
  EXPECT_EQ(Define(m, "G1", "13"), "\r");
}

TEST_F(Soval08Tax, TheEdgesOfTheRegister) {
  Year();
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  auto define = m.Get<QzBool (*)(std::int32_t, const char*, const char*)>("NDFL116Define");
  // an unlisted card: one CR, no rates
  ASSERT_TRUE(Calculate(m, "\rG1"));
  EXPECT_EQ(Define(m, "G2", "13"), "\r");
  EXPECT_FALSE(qztest::RawCall(m, 0, "NDFL1QTaxOfKBestor", {"G2"}, "keep", 1023).ok);
  // an empty key: false, the earlier text stays
  EXPECT_EQ(Define(m, "G1", "13"), Golden("register08_G1_13.txt"));
  EXPECT_FALSE(define(0, "", "13"));
  EXPECT_EQ(qztest::RawCall(m, 0, "NDFL116Get", {}, "", 4096).text, Golden("register08_G1_13.txt"));
  // deductions only under 13
  EXPECT_EQ(Define(m, "G1", "30"), "\r");
  // a second Calculate clears the chosen pair
  Choose(m, "45000", "");
  ASSERT_TRUE(Calculate(m, "\rG1"));
  EXPECT_EQ(Define(m, "G1", "13"), Golden("register08_G1_13.txt"));
  // nobody listed: true, nothing counted
  for (const char* list : {"\r", ""}) {
    ASSERT_TRUE(Calculate(m, list));
    EXPECT_EQ(Define(m, "G1", "13"), "\r");
  }
}

TEST_F(Soval08Tax, MessagesThatStopKeepWhatWasCounted) {
  struct Case {
    const char* name;
    Line line;
    std::vector<Fields> cards;
    std::string text;  // a piece of the message
  } cases[] = {
      {"no person for the tab number", {"", "77", "100", "5", "3"}, Soval08Tax::Cards(), S("Табельный номер: 77"_cp)},
      {"a card typed by hand",
       {"4", "4", "100", "5", "3"},
       {Soval08Tax::Card("1", "|B|G1"), Soval08Tax::Card("4", "")},
       S("карточка набрана вручную,"_cp)},
      {"a code the book does not know",
       {"1", "1", "777", "5", "3"},
       Soval08Tax::Cards(),
       S("Начисление/Удержание: 777"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Data() + "2014");
    Month(1, {{"1", "1", "100", "30000", "3"}, c.line, {"1", "1", "100", "1", "3"}}, c.cards);
    Month(3, {{"1", "1", "100", "30000", "3"}}, c.cards);
    auto host = Soval(2014, 3);
    RawModule m(QZ_SOVAL08A);
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));
    EXPECT_FALSE(Calculate(m, "\rG1"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, S("Внимание! Ошибка!"_cp));
    EXPECT_NE(messages.shown[0].text.find(c.text), std::string::npos) << messages.shown[0].text;
    // January's first line kept, March never read
    std::string expected = "\r1\t2000\t30000";
    expected += std::string(24, '\t') + "\r";
    EXPECT_EQ(Define(m, "G1", "13"), expected);
  }
}

TEST_F(Soval08Tax, ADepartmentErrorWarnsOnceFromJuly) {
  Month(3, {{"1", "1", "100", "10", "9"}});
  Month(9, {{"1", "1", "100", "20", "9"}, {"1", "1", "100", "30", ""}});
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));
  EXPECT_TRUE(Calculate(m, "\rG1"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find(S("Месяц=\"9\"\rКод=\"9\""_cp)), std::string::npos);
  EXPECT_TRUE(messages.Done());
  const std::string text = Define(m, "G1", "13");
  EXPECT_NE(text.find("\t10\t"), std::string::npos);
  EXPECT_NE(text.find("\t50\t"), std::string::npos);
}

TEST_F(Soval08Tax, WithoutTheCodeBookNothingIsCountedAndTheAnswerIsFalse) {
  book_ = false;
  Year();
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(Calculate(m, "\rG1"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Tessar12a"), std::string::npos);
  EXPECT_EQ(Define(m, "G1", "13"), "\r");
}

}  // namespace

namespace {

class Soval08Annual : public Soval08Tax {
 protected:
  QzBool Calculate215(RawModule& m, const std::string& list) {
    return m.Get<QzBool (*)(std::int32_t, const char*)>("NDFL215Calculate")(0, list.c_str());
  }
  // Define and Get; "-" when Define refuses.
  std::string Define215(RawModule& m, const std::string& key, const std::string& rate) {
    auto define = m.Get<QzBool (*)(std::int32_t, const char*, const char*)>("NDFL215Define");
    auto memory = m.Get<std::int32_t (*)(std::int32_t)>("NDFL215Memory");
    if (!define(0, key.c_str(), rate.c_str())) return "-";
    return qztest::RawCall(m, 0, "NDFL215Get", {}, "", memory(0) + 1).text;
  }
};

TEST_F(Soval08Annual, TheYearGivesTheHandTextsAndTheRates) {
  Year();
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  ASSERT_TRUE(Calculate215(m, ""));  // everybody
  EXPECT_EQ(Define215(m, "G1", "13"), Golden("annual08_G1_13.txt"));
  EXPECT_EQ(Define215(m, "G2", "9"), Golden("annual08_G2_9.txt"));
  EXPECT_EQ(qztest::RawCall(m, 0, "NDFL215Tax", {"G1"}, "", 1023).text, "\t13");
  EXPECT_EQ(qztest::RawCall(m, 0, "NDFL215Tax", {"G2"}, "", 1023).text, "\t13\t9\t30");
  // the binding's parser reads the text back
  Ndfl215Data data;
  ASSERT_TRUE((*host)->NDFL215Read("G1", "13", data));
  EXPECT_FALSE((*host)->NDFL215Read("G9", "13", data));
  // a pair without rows of the card: Tax and Define false, the earlier text kept
  auto oktmo = m.Get<void (*)(std::int32_t, const char*)>("NDFL215SetOKTMO");
  oktmo(0, "46000");
  EXPECT_FALSE(qztest::RawCall(m, 0, "NDFL215Tax", {"G1"}, "keep", 1023).ok);
  EXPECT_EQ(Define215(m, "G1", "13"), "-");
  EXPECT_EQ(qztest::RawCall(m, 0, "NDFL215Get", {}, "", 4096).text, Golden("annual08_G1_13.txt"));
  EXPECT_EQ(Define215(m, "G2", "9"), Golden("annual08_G2_9.txt"));
  // the list led by its separator counts only its cards
  ASSERT_TRUE(Calculate215(m, "\tG2"));
  EXPECT_EQ(Define215(m, "G1", "13"), "-");
  EXPECT_EQ(Define215(m, "G2", "9"), Golden("annual08_G2_9.txt"));
}

TEST_F(Soval08Annual, TheMonthLimitAndTheSelect) {
  Year();
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  m.Get<void (*)(std::int32_t, std::int32_t)>("NDFL215SetMonthMax")(0, 1);
  ASSERT_TRUE(Calculate215(m, "\tG1\t"));
  EXPECT_EQ(Define215(m, "G1", "13"),
            "\r\t1\t1\t2000\t30000\t\t\r\t1\t1\t1010\t1000\t\t\r\t2\t126\t1400\r\t3\t\t100\t3900\t\t");
  // a person of one department: the pair ("", "") and its own to choose from
  auto select = m.Get<std::int32_t (*)(std::int32_t)>("NDFL215Select");
  ui_->Answer(
      "FormSelNDFL1", [](plat::ui::Form& f) { f.SetModalResult(plat::ui::mrCancel); }, 1);
  EXPECT_EQ(select(0), -1);
  // nobody: nothing to choose
  ASSERT_TRUE(Calculate215(m, "\tG9\t"));
  EXPECT_EQ(select(0), 1);
}

// A code book whose 2-NDFL data set comes back empty is asked code by code:
// the line's code of its НУК, then the income code, discount and rate of
// every income line, each time anew. The texts equal those of the data set;
// a code it does not answer is not counted, without a message.
TEST_F(Soval08Annual, AnEmptyCodeBookDataSetAsksCodeByCode) {
  Year();
  {
    // March: more salary under the code's key alone, and a code the book lacks
    soval::TMainUse use;
    use.SetFileName(TotalsFile(2014, 3));
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    soval::TTotalsLine byKey, unknown;
    byKey.Kod = "1", byKey.Tnm = "1", byKey.Nuk = "1", byKey.Sum = "500", byKey.Otd = "3";
    unknown.Kod = "3", unknown.Tnm = "3", unknown.Nach = "150", unknown.Sum = "77", unknown.Otd = "9";
    ASSERT_TRUE(soval::TotalsLineAppend(use, byKey));
    ASSERT_TRUE(soval::TotalsLineAppend(use, unknown));
  }
  auto texts = [&] {
    std::vector<std::string> out;
    auto host = Soval(2014, 3);
    RawModule m(QZ_SOVAL08A);
    qztest::MsgScript messages(ui_);
    EXPECT_TRUE(Calculate215(m, ""));
    EXPECT_TRUE(messages.shown.empty());
    for (const auto& [key, rate] : {std::pair{"G1", "13"}, {"G2", "9"}, {"G2", "13"}, {"G3", "13"}}) {
      out.push_back(qztest::RawCall(m, 0, "NDFL215Tax", {key}, "-", 1023).text);
      out.push_back(Define215(m, key, rate));
    }
    return out;
  };
  const std::vector<std::string> fetched = texts();
  EXPECT_NE(fetched[1].find("\t3\t2000\t30500\t"), std::string::npos) << fetched[1];
  // the fake in the real book's place
  const std::string dll = root_ + "WinOrvel/Dll/";
  std::filesystem::remove(dll + "Tessar12a.so");
  PlaceFake("FakeTaxBook", dll, "Tessar12a");
  WriteFakeAnswers(dll, "Tessar12a",
                   {"FindNUOf(\"1\")=100", "FindDataset1OfNU(\"100\")=2000\t\t\t\t13",
                    "FindDataset1OfNU(\"200\")=2012\t\t\t\t13", "FindDataset1OfNU(\"300\")=2300\t\t\t\t13",
                    "FindDataset1OfNU(\"120\")=1010\t\t\t\t13"});
  journal_->Clear();
  EXPECT_EQ(texts(), fetched);
  const std::vector<std::string> calls = Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Tessar12a: QDatasetNDFL2Calculate"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Tessar12a: FindNUOf"), 1);
  // six income lines in January, five in March (the unknown code among them)
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Tessar12a: FindDataset1OfNU"), 11);
  EXPECT_THAT(Log("Soval08a: "),
              ::testing::Contains(::testing::HasSubstr(
                  S("ВНИМАНИЕ! Не получены сведения о начислениях! Будут прямые запросы (медленнее)!"_cp))));
}

TEST_F(Soval08Annual, AMissingDepartmentsModuleReadsNothingAndAnswersFalse) {
  Year();
  std::filesystem::remove(root_ + "WinOrvel/Dll/Parvis08a.so");
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(Calculate215(m, ""));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Parvis08a"), std::string::npos);
  EXPECT_EQ(Define215(m, "G1", "13"), "-");
}

}  // namespace

namespace {

class Soval08OlderForm : public Soval08Tax {
 protected:
  QzBool Calculate2(RawModule& m, const char* separator, const char* list) {
    return m.Get<QzBool (*)(std::int32_t, const char*, const char*)>("NDFL2CalculateOfBestor")(0, separator, list);
  }
};

TEST_F(Soval08OlderForm, TheYearByCardWithoutAdvancesOrDepartments) {
  Year();
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  ASSERT_TRUE(Calculate2(m, ",", "G1,,G2,G9"));
  auto of = qztest::RawCall(m, 0, "NDFL2OfKBestorTax", {"G1", "13"}, "", 4096);
  EXPECT_TRUE(of.ok);
  EXPECT_EQ(of.text, Golden("older08_G1_13.txt"));  // 582 not counted
  EXPECT_EQ(qztest::RawCall(m, 0, "NDFL2OfKBestorTax", {"G2", "09"}, "", 4096).text, "\r4\t\t900\t\t\t\t\r");
  EXPECT_EQ(qztest::RawCall(m, 0, "NDFL2TaxOfKBestor", {"G2"}, "", 1023).text, "\r13\r09\r30");
  EXPECT_EQ(qztest::RawCall(m, 0, "NDFL2TaxOfKBestor", {"G1"}, "", 1023).text, "\r13");
  // a listed card without lines: true, empty
  auto none = qztest::RawCall(m, 0, "NDFL2TaxOfKBestor", {"G9"}, "keep", 1023);
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.text, "");
  EXPECT_FALSE(qztest::RawCall(m, 0, "NDFL2TaxOfKBestor", {""}, "keep", 1023).ok);
  auto size = m.Get<std::int32_t (*)(std::int32_t, const char*, const char*)>("NDFL2MemorySizeOfKBestorTax");
  EXPECT_EQ(size(0, "G1", "13"), std::int32_t(Golden("older08_G1_13.txt").size()));
  EXPECT_EQ(size(0, "G1", ""), -1);
  EXPECT_EQ(size(0, "G3", "13"), 1);  // not listed: one CR
  m.Get<void (*)(std::int32_t)>("NDFL2Free")(0);
  EXPECT_EQ(size(0, "G1", "13"), 1);
}

TEST_F(Soval08OlderForm, WithoutTheCodeBookNothingIsCountedSilentlyAndTheAnswerIsFalse) {
  book_ = false;
  Year();
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  qztest::MsgScript messages(ui_);
  EXPECT_FALSE(Calculate2(m, "\r", "\rG1"));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(qztest::RawCall(m, 0, "NDFL2OfKBestorTax", {"G1", "13"}, "", 4096).text, "\r");
}

}  // namespace

namespace {

class Soval08Quarter : public Soval08Tax {
 protected:
  QzBool Calculate6(RawModule& m) { return m.Get<QzBool (*)(std::int32_t)>("NDFL616Calculate")(0); }
  std::string Text6(RawModule& m) {
    const std::int32_t n = m.Get<std::int32_t (*)(std::int32_t)>("NDFL616Memory")(0);
    return qztest::RawCall(m, 0, "NDFL616Get", {}, "", n + 1).text;
  }
};

TEST_F(Soval08Quarter, ThreeMonthsWithFebruaryMissingGiveTheHandText) {
  Year();
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));  // February asked once
  ASSERT_TRUE(Calculate6(m));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, S("\rНет информации за \"02-Февраль 2014\"!\r"_cp));
  EXPECT_EQ(Text6(m), Golden("quarter08_2014_03.txt"));
  Ndfl616Data data;
  TDllSoval08a::NDFL616Parse(Text6(m), data);
  // Free clears the rows, the text stays
  m.Get<void (*)(std::int32_t)>("NDFL616Free")(0);
  EXPECT_EQ(Text6(m), Golden("quarter08_2014_03.txt"));
}

TEST_F(Soval08Quarter, TheEdgesOfTheFigures) {
  // income 100 against deductions 140 at 13 %: the message, cut to 100, no tax;
  // tax without income: 0, its advance cut to 0; 234.56 at 13 % gives 30
  Month(1, {{"1", "1", "100", "100", "3"},
            {"1", "1", "", "", "3", "", "126", "140"},
            {"2", "2", "820", "50", "3"},
            {"2", "2", "582", "20", "3"},
            {"3", "3", "100", "234.56", "3"}});
  auto host = Soval(2014, 1);
  RawModule m(QZ_SOVAL08A);
  qztest::MsgScript messages(ui_);
  // once in each of the person's four variants
  for (int i = 0; i < 4; ++i) messages.Then(S("Продолжить"_cp));
  ASSERT_TRUE(Calculate6(m));
  ASSERT_EQ(messages.shown.size(), 4u);
  EXPECT_NE(messages.shown[0].text.find(S("Доход МЕНЬШЕ Вычетов (100 < 140)!"_cp)), std::string::npos);
  const std::string text = Text6(m);
  EXPECT_EQ(text.substr(0, text.find('\r', 1)), "\r\t0\t;;;3;50;;\t1\t;13;334.56;0;100;30;0;0"
                                                "\t2\t;20140131;20140201;20140202;334.56;50;" +
                                                    S("Зарплата"_cp));
}

TEST_F(Soval08Quarter, AMissingModuleIsNamedAndTheAnswerIsFalse) {
  book_ = false;
  Year();
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(Calculate6(m));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("Tessar12a"), std::string::npos);
  EXPECT_EQ(Text6(m), "");
}

}  // namespace

namespace {

TEST_F(Soval08Tax, TheRegisterPairChosenInTheDialog) {
  Year();
  auto host = Soval(2014, 3);
  RawModule m(QZ_SOVAL08A);
  auto select = m.Get<QzBool (*)(std::int32_t)>("NDFL116Select");
  ASSERT_TRUE(Calculate(m, "\rG1\rG2"));
  struct Case {
    const char *oktmo, *kpp;
    int answer;
    bool ok;
    std::string oktmoAfter;  // what Define then reads: the chosen pair or the one before
  } cases[] = {
      {"45000", "7701", plat::ui::mrOk, true, "45000"},  // the current pair preselected
      {"46000", "1", plat::ui::mrOk, false, "46000"},    // absent: nothing selected, OK without a row
      {"46000", "", plat::ui::mrCancel, false, "46000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.oktmo) + "/" + c.kpp);
    Choose(m, c.oktmo, c.kpp);
    std::vector<std::string> captions;
    ui_->Answer(
        "FormSelNDFL1",
        [&](plat::ui::Form& f) {
          captions.push_back(f.Caption());
          f.SetModalResult(c.answer);
        },
        1);
    EXPECT_EQ(bool(select(0)), c.ok);
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0], S("Внимание! Варианты используемых ОКТМО и КПП..."_cp));
  }
  // the last pair stayed ("46000", ""): G2's lines of that department
  EXPECT_EQ(Define(m, "G2", "9"), Golden("register08_G2_9.txt"));
  // nobody with department data: nothing to choose, the pair cleared, true
  ASSERT_TRUE(Calculate(m, "\rG3"));
  Choose(m, "45000", "");
  EXPECT_TRUE(select(0));
  EXPECT_EQ(Define(m, "G3", "13").substr(0, 12), "\r1\t2000\t8000");
}

}  // namespace

namespace {

// The newer build reading the same year: where both builds read alike
// (every line of the year has a card linked to the personnel file, the tax
// codes are typed in the book) the register and annual texts are equal.
class SovalBothBuilds : public Soval08Annual {
 protected:
  void SetUp() override {
    Soval08Annual::SetUp();
    typed_ = true;
    Year();
    Place("Karsen16a", "root/WinOrvel/Dll/Karsen16a.so");
    Place("Tessar16a", "root/WinOrvel/Dll/Tessar16a.so");
  }
  // Every text of the register and the annual data: the rates, then per
  // rate asked the text, under each pair.
  std::vector<std::string> Texts(RawModule& m) {
    std::vector<std::string> out;
    EXPECT_TRUE(Calculate(m, "\rG1\rG2\r\rG3"));
    for (const auto& [oktmo, kpp] : {std::pair{"", ""}, {"46000", ""}, {"", "7701"}, {"45000", "7701"}})
      for (const char* key : {"G1", "G2", "G3"}) {
        Choose(m, oktmo, kpp);
        out.push_back(qztest::RawCall(m, 0, "NDFL1QTaxOfKBestor", {key}, "-", 1023).text);
        for (const char* rate : {"13", "9", "30"}) out.push_back(Define(m, key, rate));
      }
    m.Get<void (*)(std::int32_t)>("NDFL1Free")(0);
    EXPECT_TRUE(Calculate215(m, ""));
    for (const auto& [oktmo, kpp] : {std::pair{"", ""}, {"46000", ""}, {"45000", "7701"}})
      for (const char* key : {"G1", "G2", "G3"}) {
        m.Get<void (*)(std::int32_t, const char*)>("NDFL215SetOKTMO")(0, oktmo);
        m.Get<void (*)(std::int32_t, const char*)>("NDFL215SetKPP")(0, kpp);
        out.push_back(qztest::RawCall(m, 0, "NDFL215Tax", {key}, "-", 1023).text);
        for (const char* rate : {"13", "9", "30"}) out.push_back(Define215(m, key, rate));
      }
    m.Get<void (*)(std::int32_t)>("NDFL215Free")(0);
    return out;
  }
};

TEST_F(SovalBothBuilds, GiveEqualRegisterAndAnnualTexts) {
  std::vector<std::string> older, newer;
  {
    auto host = Soval(2014, 3);
    RawModule m(QZ_SOVAL08A);
    older = Texts(m);
  }
  {
    TLordUse<TDllSoval16a> dll;
    dll->Candidates.push_back(QZ_SOVAL16A);
    ASSERT_TRUE(dll.Load());
    dll.SetUpLog(log_, 10, plat::ui::Bitmap());
    dll->SetUpNewer(Folders(), 2014, 3);
    ASSERT_TRUE(dll.Alarm());
    RawModule m(QZ_SOVAL16A);
    newer = Texts(m);
  }
  // the older build's texts are the hand-written ones
  ASSERT_EQ(older.size(), 84u);
  EXPECT_EQ(older[1], Golden("register08_G1_13.txt"));
  EXPECT_EQ(older[6], Golden("register08_G2_9.txt"));
  EXPECT_EQ(older[48 + 1], Golden("annual08_G1_13.txt"));
  EXPECT_EQ(older[48 + 6], Golden("annual08_G2_9.txt"));
  ASSERT_EQ(newer.size(), older.size());
  for (std::size_t i = 0; i < older.size(); ++i) EXPECT_EQ(newer[i], older[i]) << "text " << i;
}

}  // namespace
