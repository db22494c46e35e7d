// The bottom panel's bulk commands of the document: the zero report and the
// next period.
#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "modules/Gorva617a/D060Model.h"
#include "platform/codepage.h"

// Refills the document as a zero return after two questions. Declining the first leaves everything
// as it was; the second only decides whether Razd2 gets zero rows or stays empty.
void TD060Model::BitBtnZeroClick() {
  LogWrite(0, "Режим \"Нулевой\"..."_cp);
  if (AskTextOKCancel("Внимание!"_cp, "\rЗаполнить Разделы 1 и 2 сведениями \"нулевой\" отчетности?\r"_cp,
                      "Заполнить"_cp, "Отменить"_cp) != kQzAskOK)
    return;
  for (TD060Edit* e : {&Edit060, &Edit070, &Edit080, &Edit090}) SetText(*e, "0");
  Razd1.Clear();
  Razd1.Add({"13", "0.00", "0.00", "0.00", "0", "0", "0"});
  Razd2.Clear();
  // Razd2 is already cleared here, so any answer but kQzAskOK leaves it empty and the command
  // still completes.
  if (AskTextOKCancel(
          "Сообщение"_cp,
          "\r\"Раздел 2\" может быть пустым!\rПисьмом ФНС России\rот 25.04.2016 №11-2-06/0333@\rпереведен в НЕОБЯЗАТЕЛЬНЫЕ!\r\rЗаполнить его нулевыми строками\rили очистить от всех записей?\r"_cp,
          "Заполнить"_cp, "Очистить"_cp) == kQzAskOK) {
    // Start is read as YYYYMMDD: "20170401" gives year 2017 and first month 4, so the loop adds
    // rows for months 4, 5 and 6, with the same date in all three date fields.
    const TD060Quarter q = Quarter();
    const int year = TextToInt(q.Start.substr(0, 4)), first = TextToInt(q.Start.substr(4, 2));
    for (int month = first; month < first + 3; ++month) {
      const std::string last = DateMonthLastYMD(year, month, "");
      Razd2.Add({last, last, last, "0.00", "0", "", ""});
    }
  }
  // both sections changed: the document must ask before its changes are lost
  SetModified();
  LogWrite(0, "Режим \"Нулевой\" завершен"_cp);
}

// Moves the document on to the following period once the user agrees. Only the number, the year
// and the period change; Razd2 keeps its rows, and a notice says so.
void TD060Model::BitBtnPeriodClick() {
  // With no period chosen, entry 0 is taken so that Code() and Text() below have an entry to read.
  if (ComboBoxPeriod.Index < 0) ComboChange(ComboBoxPeriod, 0);
  const std::string code = ComboBoxPeriod.Code();
  // Takes the trimmed text after the first dash, so "21 - abc" gives "abc"; without a dash the
  // name is empty.
  const auto nameOf = [](const std::string& text) {
    const std::size_t dash = text.find('-');
    return dash == std::string::npos ? std::string() : StrTrim(text.substr(dash + 1));
  };
  const std::string name = nameOf(ComboBoxPeriod.Text());
  const int year = TextToInt(StrTrim(EditYear.Text));
  // The position in this list defines the successor, and the last code wraps to the first. A code
  // outside the list has no next period.
  static const char* const kOrder[] = {"21", "31", "33", "34"};
  int at = -1;
  for (int i = 0; i < 4; ++i)
    if (code == kOrder[i]) at = i;
  if (year < 2016 || at < 0) {
    AskTextOK("Сообщение"_cp,
              S("\rДля периода ("_cp) + code + ") \"" + name + "-" + IntToText(year) + S("\" нет следующего!\r"_cp),
              "OK");
    return;
  }
  const std::string nextCode = kOrder[(at + 1) % 4];
  // Only the wrap changes the year: "34" of 2017 becomes "21" of 2018, while "33" of 2017 becomes
  // "34" of 2017.
  const std::string nextYear = StrPadLeft(IntToText(at == 3 ? year + 1 : year), '0', 4);
  int nextIndex = 0;
  // The trailing space makes the whole code match, not just its first digits. If no entry matches,
  // index 0 stays.
  for (std::size_t i = 0; i < ComboBoxPeriod.Items->size(); ++i)
    if ((*ComboBoxPeriod.Items)[i].rfind(nextCode + " ", 0) == 0) nextIndex = int(i);
  const std::string nextName = nameOf((*ComboBoxPeriod.Items)[std::size_t(nextIndex)]);
  if (AskTextOKCancel("Внимание!"_cp,
                      S("\rУстановленный период: ("_cp) + code + ") \"" + name + "-" + IntToText(year) +
                          S("\"\rСледующий возможный: ("_cp) + nextCode + ") \"" + nextName + "-" + nextYear +
                          S("\"\rУстановить следующий период?\r"_cp),
                      "Установить"_cp, "Отменить"_cp) != kQzAskOK)
    return;
  // The correction number starts again from "0", because it belonged to the period being left.
  SetText(EditNum, "0");
  SetModified();
  SetText(EditYear, nextYear);
  ComboChange(ComboBoxPeriod, nextIndex);
  if (Razd2.Count() > 0) AskTextOK("Сообщение"_cp, "\rРаздел 2 оставлен без изменений!\r"_cp, "Продолжить"_cp);
}
