/*
 * Moves a statement header between its record and plain trimmed values, and holds the rules that
 * depend on its type. The type number ties these together: it is the position in the caption list,
 * it selects the enabled controls and it decides which fields HeaderCheck asks for beyond the
 * common ones.
 */
#include "modules/Vesto08a/Header.h"

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"
#include "modules/Vesto08a/Records.h"
#include "platform/codepage.h"

namespace vesto {

void THeader::Load(TQzBase& r) {
  auto get = [&](std::string_view code) { return StrTrim(r.FieldGet(code, "")); };
  Number = get(kNom);
  Name = get(kNaz);
  Date = get(kDvd);
  Accrual = get(kNchl);
  Deduction = get(kUdr);
  AccrualName = get(kNchnz);
  DeductionName = get(kUdnz);
  Type = int(TextToNum(get(kTip)));
  OrderNumber = get(kPln);
  OrderDate = get(kPld);
}

// Each field is written whatever the type, so values left in controls the type disables are stored
// too.
void THeader::Store(TQzBase& r) const {
  auto set = [&](std::string_view code, std::string_view value) { r.FieldSet(code, StrTrim(value)); };
  set(kNom, Number);
  set(kNaz, Name);
  set(kDvd, Date);
  set(kNchl, Accrual);
  set(kUdr, Deduction);
  set(kNchnz, AccrualName);
  set(kUdnz, DeductionName);
  set(kTip, std::to_string(Type));
  set(kPln, OrderNumber);
  set(kPld, OrderDate);
}

THeaderStates HeaderStates(int type) {
  switch (type) {
    case kCashOrder:
    case kPayroll: return {true, true, false};
    case kAdvance: return {false, true, false};
    case kBank: return {false, true, true};
    default: return {};
  }
}

const std::vector<std::string_view>& HeaderTypeCaptions() {
  // The order is fixed by the stored type numbers: moving a caption would rename the types of
  // saved statements.
  static const std::vector<std::string_view> captions = {"Расходно-кассовый ордер"_cp, "Ведомость выдачи Зарплаты"_cp,
                                                         "Платежная ведомость"_cp, "Авансовая ведомость"_cp,
                                                         "Ведомость Организация-Сбербанк"_cp};
  return captions;
}

std::vector<std::string> HeaderCheck(const THeader& h, std::string_view typeText) {
  const std::string all(("Все поля должны быть заполнены!"_cp));
  auto empty = [](std::string_view t) { return StrTrim(t).empty(); };
  // A missing common field ends the check with one message, before the type's own fields are
  // looked at.
  if (empty(h.Number) || empty(h.Date) || empty(h.Name) || empty(typeText)) return {all};
  std::vector<std::string> out;
  // Accrual and deduction are checked apart, so a payroll lacking both yields the same text twice.
  // Types without a branch here need the common fields only.
  if (h.Type == kPayroll) {
    if (empty(h.Accrual)) out.push_back(all);
    if (empty(h.Deduction)) out.push_back(all);
  } else if (h.Type == kAdvance) {
    if (empty(h.Deduction)) out.push_back(all);
  } else if (h.Type == kBank) {
    if (empty(h.OrderNumber)) out.emplace_back("Номер платежного документа должен быть заполнен!"_cp);
    if (empty(h.OrderDate)) out.emplace_back("Дата платежного документа должна быть заполнена!"_cp);
  }
  return out;
}

}  // namespace vesto
