/*
 * Keeps one insured person's names, SNILS and periods, and decides which edits to accept. Adding
 * or editing a period works on a copy: the external editor changes it, Cycle questions its dates
 * against the year and the other periods, and only an accepted copy enters the list. The list is
 * then sorted again and the selection follows the changed period. Dates are YYYYMMDD texts, so
 * plain string comparison orders them by time. FieldsCheck runs before the save and names the edit
 * to return to in Focus.
 */
#include "modules/Pelkor18a/SmallRaschetModel.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzINN.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view kCritical = "\rКритическая ошибка!\rЕсли не исправить, отчет НЕ БУДЕТ принят!\r"_cp;

// Passes the raw text as the fallback too, so a question can still show a date that does not
// convert.
std::string Shown(const std::string& ymd) { return DateYMDToDMY(ymd, ymd); }

bool Back(std::string_view title, const std::string& text) {
  return AskTextOKCancel(title, text, "Вернуться"_cp, "Оставить так"_cp) == kQzAskOK;
}

}  // namespace

void TSmallRaschetModel::PeriodsTextSet(std::string_view text) {
  Periods = PeriodsTextParse(text);
  Sort();
  Selected = Periods.empty() ? -1 : 0;
}

std::string TSmallRaschetModel::PeriodsTextGet() const { return PeriodsTextBuild(Periods); }

// An empty start sorts before every date, and periods with equal starts keep their relative order.
void TSmallRaschetModel::Sort() {
  std::stable_sort(Periods.begin(), Periods.end(),
                   [](const TPeriod& a, const TPeriod& b) { return a[kStart] < b[kStart]; });
}

// A result of -1 shows the pattern in place of an error text; other results are turned into text
// together with the input. FieldsCheck accepts only 0 as valid.
void TSmallRaschetModel::EditSNILSChange() {
  const int r = SnilsCheck(EditSNILS);
  LabelSNILSInfo = r == -1 ? std::string("999-999-999 99") : SnilsErrorTextAt(EditSNILS, r);
}

// Editing and deleting need a row that exists, so Selected is checked against both ends of the
// list; adding is possible at any time.
TPersonCommands TSmallRaschetModel::Commands() const {
  const bool on = Selected >= 0 && Selected < int(Periods.size());
  return {true, on, on};
}

// Starts from a copy of the selected period, so its conditions carry over, and then moves the
// dates behind the latest finish. With a latest finish of 20180331 the proposal starts on 20180401
// and has no finish.
TPeriod TSmallRaschetModel::Proposal() const {
  TPeriod p{};
  if (Commands().Edit) {
    p = Periods[std::size_t(Selected)];
  } else {
    p[kStart] = Year + "0101";
  }
  if (Periods.empty()) return p;
  std::string latest;
  for (const TPeriod& q : Periods) {
    // An open period has no last day to continue from, so the copied dates are proposed unchanged.
    if (q[kFinish].empty()) return p;
    latest = std::max(latest, q[kFinish]);
  }
  // The start held so far is passed as the fallback for the day calculation.
  p[kStart] = DateAddDaysYMD(latest, 1, p[kStart]);
  p[kFinish].clear();
  return p;
}

bool TSmallRaschetModel::Cycle(TPeriod& values, int editing) const {
  const std::string first = DateMonthFirstYMD(std::atoi(Year.c_str()), 1, Year + "0101");
  const std::string last = DateMonthLastYMD(std::atoi(Year.c_str()), 12, Year + "1231");
  const std::string bounds = "(" + Shown(first) + "-" + Shown(last) + ")\r";
  // Each pass opens the editor with the values as last left; the loop ends when the editor is
  // refused or no question sends the user back.
  for (;;) {
    if (!Colvi || !Colvi(values)) return false;
    const std::string& start = values[kStart];
    const std::string& finish = values[kFinish];
    // Set by the first question answered with a return, which suppresses the rest of this pass. A
    // value the user decides to keep lets the next question be asked.
    bool back = false;
    if (start < first || start > last)
      back = Back("Внимание!"_cp, std::string("\rНачальная дата стажа ("_cp) + Shown(start) +
                                      std::string(")\rнаходится вне отчетного периода\r"_cp) + bounds);
    // An empty finish means an open period and is not questioned.
    if (!back && !finish.empty() && (finish < first || finish > last))
      back = Back("Внимание!"_cp, std::string("\rКонечная дата стажа ("_cp) + Shown(finish) +
                                      std::string(")\rнаходится вне отчетного периода\r"_cp) + bounds);
    for (std::size_t i = 0; i < Periods.size() && !back; ++i) {
      if (int(i) == editing) continue;
      // Missing dates of the other period are replaced by the year's bounds. Both ends count as
      // occupied: against 20180101-20180331 a start of 20180331 raises the question, 20180401 does
      // not.
      const std::string a = Periods[i][kStart].empty() ? first : Periods[i][kStart];
      const std::string b = Periods[i][kFinish].empty() ? last : Periods[i][kFinish];
      const std::string other = "(" + Shown(a) + "-" + Shown(b) + ")\r";
      if (a <= start && start <= b)
        back = Back("Внимание!"_cp, std::string("\rНачальная дата стажа ("_cp) + Shown(start) +
                                        std::string(")\rпринадлежит периоду другого стажа\r"_cp) + other);
      if (!back && !finish.empty() && a <= finish && finish <= b)
        back = Back("Внимание!"_cp, std::string("\rКонечная дата стажа ("_cp) + Shown(finish) +
                                        std::string(")\rпринадлежит периоду другого стажа\r"_cp) + other);
    }
    if (back) continue;
    return true;
  }
}

void TSmallRaschetModel::Add() {
  TPeriod values = Proposal();
  // No position equals -1, so a new period is compared with every stored one.
  if (!Cycle(values, -1)) return;
  Periods.push_back(values);
  Sort();
  Selected = int(std::find(Periods.begin(), Periods.end(), values) - Periods.begin());
}

void TSmallRaschetModel::Edit() {
  if (!Commands().Edit) return;
  TPeriod values = Periods[std::size_t(Selected)];
  if (!Cycle(values, Selected)) return;
  Periods[std::size_t(Selected)] = values;
  Sort();
  // The period is looked up by value after the sort; if an identical one exists, the first of them
  // is selected.
  Selected = int(std::find(Periods.begin(), Periods.end(), values) - Periods.begin());
}

void TSmallRaschetModel::Delete() {
  if (!Commands().Delete) return;
  if (AskTextOKCancel("Внимание!"_cp, "\rУдалить запись ог стаже?\r"_cp, "Удалить"_cp, "Отменить"_cp) != kQzAskOK)
    return;
  Periods.erase(Periods.begin() + Selected);
  // Keeps the same position, which now holds the next period, or steps back when the last one was
  // removed; an emptied list gives -1.
  if (Selected >= int(Periods.size())) Selected = int(Periods.size()) - 1;
}

bool TSmallRaschetModel::FieldsCheck() {
  struct TCheck {
    std::string* edit;
    const char* name;
    std::string_view title;
    std::string text;
    bool (*fails)(const std::string&);
  };
  auto empty = [](const std::string& s) { return s.empty(); };
  auto invalid = [](const std::string& s) { return !s.empty() && SnilsCheck(s) != 0; };
  // The order of the rows is the order of the questions. SNILS has two rows, and the second
  // ignores an empty value, so a user who keeps it empty is not asked again about its validity.
  const TCheck checks[] = {
      {&EditName0, "EditName0", "Внимание! Ошибка!"_cp,
       std::string("\rНе указана \"Фамилия\"!\r"_cp) + std::string(kCritical), empty},
      {&EditName1, "EditName1", "Внимание! Ошибка!"_cp,
       std::string("\rНе указано \"Имя\"!\r"_cp) + std::string(kCritical), empty},
      {&EditName2, "EditName2", "Внимание!"_cp, std::string("\rНе указано \"Отчество\"!\r"_cp), empty},
      {&EditSNILS, "EditSNILS", "Внимание! Ошибка!"_cp,
       std::string("\rНе указан \"СНИЛС\"\r(Страховой номер индивидуального лицевого счета)!\r"_cp) +
           std::string(kCritical),
       empty},
      {&EditSNILS, "EditSNILS", "Внимание! Ошибка!"_cp,
       std::string("\r\"СНИЛС\" указан неверно!\r"_cp) + std::string(kCritical), invalid},
  };
  bool ok = true;
  for (const TCheck& c : checks) {
    *c.edit = StrTrim(*c.edit);
    // Trimming comes before this exit, so the later edits are cleaned up even after the user has
    // chosen to return.
    if (!ok || !c.fails(*c.edit)) continue;
    if (Back(c.title, c.text)) {
      Focus = c.name;
      ok = false;
    }
  }
  return ok;
}
