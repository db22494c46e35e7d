/*
 * Supplies the rules and texts of four dialogs that add one period row to many chosen cards, the
 * kind selecting an entry of a single table. SetPeriodsCounted and SetListed decide whether a card
 * is listed, SetControlsOf derives the buttons from the marks, and PeriodAdd puts the row into one
 * card's editor. The values travel as a plain list of texts whose first two are the start and end
 * as YYYYMMDD and whose further positions depend on the kind. Dates are compared as texts
 * throughout, which works because that form sorts by date.
 */
#include "modules/Dramin16a/VantorSet.h"

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Queries.h"
#include "modules/Dramin16a/VantorCardModel.h"
#include "modules/Dramin16a/VantorView.h"
#include "platform/codepage.h"

namespace vantor {

namespace {

// A position past the end reads as empty, so short value lists are allowed. The empty text is
// static because a reference to it is returned; otherwise the reference is into v and lives only
// as long as v does.
const std::string& Value(const TSetValues& v, std::size_t i) {
  static const std::string empty;
  return i < v.size() ? v[i] : empty;
}

// Table rows may be shorter than the column asked for; a missing cell counts as empty.
std::string Cell(const TRow& row, std::size_t i) { return i < row.size() ? StrTrim(row[i]) : std::string(); }

// The first four characters of a date, or the year for an empty one.
std::string YearOf(const std::string& date, const std::string& year) { return date.empty() ? year : date.substr(0, 4); }

// A date of PeriodAdd's texts: DD.MM.YYYY, the raw form when it is no date, empty stays empty.
std::string Shown(const std::string& ymd) { return DateYMDToDMY(ymd, DateYMDToDMYRaw(ymd)); }

}  // namespace

// The entries are found by the number of the kind, so they have to stand in the order of TSetKind.
// They are filled by position: a field put into the middle of TSetTexts needs its value at the
// same place in every entry. The closing number is the length of the value list, 13 for service,
// where the texts below read positions 0 to 12.
const TSetTexts& SetTextsOf(TSetKind kind) {
  static const TSetTexts texts[kSetKinds] = {
      {"FormColviSet",
       "Определение общего стажа"_cp,
       680,
       480,
       640,
       440,
       "BitBtnColvi",
       "&1. Стаж"_cp,
       "Параметры стажа, добавляемого в выбранные карточки"_cp,
       "----- === Не определен === -----"_cp,
       "Учитывать только открытые периоды в записях о стаже"_cp,
       {"RadioButtonFilterColviNull", "RadioButtonFilterColviOne", "RadioButtonFilterColviMul"},
       {"Нет записей"_cp, "Одна запись"_cp, "Несколько записей"_cp},
       false,
       "Выполнить добавление стажа в выбранные карточки"_cp,
       "Выйти из режима определения общего стажа"_cp,
       "\rПрежде необходимо определить стаж!\r"_cp,
       {},
       "Стаж добавлен в карточки:"_cp,
       {},
       false,
       true,
       true,
       true,
       &kServiceRows,
       kListService,
       13},
      {"FormTiralvSet",
       "Определение общего \"Кода взносов во внебюджетные фонды\""_cp,
       680,
       480,
       640,
       440,
       "BitBtnTiralv",
       "&1. Код взносов"_cp,
       "Задать \"Код взносов во внебюджетные фонды\" для добавления в выбранные карточки"_cp,
       "----- === Не задан === -----"_cp,
       "Учитывать только открытые периоды в записях о \"Коде взносов во внебюджетные фонды\""_cp,
       {"RadioButtonFilterNull", "RadioButtonFilterOne", "RadioButtonFilterMul"},
       {"Нет записей о \"Коде взносов\""_cp, "Одна запись о \"Коде взносов\""_cp, "Несколько записей"_cp},
       true,
       "Выполнить добавление \"Кода взносов\" в выбранные карточки"_cp,
       {},
       "\rПрежде необходимо задать \"Код взносов\"!\r"_cp,
       "\"Кода взносов\""_cp,
       "\"Код взносов\" добавлен в карточки:"_cp,
       "\r\"Код взноса\" НЕ ДОБАВЛЯЕТСЯ!\r"_cp,
       false,
       false,
       true,
       true,
       &kTiralvRows,
       kListTiralv,
       6},
      {"FormPembaSet",
       "Определение общей \"ПФР Категории\""_cp,
       640,
       440,
       640,
       400,
       "BitBtnPemba",
       "&1. Категория"_cp,
       "Задать \"ПФР Категорию\" для добавления в выбранные карточки"_cp,
       "----- === Не задан === -----"_cp,
       {},
       {"RadioButtonFilterNull", "RadioButtonFilterOne", "RadioButtonFilterMul"},
       {"Нет записей о \"Категории\""_cp, "Одна запись о \"Категории\""_cp, "Несколько записей"_cp},
       true,
       "Выполнить добавление \"ПФР Категории\" в выбранные карточки"_cp,
       {},
       "\rПрежде необходимо задать \"ПФР Категорию\"!\r"_cp,
       "\"ПФР Категории\""_cp,
       "\"ПФР Категория\" добавлена в карточки:"_cp,
       "\r\"ПФР Категория\" НЕ ДОБАВЛЯЕТСЯ!\r"_cp,
       true,
       false,
       false,
       false,
       &kCategoryRows,
       kListCategory,
       3},
      {"FormStatSet",
       "Определение общего \"Статуса НДФЛ\""_cp,
       680,
       480,
       640,
       440,
       "BitBtnDefine",
       "&1. Статус"_cp,
       {},
       "----- === Не задан === -----"_cp,
       "Учитывать только открытые периоды в записях о \"Статусе НДФЛ\""_cp,
       {"RadioButtonFilterNull", "RadioButtonFilterOne", "RadioButtonFilterMul"},
       {"Нет записей"_cp, "Одна запись"_cp, "Несколько записей"_cp},
       true,
       {},
       {},
       "\rПрежде необходимо задать \"Статус НДФЛ\"!\r"_cp,
       "\"Статуса НДФЛ\""_cp,
       "\"Статус НДФЛ\" добавлен в карточки:"_cp,
       "\r\"Статус НДФЛ\" НЕ ДОБАВЛЯЕТСЯ!\r"_cp,
       false,
       false,
       true,
       true,
       &kStatusRows,
       kListStatus,
       3},
  };
  return texts[int(kind)];
}

// ---- Listing ----

std::vector<TSetPeriod> SetPeriodsCounted(TQzBase& record, TSetKind kind, const TSetFilter& f, int& count) {
  // The Group description of the kind says which fields make up a row and which columns hold its
  // start and end.
  const TSetTexts& t = SetTextsOf(kind);
  const bool category = kind == TSetKind::Pemba;
  std::vector<TSetPeriod> counted;
  for (const std::vector<std::string>& row : GroupRows(record, *t.Group)) {
    const std::string& s = row[std::size_t(t.Group->First)];
    const std::string& e = row[std::size_t(t.Group->Last)];
    // An empty end means the period is still open. The category kind ignores this filter.
    if (!category && f.OpenOnly && !e.empty()) continue;
    // A missing date counts as the filter's own year, so it never excludes a row. For 2023, a row
    // from 20210501 without an end passes (2021 <= 2023 <= 2023), while one ended 20221231 fails
    // on its end.
    if (f.YearOnly && !(YearOf(s, f.Year) <= f.Year && f.Year <= YearOf(e, f.Year))) continue;
    counted.emplace_back(s, e);
  }
  // Without the year filter a category card is counted by its fields rather than by the rows
  // gathered, so count need not equal the size of the returned list.
  count = category && !f.YearOnly ? record.FieldCount(rows::kCategoryWrite[0]) : int(counted.size());
  return counted;
}

// Modes 0 and 1 want exactly that many records, mode 2 means two or more: a card with 3 is listed
// under mode 2 only.
bool SetListed(int count, int mode) { return mode == 2 ? count >= 2 : count == mode; }

std::string SetPeriodsStored(const std::vector<TSetPeriod>& periods) {
  // Each period is a carriage return, a tab, the start, a tab and the end. The first return is
  // written in advance, so a card without periods still gives a lone return and not an empty text.
  std::string stored = "\r";
  for (std::size_t i = 0; i < periods.size(); ++i)
    stored += (i ? "\r\t" : "\t") + periods[i].first + "\t" + periods[i].second;
  return stored;
}

std::string SetPeriodsShown(const std::string& stored) { return ServicePeriodsText(stored); }

// ---- Marks and commands ----

TSetControls SetControlsOf(const TSetState& s) {
  TSetControls c;
  const bool on = s.Enabled;
  c.Cancel = c.Define = c.Filter = on;
  c.Select = on && s.Selected;
  // With no row selected the caption is the unmarking one, the same as for a marked row.
  c.SelectCaption = !s.Selected || s.SelectedMarked ? "Снять отметку"_cp : "Отметить"_cp;
  // With 5 rows, 2 marked allows both marking and unmarking all, 5 marked only unmarking, 0 marked
  // only marking. An empty list allows neither, as both numbers are 0.
  c.SelectAll = on && s.Marked != s.Rows;
  c.DeselectAll = c.Ok = on && s.Marked != 0;
  // The actions follow the buttons only while the list has the focus; otherwise they keep the
  // initial values of TSetControls.
  if (s.ListFocused) {
    c.ActionSelect = c.Select;
    c.ActionSelectAll = c.SelectAll;
    c.ActionDeselectAll = c.DeselectAll;
  }
  return c;
}

// ---- Texts ----

std::string SetDate(const std::string& ymd) { return DateYMDToDMY(ymd, ymd); }

// Positions 2 and up mean different things by kind: for service 2 and 3 are the conditions, 4 to 7
// the insurance service and 8 to 12 the early-pension terms; for the contribution code 2 is the
// code and 3 to 5 its three marks; otherwise 2 is the code.
std::vector<std::string> SetMemoLines(TSetKind kind, const TSetValues& v) {
  auto at = [&](std::size_t i) { return Value(v, i); };
  const std::string period = S("Период: "_cp) + SetDate(at(0)) + "-" + SetDate(at(1));
  switch (kind) {
    case TSetKind::Colvi:
      return {period, S("Территориальные условия: "_cp) + at(2) + S(" Ососбые условия: "_cp) + at(3),
              S("Страховой стаж: "_cp) + at(4) + " " + at(5) + " " + at(6) + " " + at(7),
              S("Условия досрочного назначения: "_cp) + at(8) + " " + at(9) + " " + at(10) + " " + at(11) + " " +
                  at(12)};
    case TSetKind::Tiralv:
      return {period, S("Код: \""_cp) + at(2) + "\"",
              S("ОПС=\""_cp) + at(3) + S("\" ОМС=\""_cp) + at(4) + S("\" ОСС=\""_cp) + at(5) + "\""};
    default: return {period, S("Код: ("_cp) + at(2) + ")"};
  }
}

namespace {

// Not meant for the service kind, whose Noun is empty; both callers deal with that kind before
// coming here. Sharing one text keeps the opening and closing lines of the log alike but for their
// endings.
std::string Title(TSetKind kind, const TSetValues& v, bool closeOpen) {
  const TSetTexts& t = SetTextsOf(kind);
  std::string title = S("Добавление "_cp) + S(t.Noun) + "=\"" + Value(v, 2) + S("\" Период=("_cp) +
                      SetDate(Value(v, 0)) + "-" + SetDate(Value(v, 1)) + ")";
  if (kind == TSetKind::Tiralv)
    title += S(" ОПС=\""_cp) + Value(v, 3) + S("\" ОМС=\""_cp) + Value(v, 4) + S("\" ОСС=\""_cp) + Value(v, 5) + "\"";
  if (closeOpen) title += S(" (с предотвращением пересечения)"_cp);
  return title;
}

}  // namespace

std::vector<std::string> SetTitleLines(TSetKind kind, const TSetValues& v, bool closeOpen) {
  if (kind != TSetKind::Colvi) return {Title(kind, v, closeOpen) + "..."};
  auto at = [&](std::size_t i) { return Value(v, i); };
  return {S("Добавление стажа в карточки..."_cp),
          S("  Период: "_cp) + SetDate(at(0)) + "-" + SetDate(at(1)),
          S("  Территориальные условия: "_cp) + at(2),
          S("  Ососбые условия: "_cp) + at(3),
          S("  Страховой стаж: "_cp) + at(4) + " " + at(5) + " " + at(6) + " " + at(7),
          S("  Условия досрочного назначения: "_cp) + at(8) + " " + at(9) + " " + at(10) + " " + at(11) + " " + at(12)};
}

std::string SetTitleDone(TSetKind kind, const TSetValues& v, bool closeOpen) {
  if (kind == TSetKind::Colvi) return S("Добавление стажа в карточки завершено"_cp);
  return Title(kind, v, closeOpen) + S(" завершено"_cp);
}

std::string SetCountLine(TSetKind kind, int rows, int marked) {
  if (kind == TSetKind::Colvi) return S("Выбрано карточек для записи стажа: "_cp) + IntToText(marked);
  return S("Карточек для записи "_cp) + S(SetTextsOf(kind).Noun) + S(": Всего="_cp) + IntToText(rows) +
         S(" Выбрано="_cp) + IntToText(marked);
}

TSetValues SetPreset(TSetKind kind, bool defined, const TSetValues& values, const std::string& year) {
  const TSetTexts& t = SetTextsOf(kind);
  // Values already defined are offered again unless the kind asks for a fresh start each time.
  // Fresh ones are all empty but the start, the first of January: year 2024 gives 20240101.
  if (defined && !t.PresetFresh) return values;
  TSetValues fresh(t.Values);
  fresh[0] = year + "0101";
  return fresh;
}

// ---- One card ----

bool PeriodAdd(TSetKind kind, const TSetValues& values, bool closeOpen, TCardEditor& editor) {
  // Only the rows held by the editor change here; storing the card is left to the caller. False
  // means the period was refused and the rows are as they were.
  const TSetTexts& t = SetTextsOf(kind);
  std::vector<TRow>& rows = editor.V.Lists[std::size_t(t.List)].Rows;
  TRow added = values;
  // Brings the row to the kind's full width, which also makes the reads of positions 0 to 2 below
  // valid for a short value list.
  added.resize(t.Values);
  // Such a kind takes the row as it is, whatever closeOpen says: no overlap test, no closing.
  if (!t.CloseOpen) {
    rows.push_back(added);
    return true;
  }
  const std::string start = added[0], end = added[1], code = added[2];
  const TCardValues& v = editor.V;
  const std::string who = "(" + StrTrim(v.Number) + ") " +
                          StrTrim(StrTrim(v.Surname) + " " + StrTrim(v.Name) + " " + StrTrim(v.Patronymic));
  auto period = [](const std::string& s, const std::string& e) { return " (" + Shown(s) + " - " + Shown(e) + ")"; };
  std::string newEnd = end;
  if (closeOpen) {
    // All rows are tested before the first one is changed, so a refusal cannot leave some periods
    // already closed. Only the first conflict found is reported.
    for (const TRow& row : rows) {
      const std::string s = Cell(row, 0), e = Cell(row, 1);
      // Three cases conflict: the same start, a row starting inside the added period, and a closed
      // row still running at the added start. Adding 20230101-20231231 is refused by a row
      // starting 20230601. An earlier open row is no conflict, since it gets closed below; a later
      // row is none when the added period is open, since that one is cut short instead.
      const bool overlap = s == start || (!end.empty() && s > start && s <= end) ||
                           (!e.empty() && s < start && start <= e);
      if (!overlap) continue;
      MsgOK("Внимание! Ошибка!"_cp, "Продолжить"_cp,
            S("\rОШИБКА!\r"_cp) + who + S("\rпересечение с периодом:\r\""_cp) + Cell(row, 2) + "\"" + period(s, e) +
                S(t.Refusal));
      LogWrite(0, S("  ОШИБКА! "_cp) + who + S(" пересечение с периодом: \""_cp) + Cell(row, 2) + "\"" + period(s, e));
      return false;
    }
    // The day before the added start, so that the closed period and the new one touch without
    // sharing a day.
    const std::string closing = DateSubDaysYMD(start, 1, start);
    for (TRow& row : rows) {
      const std::string s = Cell(row, 0), e = Cell(row, 1);
      if (e.empty() && s < start) {
        // A row may lack its end cell altogether; without this the assignment would write past the
        // row.
        if (row.size() < 2) row.resize(2);
        row[1] = closing;
        LogWrite(0, "  " + who + S(" закрыт период: \""_cp) + Cell(row, 2) + "\"" + period(s, closing));
      } else if (end.empty() && s > start) {
        const std::string before = DateSubDaysYMD(s, 1, s);
        // The earliest later row decides, whatever the order of the rows. Adding 20230101 without
        // an end to rows 20200101 (open) and 20240701-20241231 closes the first at 20221231 and
        // ends the added one at 20240630.
        if (newEnd.empty() || before < newEnd) {
          newEnd = before;
          LogWrite(0, "  " + who + S(" период позже добавляемого: \""_cp) + Cell(row, 2) + "\"" + period(s, e));
          LogWrite(0, "  " + who + S(" добавляемый будет: \""_cp) + code + "\"" + period(start, newEnd));
        }
      }
    }
  }
  // Equal to the given end unless a later row shortened an open period.
  added[1] = newEnd;
  rows.push_back(added);
  return true;
}

}  // namespace vantor
