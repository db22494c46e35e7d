#pragma once
// "Списком...": the timesheet filled with everybody or with the persons of
// one department in one go, every person given the same values (days and
// hours worked, parameter and day values). A person who already has a row
// gets it replaced, with a message; the first row that cannot be written
// stops the fill, the rows written before it stay. Every step is logged at
// level 0. The dialog is the window's (MainAdd.h); the tests drive the fill
// without it.
#include <functional>
#include <string>

#include "modules/Rindo08a/CardModel.h"

class TQzBUseIt;

namespace rindo {

// What the fill dialog chose.
struct TFillChoice {
  bool All = true;         // "Добавить всех"
  std::string Department;  // "Добавить отдел": the department chosen (none: nobody)
  std::string DepartmentName;
  TRowTexts Values;  // the values every person gets
};

// What the dialog asks the department module.
class TDepartments {
 public:
  virtual ~TDepartments() = default;
  // The department module's choice, started at the key; true with the key
  // and its name (the module's missing-module message when it is not there).
  virtual bool Choose(std::string& key, std::string& name) = 0;
};

// The fill into the timesheet file of `use` for the month: `dialog` offers
// the choice (its values sized for the parameters and the month) and answers
// whether it closed with OK.
void FillByList(TQzBUseIt& use, const TParameters& parameters, int year, int month, TPersons& persons,
                const std::function<bool(TFillChoice&)>& dialog);

}  // namespace rindo
