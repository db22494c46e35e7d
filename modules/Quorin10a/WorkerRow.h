#pragma once
// The worker dialog's model without widgets: the seven texts of a worker
// row, the card's hour rate it was opened with, the person from the
// employee cards (by tab number or picked), the share worked out on every
// change of time or КТУ, the check of "Сохранить".
#include <string>

#include "library/modules/bindings/DllTable.h"
#include "modules/Quorin10a/OrderCard.h"

namespace quorin {

class TWorkerModel {
 public:
  TWorkerRow Values{};
  std::string Rate;  // the card's rate text, four decimals

  void ValuesSet(const TWorkerRow& row) { Values = row; }
  TWorkerRow ValuesGet() const { return Values; }

  // The share of the time and КТУ (an empty КТУ counts 1), two decimals.
  void ShareCalc();
  // The person of the trimmed tab number (a guarded call of the cards):
  // found, the card key, name, department and КТУ ("ОКУ") filled, true;
  // not found, "Такой табельный номер отсутствует" told, false. An empty
  // number asks nothing, and the cards not loaded only tell so (true:
  // the focus is not held on the number).
  bool PersonFind(TDllKarsen08a& cards);
  // The cards' choice window from the card key; a card chosen fills the
  // person, tab number too (true).
  bool PersonPick(TDllKarsen08a& cards);
  // Tab number and time given; the sum rewritten with two decimals.
  bool Check();

 private:
  void PersonFill(TDllKarsen08a& cards);
};

}  // namespace quorin
