#pragma once
// What both totals builds' frames do alike, each over its own module object:
// the record class of a clone's month opened at its first Alarm, year and
// month logged at level 10, and the value query and the pay slip answered by
// the checked rule (a sum longer than the caller's buffer is refused with the
// short-buffer message, never cut into a smaller number).
#include <cstdint>
#include <memory>
#include <string>

#include "library/base/QzLog.h"
#include "library/modules/QzModule.h"
#include "modules/Soval/Value.h"
#include "modules/common/totals/Totals.h"

namespace soval {

// The record class of the clone's totals file with its key prefix, the
// file's name logged at level 10.
std::unique_ptr<TMainUse> TotalsUseOpen(const TQzHeadVarItem& c);

// YearSet or MonthSet of a clone, logged as "<head><clone>,<value>)".
void SetLogged(TQzModule& module, std::int32_t clone, const char* head, std::int32_t TQzHeadVarItem::*field,
               std::int32_t value);

// An export's text argument; a null pointer reads as empty.
inline const char* Text(const char* t) { return t ? t : ""; }

// An export's log: its entry at level 10, its result at level 1.
template <class R, class Body>
R Logged(const char* name, Body&& body) {
  LogWrite(10, std::string(name) + "...");
  const R r = body();
  LogWrite(1, std::string(name) + " Done=" + std::to_string(r));
  return r;
}

}  // namespace soval

// YearSet and MonthSet, logged.
#define SOVAL_EXPORT_YEAR_MONTH(module)                                          \
  QZ_EXPORT void YearSet(std::int32_t clone, std::int32_t value) {               \
    soval::SetLogged(module, clone, "YearSet(", &TQzHeadVarItem::Year, value);   \
  }                                                                              \
  QZ_EXPORT void MonthSet(std::int32_t clone, std::int32_t value) {              \
    soval::SetLogged(module, clone, "MonthSet(", &TQzHeadVarItem::Month, value); \
  }

// The value query and the pay slip over an opened clone (Item: the build's
// clone record with Use and Opened; module.ViewKore the build's pay slip).
// Item names a type and module an object, which take no parentheses here.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define SOVAL_EXPORT_QUERIES(module, Item)                                                                             \
  QZ_EXPORT QzBool FindValueOf_KKarsen_KTessar_STessar(std::int32_t clone, const char* card, const char* tessar,       \
                                                       const char* code, char* buffer, std::int32_t* length) {         \
    return module.Answer<Item>(clone, buffer, length, TQzResultKind::Checked, [&](Item& c, std::string& sum) {         \
      return c.Opened() &&                                                                                             \
             soval::TotalsValueOf(c.Clone, *c.Use, card ? card : "", tessar ? tessar : "", code ? code : "", sum);     \
    });                                                                                                                \
  }                                                                                                                    \
  QZ_EXPORT QzBool ViewKore(std::int32_t clone, const char* card, const char* number, const char* codes, char* buffer, \
                            std::int32_t* length) {                                                                    \
    return module.Answer<Item>(clone, buffer, length, TQzResultKind::Checked, [&](Item& c, std::string& sum) {         \
      return module.ViewKore(c, card ? card : "", number ? number : "", codes ? codes : "", sum);                      \
    });                                                                                                                \
  }
// NOLINTEND(bugprone-macro-parentheses)
