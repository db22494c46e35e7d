#pragma once
// The income-tax data sets' exports both builds answer alike over their
// clone's stores (TaxData.h). A build gives its item, its module, its
// readings and OKTMO+KPP choices and its log style; SOVAL_TAX_EXPORTS(Build)
// then defines the exports. The quarterly reading itself stays in each build.
#include <cstdint>
#include <string>
#include <utility>

#include "library/base/QzLog.h"
#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "modules/Soval/Frame.h"

namespace soval {

// The departments of a month as the department module lists them; none (its
// absence told) when it is not loaded or refuses the month.
inline std::string ParvisDepartments(TDllParvis08a* parvis, int year, int month) {
  if (!parvis || parvis->Unloaded()) {
    if (parvis) parvis->MissingMessage();
    return {};
  }
  parvis->CallCloneInt("YearSet", year);
  parvis->CallCloneInt("MonthSet", month);
  if (parvis->Alarm() == 0) return {};
  std::string text = parvis->QDataset1();
  parvis->Retreat();
  return text;
}

// The older build logs its results as True/False around the call and
// refuses an empty key before looking; the newer logs through Logged, names
// the clearing of a store and logs the pair set.
enum class TTaxExportStyle { Older, Newer };

// Build: Item, Module(), kStyle, RegisterBuild(Item&) and AnnualBuild(Item&)
// (the readings, true when read), RegisterSelect(Item&) (true when chosen)
// and AnnualSelect(Item&) (the choice's outcome).
template <class Build>
struct TTaxExports {
  using Item = typename Build::Item;
  static constexpr bool kOlder = Build::kStyle == TTaxExportStyle::Older;

  static std::string TrueFalse(bool b) { return b ? "True" : "False"; }

  // The newer build names the clearing of a store around it.
  template <class Store>
  static void Cleared(const char* name, Store& store) {
    if (!kOlder) LogWrite(10, std::string(" _") + name + "Clear...");
    store.Clear();
    if (!kOlder) LogWrite(10, std::string(" _") + name + "Clear Done");
  }
  // Logged by the newer build only.
  template <class R, class Body>
  static R NewerLogged(const char* name, Body&& body) {
    return kOlder ? R(body()) : Logged<R>(name, body);
  }
  // True/False by the older build, Logged by the newer.
  template <class Body>
  static QzBool Reported(const char* name, Body&& body) {
    if (!kOlder) return Logged<QzBool>(name, body);
    LogWrite(10, std::string(name) + "...");
    const QzBool ok = body();
    LogWrite(1, std::string(name) + " Done=" + TrueFalse(ok));
    return ok;
  }
  template <class Field>
  static void PairSet(const char* name, std::int32_t clone, const char* text, Field field) {
    if (!kOlder) LogWrite(10, std::string(name) + "...");
    Build::Module().template Call<Item>(clone, [&](Item& c) { field(c) = Text(text); });
    if (!kOlder) LogWrite(1, std::string(name) + " Done=" + Text(text));
  }

  // ---- the register ----

  static QzBool RegisterCalculate(std::int32_t clone, const char* list) {
    return QzBool(Build::Module().template Func<Item>(clone, [&](Item& c) {
      LogWrite(10, "NDFL1CalculateOfQKBestor...");
      Cleared("NDFL1", c.Register);
      c.Register.Request(Text(list));
      const bool ok = Build::RegisterBuild(c);
      LogWrite(1, "NDFL1CalculateOfQKBestor Done=" + TrueFalse(ok));
      return ok;
    }));
  }
  static void RegisterFree(std::int32_t clone) {
    LogWrite(10, "NDFL1Free...");
    Build::Module().template Call<Item>(clone, [](Item& c) { Cleared("NDFL1", c.Register); });
    LogWrite(1, "NDFL1Free Done");
  }
  static void RegisterOktmo(std::int32_t clone, const char* text) {
    PairSet("NDFL116OKTMOSet", clone, text, [](Item& c) -> std::string& { return c.Register.Oktmo; });
  }
  static void RegisterKpp(std::int32_t clone, const char* text) {
    PairSet("NDFL116KPPSet", clone, text, [](Item& c) -> std::string& { return c.Register.Kpp; });
  }
  static QzBool RegisterSelect(std::int32_t clone) {
    return NewerLogged<QzBool>("NDFL116Select", [&] {
      return QzBool(Build::Module().template Func<Item>(clone, [](Item& c) { return Build::RegisterSelect(c); }));
    });
  }
  static QzBool RegisterRates(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
    if (!kOlder)
      return Logged<QzBool>("NDFL1QTaxOfKBestor", [&] {
        return Build::Module().template Answer<Item>(clone, buffer, length, TQzResultKind::Checked,
                                                     [&](Item& c, std::string& text) {
                                                       return c.Register.RatesText(Text(key), text);
                                                     });
      });
    // the older build shows the rates read in its closing line
    LogWrite(10, "NDFL1QTaxOfKBestor...");
    std::string rates;
    const QzBool ok = Build::Module().template Answer<Item>(clone, buffer, length, TQzResultKind::Checked,
                                                            [&](Item& c, std::string& text) {
                                                              const std::string k = Text(key);
                                                              if (k.empty() || !c.Register.RatesText(k, text))
                                                                return false;
                                                              rates = text;
                                                              return true;
                                                            });
    for (char& ch : rates)
      if (ch == '\r') ch = ',';
    LogWrite(1, "NDFL1QTaxOfKBestor Done=" + TrueFalse(ok) + " Result=\"" + rates + "\"");
    return ok;
  }
  static QzBool RegisterDefine(std::int32_t clone, const char* key, const char* rate) {
    return Reported("NDFL116Define", [&] {
      return QzBool(Build::Module().template Func<Item>(clone, [&](Item& c) {
        const std::string k = Text(key);
        if (kOlder && k.empty()) return false;  // the older build keeps the earlier text
        c.Register.Defined = c.Register.PersonText(k, Text(rate));
        return !k.empty();
      }));
    });
  }
  static std::int32_t RegisterMemory(std::int32_t clone) {
    return NewerLogged<std::int32_t>("NDFL116Memory", [&] {
      return Build::Module().template Func<Item>(clone, [](Item& c) {
        return static_cast<std::int32_t>(c.Register.Defined.size());
      });
    });
  }
  static QzBool RegisterGet(std::int32_t clone, char* buffer, std::int32_t* length) {
    return NewerLogged<QzBool>("NDFL116Get", [&] {
      return Build::Module().template Answer<Item>(clone, buffer, length, TQzResultKind::Checked,
                                                   [](Item& c, std::string& text) {
                                                     text = c.Register.Defined;
                                                     return true;
                                                   });
    });
  }
  static std::int32_t RegisterPersonSize(std::int32_t clone, const char* key, const char* rate) {
    return Logged<std::int32_t>("NDFL1MemorySizeOfKBestorTax", [&] {
      return Build::Module().template Func<Item>(clone, [&](Item& c) -> std::int32_t {
        const std::string k = Text(key);
        return k.empty() ? -1 : static_cast<std::int32_t>(c.Register.PersonText(k, Text(rate)).size());
      });
    });
  }
  static QzBool RegisterPerson(std::int32_t clone, const char* key, const char* rate, char* buffer,
                               std::int32_t* length) {
    return Reported("NDFL1OfKBestorTax", [&] {
      return Build::Module().template Answer<Item>(clone, buffer, length, TQzResultKind::Checked,
                                                   [&](Item& c, std::string& text) {
                                                     const std::string k = Text(key);
                                                     if (k.empty()) return false;
                                                     text = c.Register.PersonText(k, Text(rate));
                                                     return true;
                                                   });
    });
  }

  // ---- the annual data ----

  static void AnnualMonthMax(std::int32_t clone, std::int32_t month) {
    Build::Module().template Call<Item>(clone, [&](Item& c) { c.Annual.LastMonth = month; });
  }
  static QzBool AnnualCalculate(std::int32_t clone, const char* list) {
    return QzBool(Build::Module().template Func<Item>(clone, [&](Item& c) {
      LogWrite(10, "NDFL215Calculate...");
      Cleared("NDFL215", c.Annual);
      c.Annual.Request(Text(list));
      const bool ok = Build::AnnualBuild(c);
      LogWrite(1, "NDFL215Calculate Done=" + TrueFalse(ok));
      return ok;
    }));
  }
  // The older build logs around the call, the newer inside it (nothing
  // for a clone unknown).
  static void AnnualFree(std::int32_t clone) {
    if (kOlder) LogWrite(10, "NDFL215Free...");
    Build::Module().template Call<Item>(clone, [](Item& c) {
      if (!kOlder) LogWrite(10, "NDFL215Free...");
      Cleared("NDFL215", c.Annual);
      if (!kOlder) LogWrite(1, "NDFL215Free Done=True");
    });
    if (kOlder) LogWrite(10, "NDFL215Free Done");
  }
  static void AnnualOktmo(std::int32_t clone, const char* text) {
    Build::Module().template Call<Item>(clone, [&](Item& c) { c.Annual.Oktmo = Text(text); });
  }
  static void AnnualKpp(std::int32_t clone, const char* text) {
    Build::Module().template Call<Item>(clone, [&](Item& c) { c.Annual.Kpp = Text(text); });
  }
  static std::int32_t AnnualSelect(std::int32_t clone) {
    return Build::Module().template Func<Item>(clone, [](Item& c) -> std::int32_t { return Build::AnnualSelect(c); });
  }
  static QzBool AnnualRates(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
    if (!kOlder)
      return Build::Module().template Answer<Item>(clone, buffer, length, TQzResultKind::Checked,
                                                   [&](Item& c, std::string& text) {
                                                     LogWrite(10, "NDFL215Tax...");
                                                     const bool ok = c.Annual.RatesText(Text(key), text);
                                                     LogWrite(1, "NDFL215Tax Done=" + TrueFalse(ok));
                                                     return ok;
                                                   });
    LogWrite(10, "NDFL215Tax...");
    const QzBool ok = Build::Module().template Answer<Item>(clone, buffer, length, TQzResultKind::Checked,
                                                            [&](Item& c, std::string& text) {
                                                              const std::string k = Text(key);
                                                              return !k.empty() && c.Annual.RatesText(k, text);
                                                            });
    LogWrite(10, "NDFL215Tax Done=" + TrueFalse(ok));
    return ok;
  }
  static QzBool AnnualDefine(std::int32_t clone, const char* key, const char* rate) {
    return QzBool(Build::Module().template Func<Item>(clone, [&](Item& c) {
      std::string text;
      if (!c.Annual.PersonText(Text(key), Text(rate), text)) return false;  // the earlier text stays
      c.Annual.Defined = std::move(text);
      return true;
    }));
  }
  // The older build logs after the call, the newer inside it.
  static std::int32_t AnnualMemory(std::int32_t clone) {
    const std::int32_t n = Build::Module().template Func<Item>(clone, [](Item& c) {
      const auto size = static_cast<std::int32_t>(c.Annual.Defined.size());
      if (!kOlder) LogWrite(1, "NDFL215Memory Done=" + std::to_string(size));
      return size;
    });
    if (kOlder) LogWrite(1, "NDFL215Memory Done=" + std::to_string(n));
    return n;
  }
  static QzBool AnnualGet(std::int32_t clone, char* buffer, std::int32_t* length) {
    return Build::Module().template Answer<Item>(clone, buffer, length, TQzResultKind::Checked,
                                                 [](Item& c, std::string& text) {
                                                   text = c.Annual.Defined;
                                                   return true;
                                                 });
  }

  // ---- the quarterly data (its reading stays in each build) ----

  static std::int32_t QuarterMemory(std::int32_t clone) {
    return Build::Module().template Func<Item>(clone,
                                               [](Item& c) { return static_cast<std::int32_t>(c.QuarterText.size()); });
  }
  static QzBool QuarterGet(std::int32_t clone, char* buffer, std::int32_t* length) {
    return Build::Module().template Answer<Item>(clone, buffer, length, TQzResultKind::Checked,
                                                 [](Item& c, std::string& text) {
                                                   text = c.QuarterText;
                                                   return true;
                                                 });
  }
  // The rows go, the text stays.
  static void QuarterFree(std::int32_t clone) {
    if (kOlder) LogWrite(10, "NDFL616Free...");
    Build::Module().template Call<Item>(clone, [](Item& c) { c.Quarter.Clear(); });
    if (kOlder) LogWrite(10, "NDFL616Free Done");
  }
};

}  // namespace soval

// The exports both builds answer, each a call of TTaxExports<Build>.
#define SOVAL_TAX_EXPORTS(Build)                                                                                       \
  QZ_EXPORT QzBool NDFL1CalculateOfQKBestor(std::int32_t clone, const char* list) {                                    \
    return soval::TTaxExports<Build>::RegisterCalculate(clone, list);                                                  \
  }                                                                                                                    \
  QZ_EXPORT void NDFL1Free(std::int32_t clone) { soval::TTaxExports<Build>::RegisterFree(clone); }                     \
  QZ_EXPORT void NDFL116OKTMOSet(std::int32_t clone, const char* text) {                                               \
    soval::TTaxExports<Build>::RegisterOktmo(clone, text);                                                             \
  }                                                                                                                    \
  QZ_EXPORT void NDFL116KPPSet(std::int32_t clone, const char* text) {                                                 \
    soval::TTaxExports<Build>::RegisterKpp(clone, text);                                                               \
  }                                                                                                                    \
  QZ_EXPORT QzBool NDFL116Select(std::int32_t clone) { return soval::TTaxExports<Build>::RegisterSelect(clone); }      \
  QZ_EXPORT QzBool NDFL1QTaxOfKBestor(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {       \
    return soval::TTaxExports<Build>::RegisterRates(clone, key, buffer, length);                                       \
  }                                                                                                                    \
  QZ_EXPORT QzBool NDFL116Define(std::int32_t clone, const char* key, const char* rate) {                              \
    return soval::TTaxExports<Build>::RegisterDefine(clone, key, rate);                                                \
  }                                                                                                                    \
  QZ_EXPORT std::int32_t NDFL116Memory(std::int32_t clone) {                                                           \
    return soval::TTaxExports<Build>::RegisterMemory(clone);                                                           \
  }                                                                                                                    \
  QZ_EXPORT QzBool NDFL116Get(std::int32_t clone, char* buffer, std::int32_t* length) {                                \
    return soval::TTaxExports<Build>::RegisterGet(clone, buffer, length);                                              \
  }                                                                                                                    \
  QZ_EXPORT std::int32_t NDFL1MemorySizeOfKBestorTax(std::int32_t clone, const char* key, const char* rate) {          \
    return soval::TTaxExports<Build>::RegisterPersonSize(clone, key, rate);                                            \
  }                                                                                                                    \
  QZ_EXPORT QzBool NDFL1OfKBestorTax(std::int32_t clone, const char* key, const char* rate, char* buffer,              \
                                     std::int32_t* length) {                                                           \
    return soval::TTaxExports<Build>::RegisterPerson(clone, key, rate, buffer, length);                                \
  }                                                                                                                    \
  QZ_EXPORT void NDFL215SetMonthMax(std::int32_t clone, std::int32_t month) {                                          \
    soval::TTaxExports<Build>::AnnualMonthMax(clone, month);                                                           \
  }                                                                                                                    \
  QZ_EXPORT QzBool NDFL215Calculate(std::int32_t clone, const char* list) {                                            \
    return soval::TTaxExports<Build>::AnnualCalculate(clone, list);                                                    \
  }                                                                                                                    \
  QZ_EXPORT void NDFL215Free(std::int32_t clone) { soval::TTaxExports<Build>::AnnualFree(clone); }                     \
  QZ_EXPORT void NDFL215SetOKTMO(std::int32_t clone, const char* text) {                                               \
    soval::TTaxExports<Build>::AnnualOktmo(clone, text);                                                               \
  }                                                                                                                    \
  QZ_EXPORT void NDFL215SetKPP(std::int32_t clone, const char* text) {                                                 \
    soval::TTaxExports<Build>::AnnualKpp(clone, text);                                                                 \
  }                                                                                                                    \
  QZ_EXPORT std::int32_t NDFL215Select(std::int32_t clone) { return soval::TTaxExports<Build>::AnnualSelect(clone); }  \
  QZ_EXPORT QzBool NDFL215Tax(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {               \
    return soval::TTaxExports<Build>::AnnualRates(clone, key, buffer, length);                                         \
  }                                                                                                                    \
  QZ_EXPORT QzBool NDFL215Define(std::int32_t clone, const char* key, const char* rate) {                              \
    return soval::TTaxExports<Build>::AnnualDefine(clone, key, rate);                                                  \
  }                                                                                                                    \
  QZ_EXPORT std::int32_t NDFL215Memory(std::int32_t clone) { return soval::TTaxExports<Build>::AnnualMemory(clone); }  \
  QZ_EXPORT QzBool NDFL215Get(std::int32_t clone, char* buffer, std::int32_t* length) {                                \
    return soval::TTaxExports<Build>::AnnualGet(clone, buffer, length);                                                \
  }                                                                                                                    \
  QZ_EXPORT std::int32_t NDFL616Memory(std::int32_t clone) { return soval::TTaxExports<Build>::QuarterMemory(clone); } \
  QZ_EXPORT QzBool NDFL616Get(std::int32_t clone, char* buffer, std::int32_t* length) {                                \
    return soval::TTaxExports<Build>::QuarterGet(clone, buffer, length);                                               \
  }                                                                                                                    \
  QZ_EXPORT void NDFL616Free(std::int32_t clone) { soval::TTaxExports<Build>::QuarterFree(clone); }
