/*
 * Moves a card's operation and parameter rows between the record and two lists, and checks what
 * the row dialogs hold. Load fills the lists and Store writes them back whole. An edited row goes
 * through a dialog's ValuesSet, Check and ValuesGet, and then through OperationPut or
 * ParameterPut, which can still refuse it for its code.
 */
#include "modules/Hovak10a/CardModel.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Hovak10a/HovakRecord.h"
#include "modules/common/budgets/Budgets.h"

namespace hovak {

void THovakCardModel::Load(TQzBase& record) {
  // Cleared first, so loading again replaces the rows instead of adding to them.
  Operations.clear();
  // The codes are listed in the member order of TOperationRow, which the positional initialisation
  // below relies on.
  budgets::RowsOf(record, {kOpCode, kOpName, kOpRate, kOpNorm}, [&](const std::vector<std::string>& r) {
    Operations.push_back({StrTrim(r[0]), StrTrim(r[1]), StrTrim(r[2]), StrTrim(r[3])});
  });
  Parameters.clear();
  budgets::RowsOf(record, {kParKey, kParName, kParCode, kParValue}, [&](const std::vector<std::string>& r) {
    Parameters.push_back({StrTrim(r[0]), StrTrim(r[1]), StrTrim(r[2]), StrTrim(r[3])});
  });
}

void THovakCardModel::Store(TQzBase& record) const {
  // The old values are cut to none before any is added; otherwise the former rows would stay in
  // front of the new ones.
  for (std::string_view code : kOperationRow) record.FieldLimit(code, 0);
  for (const TOperationRow& r : Operations) {
    const std::string* values[] = {&r.Code, &r.Name, &r.Rate, &r.Norm};
    // Empty values are added too, so the n-th value of every code still belongs to the n-th row.
    for (std::size_t i = 0; i < kOperationRow.size(); ++i) record.FieldAdd(kOperationRow[i], StrTrim(*values[i]));
  }
  for (std::string_view code : kParameterRow) record.FieldLimit(code, 0);
  for (const TParameterRow& r : Parameters) {
    const std::string* values[] = {&r.Key, &r.Name, &r.Code, &r.Value};
    for (std::size_t i = 0; i < kParameterRow.size(); ++i) record.FieldAdd(kParameterRow[i], StrTrim(*values[i]));
  }
}

bool THovakCardModel::OperationPut(int index, const TOperationRow& row) {
  return RowPut(Operations, index, row, [](const TOperationRow& r) { return r.Code; });
}

bool THovakCardModel::ParameterPut(int index, const TParameterRow& row) {
  // Only Code is compared; two parameters may share a Key.
  return RowPut(Parameters, index, row, [](const TParameterRow& r) { return r.Code; });
}

std::string_view THovakCardModel::OperationDuplicate(int) {
  return "\rТакая операция уже есть в списке!\r\rДублировать нет смысла.\r"_cp;
}

std::string_view THovakCardModel::ParameterDuplicate(int index) {
  return index == kRowNew ? "\rТакой параметр уже есть!\r\rДублировать нет смысла.\r"_cp
                          : "\rТакой параметр уже записан!\r\rДублировать нет смысла.\r"_cp;
}

std::string RowQuestion() { return RowDeleteQuestion("Вы действительно желаете удалить\rстроку из списка?"_cp); }

std::string RateText(std::string_view typed) {
  std::string text = StrTrim(typed);
  std::replace(text.begin(), text.end(), ',', '.');
  return NumToText(2, TextToNum(text));
}

void TOperationDialog::ValuesSet(const TOperationRow& row) {
  EditKod = row.Code;
  EditNaz = row.Name;
  EditTim = row.Norm;
  EditSym = row.Rate;
}

TOperationRow TOperationDialog::ValuesGet() const {
  // The order is that of the row's members, rate before norm, so EditSym precedes EditTim.
  return {StrTrim(EditKod), StrTrim(EditNaz), StrTrim(EditSym), StrTrim(EditTim)};
}

bool TOperationDialog::Check() {
  const std::string rate = RateText(EditSym);
  // The rate is compared after formatting, so "0,004" becomes "0.00" and is refused. On refusal
  // EditSym keeps what was typed.
  if (StrTrim(EditNaz).empty() || StrTrim(EditKod).empty() || rate == "0.00") return false;
  EditSym = rate;
  return true;
}

void TParameterDialog::ValuesSet(const TParameterRow& row) {
  Key = row.Key;
  EditNaz = row.Name;
  EditSym = row.Value;
  EditKod = row.Code;
}

TParameterRow TParameterDialog::ValuesGet() const {
  // Key goes back exactly as ValuesSet received it, untrimmed.
  return {Key, StrTrim(EditNaz), StrTrim(EditKod), StrTrim(EditSym)};
}

bool TParameterDialog::Check() const {
  // The value only has to be non-blank; it is not read as a number.
  return !StrTrim(EditKod).empty() && !StrTrim(EditNaz).empty() && !StrTrim(EditSym).empty();
}

}  // namespace hovak
