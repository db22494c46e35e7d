// The batch writers without their windows: the period one card receives
// (refused, closing open ones, ending before a later start), the cards a
// writer lists by its filters, the commands its marks enable, and the texts
// of a definition and a run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "library/records/QzBase.h"
#include "library/tests/msg_script.h"
#include "modules/Dramin16a/VantorCardModel.h"
#include "modules/Dramin16a/VantorSet.h"
#include "modules/Dramin16a/tests/card_file.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using vantor::TRow;
using vantor::TSetKind;

// Table-driven checks of what the batch writers do to a card, run without opening their windows.
// For the period tests the fixture builds an editor in memory, PeriodAdd changes the row list
// inside it, and the test then compares the rows, the message answered through ui_ and the lines
// in the host log. That log is shared by the calls within one test, so its expected lines follow
// the order of the calls. The later tests need neither the card file nor the log: they pass rows,
// states and values straight to the filter, control and text functions and compare the results.
class Writers : public qztest::CardFile {
 protected:
  // A card of number 7 holding the rows in the writer's list.
  vantor::TCardEditor Card(TSetKind kind, std::vector<TRow> rows) {
    // The blanks around the number and after the patronymic are part of the test: the messages are
    // expected to read "(7) ПЕТРОВА АННА СЕРГЕЕВНА", so the texts must be trimmed before they are
    // joined.
    vantor::TCardEditor e(nullptr);
    e.V.Number = " 7 ";
    e.V.Surname = S("ПЕТРОВА"_cp);
    e.V.Name = S("АННА"_cp);
    e.V.Patronymic = S("СЕРГЕЕВНА "_cp);
    // The list is found through the kind's own entry in SetTextsOf, so one helper serves the three
    // kinds tested here. The tests read the result back through the kList constants, which must
    // name the same list.
    e.V.Lists[std::size_t(vantor::SetTextsOf(kind).List)].Rows = std::move(rows);
    return e;
  }
  // The log lines of PeriodAdd: those with the card's number.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    // The prefix is cut off by its length and not compared, so the expected texts hold as long as
    // the host writes exactly that prefix before a line. The two blanks after it belong to the
    // logged text and stay.
    for (const std::string& l : HostTexts())
      if (l.find("(7)") != std::string::npos) out.push_back(l.substr(std::string("Host: (0) ").size()));
    return out;
  }
};

TEST_F(Writers, PeriodAddEdgeCases) {
  // Rows are start, end and code, with an empty end for an open period. The new period has the
  // code "2" in each case, which makes it easy to find in the list afterwards: it is appended at
  // the end, not sorted in by date.
  struct Case {
    const char* what;
    std::vector<TRow> rows;
    std::string start, end;
    bool closeOpen, added;
    std::vector<TRow> after;  // the list afterwards
  } cases[] = {
      {"without close-open a duplicate goes in",
       {{"20160101", "20161231", "1"}},
       "20160101",
       "20161231",
       false,
       true,
       {{"20160101", "20161231", "1"}, {"20160101", "20161231", "2"}}},
      {"the last day is inclusive",
       {{"20160101", "20161231", "1"}},
       "20161231",
       "",
       true,
       false,
       {{"20160101", "20161231", "1"}}},
      {"the day after does not overlap",
       {{"20160101", "20161231", "1"}},
       "20170101",
       "",
       true,
       true,
       {{"20160101", "20161231", "1"}, {"20170101", "", "2"}}},
      {"an open earlier row is closed",
       {{"20160301", "", "1"}},
       "20170101",
       "",
       true,
       true,
       {{"20160301", "20161231", "1"}, {"20170101", "", "2"}}},
      {"the same start is refused", {{"20170101", "", "1"}}, "20170101", "", true, false, {{"20170101", "", "1"}}},
      {"an open new period ends before a later open one",
       {{"20160701", "", "1"}},
       "20160101",
       "",
       true,
       true,
       {{"20160701", "", "1"}, {"20160101", "20160630", "2"}}},
      {"and before a later closed one",
       {{"20160701", "20161231", "1"}},
       "20160101",
       "",
       true,
       true,
       {{"20160701", "20161231", "1"}, {"20160101", "20160630", "2"}}},
      {"the earlier of two later starts wins",
       {{"20160901", "", "1"}, {"20160701", "20160831", "3"}},
       "20160101",
       "",
       true,
       true,
       {{"20160901", "", "1"}, {"20160701", "20160831", "3"}, {"20160101", "20160630", "2"}}},
      {"a closed new period over a later open start overlaps",
       {{"20160701", "", "1"}},
       "20160101",
       "20161231",
       true,
       false,
       {{"20160701", "", "1"}}},
      {"a refused card keeps even its open rows",
       {{"20150101", "", "1"}, {"20160101", "20160630", "3"}},
       "20160301",
       "",
       true,
       false,
       {{"20150101", "", "1"}, {"20160101", "20160630", "3"}}},
  };
  // Two dates are derived by going back one day. A new start of 20170101 closes the open row from
  // 20160301 at 20161231. A new open period from 20160101 ends at 20160630 when a row starts on
  // 20160701; with another start on 20160901 the nearer one still decides. A new period that
  // already has an end is not shortened, so 20160101 to 20161231 is refused over the same later
  // start.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vantor::TCardEditor e = Card(TSetKind::Status, c.rows);
    qztest::MsgScript msgs(ui_);
    // A refusal stops at a message with one button, so an answer is scripted for the refused cases
    // alone.
    if (!c.added) msgs.Then(S("Продолжить"_cp));
    EXPECT_EQ(vantor::PeriodAdd(TSetKind::Status, {c.start, c.end, "2"}, c.closeOpen, e), c.added);
    // The whole list is compared, since a refusal must leave no half-done change. In the last case
    // the open row from 20150101 could have been closed before 20160301, but the row 20160101 to
    // 20160630 contains that start, so neither row is touched.
    EXPECT_EQ(e.V.Lists[vantor::kListStatus].Rows, c.after);
    EXPECT_TRUE(msgs.Done());
  }
}

TEST_F(Writers, PeriodAddMessagesAndLogLines) {
  {
    vantor::TCardEditor e = Card(TSetKind::Status, {{"20160101", "20161231", "1"}});
    qztest::MsgScript msgs(ui_);
    msgs.Then(S("Продолжить"_cp));
    vantor::PeriodAdd(TSetKind::Status, {"20161231", "", "2"}, true, e);
    // This one must be an ASSERT, because the checks after it index the first message.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, S("Внимание! Ошибка!"_cp));
    // The message names the row already in the list, not the new one: its code "1" and its dates
    // turned from 20160101 into 01.01.2016. The \r marks separate the lines here, while the log
    // puts the same refusal on a single line.
    EXPECT_EQ(msgs.shown[0].text, S("\rОШИБКА!\r(7) ПЕТРОВА АННА СЕРГЕЕВНА\rпересечение с периодом:\r\"1\" "_cp
                                    "(01.01.2016 - 31.12.2016)\r\"Статус НДФЛ\" НЕ ДОБАВЛЯЕТСЯ!\r"_cp));
    EXPECT_THAT(msgs.shown[0].buttons, ElementsAre(S("Продолжить"_cp)));
  }
  {
    vantor::TCardEditor e = Card(TSetKind::Tiralv, {{"20150101", "", S("НР"_cp), "1", "1", "1"},
                                                    {"20170701", "", S("ВЖНР"_cp), "2", "1", "2"}});
    // Both adjustments happen in one call. The open row from 20150101 is closed at 20161231, the
    // day before the new start, and the new period is cut to 20170630, the day before the row from
    // 20170701. The three values after the code are carried over unchanged.
    vantor::PeriodAdd(TSetKind::Tiralv, {"20170101", "", S("ПНЭД"_cp), "1", "2", "1"}, true, e);
    EXPECT_EQ(e.V.Lists[vantor::kListTiralv].Rows.back(), (TRow{"20170101", "20170630", S("ПНЭД"_cp), "1", "2", "1"}));
  }
  // The first line comes from the refusal in the first block, the other three from the second
  // call: the row closed, the later row found, and the new period with its shortened end. The
  // closed row is logged with its new end, and an open end leaves nothing after the dash.
  EXPECT_THAT(Lines(), ElementsAreArray({
                           S("  ОШИБКА! (7) ПЕТРОВА АННА СЕРГЕЕВНА пересечение с периодом: \"1\" (01.01.2016 - "_cp
                             "31.12.2016)"_cp),
                           S("  (7) ПЕТРОВА АННА СЕРГЕЕВНА закрыт период: \"НР\" (01.01.2015 - 31.12.2016)"_cp),
                           S("  (7) ПЕТРОВА АННА СЕРГЕЕВНА период позже добавляемого: \"ВЖНР\" (01.07.2017 - )"_cp),
                           S("  (7) ПЕТРОВА АННА СЕРГЕЕВНА добавляемый будет: \"ПНЭД\" (01.01.2017 - 30.06.2017)"_cp),
                       }));
}

TEST_F(Writers, TheLengthOfServiceIsAppendedWithoutComparing) {
  // A row of this kind has 13 values. Adding the same open row again with close-open on would be
  // refused for Status; here it must go in, and the first copy must stay open.
  TRow same = {"20170101", "", "RKS", "", "", "", "", "", "", "", "", "", ""};
  vantor::TCardEditor e = Card(TSetKind::Colvi, {same});
  EXPECT_TRUE(vantor::PeriodAdd(TSetKind::Colvi, same, true, e));
  EXPECT_THAT(e.V.Lists[vantor::kListService].Rows, ElementsAre(same, same));
  // No row was closed, shortened or refused, so no line with the card's number is expected.
  EXPECT_THAT(Lines(), ElementsAre());
}

// A card with rows of a group (codes in writing order, rows as values).
void CardOf(TQzBase& r, const std::vector<std::string_view>& codes, const std::vector<std::vector<std::string>>& rows) {
  r.FieldAdd(vantor::kCardKey, "1");
  // Each row must have at least as many values as there are codes, since it is indexed by code. An
  // empty value is written as one blank, so the row still has a field for every code and later
  // rows stay aligned.
  for (const auto& row : rows)
    for (std::size_t i = 0; i < codes.size(); ++i) r.FieldAdd(codes[i], row[i].empty() ? std::string(" ") : row[i]);
}

TEST(WriterFilters, CountsAndModes) {
  const std::vector<std::string_view> status = {"ФС1"_cp, "ФС2"_cp, "ФСк"_cp};
  const std::vector<std::string_view> category = {"ПК1"_cp, "ПК2"_cp, "ПКа"_cp};
  // For Status the two flags narrow the rows, and an empty start or end does not exclude a row
  // from the year. Pemba disregards openOnly: the closed row is counted as well, giving 3. With
  // the year 2017 just 20160101 to 20171231 remains, as the others end in 2015 or start in 2018.
  struct Case {
    const char* what;
    TSetKind kind;
    std::vector<std::vector<std::string>> rows;
    bool yearOnly, openOnly;
    int count;
    std::string shown;
  } cases[] = {
      {"every row",
       TSetKind::Status,
       {{"20150101", "20151231", "1"}, {"20170101", "", "1"}},
       false,
       false,
       2,
       S("01.01.2015-31.12.2015   01.01.2017-<Открыт>"_cp)},
      {"open rows only",
       TSetKind::Status,
       {{"20150101", "20151231", "1"}, {"20170101", "", "1"}},
       false,
       true,
       1,
       S("01.01.2017-<Открыт>"_cp)},
      {"rows that reach into the year",
       TSetKind::Status,
       {{"20150101", "20151231", "1"}, {"20160601", "20170131", "1"}},
       true,
       false,
       1,
       "01.06.2016-31.01.2017"},
      {"an empty start and an open end count as the year",
       TSetKind::Status,
       {{"", "", "1"}},
       true,
       false,
       1,
       S("-<Открыт>"_cp)},
      {"a later start does not", TSetKind::Status, {{"20180101", "", "1"}}, true, false, 0, ""},
      {"categories without the year: every category row",
       TSetKind::Pemba,
       {{"20150101", "20151231", "1"}, {"20160101", "", "2"}, {"20180101", "", "3"}},
       false,
       true,
       3,
       ""},
      {"categories with the year, open or not",
       TSetKind::Pemba,
       {{"20150101", "20151231", "1"}, {"20160101", "20171231", "2"}, {"20180101", "", "3"}},
       true,
       true,
       1,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TQzBase r;
    CardOf(r, c.kind == TSetKind::Pemba ? category : status, c.rows);
    // Starting from -1 makes a count that was left unset fail even where 0 is expected.
    int count = -1;
    const auto periods = vantor::SetPeriodsCounted(r, c.kind, {0, "2017", c.yearOnly, c.openOnly}, count);
    EXPECT_EQ(count, c.count);
    if (c.kind != TSetKind::Pemba) {
      // The periods pass through their stored text before they are shown, so this also checks that
      // the two functions agree on the format.
      EXPECT_EQ(vantor::SetPeriodsShown(vantor::SetPeriodsStored(periods)), c.shown);
    }
  }
  // Each period is stored as \r, tab, start, tab, end. An open end keeps its tab with nothing
  // behind it, and the dates are stored as given, even a bare year.
  EXPECT_EQ(vantor::SetPeriodsStored({{"20170101", ""}, {"2016", "2016"}}), "\r\t20170101\t\r\t2016\t2016");
  // Mode 0 lists cards with no matching row, mode 1 those with exactly one, and mode 2 those with
  // two or more.
  struct Mode {
    int count, mode;
    bool listed;
  } modes[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}, {2, 1, false}, {1, 2, false}, {2, 2, true}, {5, 2, true}};
  for (const Mode& m : modes) EXPECT_EQ(vantor::SetListed(m.count, m.mode), m.listed) << m.count << " " << m.mode;
}

TEST(WriterControls, MarksEnableTheCommands) {
  // The state is given by position: form enabled, a row selected, that row marked, number of rows,
  // number marked, list focused. Select needs a selected row, SelectAll needs an unmarked row left
  // (3 of 3 turns it off), and DeselectAll and Ok need at least one mark. The caption offers
  // marking when the selected row is unmarked; with no row selected it offers removal.
  struct Case {
    const char* what;
    vantor::TSetState state;
    bool select, all, none, ok;
    std::string caption;
  } cases[] = {
      {"nothing marked", {true, true, false, 3, 0, true}, true, true, false, false, S("Отметить"_cp)},
      {"one marked, selected", {true, true, true, 3, 1, true}, true, true, true, true, S("Снять отметку"_cp)},
      {"every row marked", {true, true, true, 3, 3, true}, true, false, true, true, S("Снять отметку"_cp)},
      {"no row selected", {true, false, false, 3, 1, true}, false, true, true, true, S("Снять отметку"_cp)},
      {"an empty list", {true, false, false, 0, 0, true}, false, false, false, false, S("Снять отметку"_cp)},
      {"a disabled form", {false, true, false, 3, 1, true}, false, false, false, false, S("Отметить"_cp)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const vantor::TSetControls m = vantor::SetControlsOf(c.state);
    EXPECT_EQ(m.Select, c.select);
    EXPECT_EQ(m.SelectAll, c.all);
    EXPECT_EQ(m.DeselectAll, c.none);
    EXPECT_EQ(m.Ok, c.ok);
    EXPECT_EQ(S(m.SelectCaption), c.caption);
    // The action follows the button here because the list has the focus in every case of the
    // table.
    EXPECT_EQ(m.ActionSelectAll, c.all);
    // Cancel depends on the form alone, so it stays available for an empty list.
    EXPECT_EQ(m.Cancel, c.state.Enabled);
  }
  // Without the focus the three actions go off while the buttons keep their state, so SelectAll is
  // still on with 1 of 3 rows marked.
  vantor::TSetState unfocused{true, true, false, 3, 1, false};
  const vantor::TSetControls m = vantor::SetControlsOf(unfocused);
  EXPECT_TRUE(m.SelectAll);
  EXPECT_FALSE(m.ActionSelect || m.ActionSelectAll || m.ActionDeselectAll);
}

TEST(WriterTexts, MemoTitleAndCountLines) {
  const vantor::TSetValues tiralv = {"20170101", "", S("НР"_cp), "1", "2", "1"};
  EXPECT_THAT(vantor::SetMemoLines(TSetKind::Tiralv, tiralv),
              ElementsAre(S("Период: 01.01.2017-"_cp), S("Код: \"НР\""_cp), S("ОПС=\"1\" ОМС=\"2\" ОСС=\"1\""_cp)));
  // The flag adds the note about preventing overlaps; the Status title below passes false and has
  // none.
  EXPECT_THAT(vantor::SetTitleLines(TSetKind::Tiralv, tiralv, true),
              ElementsAre(S("Добавление \"Кода взносов\"=\"НР\" Период=(01.01.2017-) ОПС=\"1\" ОМС=\"2\" ОСС=\"1\" "_cp
                            "(с предотвращением пересечения)..."_cp)));
  // An end of seven characters is no full date, so it is shown as it stands while the start is
  // formatted.
  EXPECT_EQ(vantor::SetTitleDone(TSetKind::Status, {"20170101", "2017123", "3"}, false),
            S("Добавление \"Статуса НДФЛ\"=\"3\" Период=(01.01.2017-2017123) завершено"_cp));
  EXPECT_EQ(vantor::SetCountLine(TSetKind::Pemba, 12, 3),
            S("Карточек для записи \"ПФР Категории\": Всего=12 Выбрано=3"_cp));
  // This kind has its own wording, which leaves out the total of 12.
  EXPECT_EQ(vantor::SetCountLine(TSetKind::Colvi, 12, 3), S("Выбрано карточек для записи стажа: 3"_cp));
  // The 13 values fall into groups by position: two for the period, one territorial, one special,
  // four for the insured service (A to D) and five for early retirement (E to I).
  const vantor::TSetValues service = {"20170101", "20171231", "RKS", "PDRK", "A", "B", "C",
                                      "D",        "E",        "F",   "G",    "H", "I"};
  EXPECT_THAT(vantor::SetMemoLines(TSetKind::Colvi, service),
              ElementsAre(S("Период: 01.01.2017-31.12.2017"_cp),
                          S("Территориальные условия: RKS Ососбые условия: PDRK"_cp), S("Страховой стаж: A B C D"_cp),
                          S("Условия досрочного назначения: E F G H I"_cp)));
  // The flag is true here too, yet no overlap note appears, in keeping with rows of this kind
  // being appended without comparing.
  EXPECT_THAT(vantor::SetTitleLines(TSetKind::Colvi, service, true),
              ElementsAre(S("Добавление стажа в карточки..."_cp), S("  Период: 01.01.2017-31.12.2017"_cp),
                          S("  Территориальные условия: RKS"_cp), S("  Ососбые условия: PDRK"_cp),
                          S("  Страховой стаж: A B C D"_cp), S("  Условия досрочного назначения: E F G H I"_cp)));
  // the length of service always starts fresh; the others keep their definition
  EXPECT_EQ(vantor::SetPreset(TSetKind::Colvi, true, service, "2017"),
            vantor::TSetValues({"20170101", "", "", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(vantor::SetPreset(TSetKind::Tiralv, true, tiralv, "2017"), tiralv);
  // With no definition to keep, the year 2017 gives the start 20170101, and the end and the code
  // stay empty.
  EXPECT_EQ(vantor::SetPreset(TSetKind::Status, false, {}, "2017"), vantor::TSetValues({"20170101", "", ""}));
}

}  // namespace
