#pragma once
// The import of a month from the old dBase payroll into the cards of the
// 2010 build ("Запись данных"): the period's code list with each code's
// pension class and budget, the month's lines by tab number, the persons
// of the old people list, the card update shared with the record-file
// import. Every input is opened and every budget key checked before a card
// base is touched.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "library/dbase/DBF_Use.h"
#include "modules/Tiral/OlderImport.h"

namespace tiral::older {

// "6EDBUD.DBF": the budget D of an accrual code NACH.
class TDBedUse : public TDBF_Use {
 public:
  static std::unique_ptr<TDBedUse> CreateFor(std::int32_t clone, const std::string& pathOrvel);
  std::int32_t CloneId = 0;
  // D of the first live record whose NACH equals code; budget unchanged when none.
  bool BudgetOfCode(const std::string& code, std::string& budget);
};

// "NACHUD.DBA": only the records of Period (YYYYMM) count.
class TDNU_Use : public TDBF_Use {
 public:
  ~TDNU_Use() override { Period.clear(); }
  std::string Period;
  bool PeriodExists();
  bool CodeLists(std::vector<std::string>& codes, std::vector<std::string>& classes, std::vector<std::string>& budgets,
                 TDBedUse& budget);
  bool Lookup(std::string_view value, std::string_view fieldName, std::string_view def, std::string& result) override;
  bool Locate(TQvBase& file, std::string_view value) override;

 private:
  bool InPeriod(TQvBase& file);
};

// A pension class's four exemption codes (pension, social insurance,
// federal medical, territorial medical) after its translation; a class
// outside the table keeps its own text as the pension code.
std::array<std::string, 4> ClassExempt(const std::string& pen);

struct TDbfImportInput {
  std::string PathPeople, PathOrvel;  // with their separators
  std::string PathYear;
  std::string Year;
  std::int32_t Month = 1;
  std::string TariffCode, DisabledTariffCode;
  bool Ask = true;  // the question before the run; false: already answered
};

// The question before the run: true for "Выполнить".
bool DbfImportAsk();
TOlderImportEnd DbfImportMonth(const TDbfImportInput& in, TOlderImportPersonnel& personnel, std::int32_t clone,
                               const TOlderImportProgress& progress);

}  // namespace tiral::older
