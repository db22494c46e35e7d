// The code book's one-time conversions without a window: the caller answers
// the questions; the records, the header fields, the markers and the log are
// read back from disk.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "library/base/QzBuild.h"
#include "library/base/QzLog.h"
#include "library/modules/QzBuildData.h"
#include "library/records/QzBase.h"
#include "modules/Tessar/Conversions.h"
#include "modules/Tessar/MainUse.h"
#include "modules/Tessar/tests/tessar_files.h"
#include "platform/codepage.h"

namespace {

using qztest::Code;
using qztest::Cp;
using qztest::Fields;
using qztest::P;

// Answers the questions in turn and keeps everything it was shown.
class ScriptTalk : public tessar::TConversionTalk {
 public:
  // Each question takes one answer from the front, so a test queues them in the order the
  // questions come. Leftover answers stay for the next call unless the test assigns a new queue.
  std::deque<bool> Answers;
  std::vector<std::string> Asked, Told, Informed;
  bool Ask(std::string_view title, std::string_view text, std::string_view, std::string_view) override {
    Asked.push_back(std::string(title) + "|" + std::string(text));
    EXPECT_FALSE(Answers.empty()) << "unexpected question " << text;
    // EXPECT_FALSE only records the failure and the code runs on, and front() of an empty deque is
    // undefined; hence the early return, which counts as a refusal.
    if (Answers.empty()) return false;
    const bool a = Answers.front();
    Answers.pop_front();
    return a;
  }
  void Tell(std::string_view title, std::string_view text, std::string_view button) override {
    Told.push_back(std::string(title) + "|" + std::string(text) + "|" + std::string(button));
  }
  void Inform(std::string_view, std::string_view text, std::string_view button, int, int) override {
    Informed.push_back(std::string(button) + "|" + std::string(text));
  }
};

const Fields kReserved[] = {
    Code("16=582", "582", Cp("НДФЛ 13% Фикс. аванс"_cp)), Code("16=583", "583", Cp("НДФЛ 9% Фикс. аванс"_cp)),
    Code("16=593", "593", Cp("НДФЛ 30% Фикс. аванс"_cp)), Code("16=595", "595", Cp("НДФЛ 35% Фикс. аванс"_cp))};

class Conversion : public ::testing::Test {
 protected:
  void SetUp() override {
    QzBuildSet(QzBuildOf("Tessar16a"));
    LogSetup(log_.path() + "/", "T: ", 0, 20);
    LogBegin();
  }
  void TearDown() override { LogEnd(); }
  // A book of the year not yet converted.
  tessar::TMainUse& Book(int year, const std::vector<Fields>& records, bool types = true) {
    file_ = qztest::CodeBookFile(root_, year);
    folder_ = qztest::YearFolder(root_, year);
    // A test may call Book twice for one year, so markers left by the previous conversion go
    // first. Removing a file that is not there does nothing.
    for (auto m : {tessar::kMarker160314, tessar::kMarker161227}) std::filesystem::remove(folder_ + std::string(m));
    qztest::WriteCodeBook(file_, types, records, false);
    // This destroys the TMainUse of the previous call, so a reference kept from an earlier Book is
    // dead from here on; the tests take the new reference or use *use_.
    use_ = std::make_unique<tessar::TMainUse>(tessar::TessarBuild16(), file_, 0);
    return *use_;
  }
  std::vector<Fields> Records() { return qztest::BookRecords(file_); }
  std::string Header(std::string_view field) {
    const Fields h = Records().front();
    for (const auto& [k, v] : h)
      if (k == field) return v;
    return {};
  }
  bool Marker(std::string_view name) { return std::filesystem::exists(folder_ + std::string(name)); }
  std::string Log() { return qztest::ReadAll(log_.path() + "/20240514.txt"); }

  // The time comes from this clock, which is why the marker's text and the log file's name can be
  // written as literals.
  qztest::TestClock clock_;
  qztest::TempDir root_, log_;
  std::string file_, folder_;
  std::unique_ptr<tessar::TMainUse> use_;
  const tessar::TConversionSet both_{.Run160314 = true, .Run161227 = true};
};

TEST_F(Conversion, ReservedCodesAddedOnceWithHeaderAndMarker) {
  auto& use = Book(2017, {Code("1", "101", "A", {P("НДФЛ"_cp, "13")})});
  ScriptTalk talk;
  talk.Answers = {false};  // "Пропустить"
  EXPECT_FALSE(tessar::Convert160314(use, false, talk));
  ASSERT_EQ(talk.Asked.size(), 1u);
  EXPECT_EQ(talk.Asked[0],
            Cp("Внимание|\rНеобходимо обновить записи справочника!\r\rБудут добавлены специфические коды "_cp
               "для учета\rфиксированных авансовых платежей НДФЛ:\r\"582\" - \"НДФЛ 13% Фикс. аванс\";\r"_cp
               "\"583\" - \"НДФЛ 9% Фикс. аванс\";\r\"593\" - \"НДФЛ 30% Фикс. аванс\";\r"_cp
               "\"595\" - \"НДФЛ 35% Фикс. аванс\".\r\rРекомендуется выполнить обновление!\r"_cp));
  // A refusal leaves the header and 101 as they were. After the yes below there are six records:
  // the header, 101 and the four reserved codes at positions 2 to 5.
  EXPECT_EQ(Records().size(), 2u);
  EXPECT_FALSE(Marker(tessar::kMarker160314));

  talk.Answers = {true};
  EXPECT_TRUE(tessar::Convert160314(use, false, talk));
  std::vector<Fields> records = Records();
  ASSERT_EQ(records.size(), 6u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(records[2 + i], kReserved[i]);
  EXPECT_EQ(Header("+20160314!"), "1");
  EXPECT_EQ(qztest::ReadAll(folder_ + "Modify160314._OK"), Cp("2024.05.14 10:20:00.500 Выполнено\r\n"_cp));

  // done: no question; a deleted marker comes back
  std::filesystem::remove(folder_ + "Modify160314._OK");
  // The clock moves on one second so that the new marker, 01.500, can be told from the first,
  // 00.500. The answers are used up by now, so a question here would also fail inside ScriptTalk.
  clock_.Tick();
  talk.Asked.clear();
  EXPECT_TRUE(tessar::Convert160314(use, false, talk));
  EXPECT_TRUE(talk.Asked.empty());
  EXPECT_EQ(Records().size(), 6u);
  EXPECT_EQ(qztest::ReadAll(folder_ + "Modify160314._OK"), Cp("2024.05.14 10:20:01.500 Выполнено\r\n"_cp));

  // the older wording has a blank before the line break
  Book(2014, {});
  talk.Answers = {false};
  // Book has just replaced use_, so the call goes through *use_ and not through use. The second
  // argument, true, picks the older wording.
  tessar::Convert160314(*use_, true, talk);
  EXPECT_NE(talk.Asked.back().find(Cp("для учета \r"_cp)), std::string::npos);
}

TEST_F(Conversion, ReservedCodeEnteredByHandRefusesAndAnInterruptedRunCompletes) {
  auto& use = Book(2017, {Code("9", "593", Cp("Свой код"_cp)), Code("8", "595", Cp("Свой"_cp))});
  ScriptTalk talk;
  talk.Answers = {true};
  EXPECT_FALSE(tessar::Convert160314(use, false, talk));
  ASSERT_EQ(talk.Told.size(), 1u);
  EXPECT_EQ(talk.Told[0],
            Cp("Внимание! Ошибка!|\rВ справочнике уже присутствуют коды:\r\"593\", \"595\"!\r\r"_cp
               "Обновление не может быть выполнено!\rОбратитесь к обслуживающему персоналу.\r|Отмена"_cp));
  // The header and the two codes entered by hand: the conversion adds nothing when some of its
  // codes are taken, not even 582 and 583, which are free here.
  EXPECT_EQ(Records().size(), 3u);
  EXPECT_FALSE(Marker(tessar::kMarker160314));

  // two of its own records from a run that stopped: the rest is added
  auto& again = Book(2017, {kReserved[0], kReserved[1]});
  talk.Answers = {true};
  talk.Told.clear();
  EXPECT_TRUE(tessar::Convert160314(again, false, talk));
  EXPECT_TRUE(talk.Told.empty());
  const std::vector<Fields> records = Records();
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[3], kReserved[2]);
  EXPECT_EQ(records[4], kReserved[3]);
  EXPECT_TRUE(Marker(tessar::kMarker160314));
}

TEST_F(Conversion, DeductionsGetTheirTypes) {
  // One record for each way through: 101 is an accrual; 82, 821 and 95 are asked about; 70 is
  // typed without a question; 700, 682 and 640 have a type already; the last has an empty key and
  // code and must not turn up in the lists.
  std::vector<Fields> book = {Code("1", "101", "A", {P("НДФЛ"_cp, "13")}),
                              Code("2", "82", Cp(" НДФЛ "_cp)),
                              Code("3", "821", Cp("НДФЛ бюджет"_cp)),
                              Code("4", "95", Cp("Не налог"_cp)),
                              Code("5", "70", Cp("Алименты"_cp)),
                              Code("6", "700", Cp("Банк"_cp), {P("Тип"_cp, "2")}),
                              Code("7", "682", Cp("НДФЛ"_cp),
                                   {P("Тип"_cp, "1"), P("Тип1"_cp, "1"), P("НДФЛ"_cp, "13")}),
                              Code("8", "640", Cp("Профсоюз"_cp), {P("Тип"_cp, "1"), P("Тип1"_cp, "0")}),
                              Code("", "", "", {P("НАЗ"_cp, "no key")})};
  auto& use = Book(2017, book);
  ScriptTalk talk;
  talk.Answers = {true, true, true, false};  // 160314; "82", "821" "Да, НДФЛ"; "95" "Нет"
  tessar::ConvertCodeBook(use, 2017, both_, talk);
  ASSERT_EQ(talk.Asked.size(), 4u);
  // The question shows the name trimmed, while the stored name keeps its blanks, as records[2]
  // shows.
  EXPECT_EQ(talk.Asked[1], Cp("Внимание!|\rЭто удержание является НДФЛ?\r(82)\r\"НДФЛ\"\r"_cp));
  const std::vector<Fields> records = Records();
  // The header, nine records of the book and four reserved codes. The header shifts the book by
  // one, so book[5] is compared with records[6].
  ASSERT_EQ(records.size(), 14u);
  // A yes gives Тип, Тип1 and a rate of 13: 82 gets Тип1 1 and the budget one, 821, gets 2. After
  // the no, 95 gets Тип alone, as does 70.
  EXPECT_EQ(records[2], Code("2", "82", Cp(" НДФЛ "_cp), {P("Тип"_cp, "1"), P("Тип1"_cp, "1"), P("НДФЛ"_cp, "13")}));
  EXPECT_EQ(records[3],
            Code("3", "821", Cp("НДФЛ бюджет"_cp), {P("Тип"_cp, "1"), P("Тип1"_cp, "2"), P("НДФЛ"_cp, "13")}));
  EXPECT_EQ(records[4], Code("4", "95", Cp("Не налог"_cp), {P("Тип"_cp, "1")}));
  EXPECT_EQ(records[5], Code("5", "70", Cp("Алименты"_cp), {P("Тип"_cp, "1")}));
  EXPECT_EQ(records[6], book[5]);  // listed only
  EXPECT_EQ(Header("+20161227!"), "1");
  EXPECT_TRUE(Marker(tessar::kMarker161227));
  ASSERT_EQ(talk.Informed.size(), 2u);
  // The reserved codes turn up in this list because the conversion that adds them ran first in the
  // same call. Types that were there already are listed apart from those just set.
  EXPECT_EQ(talk.Informed[1],
            Cp("Продолжить|\r\"Тип\" уже определен (или определять не нужно)...\rНачисления: 101"_cp
               "\rЗарезервированные: 582, 583, 593, 595\rУдержания: 640\rУдержания НДФЛ: 682\rВыплаты: 700"_cp
               "\rУстановлен \"Тип\"...\rУдержания НДФЛ: 82, 821\rУдержания прочие: 95, 70"_cp));
  const std::string log = Log();
  for (std::string_view line :
       {"(0) Требуется обновление \"MODIFY_161227\"\r\n"_cp, "(0) \"Тип\" уже определен:\r\n"_cp,
        "(0)  Начисления: 101\r\n"_cp, "(0)  Зарезервированные: 582, 583, 593, 595\r\n"_cp,
        "(0)  Удержания: 640\r\n"_cp, "(0)  Удержания НДФЛ: 682\r\n"_cp, "(0)  Выплаты: 700\r\n"_cp,
        "(0) \"Тип\" установлен:\r\n"_cp, "(0)  Удержания НДФЛ: 82, 821\r\n"_cp,
        "(0)  Удержания прочие: 95, 70\r\n"_cp})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  EXPECT_NE(log.find(Cp("Modify161227._OK\" сохранен\r\n"_cp)), std::string::npos);

  // a second opening asks nothing
  talk.Asked.clear();
  tessar::ConvertCodeBook(use, 2017, both_, talk);
  EXPECT_TRUE(talk.Asked.empty());
}

TEST_F(Conversion, ABookOf2015RunsTheReservedCodesOnly) {
  auto& use = Book(2015, qztest::Book2015(), false);
  ScriptTalk talk;
  talk.Answers = {true};
  // Both conversions are asked for, but for a 2015 book the one that sets types does not run: it
  // leaves no marker and no header field, and there is a single question.
  tessar::ConvertCodeBook(use, 2015, both_, talk);
  EXPECT_EQ(talk.Asked.size(), 1u);
  EXPECT_TRUE(talk.Informed.empty());
  EXPECT_TRUE(Marker(tessar::kMarker160314));
  EXPECT_FALSE(Marker(tessar::kMarker161227));
  EXPECT_EQ(Header("+20161227!"), "");
}

}  // namespace
