/*
 * Adds up a person's payments and exempt amounts for a year, and the days from the timesheets. One
 * record walk serves both kinds of earnings file and hands each readable record to a callback. The
 * callback passes over other people's cards and checks the amounts of the person's own before it
 * counts them. A last step turns the running totals into the result text, or drops them all when
 * the file was refused. The yearly functions at the end choose the file by year and give plain
 * text.
 */
#include "modules/Brenik/Earnings.h"

#include <functional>

#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/common/QzAmounts.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/timesheet/Timesheet.h"

namespace brenik {

namespace {

// Sums are kept as text and rounded to two decimals at each step: "100.5" and "20" give "120.50".
std::string Add(std::string_view a, std::string_view b) {
  return NumToText(2, TextToNum(StrTrim(a)) + TextToNum(StrTrim(b)));
}

// The 2009 file's prefixes: the payments, then the exemptions counted.
constexpr std::string_view kPaid2009[] = {"ВС"_cp, "СП"_cp};
// The month number follows the prefix directly, so "ПОД" for March is the field "ПОД3".
constexpr std::string_view kExempt2009[] = {"236П3"_cp, "П238"_cp,  "ПОД"_cp,   "МАТ"_cp,  "ФСС"_cp,  "245П2"_cp,
                                            "238П3"_cp, "СП236"_cp, "СП238"_cp, "СПОД"_cp, "СМАТ"_cp, "СФСС"_cp};

// A card of the person counted; cards: how many so far, this one too.
void Count(TQzBase& r, TYearEarnings& e, int cards) {
  // Set even if all amounts are empty, so a person with a card but no pay differs from a person
  // without one.
  e.Found = true;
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
      // Runs only over existing group rows; without them the exempt texts stay empty rather than
      // "0.00".
      e.Exempt[std::size_t(m)] = Add(e.Exempt[std::size_t(m)], row.Months[std::size_t(m)]);
      e.ExemptTotal = Add(e.ExemptTotal, row.Months[std::size_t(m)]);
    }
}

// A record of the person in the 2009 file counted.
void Count2009(TQzBase& r, TYearEarnings& e) {
  e.Found = true;
  for (int m = 1; m <= 12; ++m) {
    const std::string n = std::to_string(m);
    std::string& paid = e.Paid[std::size_t(m - 1)];
    std::string& exempt = e.Exempt[std::size_t(m - 1)];
    // Both payment prefixes go into the same month, so here a month is a sum even for a single
    // record.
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
}

// A card of the year read for the person: false (told, the reading stops)
// for a card of nobody, or an amount of the person's card the suite's money
// cannot hold; take(record) for the person's own, named as messages name it.
template <class Take>
bool PersonCard(TQzBase& r, const std::string& file, std::string_view person, long place, TYearEarnings& e,
                Take&& take) {
  // Tested before the person is compared, so one card of nobody refuses the file for whoever is
  // asked about.
  if (tiral::CardWithoutPerson(r)) {
    tiral::CardNoPersonMessage(file);
    e.Refused = true;
    return false;
  }
  // Someone else's card is passed over with true, which keeps the walk going.
  if (r.FieldGet(tiral::kCardPerson, "") != person) return true;
  if (!take(QzRecordName(r.FieldGet(tiral::kCardKey, ""), place))) {
    e.Refused = true;
    return false;
  }
  return true;
}

void Finish(TYearEarnings& e) {
  // Comes first because earlier cards may already have been counted. Everything is reset except
  // whether the file opened, so no partial sum gets out.
  if (e.Refused) {
    const bool opened = e.Opened;
    e = {};
    e.Opened = opened;
    e.Refused = true;
    e.Result = std::string(kNotCounted);
    return;
  }
  if (!e.Opened) {
    e.Result = std::string(kNotCounted);
    return;
  }
  // This also happens when the person has no card. The result is then "0.00", and only Found tells
  // it from real earnings.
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
  // The counter is shared by all files, so only its growth during this walk says something about
  // this one.
  const std::uint64_t damage = TQzBase::DamageCount();
  bool more = file.RecordGo(1);
  while (more && file.RecordNext()) {
    if (!file.RecordRead()) {
      // The error is cleared so that one unreadable record does not spoil the steps after it.
      file.Error.Clear();
      continue;
    }
    // A callback that stops the walk does not make the return value false; a refused file
    // therefore still counts as opened.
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
  // Counts only the person's own cards, while the place below grows with every record read, so
  // that messages can point to a card in the file.
  int cards = 0;
  const std::string file = CardEarningsFile(dataFolder, year);
  TQzFileAmounts amounts;
  long place = 0;
  e.Opened = EachRecordOf(file, [&](TQzBase& r) {
    return PersonCard(r, file, person, ++place, e, [&](const std::string& record) {
      // All amounts are checked before any is added, so a card is never counted in part.
      if (!tiral::CardAmountsHeld(r, file, record, amounts)) return false;
      Count(r, e, ++cards);
      return true;
    });
  });
  Finish(e);
  return e;
}

TYearEarnings Earnings2009(const std::string& dataFolder, std::string_view person) {
  TYearEarnings e;
  const std::string file = Earnings2009File(dataFolder);
  TQzFileAmounts amounts;
  long place = 0;
  e.Opened = EachRecordOf(file, [&](TQzBase& r) {
    return PersonCard(r, file, person, ++place, e, [&](const std::string& record) {
      // The number read is not used; only whether each field can be held matters here.
      long double value = 0;
      auto held = [&](std::string_view prefix, int m) {
        const std::string code = std::string(prefix) + std::to_string(m);
        return amounts.Read(r.FieldGet(code, ""), file, record, code, value);
      };
      for (int m = 1; m <= 12; ++m) {
        for (std::string_view p : kPaid2009)
          if (!held(p, m)) return false;
        for (std::string_view p : kExempt2009)
          if (!held(p, m)) return false;
      }
      Count2009(r, e);
      return true;
    });
  });
  Finish(e);
  return e;
}

// Turns the "0.00" of a person without a card into the not-counted text.
std::string EarningsFound(const TYearEarnings& e) { return e.Found ? e.Result : std::string(kNotCounted); }

std::string EarningsOfYear(const std::string& dataFolder, int year, std::string_view person, bool* refused) {
  // Reset before the early return, so a year before 2009 also leaves a defined answer.
  if (refused) *refused = false;
  if (year < 2009) return std::string(kNotCounted);
  const TYearEarnings e = year == 2009 ? Earnings2009(dataFolder, person)
                                       : CardEarnings(dataFolder, std::to_string(year), person);
  if (refused) *refused = e.Refused;
  return EarningsFound(e);
}

std::array<int, 12> DaysOfYear(const std::string& dataFolder, int year, std::string_view person) {
  // Starts from zeros, so a month for which nothing is filled in adds nothing to the year's sum.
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
