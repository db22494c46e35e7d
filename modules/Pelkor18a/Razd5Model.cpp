/*
 * Holds the editing rules for a section 5 line and for one of its code pairs, without touching a
 * widget. The line's code list arrives as text, is parsed and sorted, and single pairs go out to
 * the PairEditor callback, whose changes are kept only when it returns true. Both models trim and
 * check their fields before a save, and when the user chooses to go back, the check leaves the
 * name of the edit in Focus. Razd589Execute wraps the code-pair window in the loading and
 * unloading of the reference module.
 */
#include "modules/Pelkor18a/Razd5Model.h"

#include <algorithm>
#include <cstdio>

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "platform/codepage.h"

const std::array<std::string_view, 7> kRazd5Captions = {
    "N п/п (1)"_cp,
    "Наименование структурного подразделения по штатному расписанию (2)"_cp,
    "Наименование профессии, должности по штатному расписанию (3)"_cp,
    "Кол-во раб. мест по штат. расписанию (4)"_cp,
    "Кол-во фактически работающих (5)"_cp,
    "Характер фактически выполняемых работ и дополнительные условия труда (6)"_cp,
    "Наименование первичных документов, подтверждающих занятость в особых условиях труда (7)"_cp};

namespace {

constexpr std::string_view kCritical = "\rКритическая ошибка!\rЕсли не исправить, отчет НЕ БУДЕТ принят!\r"_cp;
constexpr std::string_view kLabel2 = "Код особых условий труда/выслуги лет по Классификатору (&8)"_cp;

// True sends the user back to the field; false means the value is kept as it is, so callers let
// the check pass.
bool Back(const std::string& text) {
  return AskTextOKCancel("Внимание! Ошибка!"_cp, text, "Вернуться"_cp, "Оставить так"_cp) == kQzAskOK;
}

}  // namespace

char Razd5DigitKey(char key) { return (key >= '0' && key <= '9') || key == '\b' ? key : 0; }

// The whole current text is searched for a point: with "15" a typed "," comes back as ".", with
// "1.5" it is refused.
char Razd5DecimalKey(std::string_view text, char key) {
  if (key == ',') key = '.';
  if (key == '.') return text.find('.') == std::string_view::npos ? key : 0;
  return Razd5DigitKey(key);
}

// Codes compare as text, not as numbers, so with equal Out a Kps of "10" comes before "9".
void TRazd5Model::Sort() {
  std::stable_sort(Pairs.begin(), Pairs.end(), [](const TCodePair& a, const TCodePair& b) {
    return std::tie(a.Out, a.Kps) < std::tie(b.Out, b.Kps);
  });
}

void TRazd5Model::CodesTextSet(std::string_view text) {
  Pairs = CodesTextParse(text);
  Sort();
  Selected = Pairs.empty() ? -1 : 0;
}

// The selected pair serves as the template for the new one; without a selection the editor starts
// from a blank pair. The editor works on a copy, so a refusal leaves the list untouched.
void TRazd5Model::Add() {
  TCodePair pair = HasSelection() ? Pairs[std::size_t(Selected)] : TCodePair{};
  if (!PairEditor || !PairEditor(pair)) return;
  Pairs.push_back(pair);
  Sort();
  // Sorting may have moved the new pair, so its row is found by value; among equal pairs the first
  // is selected.
  Selected = int(std::find(Pairs.begin(), Pairs.end(), pair) - Pairs.begin());
}

void TRazd5Model::Edit() {
  if (!HasSelection()) return;
  TCodePair pair = Pairs[std::size_t(Selected)];
  if (!PairEditor || !PairEditor(pair)) return;
  Pairs[std::size_t(Selected)] = pair;
  Sort();
  Selected = int(std::find(Pairs.begin(), Pairs.end(), pair) - Pairs.begin());
}

void TRazd5Model::Delete() {
  if (!HasSelection()) return;
  if (AskTextOKCancel("Внимание!"_cp, "\rУдалить запись ог стаже?\r"_cp, "Удалить"_cp, "Отменить"_cp) != kQzAskOK)
    return;
  Pairs.erase(Pairs.begin() + Selected);
  // Deleting the last of three rows moves Selected from 2 to 1; deleting the only row gives -1,
  // which means no selection.
  if (Selected >= int(Pairs.size())) Selected = int(Pairs.size()) - 1;
}

bool TRazd5Model::FieldsCheck() {
  bool ok = true;
  // Starts at column 2, so the number in column 1 may stay empty. The loop runs on after a refusal
  // so that the remaining edits are still trimmed, but no further question is asked.
  for (int i = kR5NO; i <= kR5ND; ++i) {
    std::string& e = Edits[std::size_t(i)];
    e = StrTrim(e);
    if (!ok || !e.empty()) continue;
    if (Back(std::string("\rДолжен быть указан реквизит\r\""_cp) + std::string(kRazd5Captions[std::size_t(i)]) +
             "\"\r" + std::string(kCritical))) {
      Focus = kRazd5Edits[std::size_t(i)];
      ok = false;
    }
  }
  return ok;
}

void TRazd589Model::Choose(bool service) {
  if (!Books) {
    AskTextCancel("Внимание!"_cp, MissingText, "Отмена"_cp);
    return;
  }
  const std::string book = PathSystem + (service ? "DosrPens.QzB" : "WorkCond.QzB");
  const std::string_view title = service ? "ПФР Условия досрочного назначения трудовой пенсии"_cp
                                         : "ПФР Особые условия труда"_cp;
  char date[16];
  // The books are consulted as of January 1 of the reporting year: "2018" gives "20180101". The
  // modulo limits the year to four digits, so the text fits the buffer.
  std::snprintf(date, sizeof date, "%04d0101", std::atoi(Year.c_str()) % 10000);
  std::string key;
  // The key links the three calls: looked up from the current code, passed to the chooser, then
  // turned back into a code. If the chooser returns false, EditOUT keeps its old value.
  Books->FindKOfPeriodKod(book, date, EditOUT, "", key);
  if (!Books->PFRExecutePeriodK(std::string(title), book, date, key)) return;
  EditOUT = Books->FindKodOf(book, key, "");
  Focus = "EditKPS";
}

void TRazd589Model::ClearOut() {
  EditOUT.clear();
  Focus = "EditKPS";
}

void TRazd589Model::ClearKps() {
  EditKPS.clear();
  Focus = "BitBtnOK";
}

bool TRazd589Model::OutCheck() {
  EditOUT = StrTrim(EditOUT);
  if (!EditOUT.empty()) return true;
  if (Back(std::string("\rДолжен быть указан реквизит!\r\r\""_cp) + std::string(kLabel2) + "\"\r" +
           std::string(kCritical))) {
    Focus = "EditOUT";
    return false;
  }
  return true;
}

bool Razd589Execute(TDllQzBs10a* dll, const std::function<void(TDllQzBs10a&)>& setUp,
                    const std::function<bool()>& show) {
  if (!dll || !dll->Load()) return false;
  // Created only after a successful Load, so a failed load undoes nothing; from here on the
  // destructor runs on every way out, an exception from show included.
  struct TUndo {
    TDllQzBs10a& d;
    ~TUndo() {
      d.Retreat();
      d.LogDisable();
      d.Unload();
    }
  } undo{*dll};
  if (setUp) setUp(*dll);
  dll->Alarm();
  return show();
}
