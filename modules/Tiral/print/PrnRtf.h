#pragma once
// The contribution builds' report writer: the accrual table ("Ulmar_Qz.rtf"),
// the accident-insurance table ("TrFss.rtf") and the pieces of the
// contribution card that the summary card ("Ulmar.rtf") and the person's
// card ("KartL.rtf") are made of. Every routine appends one fixed piece to
// the caller's open document with one WriteStr and keeps no state: the
// file's error state is the whole error handling (after a short write every
// later piece is skipped; the caller checks the file once after the end
// piece). The writer formats and adds nothing: texts arrive ready, code
// page 1251, and pass RtfEscape (and StrTrim where a piece trims) on their
// way in.
//
// Builds differ only by what they hand over: the values read from their
// own records (TPrnValues), the grid's label set (TCardLabels) and, on a
// person's card, the person block with its two sources (the personnel
// module and the rates).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "library/modules/bindings/DllDataset.h"
#include "modules/common/formats/SocProf.h"

class TQzFile;

namespace tiral {

class TYearParameters;
struct TTiralItem;

// ---- Card print matrix ----
// 32 rows of 12 months; row r, month m (1..12) at 12 × r + m − 1. Even rows
// hold a month's amount, the odd row after it the amount from January.
inline constexpr int kPrintRows = 32;
inline constexpr std::size_t kPrintCells = std::size_t(kPrintRows) * kMonths;
using CardPrintMatrix = std::array<std::string, kPrintCells>;
constexpr std::size_t PrintCell(int row, int month) { return std::size_t(kMonths * row + month - 1); }

// ---- What a build hands the writer ----
// The values the pieces read from the build's records, untrimmed: the
// pieces trim them.
struct TPrnValues {
  std::string Year;          // the working year (ГОД): the card title
  std::string OrgName;       // ПРД
  std::string OrgInn;        // ИНН
  std::string OrgKpp;        // КПП
  std::string Accountant;    // БХГ: the card footer
  std::string RateAccident;  // ФСС: the accident table's title
};
// The year parameters' fields and the working year as the writer wants them.
TPrnValues PrnValuesOf(const TYearParameters& parameters, std::string_view workingYear);

// The grid labels in which the two laws' cards differ, as RTF text (code
// page 1251, with "\~" for a non-breaking space and "\_" for a
// non-breaking hyphen).
struct TCardLabels {
  std::string_view Payments;               // rows 0-1
  std::string_view ExemptGroup;            // the group of rows 2-9
  std::array<std::string_view, 4> Exempt;  // the pairs 2-3, 4-5, 6-7, 8-9
  std::string_view OverLimit;              // rows 10-11
};
extern const TCardLabels kCardLabels212;  // the insurance-contributions law (2010 to 2016 builds)
extern const TCardLabels kCardLabelsNk;   // the tax code (2017 and 2018 builds)

// ---- Accrual table ----
inline constexpr int kAccrualValues = 14;
using TAccrualValues = std::array<std::string, kAccrualValues>;

// Prolog, title, the head block (organisation and budget trimmed, the
// department not), the two header rows and the data rows' properties.
void PrnAccrualBegin(TQzFile& f, const TPrnValues& values, std::string_view month, std::string_view budget,
                     std::string_view department);
// The 2018 build's: the department and budget lines as the window shows
// them, without captions (the department not trimmed, the budget trimmed).
void PrnAccrualBegin2018(TQzFile& f, const TPrnValues& values, std::string_view month, std::string_view budget,
                         std::string_view department);
// One data row: the caption, then columns 2 to 15; nothing trimmed.
void PrnAccrualRow(TQzFile& f, std::string_view caption, const TAccrualValues& columns);
// An empty 4 pt paragraph and the document's closing brace.
void PrnAccrualEnd(TQzFile& f);

// ---- Accident-insurance table ----
inline constexpr int kTravmAmounts = 16;
using TTravmAmounts = std::array<std::string, kTravmAmounts>;

// Prolog with the title in the information group, the title block, the two
// header rows and the data rows' properties; every text trimmed.
void PrnTravmBegin(TQzFile& f, const TPrnValues& values, std::string_view month1, std::string_view month2,
                   std::string_view month3, std::string_view budget);
// The 2018 build's: instead of the budget line, the department text, a
// blank and the budget text, trimmed as a whole, bold, underlined, 12 pt.
void PrnTravmBegin2018(TQzFile& f, const TPrnValues& values, std::string_view month1, std::string_view month2,
                       std::string_view month3, std::string_view budget, std::string_view department);
// One data row: columns 1 and 2, then columns 3 to 18; every text trimmed.
void PrnTravmRow(TQzFile& f, std::string_view tabNumber, std::string_view rate, std::string_view percent,
                 std::string_view name, const TTravmAmounts& amounts);
// An empty centred paragraph and the closing brace.
void PrnTravmEnd(TQzFile& f);

// ---- Card pieces ----
void PrnCardBegin(TQzFile& f);
void PrnCardTitle(TQzFile& f, const TPrnValues& values);
// The monthly grid of 34 rows, the twelve cells of a row trimmed; the
// matrix is the writer's own copy.
void PrnCardMonths(TQzFile& f, const TCardLabels& labels, CardPrintMatrix matrix);
void PrnCardFooter(TQzFile& f, const TPrnValues& values);
void PrnCardEnd(TQzFile& f);

// The figures of a card head's rate box: from a rate source as found
// (raw, untrimmed), into CardHeadTable as RTF.
struct TCardRates {
  std::string Insurance;    // ОПС, СЧ
  std::string Funded;       // ОПС, НЧ
  std::string Medical;      // ОМС, ФФОМС
  std::string Social;       // ФСС
  std::string Territorial;  // ОМС, ТФОМС (the 2010 to 2014 builds' year parameter)
};

// The seven-row table of a card's head: column A (its RTF, paragraphs and
// all, the cell's end not included) merged over the rows, the rate box on
// its right with the rates bold ("Доп." stays empty);
// minHeight 0 writes no minimum row height.
std::string CardHeadTable(std::string_view columnA, const TCardRates& rates, int minHeight);

// The summary card's head: the payer, the department or "Вся организация",
// the budget, and the rate box (empty but where the 2010 to 2014 builds
// give their medical year parameters); then an empty 6 pt paragraph.
void PrnCardSummaryHead(TQzFile& f, const TPrnValues& values, std::string_view department, std::string_view budget,
                        const TCardRates& rates = {});
// The 2018 build's: the department and budget texts as the window shows
// them, each trimmed and bold.
void PrnCardSummaryHead2018(TQzFile& f, const TPrnValues& values, std::string_view department, std::string_view budget);

// The summary card: prolog, title, summary head, grid, footer, end.
void PrnSummaryCard(TQzFile& f, const TPrnValues& values, const TCardLabels& labels, CardPrintMatrix matrix,
                    std::string_view department, std::string_view budget, const TCardRates& headRates = {});
// The 2018 build's call, with its head; the flag and the month are not used.
void PrnSummaryCard2018(TQzFile& f, const TPrnValues& values, const TCardLabels& labels, CardPrintMatrix matrix,
                        bool hasData, std::string_view department, std::string_view budget, std::int32_t month);

// ---- Person block ----

// The personnel module as the person block asks it: the queries that
// Dramin16a and the older personnel modules both answer, each given the
// person key and a default (the block gives an empty one). A build wraps
// its clone's binding in TCardPersonnelOf.
class TCardPersonnel {
 public:
  virtual ~TCardPersonnel() = default;
  virtual std::string FindNameOfK(const std::string& k, const std::string& def) = 0;
  virtual std::string FindName1OfK(const std::string& k, const std::string& def) = 0;
  virtual std::string FindName2OfK(const std::string& k, const std::string& def) = 0;
  virtual std::string FindPFNOfK(const std::string& k, const std::string& def) = 0;
  virtual std::string FindINNOfK(const std::string& k, const std::string& def) = 0;
  virtual std::string FindValueOfKField(const std::string& k, const std::string& field, const std::string& def) = 0;
  virtual std::string FindBornYMDOfK(const std::string& k, const std::string& def) = 0;
  // The certificates touching the year: number, issue date, group, first
  // day, last day; false when the module cannot answer.
  virtual bool FindInvalidDataset1OfKYear(const std::string& k, const std::string& year, StrList& l1, StrList& l2,
                                          StrList& l3, StrList& l4, StrList& l5) = 0;
};

// A personnel binding (TDllDramin16a, TDllDramin08a) as the block's source;
// the binding outlives it. Given as a pointer, a missing or unloaded
// binding answers every query with its default.
template <class TBinding>
class TCardPersonnelOf final : public TCardPersonnel {
 public:
  explicit TCardPersonnelOf(TBinding& binding) : b_(&binding) {}
  explicit TCardPersonnelOf(TBinding* binding) : b_(binding && !binding->Unloaded() ? binding : nullptr) {}
  std::string FindNameOfK(const std::string& k, const std::string& def) override {
    return b_ ? b_->FindNameOfK(k, def) : def;
  }
  std::string FindName1OfK(const std::string& k, const std::string& def) override {
    return b_ ? b_->FindName1OfK(k, def) : def;
  }
  std::string FindName2OfK(const std::string& k, const std::string& def) override {
    return b_ ? b_->FindName2OfK(k, def) : def;
  }
  std::string FindPFNOfK(const std::string& k, const std::string& def) override {
    return b_ ? b_->FindPFNOfK(k, def) : def;
  }
  std::string FindINNOfK(const std::string& k, const std::string& def) override {
    return b_ ? b_->FindINNOfK(k, def) : def;
  }
  std::string FindValueOfKField(const std::string& k, const std::string& field, const std::string& def) override {
    return b_ ? b_->FindValueOfKField(k, field, def) : def;
  }
  std::string FindBornYMDOfK(const std::string& k, const std::string& def) override {
    return b_ ? b_->FindBornYMDOfK(k, def) : def;
  }
  bool FindInvalidDataset1OfKYear(const std::string& k, const std::string& year, StrList& l1, StrList& l2, StrList& l3,
                                  StrList& l4, StrList& l5) override {
    return b_ && b_->FindInvalidDataset1OfKYear(k, year, l1, l2, l3, l4, l5);
  }

 private:
  TBinding* b_;
};

// The rate box's figures of a tariff code on the rate date (YYYYMMDD); the
// year of birth serves the scales with birth-year bands. A figure no rate
// row gives stays empty.
using TCardRateSource =
    std::function<TCardRates(std::string_view tariff, std::string_view date, std::string_view birthYear)>;
// The 2016 and 2017 builds: FindRate of TaxPFRF, TaxFOMS and TaxFSS for the
// base "1000", the tariff code itself as the row code; no funded part. The
// clone outlives the source.
TCardRateSource CardRatesOfTables(const TTiralItem& c);

// The person block of the 2015 to 2017 builds: the payer, the person's
// data, disability and tariff code in column A, the rates in the box, then
// an empty 6 pt paragraph. The year of birth, then the rates, then the
// person's data are asked; what cannot be had prints empty.
// The 2010 to 2014 builds' block leaves the tariff code out of column A and
// lets its rows take their content's height.
// The 2018 build's block: the blanks around the labels of the numbers' line
// belong to the labels, not to the underlined values.
struct TPersonLayout {
  bool TariffShown = true;
  int MinHeight = 227;  // twips; 0: none
  bool LabelBlanks = false;
};
inline constexpr TPersonLayout kPersonLayoutOlder{.TariffShown = false, .MinHeight = 0};
inline constexpr TPersonLayout kPersonLayout2018{.LabelBlanks = true};
void PrnCardPerson(TQzFile& f, const TPrnValues& values, TCardPersonnel& personnel, const TCardRateSource& rates,
                   std::string_view personKey, std::string_view tariff, const TPersonLayout& layout = {});
// The 2018 build's: " ИНН ", " Гражданство (страна) " and " Дата рождения "
// are captions with their blanks, so no blank is underlined with a value;
// the last two texts are not used.
void PrnCardPerson2018(TQzFile& f, const TPrnValues& values, TCardPersonnel& personnel, const TCardRateSource& rates,
                       std::string_view personKey, std::string_view tariff, std::string_view, std::string_view);

// What a build writes between the title and the grid of a person's card.
using TPersonBlock = std::function<void(TQzFile& f, std::string_view personKey, std::string_view tariff)>;
// PrnCardPerson over the two sources, which outlive the block.
TPersonBlock CardPersonBlock(const TPrnValues& values, TCardPersonnel& personnel, TCardRateSource rates,
                             TPersonLayout layout = {});
// PrnCardPerson2018 over the two sources.
TPersonBlock CardPersonBlock2018(const TPrnValues& values, TCardPersonnel& personnel, TCardRateSource rates);

// A person's card: prolog; with data the title, the person block, the grid
// and the footer; the end.
void PrnPersonCard(TQzFile& f, const TPrnValues& values, const TCardLabels& labels, CardPrintMatrix matrix,
                   bool hasData, const TPersonBlock& person, std::string_view personKey, std::string_view tariff);
// The 2018 build's call: its tab number, full name and month are not used.
void PrnPersonCard(TQzFile& f, const TPrnValues& values, const TCardLabels& labels, CardPrintMatrix matrix,
                   bool hasData, const TPersonBlock& person, std::string_view personKey, std::string_view tabNumber,
                   std::string_view fullName, std::string_view tariff, std::string_view month);

}  // namespace tiral
