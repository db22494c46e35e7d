/*
 * Supplies fixtures for certificate tests: lookup tables held in memory, a filled report, a
 * person's card, a rate section, and the real reference module run over copied files. Books and
 * RealBooks both offer the TP050Books interface, so a card can be made over either. A test makes
 * the books first, then a card over them with PersonCard, then sections on that card with
 * SectionWith.
 */
#pragma once
// Small books for the certificate's tests: the rates, a few income codes
// with their rate letters and deduction codes with their kind letters.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "library/modules/bindings/DllQzBs10a.h"
#include "modules/Gorva218a/I050Use.h"
#include "modules/Gorva218a/P050Books.h"
#include "modules/Gorva218a/P050Card.h"
#include "platform/codepage.h"
#include "platform/tests/temp_dir.h"
#include "platform/ui/headless.h"

namespace p050_test {

// The maps are public and can be changed, so a test may add or remove codes before a lookup. A
// code missing from a map gives an empty string, not an error.
class Books : public TP050Books {
 public:
  std::map<std::string, std::string> incomeRates = {{"2000", std::string("ПНБ"_cp)}, {"1010", std::string("ДЫ"_cp)}};
  std::map<std::string, std::string> deductionKinds = {{"104", std::string("С"_cp)}, {"105", std::string("С"_cp)},
                                                       {"311", std::string("И"_cp)}, {"320", std::string("Ц"_cp)},
                                                       {"501", std::string("а"_cp)}, {"601", ""}};
  // The key is a letter here, not a code. Three letters share the value 13, so a value does not
  // lead back to one letter.
  std::map<std::string, std::string> rates = {{std::string("П"_cp), "13"},
                                              {std::string("Ц"_cp), "9"},
                                              {std::string("Н"_cp), "13"},
                                              {std::string("Ы"_cp), "15"},
                                              {std::string("Д"_cp), "13"}};
  std::string IncomeRates(const std::string& c) override { return At(incomeRates, c); }
  std::string IncomeKinds(const std::string&) override { return {}; }
  std::string DeductionKinds(const std::string& c) override { return At(deductionKinds, c); }
  // The code is ignored, so known and unknown deductions get the same letter.
  std::string DeductionRates(const std::string&) override { return std::string("П"_cp); }
  std::string IncomeName(const std::string& c) override { return incomeRates.count(c) ? "income " + c : ""; }
  std::string DeductionName(const std::string& c) override { return deductionKinds.count(c) ? "deduction " + c : ""; }
  std::string RateName(const std::string& l) override { return At(rates, l); }
  // A known letter with the rate 9 gives "note 9"; the count check keeps an unknown one from
  // giving the bare prefix.
  std::string RateRemark(const std::string& l) override { return rates.count(l) ? "note " + At(rates, l) : ""; }

 private:
  static std::string At(const std::map<std::string, std::string>& m, const std::string& k) {
    const auto at = m.find(k);
    return at == m.end() ? std::string() : at->second;
  }
};

// A legal entity's report of 2019 signed by its head.
inline void LegalEntity(TI050Use& p) {
  p.Year = 2019;
  p.FnsK = "7707";
  p.Sign = 1;
  p.PayerType = 0;
  p.FirmName = S("ООО \"Ромашка\""_cp);
  p.Inn = "7707083893";
  p.Kpp = "770701001";
  p.Tel = "4951234567";
  p.Oktmo = "45382000";
  p.Signatory = "1";
  p.Head = {S("ПЕТРОВ"_cp), S("ПЁТР"_cp), S("ПЕТРОВИЧ"_cp)};
}

// A person's certificate that passes the card's checks, without sections.
inline std::unique_ptr<TP050Card> PersonCard(TP050Books& books, const std::string& key = "1",
                                             std::string_view surname = "ИВАНОВ"_cp) {
  auto c = std::make_unique<TP050Card>(books);
  // The key doubles as the number, so cards made with different keys differ in both.
  c->RecordKey = key;
  c->Number = key;
  c->Surname = S(surname);
  c->Name = S("ИВАН"_cp);
  c->Patronymic = S("ИВАНОВИЧ"_cp);
  c->Inn = "500100732259";
  c->Status = "1";
  c->Correction = "00";
  c->Born = "31.12.1980";
  c->DocCode = "21";
  c->DocNumber = "45 06 123456";
  c->Citizen = "643";
  return c;
}

// A rate section with its lines, the sums and taxes taken from their
// calculated twins.
inline TP050Section& SectionWith(TP050Card& c, std::string_view rate, const std::vector<TP050Line>& lines) {
  TP050Section& s = c.SectionNew();
  s.Rate = S(rate);
  s.RateShow();
  for (const TP050Line& l : lines) s.LineAdd(l);
  // The sums are taken after the last line is added, so that the calculated values cover all the
  // lines.
  for (TP050Sum sum : {kP050SumFull, kP050SumStd, kP050SumSocial, kP050SumHouse, kP050SumOther, kP050SumTaxable})
    s.SumTake(sum);
  s.TaxTake(kP050TaxCount);
  s.TaxTake(kP050TaxWithheld);
  s.TaxTake(kP050TaxTransferred);
  return s;
}

// The reference module's stand-in over a copy of the installed books, raised.
class RealBooks {
 public:
  explicit RealBooks(int year) {
    std::filesystem::copy(std::string(QZ_STAGE_DIR) + "/System", dir_ / "System",
                          std::filesystem::copy_options::recursive);
    dll_.Candidates = {QZ_QZBS10A};
    // Each step needs the one before it: a library that does not load is given no path and is not
    // raised, and Ok() then returns false.
    loaded_ = dll_.Load();
    if (loaded_) {
      dll_.PathSystemSet(dir_ / "System/");
      raised_ = dll_.Alarm() != 0;
    }
    // The books are made even when the module was not raised, with a null module, so Books() has
    // an object to return.
    books_.emplace(raised_ ? &dll_ : nullptr, year);
  }
  ~RealBooks() {
    // The books hold a pointer to dll_, so they go first; then the module is retreated and
    // unloaded, the reverse of the constructor.
    books_.reset();
    if (raised_) dll_.Retreat();
    if (loaded_) dll_.Unload();
  }
  bool Ok() const { return raised_; }
  TDllQzBs10a& Dll() { return dll_; }
  TP050Books& Books() { return *books_; }

 private:
  // Declared first and so destroyed last: the copied files outlive the module that reads them.
  qztest::TempDir dir_;
  plat::ui::HeadlessScope ui_;
  TDllQzBs10a dll_;
  bool loaded_ = false, raised_ = false;
  std::optional<TP050QzBsBooks> books_;
};

}  // namespace p050_test
