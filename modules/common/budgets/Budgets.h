#pragma once
// The record classes of the budget files (layout in BudgetFields.h): the
// budget TYolanRecord, the proportional deductions TUderUse and the accruals
// out of the calculation TNachUse. Each carries the clone it serves; each
// file has one header record (the dictionary) and no initial records.
// Beside them: the rows of a row group as the library's column binding
// reads them, and the monthly file names.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "library/records/QzBUseIt.h"
#include "modules/common/budgets/BudgetFields.h"

class TQzBFieldList;

namespace budgets {

class TYolanRecord : public TQzBUseIt {
 public:
  explicit TYolanRecord(std::int32_t clone = -1) : CloneNo(clone) {}
  std::int32_t CloneNo;

  void HeaderFill(TQzBase& record, int n) override;
  std::string Noun(int kind, int wordCase) override;
  // "\"" К "\": " НАЗ
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

// The two lists share their layout and record text; only the noun differs.
class TListUse : public TQzBUseIt {
 public:
  TListUse(const TNouns& nouns, std::int32_t clone) : CloneNo(clone), nouns_(nouns) {}
  std::int32_t CloneNo;

  void HeaderFill(TQzBase& record, int n) override;
  std::string Noun(int kind, int wordCase) override;
  // НАЧ " " НАЗ
  void CodeOf(int kind, TQzBase& record, std::string& code) override;

 private:
  const TNouns& nouns_;
};

class TUderUse : public TListUse {
 public:
  explicit TUderUse(std::int32_t clone = -1) : TListUse(kUderNouns, clone) {}
};

class TNachUse : public TListUse {
 public:
  explicit TNachUse(std::int32_t clone = -1) : TListUse(kNachNouns, clone) {}
};

// The noun of a form (0..5, 256..261); any other form gives an empty text.
std::string NounOf(const TNouns& nouns, int wordCase);

// Every row of the group of these codes in the record's field list, in row
// order: each row's values in the order of the codes, empty where a column
// has ended. Values as stored.
void RowsOf(TQzBFieldList& record, std::initializer_list<std::string_view> codes,
            const std::function<void(const std::vector<std::string>& row)>& each);

// "<data folder><YYYY>\BdUd<MM>.QzB" and "...BdNc<MM>.QzB".
std::string UderFile(const std::string& dataFolder, int year, int month);
std::string NachFile(const std::string& dataFolder, int year, int month);

}  // namespace budgets
