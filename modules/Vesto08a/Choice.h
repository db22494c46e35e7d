#pragma once
// The choice of people for a statement apart from its dialog: whom it takes
// (everybody, a typed list, one department), how much each gets, and the
// lines it adds through the statement's own line job, one quiet add each.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library/modules/bindings/DllTable.h"
#include "modules/Vesto08a/Amounts.h"
#include "modules/Vesto08a/Line.h"

namespace vesto {

enum class TWho { All, List, Department };

// What the dialog's controls say when "Доба&вить" is pressed.
struct TChoice {
  TWho Who = TWho::All;
  std::string ListText;     // EditRas
  std::string Department;   // the chosen department's code
  std::string Budget;       // the chosen budget's key
  bool SameAmount = false;  // "Всем одинаковую сумму" (else from the card's "ОАВ")
  std::string Amount;       // EditSym
  bool Advance = false;     // a bank statement's "Аванс" (else "Зарплата")
};

// Where the choice reads: the month's files and the sisters.
struct TChoiceSources {
  std::string DataFolder;
  int Year = 0, Month = 0;
  TDllKarsen08a* Karsen = nullptr;  // the names, departments and card values
  TBudgetOfCode BudgetOf;
  bool BudgetsInUse = false;  // the budget controls are shown
};

enum class TFillResult {
  Done,      // the lines were added (the dialog closes)
  NoBudget,  // "Не выбран бюджет финансирования!": nothing added, the dialog stays
  Busy,      // a fill is running already: this press does nothing
};

class TChoiceModel {
 public:
  TChoiceModel(TChoiceSources sources, TStatement statement)
      : sources_(std::move(sources)), st_(std::move(statement)) {}

  // The people and amounts the fill would write, in list order: a salary
  // statement's net above 0, every advance. A bank statement's salary goes
  // as a salary statement's; its advance for everybody takes every card of
  // the month, dismissed people included.
  std::vector<TPayee> Payees(const TChoice& choice) const;

  // The fill: each line handed to `add` (the quiet add of the statement's
  // line job); a failed add shows "Ошибка записи <position>" and the next
  // goes on. Nothing is added when the card module does not open. A line
  // of an unknown personnel number, or an advance taken from a card
  // without "ОАВ", is written all the same and named in the log.
  TFillResult Fill(const TChoice& choice, const std::function<bool(const TLine&)>& add);

 private:
  // Every card of the month not dismissed (or every one), or of one department.
  std::vector<TPayee> Cards(const std::string* department, bool dismissedToo = false) const;

  TChoiceSources sources_;
  TStatement st_;
  bool running_ = false;
};

}  // namespace vesto
