/*
 * Keeps the texts of one worker row in step with the person and the hours behind them. Both ways
 * to a person, a typed number and the choice window, store the card key first and then meet in
 * PersonFill, which reads the rest by that key and works the share out again.
 */
#include "modules/Quorin10a/WorkerRow.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"

namespace quorin {

void TWorkerModel::ShareCalc() { Values[kWShare] = TOrderCard::Share(Values[kWTime], Rate, Values[kWKtu]); }

void TWorkerModel::PersonFill(TDllKarsen08a& cards) {
  // Refers into Values; the writes below leave the key's own column alone.
  const std::string& key = Values[kWCard];
  Values[kWName] = cards.FindFIOOfK(key, "");
  Values[kWDepartment] = cards.FindParvisOfK(key, "");
  Values[kWKtu] = cards.FindValue_K_KDP(key, std::string("ОКУ"_cp), "");
  // Last, because the share depends on the КТУ just read.
  ShareCalc();
}

bool TWorkerModel::PersonFind(TDllKarsen08a& cards) {
  const std::string number = StrTrim(Values[kWTabNumber]);
  if (number.empty()) return true;
  return SisterCall(
      cards,
      [&] {
        const std::string key = cards.FindKOfTN(number, "");
        if (key.empty()) {
          AskCancel("Сообщение"_cp, "Отмена"_cp, "Такой табельный номер отсутствует"_cp);
          return false;
        }
        Values[kWCard] = key;
        PersonFill(cards);
        return true;
      },
      true);
}

bool TWorkerModel::PersonPick(TDllKarsen08a& cards) {
  return SisterCall(cards, [&] {
    // A copy, so a cancelled choice leaves the row as it was.
    std::string key = Values[kWCard];
    if (!cards.ExecuteCard(key)) return false;
    Values[kWCard] = key;
    Values[kWTabNumber] = cards.FindTNOfK(key, "");
    PersonFill(cards);
    return true;
  });
}

bool TWorkerModel::Check() {
  if (StrTrim(Values[kWTabNumber]).empty() || StrTrim(Values[kWTime]).empty()) return false;
  Values[kWShare] = NumToText(2, TextToNum(StrTrim(Values[kWShare])));
  return true;
}

}  // namespace quorin
