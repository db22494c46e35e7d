#pragma once
// The buttons of a calculation's month rows and code edits that ask a
// sister module, as the vacation builds and the average-earnings module
// state them alike: a row's pay slip of the current payroll (the totals
// module's ViewKore in the row's month), a row's timesheet (the timesheet
// list's show export of the caller's calculation) and a code chosen in the
// code book. A clone gives its bindings as Karsen(), Soval() and Gendo();
// a model its rows' ButtonK, EditTn and the setters SetEdit, SetEditTb.
// A sister that is not loaded tells its missing-module text and nothing
// changes.
#include <cstdint>
#include <string>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/QzDll.h"
#include "platform/codepage.h"

namespace lumev {

// The message window of a sister that is not loaded, "Сообщение" with
// "Отмена"; true when it was told.
inline bool SisterMissing(TQzDll* b) {
  if (b != nullptr && !b->Unloaded()) return false;
  if (b) MsgTextCancel("Сообщение"_cp, b->MissingText, "Отмена"_cp);
  return true;
}

// Year and month of a row caption MM.YYYY (0 where it is no number).
inline void CaptionMonth(const std::string& caption, int& year, int& month) {
  month = TextToInt(caption.substr(0, 2));
  year = caption.size() > 3 ? TextToInt(caption.substr(3, 4)) : 0;
}

// The row's pay slip: the totals module's clone set to the row's year and
// month (it keeps them), the card key of the personnel number, the list
// file of the codes shown; the sum accepted there becomes the row's
// earnings. False when nothing was taken.
template <class Item, class Model>
bool RowPaySlip(Item& c, Model& m, int n, const std::string& listFile) {
  auto* karsen = c.Karsen();
  auto* soval = c.Soval();
  for (TQzDll* b : {static_cast<TQzDll*>(karsen), static_cast<TQzDll*>(soval)})
    if (b == nullptr || b->Unloaded()) {
      if (b) b->MissingMessage();
      return false;
    }
  int year = 0, month = 0;
  CaptionMonth(m.Rows[n - 1].ButtonK, year, month);
  soval->YearSet(year);
  soval->MonthSet(month);
  if (!karsen->Alarm()) return false;
  bool taken = false;
  if (soval->Alarm()) {
    const std::string k = karsen->FindKOfTN(m.EditTn, "");
    std::string result;
    taken = soval->ViewKore(k, m.EditTn, listFile, result);
    if (taken) m.SetEdit(n, result);
    soval->Retreat();
  }
  karsen->Retreat();
  return taken;
}

// A month's timesheet (its caption MM.YYYY): the timesheet list's clone
// set to that month (it keeps it), show(gendo, personnel number, flag,
// result) asks it with `days` preset in result (1023 characters); false
// from it tells that the person has no timesheet. The days it gave, else
// `days`.
template <class Item, class Show>
std::string MonthTimesheet(Item& c, const std::string& caption, const std::string& tn, std::string days, Show&& show) {
  auto* gendo = c.Gendo();
  if (SisterMissing(gendo)) return days;
  int year = 0, month = 0;
  CaptionMonth(caption, year, month);
  gendo->YearSet(year);
  gendo->MonthSet(month);
  if (gendo->Alarm()) {
    std::uint8_t flag = 0;
    if (!show(*gendo, tn, flag, days)) MsgOK("Сообщение"_cp, "OK", "\rНет табеля с данным человеком!\r"_cp);
    gendo->Retreat();
  }
  return days;
}

// The row's timesheet (MonthTimesheet of its caption and days); the row's
// days become the result.
template <class Item, class Model, class Show>
void RowTimesheet(Item& c, Model& m, int n, Show&& show) {
  const auto& r = m.Rows[n - 1];
  m.SetEditTb(n, MonthTimesheet(c, r.ButtonK, m.EditTn, r.EditTb, show));
}

// A code chosen in the code book, positioned at the code given; on a
// choice the code and its name there (empty when it has none).
template <class TBook>
bool BookCodeChoose(TBook* book, std::string& code, std::string& name) {
  if (SisterMissing(book) || !book->Alarm()) return false;
  std::string chosen = code;
  const bool ok = book->ExecuteNU(chosen);
  if (ok) {
    code = chosen;
    name = book->FindNameOfNU(chosen, "");
  }
  book->Retreat();
  return ok;
}

}  // namespace lumev
