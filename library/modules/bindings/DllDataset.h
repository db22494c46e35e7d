#pragma once
// Data-set texts that module exports return, and how the binding classes cut
// them into the caller's lists. Every routine here is pure: no module is
// called, nothing is logged.
//
// A data set is a separator-led list of records: its first character is the
// record separator and every record follows one separator. A record's own
// first character is its field separator (in some data sets a record kind comes
// first and the field separator second); fields follow, one separator each.
// Records are walked in order, empty records are ignored, and a field that a
// record lacks reads as empty, so a malformed text yields fewer or emptier
// rows, never an error.

#include <array>
#include <string>
#include <string_view>
#include <vector>

using StrList = std::vector<std::string>;

// ---- Walking a data set ----

// The non-empty records of a data set, each still led by its field separator.
std::vector<std::string_view> DatasetRecords(std::string_view text);

// The items of a separator-led list (first character the separator), in order;
// with skipEmpty the empty items are left out.
StrList SeparatedItems(std::string_view list, bool skipEmpty);

// The pieces of a text cut at every c; a final c adds no empty piece and an
// empty text gives none (the way token routines read a text until it is empty).
StrList SplitAt(std::string_view text, char c);

// Column lists of a data set: the first `fields` fields of every record go to
// columns 0 .. fields-1; with rest, whatever follows them (separators
// included) goes to one more column. Every column has one entry per record.
std::vector<StrList> DatasetColumns(std::string_view text, int fields, bool rest);

// ---- Register data of one person and tax rate (records of kinds 1 to 4) ----

struct Ndfl116Data {
  StrList incomeCodes;                       // kind 1, first field
  std::array<StrList, 12> income;            // kind 1, twelve months (January first)
  StrList discountCodes;                     // kind 1, field 14
  std::array<StrList, 12> discounts;         // kind 1, twelve months
  StrList deductionCodes;                    // kind 2, first field
  std::array<StrList, 12> deductions;        // kind 2, twelve months
  std::array<StrList, 12> deductionsTaken;   // kind 2, the amounts taken into account
  std::array<std::string, 12> taxWithheld;   // kind 3 of the asked rate, summed per month
  std::array<std::string, 12> fixedAdvance;  // kind 4 of the asked rate, summed per month

  void Clear();
};

// Appends the records of the register text to data: the record's first
// character is its kind, the second its field separator. Kinds 3 and 4 count
// only when their first field equals tax; their months are added as number
// texts. True when the text held any record.
bool NDFL116Parse(std::string_view text, std::string_view tax, Ndfl116Data& data);

// ---- Annual certificate data of one person and rate (kinds 1 to 3) ----

struct Ndfl215Data {
  // kind 1, one entry per record
  StrList months, incomeCodes, incomeSums, discountCodes, discountSums;
  // kind 2, one entry per record
  StrList deductionCodes, deductionSums;
  // kind 3 (a later record overwrites): tax calculated, fixed advance
  // payments, tax withheld and two further totals
  std::array<std::string, 5> totals;

  void Clear();
};

// Appends the records to data; each record's first field is its kind as an integer.
void NDFL215Parse(std::string_view text, Ndfl215Data& data);

// The person list of NDFL215Calculate: "\t" followed by every non-empty key and a "\t" after each.
std::string NDFL215KeyText(const StrList& keys);

// ---- Quarterly calculation data ----

struct Ndfl616Data {
  // per OKTMO and KPP group (item kind "0")
  StrList oktmo, kpp, line060, line070, line080, line090;
  // per section 1 row (item kind "1"): its group number, then rate and lines 020 to 050
  StrList s1Group, s1Rate, s1Line020, s1Line025, s1Line030, s1Line040, s1Line045, s1Line050;
  // per section 2 row (item kind "2"): its group number, dates 100 to 120, amounts 130 and 140, remark
  StrList s2Group, s2Line100, s2Line110, s2Line120, s2Line130, s2Line140, s2Remark;

  void Clear();
};

// Clears data and cuts the text into it. Each record is a sequence of (kind,
// value) pairs; a value is a small record led by its own separator. The group
// number of a record's rows is the position of its kind-"0" item among all
// groups (empty when the record has none).
void NDFL616Parse(std::string_view text, Ndfl616Data& data);

// The choice text of NDFL616Choice_to_OKTMO_KPP: "\r", then the distinct
// (OKTMO, KPP) pairs of the two parallel lists in first-seen order, each as
// "\t" OKTMO "\t" KPP, separated by "\r"; empty when the lists are. pairs, when
// given, receives each distinct pair as "OKTMO,KPP" for the log.
std::string OktmoKppChoiceText(const StrList& oktmo, const StrList& kpp, StrList* pairs);

// ---- Budgets ----

// The three results of FindDataset1OfUder cut in step: each loses its first
// character and is cut at the first result's separator; item k of each goes to
// list k, as long as the first result has items. Nothing when r1 is empty.
void UderDataset1Parse(std::string_view r1, std::string_view r2, std::string_view r3, StrList& list1, StrList& list2,
                       StrList& list3);

// The answer of FindQKQUderQIskluch: pairs (budget key, sub-list); a sub-list
// is led by its own separator and holds pairs (deductions, exclusions); one row
// per inner pair. Outer pairs with an empty key or sub-list are skipped.
void BudgetExclusionsParse(std::string_view text, StrList& keys, StrList& deductions, StrList& exclusions);

// The answer of FindQKQUder: pairs (budget key, deduction list led by its own
// separator); one row (key, code) per deduction code. Pairs with an empty part are skipped.
void BudgetDeductionsParse(std::string_view text, StrList& keys, StrList& deductions);

// ---- Look-ups in a data-set text ----

// The field after the key of the first record whose first field is the key; empty when none.
std::string DatasetFieldAfterKey(std::string_view text, std::string_view key);

// The first record whose second field equals key: its next n fields; empty when none.
bool DatasetFindNext(std::string_view text, std::string_view key, int n, StrList& fields);

// The text's first two characters are the record and field separators s1, s2:
// the text after s1 s2 key s2 up to the next s2 (or the end). Needs a text of
// two characters or more and a non-empty key.
bool DatasetValueOf(std::string_view text, std::string_view key, std::string& value);

// With s1, s2 as above: the record that ends with s2 value s2 "1" s2 s1; its
// field just before the value.
bool DatasetKeyOfFlag(std::string_view text, std::string_view value, std::string& key);

// The departments data set: the record whose first field is key gives OKTMO
// and KPP as its next two fields. Both empty and false when the text or the
// key is empty or no record begins with the key.
bool OKTMO_KPPOfK(std::string_view text, std::string_view key, std::string& oktmo, std::string& kpp);

// The distinct first fields of the records in first-seen order, joined by
// separator; empty for an empty data set.
std::string KeyListOfDataset(std::string_view separator, std::string_view text);

// True when key equals one of the items of the separator-led list.
bool SeparatedListHas(std::string_view list, std::string_view key);

// ---- Period ranges ----

// Merges the ranges of a separator-led list (each a record: start, end) into
// disjoint ranges, sorted, in the same form. Mode 2 treats the values as dates
// (YYYY, YYYYMM, YYYYMMDD): a first day or month and a last day or month
// become fill characters, so whole months and years join their neighbours.
std::string PeriodsMerge(int mode, char startFill, char endFill, std::string_view list);

// Where from..to lies among the ranges of the list: -1 from after to (to not
// empty), -2 empty list; then by the first range that decides: 1 within it,
// 3 beginning in it and ending after it, 2 a range beginning within the period
// and lasting to its end, 4 a range lying within the period, 5 the period
// ending before the range begins; 6 when every range ended before from, 0
// when the list held no range. Starts are compared filled up with "0",
// ends with "9", so an open end lasts for ever.
int PeriodLocate(std::string_view list, std::string_view from, std::string_view to);
