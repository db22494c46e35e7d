/*
 * Checks the report's data and leads the user to the first place that needs work. One run object
 * carries a failed flag through the sequence: a stop, or a question answered with a return, sets
 * it together with the page and focus to show, and the steps after it hold their messages back. So
 * at most one finding sends the user back in a run. The insured persons come last and are gathered
 * into one list, where a single error takes away the choice of leaving it as it is.
 */
#include "modules/Pelkor18a/PelkorCheck.h"

#include <cstdlib>

#include "library/base/QzAsk.h"
#include "library/base/QzINN.h"
#include "library/base/QzSys.h"
#include "modules/Pelkor18a/PelkorModel.h"
#include "platform/codepage.h"

namespace {

constexpr const char* kMain = "TabSheetMain";

struct TRun {
  TPelkorModel& m;
  bool failed = false;

  // a stop: always fails
  void Stop(std::string_view title, std::string_view text, const char* page, const char* focus) {
    AskTextOK(title, text, "Вернуться"_cp);
    Move(page, focus);
  }
  void Stop(std::string_view text, const char* page, const char* focus) { Stop("Внимание"_cp, text, page, focus); }
  // a question: fails on "Вернуться"
  void Question(std::string_view title, std::string_view text, const char* page, const char* focus) {
    // The first button is the return, so kQzAskOK here means going back; the other answer leaves
    // failed as it was and the checks go on.
    if (AskTextOKCancel(title, text, "Вернуться"_cp, "Оставить так"_cp) == kQzAskOK) Move(page, focus);
  }
  void Move(const char* page, const char* focus) {
    failed = true;
    m.Page = page;
    m.Focus = focus;
  }
  // the edit trimmed; true when its check is to run and the edit is empty
  bool Empty(std::string& text) {
    // The trim comes before the test of failed, so edits passed here are tidied even after an
    // earlier stop, while the answer is then false and no second message follows.
    text = StrTrim(text);
    return !failed && text.empty();
  }
};

std::string Q(const std::string& s) { return "\"" + s + "\""; }

// Joins the filled name parts with single spaces: with the middle one empty, the first and third
// stand one space apart, not two.
std::string FullName(const TPelkorPerson& p) {
  std::string n;
  for (int i = 0; i < 3; ++i)
    if (!p[std::size_t(i)].empty()) n += (n.empty() ? "" : " ") + p[std::size_t(i)];
  return n;
}

}  // namespace

// Looks at the persons in list order and returns the findings as ready text, without changing the
// model or showing anything. Errors and mere remarks share the lines; the flag and the two indices
// tell them apart. If row 1 lacks the patronymic and row 3 the surname, FirstFinding is 0 and
// FirstError is 2.
TPelkorPersonsReport PelkorPersonsReport(const TPelkorModel& model) {
  TPelkorPersonsReport r;
  const std::vector<TPelkorPerson>& ps = model.Persons;
  std::vector<std::string> blocks;
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const TPelkorPerson& p = ps[i];
    std::vector<std::string> lines;
    bool error = false;
    // A finding is one or two lines, an empty b adding no second one. A later remark does not take
    // back an error already noted for the person.
    auto add = [&](bool isError, std::string_view a, std::string_view b) {
      error = error || isError;
      lines.emplace_back(a);
      if (!b.empty()) lines.emplace_back(b);
    };
    if (p[0].empty()) add(true, "  \"Фамилия\" не указана"_cp, "    \"Фамилия\" должна быть указана обязательно!"_cp);
    if (p[1].empty()) add(true, "  \"Имя\" не указано"_cp, "    \"Имя\" должно быть указано обязательно!"_cp);
    if (p[2].empty()) add(false, "  \"Отчество\" не указано"_cp, "    \"Отчество\" указывается при наличии."_cp);
    if (p[3].empty() || SnilsCheck(p[3]) != 0)
      add(true, p[3].empty() ? "  \"СНИЛС\" не указан"_cp : "  \"СНИЛС\" указан неверно"_cp,
          "    \"СНИЛС\" должен быть указан обязательно!"_cp);
    // Each person is compared with all the others, so a shared number is reported on both rows:
    // rows 2 and 5 name each other.
    for (std::size_t j = 0; j < ps.size(); ++j)
      if (j != i && ps[j][3] == p[3])
        add(true,
            std::string("  \"СНИЛС\" совпадает со строкой "_cp) + std::to_string(j + 1) + ": " + Q(FullName(ps[j])),
            "");
    if (lines.empty()) continue;
    if (r.FirstFinding < 0) r.FirstFinding = int(i);
    if (error && r.FirstError < 0) r.FirstError = int(i);
    r.Errors = r.Errors || error;
    if (!r.Lines.empty()) r.Lines.emplace_back();
    r.Lines.push_back(std::string("Строка "_cp) + std::to_string(i + 1) + ": " + Q(FullName(p)));
    r.Lines.insert(r.Lines.end(), lines.begin(), lines.end());
  }
  return r;
}

bool PelkorDocumentCheck(TPelkorModel& m) {
  TRun run{m};
  // 1: the year
  m.Value("Year") = StrTrim(m.Get("Year"));
  // An edit without leading digits comes out as "0000", which the 2018 floor below stops. The
  // module's year is set before the checks, so it holds the new value even when one of them fails.
  m.EditYearExit();
  m.Var.Year = m.Get("Year");
  // 2-5: the fund's numbers
  if (run.Empty(m.Value("NumPFR"))) run.Stop("\rНе указан \"Регистрационный номер в ПФР\"!\r"_cp, kMain, "EditNumPFR");
  if (run.Empty(m.Value("PFR"))) run.Stop("\rНе указан \"Код ПФР\"!\r"_cp, kMain, "EditPFR");
  if (!run.failed && m.Get("PFR").size() != 6)
    run.Stop("\r\"Код ПФР\" указан неверно!\r\rСогласно\r\"Классификатору территориальных органов ПФР\"\r"_cp
             "код должен состоять из шести цифр:\rтри цифры - код отделения;\rтри цифры - код района.\r"_cp,
             kMain, "EditPFR");
  if (!run.failed) {
    // The expected code is worked out from the registration number: "087-123-004567" gives
    // "087123". A difference is a question and not a stop, so the user may keep another code.
    const std::string expected = PelkorPfrOf(m.Get("NumPFR"));
    if (m.Get("PFR") != expected)
      run.Question("Внимание"_cp,
                   std::string("\rВозможно \"Код ПФР\" указан неверно.\r\rТак как \"Регистрационный номер в ПФР\"\r"_cp
                               "страхователя указан "_cp) +
                       Q(m.Get("NumPFR")) + std::string(",\rто \"Код ПФР\", видимо, должен быть:\r"_cp) + Q(expected) +
                       ".\r",
                   kMain, "EditPFR");
  }
  // 6-10: the insurer
  const std::string type = m.Get("Type");
  if (!run.failed && type.empty()) run.Stop("\rНе указан \"Тип страхователя\"!\r"_cp, kMain, "ComboBoxType");
  if (run.Empty(m.Value("NameK"))) run.Stop("\rНе заполнено поле \"Наименование (краткое)\"!\r"_cp, kMain, "EditNameK");
  if (run.Empty(m.Value("INN"))) run.Stop("\rНе заполнено поле \"ИНН\"!\r"_cp, kMain, "EditINN");
  // Type 1, a legal entity, is checked for ten digits and type 2, a natural person, for twelve.
  if (!run.failed && ((type == "1" && InnCheck10(m.Get("INN")) != 0) || (type == "2" && InnCheck12(m.Get("INN")) != 0)))
    run.Stop("\rПоле \"ИНН\" заполнено неверно!\r"_cp, kMain, "EditINN");
  // Called whatever the type so that the edit is trimmed; the answer counts for type 1 alone.
  const bool kppEmpty = run.Empty(m.Value("KPP"));
  if (!run.failed && type == "1") {
    if (kppEmpty) run.Stop("\rНе заполнено поле \"КПП\"!\r"_cp, kMain, "EditKPP");
    else if (KppCheck(m.Get("KPP")) != 0) run.Stop("\rПоле \"КПП\" заполнено неверно!\r"_cp, kMain, "EditKPP");
  }
  // 11-12: the period
  if (run.Empty(m.Value("Year"))) run.Stop("\rНе указан \"Год\"!\r"_cp, kMain, "EditYear");
  if (!run.failed && std::atoi(m.Get("Year").c_str()) < 2018)
    run.Stop("Внимание!"_cp, "\r\"Год\" не может быть меньше \"2018\"!\r"_cp, kMain, "EditYear");
  if (!run.failed && m.Get("Period").empty())
    run.Stop("\rНе указан \"Отчетный период\"!\r"_cp, kMain, "ComboBoxPeriod");
  if (!run.failed && m.Get("TipForm").empty())
    run.Stop("\rНе указан \"Тип формы\" ОДВ-1!\r"_cp, kMain, "ComboBoxTipForm");
  // 13: the head and the date
  if (run.Empty(m.EditPodpisant1Job))
    run.Stop("\rНе заполнено поле \"Должность руководителя\"!\r"_cp, kMain, "EditPodpisant1Job");
  if (run.Empty(m.EditPodpisant1Name0))
    run.Stop("\rНе заполнено поле \"Фамилия руководителя\"!\r"_cp, kMain, "EditPodpisant1Name0");
  if (run.Empty(m.EditPodpisant1Name1))
    run.Stop("\rНе заполнено поле \"Имя руководителя\"!\r"_cp, kMain, "EditPodpisant1Name1");
  if (run.Empty(m.EditPodpisant1Name2))
    run.Stop("\rНе заполнено поле \"Отчество руководителя\"!\r"_cp, kMain, "EditPodpisant1Name2");
  if (run.Empty(m.Value("Date"))) run.Stop("\rНе заполнено поле \"Дата\"!\r"_cp, kMain, "EditDate");
  // 14: section 5's totals
  if (!run.failed && !m.Lines.empty()) {
    // Empty is false after a failure, so when the user returns for the first total the second is
    // not asked about. Being a question, it lets the user leave a total empty.
    auto total = [&](std::string_view code, std::string_view caption, const char* focus) {
      if (!run.Empty(m.Value(code))) return;
      run.Question("Внимание! Ошибка!"_cp,
                   std::string("\rДолжен быть указан реквизит\r"_cp) + Q(std::string(caption)) + "\r" +
                       std::string("\rКритическая ошибка!"_cp) +
                       std::string("\rЕсли не исправить, отчет НЕ БУДЕТ принят!\r"_cp),
                   "TabSheetODV1R5", focus);
    };
    total("ODV1R5M", "Общее количество рабочих мест в особых условиях труда по штату"_cp, "EditODV1R5M");
    total("ODV1R5F", "Количество фактически работающих в особых условиях труда"_cp, "EditODV1R5F");
  }
  // 15: the form's type
  if (!run.failed && m.Get("R2TipForm").empty())
    run.Stop("\rНе указан \"Тип формы\" СЗВ-СТАЖ!\r"_cp, "TabSheetR2", "ComboBoxR2TipForm");
  if (!run.failed && m.Get("R2TipForm") == "2")
    run.Stop(
        "\rВ реквизите \"Тип формы\" СЗВ-СТАЖ\rуказано \"Назначение пенсии\".\r\rФОРМА НАХОДИТСЯ В РАЗРАБОТКЕ!\r"_cp,
        "TabSheetR2", "ComboBoxR2TipForm");
  // 16-17: the persons
  if (!run.failed && m.Persons.empty())
    run.Question("Внимание!"_cp,
                 "\rРаздел \"СЗВ-СТАЖ\" не заполнен!\r\rЕсли уверены, что Раздел должен быть пустым,\r"_cp
                 "нажмите \"Оставить так\".\rЧтобы вернуться к работе с документом,\rнажмите \"Вернуться\".\r"_cp,
                 "TabSheetR2", "Persons");
  if (run.failed || m.Persons.empty()) return !run.failed;
  const TPelkorPersonsReport r = PelkorPersonsReport(m);
  if (r.Lines.empty()) return true;
  std::vector<std::string> lines;
  if (r.Errors) lines.emplace_back("ВНИМАНИЕ! Обнаружены ОШИБКИ!"_cp);
  lines.emplace_back("Застрахованные лица."_cp);
  lines.emplace_back(34, '-');
  lines.insert(lines.end(), r.Lines.begin(), r.Lines.end());
  lines.emplace_back(20, '=');
  if (r.Errors) {
    // With errors the list has one button and its answer is not read: the check fails. With
    // remarks alone there is a second button, and choosing it passes the document.
    m.TextList(std::string("Внимание! Ошибки!"_cp), std::string("Вернуться"_cp), "", lines);
  } else if (m.TextList(std::string("Внимание!"_cp), std::string("Вернуться"_cp), std::string("Оставить так"_cp),
                        lines) != kQzAskOK) {
    return true;
  }
  run.Move("TabSheetR2", "Persons");
  // The index fits Persons as it stands, because the report was built in the same order.
  m.PersonSelected = r.Errors ? r.FirstError : r.FirstFinding;
  return false;
}
