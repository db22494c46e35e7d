#pragma once
// Method sets that several binding classes share: the builds of one module
// for successive years, and modules that answer the same exports. Each
// TDll<module> class is one of these under its module's name (TDllOf): a
// line of DllTable.h, or a class of its own where its build adds methods.

#include <cstdint>
#include <string>

#include "library/modules/bindings/DllBinding.h"
#include "library/modules/bindings/DllDataset.h"

// Employee payroll cards (Karsen08a, and the base of Karsen16a).
class TKarsenCards : public TDllCalls<TLordDll> {
 public:
  // Queries (key, default) -> text; the default when the card or the export is missing.
  std::string FindKOfTN(const std::string& tn, const std::string& def);
  std::string FindTNOfK(const std::string& k, const std::string& def);
  std::string FindFIOOfK(const std::string& k, const std::string& def);
  std::string FindParvisOfK(const std::string& k, const std::string& def);
  // The personnel link of the card, led by its separator; its last field is the personnel card key.
  std::string FindGBestorOfK(const std::string& k, const std::string& def);
  // All card keys of the month, each after a ",".
  std::string FindKList(const std::string& def);
  // Personnel numbers of a department, as ranges.
  std::string FindNumberListOfOtdel(const std::string& otdel, const std::string& def);
  // Personnel numbers of all cards, as ranges.
  std::string FindNumberList(const std::string& def);
  // A value of the card's additional parameter kdp.
  std::string FindValue_K_KDP(const std::string& k, const std::string& kdp, const std::string& def);
  // Debit and credit account of the code for the card; both taken over only on true.
  bool FindDebKred_K_NU(const std::string& k, const std::string& nu, std::string& deb, std::string& kred);
  // The dismissal date of the card, DD.MM.YYYY or empty.
  std::string FindUvolDMYOfK(const std::string& k, const std::string& def);
  // The card's tax deductions: code, pair separator, sum; items joined by the item separator.
  std::string FindDedListOf(const std::string& k, const std::string& pairSeparator, const std::string& itemSeparator,
                            const std::string& def);
  // The card's permanent accruals, one entry per row in each of the eight
  // lists (ПНН, НТК, ОПНК, ИПН, НСТП, ФРНЧ, ФРКЦ, ТРР). The lists are refilled
  // only when the module answers true with rows.
  bool FindNachDataset2Of(const std::string& k, StrList& l1, StrList& l2, StrList& l3, StrList& l4, StrList& l5,
                          StrList& l6, StrList& l7, StrList& l8);
  // The permanent deductions: six fields to l1..l6, the rest of each row to l7.
  bool FindUderDataset2Of(const std::string& k, StrList& l1, StrList& l2, StrList& l3, StrList& l4, StrList& l5,
                          StrList& l6, StrList& l7);
};

// Accrual and deduction code books (Tessar08a to Tessar12a, and the base of Tessar16a).
class TTessarBook : public TDllCalls<TLordDll> {
 public:
  std::string FindNameOfNU(const std::string& code, const std::string& def);
  std::string FindKOfNU(const std::string& code, const std::string& def);
  std::string FindNUOf(const std::string& key, const std::string& def);
  std::string FindNameOf(const std::string& key, const std::string& def);
  // НУД, НУС, НУСЪ, НУУ and НДФЛ of a code, taken over only on true.
  bool FindDataset1OfNU(const std::string& code, std::string& pro, std::string& red, std::string& join,
                        std::string& sum, std::string& tax);
  // The code book in choosing mode; the code goes in as the start and comes back chosen.
  bool ExecuteNU(std::string& code);
  // The income-tax rates in use, each followed by the separator.
  std::string Taxrates(const std::string& separator, const std::string& def);
  // The code book's data sets for the quarterly and annual tax reports; empty on failure.
  std::string QDatasetNDFL6();
  std::string QDatasetNDFL2();

 protected:
  // The data-set pattern without a Free: Calculate, Memory, Get.
  std::string CodeBookDataset(const char* calculate, const char* memory, const char* get);
};

// Payroll totals (Soval08a and Soval16a answer the same calculation and tax-data exports).
class TSovalTotals : public TDllCalls<TLordDll> {
 public:
  // The monthly calculation of the cards listed (joined by separator).
  std::int32_t CalculateOfKarsen(const std::string& separator, const std::string& list);
  // The pay slip of a person (card key, personnel number, code-list file); true
  // with the accepted sum in result.
  bool ViewKore(const std::string& t1, const std::string& t2, const std::string& t3, std::string& result);

  // Register data (1-NDFL).
  std::int32_t NDFL1CalculateOfQKBestor(const std::string& list);
  void NDFL1Free();
  std::string NDFL1QTaxOfKBestor(const std::string& person, const std::string& def);
  std::int32_t NDFL116Select();
  // Empties data, then fills it with the register text of the person and rate;
  // false (data empty) when the module gives no text.
  bool NDFL116Read(const std::string& person, const std::string& tax, Ndfl116Data& data);

  // Annual certificate data (2-NDFL).
  void NDFL215SetMonthMax(std::int32_t month);
  void NDFL215SetOKTMO(const std::string& text);
  void NDFL215SetKPP(const std::string& text);
  std::int32_t NDFL215Calculate(const StrList& persons);
  void NDFL215Free();
  std::int32_t NDFL215Select();
  bool NDFL215Tax(const std::string& person, std::string& text);
  // The person's rates; the list is refilled only when the module answers.
  bool NDFL215TaxList(const std::string& person, StrList& list);
  std::string NDFL215Text(const std::string& person, const std::string& tax);
  // Empties data, then fills it from NDFL215Text; false for an empty text.
  bool NDFL215Read(const std::string& person, const std::string& tax, Ndfl215Data& data);

  // Quarterly calculation data (6-NDFL): Calculate, Memory, Get, and Free after
  // every successful Calculate; empty on failure.
  std::string NDFL616Text();
  // Lets the user choose among the distinct (OKTMO, KPP) pairs of the two
  // lists; oktmo and kpp are replaced when the result is above 0.
  std::int32_t NDFL616Choice_to_OKTMO_KPP(const StrList& oktmos, const StrList& kpps, std::string& oktmo,
                                          std::string& kpp);
  static void NDFL616Parse(const std::string& text, Ndfl616Data& data) { ::NDFL616Parse(text, data); }
};

// Personnel card modules: queries of a person by card key (capacity kDllTextKiB each).
template <class Base>
class TPersonCards : public Base {
 public:
  std::string FindKOfTN(const std::string& tn, const std::string& def) { return Ask("FindKOfTN", tn, def); }
  std::string FindTNOfK(const std::string& k, const std::string& def) { return Ask("FindTNOfK", k, def); }
  std::string FindNameOfK(const std::string& k, const std::string& def) { return Ask("FindNameOfK", k, def); }
  std::string FindName1OfK(const std::string& k, const std::string& def) { return Ask("FindName1OfK", k, def); }
  std::string FindName2OfK(const std::string& k, const std::string& def) { return Ask("FindName2OfK", k, def); }
  std::string FindBornYMDOfK(const std::string& k, const std::string& def) { return Ask("FindBornYMDOfK", k, def); }
  // Modules without this export leave the default (an empty taxpayer number).
  std::string FindINNOfK(const std::string& k, const std::string& def) { return Ask("FindINNOfK", k, def); }
  std::string FindPFNOfK(const std::string& k, const std::string& def) { return Ask("FindPFNOfK", k, def); }
  std::string FindJobOfK(const std::string& k, const std::string& def) { return Ask("FindJobOfK", k, def); }
  // Any field of the person's card.
  std::string FindValueOfKField(const std::string& k, const std::string& field, const std::string& def) {
    return this->Query2("FindValueOfKField", k, field, def, kDllTextKiB);
  }
  // The disability records of the year: number, date, group, first day to
  // l1..l4 and the rest of each record (the last day) to l5. The lists are
  // refilled only when the module answers true with a text.
  bool FindInvalidDataset1OfKYear(const std::string& k, const std::string& year, StrList& l1, StrList& l2, StrList& l3,
                                  StrList& l4, StrList& l5) {
    std::string text;
    if (!this->FindTextsOut("FindInvalidDataset1OfKYear", k, year, TQzDll::TOut{text, 16384})) return false;
    if (text.empty()) return true;
    auto columns = DatasetColumns(text, 4, true);
    l1 = std::move(columns[0]);
    l2 = std::move(columns[1]);
    l3 = std::move(columns[2]);
    l4 = std::move(columns[3]);
    l5 = std::move(columns[4]);
    return true;
  }

 private:
  std::string Ask(const char* name, const std::string& key, const std::string& def) {
    return this->Query(name, key, def, kDllTextKiB);
  }
};

// Timesheet modules that show a person's timesheet for a benefit period and
// hand back the value the user took (Gendo08a over every timesheet, Rindo08a
// over one): the flag byte becomes 1 when a value was taken; the text, preset
// with the caller's value, is taken back on true.
template <class Base>
class TTimesheetShow : public Base {
 public:
  bool ShowTableBrenik(const std::string& t1, const std::string& t2, std::uint8_t& flag, std::string& text,
                       std::int32_t maxLen = kDllText) {
    return Show("ShowTableBrenik", t1, t2, flag, text, maxLen);
  }
  bool ShowTableLumev(const std::string& t1, const std::string& t2, std::uint8_t& flag, std::string& text,
                      std::int32_t maxLen = kDllText) {
    return Show("ShowTableLumev", t1, t2, flag, text, maxLen);
  }
  bool ShowTableSred(const std::string& t1, const std::string& t2, std::uint8_t& flag, std::string& text,
                     std::int32_t maxLen = kDllText) {
    return Show("ShowTableSred", t1, t2, flag, text, maxLen);
  }

 private:
  // The flag goes by address: a pointer does not fit the 32-bit integer argument.
  bool Show(const char* name, std::string t1, std::string t2, std::uint8_t& flag, std::string& text,
            std::int32_t maxLen) {
    TDllResult buf(text, maxLen);
    std::int32_t r = 0;
    if (!this->CallExport(name, r, t1.data(), t2.data(), &flag, buf.Data(), buf.Len())) return false;
    if (!AsBool(r)) return false;
    text = buf.Text();
    return true;
  }
};

// Vacation-pay and sick-leave modules that tell the payment date and the tax
// date of a document (Lumev10a, Brenik16a).
class TLeaveDocuments : public TDllCalls<TLordDll> {
 public:
  // Both dates (YYYYMMDD) of the document; false and both empty when the
  // module, the export or the document is missing.
  bool FindK_to_YMDnach_YMDuder(const std::string& key, std::string& paid, std::string& taxed);
};

// The fund-contribution builds that the stand-alone contributions program
// runs (Tiral10a to Tiral17a): newer folder set-up, the year as a text.
class TTiralCards : public TDllNewerFolders<TDllCalls<TQzDllFrm>> {
 public:
  void PrnPathSet(const std::string& text);
  // These builds take the working year as a text (padded to four digits by the module).
  void YearSet(const std::string& year);
  void YearSet(std::int32_t) = delete;
  std::int32_t Execute();
};

// Older personnel card modules (Dramin07a, Dramin08a): older set-up and the card queries.
class TOlderPersonnel : public TPersonCards<TDllOlderSetUp<TDllCalls<TQzDllFrm>>> {
 public:
  // The card file in choosing mode: the start key as its own text, the chosen
  // card's selector into chosen (taken over only on true).
  bool ExecuteCard(const std::string& start, std::string& chosen);
  // The five lists emptied before the module is asked, so an empty answer
  // or a module that is not there leaves none of the caller's old rows.
  bool FindInvalidDataset1OfKYear(const std::string& k, const std::string& year, StrList& l1, StrList& l2, StrList& l3,
                                  StrList& l4, StrList& l5) {
    for (StrList* l : {&l1, &l2, &l3, &l4, &l5}) l->clear();
    return TPersonCards::FindInvalidDataset1OfKYear(k, year, l1, l2, l3, l4, l5);
  }
};

// Code-list modules bound on TQzDllFrm with the older set-up (the tariff
// codes Mirel14a and Mirel16a, the rates Drovan16a, Vilta10a).
using TTarloModule = TDllTarloCodes<TDllOlderSetUp<TDllCalls<TQzDllFrm>>>;
