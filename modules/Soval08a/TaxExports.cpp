// The exports of the register data set: the reading (TaxRead.h) answered
// from the clone's sisters, the store kept in the clone, the texts through
// the checked protocol.
#include <initializer_list>

#include "library/base/QzLog.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Soval/Frame.h"
#include "modules/Soval/SelNDFL1.h"
#include "modules/Soval/TaxExports.h"
#include "modules/Soval08a/Soval.h"
#include "modules/Soval08a/TaxRead.h"
#include "modules/common/totals/TotalsFields.h"

namespace soval08 {

using soval::Logged;
using soval::Text;

namespace {

std::string TrueFalse(bool b) { return b ? "True" : "False"; }
void Log(int level, const std::string& text) { LogWrite(level, text); }

// Answers the questions of the tax reading from three sister modules. The code book is a reference
// because callers check it first; the other two may be null. The card lookups use their pointer
// untested, so they may be called only after CardsMonth has answered true.
class TSisterTax : public TOlderTaxServices {
 public:
  TSisterTax(TDllTessar12a& tessar, TDllKarsen08a* karsen, TDllParvis08a* parvis, bool quietCards)
      : tessar_(tessar), karsen_(karsen), parvis_(parvis), quietCards_(quietCards) {}
  // The older 2-NDFL is silent about a card module not loaded and names
  // one that refuses its Alarm; the others the other way round.
  bool CardsMonth(int year, int month) override {
    if (!karsen_ || karsen_->Unloaded()) {
      if (karsen_ && !quietCards_) karsen_->MissingMessage();
      return false;
    }
    // Year and month are set before Alarm, so the card module starts up already on the month asked
    // for.
    karsen_->CallCloneInt("YearSet", year);
    karsen_->CallCloneInt("MonthSet", month);
    if (karsen_->Alarm() != 0) return true;
    if (quietCards_) karsen_->MissingMessage();
    return false;
  }
  // Pairs with a CardsMonth that answered true. After a false one no Alarm is held, and karsen_
  // may be null.
  void CardsDone() override { karsen_->Retreat(); }
  std::string KOfTN(const std::string& tn) override { return karsen_->FindKOfTN(tn, ""); }
  std::string GBestorOf(const std::string& k) override { return karsen_->FindGBestorOfK(k, ""); }
  std::string FIOOf(const std::string& k) override { return karsen_->FindFIOOfK(k, ""); }
  std::string TNOf(const std::string& k) override { return karsen_->FindTNOfK(k, ""); }
  std::string Departments(int year, int month) override { return soval::ParvisDepartments(parvis_, year, month); }
  std::string KOfNU(const std::string& code) override { return tessar_.FindKOfNU(code, ""); }
  std::string NUOf(const std::string& key) override { return tessar_.FindNUOf(key, ""); }
  bool Dataset1OfNU(const std::string& code, std::string& income, std::string& discount, std::string& rate) override {
    // The book returns these two as well, but the reading has no use for them.
    std::string join, sum;
    return tessar_.FindDataset1OfNU(code, income, discount, join, sum, rate);
  }

 private:
  TDllTessar12a& tessar_;
  TDllKarsen08a* karsen_;
  TDllParvis08a* parvis_;
  bool quietCards_;
};

// The code book raised around a reading. Not loaded (its missing-module
// message) or refusing Alarm, nothing can be counted: false, so that a
// register never prints a year without income.
enum class TBookKind { Register, Annual, OlderForm };

// Checks the modules, raises the code book, runs build and releases the book again. The services
// and the run are locals of this call, so build must put its results into the clone's store and
// keep no reference to either.
template <class Build>
bool WithBook(TSovalItem& c, const std::string& form, TBookKind kind, Build&& build) {
  const bool annual = kind == TBookKind::Annual, older = kind == TBookKind::OlderForm;
  if (!c.Opened()) return false;
  auto* tessar = c.Sisters->As<TDllTessar12a>();
  // the annual data names the first missing module before anything is read
  if (annual)
    for (TQzDll* d :
         std::initializer_list<TQzDll*>{c.Sisters->As<TDllParvis08a>(), tessar, c.Sisters->As<TDllKarsen08a>()})
      if (!d || d->Unloaded()) {
        if (d) d->MissingMessage();
        return false;
      }
  // the older form names the code book only when it refuses its Alarm
  if (!tessar || tessar->Unloaded()) {
    // The register and annual data report a book that is not loaded here, and stay silent below
    // when its Alarm is refused.
    if (tessar && !older) tessar->MissingMessage();
    return false;
  }
  // A refused Alarm returns without a Retreat, since only a successful one has to be released.
  if (tessar->Alarm() == 0) {
    if (older) tessar->MissingMessage();
    return false;
  }
  // The last argument makes the card module follow the older form's rule on messages.
  TSisterTax services(*tessar, c.Sisters->As<TDllKarsen08a>(), c.Sisters->As<TDllParvis08a>(), older);
  // The month is always 12 here, whatever month the clone is set to; the 6-NDFL data below passes
  // the clone's own month. An empty file name falls back to the usual stem.
  TOlderRun run{services, c.PathData, c.FileName.empty() ? S(soval::kTotalsStem) : c.FileName, c.Year, 12, true, {}, {},
                form,     nullptr};
  // Must be asked while the book is raised. An empty answer is no failure: it is logged as a
  // warning, and the codes are then queried directly, which is slower.
  if (annual) {
    run.Ndfl2Codes = tessar->QDatasetNDFL2();
    Log(1, "    " + run.Ndfl2Codes);
    Log(0, run.Ndfl2Codes.empty() ? S("    ВНИМАНИЕ! Не получены сведения о начислениях!"_cp
                                      " Будут прямые запросы (медленнее)!"_cp)
                                  : S("    Сведения о начислениях получены"_cp));
  }
  const bool ok = build(run);
  tessar->Retreat();
  return ok;
}

// The OKTMO and KPP choice over a store's variants: 1 nothing to choose
// (the pair cleared), 2 chosen, 0 "Выбрать" without a row, -1 cancelled.
// The annual data logs each pair offered, its outcomes at level 0 and its
// result in the closing line.
int Select(soval::TTaxStoreHead& store, bool annual) {
  const std::string head = S("   Выбор ОКТМО+КПП"_cp);
  const int level = annual ? 0 : 1;
  Log(1, head + "...");
  // Collects the pairs offered, which are logged for the annual data only.
  soval::TTaxTexts added;
  const std::string list = store.Entries.PairList(&added);
  if (annual)
    for (const std::string& p : added) Log(1, "    +\"" + p + "\"");
  // Stays 1 when there is nothing to choose, so that case counts as success.
  int r = 1;
  if (soval::TaxPairsNothingToChoose(list)) {
    Log(level, head + S(": Нет различающихся ОКТМО и КПП"_cp));
    store.Oktmo.clear();
    store.Kpp.clear();
    // The register leaves here without the closing line; the annual data goes on to log its
    // result.
    if (!annual) return r;
  } else {
    // The choice works on copies, so a cancelled or empty choice leaves the store's earlier pair
    // as it was.
    std::string oktmo = store.Oktmo, kpp = store.Kpp;
    r = soval::SelNDFL1Choose(list, oktmo, kpp, true);
    if (r < 0) Log(level, head + S(": ОТМЕНА!"_cp));
    // Any positive answer becomes 2, to set a real choice apart from the 1 for nothing to choose.
    if (r > 0) {
      store.Oktmo = oktmo;
      store.Kpp = kpp;
      r = 2;
    }
  }
  const std::string result = annual ? "(" + std::to_string(r) + ")" : "";
  Log(0,
      r > 0 ? head + S("=Успешно"_cp) + result + S(": ОКТМО=\""_cp) + store.Oktmo + S("\" КПП=\""_cp) + store.Kpp + "\""
            : head + S("=НЕУДАЧНО!"_cp));
  return r;
}

// The build's part of the shared exports.
struct TTaxExportsBuild {
  using Item = TSovalItem;
  static constexpr soval::TTaxExportStyle kStyle = soval::TTaxExportStyle::Older;
  static TSovalModule& Module() { return SovalModule(); }
  static bool RegisterBuild(TSovalItem& c) {
    return WithBook(c, S("1-НДФЛ"_cp), TBookKind::Register,
                    [&](TOlderRun& run) { return OlderRegisterBuild(run, c.Register); });
  }
  static bool AnnualBuild(TSovalItem& c) {
    return WithBook(c, S("2-НДФЛ"_cp), TBookKind::Annual,
                    [&](TOlderRun& run) { return OlderAnnualBuild(run, c.Annual); });
  }
  // Results 1 and 2 both become true, 0 and -1 false; the annual call below passes the number on,
  // so its caller can tell them apart.
  static bool RegisterSelect(TSovalItem& c) { return Select(c.Register, false) > 0; }
  static int AnnualSelect(TSovalItem& c) { return Select(c.Annual, true); }
};

}  // namespace

}  // namespace soval08

using soval08::SovalModule;
using soval08::TSovalItem;
using soval08::Log;

SOVAL_TAX_EXPORTS(soval08::TTaxExportsBuild)

// ---- the 2-NDFL data of the older form ----

QZ_EXPORT QzBool NDFL2CalculateOfBestor(std::int32_t clone, const char* separator, const char* list) {
  return QzBool(SovalModule().Func<TSovalItem>(clone, [&](TSovalItem& c) {
    Log(10, "NDFL2CalculateOfBestor...");
    // Cleared before anything can fail, so an unsuccessful calculation does not leave the previous
    // people's data to be read. The request must be in the store before the build, which receives
    // only the run and the store.
    c.OlderForm.Clear();
    c.OlderForm.Request(soval08::Text(separator), soval08::Text(list));
    const bool ok = soval08::WithBook(c, S("2-НДФЛ"_cp), soval08::TBookKind::OlderForm,
                                      [&](soval08::TOlderRun& run) { return OlderFormBuild(run, c.OlderForm); });
    Log(1, "NDFL2CalculateOfBestor Done=" + soval08::TrueFalse(ok));
    return ok;
  }));
}

// Reads the store filled by NDFL2CalculateOfBestor, so that call has to come first. An empty key
// answers false.
QZ_EXPORT QzBool NDFL2TaxOfKBestor(std::int32_t clone, const char* key, char* buffer, std::int32_t* length) {
  Log(10, "NDFL2TaxOfKBestor...");
  const QzBool ok = SovalModule().Answer<TSovalItem>(clone, buffer, length, TQzResultKind::Checked,
                                                     [&](TSovalItem& c, std::string& text) {
                                                       const std::string k = soval08::Text(key);
                                                       if (k.empty()) return false;
                                                       text = c.OlderForm.RatesText(k);
                                                       return true;
                                                     });
  Log(11, "NDFL2TaxOfKBestor Done=" + soval08::TrueFalse(ok));
  return ok;
}

// Gives the length of the text that NDFL2OfKBestorTax returns for the same key and rate, without
// room for a closing zero. It is -1 for an empty key or rate. Both build the text with the same
// call, so the lengths agree as long as the store is not changed in between.
QZ_EXPORT std::int32_t NDFL2MemorySizeOfKBestorTax(std::int32_t clone, const char* key, const char* rate) {
  return soval08::Logged<std::int32_t>("NDFL2MemorySizeOfKBestorTax", [&] {
    return SovalModule().Func<TSovalItem>(clone, [&](TSovalItem& c) -> std::int32_t {
      const std::string k = soval08::Text(key), r = soval08::Text(rate);
      return k.empty() || r.empty() ? -1 : static_cast<std::int32_t>(c.OlderForm.PersonText(k, r).size());
    });
  });
}

QZ_EXPORT QzBool NDFL2OfKBestorTax(std::int32_t clone, const char* key, const char* rate, char* buffer,
                                   std::int32_t* length) {
  Log(10, "NDFL2OfKBestorTax...");
  const QzBool ok = SovalModule().Answer<TSovalItem>(
      clone, buffer, length, TQzResultKind::Checked, [&](TSovalItem& c, std::string& text) {
        const std::string k = soval08::Text(key), r = soval08::Text(rate);
        // An empty key or rate is refused here, matching the -1 of the size query.
        if (k.empty() || r.empty()) return false;
        text = c.OlderForm.PersonText(k, r);
        return true;
      });
  Log(1, "NDFL2OfKBestorTax Done=" + soval08::TrueFalse(ok));
  return ok;
}

// Empties only the older form's store; the register, annual and quarter data of the clone stay.
// Texts have to be fetched before this call.
QZ_EXPORT void NDFL2Free(std::int32_t clone) {
  Log(10, "NDFL2Free...");
  SovalModule().Call<TSovalItem>(clone, [](TSovalItem& c) { c.OlderForm.Clear(); });
  Log(10, "NDFL2Free Done");
}

// ---- the 6-NDFL data ----

QZ_EXPORT QzBool NDFL616Calculate(std::int32_t clone) {
  return QzBool(SovalModule().Func<TSovalItem>(clone, [](TSovalItem& c) {
    Log(10, "NDFL616Calculate...");
    // Rows and text are emptied before the first check, so a call that fails early leaves no
    // result of an earlier month behind.
    c.Quarter.Clear();
    c.QuarterText.clear();
    if (!c.Opened()) return false;
    auto* tessar = c.Sisters->As<TDllTessar12a>();
    auto* karsen = c.Sisters->As<TDllKarsen08a>();
    auto* parvis = c.Sisters->As<TDllParvis08a>();
    // All three modules must be loaded, and the first one missing ends the call with its message.
    for (TQzDll* d : std::initializer_list<TQzDll*>{tessar, karsen, parvis})
      if (!d || d->Unloaded()) {
        if (d) d->MissingMessage();
        Log(1, "NDFL616Calculate Done=False");
        return false;
      }
    // With false, a card module that is not loaded shows its message, while one refusing its Alarm
    // stays silent.
    soval08::TSisterTax services(*tessar, karsen, parvis, false);
    soval08::TOlderRun run{services, c.PathData, c.FileName.empty() ? S(soval::kTotalsStem) : c.FileName,
                           c.Year,   c.Month,    true,
                           {},       {},         S("6-НДФЛ"_cp),
                           nullptr};
    // Unlike in WithBook, a refused Alarm does not end the call: the code list stays empty and the
    // build still runs. The book is raised only to fetch the list and released before the build.
    if (tessar->Alarm() != 0) {
      run.Ndfl6Codes = tessar->QDatasetNDFL6();
      tessar->Retreat();
    }
    Log(1, "    " + run.Ndfl6Codes);
    const bool ok = soval08::OlderQuarterBuild(run, c.Quarter);
    // The text is made from the rows whatever the build answered, so text and rows in the clone
    // match even after a failure.
    c.QuarterText = c.Quarter.Text();
    Log(1, "NDFL616Calculate Done=" + soval08::TrueFalse(ok));
    return ok;
  }));
}
