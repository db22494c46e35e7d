// The monthly calculation through the built module over an April fixture
// (30 days) with the real card module, code book and departments and the
// calculation-types stand-in; and the value query over a month's lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "library/base/QzSys.h"

#include "library/dialogs/QzInfo.h"
#include "library/tests/build_scope.h"
#include "library/tests/msg_script.h"
#include "library/tests/record_clock.h"
#include "library/tests/size_limited.h"
#include "modules/Soval16a/tests/soval_host.h"
#include "modules/common/totals/Incomplete.h"
#include "modules/common/totals/Totals.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class SovalCalculate : public qztest::SovalFixture {
 protected:
  void SetUp() override {
    SovalFixture::SetUp();
    using namespace karsen;
    const auto card = [](const char* key, const char* number, std::string_view dismissal) {
      qztest::Fields f = {{S(kKey), key}, {S(kTabNumber), number}, {S(kName), std::string("N") + key}};
      if (!dismissal.empty()) f.emplace_back(S(kDismissal), S(dismissal));
      return f;
    };
    qztest::Fields first = card("1", "1", "");
    for (const auto& rows :
         {qztest::Rows(kParameters, {{"1", "", "ОКЛ"_cp, "30000.00"}, {"2", "", "ОМАЛ"_cp, "0.004"}}),
          // from the 11th; a 0.004 amount; not to be done; ended before the month
          qztest::Rows(kAccruals, {{"100", "", "", "1", "", "3", "И"_cp, "0", "20190411", "", "НР"_cp},
                                   {"101", "", "", "2", "", "3", "", "0", "", "", ""},
                                   {"102", "", "", "1", "", "3", "", "1", "", "", ""},
                                   {"103", "", "", "1", "", "3", "", "0", "", "20190331", ""}}),
          qztest::Rows(kDeductions, {{"700", "", "", "1", "", "3", "", "0", "", ""}}),
          qztest::Rows(kAccounts, {{"100", "", "20", "70"}})})
      first.insert(first.end(), rows.begin(), rows.end());
    {
      qztest::KarsenBuild build;
      // 4: dismissed within the month, without an accounts row
      qztest::Fields fourth = card("4", "4", "20.04.2019");
      for (const auto& rows : {qztest::Rows(kParameters, {{"1", "", "ОКЛ"_cp, "1000"}}),
                               qztest::Rows(kAccruals, {{"100", "", "", "1", "", "3", "", "0", "", "", ""}})})
        fourth.insert(fourth.end(), rows.begin(), rows.end());
      qztest::MakeCards(qztest::CardFile(Data(), 2019, 4), TCardFields::Newer,
                        {first, card("2", "2", "15.02.2019"), card("3", "3", "10.01.2019"), fourth});
    }
    const std::string k = S(kQzFieldCode);
    qztest::MakeRecordFile(Data() + "Nolve.QzB", {{{k, S("Код"_cp)}},
                                                  {{k, "1"}, {S("ИСТ"_cp), S("ОКЛ"_cp)}, {S("МНЖ"_cp), "1"}},
                                                  {{k, "2"}, {S("ИСТ"_cp), S("ОМАЛ"_cp)}, {S("МНЖ"_cp), "1"}}});
    Place("Karsen16a", "root/WinOrvel/Dll/Karsen16a.so");
    Place("Tessar16a", "root/WinOrvel/Dll/Tessar16a.so");
    Place("Parvis08a", "root/WinOrvel/Dll/Parvis08a.so");
    Place("Nolve08a", "root/WinOrvel/Dll/Nolve08a.so");
    Place("Yolan08a", "root/WinOrvel/Dll/Yolan08a.so");
    CodeBook(2019);
    totals_.SetFileName(TotalsFile(2019, 4));
    EXPECT_TRUE(totals_.BasePrepare(true, true, true));
  }
  // A code book whose one tax code 930 takes 13 %.
  void CodeBook(int year) {
    std::filesystem::create_directories(Data() + std::to_string(year));
    const std::string k = S(kQzFieldCode);
    qztest::MakeRecordFile(Data() + std::to_string(year) + "/Tessar.QzB", {{{k, S("Код"_cp)}},
                                                                           {{k, "1"},
                                                                            {S("КОД"_cp), "930"},
                                                                            {S("НАЗ"_cp), "NDFL"},
                                                                            {S("НДФЛ"_cp), "13"},
                                                                            {S("Тип"_cp), "1"},
                                                                            {S("Тип1"_cp), "1"}}});
  }
  void Line(const std::string& kod, const std::string& tnm, const std::string& nach, const std::string& sum,
            const std::string& kved = {}) {
    soval::TTotalsLine l;
    l.Kod = kod;
    l.Tnm = tnm;
    l.Nach = nach;
    l.Sum = sum;
    l.Kved = kved;
    l.Otd = "3";
    if (kod.empty()) {  // the routine wants a person: the line is written whole, then its КОД taken away
      l.Kod = "x";
      ASSERT_TRUE(soval::TotalsLineAppend(totals_, l));
      qztest::ChangeRecord(TotalsFile(2019, 4), S("КОД"_cp), "x", [](TQzBase& b) { b.FieldSet(S("КОД"_cp), ""); });
      return;
    }
    ASSERT_TRUE(soval::TotalsLineAppend(totals_, l));
  }
  // КОД/НАЧ/СУМ/КВЕД of every line, trimmed.
  std::vector<std::string> Lines(const std::string& file = {}) {
    std::vector<std::string> out;
    TQzBase b;
    b.Assign(file.empty() ? TotalsFile(2019, 4) : file);
    if (!b.BaseOpen()) return out;
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordRead()) {
        std::string t;
        for (std::string_view f : {soval::kKod, soval::kNach, soval::kSum, soval::kKved})
          t += StrTrim(b.FieldGet(f, "")) + "/";
        t.pop_back();
        out.push_back(t);
      }
    b.BaseClose();
    return out;
  }
  // ДЕБ/КРД of the first line of the person and code.
  std::string Accounts(const std::string& kod, const std::string& nach) {
    TQzBase b;
    b.Assign(TotalsFile(2019, 4));
    std::string out = "none";
    if (!b.BaseOpen()) return out;
    if (b.RecordGo(1))
      while (out == "none" && b.RecordNext() && b.RecordRead())
        if (StrTrim(b.FieldGet(soval::kKod, "")) == kod && StrTrim(b.FieldGet(soval::kNach, "")) == nach)
          out = StrTrim(b.FieldGet(soval::kDeb, "")) + "/" + StrTrim(b.FieldGet(soval::kKrd, ""));
    b.BaseClose();
    return out;
  }
  std::vector<std::string> Reserves() const {
    std::vector<std::string> out;
    const std::string folder = Data() + "2019save/Soval04";
    if (std::filesystem::is_directory(folder))
      for (const auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  bool Run(const std::string& keys) { return Soval(2019, 4)->Dll().CalculateOfKarsen(",", keys) != 0; }

  soval::TMainUse totals_;
};

TEST_F(SovalCalculate, AMonthOfPermanentRows) {
  Line("1", "1", "100", "1.00");                // unmarked: recalculated
  Line("1", "1", "200", "5.00", S("ОТ_7"_cp));  // a vacation's line
  Line("3", "3", "100", "2", "55");             // a statement's, of a dismissed person
  Line("", "2", "100", "4");                    // no key, a number inside the range 1-3
  const std::string before = Bytes(TotalsFile(2019, 4));
  qztest::MsgScript messages(ui_);
  messages.Then(S("Продолжить"_cp));  // person 3 dismissed before the month, with lines
  ASSERT_TRUE(Run("1,2,3,4")) << plat::Cp1251ToUtf8(::testing::PrintToString(Log("Soval16a: ")));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr(S("(3) \"N3\""_cp)));
  EXPECT_THAT(Lines(), ElementsAre(S("1/200/5.00/ОТ_7"_cp), "3/100/2/55", "/100/4/", "1/100/20000.00/",
                                   "4/100/1000.00/", "1/700/30000.00/"));
  // the card without an accounts row gets its line with empty accounts
  EXPECT_EQ(Accounts("1", "100"), "20/70");
  EXPECT_EQ(Accounts("4", "100"), "/");
  // the reserve copy is the file before the run; a second run in the same
  // millisecond keeps both
  ASSERT_EQ(Reserves().size(), 1u);
  EXPECT_EQ(Bytes(Data() + "2019save/Soval04/" + Reserves()[0]), before);
  EXPECT_EQ(Reserves()[0], "240131_100000_000.QzB");
  const std::string second = Bytes(TotalsFile(2019, 4));
  messages.Then(S("Продолжить"_cp));
  ASSERT_TRUE(Run("1,2,3,4"));
  EXPECT_THAT(Reserves(), ElementsAre("240131_100000_000.QzB", "240131_100000_000_1.QzB"));
  EXPECT_EQ(Bytes(Data() + "2019save/Soval04/240131_100000_000_1.QzB"), second);
  const std::vector<std::string> log = Log("Soval16a: ");
  for (std::string_view part : {"  (101)=0.00 НУЛЕВОЕ НЕ ЗАПИСЫВАЕТСЯ!"_cp, "  (102) ПРОПУЩЕНО (Выполнять=\"Нет\")"_cp,
                                "  (103) ПРОПУЩЕНО (20190401 > 20190331)"_cp,
                                "  (100)=30000.00*20/30=20000.00 записано в Итоги"_cp, "(kKarsen=1/и др./):=True"_cp}) {
    const std::string wanted = S(part);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.ends_with(wanted); })) << part;
  }
  EXPECT_TRUE(messages.Done());
}

TEST_F(SovalCalculate, LinesTheCardsDoNotKnow) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    bool result;
    bool kept;
  } cases[] = {
      {"stop", {S("Отменить"_cp)}, false, true},
      {"leave", {S("Продолжить"_cp), S("Оставить так"_cp)}, true, true},
      {"delete", {S("Продолжить"_cp), S("Удалить"_cp)}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(TotalsFile(2019, 4));
    ASSERT_TRUE(totals_.BasePrepare(true, true, true));
    Line("99", "", "100", "1.00");
    Line("1", "1", "100", "1.00");
    qztest::MsgScript messages(ui_);
    for (const std::string& a : c.answers) messages.Then(a);
    EXPECT_EQ(Run("1"), c.result);
    EXPECT_TRUE(messages.Done());
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "99/100/1.00/"), c.kept ? 1 : 0);
    // stopped before the preparation: the person's unmarked line stays
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "1/100/1.00/"), c.result ? 0 : 1);
  }
  // a line with neither key nor number stops the run before anything is deleted
  std::filesystem::remove(TotalsFile(2019, 4));
  std::filesystem::remove_all(Data() + "2019save");
  ASSERT_TRUE(totals_.BasePrepare(true, true, true));
  Line("1", "1", "100", "1.00");
  Line("", "", "100", "2.00");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отменить"_cp));
  EXPECT_FALSE(Run("1"));
  EXPECT_THAT(Lines(), ElementsAre("1/100/1.00/", "/100/2.00/"));
  EXPECT_TRUE(Reserves().empty());
}

TEST_F(SovalCalculate, AMissingModuleChangesNothing) {
  std::filesystem::remove(root_ + "WinOrvel/Dll/Nolve08a.so");
  Line("1", "1", "100", "1.00");
  const std::string before = Bytes(TotalsFile(2019, 4));
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(Run("1"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr("Nolve08a"));
  EXPECT_EQ(Bytes(TotalsFile(2019, 4)), before);
}

TEST_F(SovalCalculate, AMonthWithoutItsFileFails) {
  std::filesystem::remove(TotalsFile(2019, 4));
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(Run("1"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, ::testing::HasSubstr(S("Ошибка обработки итогового файла"_cp)));
  EXPECT_FALSE(std::filesystem::exists(TotalsFile(2019, 4)));
}

TEST_F(SovalCalculate, TheValueQuery) {
  // a month of this generation's writers, and one of 2015 by the older ones
  for (const auto& [year, generation] :
       {std::pair{2019, TQzGeneration::Newer}, std::pair{2015, TQzGeneration::Older}}) {
    SCOPED_TRACE(year);
    {
      QzBuildScope scope(BuildWith(&QzBuild::generation, generation));
      soval::TMainUse use;
      std::filesystem::create_directories(Data() + std::to_string(year));
      use.SetFileName(TotalsFile(year, 4));
      ASSERT_TRUE(use.BasePrepare(true, true, true));
      soval::TTotalsLine l;
      for (const auto& [kod, nuk, nach, sum] : std::vector<std::array<const char*, 4>>{{"1", "K1", "100", "100.5"},
                                                                                       {"1", "", "200", "20.25"},
                                                                                       {"1", "", "582", "7"},
                                                                                       {"1", "", "700", "3"},
                                                                                       {"1", "", "930", "1.5"},
                                                                                       {"2", "", "100", "50"}}) {
        l.Kod = kod;
        l.Nuk = nuk;
        l.Nach = nach;
        l.Sum = sum;
        ASSERT_TRUE(soval::TotalsLineAppend(use, l));
      }
    }
    auto host = Soval(year, 4);
    RawModule m(QZ_SOVAL16A);
    struct Case {
      std::string card, tessar, code;
      bool ok;
      std::string sum;
    } cases[] = {
        {"1", "", S("НН"_cp), true, "120.75"}, {"1", "", S("УУ"_cp), true, "4.5"}, {"1", "K1", "999", true, "100.5"},
        {"1", "KX", "200", true, "20.25"},     {"1", "", "582", true, "7"},        {"2", "", S("УУ"_cp), false, ""},
        {"9", "", S("НН"_cp), false, ""},      {"", "", S("НН"_cp), false, ""},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.card + " " + c.tessar + " " + c.code);
      auto a = qztest::RawCall(m, 0, "FindValueOf_KKarsen_KTessar_STessar", {c.card, c.tessar, c.code}, "keep", 64);
      EXPECT_EQ(a.ok, c.ok);
      EXPECT_EQ(a.text, c.ok ? c.sum : "keep");
      if (c.ok) {
        EXPECT_EQ(a.length, std::int32_t(c.sum.size()));
      }
    }
    // a short buffer: nothing copied, the message, false
    qztest::MsgScript messages(ui_);
    messages.Then(S("Продолжить"_cp));
    auto a = qztest::RawCall(m, 0, "FindValueOf_KKarsen_KTessar_STessar", {"1", "", S("НН"_cp)}, "keep", 3);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.untouched);
    EXPECT_EQ(a.length, 3);
    EXPECT_TRUE(messages.Done());
  }
}

TEST_F(SovalCalculate, ChangedServiceRatesAreShownAndMayStopTheRun) {
  // calculation types that report a changed rate with every accrual
  std::filesystem::remove(root_ + "WinOrvel/Dll/Nolve08a.so");
  PlaceFake("FakeNolve", root_ + "WinOrvel/Dll", "Nolve08a");
  for (const int answer : {1, 2}) {
    SCOPED_TRACE(answer);
    std::filesystem::remove(TotalsFile(2019, 4));
    ASSERT_TRUE(totals_.BasePrepare(true, true, true));
    std::vector<std::string> shown;
    ui_->Answer("FormQzInfo", [&](plat::ui::Form& f) {
      auto& info = static_cast<TFormQzInfo&>(f);
      shown.push_back(info.Caption());
      for (int i = 0; i < info.MemoMain->Lines().Count(); ++i) shown.push_back(info.MemoMain->Lines()[i]);
      f.SetModalResult(answer);
    });
    EXPECT_EQ(Run("1"), answer == 1);
    EXPECT_THAT(shown,
                ElementsAre(S("Измененные ставки за выслугу"_cp), S("Изменились ставки за выслугу:"_cp),
                            "=============================", "(1) N1", S("  Выслуга = 5; Ставка за выслугу  = 10%"_cp),
                            "(1) N1", S("  Выслуга = 5; Ставка за выслугу  = 10%"_cp)));
    // a stop puts the month back as it was before the run
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "1/100/666.67/"), answer == 1 ? 1 : 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "1/700/1000.00/"), answer == 1 ? 1 : 0);
    if (answer == 2) {
      EXPECT_TRUE(lines.empty());
    }
  }
}

// A run that fails after it changed the month's file (here the budget split,
// without its module, after the other stages wrote their lines) puts the file
// back from the reserve copy it made at its start, and says so in the log.
TEST_F(SovalCalculate, ARunThatFailsMidwayPutsTheMonthBack) {
  Line("1", "1", "100", "1.00");
  Line("1", "1", "200", "5.00", S("ОТ_7"_cp));
  const std::string before = Bytes(TotalsFile(2019, 4));
  std::filesystem::remove(root_ + "WinOrvel/Dll/Yolan08a.so");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));  // the budgets module is missing
  EXPECT_FALSE(Run("1"));
  EXPECT_TRUE(messages.Done());
  EXPECT_EQ(Bytes(TotalsFile(2019, 4)), before);
  ASSERT_EQ(Reserves().size(), 1u);
  const std::string copy = Data() + "2019save/Soval04/" + Reserves()[0];
  EXPECT_EQ(Bytes(copy), before);
  const std::vector<std::string> log = Log("Soval16a: ");
  EXPECT_THAT(log, ::testing::Contains(::testing::HasSubstr(S("Итоговый файл восстановлен из резерва \""_cp))));
  EXPECT_THAT(log, ::testing::Contains(::testing::EndsWith("(kKarsen=1):=False")));
}

// A run that fails on a disk gone full cannot put the month back either:
// the user is told that the month's totals are incomplete and where the
// reserve copy is, and the month's pay slip warns until every person of that
// run was calculated again by a run that ended whole.
TEST_F(SovalCalculate, ARestoreThatFailsIsToldAndTheMonthWarnsUntilCalculatedAgain) {
  Line("1", "1", "100", "1.00");
  Line("4", "4", "100", "2.00");
  const std::string before = Bytes(TotalsFile(2019, 4));
  std::filesystem::remove(root_ + "WinOrvel/Dll/Yolan08a.so");
  const int child = qztest::RunSizeLimited(RLIM_INFINITY, [&] {
    qztest::MsgScript messages(ui_);
    // the budgets module is missing; from then on no file may grow
    messages.Then(S("Отмена"_cp), [] {
      rlimit full{100, RLIM_INFINITY};
      setrlimit(RLIMIT_FSIZE, &full);
    });
    messages.Then(S("Отмена"_cp));
    const bool ran = Run("1,4");
    if (ran || !messages.Done() || messages.shown.size() != 2) return 1;
    const qztest::Shown& told = messages.shown[1];
    const bool named = told.text.find("Soval04\\240131_") != std::string::npos;
    const bool incomplete = told.text.starts_with(
        S("\rИтоговый файл НЕ восстановлен из резерва!\r\rИтоги месяца НЕПОЛНЫ"_cp));
    return told.title == S("Внимание!"_cp) && named && incomplete ? 0 : 2;
  });
  ASSERT_EQ(child, 0);
  EXPECT_NE(Bytes(TotalsFile(2019, 4)), before);  // half made
  ASSERT_EQ(Reserves().size(), 1u);
  soval::TTotalsIncomplete mark;
  ASSERT_TRUE(soval::TotalsIncomplete(TotalsFile(2019, 4), mark));
  EXPECT_THAT(mark.Reserve, ::testing::EndsWith("Soval04\\" + Reserves()[0]));
  EXPECT_THAT(mark.People, ElementsAre("1", "4"));
  // the pay slip warns, then shows the month as it is
  auto slip = [&](bool warned) {
    qztest::MsgScript warning(ui_);
    if (warned) warning.Then(S("Продолжить"_cp));
    ui_->Answer("FormKore", [](plat::ui::Form& f) { f.SetModalResult(2); });
    std::string sum;
    Soval(2019, 4)->Dll().ViewKore("1", "1", "", sum);
    EXPECT_TRUE(warning.Done());
    if (warned) {
      ASSERT_EQ(warning.shown.size(), 1u);
      EXPECT_THAT(warning.shown[0].text, ::testing::HasSubstr(S("Итоги месяца НЕПОЛНЫ!"_cp)));
      EXPECT_THAT(warning.shown[0].text, ::testing::HasSubstr(mark.Reserve));
    }
  };
  slip(true);
  Place("Yolan08a", "root/WinOrvel/Dll/Yolan08a.so");
  // a whole run of one of them leaves the other marked
  ASSERT_TRUE(Run("4"));
  ASSERT_TRUE(soval::TotalsIncomplete(TotalsFile(2019, 4), mark));
  EXPECT_THAT(mark.People, ElementsAre("1"));
  slip(true);
  ASSERT_TRUE(Run("1"));
  EXPECT_FALSE(soval::TotalsIncomplete(TotalsFile(2019, 4), mark));
  slip(false);
}

// A run that fails and puts the month back leaves no mark; one that fails
// on a month an earlier run left incomplete keeps that run's mark.
TEST_F(SovalCalculate, ARestoredMonthKeepsTheMarkItHadBefore) {
  Line("1", "1", "100", "1.00");
  std::filesystem::remove(root_ + "WinOrvel/Dll/Yolan08a.so");
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier);
    soval::TTotalsIncomplete left{"old.QzB", {"9"}};
    if (earlier) {
      ASSERT_TRUE(soval::TotalsIncompleteSet(TotalsFile(2019, 4), left));
    }
    qztest::MsgScript messages(ui_);
    messages.Then(S("Отмена"_cp));  // the budgets module is missing
    EXPECT_FALSE(Run("1"));
    EXPECT_TRUE(messages.Done());
    soval::TTotalsIncomplete mark;
    EXPECT_EQ(soval::TotalsIncomplete(TotalsFile(2019, 4), mark), earlier);
    EXPECT_EQ(mark.Reserve, earlier ? left.Reserve : "");
    EXPECT_EQ(mark.People, earlier ? left.People : std::vector<std::string>{});
  }
}

// Without its reserve copy no line of the month changes: the run stops with
// the reserve's message before the preparation deletes anything.
TEST_F(SovalCalculate, NoReserveCopyNoCalculation) {
  Line("1", "1", "100", "1.00");
  const std::string before = Bytes(TotalsFile(2019, 4));
  qztest::WriteAll(Data() + "2019save", "a file where the folder goes");
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(Run("1"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, S("Сообщение"_cp));
  EXPECT_THAT(messages.shown[0].text, ::testing::StartsWith(S("\rРезерв итоговой базы данных НЕ создан!\r"_cp)));
  EXPECT_EQ(Bytes(TotalsFile(2019, 4)), before);
  const std::vector<std::string> log = Log("Soval16a: ");
  EXPECT_THAT(log, ::testing::Contains(::testing::EndsWith(S("CalcPrepare: Резерв НЕ создан!"_cp))));
  EXPECT_THAT(log, ::testing::Contains(::testing::EndsWith("CalcPrepare=False")));
}

TEST_F(SovalCalculate, ALineThatCannotBeAppendedFailsTheRun) {
  std::filesystem::remove(root_ + "WinOrvel/Dll/Nolve08a.so");
  PlaceFake("FakeNolve", root_ + "WinOrvel/Dll", "Nolve08a");
  // the month's file goes away between the accruals and the deductions
  ui_->Answer("FormQzInfo", [&](plat::ui::Form& f) {
    std::filesystem::remove(TotalsFile(2019, 4));
    f.SetModalResult(1);
  });
  // the tax stage finds no month to read and stops the run
  qztest::MsgScript messages(ui_);
  messages.Then(S("Отмена"_cp));
  EXPECT_FALSE(Run("1"));
  EXPECT_TRUE(messages.Done());
  const std::vector<std::string> log = Log("Soval16a: ");
  EXPECT_THAT(log, ::testing::Contains(::testing::EndsWith("(kKarsen=1):=False")));
}

TEST_F(SovalCalculate, AMonthBefore2016WrittenByTheOlderGeneration) {
  MakeFixture(2015);  // the cards of March 2015 in the older layout
  CodeBook(2015);
  {
    QzBuildScope scope(BuildWith(&QzBuild::generation, TQzGeneration::Older));
    soval::TMainUse use;
    std::filesystem::create_directories(Data() + "2015");
    use.SetFileName(TotalsFile(2015, 3));
    ASSERT_TRUE(use.BasePrepare(true, true, true));
    soval::TTotalsLine l;
    for (const auto& [kod, nach, sum, kved] : std::vector<std::array<std::string, 4>>{
             {"20150", "001", "1.00", ""}, {"20150", "001", "2.00", S("БЛ_1"_cp)}, {"20151", "600", "3", ""}}) {
      l.Kod = kod;
      l.Nach = nach;
      l.Sum = sum;
      l.Kved = kved;
      l.Otd = "1";
      ASSERT_TRUE(soval::TotalsLineAppend(use, l));
    }
  }
  // the cards have no parameter the types read: their amounts are zero
  EXPECT_TRUE(Soval(2015, 3)->Dll().CalculateOfKarsen(",", "20150,20151") != 0);
  EXPECT_THAT(Lines(TotalsFile(2015, 3)), ElementsAre(S("20150/001/2.00/БЛ_1"_cp)));
  EXPECT_THAT(Log("Soval16a: "),
              ::testing::Contains(::testing::EndsWith(S("  (001)=0.00 НУЛЕВОЕ НЕ ЗАПИСЫВАЕТСЯ!"_cp))));
}

}  // namespace
