#pragma once
// The quarterly income-tax data set: from January to the clone's month (and
// December of the year before when it was paid in the year) every line is
// booked into a working tree by OKTMO and KPP variant, person, rate, month,
// document (the mark's dates from the sick-leave and vacation-pay modules)
// and income code; then the period rows, section 1 (per rate) and section 2
// (per date triple) are summed and written as the text that
// library/modules/bindings/DllDataset.h reads (NDFL616Parse).

#include <string>
#include <vector>

#include "modules/Soval16a/TaxBuild.h"

namespace soval {

class TQuarterServices : public TTaxServices {
 public:
  std::string NUOf(const std::string&) override { return {}; }
  bool Dataset1OfNU(const std::string&, std::string&, std::string&, std::string&) override { return false; }
  std::string KOfNU(const std::string&) override { return {}; }
  virtual std::string TNOf(const std::string& k) = 0;
  virtual std::string FIOOf(const std::string& k) = 0;
  // The code book of a year: its 6-NDFL code data set ("\r\tkey\tcode\tincome
  // code\trate" rows) and its tax codes; false when it cannot be raised.
  virtual bool BookYear(int year, int month, std::string& ndfl6, std::string& taxCodes) = 0;
  // The sick-leave and vacation-pay modules set to the pass and raised; a
  // refusal is told by the module side and leaves its dates missing.
  virtual void LeaveMonth(int year, int month) = 0;
  virtual void LeaveDone() = 0;
  // Payment and tax dates (YYYYMMDD) of a document; false when unknown.
  virtual bool SickDates(const std::string& key, std::string& paid, std::string& taxed) = 0;
  virtual bool VacationDates(const std::string& key, std::string& paid, std::string& taxed) = 0;
};

struct TQuarterRun {
  TQuarterServices& S;
  std::string PathData, Stem;
  int Year = 0, Month = 0;
  TFormWait* Wait = nullptr;
  // Where the build notes the stage it is in, for the log of an unexpected error.
  std::string* Stage = nullptr;
};

// The dates and remark of a booked line of a pass (year, month): the mark
// (trimmed КВЕД), the income code, and the leave modules' dates.
struct TLineDates {
  std::string Date1, Date2, Date3, Remark;
};
// A "БЛ_" mark is also written by the older sick-leave build, keyed in its
// own file: when `sheets` (the pass month's alternative sheets) holds a
// sheet of the key for another person than `card`, the sick-leave module is
// not asked and the dates are missing.
TLineDates QuarterLineDates(TQuarterServices& s, int year, int month, const std::string& mark,
                            const std::string& incomeCode, const std::string& card = {},
                            const std::string& sheets = {});

// Builds the result; false (and the result empty) on a failure or a stop.
bool QuarterBuild(TQuarterRun& run, TQuarterResult& result);

}  // namespace soval
