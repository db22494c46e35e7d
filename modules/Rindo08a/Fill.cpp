/*
 * Turns the dialog's choice into a list of tab numbers and writes one timesheet row for each.
 * FillByList takes the numbers off the list one by one; PersonFill puts the shared values into a
 * card of its own and hands it to TMainRob, which edits the person's row or adds one. Its result
 * decides whether the loop goes on.
 */
#include "modules/Rindo08a/Fill.h"

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/records/QzBUseIt.h"
#include "modules/Rindo08a/MainRob.h"
#include "modules/common/QzRanges.h"
#include "modules/common/timesheet/Timesheet.h"
#include "platform/codepage.h"

namespace rindo {

namespace {

void Log(const std::string& text) { LogWrite(0, text); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// One person of the list: a row made in a card that is not shown, added or
// replacing the person's row. False when the row could not be written.
bool PersonFill(TQzBUseIt& use, const TParameters& parameters, int year, int month, TPersons& persons,
                const TFillChoice& choice, const std::string& number) {
  TRowCard card(parameters, year, month);
  const std::string key = persons.KeyOf(number);
  const std::string name = persons.NameOf(key);
  const std::string label = "  (" + number + ") " + Quoted(name) + " KKarsen=" + Quoted(key);
  std::string code;
  // An empty key is not looked up, so a number without a card is taken as new and does not replace
  // some row with no person. The lookup also passes out the code that EditRecord needs.
  const bool present = !key.empty() && use.FieldOfField(0, timesheet::kPerson, key, code);
  if (present) {
    Log(label + std::string(" УЖЕ В ТАБЕЛЕ!"_cp));
    AskOK("Внимание! Ошибка!"_cp, "Продолжить"_cp,
          std::string("\rВНИМАНИЕ! ОШИБКА!\rСотрудник уже записан в табель!\r\r("_cp) + number + ") " + Quoted(name) +
              std::string(
                  "\r\rЗаписей о сотруднике\rне может быть более 1.\r\rДанные по сотруднику будут заменены!\r"_cp));
  }
  TRowTexts& t = card.Texts;
  t.TabNumber = number;
  t.PersonKey = key;
  t.Fio = name;
  t.Days = choice.Values.Days;
  t.Hours = choice.Values.Hours;
  t.Values = choice.Values.Values;
  t.DayValues = choice.Values.DayValues;
  // Store reads one value per parameter and per day, so the sizes are restored here whatever the
  // dialog handed back.
  t.Values.resize(parameters.Codes.size());
  t.DayValues.resize(std::size_t(card.MonthDays));

  // The job only points at the card and the base, both of which outlive it in this function.
  TMainRob job;
  job.Use = &use;
  job.Row = &card;
  std::int32_t fileError = 0;
  const bool ok = present ? job.EditRecord(0, code, fileError, nullptr, true)
                          : job.AddQuiet(0, code, fileError, nullptr);
  if (present)
    Log(label + (ok ? std::string(" корректировка выполнена"_cp) : std::string(" корректировка НЕ ВЫПОЛНЕНА!"_cp)));
  else Log(label + (ok ? std::string(" добавление выполнено"_cp) : std::string(" добавление НЕ ВЫПОЛНЕНО!"_cp)));
  if (!ok) AskCancel("Внимание!"_cp, "Отмена"_cp, "\rОшибка добавления!\r"_cp);
  return ok;
}

}  // namespace

void FillByList(TQzBUseIt& use, const TParameters& parameters, int year, int month, TPersons& persons,
                const std::function<bool(TFillChoice&)>& dialog) {
  Log(std::string("Заполнение табеля списком..."_cp));
  TFillChoice choice;
  // Sized before the dialog opens, so that it finds a slot for each parameter and each day.
  choice.Values.Values.resize(parameters.Codes.size());
  choice.Values.DayValues.resize(std::size_t(DateMonthDays(year, month)));
  if (dialog(choice)) {
    std::string list, subject;
    if (!choice.Department.empty()) {
      list = persons.NumberListOf(choice.Department);
      subject = std::string("Добавление отдела("_cp) + choice.Department + ")=" + Quoted(choice.DepartmentName);
    }
    // everybody wins over a department
    if (choice.All) {
      list = persons.NumberList();
      subject = std::string("Добавление ВСЕХ"_cp);
    }
    Log(" " + subject + ":");
    // The closing comma ends the last number like the others; an empty list stays empty, so
    // choosing no department writes nothing.
    if (!list.empty()) list += ",";
    // The base is prepared once for the whole run. If that fails no row is written, yet the
    // closing log lines still follow.
    if (use.BasePrepare(true, true, true))
      while (!list.empty()) {
        // NumberListNext must shorten the list, since the loop ends only when it is used up or a
        // row fails. "1-3,5" stands for 1, 2, 3 and 5.
        const std::string number = NumberListNext(list);
        if (!PersonFill(use, parameters, year, month, persons, choice, number)) break;
      }
    Log(" " + subject + std::string(" завершено"_cp));
  }
  Log(std::string("Заполнение табеля списком завершено"_cp));
}

}  // namespace rindo
