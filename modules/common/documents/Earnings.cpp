/*
 * Gathers a person's earnings and worked days for the months before a vacation, from the older
 * payroll's dBase tables and from the newer totals files. Month captions of the form "mm.yyyy" tie
 * it together: they are counted back from the start date and then turned into file names. Two
 * walkers read the files and hand matching or readable records to the summing functions. A sum or
 * day count that can't be relied on comes back as the kNotCounted text instead of a number.
 */
#include "modules/common/documents/Earnings.h"

#include <cmath>
#include <cstdio>

#include "library/base/QzDate.h"
#include "library/dbase/QvBase.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/common/QzAmounts.h"
#include "modules/common/timesheet/Timesheet.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/Totals.h"
#include "platform/file.h"

namespace lumev {

namespace {

std::string Part(std::string_view t, std::size_t from, std::size_t n) {
  // substr throws when the start lies past the end, so a short caption gives an empty part
  // instead.
  return from < t.size() ? S(t.substr(from, n)) : std::string();
}

// Every readable line of a totals file after its header whose КОД is the
// person's, in file order, with its code and sum and its name for the
// messages (QzRecordName), until fn answers false; the other lines are read
// no further than their key, КОД and ТНМ.
// A line with neither КОД nor ТНМ stops the walk as it stops the monthly
// calculation, told the same way. False: the file is missing or does not
// open; stopped: a line or fn stopped it.
template <class Fn>
bool EachLineOf(const std::string& path, const std::string& kod, bool& stopped, Fn&& fn) {
  // Field names are joined with a NUL after each; the NUL is added as a char because one inside a
  // literal would end the string.
  static const std::string person = std::string(kQzFieldCode) + '\0' + std::string(soval::kKod) + '\0' +
                                    std::string(soval::kTnm) + '\0';
  static const std::string codes = std::string(soval::kNach) + '\0' + std::string(soval::kSum) + '\0';
  stopped = false;
  soval::TMainUse use;
  use.SetFileName(path);
  if (path.empty() || !use.BaseExists()) return false;
  TQzBase b;
  b.Assign(use.FileName);
  if (!b.BaseOpen()) return false;
  long place = 0;
  // Record 1 is the header, so the walk starts with the record after it. place also counts lines
  // that can't be read, which keeps the position passed to QzRecordName in step with the file.
  for (bool more = b.RecordGo(1) && b.RecordNext(); more && !stopped; more = b.RecordNext()) {
    ++place;
    if (!b.RecordReadSome(person, true)) {
      b.Error.Clear();
      continue;
    }
    if (soval::TotalsLineWithoutPerson(b.FieldGet(soval::kKod, ""), b.FieldGet(soval::kTnm, ""))) {
      soval::TotalsNoPersonMessage(path);
      // The loop ends here but the function still closes the file and returns true, so a caller
      // has to check stopped as well as the result.
      stopped = true;
    } else if (b.FieldGet(soval::kKod, "") == kod) {
      const std::string record = QzRecordName(b.FieldGet(kQzFieldCode, ""), place);
      // Only the person's own lines get this second read, for code and sum.
      if (b.RecordReadSome(codes, true)) stopped = !fn(b, record);
      else b.Error.Clear();
    } else {
      b.Error.Clear();
    }
  }
  b.Error.Clear();
  b.BaseClose();
  return true;
}

// Every record of a dBase table, values trimmed, in file order.
template <class Fn>
bool EachDbf(const std::string& path, Fn&& fn) {
  TQvBase d;
  d.Assign(path);
  // A missing or unopened table gives false without calling fn, and records that fail to read are
  // skipped. Record numbers start at 1.
  if (!plat::FileExists(path) || !d.Open()) return false;
  for (std::int32_t n = 1; n <= d.RecordCount; ++n)
    if (d.RecordGo(n) && d.RecordRead()) fn(d);
  d.Close();
  return true;
}

}  // namespace

// Steps the caller's month and year back by one before formatting them, so repeated calls walk
// into the past: 1 and 2017 become 12 and 2016, with the text "12.2016".
std::string mon_year(int& month, int& year) {
  if (--month < 1) {
    month = 12;
    --year;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02d.", month);
  return text + IntToText(year);
}

std::array<std::string, 12> MonthCaptions(std::string_view start) {
  std::array<std::string, 12> out;
  // Only the length is checked; the month is taken from position 3 and the year from position 6,
  // as in "15.03.2017". That date gives "02.2017" first and "03.2016" last, so the starting month
  // itself is left out.
  if (start.size() != 10) {
    out.fill(S(kNoMonth));
    return out;
  }
  int month = TextToInt(start.substr(3, 2)), year = TextToInt(start.substr(6, 4));
  for (std::string& caption : out) caption = mon_year(month, year);
  return out;
}

// "02.2017" becomes it201702.dbf, year first.
std::string zap_file(const std::string& data, std::string_view caption) {
  return data + "..\\..\\orvel\\it" + Part(caption, 3, 4) + Part(caption, 0, 2) + ".dbf";
}

std::string zap_fileNew(const std::string& data, std::string_view caption) {
  return data + CaptionYear(caption) + "\\Soval" + CaptionMonth(caption) + ".qzb";
}

std::string CaptionYear(std::string_view caption) { return Part(caption, 3, 4); }

// The month is padded to two digits, so " 2.2017" and "02.2017" lead to the same totals file.
std::string CaptionMonth(std::string_view caption) { return StrPadLeft(StrTrim(Part(caption, 0, 2)), '0', 2); }

int CaptionMonthDays(std::string_view caption) {
  const int month = TextToInt(Part(caption, 0, 2)), year = TextToInt(Part(caption, 3, 4));
  const int days = month >= 1 && month <= 12 && year > 0 ? DateMonthDays(year, month) : 0;
  // A caption without a usable month and year gives 1, so the result is never zero.
  return IntMax(1, days);
}

// True means the calculation must not start. The checks stop at the first failure, so one message
// is shown at a time.
bool CalcStartRefused(std::string_view fio, std::string_view start) {
  if (StrTrim(fio).empty()) {
    MsgTextOK("Ошибка!"_cp, "Не выбран человек, кому нужна справка."_cp, "Укажите"_cp);
    return true;
  }
  if (StrTrim(start).size() < 10) {
    MsgTextOK("Ошибка!"_cp, "Не указана дата начала отпуска."_cp, "Указать"_cp);
    return true;
  }
  return false;
}

// Both checks run, so two gaps bring two messages in turn.
bool RowsSaveAccepted(bool sumsComplete, bool daysComplete) {
  if (!sumsComplete) MsgTextOK("Внимание!"_cp, "\rВ поле \"Сумма\" должно быть значение!\r\r"_cp, "Вернуться"_cp);
  if (!daysComplete) MsgTextOK("Внимание!"_cp, "\rВ поле \"Табель\" должно быть значение!\r\r"_cp, "Вернуться"_cp);
  return sumsComplete && daysComplete;
}

std::string Number3(std::string_view tn) {
  const std::string t = StrTrim(tn);
  // The last three characters are kept, or zeros put in front: "1234567" gives "567" and "7" gives
  // "007". The result has to equal the older tables' NOM as text.
  return t.size() >= 3 ? t.substr(t.size() - 3) : StrPadLeft(t, '0', 3);
}

// A record file that a sum's reads found damaged (the accrual list asked of
// every code, the totals) leaves the sum unknown, not short: the row is not
// counted, and a calculation with such a row is not saved.
bool OldPayrollSum(const std::string& dbf, const std::string& number, const TCodeListed& counts, long double& sum) {
  const std::uint64_t damage = TQzBase::DamageCount();
  bool any = false;
  sum = 0;
  EachDbf(dbf, [&](TQvBase& d) {
    // The person is compared first, so counts is asked only about that person's rows.
    if (d.FieldByName("NOM") != number || !counts(d.FieldByName("NACH"))) return;
    sum += TextToNum(d.FieldByName("SYM"));
    any = true;
  });
  // any separates a real sum of zero from no matching row at all, which also covers a table that
  // is missing.
  return any && TQzBase::DamageCount() == damage;
}

std::string open_file(const std::string& dbf, const std::string& number3, const TCodeListed& listed) {
  long double sum = 0;
  const bool counted = OldPayrollSum(
      dbf, number3,
      [&](std::string_view nach) {
        const int number = TextToInt(nach);
        // The whole number is tested here, so codes above 49 fall out before the list is asked; 0
        // stands out as well, being no usable code.
        return number != 0 && number <= 49 && listed(nach);
      },
      sum);
  return counted ? Money(sum) : S(kNotCounted);
}

std::string open_fileNew(const std::string& totals, const std::string& kod, const TCodeListed& listed, bool* refused) {
  const std::uint64_t damage = TQzBase::DamageCount();
  long double sum = 0;
  TQzFileAmounts amounts;
  bool stopped = false;
  const bool opened = EachLineOf(totals, kod, stopped, [&](TQzBase& b, const std::string& record) {
    const std::string nach = StrTrim(b.FieldGet(soval::kNach, ""));
    // Returning true means go on to the next line; only an amount that can't be read returns false
    // and stops the whole walk.
    if (nach.empty()) return true;
    // The first digit decides, whatever the code's length: "2001" reads as 2 and stays, "52" reads
    // as 5 and is skipped.
    if (TextToInt(nach.substr(0, 1)) > 4) return true;  // a letter reads as 0 and passes
    if (!listed(nach)) return true;
    long double value = 0;
    if (!amounts.Read(b.FieldGet(soval::kSum, ""), totals, record, soval::kSum, value)) return false;
    sum += value;
    return true;
  });
  if (refused) *refused = stopped;
  // Unlike open_file, a file without a matching line gives a sum of zero here, not kNotCounted.
  return opened && !stopped && TQzBase::DamageCount() == damage ? Money(sum) : S(kNotCounted);
}

bool NewPayrollEarnings(const std::string& data, const std::vector<std::string>& captions, const std::string& kod,
                        const TCodeListed& listed, std::vector<std::optional<std::string>>& sums) {
  sums.assign(captions.size(), std::nullopt);
  for (std::size_t n = 0; n < captions.size(); ++n) {
    const std::string path = zap_fileNew(data, captions[n]);
    // A month without a file stays nullopt, which differs from a file whose sum is unknown: that
    // one holds the kNotCounted text.
    if (!plat::FileExists(path)) continue;
    bool refused = false;
    sums[n] = open_fileNew(path, kod, listed, &refused);
    if (refused) {
      // One refused file discards the months already summed, so the caller never gets a partial
      // set.
      sums.assign(captions.size(), std::nullopt);
      return false;
    }
  }
  return true;
}

std::string open_tabel(const std::string& data, std::string_view yyyymm, const std::string& number3) {
  const std::string orvel = data + "..\\..\\orvel\\";
  std::string days;
  EachDbf(orvel + "tab_ok.DBA", [&](TQvBase& d) {
    // There is no early exit, so if several records match, the last one's days are used.
    if (d.FieldByName("NOM") == number3 && d.FieldByName("PERIOD") == yyyymm) days = d.FieldByName("DEN");
  });
  std::string result = S(kNotCounted);
  const std::string yyyy = Part(yyyymm, 0, 4);
  const int month = TextToInt(Part(yyyymm, 4, 2));
  EachDbf(orvel + "KAL.DBA", [&](TQvBase& d) {
    // The year is compared as text but the month as a number, because the table's month need not
    // be written with two digits.
    if (d.FieldByName("KAL1") != yyyy || TextToInt(d.FieldByName("KAL")) != month) return;
    int length = 0;
    for (int n : {31, 30, 29, 28})
      if (std::fabs(double(TextToNum(d.FieldByName("D" + std::to_string(n))))) == n) {
        length = n;
        break;
      }
    // The calendar length is returned only when the person's days equal RD5 as text; otherwise the
    // result stays kNotCounted.
    if (length > 0 && days == d.FieldByName("RD5")) result = std::to_string(length);
  });
  return result;
}

std::string open_TabelNew(const std::string& data, std::string_view year, std::string_view month,
                          const std::string& kod) {
  int count = 0;
  // A failed read gives kNotCounted, so it can't be mistaken for a month with zero days.
  if (!timesheet::PersonMonthDays(data, TextToInt(year), TextToInt(month), kod, count)) return S(kNotCounted);
  return IntToText(count);
}

}  // namespace lumev
