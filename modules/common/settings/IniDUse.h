#pragma once
// The database settings: the record "Настройки базы данных" of the database
// settings file (Init.QzB of the data folder unless the command line names
// another). The main program writes it (its parameters dialog every field,
// the month change and the first run the working period); modules read it
// through this class.
//
// Values are texts kept by their field codes, trimmed when read and when
// written; a field this class does not know stays in the record untouched
// when it is saved. Header record 1 describes the first table of fields only
// (those of kDatabaseHeader); the others are kept without a description.
// The three switches of writing by department are numbers: ЗОв defaults to 1;
// ЗОн and ЗОу to 1 from July 2017 on and to 0 before, by the working period
// just read, or by the period a caller sets (a module reads them for its own
// working month).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "library/records/QzFieldCaption.h"
#include "library/records/QzIni.h"
#include "platform/codepage.h"

inline constexpr std::string_view kIniMinWage = "МРТ"_cp, kIniMonth = "МЕС"_cp, kIniYear = "ГОД"_cp,
                                  kIniFirmCode = "КОД"_cp, kIniDeductionsSplit = "ЗОв"_cp, kIniTaxSplit = "ЗОн"_cp,
                                  kIniBudgetSplit = "ЗОу"_cp;

// Header record 1, in its order. КОД is described but neither read nor written.
inline constexpr TQzFieldCaption kDatabaseHeader[] = {
    {kIniMinWage, "МРОТ"_cp},
    {kIniMonth, "Текущий месяц"_cp},
    {kIniYear, "Рабочий год"_cp},
    {kIniFirmCode, "Код предприятия"_cp},
    {"ПРД"_cp, "Название предприятия"_cp},
    {"ИНН"_cp, "ИНН"_cp},
    {"КПП"_cp, "КПП"_cp},
    {"ДДР"_cp, "должность Директора"_cp},
    {"ДБХ"_cp, "должность Бухгалтер"_cp},
    {"ДЗП"_cp, "должность зп "_cp},
    {"ФДР"_cp, "Фамилия Директора"_cp},
    {"ФБХ"_cp, "Фамилия Бухгалтер"_cp},
    {"ФЗП"_cp, "Фамилия зп "_cp},
    {"СЧ_ЗП"_cp, "Счет ЗП"_cp},
    {"СЧ_КС"_cp, "Счет Кассы"_cp},
    {"СЧ_БН"_cp, "Счет Банка"_cp},
    {"РД1"_cp, "Расчетные документы1"_cp},
    {"РД2"_cp, "Расчетные документы2"_cp},
    {"НД1"_cp, "Номер док1"_cp},
    {"НД2"_cp, "Номер док2"_cp},
    {"НЗБН"_cp, "Название банка"_cp},
    {"НМБК"_cp, "Номер банка"_cp},
    {"НФБ"_cp, "Номер фил.банка"_cp},
    {"ИНФ"_cp, "Доп.инфо"_cp},
    {"ВАЛ"_cp, "Валюта"_cp},
    {"ККАР"_cp, "Код карты"_cp},
    {"РСО"_cp, "Р/С орг-ции"_cp},
    {kIniDeductionsSplit, "Запись вычетов НДФЛ по отделам"_cp},
    {kIniTaxSplit, "Запись НДФЛ по отделам"_cp},
    {kIniBudgetSplit, "Запись удержаний бюджетов по отделам"_cp},
};

// The texts after МРТ, МЕС and ГОД, in the order they are read and written.
inline constexpr std::string_view kDatabaseTexts[] = {
    "ПРД"_cp,    "ИНН"_cp,    "КПП"_cp,    "АдрП"_cp,   "КТЛ"_cp,    "ТЛФ"_cp,   "ДДР"_cp,   "ДБХ"_cp,
    "ДЗП"_cp,    "ФДР"_cp,    "ФБХ"_cp,    "ФЗП"_cp,    "СЧ_ЗП"_cp,  "СЧ_КС"_cp, "СЧ_БН"_cp, "ДРЧ"_cp,
    "ФРЧ"_cp,    "ФКС"_cp,    "РД1"_cp,    "РД2"_cp,    "НД1"_cp,    "НД2"_cp,   "НЗБН"_cp,  "НМБК"_cp,
    "НФБ"_cp,    "ИНФ"_cp,    "ВАЛ"_cp,    "ККАР"_cp,   "РСО"_cp,    "ОГРН"_cp,  "БНИНН"_cp, "БННС"_cp,
    "КорОРГ"_cp, "КорОДЛ"_cp, "КорДЛЖ"_cp, "КорКТГ"_cp, "КорДВН"_cp, "СТР"_cp,   "ПОД"_cp,   "РНСХ"_cp,
    "РНСН"_cp,   "ЕжФР"_cp,   "ЕжФК"_cp,   "ЕжПРН"_cp,  "ЕжПРО"_cp,  "ЕжПРК"_cp};

class TDatabaseIni : public TQzIni {
 public:
  TDatabaseIni();
  ~TDatabaseIni() override;

  // МРТ, МЕС, ГОД or a code of kDatabaseTexts; empty for any other code.
  const std::string& Text(std::string_view code) const;
  // Ignored for a code this class does not keep.
  void SetText(std::string_view code, std::string_view value);
  const std::string& Year() const { return Text(kIniYear); }
  const std::string& Month() const { return Text(kIniMonth); }

  std::int32_t DeductionsSplit = 1;  // ЗОв
  std::int32_t TaxSplit = 0;         // ЗОн
  std::int32_t BudgetSplit = 0;      // ЗОу

  // The period that decides the defaults of ЗОн and ЗОу instead of the one
  // stored in the record, until cleared.
  void DefaultsPeriodSet(int year, int month) { defaultsPeriod_ = {year, month}; }
  void DefaultsPeriodClear() { defaultsPeriod_.reset(); }

  // Like Load, but a missing settings file is left missing: the defaults
  // stay and the answer is false.
  bool LoadExisting();

  void HeaderDescribe(TQzBase& base) override;
  void Clear() override;
  void ReadFields(TQzBase& base) override;
  void WriteFields(TQzBase& base) override;

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::optional<std::pair<int, int>> defaultsPeriod_;
};

// Whether writing by department is on by default in a working period: from
// July 2017 on.
bool SplitByDefault(int year, int month);
