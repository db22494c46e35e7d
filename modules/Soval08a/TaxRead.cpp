/*
 * Reads a year's monthly totals files and turns their records into income-tax figures for the
 * register, the annual data, the older certificate and the quarterly data. The first three share
 * one walk: it opens a month's card module, resolves the person and card of a record, and hands
 * the line to a booking function that may stop the reading. The quarterly data has its own walk,
 * which first gathers a tree of variant, person, rate, month and code and then flattens it into
 * result rows. In both walks the month's department data and card module must be ready before its
 * records are read.
 */
#include "modules/Soval08a/TaxRead.h"

#include <algorithm>
#include <map>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/modules/bindings/DllDataset.h"
#include "library/records/QzBase.h"
#include "modules/Soval/TaxMessages.h"
#include "modules/common/totals/Totals.h"
#include "platform/ui/forms.h"

namespace soval08 {

using namespace soval;

namespace {

const std::string kError(S("Внимание! Ошибка!"_cp));

void Log(int level, const std::string& text) { LogWrite(level, text); }

// The departments data set as the log shows it: without its leading CR,
// tabs as ";", rows by tabs.
std::string DepartmentsShown(const std::string& text) {
  // Only the first CR goes, so that the shown text does not begin with an empty row.
  std::string shown = !text.empty() && text[0] == '\r' ? text.substr(1) : text;
  // The else matters: a tab made from a CR must not become ";" in its turn. "\r\t1\t2\r\t3" is
  // shown as ";1;2", a tab, then ";3".
  for (char& ch : shown)
    if (ch == '\t') ch = ';';
    else if (ch == '\r') ch = '\t';
  return shown;
}

// A record of a month file, trimmed.
TOlderLine LineOf(TQzBase& b) {
  // A field without a value reads as "", so later checks need only test for empty.
  auto v = [&](std::string_view code) { return StrTrim(b.FieldGet(code, "")); };
  // The values are matched to the fields of TOlderLine by position. All are strings, so a swapped
  // pair would still compile and book wrong amounts; change both orders together.
  return TOlderLine{v(kKod),  v(kTnm),  v(kFio),   v(kNuk),   v(kNach),   v(kNaz),  v(kSum), v(kKskd),
                    v(kSskd), v(kRskd), v(kKvych), v(kSvych), v(kPrVych), v(kKved), v(kOtd)};
}

// One pass over the months for a booking function. It keeps references to the run, the request
// check and the booking function, so these must outlive it; the caller runs it as a temporary
// within one statement.
class TYearWalk {
 public:
  TYearWalk(TOlderRun& run, const std::function<bool(const std::string&)>& requested, const TOlderBook& book)
      : r_(run), requested_(requested), book_(book) {}

  bool Run() {
    const std::string remark = S("Расчет сведений для "_cp) + r_.Form + ": ";
    // Holds the file errors of the whole walk; a stop is kept apart in stopped_, and the result
    // needs both to be good.
    bool ok = true;
    for (int month = 1; month <= r_.LastMonth && !stopped_; ++month) {
      if (r_.Wait) {
        r_.Wait->RemarkSet(remark + std::to_string(month) + " / " + std::to_string(r_.LastMonth));
        r_.Wait->GaugeStep(1);
      }
      warned_ = false;
      // Links and departments belong to one month: the card module is opened anew for each, so a
      // link found in March must not serve April.
      links_.clear();
      departments_.clear();
      if (r_.Departments) {
        departments_ = r_.S.Departments(r_.Year, month);
        Log(1, S("    Месяц="_cp) + std::to_string(month) + " qParvis=\"" + DepartmentsShown(departments_) + "\"");
      }
      // A month whose card module does not open is passed over without making the result false,
      // and CardsDone is not called for it.
      if (!r_.S.CardsMonth(r_.Year, month)) continue;
      // Month stands on the left of && so that it runs even after an earlier failure: a bad file
      // in February makes the result false, yet March is still read.
      ok = Month(month) && ok;
      r_.S.CardsDone();
      plat::ui::App().ProcessMessages();
    }
    return ok && !stopped_;
  }

 private:
  TOlderRun& r_;
  const std::function<bool(const std::string&)>& requested_;
  const TOlderBook& book_;
  std::string departments_;
  std::map<std::string, std::string> links_;  // person -> personnel card, for the month
  // warned_ is cleared at the start of each month; stopped_ is never cleared and ends both the
  // record loop and the month loop.
  bool warned_ = false, stopped_ = false;

  // False after a file error; a missing file is logged and passed over.
  bool Month(int month) {
    const std::string path = soval::TaxMonthFile(r_.PathData, r_.Stem, r_.Year, month);
    TQzBase b;
    b.Assign(path);
    if (!b.Exists()) {
      Log(0, S("    Файл: \""_cp) + path + S("\" НЕ существует"_cp));
      return true;
    }
    Log(0, S("    Файл: \""_cp) + path + "\"");
    // Nothing has been opened at this point, so this return passes by BaseClose; the later exits
    // from the loop all reach it.
    if (!b.BaseOpen()) return false;
    bool ok = b.RecordGo(1);
    // Running out of records ends the loop with ok still true. Only a failed positioning or a
    // failed read turns it false; after a stop it stays true, and Run reports the stop through
    // stopped_.
    while (ok && !stopped_ && b.RecordNext()) {
      if (!b.RecordRead()) {
        ok = false;
        break;
      }
      Record(LineOf(b), month);
      plat::ui::App().ProcessMessages();
    }
    b.BaseClose();
    return ok;
  }

  // Resolves the person first and the card second, and only then asks whether the card is wanted.
  // A record without a person or a card therefore stops the reading even if nobody requested that
  // person.
  void Record(const TOlderLine& l, int month) {
    const std::string key = !l.Kod.empty() ? l.Kod : r_.S.KOfTN(l.Tnm);
    if (key.empty()) {
      stopped_ = true;
      TaxStop(TaxNoPersonText(r_.Year, month, l.Tnm, l.Fio));
      return;
    }
    // each person asked once a month
    auto known = links_.find(key);
    // The card is the last field of the person's link. An empty result is stored too, but it stops
    // the walk just below, so it is not met again.
    if (known == links_.end()) known = links_.emplace(key, StrLastField(r_.S.GBestorOf(key))).first;
    const std::string& card = known->second;
    if (card.empty()) {
      stopped_ = true;
      TaxStop(TaxHandCardText(r_.Year, month, l.Tnm, r_.S.FIOOf(key)));
      return;
    }
    if (!requested_(card)) return;
    Log(0, S("    ТНМ=\""_cp) + l.Tnm + "\" K=\"" + key + S("\" НУК=\""_cp) + l.Nuk + S("\" НАЧ=\""_cp) + l.Nach +
               S("\" СУМ=\""_cp) + l.Sum + S("\" КСКД=\""_cp) + l.Kskd + S("\" ССКД=\""_cp) + l.Sskd + "\"" +
               (l.Rskd.empty() ? "" : "!!!") + S(" КВЫЧ=\""_cp) + l.Kvych + S("\" СВЫЧ=\""_cp) + l.Svych +
               S("\" ПрВЫЧ=\""_cp) + l.PrVych + S("\" КВЕД=\""_cp) + l.Kved + S("\" ОТД=\""_cp) + l.Otd + "\"");
    std::string oktmo, kpp;
    // A department that is not found is reported, but the line is still booked, with whatever
    // OKTMO and KPP the lookup left, both empty at the start.
    if (r_.Departments && !OKTMO_KPPOfK(departments_, l.Otd, oktmo, kpp)) {
      TaxDepartmentMissing(month, l.Otd, warned_);
    }
    // No message here: the booking function has to show its own before it returns false.
    if (!book_(l, month, card, oktmo, kpp)) stopped_ = true;
  }
};

}  // namespace

// Classes a line by the first character of its code. A line with neither code is a deduction; one
// with НУК but no НАЧ is None. The rate is filled for Withheld and Advance and is empty for the
// other classes.
TOlderClass OlderLineClass(const TOlderLine& l, std::string& rate) {
  rate.clear();
  if (l.Nuk.empty() && l.Nach.empty()) return TOlderClass::Deduction;
  const std::string& code = l.Nach;
  if (code.empty()) return TOlderClass::None;
  if (code[0] == '5') {
    rate = TotalsAdvanceRate(code);
    // A code of the tax range for which no rate is found counts as None, not as income.
    return rate.empty() ? TOlderClass::None : TOlderClass::Advance;
  }
  // The "5" codes have already returned above, so 6 to 9 arrive here. Code "82" is looked up as
  // "582", which gives the rate 13.
  if (code[0] >= '5' && code[0] <= '9') {
    // a withheld code reads its rate as the advance of the same code
    rate = TotalsAdvanceRate("5" + code);
    return rate.empty() ? TOlderClass::None : TOlderClass::Withheld;
  }
  return TOlderClass::Income;  // a first character that is no digit reads as 0
}

void OlderUnknownCode(const TOlderRun& run, int month, const TOlderLine& l) {
  TaxStop(TaxUnknownCodeText(run.Year, month, l.Nach, l.Naz));
}

bool OlderYearRead(TOlderRun& run, const std::function<bool(const std::string&)>& requested, const TOlderBook& book) {
  const std::string title = S("Расчет сведений для "_cp) + run.Form;
  Log(0, "   " + title + "...");
  bool ok;
  {
    // 12 also under a month limit
    TTaxWaitScope wait(run.Wait, title + "...", run.Form == "6-НДФЛ"_cp ? run.LastMonth : 12);
    ok = TYearWalk(run, requested, book).Run();
  }
  Log(0, "   " + title + S(" завершен="_cp) + (ok ? S("Успешно"_cp) : S("НЕУДАЧНО"_cp)));
  return ok;
}

bool OlderRegisterBuild(TOlderRun& run, soval::TRegisterStore& store) {
  // tax withheld by the code's fixed prefix, at the rate of its advance
  soval::TRegisterBooking book(
      store, run.S,
      [](const std::string& code) {
        // The condition covers the whole && chain: an empty code, or one not starting with 5 to 9,
        // gives an empty rate.
        return !code.empty() && code[0] >= '5' && code[0] <= '9' ? TotalsAdvanceRate("5" + code) : std::string();
      },
      false);
  return OlderYearRead(
      run, [&](const std::string& card) { return store.IsRequested(card); },
      [&](const TOlderLine& l, int month, const std::string& card, const std::string& oktmo, const std::string& kpp) {
        if (book.Book({l.Nuk, l.Nach, l.Sum, l.Sskd, l.Kvych, l.Svych, l.PrVych}, month,
                      store.Entries.OfDepartment(card, oktmo, kpp)))
          return true;
        // A refused line is answered with the unknown-code message, and the false below then ends
        // the walk for the remaining records and months.
        OlderUnknownCode(run, month, l);
        return false;
      });
}

bool OlderAnnualBuild(TOlderRun& run, soval::TAnnualStore& store) {
  // tax withheld by the code's fixed prefix, at the rate of its advance
  soval::TAnnualBooking booking(
      store, run.S, run.Ndfl2Codes, [](const std::string& code) { return TotalsAdvanceRate("5" + code); }, true);
  // Overwrites the caller's month limit, and the run keeps the new value afterwards. It must be
  // set before the reading, which takes its last month from the run.
  run.LastMonth = store.LastMonth;
  return OlderYearRead(
      run, [&](const std::string& card) { return store.IsRequested(card); },
      [&](const TOlderLine& l, int month, const std::string& card, const std::string& oktmo, const std::string& kpp) {
        booking.Book({l.Nuk, l.Nach, l.Sum, l.Sskd, l.Kvych, l.Svych, l.PrVych}, month,
                     store.Entries.OfDepartment(card, oktmo, kpp));
        // Always true, so unlike the register's booking this one never stops the reading.
        return true;
      });
}

// ---- the older annual data ----

void TOlderAnnualStore::Clear() {
  Requested.clear();
  rows_.clear();
  index_.clear();
  byCard_.clear();
}

// Adds to the cards already requested and keeps duplicates; call Clear first for a fresh list.
// With ";" the list "12;;15" gives the cards 12 and 15.
void TOlderAnnualStore::Request(const std::string& separator, const std::string& list) {
  // Without a separator the whole list is one card. The loop below could not handle this case: an
  // empty text is found at every position and from would never advance.
  if (separator.empty()) {
    if (!list.empty()) Requested.push_back(list);
    return;
  }
  std::size_t from = 0;
  // The bound includes the size, since a list ending in a separator leaves from exactly there;
  // substr then gives an empty piece, which is dropped.
  while (from <= list.size()) {
    const std::size_t at = list.find(separator, from);
    const std::string piece = list.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!piece.empty()) Requested.push_back(piece);
    if (at == std::string::npos) break;
    from = at + separator.size();
  }
}

// An exact comparison with each card. An empty list matches nobody, so OlderFormBuild then books
// nothing.
bool TOlderAnnualStore::IsRequested(const std::string& card) const {
  return std::find(Requested.begin(), Requested.end(), card) != Requested.end();
}

// Finds or creates the row with the same kind, card, rate, month, code and discount code; the
// amounts A and B take no part in the key. The reference holds only until the next new row, which
// may move the vector, so callers use it at once.
TOlderAnnualStore::TRow& TOlderAnnualStore::RowOf(const TRow& key) {
  // The zero characters keep neighbouring fields apart: without them month 1 with code "23" and
  // month 12 with code "3" would share a row.
  std::string k = std::to_string(key.Kind) + '\0' + key.Card + '\0' + key.Rate + '\0' + std::to_string(key.Month) +
                  '\0' + key.Code + '\0' + key.DiscountCode;
  // The next free index is offered and is stored only for a new key; for a known one emplace
  // leaves the old index in place.
  const auto [it, added] = index_.emplace(std::move(k), rows_.size());
  if (added) {
    rows_.push_back(key);
    // Indexes are kept instead of pointers because rows_ moves its rows as it grows. They stand in
    // booking order, which the texts below follow within a kind.
    byCard_[key.Card].push_back(it->second);
  }
  return rows_[it->second];
}

void TOlderAnnualStore::BookIncome(const std::string& card, int month, const std::string& rate, const std::string& code,
                                   const std::string& discountCode, const std::string& sum,
                                   const std::string& discount) {
  TRow& r = RowOf(TRow{1, month, card, rate, code, discountCode, {}, {}});
  soval::TaxAmountAdd(r.A, sum);
  soval::TaxAmountAdd(r.B, discount);
}

void TOlderAnnualStore::BookDeduction(const std::string& card, const std::string& code, const std::string& amount) {
  // Deductions always go under the rate "13" and month 0, so they collect over the year per code
  // and appear only in the text of that rate.
  soval::TaxAmountAdd(RowOf(TRow{2, 0, card, "13", code, {}, {}, {}}).A, amount);
}

void TOlderAnnualStore::BookTax(const std::string& card, const std::string& rate, const std::string& sum) {
  // Month 0 and no codes in the key leave one row per card and rate, whatever month the tax was
  // withheld in.
  soval::TaxAmountAdd(RowOf(TRow{4, 0, card, rate, {}, {}, {}, {}}).A, sum);
}

std::string TOlderAnnualStore::RatesText(const std::string& card) const {
  const auto it = byCard_.find(card);
  if (it == byCard_.end()) return {};
  std::string text;
  // Rates come in order of kind first and booking second: those of the income rows, then of
  // deductions, then of withheld tax.
  for (int kind : {1, 2, 4})
    for (std::size_t i : it->second) {
      const TRow& r = rows_[i];
      if (r.Kind != kind || r.Rate.empty()) continue;
      // The search includes the CR on both sides so that only a whole rate matches; otherwise "3"
      // would be found inside "13" and left out.
      if ((text + "\r").find("\r" + r.Rate + "\r") == std::string::npos) text += "\r" + r.Rate;
    }
  return text;
}

std::string TOlderAnnualStore::PersonText(const std::string& card, const std::string& rate) const {
  // A card with no rows, or with none of this rate, gives just this "\r". The rate is compared as
  // text, so "9" does not find the rows of "09".
  std::string text = "\r";
  const auto it = byCard_.find(card);
  if (it == byCard_.end()) return text;
  for (int kind : {1, 2, 4})
    for (std::size_t i : it->second) {
      const TRow& r = rows_[i];
      if (r.Kind != kind || r.Rate != rate) continue;
      if (kind == 1)
        text += "1\t" + std::to_string(r.Month) + "\t" + r.Code + "\t" + r.A + "\t" + r.DiscountCode + "\t" + r.B;
      else if (kind == 2) text += "2\t" + r.Code + "\t" + r.A;
      else text += "4\t\t" + r.A + "\t\t\t\t";
      text += "\r";
    }
  return text;
}

bool OlderFormBuild(TOlderRun& run, TOlderAnnualStore& store) {
  // Changes the caller's run: no department data is read, and OKTMO and KPP reach the booking
  // function empty.
  run.Departments = false;
  return OlderYearRead(
      run, [&](const std::string& card) { return store.IsRequested(card); },
      [&](const TOlderLine& l, int month, const std::string& card, const std::string&, const std::string&) {
        std::string rate;
        const TOlderClass kind = OlderLineClass(l, rate);
        // A line with neither code is a deduction only if it names a deduction code or amount;
        // otherwise it is passed over, and the reading goes on either way.
        if (kind == TOlderClass::Deduction) {
          if (!l.Kvych.empty() || !l.Svych.empty()) store.BookDeduction(card, l.Kvych, l.Svych);
          return true;
        }
        // Only a line without НУК has its НАЧ checked against the code book. This stands before
        // the class is used, so an unknown code stops the reading even when its class would have
        // booked nothing.
        if (l.Nuk.empty() && run.S.KOfNU(l.Nach).empty()) {
          OlderUnknownCode(run, month, l);
          return false;
        }
        if (kind == TOlderClass::Withheld) {
          store.BookTax(card, rate == "9" ? "09" : rate, l.Sum);  // this form's own rate text
        } else if (kind == TOlderClass::Income) {
          std::string income, discount, bookRate;
          // The income code, discount code and rate come from the code book, not from the record.
          // If it has no such data for the code, the line is passed over without a message.
          if (run.S.Dataset1OfNU(l.Nach, income, discount, bookRate))
            store.BookIncome(card, month, bookRate, income, discount, l.Sum, l.Sskd);
        }
        return true;  // no fixed advances here
      });
}

// ---- the quarterly data ----

namespace {

// The five sums of an income code; every addition adds, so that an empty
// amount added gives "0".
struct TQuarterSums {
  std::string Income, Discount, Deduction, Withheld, Advance;
};
struct TCodeNode {
  std::string Code;
  TQuarterSums Sums;
};
struct TMonthNode {
  int Month = 0;
  std::vector<TCodeNode> Codes;
};
struct TRateNode {
  std::string Rate;
  std::vector<TMonthNode> Months;
};
struct TPersonNode {
  std::string Card;
  std::vector<TRateNode> Rates;
};
struct TVariantNode {
  std::string Oktmo, Kpp;
  std::vector<TPersonNode> Persons;
  std::map<std::string, std::size_t> Index;
};

// Returns the first matching element or appends a new one. added is only ever set to true, so the
// caller must clear it beforehand. The reference holds until the same vector grows again.
template <class T, class Same, class Make>
T& Find(std::vector<T>& list, Same same, Make make, bool& added) {
  for (T& t : list)
    if (same(t)) return t;
  added = true;
  list.push_back(make());
  return list.back();
}

// A new cell takes the amount as it comes; after that each one is added.
void Always(std::string& sum, const std::string& amount, bool fresh) { sum = fresh ? amount : NumStrAdd(sum, amount); }

enum class TQuarterClass { Income, Deduction, Withheld, Advance };

class TQuarterWalk {
 public:
  TQuarterWalk(TOlderRun& run, soval::TQuarterResult& out) : r_(run), out_(out) {
    const auto columns = DatasetColumns(run.Ndfl6Codes, 4, false);
    for (std::size_t i = 0; i < columns[0].size(); ++i) {
      // emplace keeps the first row of a repeated key or code; later ones are ignored.
      byKey_.emplace(columns[0][i], columns[1][i]);
      byCode_.emplace(columns[1][i], std::make_pair(columns[2][i], columns[3][i]));
    }
  }

  // The months; false on a failed month or "Отменить".
  bool Months() {
    // The first failed month ends this walk, whereas the year walk above goes on to the next.
    bool ok = true;
    for (int month = 1; month <= r_.LastMonth && ok; ++month) {
      if (r_.Wait) {
        r_.Wait->RemarkSet(S("Расчет сведений для 6-НДФЛ: "_cp) + std::to_string(month) + " / " +
                           std::to_string(r_.LastMonth));
        r_.Wait->GaugeStep(1);
      }
      warned_ = false;
      departments_ = r_.S.Departments(r_.Year, month);
      Log(1, "    " + DepartmentsShown(departments_));
      if (!r_.S.CardsMonth(r_.Year, month)) return false;
      // The result is kept until CardsDone has run, so the card module is closed after a failed
      // month too.
      ok = Month(month);
      r_.S.CardsDone();
      plat::ui::App().ProcessMessages();
    }
    return ok;
  }

  // The result rows from the tree, over the card module of the last month
  // with data; false when it refuses its Alarm.
  bool Figures() {
    // The card module is needed again because Section1 asks for tab numbers and names. With no
    // month file found, lastWithData_ is still 1 and January is opened.
    if (!r_.S.CardsMonth(r_.Year, lastWithData_)) return false;
    // The variant's index links the three result lists: Periods gets one entry per variant in this
    // order, and the section rows carry the index as their first field.
    for (std::size_t e = 0; e < variants_.size(); ++e) {
      const TVariantNode& v = variants_[e];
      Log(0,
          S("    Индекс=\""_cp) + std::to_string(e) + S("\" ОКТМО=\""_cp) + v.Oktmo + S("\" КПП=\""_cp) + v.Kpp + "\"");
      std::string withheld;
      for (const TPersonNode& p : v.Persons)
        for (const TRateNode& r : p.Rates)
          for (const TMonthNode& m : r.Months)
            for (const TCodeNode& c : m.Codes) withheld = NumStrAdd(withheld, c.Sums.Withheld);
      out_.Periods.push_back({v.Oktmo, v.Kpp, std::to_string(v.Persons.size()), withheld});
      for (const TPersonNode& p : v.Persons)
        for (const TRateNode& r : p.Rates) Section1(int(e), p, r);
      for (const TPersonNode& p : v.Persons)
        for (const TRateNode& r : p.Rates)
          for (const TMonthNode& m : r.Months)
            for (const TCodeNode& c : m.Codes) Section2(int(e), m.Month, c);
    }
    Log(0, "    .");
    r_.S.CardsDone();
    return true;
  }

 private:
  TOlderRun& r_;
  soval::TQuarterResult& out_;
  std::map<std::string, std::string> byKey_;
  std::map<std::string, std::pair<std::string, std::string>> byCode_;  // code -> (income code, rate)
  std::vector<TVariantNode> variants_;
  std::map<std::string, std::size_t> variantIndex_, section1_, section2_;
  std::string departments_;
  int lastWithData_ = 1;
  bool warned_ = false;

  bool Month(int month) {
    const std::string path = soval::TaxMonthFile(r_.PathData, r_.Stem, r_.Year, month);
    TQzBase b;
    b.Assign(path);
    if (!b.Exists()) {
      Log(0, S("    Итоги: \""_cp) + path + S("\" НЕ существует"_cp));
      // Only the answer 1 goes on to the next month; any other makes the month fail and ends the
      // reading.
      return MsgTextOKCancel(S("Внимание!"_cp),
                             S("\rНет информации за \""_cp) + StrPadLeft(std::to_string(month), '0', 2) + "-" +
                                 MonthName(month) + " " + std::to_string(r_.Year) + "\"!\r",
                             "Продолжить"_cp, "Отменить"_cp) == 1;
    }
    Log(0, S("    Итоги: \""_cp) + path + "\"");
    // Set as soon as the file is found, before it is opened, so a month whose file fails to open
    // still counts as the last with data.
    lastWithData_ = month;
    if (!b.BaseOpen()) return false;
    bool ok = b.RecordGo(1);
    while (ok && b.RecordNext()) {
      if (!b.RecordRead()) {
        ok = false;
        break;
      }
      Record(LineOf(b), month);
      plat::ui::App().ProcessMessages();
    }
    b.BaseClose();
    return ok;
  }

  void Record(const TOlderLine& l, int month) {
    // The person is counted under this key itself; unlike the year walk, no personnel card is
    // looked up through a link.
    const std::string card = !l.Kod.empty() ? l.Kod : r_.S.KOfTN(l.Tnm);
    if (card.empty()) return;  // no person: not counted, unsaid
    const std::string shown = S("    ТНМ=\""_cp) + l.Tnm + "\" K=\"" + card + S("\" НУК=\""_cp) + l.Nuk +
                              S("\" НАЧ=\""_cp) + l.Nach + S("\" СУМ=\""_cp) + l.Sum + S("\" КВЫЧ=\""_cp) + l.Kvych +
                              S("\" ОТД=\""_cp) + l.Otd + "\"";
    std::string oktmo, kpp;
    // As in the year walk, a missing department does not drop the line: with OKTMO and KPP empty
    // it is booked in the overall variant alone.
    if (!OKTMO_KPPOfK(departments_, l.Otd, oktmo, kpp)) {
      Log(0, shown);
      TaxDepartmentMissing(month, l.Otd, warned_);
    }
    std::string code = l.Nach;
    if (!l.Nuk.empty()) {
      const auto it = byKey_.find(l.Nuk);
      // НУК takes precedence over НАЧ. A key that the data set lacks gives an empty code, so the
      // line is then treated as a possible deduction.
      code = it == byKey_.end() ? std::string() : it->second;
      Log(1, S("    НУК=\""_cp) + l.Nuk + S("\" Код=\""_cp) + code + "\"");
    }
    TQuarterClass kind;
    std::string rate, incomeCode, amount = l.Sum;
    if (code.empty()) {
      if (l.Kvych.empty()) return;
      // ПрВЫЧ, when filled, replaces СВЫЧ and is not added to it: with 1400 and 2800 the deduction
      // is 1400. Deductions count at the rate 13.
      kind = TQuarterClass::Deduction, rate = "13", amount = l.PrVych.empty() ? l.Svych : l.PrVych;
    } else if (code[0] >= '5' && code[0] <= '9') {
      kind = code[0] == '5' ? TQuarterClass::Advance : TQuarterClass::Withheld;
      // An advance code is looked up as it stands, a withheld one behind a "5". Without a rate the
      // line is left out, as the tree has no place for it.
      rate = TotalsAdvanceRate(code[0] == '5' ? code : "5" + code);
      if (rate.empty()) return;
    } else {
      const auto it = byCode_.find(code);
      // An unknown code costs this record only; after the message the walk goes on, unlike the
      // stop in the year walk.
      if (it == byCode_.end()) {
        Log(0, shown);
        Log(0, S("  ОШИБКА! Начисление("_cp) + code + S(") НЕТ информации!"_cp));
        MsgTextCancel(S("Внимание! Ошибка!"_cp),
                      S("\rОшибка в справочнике Начислений/Удержаний!\r\r("_cp) + code + ")" +
                          S("\rНет информации о \"Коде дохода\" и \"Ставке налога\"!\r"_cp) +
                          S("\rСообщите обслуживающему персоналу!\r"_cp),
                      "Отмена"_cp);
        return;
      }
      incomeCode = it->second.first, rate = it->second.second;
      // Left out only when both are missing: income with a code but a zero rate is counted, and so
      // is income with a rate but no code.
      if (incomeCode.empty() && !NumStrIsNonZero(rate)) {
        Log(0, S("  Начисление("_cp) + code + "): Pro=\"" + incomeCode + "\" Tax=\"" + rate + "\"");
        return;
      }
      kind = TQuarterClass::Income;
    }
    // A line is booked in up to four variants: overall, by OKTMO, by KPP and by both. The variants
    // overlap, so their sums must not be added together.
    std::vector<std::pair<std::string, std::string>> pairs{{"", ""}};
    // The checks for empty keep the variants of one line distinct: with an empty OKTMO this pair
    // would be the overall one again and the amount would count twice.
    if (!oktmo.empty()) pairs.push_back({oktmo, ""});
    if (!kpp.empty()) pairs.push_back({"", kpp});
    if (!oktmo.empty() && !kpp.empty()) pairs.push_back({oktmo, kpp});
    // Variant may move all the nodes when it adds one, so its reference is used up by Book before
    // the next pair is taken.
    for (const auto& [o, k] : pairs) Book(Variant(o, k), card, rate, month, incomeCode, kind, amount, l.Sskd);
  }

  TVariantNode& Variant(const std::string& oktmo, const std::string& kpp) {
    const auto [it, added] = variantIndex_.emplace(oktmo + '\0' + kpp, variants_.size());
    if (added) variants_.push_back(TVariantNode{oktmo, kpp, {}, {}});
    return variants_[it->second];
  }

  void Book(TVariantNode& v, const std::string& card, const std::string& rate, int month, const std::string& code,
            TQuarterClass kind, const std::string& amount, const std::string& discount) {
    // The map gives the person's place in Persons, which keeps the order of first appearance.
    const auto [pi, padded] = v.Index.emplace(card, v.Persons.size());
    if (padded) v.Persons.push_back(TPersonNode{card, {}});
    TPersonNode& p = v.Persons[pi->second];
    // The references to the person, rate and month stay good throughout, since each step appends
    // only to a list one level deeper.
    bool added = false;
    TRateNode& r = Find(
        p.Rates, [&](const TRateNode& n) { return n.Rate == rate; },
        [&] {
          return TRateNode{rate, {}};
        },
        added);
    TMonthNode& m = Find(
        r.Months, [&](const TMonthNode& n) { return n.Month == month; },
        [&] {
          return TMonthNode{month, {}};
        },
        added);
    // Cleared again because a new rate or month has already set it. From here it tells only
    // whether the code's cell is new.
    added = false;
    TCodeNode& c = Find(
        m.Codes, [&](const TCodeNode& n) { return n.Code == code; },
        [&] {
          return TCodeNode{code, {}};
        },
        added);
    switch (kind) {
      case TQuarterClass::Income:
        // A new cell takes the amount unchanged. Withheld tax, advances and deductions carry no
        // income code, so within a rate and month they share the cell with the empty code, and the
        // later kinds add to a sum that is still empty.
        Always(c.Sums.Income, amount, added);
        Always(c.Sums.Discount, discount, added);
        break;
      case TQuarterClass::Deduction: Always(c.Sums.Deduction, amount, added); break;
      case TQuarterClass::Withheld: Always(c.Sums.Withheld, amount, added); break;
      case TQuarterClass::Advance: Always(c.Sums.Advance, amount, added); break;
    }
  }

  // Works out one person's year at one rate, then adds it to the row of the variant and rate. The
  // limits on deductions and advance have to be applied per person, before the sums merge, or one
  // person's excess would reduce another's tax.
  void Section1(int e, const TPersonNode& p, const TRateNode& r) {
    std::string income, dividends, deductions, advance;
    for (const TMonthNode& m : r.Months)
      for (const TCodeNode& c : m.Codes) {
        income = NumStrAdd(income, c.Sums.Income);
        // Dividends are part of the income as well; this sum only shows them separately.
        if (c.Code == "1010") dividends = NumStrAdd(dividends, c.Sums.Income);
        deductions = NumStrAdd3(deductions, c.Sums.Discount, c.Sums.Deduction);
        advance = NumStrAdd(advance, c.Sums.Advance);
      }
    // Turns a sum that stayed empty, when there was no code 1010, into "0".
    dividends = NumStrAdd(dividends, "");
    if (NumStrIsNonZero(deductions)) {
      const std::string tn = r_.S.TNOf(p.Card), name = r_.S.FIOOf(p.Card);
      // Deductions are cut to the income so that the tax cannot fall below zero: income 1000 with
      // deductions 1400 counts 1000 and gives no tax. The message appears once per variant, so the
      // same person may be shown several times.
      if (NumStrCompare(income, deductions) < 0) {
        const std::string text = "\r(" + tn + ") \"" + name + "\"\r\r" + S("Доход МЕНЬШЕ Вычетов ("_cp) + income +
                                 " < " + deductions + ")!\r";
        Log(0, text);
        MsgTextOK(S("Сообщение"_cp), text, "Продолжить"_cp);
        deductions = income;
      } else {
        Log(0, "(" + tn + ") \"" + name + S("\" Доход="_cp) + income + S(" Вычет="_cp) + deductions + " K=\"" + p.Card +
                   "\"");
      }
    }
    const long double percent = TextToNum(r.Rate) / 100;
    // Income 1000 less deductions 400 at the rate 13 gives 600 * 0.13 = 78.
    std::string tax = NumToText(0, TextToNum(NumStrSub(income, deductions)) * percent);
    const std::string taxDividends = NumToText(0, TextToNum(dividends) * percent);
    // The advance counts only up to the person's tax: with a tax of 78 an advance of 100 is taken
    // as 78.
    if (NumStrCompare(tax, advance) < 0) advance = tax;
    // The rate is part of the key as text, so each spelling of a rate has a row of its own.
    const auto [it, added] = section1_.emplace(std::to_string(e) + '\0' + r.Rate, out_.Section1.size());
    if (added) {
      out_.Section1.push_back({e, r.Rate, income, dividends, deductions, tax, taxDividends, advance});
      return;
    }
    auto& row = out_.Section1[it->second];
    row.Income = NumStrAdd(row.Income, income);
    row.Dividends = NumStrAdd(row.Dividends, dividends);
    row.Deductions = NumStrAdd(row.Deductions, deductions);
    row.Tax = NumStrAdd(row.Tax, tax);
    row.TaxDividends = NumStrAdd(row.TaxDividends, taxDividends);
    row.Advance = NumStrAdd(row.Advance, advance);
  }

  // Adds one code cell to the row with the same variant, dates and remark; persons and rates are
  // not kept apart here.
  void Section2(int e, int month, const TCodeNode& c) {
    const std::string d1 = DateMonthLastYMD(r_.Year, month, "");
    std::string d2 = d1, d3 = d1, remark;
    if (c.Code == "2012") {
      remark = S("Отпускные"_cp);
    } else if (c.Code == "2300") {
      remark = S("Больничные"_cp);
    } else {
      // Every other code comes here, the empty one included, so withheld tax joins the month's
      // salary income in one row. For January the dates are 31 January, 1 February and 2 February;
      // the two codes above keep the month's last day in all three.
      remark = S("Зарплата"_cp);
      d2 = DateAddDaysYMD(d1, 1, "");
      d3 = DateAddDaysYMD(d2, 1, "");
    }
    const auto [it, added] = section2_.emplace(std::to_string(e) + '\0' + d1 + '\0' + d2 + '\0' + d3 + '\0' + remark,
                                               out_.Section2.size());
    if (added) {
      out_.Section2.push_back({e, d1, d2, d3, remark, c.Sums.Income, c.Sums.Withheld});
      return;
    }
    auto& row = out_.Section2[it->second];
    row.Income = NumStrAdd(row.Income, c.Sums.Income);
    row.Withheld = NumStrAdd(row.Withheld, c.Sums.Withheld);
  }
};

}  // namespace

bool OlderQuarterBuild(TOlderRun& run, soval::TQuarterResult& result) {
  const std::string title = S("Расчет сведений для 6-НДФЛ"_cp);
  Log(0, "   " + title + "...");
  // The old result goes first, so that a run ending early does not leave earlier rows behind.
  result.Clear();
  bool ok = false;
  if (run.Ndfl6Codes.empty()) {
    Log(0, S("    ОШИБКА! Нет начислений в справочнике!"_cp));
    MsgTextCancel(kError, S("\rОШИБКА!\rНет начислений в справочнике\rНачислений/Удержаний!\r"_cp), "Отмена"_cp);
  } else {
    TQuarterWalk walk(run, result);
    {
      // 12 also under a month limit
      TTaxWaitScope wait(run.Wait, title + "...", run.Form == "6-НДФЛ"_cp ? run.LastMonth : 12);
      // The figures are worked out below even when this fails or is cancelled, from the records
      // read so far; the result is still false.
      ok = walk.Months();
    }
    // a card module refusing the figures' month leaves no figures: false
    ok = walk.Figures() && ok;
  }
  // The rows are logged on failure too; without a code data set there has been no walk to add any.
  result.LogRows();
  Log(0, "   " + title + S(" завершен="_cp) + (ok ? S("Успешно"_cp) : S("НЕУДАЧНО"_cp)));
  return ok;
}

}  // namespace soval08
