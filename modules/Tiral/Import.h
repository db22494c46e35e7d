#pragma once
// The import of a month's payments into the contribution cards, shared by
// the 2016, 2017 and 2018 builds: the payroll's four files of the month are
// read (budgets, the accrual code book, the payroll cards, the totals), the
// month is emptied in the full base and every budget's base, each accrual
// line is added to the card of its person and contribution code (full base,
// then the budget's with the full base's exempt parts), and every person the
// personnel data show in the month gets a card.
//
// The payroll's files are only read. A run either reaches its end or is
// interrupted (a failure, "Стоп"); the four inputs are opened before any
// base is touched, so an input that cannot be read changes nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

class TDllDramin16a;
class TQzBase;

namespace tiral {

// What a run takes from the window and the year record.
struct TImportInput {
  std::string PathOrvelData;  // the payroll's data folder (with its separator)
  std::string PathYear;       // the card bases' year folder (with its separator)
  std::string Year;           // YYYY
  std::int32_t Month = 1;     // 1..12
  std::int32_t Priority = 0;  // 1: the payroll's and the personnel data's codes first
  std::string TariffCode, DisabledTariffCode, ForeignTariffCode;
  // The 2016 build: "0.0" and "00" imported like any code, its log lines.
  bool Build2016 = false;
  // The 2018 build: the month's departments file among the inputs, each
  // department's base and its budgets' bases prepared, and a line with a
  // department written into them as well.
  bool Departments = false;
};

// The personnel module's answers the import asks for.
class TImportPersonnel {
 public:
  virtual ~TImportPersonnel() = default;
  virtual std::string PeriodsOfPerson(const std::string& key, const std::string& first, const std::string& last) = 0;
  virtual std::string Citizenship(const std::string& key, const std::string& def) = 0;
  // The disability certificates of the year: each as establishment date,
  // start date and end date; false when the question failed.
  struct TCertificate {
    std::string Established, Start, End;
  };
  virtual bool Certificates(const std::string& key, const std::string& year, std::vector<TCertificate>& out) = 0;
  virtual std::string PeriodsOfAll(const std::string& first, const std::string& last) = 0;
  virtual std::string FlagsOfAll(const std::string& first, const std::string& last) = 0;
  virtual std::string TabNumber(const std::string& key) = 0;
  virtual std::string FullName(const std::string& key) = 0;  // surname, first name, patronymic
};

// The binding's answers.
class TDraminPersonnel : public TImportPersonnel {
 public:
  explicit TDraminPersonnel(TDllDramin16a* dramin) : dramin_(dramin) {}
  std::string PeriodsOfPerson(const std::string& key, const std::string& first, const std::string& last) override;
  std::string Citizenship(const std::string& key, const std::string& def) override;
  bool Certificates(const std::string& key, const std::string& year, std::vector<TCertificate>& out) override;
  std::string PeriodsOfAll(const std::string& first, const std::string& last) override;
  std::string FlagsOfAll(const std::string& first, const std::string& last) override;
  std::string TabNumber(const std::string& key) override;
  std::string FullName(const std::string& key) override;

 private:
  bool Bound() const;
  TDllDramin16a* dramin_;
};

// What the run shows and asks while it goes.
struct TImportProgress {
  std::function<void(const std::string&)> Show;  // LabelProcess
  std::function<void()> Messages;                // the window's messages
  std::function<bool()> Stop;                    // "Стоп" pressed
};

// A card base made when missing and the month emptied in every card (ИТ of
// the month removed, each row's cell of the month blanked): true only when
// every card was emptied. progress(person key) after each card. The log
// line before the file's name is the build's own (the older builds write
// it without the leading blank).
bool CardBaseMonthEmpty(const std::string& file, std::int32_t month, std::int32_t clone,
                        const std::function<void(const std::string& person)>& progress,
                        std::string_view created = " Создание БД="_cp);

// A line of the month's totals file as the imports take it (values as
// stored); Read false: the record could not be read.
struct TImportLine {
  bool Read = false;
  std::string Kod, Tnm, Sum, Nach, KNbf, Otd;
};
// Every line of the month's totals file read once, before an import touches
// a card base, into `lines` in file order: a line with neither КОД nor ТНМ
// stops the import as it stops the monthly calculation, and so does an
// amount (СУМ) that the suite's money cannot hold (each told and logged); a
// sum that is no number reads as 0 and is logged. False: the import stops
// with nothing written. A record that cannot be read is kept as such for
// the run to judge (the reading ends there when `untilUnreadable`); whole:
// the file reported no error after the reading.
bool ImportLinesRead(TQzBase& totals, const std::string& file, bool untilUnreadable, std::vector<TImportLine>& lines,
                     bool& whole);

// ---- The run's small parts ----

// The items of a list whose first character separates them; none for an empty text.
std::vector<std::string> ListItems(std::string_view text);
std::size_t ListItemCount(std::string_view text);
std::string ListFirstItem(std::string_view text);
// The first three fields (code, start, end) of an entry whose first
// character separates its fields.
struct TPeriod {
  std::string Code, Start, End;
};
TPeriod PeriodFields(std::string_view entry);
// The trimmed code of every entry when they all agree; empty otherwise.
std::string PeriodsSingleCode(std::string_view periods);
// The code of the entry ending last (ends after the date and open ends
// count as the date); empty when two codes end on that day.
std::string PeriodsCodeAtDate(std::string_view periods, std::string_view date);

// The yearly limit of an exemption code of a fund (0 pension, 1 social,
// 2 federal medical, 3 territorial medical, 4 accident); empty for none.
std::string ExemptLimit(int fund, std::string_view code);

// The whole run; true when it was not interrupted. The messages go to the
// library's message window, the log lines to the module's log.
bool ImportMonth(const TImportInput& in, TImportPersonnel& personnel, std::int32_t clone,
                 const TImportProgress& progress);
// The closing message: completed, or interrupted (logged " ПРЕРВАНО!").
void ImportClosing(bool completed);

}  // namespace tiral
