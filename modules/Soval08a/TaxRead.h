#pragma once
// The reading of a year's totals files for this build's income-tax data
// sets: per month the departments and the card module, per record the
// person (КОД, else the tab number's key; the personnel card the last field
// of the card's link), the requested check and the department's OKTMO and
// KPP; a data set's own part books the line. Codes are classed by their
// fixed prefixes (this build's code book has no tax-code data set).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "modules/Soval/TaxData.h"

class TFormWait;

namespace soval08 {

class TOlderTaxServices : public soval::TTaxServices {
 public:
  virtual std::string FIOOf(const std::string& k) = 0;
  virtual std::string TNOf(const std::string& k) = 0;
};

// One record of a totals file, trimmed.
struct TOlderLine {
  std::string Kod, Tnm, Fio, Nuk, Nach, Naz, Sum, Kskd, Sskd, Rskd, Kvych, Svych, PrVych, Kved, Otd;
};

enum class TOlderClass { None, Income, Withheld, Advance, Deduction };

// The class of a line by НАЧ; the rate of the withheld tax or the advance
// ("82" 13, "83" 9, "93" 30, "95" 35, "5" and those alike).
TOlderClass OlderLineClass(const TOlderLine& l, std::string& rate);

struct TOlderRun {
  TOlderTaxServices& S;
  std::string PathData;  // with its separator
  std::string Stem;      // "Soval"
  int Year = 0;
  int LastMonth = 12;
  bool Departments = true;  // the older 2-NDFL reads none
  std::string Ndfl6Codes;   // the code book's 6-NDFL data set ("\r\tkey\tcode\tНУД\tНДФЛ")
  std::string Ndfl2Codes;  // the code book's 2-NDFL data set ("\r\tkey\tcode\tНУД\tНУС\tНУСЪ\tНУУ\tНДФЛ")
  std::string Form;        // "1-НДФЛ", in the log and the progress window
  TFormWait* Wait = nullptr;
};

// The booking of a counted line under its personnel card and department;
// false stops the reading (its message shown).
using TOlderBook = std::function<bool(const TOlderLine& l, int month, const std::string& card, const std::string& oktmo,
                                      const std::string& kpp)>;

// Months 1 to the run's last; false after a file error or a stop.
bool OlderYearRead(TOlderRun& run, const std::function<bool(const std::string&)>& requested, const TOlderBook& book);

// Message 3: a code the code book does not know; stops the reading.
void OlderUnknownCode(const TOlderRun& run, int month, const TOlderLine& l);

// The register of the year for the store's requested cards.
bool OlderRegisterBuild(TOlderRun& run, soval::TRegisterStore& store);

// The annual data of months 1 to the store's last for its requested cards
// (everybody when the list is empty): codes by the key through the code
// book's data set, or one by one when it is empty.
bool OlderAnnualBuild(TOlderRun& run, soval::TAnnualStore& store);

// The quarterly data of months 1 to the run's last for everybody, summed
// into the result; false on a failed month, "Отменить" or a card module
// refusing the figures' month.
bool OlderQuarterBuild(TOlderRun& run, soval::TQuarterResult& result);

// The older annual certificate data, keyed by the card alone: income rows
// by month, deductions by code, one withheld row per rate for the year.
class TOlderAnnualStore {
 public:
  soval::TTaxTexts Requested;

  void Clear();
  // Every non-empty piece between the separators is a card.
  void Request(const std::string& separator, const std::string& list);
  bool IsRequested(const std::string& card) const;

  void BookIncome(const std::string& card, int month, const std::string& rate, const std::string& code,
                  const std::string& discountCode, const std::string& sum, const std::string& discount);
  void BookDeduction(const std::string& card, const std::string& code, const std::string& amount);
  void BookTax(const std::string& card, const std::string& rate, const std::string& sum);

  // "\r" before each distinct non-empty rate; empty when there is none.
  std::string RatesText(const std::string& card) const;
  // "\r", then a line per row of the rate ended by "\r": "1" (six fields),
  // "2" (three), "4" (seven).
  std::string PersonText(const std::string& card, const std::string& rate) const;

 private:
  struct TRow {
    int Kind = 1, Month = 0;
    std::string Card, Rate, Code, DiscountCode, A, B;
  };
  std::vector<TRow> rows_;
  std::map<std::string, std::size_t> index_;
  std::map<std::string, std::vector<std::size_t>> byCard_;
  TRow& RowOf(const TRow& key);
};

// The older annual data of months 1 to 12 for the store's requested cards.
bool OlderFormBuild(TOlderRun& run, TOlderAnnualStore& store);

}  // namespace soval08
