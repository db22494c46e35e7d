#include "modules/Brenik/Earnings.h"

#include <functional>

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/Tiral/CardRecord.h"
#include "modules/common/timesheet/Timesheet.h"

namespace brenik {

namespace {

// The same for every record.
bool EachRecord(const std::string& fileName, const std::function<void(TQzBase&)>& take) {
  return EachRecordOf(fileName, [&](TQzBase& r) {
    take(r);
    return true;
  });
}

std::string Add(std::string_view a, std::string_view b) {
  return NumToText(2, TextToNum(StrTrim(a)) + TextToNum(StrTrim(b)));
}

// The 2009 file's prefixes: the payments, then the exemptions counted.
constexpr std::string_view kPaid2009[] = {"ВС"_cp, "СП"_cp};
constexpr std::string_view kExempt2009[] = {"236П3"_cp, "П238"_cp,  "ПОД"_cp,   "МАТ"_cp,   "ФСС"_cp,  "245П2"_cp,
                                            "238П3"_cp, "СП236"_cp, "СП238"_cp, "СПОД"_cp, "СМАТ"_cp, "СФСС"_cp};

void Finish(TYearEarnings& e) {
  if (!e.Opened) {
    e.Result = std::string(kNotCounted);
    return;
  }
  if (e.PaidTotal.empty()) e.PaidTotal = "0.00";
  e.Result = NumToText(2, TextToNum(e.PaidTotal) - TextToNum(e.ExemptTotal));
}

}  // namespace

// A file whose damage the walk met (and told) gives nothing, as one that
// does not open: what it holds past the damage is unknown, not absent.
bool EachRecordOf(const std::string& fileName, const std::function<bool(TQzBase&)>& take) {
  TQzBase file;
  file.Assign(fileName);
  if (fileName.empty() || !file.Exists() || !file.BaseOpen()) return false;
  const std::uint64_t damage = TQzBase::DamageCount();
  bool more = file.RecordGo(1);
  while (more && file.RecordNext()) {
    if (!file.RecordRead()) {
      file.Error.Clear();
      continue;
    }
    more = take(file);
  }
  file.Error.Clear();
  file.BaseClose();
  return TQzBase::DamageCount() == damage;
}

std::string CardEarningsFile(const std::string& dataFolder, std::string_view year) {
  return dataFolder + "..\\..\\Tiral10\\Data\\" + std::string(year) + "\\SocProf.QzB";
}

std::string Earnings2009File(const std::string& dataFolder) {
  return dataFolder + "..\\..\\Velsor\\Data\\2009\\SocProf.QzB";
}

TYearEarnings CardEarnings(const std::string& dataFolder, std::string_view year, std::string_view person) {
  TYearEarnings e;
  int cards = 0;
  e.Opened = EachRecord(CardEarningsFile(dataFolder, year), [&](TQzBase& r) {
    if (r.FieldGet(tiral::kCardPerson, "") != person) return;
    e.Found = true;
    ++cards;
    for (int m = 1; m <= 12; ++m) {
      const std::string v = r.FieldGet(tiral::AmountCode(m), "");
      std::string& month = e.Paid[std::size_t(m - 1)];
      // one card shows its months as stored
      month = cards == 1 ? v : Add(month, v);
      e.PaidTotal = Add(e.PaidTotal, v);
    }
    // every card's exemptions, not only the last one's
    for (const tiral::TExemptRow& row : tiral::GroupRows(r, tiral::kGroupFss))
      for (int m = 0; m < 12; ++m) {
        e.Exempt[std::size_t(m)] = Add(e.Exempt[std::size_t(m)], row.Months[std::size_t(m)]);
        e.ExemptTotal = Add(e.ExemptTotal, row.Months[std::size_t(m)]);
      }
  });
  Finish(e);
  return e;
}

TYearEarnings Earnings2009(const std::string& dataFolder, std::string_view person) {
  TYearEarnings e;
  e.Opened = EachRecord(Earnings2009File(dataFolder), [&](TQzBase& r) {
    if (r.FieldGet(tiral::kCardPerson, "") != person) return;
    e.Found = true;
    for (int m = 1; m <= 12; ++m) {
      const std::string n = std::to_string(m);
      std::string& paid = e.Paid[std::size_t(m - 1)];
      std::string& exempt = e.Exempt[std::size_t(m - 1)];
      for (std::string_view p : kPaid2009) {
        const std::string v = r.FieldGet(std::string(p) + n, "");
        paid = Add(paid, v);
        e.PaidTotal = Add(e.PaidTotal, v);
      }
      for (std::string_view p : kExempt2009) {
        const std::string v = r.FieldGet(std::string(p) + n, "");
        exempt = Add(exempt, v);
        e.ExemptTotal = Add(e.ExemptTotal, v);
      }
    }
  });
  Finish(e);
  return e;
}

std::string EarningsOfYear(const std::string& dataFolder, int year, std::string_view person) {
  if (year == 2009) return Earnings2009(dataFolder, person).Result;
  if (year > 2009) return CardEarnings(dataFolder, std::to_string(year), person).Result;
  return std::string(kNotCounted);
}

std::array<int, 12> DaysOfYear(const std::string& dataFolder, int year, std::string_view person) {
  std::array<int, 12> days{};
  for (int m = 1; m <= 12; ++m) timesheet::PersonMonthDays(dataFolder, year, m, person, days[std::size_t(m - 1)]);
  return days;
}

std::string DaysOfYearText(const std::string& dataFolder, int year, std::string_view person) {
  int sum = 0;
  for (int d : DaysOfYear(dataFolder, year, person)) sum += d;
  return std::to_string(sum);
}

}  // namespace brenik
