/*
 * Moves a certificate between its record and the card, and fills a card from imported data.
 * CardLoad reads the person and then each rate section under its numbered prefix; CardStore writes
 * the same codes back, so the two must change together. CardQuiet takes the person from the
 * import's source record and the sections from the job's Sections, which the import must have
 * filled before. Where CardLoad reads stored totals and taxes, CardQuiet has the section work them
 * out and then lays the imported tax figures over them.
 */
#include "modules/Gorva218a/P050Card.h"

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Gorva218a/P050Use.h"
#include "modules/common/reports/ReportRecord.h"
#include "platform/codepage.h"

namespace {

using namespace p050;

// The order is that of a line's fields: CardLoad takes row[0] to row[4] by it and CardStore builds
// its rows by it, so a change here must be made in both.
constexpr std::array<std::string_view, 5> kLineCodes = {kLineMonth, kLineIncomeCode, kLineIncome, kLineDeductionCode,
                                                        kLineDeduction};
// A code's place here is its index in a section's Sums, and in the next table its index in Taxes;
// reordering either would put amounts under the wrong codes.
constexpr std::array<std::string_view, 6> kSumCodes = {kIncome, kStandard, kSocial, kProperty, kOther, kTaxable};
constexpr std::array<std::string_view, 6> kTaxCodes = {kTaxComputed,    kTaxAdvance, kTaxWithheld,
                                                       kTaxTransferred, kTaxExcess,  kTaxNotWithheld};

std::string Get(TQzBFieldList& r, std::string_view code, std::string_view def = {}) { return r.FieldGet(code, def); }
// Values are trimmed on the way into the record, while Get hands them out as stored.
void Put(TQzBFieldList& r, std::string_view code, const std::string& value) { r.FieldSet(code, StrTrim(value)); }

// The codes of a section behind its prefix.
std::vector<std::string> Codes(int section, std::span<const std::string_view> codes) {
  std::vector<std::string> out;
  for (std::string_view c : codes) out.push_back(Section(section, c));
  return out;
}
// The views point into the strings of codes, so that vector must outlive them; callers keep it in
// a named local.
std::vector<std::string_view> Views(const std::vector<std::string>& codes) {
  return std::vector<std::string_view>(codes.begin(), codes.end());
}

// A code may occur many times in a record, as the line codes do once per row, hence the loop until
// none is found.
void DeleteAll(TQzBFieldList& r, std::string_view code) {
  while (r.FieldFind(code)) r.FieldDelete();
}

// Letters of earlier versions: "д" non-resident dividends, "п" non-resident.
std::string RateLetterRead(const std::string& stored) {
  // Other letters pass unchanged. CardStore writes the letter the card holds, so an old one is
  // replaced when the record is next stored.
  if (stored == "д"_cp) return std::string("Ы"_cp);
  if (stored == "п"_cp) return std::string("Н"_cp);
  return stored;
}

// The number, names and INN; the addresses and the foreign INN.
void PersonRead(TQzBFieldList& r, TP050Card& c) {
  c.Number = Get(r, kNumber);
  c.TabNumber = Get(r, kTabNumber);
  c.Surname = Get(r, kSurname);
  c.Name = Get(r, kName);
  c.Patronymic = Get(r, kPatronymic);
  c.Inn = Get(r, kInn);
}
void AddressRead(TQzBFieldList& r, TP050Card& c) {
  for (std::size_t i = 0; i < c.Address.size(); ++i) c.Address[i] = Get(r, kAddress[i]);
  c.Residence = Get(r, kResidence);
  c.AddressAbroad = Get(r, kAddressAbroad);
  c.InnAbroad = Get(r, kInnAbroad);
}

}  // namespace

// ---- The card ----

TP050Section& TP050Card::SectionNew() {
  // The sections are held by pointer, so the returned reference stays good while more are added,
  // until that section is deleted.
  Sections.push_back(std::make_unique<TP050Section>(Books));
  Sections.back()->SignSet(Sign);
  return *Sections.back();
}

void TP050Card::SectionDelete(std::size_t index) {
  // An index past the end is ignored; the sections behind a deleted one move down by one.
  if (index < Sections.size()) Sections.erase(Sections.begin() + std::ptrdiff_t(index));
}

// Trimming from the inside out keeps a missing part from leaving a double space: "A", "" and "B"
// give "A B", and a surname alone has no trailing space.
std::string TP050Card::FullName() const { return StrTrim(Surname + " " + StrTrim(Name + " " + StrTrim(Patronymic))); }

std::string P050BornShown(const std::string& stored) {
  TQzDate d;
  if (d.SetTextYMD(stored)) return d.TextDMY();
  // The length must be ruled out before the cuts below, as substr throws when it starts past the
  // end. An impossible date such as "19800231" goes on and becomes "31.02.1980".
  if (d.ErrorBits & TQzDate::kBadLength) return {};
  return stored.substr(6, 2) + "." + stored.substr(4, 2) + "." + stored.substr(0, 4);
}

std::string P050BornStored(const std::string& shown) {
  // The cuts below count from the first character, so outer spaces must go first; "31.02.1980"
  // then gives back "19800231".
  const std::string t = StrTrim(shown);
  TQzDate d;
  if (d.SetTextDMY(t)) return d.TextYMD();
  if (d.ErrorBits & TQzDate::kBadLength) return {};
  return t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2);
}

// ---- The job's sections of an import ----

int TP050Job::SectionAdd() {
  Sections.emplace_back();
  return int(Sections.size()) - 1;
}

void TP050Job::SectionFree(int index) {
  // The item is blanked and not erased, so indexes given out by SectionAdd stay valid; CardQuiet
  // skips it for its empty rate.
  if (index >= 0 && index < int(Sections.size())) Sections[std::size_t(index)] = TP050JobArrayItem{};
}

void TP050Job::SectionsClear() {
  for (int i = 0; i < int(Sections.size()); ++i) SectionFree(i);
  Sections.clear();
}

// ---- Record and card ----

void TP050Job::RecordNew(TQzBFieldList& record) {
  record.FieldSet(kStatus, "1");
  record.FieldSet(kCitizenship, "643");
}

void TP050Job::CardLoad(TQzBFieldList& r, TP050Card& c) {
  c.RecordKey = Get(r, kQzFieldCode);
  PersonRead(r, c);
  // A record without a sign takes the report's and raises no notice. One outside 1 to 4 becomes 0,
  // which the comparison below then treats as a mismatch.
  c.Sign = TextToInt(Get(r, kSign, IntToText(ReportSign)));
  if (c.Sign < 1 || c.Sign > 4) c.Sign = 0;
  // The notice names the person, so PersonRead must come before it; the sections made further down
  // copy the sign, so it must be corrected before them. The record itself changes only when the
  // card is stored.
  if (c.Sign != ReportSign) {
    c.Sign = ReportSign;
    AskTextOK("Внимание!"_cp,
              std::string("\rДля справки\r("_cp) + StrTrim(c.Number) + ") " + c.FullName() + " (TN=" +
                  StrTrim(c.TabNumber) + ") \r" + std::string("\rЗначение поля \"Признак\" исправлено!\r"_cp) +
                  std::string("\rВ параметрах отчета для всех справок\rустановлено значение \"Признак="_cp) +
                  IntToText(ReportSign) + "\"\r",
              "Продолжить"_cp);
  }
  c.DocCode = Get(r, kDocCode);
  c.DocNumber = Get(r, kDocNumber);
  c.Born = P050BornShown(Get(r, kBorn));
  const std::string status = Get(r, kStatus, "1");
  // The text must be exactly the number's own form: "3" is kept, while "03" and "7" leave no
  // status chosen.
  c.Status = TextToInt(status) >= 1 && TextToInt(status) <= kP050StatusCount && IntToText(TextToInt(status)) == status
                 ? status
                 : std::string();
  c.Citizen = Get(r, kCitizenship);
  c.Correction = Get(r, kCorrection, "00");
  AddressRead(r, c);

  c.Sections.clear();
  const int n = TextToInt(Get(r, kSections));
  for (int i = 0; i < n; ++i) {
    TP050Section& s = c.SectionNew();
    s.Rate = RateLetterRead(StrTrim(Get(r, Section(i, kRateLetter))));
    s.RateText = Get(r, Section(i, kRate));
    s.RateNote = Get(r, Section(i, kRateNote));
    s.RateShow();
    const std::vector<std::string> lineCodes = Codes(i, kLineCodes);
    s.Lines.clear();
    for (const std::vector<std::string>& row : ReportRowsRead(r, Views(lineCodes)))
      s.Lines.push_back({row[0], row[1], row[2], row[3], row[4]});
    s.LinesSort();
    s.LinesRecalc();
    // Stored totals are taken as they are, with "0.00" for a missing one; SumTake is not called
    // here as it is in CardQuiet.
    for (std::size_t k = 0; k < kSumCodes.size(); ++k) s.Sums[k] = Get(r, Section(i, kSumCodes[k]), "0.00");
    s.SumFreeRecalc();
    s.NoticesLoad(r, Section(i, ""));
    for (std::size_t k = 0; k < kTaxCodes.size(); ++k) s.Taxes[k] = Get(r, Section(i, kTaxCodes[k]), "0");
    s.TaxDiffRecalc();
    s.TaxesRecalc();
  }
}

void TP050Job::CardStore(const TP050Card& c, TQzBFieldList& r) {
  Put(r, kNumber, c.Number);
  Put(r, kTabNumber, c.TabNumber);
  Put(r, kSurname, c.Surname);
  Put(r, kName, c.Name);
  Put(r, kPatronymic, c.Patronymic);
  Put(r, kInn, c.Inn);
  // Sign 0, none chosen, is stored as empty text and not as "0".
  Put(r, kSign, c.Sign > 0 ? IntToText(c.Sign) : std::string());
  Put(r, kDocCode, c.DocCode);
  Put(r, kDocNumber, c.DocNumber);
  Put(r, kBorn, P050BornStored(c.Born));
  Put(r, kStatus, c.Status);
  Put(r, kCitizenship, c.Citizen);
  Put(r, kCorrection, c.Correction);
  for (std::size_t i = 0; i < c.Address.size(); ++i) Put(r, kAddress[i], c.Address[i]);
  Put(r, kResidence, c.Residence);
  Put(r, kAddressAbroad, c.AddressAbroad);
  const std::string citizen = StrTrim(c.Citizen);
  // The foreign INN is kept only for a citizenship that is filled in and is not "643"; otherwise
  // storing empties it, even if the card still holds one.
  Put(r, kInnAbroad, !citizen.empty() && citizen != "643" ? c.InnAbroad : std::string());

  // the first section's codes, the older ones among them
  for (std::string_view code : {kRateLetter, kRate, kRateNote}) DeleteAll(r, Section(0, code));
  for (std::string_view code : kLineCodes) DeleteAll(r, Section(0, code));
  for (std::string_view code : kSumCodes) DeleteAll(r, Section(0, code));
  for (std::string_view code : kSectionOlder) DeleteAll(r, Section(0, code));
  for (std::string_view code : {kNoticeType, kNoticeOffice, kNoticeNumber, kNoticeDate}) DeleteAll(r, Section(0, code));
  for (std::string_view code : kTaxCodes) DeleteAll(r, Section(0, code));

  // CardLoad reads prefixes 0 to this count less one, so the count and the numbering of the
  // sections below must agree.
  r.FieldSet(kSections, IntToText(std::int64_t(c.Sections.size())));
  for (int i = 0; i < int(c.Sections.size()); ++i) {
    const TP050Section& s = *c.Sections[std::size_t(i)];
    Put(r, Section(i, kRateLetter), s.Rate);
    Put(r, Section(i, kRate), s.RateText);
    Put(r, Section(i, kRateNote), s.RateNote);
    std::vector<std::vector<std::string>> rows;
    for (const TP050Line& l : s.Lines) rows.push_back({l.Month, l.IncomeCode, l.Income, l.DeductionCode, l.Deduction});
    const std::vector<std::string> lineCodes = Codes(i, kLineCodes);
    ReportRowsWrite(r, Views(lineCodes), rows);
    for (std::size_t k = 0; k < kSumCodes.size(); ++k) Put(r, Section(i, kSumCodes[k]), s.Sums[k]);
    s.NoticesStore(r, Section(i, ""));
    for (std::size_t k = 0; k < kTaxCodes.size(); ++k) Put(r, Section(i, kTaxCodes[k]), s.Taxes[k]);
  }
}

// Works without asking anything: the sign comes from the source and is not held against the
// report's. Sections are added to those the card has, so it must start without any.
void TP050Job::CardQuiet(TQzBFieldList& src, TP050Card& c) {
  PersonRead(src, c);
  c.Sign = TextToInt(Get(src, kSign, "1"));
  c.Born = P050BornShown(Get(src, kBorn));
  c.DocCode = Get(src, kDocCode);
  // The document's number is joined from two fields; if the first is empty the leading space stays
  // in the card and is trimmed by CardStore.
  c.DocNumber = Get(src, "ФМс"_cp) + " " + Get(src, kDocNumber);
  c.Status = IntToText(TextToInt(Get(src, kStatus, "1")));
  c.Citizen = Get(src, kCitizenship);
  c.Correction = "00";
  AddressRead(src, c);

  const std::array<std::string_view, 4> noticeCodes = {kNoticeType, kNoticeDate, kNoticeOffice, kNoticeNumber};
  const std::vector<std::vector<std::string>> notices = ReportRowsRead(src, noticeCodes);
  for (const TP050JobArrayItem& item : Sections) {
    if (item.Rate.empty()) continue;
    TP050Section& s = c.SectionNew();
    s.Rate = item.Rate;
    s.RateShow();
    s.Notices.clear();
    for (const std::vector<std::string>& n : notices) {
      const int type = TextToInt(n[0]);
      // Despite the name, earlier years pass too: for the report year 2023 a notice of 2022 or
      // 2023 is taken and one of 2024 is not. Types 1 and 2 go only to the section with the rate
      // letter tested below, type 3 to each section.
      const bool inYear = TextToInt(StrLeft(n[1], 4)) <= ReportYear;
      if (((type == 1 || type == 2) && s.Rate == "П"_cp && inYear) || (type == 3 && inYear))
        s.Notices.push_back({n[0], n[2], n[3], n[1]});
    }
    s.NoticesSort();
    s.Lines.clear();
    for (std::size_t k = 0; k < item.Months.size(); ++k) {
      auto at = [&](const std::vector<std::string>& v) { return k < v.size() ? v[k] : std::string(); };
      s.Lines.push_back(
          {item.Months[k], at(item.IncomeCodes), at(item.IncomeSums), at(item.DeductionCodes), at(item.DeductionSums)});
    }
    // Deductions given for the whole year become lines of month "13" with no income.
    for (std::size_t k = 0; k < item.YearDeductionCodes.size(); ++k)
      s.Lines.push_back({"13", "", "", item.YearDeductionCodes[k],
                         k < item.YearDeductionSums.size() ? item.YearDeductionSums[k] : std::string()});
    s.LinesSort();
    s.LinesRecalc();
    for (TP050Sum sum : {kP050SumFull, kP050SumStd, kP050SumSocial, kP050SumHouse, kP050SumOther, kP050SumTaxable})
      s.SumTake(sum);
    s.TaxTake(kP050TaxCount);
    s.TaxesRecalc();
    // An imported tax replaces the one worked out above; this must precede the advance, which is
    // measured against it.
    if (!item.TaxCalculated.empty()) s.TaxSet(kP050TaxCount, IntToText(TextToInt(item.TaxCalculated)));
    // The advance is capped at the computed tax: with a tax of 1000, an advance of 1500 becomes
    // 1000 and one of 700 stays 700.
    s.TaxSet(kP050TaxAdvance, NumStrCompare(s.Taxes[kP050TaxCount], item.AdvancePayments) < 0
                                  ? s.Taxes[kP050TaxCount]
                                  : IntToText(TextToInt(item.AdvancePayments)));
    s.TaxSet(kP050TaxWithheld, IntToText(TextToInt(item.TaxWithheld)));
    // The imported tax withheld is also entered as transferred, so it must be set first; when the
    // import gave none, the transferred tax is not touched here.
    if (!item.TaxWithheld.empty()) s.TaxSet(kP050TaxTransferred, s.Taxes[kP050TaxWithheld]);
  }
}
