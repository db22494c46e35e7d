// The document checks as a table of cases, answered without windows: the
// first problem of the title data, section 5's totals, the form's type and
// the persons' list; the trims and the year; the save question after them.
#include <gmock/gmock.h>

#include <deque>
#include <functional>

#include "library/base/QzAsk.h"
#include "modules/Pelkor18a/PelkorCheck.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "modules/Pelkor18a/tests/pelkor_fixture.h"

namespace pelkortest {
namespace {

using ::testing::HasSubstr;

// A document every check passes.
void Good(TPelkorModel& m) {
  TitleFill(m);
  // The list is assigned whole, so a case can index Persons[0] and Persons[1] and change field 2
  // (patronymic) or 3 (SNILS) without looking at the size first.
  m.Persons = {{S("Петров"_cp), S("Петр"_cp), S("Петрович"_cp), "112-233-445 95", ""},
               {S("Сидоров"_cp), S("Сидор"_cp), S("Сидорович"_cp), "123-456-789 64", ""}};
}

// One call of the model's TextList, kept so that its title and lines can be compared after the
// check has returned.
struct TList {
  std::string title, first, second;
  std::vector<std::string> lines;
};

// A case starts from the document Good makes and changes what it is about. Rows may leave off the
// trailing members, and the defaults then count: an empty list says that no text-list window may
// appear.
struct TCase {
  const char* name;
  std::function<void(TPelkorModel&)> change;
  // Replies in the order they are used up. They go to the questions when the case has no list and
  // to the text-list window when it has one.
  std::deque<int> answers;
  bool passes;
  // the questions asked, by title and a piece of the text
  std::vector<std::pair<std::string, std::string>> asked;
  // Where the check must leave the model. Both stay empty for a document that passes, even one let
  // stand after a question.
  std::string page, focus;
  int selected = -1;              // after a persons' failure
  std::vector<std::string> list;  // the text-list window's lines, when shown
};

TEST(PelkorCheck, TheCasesOfTheDocument) {
  const std::string q = "\"";
  // The number of questions is part of each expectation, so a row with two problems also pins
  // which one is looked at first and whether the check goes on after it.
  const TCase cases[] = {
      {"all well", [](TPelkorModel&) {}, {}, true, {}, "", ""},
      {"the fund office code differs; let it stand",
       [](TPelkorModel& m) { m.Value("PFR") = "087013"; },
       {kQzAskCancel},
       true,
       {{S("Внимание"_cp), S("указан \"087-012-003456\",\rто \"Код ПФР\", видимо, должен быть:\r\"087012\".\r"_cp)}},
       "",
       ""},
      {"the fund office code differs; go back, then the year is not looked at",
       [](TPelkorModel& m) {
         // Two problems at once: 087013 is not the 087012 taken from the registration number, and
         // 2017 is below 2018. The answer kQzAskOK goes back at the first, so a second question
         // would fail the case.
         m.Value("PFR") = "087013";
         m.Value("Year") = "2017";
       },
       {kQzAskOK},
       false,
       {{S("Внимание"_cp), S("Возможно \"Код ПФР\" указан неверно."_cp)}},
       "TabSheetMain",
       "EditPFR"},
      {"let it stand, then the year stops",
       [](TPelkorModel& m) {
         // The same two values as in the row before, but kQzAskCancel lets the code stand. The
         // check must then reach the year, giving two questions and the focus on EditYear instead
         // of EditPFR.
         m.Value("PFR") = "087013";
         m.Value("Year") = "2017";
       },
       {kQzAskCancel, kQzAskOK},
       false,
       {{S("Внимание"_cp), S("Возможно"_cp)}, {S("Внимание!"_cp), S("\r\"Год\" не может быть меньше \"2018\"!\r"_cp)}},
       "TabSheetMain",
       "EditYear"},
      {"a five-character code, whatever the number",
       [](TPelkorModel& m) {
         // The flat message is expected here, not the one that suggests another code, so the
         // length is judged before any comparison with the registration number.
         m.Value("PFR") = "08701";
         m.Value("NumPFR") = "8701";
       },
       {},
       false,
       {{S("Внимание"_cp), S("\"Код ПФР\" указан неверно!"_cp)}},
       "TabSheetMain",
       "EditPFR"},
      {"no registration number",
       [](TPelkorModel& m) { m.Value("NumPFR") = "  "; },
       {},
       false,
       {{S("Внимание"_cp), S("\rНе указан \"Регистрационный номер в ПФР\"!\r"_cp)}},
       "TabSheetMain",
       "EditNumPFR"},
      {"type 2 with a ten-digit INN; the KPP not looked at",
       [](TPelkorModel& m) {
         // The bad KPP is planted to be passed over: exactly one question may come, and it must be
         // about the INN, which needs twelve digits for type 2.
         m.Value("Type") = "2";
         m.Value("KPP") = "bad";
       },
       {},
       false,
       {{S("Внимание"_cp), S("\rПоле \"ИНН\" заполнено неверно!\r"_cp)}},
       "TabSheetMain",
       "EditINN"},
      {"type 2 with a twelve-digit INN and no KPP",
       [](TPelkorModel& m) {
         // The INN is replaced because type 2 takes twelve digits. The empty KPP passes here,
         // while the same empty KPP stops type 1 in the next row.
         m.Value("Type") = "2";
         m.Value("INN") = "500100732259";
         m.Value("KPP") = "";
       },
       {},
       true,
       {},
       "",
       ""},
      {"type 1 without KPP",
       [](TPelkorModel& m) { m.Value("KPP") = ""; },
       {},
       false,
       {{S("Внимание"_cp), S("\rНе заполнено поле \"КПП\"!\r"_cp)}},
       "TabSheetMain",
       "EditKPP"},
      {"no type",
       [](TPelkorModel& m) { m.Value("Type") = ""; },
       {},
       false,
       {{S("Внимание"_cp), S("\rНе указан \"Тип страхователя\"!\r"_cp)}},
       "TabSheetMain",
       "ComboBoxType"},
      {"the year 2017",
       [](TPelkorModel& m) { m.Value("Year") = "2017"; },
       {},
       false,
       {{S("Внимание!"_cp), S("\r\"Год\" не может быть меньше \"2018\"!\r"_cp)}},
       "TabSheetMain",
       "EditYear"},
      {"no patronymic of the head",
       [](TPelkorModel& m) { m.EditPodpisant1Name2 = " "; },
       {},
       false,
       {{S("Внимание"_cp), S("\rНе заполнено поле \"Отчество руководителя\"!\r"_cp)}},
       "TabSheetMain",
       "EditPodpisant1Name2"},
      {"an empty section 5 list with empty totals", [](TPelkorModel&) {}, {}, true, {}, "", ""},
      {"section 5 lines without the staff total",
       [](TPelkorModel& m) {
         // One line in the list is enough to make the staff total required; with no lines the same
         // empty totals pass, as in the row before.
         m.Lines = {{"1", "A", "B", "1", "1", "", "", ""}};
       },
       {kQzAskOK},
       false,
       {{S("Внимание! Ошибка!"_cp),
         S("\rДолжен быть указан реквизит\r\"Общее количество рабочих мест в особых условиях труда по штату\"\r"_cp
           "\rКритическая ошибка!\rЕсли не исправить, отчет НЕ БУДЕТ принят!\r"_cp)}},
       "TabSheetODV1R5",
       "EditODV1R5M"},
      {"the form of a pension",
       [](TPelkorModel& m) { m.Value("R2TipForm") = "2"; },
       {},
       false,
       {{S("Внимание"_cp), S("ФОРМА НАХОДИТСЯ В РАЗРАБОТКЕ!"_cp)}},
       "TabSheetR2",
       "ComboBoxR2TipForm"},
      {"no persons; let it stand",
       [](TPelkorModel& m) { m.Persons.clear(); },
       {kQzAskCancel},
       true,
       {{S("Внимание!"_cp), S("\rРаздел \"СЗВ-СТАЖ\" не заполнен!\r"_cp)}},
       "",
       ""},
      {"two persons with one SNILS",
       [](TPelkorModel& m) {
         // The third person takes the number the second one had, so he clashes with nobody. Rows 1
         // and 2 alone may be named in the list, each pointing at the other.
         m.Persons[1][3] = m.Persons[0][3];
         m.Persons.push_back({S("Яковлев"_cp), S("Яков"_cp), S("Яковлевич"_cp), "123-456-789 64", ""});
       },
       {},
       false,
       {},
       "TabSheetR2",
       "Persons",
       0,
       {S("ВНИМАНИЕ! Обнаружены ОШИБКИ!"_cp), S("Застрахованные лица."_cp), std::string(34, '-'),
        S("Строка 1: \"Петров Петр Петрович\""_cp),
        S("  \"СНИЛС\" совпадает со строкой 2: \"Сидоров Сидор Сидорович\""_cp), "",
        S("Строка 2: \"Сидоров Сидор Сидорович\""_cp),
        S("  \"СНИЛС\" совпадает со строкой 1: \"Петров Петр Петрович\""_cp), std::string(20, '=')}},
      {"two persons without SNILS",
       [](TPelkorModel& m) {
         // Two empty numbers count as equal too, so each row carries both the lines about the
         // absent SNILS and the one about the match. The selection is an index from 0, while the
         // texts count rows from 1.
         m.Persons[0][3] = "";
         m.Persons[1][3] = "";
       },
       {},
       false,
       {},
       "TabSheetR2",
       "Persons",
       0,
       {S("ВНИМАНИЕ! Обнаружены ОШИБКИ!"_cp), S("Застрахованные лица."_cp), std::string(34, '-'),
        S("Строка 1: \"Петров Петр Петрович\""_cp), S("  \"СНИЛС\" не указан"_cp),
        S("    \"СНИЛС\" должен быть указан обязательно!"_cp),
        S("  \"СНИЛС\" совпадает со строкой 2: \"Сидоров Сидор Сидорович\""_cp), "",
        S("Строка 2: \"Сидоров Сидор Сидорович\""_cp), S("  \"СНИЛС\" не указан"_cp),
        S("    \"СНИЛС\" должен быть указан обязательно!"_cp),
        S("  \"СНИЛС\" совпадает со строкой 1: \"Петров Петр Петрович\""_cp), std::string(20, '=')}},
      {"a person without patronymic: the question; let it stand",
       [](TPelkorModel& m) { m.Persons[1][2] = ""; },
       {kQzAskCancel},
       true,
       {},
       "",
       "",
       -1,
       {S("Застрахованные лица."_cp), std::string(34, '-'), S("Строка 2: \"Сидоров Сидор\""_cp),
        S("  \"Отчество\" не указано"_cp), S("    \"Отчество\" указывается при наличии."_cp), std::string(20, '=')}},
      {"a warning and an error: the one with the error selected",
       [](TPelkorModel& m) {
         // The first row gets a warning and the second an error, so a selection of 1 shows that
         // warnings are passed over. For 123-456-789 the digits weighted 9 down to 1 sum to 165,
         // and 165 mod 101 is 64, which makes 00 wrong.
         m.Persons[0][2] = "";
         m.Persons[1][3] = "123-456-789 00";
       },
       {},
       false,
       {},
       "TabSheetR2",
       "Persons",
       1,
       {S("ВНИМАНИЕ! Обнаружены ОШИБКИ!"_cp), S("Застрахованные лица."_cp), std::string(34, '-'),
        S("Строка 1: \"Петров Петр\""_cp), S("  \"Отчество\" не указано"_cp),
        S("    \"Отчество\" указывается при наличии."_cp), "", S("Строка 2: \"Сидоров Сидор Сидорович\""_cp),
        S("  \"СНИЛС\" указан неверно"_cp), S("    \"СНИЛС\" должен быть указан обязательно!"_cp),
        std::string(20, '=')}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    THeadVar var;
    TPelkorModel m(var);
    Good(m);
    c.change(m);
    std::vector<TList> shown;
    // A copy, since the case is const and the callback takes answers off the front.
    std::deque<int> listAnswers = c.answers;
    m.TextList = [&](const std::string& t, const std::string& f, const std::string& s,
                     const std::vector<std::string>& l) {
      shown.push_back({t, f, s, l});
      // Without a second choice, or with the answers used up, the reply is kQzAskOK and nothing is
      // taken from the deque.
      if (s.empty() || listAnswers.empty()) return kQzAskOK;
      const int r = listAnswers.front();
      listAnswers.pop_front();
      return r;
    };
    // With a list expected, the questions get no answers, because the case's answers are meant for
    // the window.
    qztest::AskAnswers answers(c.list.empty() ? c.answers : std::deque<int>{});
    EXPECT_EQ(PelkorDocumentCheck(m), c.passes);
    // This must be an ASSERT: the loop below indexes answers.asked by the size of c.asked. A
    // mismatch ends the whole test, so the later cases do not run.
    ASSERT_EQ(answers.asked.size(), c.asked.size());
    for (std::size_t i = 0; i < c.asked.size(); ++i) {
      EXPECT_EQ(answers.asked[i].title, c.asked[i].first);
      EXPECT_THAT(answers.asked[i].text, HasSubstr(c.asked[i].second));
      EXPECT_EQ(answers.asked[i].first, S("Вернуться"_cp));
    }
    EXPECT_EQ(m.Page, c.page);
    EXPECT_EQ(m.Focus, c.focus);
    if (!c.list.empty()) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].lines, c.list);
      // The plural title belongs to a failed check whose list opens with the line about errors. A
      // list that opens with the plain heading holds warnings and gets the singular title.
      EXPECT_EQ(shown[0].title, c.selected >= 0 && c.passes == false && c.list[0] != S("Застрахованные лица."_cp)
                                    ? S("Внимание! Ошибки!"_cp)
                                    : S("Внимание!"_cp));
      // A document let stand may leave PersonSelected at anything; the selection matters when the
      // user is sent back to the list.
      if (!c.passes) {
        EXPECT_EQ(m.PersonSelected, c.selected);
      }
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

TEST(PelkorCheck, TrimsTheEditsReachedAndSetsTheYear) {
  THeadVar var;
  TPelkorModel m(var);
  Good(m);
  // The empty number stops the check with one question. The name, INN and year asserted below are
  // clean by then, so those edits are treated before this stop is reported.
  m.Value("NumPFR") = "";
  m.EditPodpisant1Name0 = S("Иванов  "_cp);
  m.Value("INN") = " 7707083893 ";
  // The blank and the letter both go, leaving 2019, which is also high enough to pass the year's
  // own check.
  m.Value("Year") = " 2019x";
  m.Value("ODV1R5M") = " 5 ";
  m.Lines = {{"1", "A", "B", "1", "1", "", "", ""}};
  qztest::AskAnswers answers;
  EXPECT_FALSE(PelkorDocumentCheck(m));
  EXPECT_EQ(answers.asked.size(), 1u);
  EXPECT_EQ(m.EditPodpisant1Name0, S("Иванов"_cp));
  EXPECT_EQ(m.Get("INN"), "7707083893");
  EXPECT_EQ(m.Get("Year"), "2019");
  // The year must reach the head variables the model was built over, not just the model's own
  // value.
  EXPECT_EQ(var.Year, "2019");
  // section 5's totals only when their step runs
  EXPECT_EQ(m.Get("ODV1R5M"), " 5 ");
}

TEST(PelkorCheck, SaveGoesOnAfterSaveChosen) {
  THeadVar var;
  TPelkorModel m(var);
  Good(m);
  m.Value("KPP") = "";
  // Each SaveQuery uses two answers, one for the check's stop and one for the save question. OK,
  // OK ends in false; OK, Cancel ends in true although the KPP is still empty.
  qztest::AskAnswers answers({kQzAskOK, kQzAskOK, kQzAskOK, kQzAskCancel});
  EXPECT_FALSE(m.SaveQuery());  // the stop, then "Вернуться"
  EXPECT_TRUE(m.SaveQuery());   // the stop, then "Сохранить"
  ASSERT_EQ(answers.asked.size(), 4u);
  // The second button is the one that saves, so kQzAskCancel is the reply that means saving here.
  EXPECT_EQ(answers.asked[3].second, S("Сохранить"_cp));
}

}  // namespace
}  // namespace pelkortest
