// The checks of the calculation document: the findings of each kind in
// their order with their targets, the answers going on or back, and the
// trimming that leaves the document unmodified.
#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "modules/Gorva617a/D060Check.h"
#include "modules/Gorva617a/tests/d060_document.h"
#include "modules/Gorva617a/tests/d060_fixture.h"

namespace d060test {
namespace {

using ::testing::HasSubstr;
using Kind = TD060FindingKind;

// The row is the line's index within its section, counted from 0, and stays -1 for a finding about
// a field or a whole section.
struct Seen {
  Kind kind;
  std::string title, text;  // text: a part of the finding's text
  std::string control;
  int row = -1;
};

// The change is applied to a fresh filled document, so each case shows only the findings its own
// edit causes, listed in the order they must be raised.
struct Case {
  const char* name;
  std::function<void(TD060Model&)> change;
  std::vector<Seen> findings;
  bool passed;
  // answers in turn: true goes on; when they run out, questions go on
  std::vector<bool> answers = {};
};

const std::string kBack = S("Вернуться"_cp), kKeep = S("Оставить так"_cp), kGoOn = S("Продолжить"_cp);

// Runs the whole check once per case and compares each finding's kind, title, text, target and
// buttons, then the verdict and where the focus ends. A stop fails the check even though the
// callback answers true; a question fails it only when answered false.
TEST_F(D060Tree, TheChecksSpeakInTheirOrderAndStopWhereTheyFail) {
  // The title with the exclamation mark goes with fields and whole sections, the one without it
  // with a single line of section 1 or 2.
  const std::string W = S("Внимание!"_cp), L = S("Внимание"_cp);
  const Case cases[] = {
      {"a filled document passes silently", [](TD060Model&) {}, {}, true},
      {"no card: the stop of the sender",
       [](TD060Model& m) { m.Var.OrgCodeSet(""); },
       {{Kind::Stop, W, S("Нажмите кнопку \"Организаци&я / ИП\" ивыберите отправителя из справочника."_cp),
         "BitBtnFirm"}},
       false},
      {"a KPP with 50 in places 5-6 asks, and keeping it goes on",
       [](TD060Model& m) { m.EditKPP.Text = "770750001"; },
       {{Kind::Question, W, S("разряды 5 и 6\rНЕ МОГУТ принимать значение \"50\"!"_cp), "EditKPP"}},
       true},
      {"liquidation gives the notice, wants no reorganised numbers and a place 213-335",
       [](TD060Model& m) {
         Choose(m.ComboBoxReorg, "0");
         // 215 lies outside the four places allowed for a liquidation. The scripted answers pass
         // the notice and then refuse this question, so the case fails there.
         Choose(m.ComboBoxKodPlace, "215");
       },
       {{Kind::Notice, S("Сообщение"_cp), S("\r\r\"0 - Ликвидация\".\r"_cp), "ComboBoxReorg"},
        {Kind::Question, W, S("должен быть \"213\", \"214\", \"220\" или \"335\"!"_cp), "ComboBoxKodPlace"}},
       false,
       {true, false}},
      {"a transformation with place 214 asks for 215 or 216",
       [](TD060Model& m) {
         Choose(m.ComboBoxReorg, "1");
         // With the reorganised numbers filled in, the check gets past their stop and reaches the
         // place code; the next case leaves them out and stops earlier.
         m.EditReorgINN.Text = "7728168971";
         m.EditReorgKPP.Text = "772801001";
       },
       {{Kind::Notice, S("Сообщение"_cp), S("1 - Преобразование"_cp), "ComboBoxReorg"},
        {Kind::Question, W, S("должен быть \"215\" или \"216\"!"_cp), "ComboBoxKodPlace"}},
       true},
      {"a transformation without the reorganised INN stops",
       [](TD060Model& m) { Choose(m.ComboBoxReorg, "1"); },
       {{Kind::Notice, S("Сообщение"_cp), S("1 - Преобразование"_cp), "ComboBoxReorg"},
        {Kind::Stop, W, S("Не указан \"ИНН реорганизованной организации\"!"_cp), "EditReorgINN"}},
       false},
      {"year 2016 stops",
       [](TD060Model& m) { m.EditYear.Text = "2016"; },
       {{Kind::Stop, W, S("не может быть меньше \"2017\"!"_cp), "EditYear"}},
       false},
      {"a correction number gives the notice, and the checks go on",
       [](TD060Model& m) {
         m.EditNum.Text = "1";
         m.Razd1.Rows[0].Tax = "1299";
       },
       {{Kind::Notice, W, S("КОРРЕКТИРУЮЩАЯ!\r\r\"Номер корректировки\" = \"1\".\r"_cp), "EditNum"},
        {Kind::Question, L, S("не превышено."_cp), "Razd1", 0}},
       true},
      {"a tax one rouble off within line 060",
       [](TD060Model& m) { m.Razd1.Rows[0].Tax = "1299"; },
       {{Kind::Question, L,
         S("\rРаздел 1. Строка 1:\r\r\"Сумма исчисленного налога\"=1299\rотличается от расчетной\r(10000.00-0.00)*13%=1300!"_cp
           "\rРазница (расчетная - исчисленная) = 1.\r\rДопустимое расхождение (стр.060 * 1 руб.) = 5\rне превышено.\r"_cp),
         "Razd1", 0}},
       true},
      {"a tax ten roubles off beyond line 060",
       [](TD060Model& m) { m.Razd1.Rows[0].Tax = "1290"; },
       {{Kind::Question, L,
         S("= 10.\r\rДопустимое расхождение (стр.060 * 1 руб.) = 5\rПРЕВЫШЕНО!\rРЕКОМЕНДУЕТСЯ ИСПРАВИТЬ!\r"_cp),
         "Razd1", 0}},
       false,
       {false}},
      {"an advance of 100 with a tax of 50: 20c, then 20d",
       [](TD060Model& m) { m.Razd1.Rows[0] = {"13", "384.62", "0.00", "0.00", "50", "0", "100"}; },
       {{Kind::Question, L, S("Стр.050 = 100\r"_cp), "Razd1", 0}, {Kind::Question, L, S("50 < 100\r"_cp), "Razd1", 0}},
       true},
      {"a rate with decimals cannot be written",
       [](TD060Model& m) { m.Razd1.Rows[0].Rate = "13.00"; },
       {{Kind::Stop, L, S("должна быть целым числом!"_cp), "Razd1", 0}},
       false},
      {"no section 1 line stops",
       [](TD060Model& m) { m.Razd1.Clear(); },
       {{Kind::Stop, W, S("\"Раздел 1\" не заполнен!"_cp), "Razd1"}},
       false},
      {"first-quarter lines under the half year: 23c per marked line, 23d for an unmarked May line",
       [](TD060Model& m) {
         // The half year is checked against its last quarter only, April to June, so the
         // document's own first-quarter line becomes a finding too.
         Choose(m.ComboBoxPeriod, "31");
         // All three dates fall before 1 April and the line is marked, so it is reported as
         // outside the period.
         m.Razd2.Add({"20190228", "20190301", "20190304", "500.00", "65", "", ""});
         // The opposite case: the "-1" at the end leaves the line unmarked while its dates lie
         // inside the quarter. It is added last, hence row 2.
         m.Razd2.Add({"20190531", "20190603", "20190604", "700.00", "91", "", "-1"});
       },
       {{Kind::Question, L,
         S("\rРаздел 2. Строка 1:\r\rНа одна из дат НЕ СООТВЕТСТВУЕТ\rотчетному периоду \"01.04.2019 - 30.06.2019\"!\r"_cp),
         "Razd2", 0},
        {Kind::Question, L, S("Строка 2:\r\rНа одна из дат НЕ СООТВЕТСТВУЕТ"_cp), "Razd2", 1},
        {Kind::Question, L,
         S("Строка 3:\r\rОдна из дат СООТВЕТСТВУЕТ\rотчетному периоду \"01.04.2019 - 30.06.2019\",\rно строка НЕ ОТМЕЧЕНА"_cp
           "\rдля отражения в декларации!\r\r\"Дата факт. получения дохода\" = \"31.05.2019\""_cp),
         "Razd2", 2}},
       true},
      {"no withholding date but a deadline: 23a",
       [](TD060Model& m) { m.Razd2.Rows[0] = {"20190331", "00000000", "20190401", "100.00", "0", "", ""}; },
       {{Kind::Question, L,
         S("\rРаздел 2. Строка 1:\r\rЕсли \"Дата удержания налога\" НЕ указана,\rто и \"Срок перечисления налога\"\rНЕ УКАЗЫВАЕТСЯ!\r"_cp
           "\r\"Дата удержания налога\" = \"\"\r\"Срок перечисления налога\" = \"01.04.2019\"\r"_cp),
         "Razd2", 0}},
       false,
       {false}},
      {"no section 2 line asks",
       [](TD060Model& m) { m.Razd2.Clear(); },
       {{Kind::Question, W, S("\"Раздел 2\" не заполнен!"_cp), "Razd2"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilledDocument doc;
    TD060Model& m = doc.Model;
    c.change(m);
    std::vector<TD060Finding> seen;
    std::size_t next = 0;
    // The callback stands in for the user: it records the finding, then takes the next scripted
    // answer, or goes on once they are used up.
    const TD060CheckResult r = D060CheckDocument(m, [&](const TD060Finding& f) {
      seen.push_back(f);
      return next < c.answers.size() ? bool(c.answers[next++]) : true;
    });
    EXPECT_EQ(r.Passed, c.passed);
    // Must hold before the loop, which reads the expected findings by the same index.
    ASSERT_EQ(seen.size(), c.findings.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const TD060Finding& f = seen[i];
      const Seen& w = c.findings[i];
      EXPECT_EQ(f.Kind, w.kind) << i;
      EXPECT_EQ(f.Title, w.title) << i;
      EXPECT_THAT(f.Text, HasSubstr(w.text)) << i;
      EXPECT_EQ(f.Control, w.control) << i;
      EXPECT_EQ(f.Row, w.row) << i;
      // The first button of a notice goes on, while that of a stop or a question goes back.
      EXPECT_EQ(f.First, w.kind == Kind::Notice ? kGoOn : kBack) << i;
      if (w.kind == Kind::Question) {
        EXPECT_EQ(f.Second, f.Text.find("Стр.050"_cp) != std::string::npos ? kGoOn : kKeep);
      }
    }
    // A failed check leaves the focus on the control of the last finding, the one that ended it.
    if (!c.passed) {
      EXPECT_EQ(m.Focus, c.findings.back().control);
      const Seen& last = c.findings.back();
      // Only a finding about a line moves a list's selection, so fields and whole sections are
      // left out here.
      if (last.row >= 0) {
        EXPECT_EQ(last.control == "Razd1" ? m.Razd1.Selected : m.Razd2.Selected, last.row);
      }
    }
  }
}

// Each value passes the ordinary check when the questions are answered with going on, and is
// refused once the third argument asks for the file's format as well.
TEST_F(D060Tree, TheFileRefusesWhatTheSchemaRefuses) {
  struct FileCase {
    const char* name;
    std::function<void(TD060Model&)> change;
    std::string control;
  } cases[] = {
      {"a KPP with 50 kept", [](TD060Model& m) { m.EditKPP.Text = "770750001"; }, "EditKPP"},
      {"an INN of 9 digits", [](TD060Model& m) { m.EditINN.Text = "770708389"; }, "EditINN"},
      {"an OKTMO of 9 digits", [](TD060Model& m) { m.EditOKTMO.Text = "453780001"; }, "EditOKTMO"},
      {"a tax office of 3 digits", [](TD060Model& m) { m.EditFNSA.Text = "770"; }, "EditFNSA"},
      {"a date that is no date", [](TD060Model& m) { m.EditDate.Text = "31.02.2019"; }, "EditDate"},
      {"a telephone of 21 characters", [](TD060Model& m) { m.EditTel.Text = std::string(21, '1'); }, "EditTel"},
      {"a signer's name of 61 characters", [](TD060Model& m) { m.EditPodpisantName1.Text = std::string(61, 'A'); },
       "EditPodpisantName1"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    FilledDocument doc;
    TD060Model& m = doc.Model;
    c.change(m);
    std::vector<TD060Finding> stops;
    const auto answer = [&](const TD060Finding& f) {
      // Notices and questions are answered with true and not kept, so only refusals are counted.
      if (f.Kind == Kind::Stop) stops.push_back(f);
      return true;
    };
    EXPECT_TRUE(D060CheckDocument(m, answer).Passed);  // "Сохранить" may keep it
    // The same document is checked again with nothing changed in between, so the differing verdict
    // comes from the third argument alone.
    const TD060CheckResult r = D060CheckDocument(m, answer, true);
    EXPECT_FALSE(r.Passed);
    // The list gathers stops from both runs; exactly one means that the ordinary run raised none.
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].Control, c.control);
    EXPECT_THAT(stops[0].Text, HasSubstr("НЕ СООТВЕТСТВУЕТ формату!"_cp));
  }
}

// The check cleans the fields it reads: outer spaces go, and a total keeps its leading digits.
// None of this may count as an edit, or a mere check would mark the document as changed.
TEST_F(D060Tree, TrimmingAndTheTotalsLeaveTheDocumentUnmodified) {
  FilledDocument doc;
  TD060Model& m = doc.Model;
  m.ClearModified();
  m.EditFNSK.Text = "  7707 ";
  m.EditNameUL.Text = " ООО \"Ромашка\""_cp;
  // Letters after the number are dropped, so "1300abc" must come back as "1300".
  m.Edit070.Text = "1300abc";
  EXPECT_TRUE(D060CheckDocument(m, [](const TD060Finding&) { return true; }).Passed);
  EXPECT_EQ(m.EditFNSK.Text, "7707");
  EXPECT_EQ(m.EditNameUL.Text, S("ООО \"Ромашка\""_cp));
  EXPECT_EQ(m.Edit070.Text, "1300");
  EXPECT_FALSE(m.Modified());
  // a failed check rewrites the totals too
  m.Var.OrgCodeSet("");
  // Without a card the check stops at the sender, as in the table above, yet "7x" must still
  // become "7" and the document stay unmodified.
  m.Edit080.Text = "7x";
  EXPECT_FALSE(D060CheckDocument(m, [](const TD060Finding&) { return true; }).Passed);
  EXPECT_EQ(m.Edit080.Text, "7");
  EXPECT_FALSE(m.Modified());
}

}  // namespace
}  // namespace d060test
