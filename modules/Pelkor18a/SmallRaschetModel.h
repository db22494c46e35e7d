#pragma once
// The insured person editor without its widgets: names, SNILS and the
// person's periods in the reporting year. One period is edited by the
// length-of-service module (its Execute, given here as a function); this
// model proposes a new period's values, checks the edited dates against the
// year and the other periods, and checks names and SNILS before the save.
// Questions go through QzAsk.

#include <functional>
#include <string>
#include <vector>

#include "modules/Pelkor18a/Periods.h"

struct TPersonCommands {
  bool Add = true, Edit = false, Delete = false;
};

class TSmallRaschetModel {
 public:
  std::string Year;  // four digits
  std::string EditName0, EditName1, EditName2, EditSNILS;
  std::string LabelSNILSInfo;
  // The periods in the list's order (sorted by their start).
  std::vector<TPeriod> Periods;
  int Selected = -1;
  std::string Focus;  // where a check sends the focus
  // The length-of-service module's period editor: true with the values changed.
  std::function<bool(TPeriod&)> Colvi;

  void PeriodsTextSet(std::string_view text);
  std::string PeriodsTextGet() const;
  void EditSNILSChange();
  TPersonCommands Commands() const;

  // The values "Добавить" proposes.
  TPeriod Proposal() const;
  // The editing cycle: the module's editor, then the date questions;
  // "Вернуться" opens the editor again with the values as left. True when
  // accepted. `editing`: the position of the period edited (skipped by the
  // overlap scan), -1 when adding.
  bool Cycle(TPeriod& values, int editing) const;
  void Add();
  void Edit();
  void Delete();
  // The save checks: every edit trimmed; false after a "Вернуться".
  bool FieldsCheck();
  // What the editor window runs before it shows and on "Сохранить".
  void Prepare() { EditSNILSChange(); }
  bool CheckInput() { return FieldsCheck(); }

 private:
  void Sort();
};
