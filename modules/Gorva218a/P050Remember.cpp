/*
 * Moves card data, section lines, the line editor's fields and month tables between the screen
 * objects and one shared TI050Use object. Each save calls Load, changes just its own part of
 * params and then calls Save; P050LineSave alone reports the outcome through its result without a
 * message. The restoring functions never call Load, so the caller must have filled params
 * beforehand. Section lines and tables are matched by rate letter, and restored lines pass through
 * LinesRecalc so that the section's figures follow them.
 */
#include "modules/Gorva218a/P050Remember.h"

#include <algorithm>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "platform/codepage.h"

namespace {

// Returns true when the caller must stop. Callers test it before touching params or the section,
// so a refusal changes nothing.
bool NoRate(const TP050Section& s) {
  if (!s.Rate.empty()) return false;
  AskTextOK("Внимание!"_cp, "\rНужно определить ставку налога!\r"_cp, "OK"_cp);
  return true;
}

bool Told(bool saved, std::string_view yes, std::string_view no) {
  if (saved) AskTextOK("Сообщение"_cp, yes, "OK"_cp);
  else AskTextCancel("Сообщение"_cp, no, "Отмена"_cp);
  return saved;
}

// Takes just the lines stored under this section's rate. They go in behind the existing ones
// before sorting, and the caller still has to run LinesRecalc.
void Append(TP050Section& s, const TI050Use& params) {
  for (const TI050Line& l : params.Lines)
    if (l.Rate == s.Rate) s.Lines.push_back({l.Month, l.IncomeCode, l.Income, l.DeductionCode, l.Deduction});
  s.LinesSort();
}

}  // namespace

bool P050MainSave(const TP050Card& c, TI050Use& params) {
  params.Load();
  // The card's status is text counted from 1, while the stored one counts from 0: "3" is kept as
  // 2, and an empty status as -1.
  const int status = c.Status.empty() ? -1 : TextToInt(c.Status) - 1;
  // The order here is the storage layout: P050MainLoad reads the same positions by number, so both
  // must change together.
  const std::array<std::string, 12> values = {
      c.Surname,         c.Name,    c.Patronymic, IntToText(c.Sign - 1), c.Inn, c.Born, c.DocCode, c.DocNumber,
      IntToText(status), c.Citizen, c.Residence,  c.AddressAbroad};
  for (std::size_t i = 0; i < values.size(); ++i) params.RememberedPerson[i] = StrTrim(values[i]);
  return Told(params.Save(), "\rОсновные сведения запомнены!\r"_cp, "\rОсновные сведения НЕ запомнены!\r"_cp);
}

bool P050MainLoad(TP050Card& c, const TI050Use& params) {
  if (AskTextYesNo("Внимание!"_cp, "\rЗаменить имеющиеся основные сведения\rна ранее запомненные?\r"_cp, "Заменить"_cp,
                   "Отмена"_cp) != kQzAskYes)
    return false;
  const auto& p = params.RememberedPerson;
  auto at = [&p](std::size_t i) { return StrTrim(p[i]); };
  c.Surname = at(0), c.Name = at(1), c.Patronymic = at(2);
  c.Sign = TextToInt(at(3)) + 1;
  c.Inn = at(4), c.Born = at(5), c.DocCode = at(6), c.DocNumber = at(7);
  const int status = TextToInt(at(8));
  // A stored -1, or an index beyond the known statuses, comes back as an empty status; 2 becomes
  // "3" again.
  c.Status = status >= 0 && status < kP050StatusCount ? IntToText(status + 1) : std::string();
  c.Citizen = at(9), c.Residence = at(10), c.AddressAbroad = at(11);
  return true;
}

bool P050LinesSave(const TP050Section& s, TI050Use& params) {
  if (NoRate(s)) return false;
  params.Load();
  // Dropping this rate's old lines first keeps repeated saves from piling up duplicates, and
  // leaves other rates' lines alone.
  std::erase_if(params.Lines, [&s](const TI050Line& l) { return l.Rate == s.Rate; });
  for (const TP050Line& l : s.Lines)
    params.Lines.push_back({s.Rate, l.Month, l.IncomeCode, l.Income, l.DeductionCode, l.Deduction});
  return Told(params.Save(), "\rДоходы и вычеты запомнены!\r"_cp, "\rДоходы и вычеты НЕ запомнены!\r"_cp);
}

bool P050LinesLoadAdd(TP050Section& s, const TI050Use& params) {
  if (NoRate(s)) return false;
  Append(s, params);
  s.LinesRecalc();
  return true;
}

bool P050LinesLoad(TP050Section& s, const TI050Use& params) {
  if (NoRate(s)) return false;
  const bool replace = s.Lines.empty() ||
                       AskTextYesNo("Внимание!"_cp, "\rЗаменить имеющиеся доходы/вычеты\rна ранее запомненные?\r"_cp,
                                    "Заменить"_cp, "Отмена"_cp) == kQzAskYes;
  // If nothing is remembered for the rate, agreeing to replace leaves the section without lines.
  if (replace) {
    s.Lines.clear();
    Append(s, params);
  }
  s.LinesRecalc();
  return replace;
}

bool P050LineSave(const TP050LineEditor& e, TI050Use& params) {
  params.Load();
  params.RememberedMonth = e.MonthItem;
  params.RememberedLine = {StrTrim(e.Pro), StrTrim(e.ProSum), StrTrim(e.Ded), StrTrim(e.DedSum)};
  return params.Save();
}

void P050LineLoad(TP050LineEditor& e, const TI050Use& params) {
  // The stored month is forced into the editor's range and set first, because the IncomeEnabled
  // test below must see the restored month.
  e.MonthChange(std::clamp(params.RememberedMonth, 0, TP050LineEditor::kNoMonth));
  e.Pro = P050CodePad(params.RememberedLine[0], 4);
  e.ProSum = params.RememberedLine[1];
  e.Ded = P050CodePad(params.RememberedLine[2], 3);
  e.DedSum = params.RememberedLine[3];
  if (!e.IncomeEnabled()) e.Pro.clear(), e.ProSum.clear();
}

bool P050TableSave(TP050Table& t, TP050Books& books, TI050Use& params) {
  TP050TableFocus focus;
  // A failed check returns before Load, so the remembered tables stay as they were.
  if (!P050CheckTable(t, books, focus)) return false;
  params.Load();
  const auto first = std::find_if(params.Tables.begin(), params.Tables.end(),
                                  [&t](const std::string& v) { return TP050Table::RememberedRate(v) == t.Rate; });
  if (first != params.Tables.end()) params.Tables.erase(first);
  params.Tables.push_back(t.Remembered());
  return Told(params.Save(), "\rСуммы доходов и вычетов по месяцам запомнены!\r"_cp,
              "\rСуммы доходов и вычетов по месяцам НЕ запомнены!\r"_cp);
}

bool P050TableLoad(TP050Table& t, const TI050Use& params) {
  // The first table with this rate wins; without a match the editor's table is untouched and the
  // result is false.
  for (const std::string& v : params.Tables)
    if (TP050Table::RememberedRate(v) == t.Rate) {
      t.Restore(v);
      return true;
    }
  return false;
}
