// The exports of the register and the annual income-tax data sets: the
// builds (TaxBuild.h) answered from the clone's sisters, the stores kept in
// the clone, the texts through the checked protocol.
#include <cstring>

#include "library/base/QzLog.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "modules/Soval/Frame.h"
#include "modules/Soval/SelNDFL1.h"
#include "modules/Soval/TaxExports.h"
#include "modules/Soval16a/Soval.h"
#include "modules/Soval16a/TaxBuild.h"
#include "modules/Soval16a/TaxQuarter.h"
#include "modules/common/totals/TotalsFields.h"

namespace soval {

namespace {

std::string TrueFalse(bool b) { return b ? "True" : "False"; }

// Answers a build's questions by passing them on to the sister modules, and holds only references
// and pointers, so it must not outlive the export call that creates it. karsen_ may be null, since
// the register build does not check it beforehand. CardsMonth is the method that tests it; the
// card look-ups and CardsDone use it unchecked and rely on a CardsMonth that went well.
class TSisterTax : public TQuarterServices {
 public:
  TSisterTax(TSovalItem& c, TDllTessar16a& tessar, TDllKarsen16a* karsen, TDllParvis08a* parvis)
      : c_(c), tessar_(tessar), karsen_(karsen), parvis_(parvis) {}
  // Year and month are handed over before Alarm, which raises the cards for that period; a nonzero
  // answer means they are up. After false the caller must skip the look-ups and CardsDone. An
  // unloaded module shows its own message, a null one gives false silently.
  bool CardsMonth(int year, int month) override {
    if (!karsen_ || karsen_->Unloaded()) {
      if (karsen_) karsen_->MissingMessage();
      return false;
    }
    karsen_->CallCloneInt("YearSet", year);
    karsen_->CallCloneInt("MonthSet", month);
    return karsen_->Alarm() != 0;
  }
  void CardsDone() override { karsen_->Retreat(); }
  std::string KOfTN(const std::string& tn) override { return karsen_->FindKOfTN(tn, ""); }
  std::string GBestorOf(const std::string& k) override { return karsen_->FindGBestorOfK(k, ""); }
  std::string Departments(int year, int month) override { return soval::ParvisDepartments(parvis_, year, month); }
  std::string TNOf(const std::string& k) override { return karsen_->FindTNOfK(k, ""); }
  std::string FIOOf(const std::string& k) override { return karsen_->FindFIOOfK(k, ""); }
  // Fetches both texts between Alarm and Retreat, so the book is down again on return and the
  // caller works from its strings alone. After a refused Alarm the two outputs are left as they
  // came in.
  bool BookYear(int year, int month, std::string& ndfl6, std::string& taxCodes) override {
    tessar_.CallCloneInt("YearSet", year);
    tessar_.CallCloneInt("MonthSet", month);
    if (tessar_.Alarm() == 0) return false;
    ndfl6 = tessar_.QDatasetNDFL6();
    taxCodes = tessar_.QDatasetSoval16();
    tessar_.Retreat();
    return true;
  }
  // Tries both leave modules on their own: a failure of one is logged and shown but does not keep
  // the other from being raised, and nothing is returned to stop the month. Each table row carries
  // the flag of its module, which the date questions and LeaveDone go by. With Brenik16a up and
  // Lumev10a missing, sick leaves get their dates, VacationDates answers false and only Brenik16a
  // is lowered later.
  void LeaveMonth(int year, int month) override {
    struct TLeave {
      TLeaveDocuments* Dll;
      const char* File;
      std::string Name;
      bool* Raised;
    };
    const TLeave leaves[] = {
        {c_.Sisters->As<TDllBrenik16a>(), "Brenik16a.dll", S("Больничные"_cp), &sickRaised_},
        {c_.Sisters->As<TDllLumev10a>(), "Lumev10a.dll", S("Отпускные"_cp), &vacationRaised_},
    };
    for (const TLeave& l : leaves) {
      *l.Raised = false;
      // A null or unloaded module keeps its flag at false and so ends in the same message as a
      // refused Alarm.
      if (l.Dll && !l.Dll->Unloaded()) {
        l.Dll->CallCloneInt("YearSet", year);
        l.Dll->CallCloneInt("MonthSet", month);
        *l.Raised = l.Dll->Alarm() != 0;
      }
      if (*l.Raised) continue;
      // the month is still read: the module's documents take the missing dates
      SovalLog(0, S("  ОШИБКА! Сбой подъема \""_cp) + l.File + "\"!");
      MsgTextCancel(S("Внимание! Ошибка!"_cp),
                    S("\rНЕ ЗАПУЩЕН модуль \""_cp) + l.Name + S("\"!\r\rСообщите обслуживающему персоналу!\r"_cp),
                    "Отмена"_cp);
    }
  }
  // Lowers just what LeaveMonth raised. A true flag also proves that the sister was found, so the
  // pointer needs no new check. With the flags cleared a second call does nothing, and the date
  // questions answer false until the next LeaveMonth.
  void LeaveDone() override {
    if (sickRaised_) c_.Sisters->As<TDllBrenik16a>()->Retreat();
    if (vacationRaised_) c_.Sisters->As<TDllLumev10a>()->Retreat();
    sickRaised_ = vacationRaised_ = false;
  }
  // The flag is tested first, so a module that is not raised is not asked; paid and taxed then
  // keep the caller's values.
  bool SickDates(const std::string& key, std::string& paid, std::string& taxed) override {
    return sickRaised_ && c_.Sisters->As<TDllBrenik16a>()->FindK_to_YMDnach_YMDuder(key, paid, taxed);
  }
  bool VacationDates(const std::string& key, std::string& paid, std::string& taxed) override {
    return vacationRaised_ && c_.Sisters->As<TDllLumev10a>()->FindK_to_YMDnach_YMDuder(key, paid, taxed);
  }
  std::string KOfNU(const std::string& code) override { return tessar_.FindKOfNU(code, ""); }
  std::string NUOf(const std::string& key) override { return tessar_.FindNUOf(key, ""); }
  // The book's call also fills join and sum, which this interface does not pass on.
  bool Dataset1OfNU(const std::string& code, std::string& income, std::string& discount, std::string& rate) override {
    std::string join, sum;
    return tessar_.FindDataset1OfNU(code, income, discount, join, sum, rate);
  }

 private:
  TSovalItem& c_;
  TDllTessar16a& tessar_;
  TDllKarsen16a* karsen_;
  TDllParvis08a* parvis_;
  bool sickRaised_ = false, vacationRaised_ = false;
};

// The code book raised around a build; its missing-module message and false
// when it is not loaded. A refused Alarm reads nothing: the build answers 0.
template <class Build>
bool WithBook(TSovalItem& c, bool annual, Build&& build) {
  // A clone without sisters gives three null pointers and leaves at the check of tessar below,
  // without a message.
  auto* tessar = c.Sisters ? c.Sisters->As<TDllTessar16a>() : nullptr;
  auto* karsen = c.Sisters ? c.Sisters->As<TDllKarsen16a>() : nullptr;
  auto* parvis = c.Sisters ? c.Sisters->As<TDllParvis08a>() : nullptr;
  if (!c.Opened() || !tessar) return false;
  // the annual build names the missing module before anything is read
  if (annual)
    for (TQzDll* d : std::initializer_list<TQzDll*>{parvis, tessar, karsen})
      if (!d || d->Unloaded()) {
        // The first module found missing ends the build, so the user sees at most one message;
        // parvis comes first in the list.
        if (d) d->MissingMessage();
        return false;
      }
  // Here the register build checks the one module it cannot start without. For the annual build
  // the loop above has already done it.
  if (tessar->Unloaded()) {
    tessar->MissingMessage();
    return false;
  }
  // From here on the book is raised and needs its Retreat after the build; both data sets are read
  // in between.
  if (tessar->Alarm() == 0) return false;
  TSisterTax services(c, *tessar, karsen, parvis);
  // run refers to services and the clone, so both must stay alive until build returns. An empty
  // file name falls back to the common stem, and no progress window is handed in.
  TTaxRun run{services, c.PathData, c.FileName.empty() ? S(soval::kTotalsStem) : c.FileName, c.Year, {}, {}, nullptr};
  if (annual) {
    run.Ndfl2Codes = tessar->QDatasetNDFL2();
    SovalLog(1, "    " + run.Ndfl2Codes);
    // An empty data set is no error here: it is logged and the build still runs.
    SovalLog(0, run.Ndfl2Codes.empty() ? S("    ВНИМАНИЕ! Не получены сведения о начислениях!"_cp
                                           " Будут прямые запросы (медленнее)!"_cp)
                                       : S("    Сведения о начислениях получены"_cp));
  }
  run.TaxCodes = tessar->QDatasetSoval16();
  SovalLog(1, "    " + run.TaxCodes);
  const bool ok = build(run);
  tessar->Retreat();
  return ok;
}

// The OKTMO and KPP choice over a store's entries: 2 chosen, 1 nothing to
// choose (filters cleared), 0 OK without a row, -1 cancelled.
int Select(const TTaxEntries& entries, std::string& oktmo, std::string& kpp, bool logPairs) {
  const std::string head = S("   Выбор ОКТМО+КПП"_cp);
  SovalLog(1, head + "...");
  TTaxTexts added;
  // added takes the single pairs for the log; the choice itself works on the joined list.
  const std::string list = entries.PairList(&added);
  if (logPairs)
    for (const std::string& p : added) SovalLog(1, " +\"" + p + "\"");
  if (TaxPairsNothingToChoose(list)) {
    SovalLog(1, head + S(": Нет различающихся ОКТМО и КПП"_cp));
    oktmo.clear();
    kpp.clear();
    return 1;
  }
  const int r = SelNDFL1Choose(list, oktmo, kpp);
  if (r < 0) SovalLog(1, head + S(": ОТМЕНА!"_cp));
  // Every positive answer of the dialog becomes 2, which keeps 1 free for the case without a
  // choice. 0 and negative answers pass unchanged.
  return r > 0 ? 2 : r;
}

// The build's part of the shared exports.
struct TTaxExportsBuild {
  using Item = TSovalItem;
  static constexpr TTaxExportStyle kStyle = TTaxExportStyle::Newer;
  static TSovalModule& Module() { return SovalModule(); }
  static bool RegisterBuild(TSovalItem& c) {
    return WithBook(c, false, [&](TTaxRun& run) { return soval::RegisterBuild(run, c.Register); });
  }
  static bool AnnualBuild(TSovalItem& c) {
    return WithBook(c, true, [&](TTaxRun& run) { return soval::AnnualBuild(run, c.Annual); });
  }
  // Folds the codes of Select into yes or no: 2 and 1 give true, 0 and -1 both give false.
  // AnnualSelect returns the number itself, so its caller can still tell a cancel from a missing
  // row.
  static bool RegisterSelect(TSovalItem& c) {
    const int r = Select(c.Register.Entries, c.Register.Oktmo, c.Register.Kpp, false);
    const std::string head = S("   Выбор ОКТМО+КПП="_cp);
    SovalLog(0, r > 0 ? head + S("Успешно: ОКТМО=\""_cp) + c.Register.Oktmo + S("\" КПП=\""_cp) + c.Register.Kpp + "\""
                      : head + S("НЕУДАЧНО!"_cp));
    return r > 0;
  }
  static int AnnualSelect(TSovalItem& c) {
    const int r = Select(c.Annual.Entries, c.Annual.Oktmo, c.Annual.Kpp, true);
    const std::string head = S("   Выбор ОКТМО+КПП="_cp);
    SovalLog(0, r > 0 ? head + S("Успешно("_cp) + std::to_string(r) + "):" + S(" ОКТМО=\""_cp) + c.Annual.Oktmo +
                            S("\" КПП=\""_cp) + c.Annual.Kpp + "\""
                      : head + S("НЕУДАЧНО!"_cp));
    return r;
  }
};

}  // namespace

}  // namespace soval

using soval::SovalLog;
using soval::SovalModule;
using soval::TSovalItem;

SOVAL_TAX_EXPORTS(soval::TTaxExportsBuild)

// ---- the quarterly data ----

QZ_EXPORT std::int32_t NDFL616Calculate(std::int32_t clone) {
  // Answers 1 with the text kept in QuarterText, or 0 with result and text empty. Both are cleared
  // before anything else, so a run that fails early cannot leave the figures of a previous one in
  // the clone.
  return SovalModule().Func<TSovalItem>(clone, [](TSovalItem& c) {
    SovalLog(10, "NDFL616Calculate...");
    c.Quarter.Clear();
    c.QuarterText.clear();
    bool ok = false;
    // Declared outside the try so that the handler can name it. The build gets its address and
    // rewrites it as it goes on, which puts the step that threw into the log line.
    std::string stage = S("Инициализация расчета"_cp);
    try {
      auto* tessar = c.Sisters ? c.Sisters->As<TDllTessar16a>() : nullptr;
      auto* karsen = c.Sisters ? c.Sisters->As<TDllKarsen16a>() : nullptr;
      auto* parvis = c.Sisters ? c.Sisters->As<TDllParvis08a>() : nullptr;
      bool present = c.Opened();
      // All three modules are required. The first one missing clears present, which also skips the
      // tests of the rest and guards the dereference of tessar below.
      for (TQzDll* d : std::initializer_list<TQzDll*>{tessar, karsen, parvis})
        if (present && (!d || d->Unloaded())) {
          if (d) d->MissingMessage();
          present = false;
        }
      if (present) {
        // The code book is not raised here, unlike in WithBook: BookYear raises and lowers it
        // itself whenever the build comes to another year.
        soval::TSisterTax services(c, *tessar, karsen, parvis);
        soval::TQuarterRun run{services, c.PathData, c.FileName.empty() ? S(soval::kTotalsStem) : c.FileName,
                               c.Year,   c.Month,    nullptr,
                               &stage};
        ok = soval::QuarterBuild(run, c.Quarter);
      }
      stage = S("Формирование результата"_cp);
      if (ok) {
        c.QuarterText = c.Quarter.Text();
        c.Quarter.LogRows();
      }
    } catch (const std::exception& e) {
      SovalLog(0, S("   ОШИБКА: \""_cp) + e.what() + "\" (" + stage + ")");
      // An exception may come after the text or part of the rows are filled, so both are dropped
      // before 0 is returned.
      c.QuarterText.clear();
      c.Quarter.Clear();
      ok = false;
    }
    SovalLog(1, "NDFL616Calculate Done=" + soval::TrueFalse(ok));
    return ok ? 1 : 0;
  });
}

// The choice over a list that the caller supplies, with the same result codes as Select. The clone
// is not touched: the pair comes in and goes out through the buffers, whose lengths are read as
// their sizes on entry.
QZ_EXPORT std::int32_t NDFL616Choice_to_OKTMO_KPP(std::int32_t clone, const char* list, char* oktmoBuffer,
                                                  std::int32_t* oktmoLength, char* kppBuffer, std::int32_t* kppLength) {
  return SovalModule().Func<TSovalItem>(clone, [&](TSovalItem&) -> std::int32_t {
    const std::string head = S("   Выбор ОКТМО+КПП"_cp);
    SovalLog(1, head + "...");
    const std::string pairs = soval::Text(list);
    // the caller's current pair, read no further than its buffers
    const auto entry = [](const char* b, const std::int32_t* n) {
      // A null buffer or length gives an empty text and a negative length counts as 0. strnlen
      // stops at the size, so a full buffer without a closing zero is read only to its end.
      return b && n ? std::string(b, strnlen(b, std::size_t(std::max<std::int32_t>(*n, 0)))) : std::string();
    };
    std::string oktmo = entry(oktmoBuffer, oktmoLength), kpp = entry(kppBuffer, kppLength);
    int r;
    if (soval::TaxPairsNothingToChoose(pairs)) {
      SovalLog(0, head + S(": Нет различающихся ОКТМО и КПП"_cp));
      // The emptied pair is still written out below, because r is 1: the caller's old choice is
      // overwritten with empty texts.
      oktmo.clear();
      kpp.clear();
      r = 1;
    } else {
      r = soval::SelNDFL1Choose(pairs, oktmo, kpp);
      if (r > 0) r = 2;
      if (r < 0) SovalLog(1, head + S(": ОТМЕНА!"_cp));
    }
    if (r > 0) {
      // both or neither: a short buffer refuses the pair
      for (const auto& [text, length] : {std::pair{&oktmo, oktmoLength}, std::pair{&kpp, kppLength}})
        if (r > 0 && (!length || std::int32_t(text->size()) > *length)) {
          // The size needed is reported before the refusal. With room for 11 and 5 and texts of 11
          // and 9 characters, the first passes, the second reports 5 against 9 and r becomes 0.
          // That is why nothing is written until both have been measured.
          if (length) QzResultTooSmall(*length, std::int32_t(text->size()));
          r = 0;
        }
      if (r > 0) {
        QzResultPut(TQzResultKind::Checked, oktmoBuffer, oktmoLength, oktmo, true);
        QzResultPut(TQzResultKind::Checked, kppBuffer, kppLength, kpp, true);
      }
    }
    SovalLog(0, r > 0 ? head + "=" + S("Успешно("_cp) + std::to_string(r) + "):" + S(" ОКТМО=\""_cp) + oktmo +
                            S("\" КПП=\""_cp) + kpp + "\""
                      : head + "=" + S("НЕУДАЧНО!"_cp));
    return r;
  });
}
