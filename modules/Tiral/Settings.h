#pragma once
// The settings records of the contribution builds, one class each, named by
// role: the working year of the database ("Основные", ГОД), the local
// record of the workstation ("Локальные", ПФ: the program that opens the
// printed documents) and the parameters of one year ("Основные" in the
// year folder's Init.QzB). Each file is a record file whose header record 1
// holds the dictionary. Where builds differ, the rules a build hands over
// hold its values; the defaults are the 2018 build's.

#include <cstdint>
#include <string>
#include <string_view>

#include "library/records/QzIni.h"
#include "platform/codepage.h"

namespace tiral {

inline constexpr std::string_view kIniMain = "Основные"_cp;
inline constexpr std::string_view kIniLocal = "Локальные"_cp;
inline constexpr std::string_view kIniYear = "ГОД"_cp;
inline constexpr std::string_view kIniViewer = "ПФ"_cp;

// ---- Working year ----

struct TWorkingYearRules {
  std::string Cleared = "2010";
  std::string Missing = "2016";  // a loaded record without ГОД
};

class TWorkingYear : public TQzIni {
 public:
  explicit TWorkingYear(TWorkingYearRules rules = {});
  ~TWorkingYear() override;

  const TWorkingYearRules Rules;
  std::string Year;  // ГОД, trimmed

  void HeaderDescribe(TQzBase& base) override;
  void Clear() override;
  void ReadFields(TQzBase& base) override;
  void WriteFields(TQzBase& base) override;
};

// ---- Local record ----

struct TLocalRules {
  std::string New;          // the viewer of a new object
  std::string BeforeRead;   // the viewer as a read starts
  std::string Missing;      // a found record without ПФ
  bool ReadCreates = true;  // a read makes a missing file with its dictionary
};

// The record "Локальные" of its file, read and written in the steps of a
// settings record: a read finds it from record 1 on and takes ПФ trimmed
// (true when found and the file reports no error); a write rewrites the
// record found in place or appends it, ПФ trimmed (an empty viewer removes
// the field).
class TLocalSettings : public TQzIni {
 public:
  explicit TLocalSettings(TLocalRules rules = {});
  ~TLocalSettings() override;

  const TLocalRules Rules;
  std::string Viewer;  // ПФ; empty: the document opens with the system's program

  bool LocalRead();
  bool LocalWrite();

  void HeaderDescribe(TQzBase& base) override;
  void Clear() override;
  void ReadFields(TQzBase& base) override;
  void WriteFields(TQzBase& base) override;
};

// ---- Year parameters ----

struct TYearRules {
  std::string Payroll = "1";  // ЗАР after clearing and when missing
};

class TYearParameters : public TQzIni {
 public:
  explicit TYearParameters(TYearRules rules = {});
  ~TYearParameters() override;

  const TYearRules Rules;
  std::int32_t Month = 0;    // МЕС: 0..11 here, 1..12 in the record
  std::string TariffCode;    // КОД: the organisation's tariff code
  std::string TariffName;    // НАЗ
  std::string RateFederal;   // ФБ, carried only
  std::string RateAccident;  // ФСС: accident-insurance rate, per cent
  std::string RateFoms;      // ФОМС, carried only
  std::string RateToms;      // ТОМС, carried only
  std::string Year;          // ГОД: written, never read
  std::string PayrollType;   // ЗАР
  std::string OrgName;       // ПРД
  std::string OrgInn;        // ИНН
  std::string OrgKpp;        // КПП
  std::string OrgOkato;      // ОКТ
  std::string Director;      // ДРТ
  std::string Accountant;    // БХГ
  // Disabled persons, stored without dictionary entries.
  std::string DisabledTariffCode;       // КОДИНВ
  std::string DisabledTariffName;       // НЗИНВ
  std::string DisabledRatePension;      // ПФИНВ, carried only
  std::string DisabledAccidentPercent;  // ФССИНВ: share of the accident base, per cent
  std::string DisabledRateFoms;         // ФОИНВ, carried only
  std::string DisabledRateToms;         // ТОДИНВ, carried only
  // Foreign citizens.
  std::string ForeignTariffCode;    // КОДнер
  std::string ForeignTariffName;    // НЗнер
  std::string ForeignRateAccident;  // ФССнер
  std::int32_t Priority = 0;        // ЪК: 0 these codes win at the import, 1 those of the payroll and personnel data

  // МЕС, КОД, НАЗ, ФБ, ФСС, ФОМС, ТОМС, ГОД, ЗАР, КОДнер, НЗнер, ФССнер,
  // ПРД, ИНН, КПП, ОКТ, ДРТ, БХГ, ЪК with their captions.
  void HeaderDescribe(TQzBase& base) override;
  // КОД, НАЗ, ГОД and the six disabled persons' fields are kept.
  void Clear() override;
  // Every field but ГОД, trimmed; МЕС "1" and ЗАР the rules' when missing.
  void ReadFields(TQzBase& base) override;
  // All twenty-five, trimmed, in the record's order; an empty one is removed.
  void WriteFields(TQzBase& base) override;
};

}  // namespace tiral
