/*
 * Fills an operation row from the catalogue step by step: the model gives ModelKey, that key with
 * the operation code gives the rate, and the rate with the quantity gives the sum. So the model
 * has to be settled before OperationTyped, and a quantity changed later needs SumCalc called
 * again.
 */
#include "modules/Quorin10a/OperationRow.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"

namespace quorin {

bool TOperationModel::ModelPick(TDllHovak10a& catalogue) {
  std::string key = ModelKey;
  if (!SisterCall(catalogue, [&] { return catalogue.ExecuteCard(key); })) return false;
  ModelKey = key;
  return SisterCall(catalogue, [&] {
    Values[kOModel] = catalogue.FindTNOfK(ModelKey, "");
    ModelName = catalogue.FindFIOOfK(ModelKey, "");
    return true;
  });
}

bool TOperationModel::ModelTyped(TDllHovak10a& catalogue) {
  const std::string code = StrTrim(Values[kOModel]);
  if (code.empty()) return true;
  // The closing true is the answer when the catalogue is not loaded: a code that cannot be looked
  // up is accepted as typed.
  return SisterCall(
      catalogue,
      [&] {
        const std::string key = catalogue.FindKOfTN(code, "");
        if (key.empty()) {
          AskCancel("Сообщение"_cp, "Отмена"_cp, "Такого кода модели нет!"_cp);
          return false;
        }
        ModelKey = key;
        ModelName = catalogue.FindFIOOfK(ModelKey, "");
        return true;
      },
      true);
}

bool TOperationModel::OperationTyped(TDllHovak10a& catalogue) {
  const std::string code = StrTrim(Values[kOCode]);
  if (code.empty()) return true;
  return SisterCall(
      catalogue,
      [&] {
        std::string name, rate;
        if (!catalogue.FindSpOp_K_Op(StrTrim(ModelKey), code, name, rate)) {
          AskCancel("Сообщение"_cp, "Отмена"_cp, "Такой операции нет!"_cp);
          Values[kOCode].clear();
          Values[kORate].clear();
          OperationName.clear();
          return false;
        }
        OperationName = name;
        Values[kORate] = rate;
        SumCalc();
        return true;
      },
      true);
}

// A rate of "1.25" and a quantity of "3" give "3.75".
void TOperationModel::SumCalc() {
  Values[kOSum] = NumToText(2, TextToNum(StrTrim(Values[kORate])) * TextToNum(StrTrim(Values[kOQuantity])));
}

// Only emptiness is tested, so a sum of "0.00" passes.
bool TOperationModel::Check() {
  return !StrTrim(Values[kOModel]).empty() && !StrTrim(Values[kOCode]).empty() && !StrTrim(Values[kOSum]).empty();
}

}  // namespace quorin
