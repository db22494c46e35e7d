#pragma once
// The operation dialog's model without widgets: the six texts of an
// operation row and the catalogue's model key; the model picked or typed
// and the operation typed, each looked up in the piece-work catalogue
// Hovak10a through guarded calls; the sum of rate × quantity; the check of
// "Сохранить".
#include <string>

#include "library/modules/bindings/DllHovak10a.h"
#include "modules/Quorin10a/OrderCard.h"

namespace quorin {

class TOperationModel {
 public:
  TOperationRow Values{};
  std::string ModelKey, ModelName, OperationName;

  void ValuesSet(const TOperationRow& row) { Values = row; }
  TOperationRow ValuesGet() const { return Values; }

  // The catalogue's choice window from ModelKey; a model chosen fills its
  // key, code and name (true).
  bool ModelPick(TDllHovak10a& catalogue);
  // The trimmed model code typed: an empty one asks nothing (true); found,
  // its key and name (true); else "Такого кода модели нет!" (false).
  bool ModelTyped(TDllHovak10a& catalogue);
  // The trimmed operation code of the trimmed model key: found, its name and
  // rate (true); else "Такой операции нет!" and the code, name and rate
  // emptied (false). An empty code asks nothing (true).
  bool OperationTyped(TDllHovak10a& catalogue);
  // rate × quantity, two decimals (empty as 0).
  void SumCalc();
  // Model code, operation code and sum given.
  bool Check();
};

}  // namespace quorin
