#include "modules/common/settings/IniDUse.h"

#include "library/base/QzSys.h"
#include "platform/file.h"

namespace {

struct TDefault {
  std::string_view Code, Value;
};
constexpr TDefault kDefaults[] = {{kIniMinWage, "5205"}, {kIniMonth, "01"}, {kIniYear, "2011"}};

const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

bool SplitByDefault(int year, int month) { return year > 2017 || (year == 2017 && month >= 7); }

TDatabaseIni::TDatabaseIni() {
  Name = std::string("Настройки базы данных"_cp);
  DeductionsSplit = 1;
  TaxSplit = 0;
  BudgetSplit = 0;
}

TDatabaseIni::~TDatabaseIni() { texts_.clear(); }

const std::string& TDatabaseIni::Text(std::string_view code) const {
  const auto it = texts_.find(code);
  return it == texts_.end() ? Empty() : it->second;
}

void TDatabaseIni::SetText(std::string_view code, std::string_view value) {
  if (const auto it = texts_.find(code); it != texts_.end()) it->second = value;
}

bool TDatabaseIni::LoadExisting() {
  if (!BaseExists()) {
    DoClear();
    return false;
  }
  return Load();
}

void TDatabaseIni::HeaderDescribe(TQzBase& base) {
  for (const TQzFieldCaption& f : kDatabaseHeader) base.FieldSet(f.Code, f.Caption);
}

void TDatabaseIni::Clear() {
  texts_.clear();
  for (const TDefault& d : kDefaults) texts_[std::string(d.Code)] = d.Value;
  for (std::string_view code : kDatabaseTexts) texts_[std::string(code)].clear();
  DeductionsSplit = 1;
  TaxSplit = 0;
  BudgetSplit = 0;
}

void TDatabaseIni::ReadFields(TQzBase& base) {
  for (const TDefault& d : kDefaults) texts_[std::string(d.Code)] = StrTrim(base.FieldGet(d.Code, d.Value));
  for (std::string_view code : kDatabaseTexts) texts_[std::string(code)] = StrTrim(base.FieldGet(code, ""));
  DeductionsSplit = TextToInt(StrTrim(base.FieldGet(kIniDeductionsSplit, "1")));
  const auto [year, month] = defaultsPeriod_.value_or(std::pair{TextToInt(Year()), TextToInt(Month())});
  const std::string_view split = SplitByDefault(year, month) ? "1" : "";
  TaxSplit = TextToInt(StrTrim(base.FieldGet(kIniTaxSplit, split)));
  BudgetSplit = TextToInt(StrTrim(base.FieldGet(kIniBudgetSplit, split)));
}

void TDatabaseIni::WriteFields(TQzBase& base) {
  for (const TDefault& d : kDefaults) base.FieldSet(d.Code, StrTrim(Text(d.Code)));
  for (std::string_view code : kDatabaseTexts) base.FieldSet(code, StrTrim(Text(code)));
  base.FieldSet(kIniDeductionsSplit, IntToText(DeductionsSplit));
  base.FieldSet(kIniTaxSplit, IntToText(TaxSplit));
  base.FieldSet(kIniBudgetSplit, IntToText(BudgetSplit));
}
