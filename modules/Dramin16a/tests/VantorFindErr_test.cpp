// The card-file check on fixture cards, with the reference stand-ins loaded
// (the address module's Verify, the contribution-code book of the test): one
// table of the edge cases per card, the duplicates of a sequence of cards,
// a run's log lines with and without findings, the options' effect, and the
// result file and its viewer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/tests/print_readback.h"
#include "modules/Dramin16a/VantorFindErr.h"
#include "modules/Dramin16a/tests/card_editor.h"
#include "platform/file.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using qztest::Fields;

// A card with nothing wrong: number 1, a passport, an address with region
// and house, an open service, status 1 and contribution code 01 from 2017.
Fields CleanCard() {
  // The cases lean on these values: the last digit of the INN is a correct check digit, so
  // 773370857142 fails, and the open status 1 agrees with the single status field. Changing one
  // value here can bring a finding into every case.
  return qztest::Join({{{S("К"_cp), "1"},
                        {S("ФН"_cp), "1"},
                        {S("ФФ"_cp), S("ИВАНОВ"_cp)},
                        {S("ФИ"_cp), S("ИВАН"_cp)},
                        {S("ФО"_cp), S("ИВАНОВИЧ"_cp)},
                        {S("ФИНН"_cp), "773370857141"},
                        {S("ФПФН"_cp), "112-233-445 95"},
                        {S("ФС"_cp), "1"},
                        {S("ФМ"_cp), "21"},
                        {S("ФМс"_cp), "45 01"},
                        {S("ФМн"_cp), "123456"},
                        {S("РР"_cp), "77"},
                        {S("РД"_cp), "5"}},
                       qztest::Service("20170101", ""),
                       qztest::Row({{"ФС1"_cp, "20170101"}, {"ФС2"_cp, ""}, {"ФСк"_cp, "1"}}),
                       qztest::Tiralv("20170101", "", "01", "1", "1", "1")});
}

// The card with fields replaced (an empty value removes the field) and rows
// of a group in place of the clean ones.
Fields Changed(const Fields& changes, std::initializer_list<std::string_view> dropped = {}) {
  // Copies the clean fields except the codes that are dropped or replaced, then adds the
  // replacements at the end. A house changed to an empty value is thus absent from the card, not
  // present and empty.
  Fields f;
  for (const auto& [code, value] : CleanCard()) {
    bool drop = false;
    for (std::string_view d : dropped) drop = drop || code == d;
    // A replaced code is left out here too, so naming it in both lists does no harm. All fields
    // with that code go, which clears the column of a repeated group.
    for (const auto& [c, v] : changes) drop = drop || c == code;
    if (!drop) f.emplace_back(code, value);
  }
  for (const auto& [c, v] : changes)
    if (!v.empty()) f.emplace_back(c, v);
  return f;
}

// Adds and does not set, because a card may hold a code more than once: two service periods are
// two pairs of the same codes.
void Record(TQzBase& r, const Fields& fields) {
  for (const auto& [c, v] : fields) r.FieldAdd(c, v);
}

// Checks single records through CardCheck, or a whole list through Run, which also writes to the
// host's log. Findings gather in Memo as a header line per card followed by its messages.
class FindErr : public qztest::CardEditorFile {
 protected:
  // Gives the check the address module and the reference books. They are plain pointers to what
  // item_ holds, so item_ has to outlive the check.
  vantor::TFindErr Check() {
    vantor::TFindErr check;
    check.Kimsa = item_->Kimsa.get();
    check.QzBs = item_->QzBs.get();
    return check;
  }
  // Keeps the lines of the "Host: (0)" kind from the given position on and cuts off the ten
  // characters of "Host: (0) ", which leaves the indent of the message in place.
  std::vector<std::string> LogLines(std::size_t from) {
    const std::vector<std::string> all = HostTexts();
    std::vector<std::string> out;
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i].rfind("Host: (0)", 0) == 0) out.push_back(all[i].substr(std::string("Host: (0) ").size()));
    return out;
  }
};

TEST_F(FindErr, EdgeCasesOfOneCard) {
  const std::string status = S("ФС1"_cp), statusEnd = S("ФС2"_cp), statusCode = S("ФСк"_cp);
  // The card and the lines expected after its header; no lines means that the header must not
  // appear either.
  struct Case {
    const char* what;
    Fields card;
    // Positions in the messages count from 1: the blank in "ПЕТР ИВАНОВ" is at 5 and the X in
    // "112-2X3-445 95" at 6, hyphens included. "ИВ1Н2" has two wrong characters, but the first
    // alone is named. The mark before a text is part of the expectation: an open status 3 gives
    // "-" against the field 2 and "?" against the field 1.
    std::vector<std::string> lines;  // after the header
  } cases[] = {
      {"nothing wrong", CleanCard(), {}},
      {"a blank after the fourth letter",
       Changed({{S("ФФ"_cp), S("ПЕТР ИВАНОВ"_cp)}}),
       {S("  - Недопустимый символ в Фамилии (ПЕТР ИВАНОВ): \" \" (Код: 32) в позиции 5"_cp)}},
      {"a hyphen passes", Changed({{S("ФФ"_cp), S("ПЕТРОВ-ВОДКИН"_cp)}}), {}},
      {"one message a part",
       Changed({{S("ФИ"_cp), S("ИВ1Н2"_cp)}, {S("ФО"_cp), "X"}}),
       {S("  - Недопустимый символ в Имени (ИВ1Н2): \"1\" (Код: 49) в позиции 3"_cp),
        S("  - Недопустимый символ в Отчестве (X): \"X\" (Код: 88) в позиции 1"_cp)}},
      {"no INN", Changed({{S("ФИНН"_cp), ""}}), {S("  - ИНН не указан"_cp)}},
      {"a wrong check digit",
       Changed({{S("ФИНН"_cp), "773370857142"}}),
       {S("  ? Неправильный ИНН (773370857142): Неверная контрольная сумма"_cp)}},
      {"an INN too short", Changed({{S("ФИНН"_cp), "77337"}}), {S("  ? Неправильный ИНН (77337): Неверная длина"_cp)}},
      {"no SNILS", Changed({{S("ФПФН"_cp), ""}}), {S("  - ПФН не указан"_cp)}},
      {"a SNILS with a letter",
       Changed({{S("ФПФН"_cp), "112-2X3-445 95"}}),
       {S("  ? Неправильный ПФН (112-2X3-445 95): Неверный символ \"X\" в позиции: 6"_cp)}},
      {"a passport series without its blank",
       Changed({{S("ФМс"_cp), "4501"}}),
       {S("  ? Серия и номер указаны неверно (Формат записи: серия \"99 99\" номер \"999999\")"_cp)}},
      {"a number with a minus",
       Changed({{S("ФМн"_cp), "-23456"}}),
       {S("  ? Серия и номер указаны неверно (Формат записи: серия \"99 99\" номер \"999999\")"_cp)}},
      {"no document code",
       Changed({{S("ФМ"_cp), ""}}),
       {S("  ? Документ не выбран из справочника (нет кода документа)"_cp)}},
      {"another document without series and number",
       Changed({{S("ФМ"_cp), "10"}, {S("ФМс"_cp), ""}, {S("ФМн"_cp), ""}}),
       {S("  - Серия документа не указана"_cp), S("  ? Номер документа не указан"_cp)}},
      {"an address without its house",
       Changed({{S("РД"_cp), ""}}),
       {S("  - Недочеты в Адресе:"_cp), S("    - Не указан дом"_cp)}},
      {"no service at all", Changed({}, {"С1"_cp, "С2"_cp}), {S("  - Нет записи о стаже"_cp)}},
      {"two open services",
       qztest::Join({CleanCard(), Fields(qztest::Service("20160101", ""))}),
       {S("  ? Открытых стажей (у которых не указан конец периода): 2"_cp),
        S("  ? Пересекающиеся стажи: (01.01.2017-) и (01.01.2016-)"_cp)}},
      {"no status", Changed({}, {"ФС1"_cp, "ФС2"_cp, "ФСк"_cp}), {S("  ? \"Статус НДФЛ\" НЕ указан"_cp)}},
      {"a status that ends before it starts",
       Changed({{status, "20200101"}, {statusEnd, "20191231"}, {statusCode, "1"}}, {"ФС1"_cp, "ФС2"_cp, "ФСк"_cp}),
       {S("  ? Неверный период \"Статуса НДФЛ\": \"1\" (01.01.2020-31.12.2019)"_cp)}},
      {"an open status 1 and an empty status field",
       Changed({{S("ФС"_cp), ""}}),
       {S("  ? \"Статус НДФЛ\" (Открытый) не совпадает с полем \"Статус\": 1 и "_cp)}},
      {"an open status 3 with the field 2",
       Changed({{S("ФС"_cp), "2"}, {statusCode, "3"}}, {"ФСк"_cp}),
       {S("  - \"Статус НДФЛ\" (Открытый) не совпадает с полем \"Статус\": 3 и 2"_cp)}},
      {"an open status 3 with the field 1",
       Changed({{statusCode, "3"}}, {"ФСк"_cp}),
       {S("  ? \"Статус НДФЛ\" (Открытый) не совпадает с полем \"Статус\": 3 и 1"_cp)}},
      {"an open status without a code",
       Changed({{statusCode, " "}}, {"ФСк"_cp}),
       {S("  - \"Статус НДФЛ\" (Открытый) НЕ указан"_cp)}},
      {"no contribution code",
       Changed({}, {"фВ1"_cp, "фВ2"_cp, "фВк"_cp, "фВп"_cp, "фВм"_cp, "фВс"_cp}),
       {S("  ? \"Код взносов внебюджетных фондов\" НЕ указан"_cp)}},
      {"a code valid only in part",
       Changed({{S("фВ1"_cp), "20160101"}, {S("фВк"_cp), "02"}}),
       {S("  - \"Код взносов во внебюджетные фонды\"=\"02\" действует НЕ ВО ВСЕМ периоде (01.01.2016-)"_cp)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new check for each card, as one that had seen an earlier card would compare the two and
    // report duplicates.
    vantor::TFindErr check = Check();
    TQzBase card;
    Record(card, c.card);
    check.CardCheck(card);
    std::vector<std::string> expected;
    if (!c.lines.empty()) {
      // The header is built from a second record with the same fields, apart from the one handed
      // to the check. The number is 1 throughout, because no case changes it.
      TQzBase read;
      Record(read, c.card);
      expected.push_back("(1) " + StrTrim(read.FieldGet("ФФ"_cp, "")) + " " + StrTrim(read.FieldGet("ФИ"_cp, "")) +
                         " " + StrTrim(read.FieldGet("ФО"_cp, "")));
      expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    }
    // Compares the whole list in order, so an extra finding fails the case just as a missing one
    // does.
    EXPECT_THAT(check.Memo, ElementsAreArray(expected));
  }
}

TEST_F(FindErr, WithoutTheModulesTheAddressIsSkippedAndCodesAreNotChecked) {
  // With no address module the missing house is passed over without a line. The contribution code
  // is still looked up, and with no book to answer it is reported as not checked, though the same
  // code 01 passes with the book loaded.
  vantor::TFindErr check;  // no address module, a silent reference module
  TQzBase card;
  Record(card, Changed({{S("РД"_cp), ""}}));
  check.CardCheck(card);
  EXPECT_THAT(check.Memo,
              ElementsAre(S("(1) ИВАНОВ ИВАН ИВАНОВИЧ"_cp),
                          S("  - \"Код взносов во внебюджетные фонды\"=\"01\" (01.01.2017-) НЕ ПРОВЕРЕН (0)"_cp)));
  // every option off: nothing
  vantor::TFindErr quiet;
  // The card lacks INN, document code and status, which would give three findings with the options
  // on. With all of them off the header is not written either.
  quiet.Options.fill(false);
  TQzBase wrong;
  Record(wrong, Changed({{S("ФИНН"_cp), ""}, {S("ФМ"_cp), ""}}, {"ФС1"_cp, "ФС2"_cp, "ФСк"_cp}));
  quiet.CardCheck(wrong);
  EXPECT_THAT(quiet.Memo, ElementsAre());
}

TEST_F(FindErr, DuplicatesOfEarlierCards) {
  // First name and patronymic stay the same on all the cards, so the surname alone tells the full
  // names apart.
  auto card = [](const std::string& number, std::string_view surname, const std::string& inn, const std::string& pfn,
                 const std::string& passport) {
    return Changed({{S("ФН"_cp), number},
                    {S("ФФ"_cp), S(surname)},
                    {S("ФИНН"_cp), inn},
                    {S("ФПФН"_cp), pfn},
                    {S("ФМн"_cp), passport}});
  };
  // One check goes through all the cards, because it compares a card with those it has seen
  // before. The order of the cards therefore decides which of them carries the finding.
  vantor::TFindErr check = Check();
  check.Options.fill(false);
  // Leaves duplicates as the one option on, so that the made-up SNILS 987-654-321 00 cannot add
  // findings of its own.
  check.Options[vantor::kFindDouble] = true;
  const Fields cards[] = {
      card("1", "ИВАНОВ"_cp, "773370857141", "112-233-445 95", "100001"),
      card("2", "ПЕТРОВ"_cp, "500100732259", "987-654-321 00", "100002"),
      // the INN of the first, the SNILS of the second: the earlier one is compared
      card("3", "СИДОРОВ"_cp, "773370857141", "987-654-321 00", "100003"),
      // the first again, all of it
      card("4", "ИВАНОВ"_cp, "773370857141", "112-233-445 95", "100001"),
  };
  for (const Fields& f : cards) {
    TQzBase r;
    Record(r, f);
    check.CardCheck(r);
  }
  // Card 3 matches card 1 by INN and card 2 by SNILS, and one line is expected, for card 1. Card 4
  // shares its INN with card 3 as well, but is reported against card 1, where name, INN, SNILS and
  // document all agree.
  EXPECT_THAT(check.Memo, ElementsAre(S("(3) СИДОРОВ ИВАН ИВАНОВИЧ"_cp),
                                      S("  - Совпадение по ИНН с карточкой: (1) ИВАНОВ ИВАН ИВАНОВИЧ"_cp),
                                      S("(4) ИВАНОВ ИВАН ИВАНОВИЧ"_cp),
                                      S("  - Дублирование с карточкой: (1) ИВАНОВ ИВАН ИВАНОВИЧ"_cp),
                                      S("    Совпадение по ФИО, ИНН, ПФН и Документу"_cp)));
  // two cards with every compared value empty
  vantor::TFindErr empty = Check();
  empty.Options.fill(false);
  empty.Options[vantor::kFindDouble] = true;
  // Empty values compare as equal, so the second blank card is a full duplicate of the first. Its
  // header "()   " is the empty number and the three blanks that come before the name parts.
  for (int i = 0; i < 2; ++i) {
    TQzBase r;
    r.FieldAdd(vantor::kCardKey, std::to_string(i));
    empty.CardCheck(r);
  }
  EXPECT_THAT(empty.Memo, ElementsAre("()   ", S("  - Дублирование с карточкой: ()   "_cp),
                                      S("    Совпадение по ФИО, ИНН, ПФН и Документу"_cp)));
}

TEST_F(FindErr, ARunOverTheListWritesItsLogLines) {
  // Two cards, the second without an INN, so that one known finding reaches the log.
  qztest::MakePersonnel(
      File(), std::vector<Fields>{CleanCard(), Changed({{S("К"_cp), "2"}, {S("ФН"_cp), "2"}, {S("ФИНН"_cp), ""}})});
  // Plays the list the user sees: a group row at position 0, then the keys. It returns the number
  // of times the stop question was asked, which is the number of rows gone through.
  auto run = [&](vantor::TFindErr& check, const std::vector<std::string>& keys, int stopAfter) {
    int steps = 0;
    check.Run(
        int(keys.size()) + 1,
        [&](int position, std::string& key) {
          // The result tells the kinds of row apart: 1 for a group, which is not checked, and 0
          // for a card, whose key is handed back through the reference.
          if (position == 0) {  // a group row first
            key = " ";
            return 1;
          }
          key = keys[std::size_t(position - 1)];
          return 0;
        },
        *item_->Use, [&] { return ++steps == stopAfter; });
    // The count is raised before it is compared, so it starts at 1 and a stopAfter of 0 lets the
    // run go to its end.
    return steps;
  };
  const std::size_t before = HostTexts().size();
  vantor::TFindErr check = Check();
  // Options below kFindDoc stay on and those from it up are turned off. The log names the allowed
  // ones, seven in this run, before the dotted line.
  for (int i = vantor::kFindDoc; i < vantor::kFindOptions; ++i) check.Options[std::size_t(i)] = false;
  // Four rows: the group and three keys. Key 9 is not in the file, and the run passes over it and
  // goes on to card 2.
  EXPECT_EQ(run(check, {"1", "9", "2"}, 0), 4);
  EXPECT_THAT(LogLines(before),
              ElementsAre(S("  Разрешенные сообщения:"_cp), S("  - Отсутствие ИНН"_cp), S("  - Неправильный ИНН"_cp),
                          S("  - Отсутствие ПФН"_cp), S("  - Неправильный ПФН"_cp),
                          S("  - Недопустимые символы в ФИО"_cp), S("  - Нет записи о стаже"_cp),
                          S("  - Ошибки в стаже"_cp), "  ......................", S("  (2) ИВАНОВ ИВАН ИВАНОВИЧ"_cp),
                          S("  - - ИНН не указан"_cp), "  ::::::::::::::::::::::"));
  // the cards read again: a card changed in the file since the last run is checked as it is now
  {
    // The block lets go of the file before the next run reads it.
    TQzBase b;
    b.Assign(File());
    ASSERT_TRUE(b.BaseOpen());
    // Moves to the record numbered by HeaderCount before searching for the card by its key.
    ASSERT_TRUE(b.RecordGo(item_->Use->HeaderCount));
    // The order matters: the card is found, read and then opened for editing, and a step that
    // fails keeps the later ones from being tried.
    ASSERT_TRUE(b.RecordFind(vantor::kCardKey, "2") && b.RecordRead() && b.RecordEdit());
    // The INN is now the same as on card 1. That raises no duplicate, since duplicates are not
    // among the seven options left on.
    b.FieldSet(vantor::kInn, "773370857141");
    ASSERT_TRUE(b.RecordPost());
    b.BaseClose();
  }
  vantor::TFindErr again = Check();
  for (int i = vantor::kFindDoc; i < vantor::kFindOptions; ++i) again.Options[std::size_t(i)] = false;
  run(again, {"1", "2"}, 0);
  // A run without findings puts this one line in Memo, so after Run an empty Memo is not the sign
  // of a good result.
  EXPECT_THAT(again.Memo, ElementsAre(S("Нет сообщений!"_cp)));
  // stopped after the first card: no findings, and the closing lines still come
  const std::size_t second = HostTexts().size();
  vantor::TFindErr stopped = Check();
  // The stop comes at the second question, after the group row and card 1, so card 2 is not
  // reached.
  EXPECT_EQ(run(stopped, {"1", "2"}, 2), 2);
  EXPECT_THAT(stopped.Memo, ElementsAre(S("Нет сообщений!"_cp)));
  const std::vector<std::string> lines = LogLines(second);
  // Fatal, because the last two lines are read by index.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], S("  Нет сообщений!"_cp));
  EXPECT_EQ(lines.back(), "  ::::::::::::::::::::::");
}

TEST_F(FindErr, TheResultFileAndItsViewer) {
  qztest::TempDir viewer, opener;
  // Puts a program of this name in the folder that records what it is called with; Seen reads that
  // back.
  qztest::Recorder(viewer, "viewer");
  qztest::Recorder(opener, "xdg-open");
  const std::string folder = *plat::NativePath(item_->PathYear);
  const std::vector<std::string> memo = {S("(1) ИВАНОВ"_cp), S("  - ИНН не указан"_cp)};
  ASSERT_TRUE(vantor::FindErrPrint(memo, item_->PathYear, viewer / "viewer"));
  EXPECT_EQ(qztest::Seen(viewer), folder + "FindErr.txt\n");
  // Each line of the result file ends with a carriage return and a line feed, the last one too.
  EXPECT_EQ(qztest::ReadAll(folder + "FindErr.txt"), S("(1) ИВАНОВ\r\n  - ИНН не указан\r\n"_cp));
  // no print program: the desktop's opener, with an empty file before any run
  const char* path = std::getenv("PATH");
  // Copied into a string, as the pointer from getenv may not hold after setenv. A PATH that is not
  // set gives a null pointer, which must not go into the string.
  const std::string kept = path ? path : "";
  // The folder goes in front, so the recording xdg-open is found before the one of the desktop.
  setenv("PATH", (opener.path() + ":" + kept).c_str(), 1);
  // The results are kept in variables and PATH is put back before anything is checked, so later
  // tests run with the path they expect.
  const bool shown = vantor::FindErrPrint({}, item_->PathYear, "");
  const std::string seen = qztest::Seen(opener);
  setenv("PATH", kept.c_str(), 1);
  EXPECT_TRUE(shown);
  EXPECT_EQ(seen, folder + "FindErr.txt\n");
  // The lines of the first call are gone: printing with no findings replaces the file and does not
  // add to it.
  EXPECT_EQ(qztest::ReadAll(folder + "FindErr.txt"), "");
}

}  // namespace
