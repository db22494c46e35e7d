#include "modules/Soval16a/TaxBuild.h"

#include <functional>
#include <map>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/modules/bindings/DllDataset.h"
#include "library/records/QzBase.h"
#include "modules/Soval/TaxMessages.h"
#include "modules/common/totals/Totals.h"
#include "platform/ui/forms.h"

namespace soval {

namespace {

struct TLine {
  std::string Kod, Tnm, Fio, Nuk, Nach, Naz, Sum, Sskd, Kvych, Svych, PrVych, Otd;
};

void Log(int level, const std::string& text) { LogWrite(level, text); }

// The walk over the months that both builds share: per month the departments
// and the card module, per record the person, the requested check and the
// department; the build's own part books the line.
class TMonthWalk {
 public:
  using TBook = std::function<bool(const TLine&, int month, const std::vector<int>& entries)>;
  TMonthWalk(TTaxRun& run, TTaxEntries& entries, std::function<bool(const std::string&)> requested)
      : r_(run), entries_(entries), requested_(std::move(requested)) {}

  // Months 1 to last; false after a file error or a stop.
  bool Run(int last, const std::string& remark, const TBook& book) {
    bool ok = true;
    for (int month = 1; month <= last && !stopped_; ++month) {
      if (r_.Wait) {
        r_.Wait->RemarkSet(remark + std::to_string(month) + " / " + std::to_string(last));
        r_.Wait->GaugeStep(1);
      }
      warned_ = false;
      links_.clear();
      const std::string path = TaxMonthFile(r_.PathData, r_.Stem, r_.Year, month);
      TQzBase b;
      b.Assign(path);
      if (!b.Exists()) {
        Log(0, S("    Файл: \""_cp) + path + S("\" НЕ существует"_cp));
        continue;
      }
      Log(0, S("    Файл: \""_cp) + path + "\"");
      departments_ = r_.S.Departments(r_.Year, month);
      Log(1, "    " + departments_);
      if (!r_.S.CardsMonth(r_.Year, month)) continue;
      ok = Month(b, month, book) && ok;
      r_.S.CardsDone();
      plat::ui::App().ProcessMessages();
    }
    return ok && !stopped_;
  }

 private:
  TTaxRun& r_;
  TTaxEntries& entries_;
  std::function<bool(const std::string&)> requested_;
  std::string departments_;
  std::map<std::string, std::string> links_;  // card -> personnel link, for the month
  bool warned_ = false, stopped_ = false;

  bool Month(TQzBase& b, int month, const TBook& book) {
    if (!b.BaseOpen()) return false;
    bool ok = b.RecordGo(1);
    while (ok && !stopped_ && b.RecordNext()) {
      if (!b.RecordRead()) {
        ok = false;
        break;
      }
      auto v = [&](std::string_view code) { return StrTrim(b.FieldGet(code, "")); };
      const TLine l{v(kKod), v(kTnm),  v(kFio),   v(kNuk),   v(kNach),   v(kNaz),
                    v(kSum), v(kSskd), v(kKvych), v(kSvych), v(kPrVych), v(kOtd)};
      Record(l, month, book);
      plat::ui::App().ProcessMessages();
    }
    b.BaseClose();
    return ok;
  }

  void Record(const TLine& l, int month, const TBook& book) {
    const std::string card = !l.Kod.empty() ? l.Kod : r_.S.KOfTN(l.Tnm);
    if (card.empty()) {
      stopped_ = true;
      TaxStop(TaxNoPersonText(r_.Year, month, l.Tnm, l.Fio));
      return;
    }
    // each card asked once a month
    auto known = links_.find(card);
    if (known == links_.end()) known = links_.emplace(card, r_.S.GBestorOf(card)).first;
    const std::string& link = known->second;
    const std::string personnel = link.empty() ? std::string() : link.substr(link.rfind(link[0]) + 1);
    if (personnel.empty()) {
      // a card typed by hand cannot be among the requested persons: its
      // lines are passed over instead of stopping everybody's build
      Log(0, S("    Карточка без связи с картотекой отдела кадров: К=\""_cp) + card + S("\" ТНМ=\""_cp) + l.Tnm + "\"");
      return;
    }
    if (!requested_(personnel)) return;
    Log(0, "    K=\"" + card + "\" G=\"" + personnel + S("\" НАЧ=\""_cp) + l.Nach + S("\" СУМ=\""_cp) + l.Sum + "\"");
    std::string oktmo, kpp;
    if (!OKTMO_KPPOfK(departments_, l.Otd, oktmo, kpp)) {
      TaxDepartmentMissing(month, l.Otd, warned_);
    }
    if (!book(l, month, entries_.OfDepartment(personnel, oktmo, kpp))) stopped_ = true;
  }
};

// Every booking of the store logged with its amount before and after, while
// the log wants it, for the scope.
class TBookingLog {
 public:
  explicit TBookingLog(TTaxStoreHead& store) : store_(store) {
    if (!LogWanted(1)) return;
    store_.Note = [&s = store_](const std::string& what, int e, const std::string& before, const std::string& after) {
      Log(1, "     " + what + " (" + s.Entries.Key(e) + "," + s.Entries.Oktmo(e) + "," + s.Entries.Kpp(e) + "): \"" +
                 before + "\" -> \"" + after + "\"");
    };
  }
  ~TBookingLog() { store_.Note = nullptr; }

 private:
  TTaxStoreHead& store_;
};

}  // namespace

std::map<std::string, std::string> TaxCodeRates(const std::string& text) {
  std::map<std::string, std::string> rates;
  const auto columns = DatasetColumns(text, 2, false);
  for (std::size_t i = 0; i < columns[0].size(); ++i)
    if (!columns[0][i].empty()) rates.emplace(columns[0][i], columns[1][i]);
  return rates;
}

bool RegisterBuild(TTaxRun& run, TRegisterStore& store) {
  const std::string title = S("Расчет сведений для 1-НДФЛ"_cp);
  Log(0, "   " + title + "...");
  TTaxWaitScope wait(run.Wait, title + "...", 12);
  TBookingLog booking(store);
  const auto rates = TaxCodeRates(run.TaxCodes);
  TRegisterBooking book(
      store, run.S,
      [&](const std::string& code) {
        const auto it = rates.find(code);
        return it == rates.end() ? std::string() : it->second;
      },
      true);
  TMonthWalk walk(run, store.Entries, [&](const std::string& k) { return store.IsRequested(k); });
  const bool ok = walk.Run(12, title + ": ", [&](const TLine& l, int month, const std::vector<int>& entries) {
    if (book.Book({l.Nuk, l.Nach, l.Sum, l.Sskd, l.Kvych, l.Svych, l.PrVych}, month, entries)) return true;
    TaxStop(TaxUnknownCodeText(run.Year, month, l.Nach, l.Naz));
    return false;
  });
  Log(0, "   " + title + S(" завершен="_cp) + (ok ? S("Успешно"_cp) : S("НЕУДАЧНО"_cp)));
  return ok;
}

bool AnnualBuild(TTaxRun& run, TAnnualStore& store) {
  const std::string title = S("Расчет сведений для 2-НДФЛ"_cp);
  Log(0, "   " + title + "...");
  TTaxWaitScope wait(run.Wait, title + "...", 12);
  TBookingLog booking(store);
  const auto rates = TaxCodeRates(run.TaxCodes);
  TAnnualBooking annual(
      store, run.S, run.Ndfl2Codes,
      [&](const std::string& code) {
        const auto it = rates.find(code);
        return it == rates.end() ? std::string() : it->second;
      },
      false);
  TMonthWalk walk(run, store.Entries, [&](const std::string& k) { return store.IsRequested(k); });
  const bool ok = walk.Run(store.LastMonth, title + ": ",
                           [&](const TLine& l, int month, const std::vector<int>& entries) {
                             annual.Book({l.Nuk, l.Nach, l.Sum, l.Sskd, l.Kvych, l.Svych, l.PrVych}, month, entries);
                             return true;
                           });
  Log(0, "   " + title + S(" завершен="_cp) + (ok ? S("Успешно"_cp) : S("НЕУДАЧНО"_cp)));
  return ok;
}

}  // namespace soval
