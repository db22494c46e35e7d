#pragma once
// The loan module's settings of a working month, the record "Настройки
// машины" of <data folder><YYYY>\MVini<MM>.QzB: the four codes under which
// the loan's lines reach the totals file with their names, the refinancing
// rate, the tax rate and the share of the refinancing rate (2/3 unless set).
// Every value is read and written trimmed; an empty one is no field.
#include <array>
#include <string>
#include <string_view>

#include "library/records/QzIni.h"
#include "platform/codepage.h"

namespace fenwo {

class TMVIniUse : public TQzIni {
 public:
  explicit TMVIniUse(std::string_view file = {});
  ~TMVIniUse() override;

  std::string KU;    // КУ: deduction of the loan repayment from the salary
  std::string Nal;   // НАЛ: tax rate on the benefit, percent
  std::string Sec;   // ЧСТ: numerator of the share
  std::string Dec;   // ЧДЕ: its denominator
  std::string NU;    // НУ: name of КУ
  std::string NDFL;  // НДФЛ: deduction of the tax on the benefit
  std::string NN;    // НН: its name
  std::string MV;    // МВ: accrual of the benefit
  std::string NMV;   // НМВ: its name
  std::string UMV;   // УМВ: deduction taking the benefit back
  std::string NUMV;  // НУМВ: its name
  std::string SRR;   // СРР: refinancing rate, percent a year

  // The codes alone, every caption empty: header record 1 describes К only.
  void HeaderDescribe(TQzBase& base) override;
  // Every value empty, ЧСТ "2", ЧДЕ "3".
  void Clear() override;
  // A value read that is empty after trimming leaves the default.
  void ReadFields(TQzBase& base) override;
  void WriteFields(TQzBase& base) override;
};

// One setting: its code, its value in the class, the edit of the settings
// form that shows it, its default.
struct TMVIniField {
  std::string_view Code;
  std::string TMVIniUse::*Value;
  std::string_view Edit;
  std::string_view Default;
};

// In the order they are read and written (and shown).
enum TMVIniIndex : int {
  kIniKU,
  kIniNU,
  kIniNDFL,
  kIniNN,
  kIniMV,
  kIniNMV,
  kIniUMV,
  kIniNUMV,
  kIniSRR,
  kIniNal,
  kIniSec,
  kIniDec,
  kIniCount
};
extern const std::array<TMVIniField, kIniCount> kMVIniFields;

// The check of the settings form, in its order: the setting that must not be
// empty, the message that says so, the code button the focus goes to.
struct TMVIniCheck {
  TMVIniIndex Field;
  std::string_view Text;
  int Button;
};
inline constexpr std::array<TMVIniCheck, 5> kMVIniChecks = {{
    {kIniKU, "\rНе указано удержание\r\rвозврата займа!\r"_cp, 1},
    {kIniNDFL, "\rНе указано удержание\r\rналога НДФЛ!\r"_cp, 2},
    {kIniMV, "\rНе указано начисление\r\rматериальной выгода!\r"_cp, 3},
    {kIniUMV, "\rНе указано удержание\r\rвозврата материальной выгоды!\r"_cp, 4},
    {kIniSRR, "\rНе указана\r\rставка рефенансирования!\r"_cp, 1},
}};

// The check's message about a missing setting ("Внимание!", "Вернуться").
void MVIniRefuse(const TMVIniCheck& check);

}  // namespace fenwo
