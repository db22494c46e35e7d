#pragma once
// The model card apart from its widgets: the model's operation rows and
// parameter rows in the order they were entered, the duplicate refusals, the
// rows in and out of the record, and the two row dialogs' models with their
// checks (the rate kept with two decimals).
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/RowLists.h"

class TQzBase;

namespace hovak {

struct TOperationRow {
  std::string Code, Name, Rate, Norm;  // ОПК, ОПНЗ, ОПРЦ, ОПНВ
};

struct TParameterRow {
  std::string Key, Name, Code, Value;  // ДПК (carried, never entered), ДПП, КДП, СДП
};

class THovakCardModel {
 public:
  std::vector<TOperationRow> Operations;
  std::vector<TParameterRow> Parameters;

  // Both row groups of the record, every value trimmed.
  void Load(TQzBase& record);
  // Both row groups written anew in entry order, every value trimmed, an
  // empty one as one blank.
  void Store(TQzBase& record) const;

  // Puts the row at `index` (kRowNew: appends it); false, nothing changed,
  // when another row holds its code (ОПК, КДП).
  bool OperationPut(int index, const TOperationRow& row);
  bool ParameterPut(int index, const TParameterRow& row);
  // The refusals of a duplicate, for an added or an edited row.
  static std::string_view OperationDuplicate(int index);
  static std::string_view ParameterDuplicate(int index);
};

// The question before a row is removed from either list.
std::string RowQuestion();

// A rate as typed, read as a number and written with two decimals ("7,5"
// gives "7.50"; an unreadable one "0.00").
std::string RateText(std::string_view typed);

// The operation dialog: values set and read as (code, name, time norm, rate).
struct TOperationDialog {
  std::string EditKod, EditNaz, EditSym, EditTim;

  void ValuesSet(const TOperationRow& row);
  TOperationRow ValuesGet() const;
  // Code and name filled and a rate other than "0.00"; the rate is then
  // rewritten with two decimals.
  bool Check();
};

// The parameter dialog: values set and read as (key, name, value, code), the
// key carried unseen.
struct TParameterDialog {
  std::string Key;
  std::string EditKod, EditNaz, EditSym;

  void ValuesSet(const TParameterRow& row);
  TParameterRow ValuesGet() const;
  // Code, name and value filled.
  bool Check() const;
};

}  // namespace hovak
