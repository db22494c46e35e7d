#pragma once
// The card of one work order without its widgets: the texts it shows (the
// order's key, number and the number as loaded, name, accrual key, code and
// name, the hour rate as shown), the worker rows and the operation rows in
// the order they were added; the record into the card and back, the
// workers' shares computed on the way out, and what the order pays (one
// line per worker) for the totals file. The card's form shows it.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "library/base/QzAsk.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"

#include "modules/Quorin10a/QuorinRecord.h"

class TQzBase;

namespace quorin {

// A worker row, the list's columns 1 to 7 (kWorkerCodes).
using TWorkerRow = std::array<std::string, kWorkerCodes.size()>;
// An operation row, the list's columns 1 to 6 (kOperationCodes).
using TOperationRow = std::array<std::string, kOperationCodes.size()>;

// A list's footer total of a column: the rows' values added as the list
// adds them (the most decimals kept); empty without rows.
template <class Row>
std::string ColumnTotal(const std::vector<Row>& rows, int column);

// The hour rate from the two footer totals: the operations' sum over the
// workers' time in extended precision, four decimals. An empty time (no
// workers) keeps `shown`; a time of 0 gives "0.0000" rather than dividing.
std::string RateOf(const std::string& sum, const std::string& time, const std::string& shown);

// A guarded call through a sister of the card and its dialogs: a module
// not loaded tells its missing-module text under "Сообщение" with "Отмена".
template <class Calls, class R = std::invoke_result_t<Calls&>>
R SisterCall(TQzDll& binding, Calls&& calls, R missing = R()) {
  if (binding.Unloaded()) {
    AskCancel("Сообщение"_cp, "Отмена"_cp, binding.MissingText);
    return missing;
  }
  return QzGuardedCall(binding, std::forward<Calls>(calls), missing);
}

// Where the card's check sends the focus when it fails.
enum class TCheckFocus { None, Accrual, Number };

// One worker's line of the order, every value trimmed.
struct TWorkerPay {
  std::string Card, TabNumber, Name, Share, Department;
};

// What a saved order pays: the order's key, its accrual as the card shows
// it, the workers' lines in the order they are written.
struct TOrderPay {
  std::string Key, AccrualKey, AccrualCode, AccrualName;
  std::vector<TWorkerPay> Workers;
};

class TOrderCard {
 public:
  std::string Key;                       // the key label: К
  std::string Number;                    // НРН
  std::string NumberLoaded;              // НРН as the record had it
  std::string Name;                      // НРИ
  std::string AccrualKey;                // НРКН
  std::string AccrualCode, AccrualName;  // filled from the accrual key by the card
  std::string RateText;                  // the hour rate as shown, four decimals
  std::vector<TWorkerRow> Workers;
  std::vector<TOperationRow> Operations;

  // The record into the card, every value trimmed; the rows in file order.
  void Load(TQzBase& record);
  // The card into the record, every value trimmed (an empty single value
  // removes its field, an empty row value is stored as one blank): each
  // worker's share is time × rate × КТУ (an empty КТУ counts 1), two
  // decimals, written as СММ; the rows' own share cells stay as they are.
  void Store(TQzBase& record);

  // The lines of the order as Store left them: one per distinct worker,
  // ordered by the text of card key, tab number, name, share and department
  // joined by "\" (case-sensitive, locale order).
  TOrderPay Pay() const;

  // time × rate × КТУ to two decimals: the rate as shown read in double
  // precision, the time in extended precision.
  static std::string Share(const std::string& time, const std::string& rate, const std::string& ktu);

  // Off once a list changed, so that a document shows the order as loaded;
  // on again only for a card opened anew.
  bool Printable = true;

  // The hour rate from the lists' totals into RateText (RateOf).
  void RateCalc();
  // No worker row but `skip` (-1: none) carries this tab-number text.
  bool WorkerUnique(const std::string& tabNumber, int skip) const;
  // The lists' changes: each turns printing off and works the rate out again.
  void WorkerAdd(const TWorkerRow& row);
  void WorkerSet(std::size_t row, const TWorkerRow& values);
  void WorkerDelete(std::size_t row);
  void OperationAdd(const TOperationRow& row);
  void OperationSet(std::size_t row, const TOperationRow& values);
  void OperationDelete(std::size_t row);

  // The check before saving, its message shown (title "Ошибка"): an accrual,
  // a number (trimmed into Number either way), and, once the number is not
  // the one loaded, no other order of it: `other` answers such an order's
  // name. The focus a failure asks for in `focus`.
  using TNumberLookUp = std::function<bool(const std::string& number, std::string& name)>;
  bool ValuesCheck(const TNumberLookUp& other, TCheckFocus& focus);

  // The accrual through the code book, each a guarded call (the book's
  // missing-module message when it is not loaded). Fill: the code and name
  // of AccrualKey. Choose: the book's choice window from AccrualKey, true
  // and filled when one was chosen. Typed: the key of the code; an unknown
  // or empty code tells "Такого начисления нет!" and empties the code,
  // keeping the key and the name (false).
  void AccrualFill(TDllTessar10a& book);
  bool AccrualChoose(TDllTessar10a& book);
  bool AccrualTyped(TDllTessar10a& book, const std::string& code);

 private:
  std::vector<TWorkerPay> paid_;  // by Store, in row order
};

// What a work order's card form offers its job: the card's model.
class TOrderCardHolder {
 public:
  virtual ~TOrderCardHolder() = default;
  virtual TOrderCard& OrderCard() = 0;
};

}  // namespace quorin
