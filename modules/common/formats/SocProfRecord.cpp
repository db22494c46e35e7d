/*
 * Turns contribution cards between flat field lists and exemption rows, and supplies the field
 * codes, captions and file names that go with them. The codes are composed once in a shared table;
 * the dictionary, the row reader, the row writer and the amount check all take them from there, so
 * they agree on the spelling and order of a row's fields. A row is not stored as a unit: its
 * number is the position of a value among the values of the same code, so reader and writer both
 * depend on the order of fields in a record. Card captions come from a personnel binding, looked
 * up by the card's person key.
 */
#include "modules/common/formats/SocProfRecord.h"

#include <array>

#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/records/QzBase.h"
#include "modules/common/QzAmounts.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace tiral {

namespace {

// The codes, built once: per group its fourteen, then the twelve amounts.
struct TCodes {
  std::array<std::array<std::string, kRowFields>, kGroupCount> Group;
  // These views point into the strings of Group in the same object, so a copied TCodes would still
  // refer to the original's strings. Hand it out by reference, and leave Group unchanged once the
  // constructor has run.
  std::array<std::array<std::string_view, kRowFields>, kGroupCount> GroupView;
  std::array<std::string, kMonths> Amount;
  TCodes() {
    for (int g = 0; g < kGroupCount; ++g) {
      const std::string prefix(kGroupPrefix[std::size_t(g)]);
      auto& codes = Group[std::size_t(g)];
      codes[0] = prefix + std::string(kGroupCodeSuffix);
      for (int m = 1; m <= kMonths; ++m) codes[std::size_t(m)] = prefix + TwoDigits(m);
      // Index 0 is the code and 1 to 12 are the months, which leaves kRowCap = 14 - 1 = 13 for the
      // cap.
      codes[kRowCap] = prefix + std::string(kGroupCapSuffix);
      for (int i = 0; i < kRowFields; ++i) GroupView[std::size_t(g)][std::size_t(i)] = codes[std::size_t(i)];
    }
    for (int m = 1; m <= kMonths; ++m) Amount[std::size_t(m - 1)] = std::string(kCardAmountPrefix) + TwoDigits(m);
  }
};

// Built on the first call and kept until the program ends, which is why GroupCodes and AmountCode
// can return views without copying.
const TCodes& Codes() {
  static const TCodes codes;
  return codes;
}

}  // namespace

std::span<const std::string_view> GroupCodes(TCardGroup group) { return Codes().GroupView[std::size_t(group)]; }

// The month is not checked: 1 gives index 0 and 12 gives index 11, anything else reads outside the
// array.
std::string_view AmountCode(int month) { return Codes().Amount[std::size_t(month - 1)]; }

std::string CardBaseName(std::string_view yearFolder, std::string_view department, std::string_view budget) {
  if (!department.empty() && !plat::IsPlainFileName(department)) return {};
  if (!budget.empty() && !plat::IsPlainFileName(budget)) return {};
  return std::string(yearFolder) + std::string(department) + std::string(kCardStem) + std::string(budget) + ".QzB";
}

// ---- Record class ----

TMainUse::~TMainUse() = default;

void TMainUse::HeaderFill(TQzBase& record, int n) {
  TQzBUseIt::HeaderFill(record, n);
  if (n != 1) return;
  record.FieldSet(kCardPerson, kCaptionPerson);
  record.FieldSet(kCardTariff, kCaptionTariff);
  for (int m = 1; m <= kMonths; ++m) record.FieldSet(AmountCode(m), kCaptionAmount);
  // Stopping before kGroupTr leaves ТР out of the dictionary and relies on its place in the enum:
  // a group added after it would get no captions either.
  for (int g = 0; g < kGroupTr; ++g) {
    const auto codes = GroupCodes(TCardGroup(g));
    record.FieldSet(codes[0], kCaptionExemptCode);
    for (std::size_t i = 1; i < codes.size(); ++i) record.FieldSet(codes[i], kCaptionAmount);
  }
}

std::string TMainUse::Noun(int /*kind*/, int wordCase) {
  // The six Russian cases from nominative to prepositional; dative and prepositional share one
  // form, hence the repeat. Another number gives an empty noun.
  static constexpr std::array<std::string_view, 6> kCases = {"карточка"_cp, "карточки"_cp,  "карточке"_cp,
                                                             "карточку"_cp, "карточкой"_cp, "карточке"_cp};
  if (wordCase >= 0 && wordCase < int(kCases.size())) return std::string(kCases[std::size_t(wordCase)]);
  return {};
}

void TMainUse::CodeOf(int /*kind*/, TQzBase& record, std::string& code) {
  const std::string person = record.FieldGet(kCardPerson, "");
  code = DllDramin ? CardCaption(DllDramin, person) : CardCaption(Dramin, person);
}

namespace {

template <class TDll>
std::string CaptionOf(TDll* dramin, std::string_view person) {
  // Same text as a lookup whose four parts all come back empty: a colon and three blanks.
  if (dramin == nullptr) return ":   ";
  const std::string k(person);
  return dramin->FindTNOfK(k, "") + ": " + dramin->FindNameOfK(k, "") + " " + dramin->FindName1OfK(k, "") + " " +
         dramin->FindName2OfK(k, "");
}

}  // namespace

std::string CardCaption(TDllDramin16a* dramin, std::string_view person) { return CaptionOf(dramin, person); }
std::string CardCaption(TDllDramin08a* dramin, std::string_view person) { return CaptionOf(dramin, person); }

TFss_Use::TFss_Use() = default;
TFss_Use::~TFss_Use() { Months = {}; }

void TFss_Use::HeaderFill(TQzBase& record, int n) {
  TQzBUse::HeaderFill(record, n);
  if (n != 1) return;
  record.FieldSet("К"_cp, "Код"_cp);
  record.FieldSet("ФСС*"_cp, "ФСС возмещение"_cp);
}

// ---- Rows ----

std::vector<TExemptRow> GroupRows(TQzBFieldList& record, TCardGroup group) {
  // one pass over the fields: row k holds the k-th field of each code (""
  // where a code has fewer), as binding the codes row after row gives
  const auto codes = GroupCodes(group);
  const std::string_view prefix = kGroupPrefix[std::size_t(group)];
  std::array<std::size_t, kRowFields> seen{};
  std::vector<TExemptRow> rows;
  for (const TQzBInfoList* p = record.FieldsHead(); p; p = p->Next) {
    // A cheap first filter; the exact comparison below decides. The tariff field ТРФ, for example,
    // passes the prefix ТР but equals none of that group's codes.
    if (!std::string_view(p->Code).starts_with(prefix)) continue;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (p->Code != codes[i]) continue;
      // Each code counts its own occurrences, so fields of different codes may interleave freely.
      // A second ПФРФ01 goes to row 1 even if ПФРФк has occurred once. As each count grows by one,
      // k is at most rows.size(), and appending a single row is enough.
      const std::size_t k = seen[i]++;
      if (k == rows.size()) rows.emplace_back();
      TExemptRow& r = rows[k];
      (i == 0 ? r.Code : i == std::size_t(kRowCap) ? r.Cap : r.Months[i - 1]) = p->Value;
      break;
    }
  }
  return rows;
}

void GroupRowsWrite(TQzBFieldList& record, TCardGroup group, const std::vector<TExemptRow>& rows) {
  const auto codes = GroupCodes(group);
  // Old values have to go before the new ones are appended, or the first new row would not be row
  // 0 when read back.
  for (std::string_view c : codes) record.FieldLimit(c, 0);
  for (const TExemptRow& r : rows) {
    record.FieldAdd(codes[0], r.Code);
    // Empty months are added too: leaving one out would move the later rows' values of that code
    // up by one row.
    for (int m = 1; m <= kMonths; ++m) record.FieldAdd(codes[std::size_t(m)], r.Months[std::size_t(m - 1)]);
    record.FieldAdd(codes[kRowCap], r.Cap);
  }
}

long double CardAmount(std::string_view value) { return TextToNum(StrTrim(value)); }

// Trimmed first, so a key stored as a blank counts as missing.
bool CardWithoutPerson(TQzBFieldList& card) { return StrTrim(card.FieldGet(kCardPerson, "")).empty(); }

void CardNoPersonMessage(const std::string& file) {
  MsgTextCancel("Внимание!"_cp,
                std::string("\rВ файле карточек взносов\r\""_cp) + file + "\"\r" +
                    std::string("есть карточка, у которой не указан сотрудник!\r"_cp
                                "\rСООБЩИТЕ об этой ошибке обслуживающему \rперсоналу или поставщику программы!\r"_cp),
                "Отменить"_cp);
}

bool CardAmountsHeld(TQzBFieldList& card, const std::string& file, const std::string& record, TQzFileAmounts& amounts) {
  // Receives each amount but is not used afterwards; the result here is whether every Read
  // succeeded, and the first failure ends the check.
  long double value = 0;
  for (int m = 1; m <= kMonths; ++m) {
    const std::string code(AmountCode(m));
    if (!amounts.Read(card.FieldGet(code, ""), file, record, code, value)) return false;
  }
  // Runs to kGroupCount, so ТР amounts are checked as well although the dictionary omits them.
  for (int g = 0; g < kGroupCount; ++g) {
    const auto codes = GroupCodes(TCardGroup(g));
    for (const TExemptRow& r : GroupRows(card, TCardGroup(g))) {
      for (int m = 1; m <= kMonths; ++m)
        if (!amounts.Read(r.Months[std::size_t(m - 1)], file, record, codes[std::size_t(m)], value)) return false;
      if (!amounts.Read(r.Cap, file, record, codes[kRowCap], value)) return false;
    }
  }
  return true;
}

}  // namespace tiral
