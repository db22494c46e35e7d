#pragma once
// The report's parameters: one settings record, "Основные", of Init.QzB in
// the report's working folder; TI050Use reads and writes it. The parameter
// dialog edits the report's and the agent's data; the certificate editors
// remember templates in it (each loads it, changes its own members and
// saves, so the rest comes back as stored).
//
// Layout of the record (texts trimmed when read and written unless said
// otherwise; integers as decimal text; an empty text is not stored):
//   ГО year; FNSA, FNSK the inspections (intermediate, of registration);
//   НС the certificates' start number; Priznak their sign, stored one lower
//   (0..3 for the signs 1..4); Reestr the register number;
//   ПТ payer type (0 legal entity, 1 entrepreneur); ПН the organisation;
//   ПФ, ПИ, ПО the entrepreneur; ПИНН, ПКПП, Пт, ПОКТМО;
//   Ф_Ре reorganisation code ("", "0", "1", "2", "3", "5", "6"), Ф_РеИНН, Ф_РеКПП;
//   Ф_П signatory ("1" the agent, "2" its representative); Ф_П1Ф, Ф_П1И,
//   Ф_П1О the head; Ф_П2Ф, Ф_П2И, Ф_П2О the representative (an older record
//   may hold one signatory as Ф_ПФ, Ф_ПИ, Ф_ПО: read for both when they are
//   empty, removed by the next save); Ф_ПМ the representative's document,
//   Ф_ПН its organisation, Ф_Птип its kind ("1" legal entity, "2"
//   individual), Ф_ПЪ "1" when its INN and KPP go into the file name,
//   Ф_ПИНН, Ф_ПКПП;
//   ХФФ .. ХЖА a remembered person, ХМ (integer), ХК, ХУ, Хк, Ху a
//   remembered income line;
//   ХЫ repeated, one remembered line of a rate section each: six fields,
//   each after the value's separator (its first character; written as a
//   backslash unless a field holds one);
//   Х12 repeated, one remembered twelve-month table each;
//   РС .. РК the address, kept as stored (read untrimmed);
//   ИР "1" or absent (absent from a record: false; no record: true);
//   ШКф the barcode font (0 none, 1 EAN13, 2 EanGnivc).
// Header record 1 holds the dictionary (it lists some codes nothing writes
// and leaves out some that are written).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "library/records/QzIni.h"
#include "modules/Gorva218a/P050Use.h"
#include "platform/codepage.h"

namespace i050 {

inline constexpr std::string_view kRecord = "Основные"_cp;

inline constexpr std::string_view kYear = "ГО"_cp;
inline constexpr std::string_view kFnsA = "FNSA";
inline constexpr std::string_view kFnsK = "FNSK";
inline constexpr std::string_view kStart = "НС"_cp;
inline constexpr std::string_view kSign = "Priznak";
inline constexpr std::string_view kReestr = "Reestr";
inline constexpr std::string_view kPayerType = "ПТ"_cp;
inline constexpr std::string_view kFirmName = "ПН"_cp;
inline constexpr std::array<std::string_view, 3> kPerson = {"ПФ"_cp, "ПИ"_cp, "ПО"_cp};
inline constexpr std::string_view kInn = "ПИНН"_cp;
inline constexpr std::string_view kKpp = "ПКПП"_cp;
inline constexpr std::string_view kTel = "Пт"_cp;
inline constexpr std::string_view kOktmo = "ПОКТМО"_cp;
inline constexpr std::string_view kReorg = "Ф_Ре"_cp;
inline constexpr std::string_view kReorgInn = "Ф_РеИНН"_cp;
inline constexpr std::string_view kReorgKpp = "Ф_РеКПП"_cp;
inline constexpr std::string_view kSignatory = "Ф_П"_cp;
inline constexpr std::array<std::string_view, 3> kHead = {"Ф_П1Ф"_cp, "Ф_П1И"_cp, "Ф_П1О"_cp};
inline constexpr std::array<std::string_view, 3> kAgent = {"Ф_П2Ф"_cp, "Ф_П2И"_cp, "Ф_П2О"_cp};
inline constexpr std::array<std::string_view, 3> kSignatoryOld = {"Ф_ПФ"_cp, "Ф_ПИ"_cp, "Ф_ПО"_cp};
inline constexpr std::string_view kAgentDoc = "Ф_ПМ"_cp;
inline constexpr std::string_view kAgentFirm = "Ф_ПН"_cp;
inline constexpr std::string_view kAgentType = "Ф_Птип"_cp;
inline constexpr std::string_view kAgentInFile = "Ф_ПЪ"_cp;
inline constexpr std::string_view kAgentInn = "Ф_ПИНН"_cp;
inline constexpr std::string_view kAgentKpp = "Ф_ПКПП"_cp;
// The remembered person: surname, first name, patronymic, sign, INN, birth
// date, document code, its series and number, status, citizenship, country
// of residence, address abroad.
inline constexpr std::array<std::string_view, 12> kRememberedPerson = {"ХФФ"_cp,
                                                                       "ХФИ"_cp,
                                                                       "ХФО"_cp,
                                                                       "ХФ"_cp
                                                                       "Pr",
                                                                       "ХФИНН"_cp,
                                                                       "ХФДр"_cp,
                                                                       "ХФМ"_cp,
                                                                       "ХФМн"_cp,
                                                                       "ХФС"_cp,
                                                                       "ХФГ"_cp,
                                                                       "ХЖС"_cp,
                                                                       "ХЖА"_cp};
inline constexpr std::string_view kRememberedMonth = "ХМ"_cp;
// The remembered income line: income code and sum, deduction code and sum.
inline constexpr std::array<std::string_view, 4> kRememberedLine = {"ХК"_cp, "ХУ"_cp, "Хк"_cp, "Ху"_cp};
inline constexpr std::string_view kLines = "ХЫ"_cp;
inline constexpr std::string_view kTables = "Х12"_cp;
// The address under the certificate's codes.
inline constexpr const std::array<std::string_view, 21>& kAddress = p050::kAddress;
inline constexpr std::string_view kAddressCheck = "ИР"_cp;
inline constexpr std::string_view kScanFont = "ШКф"_cp;

}  // namespace i050

// One remembered line of a rate section (ХЫ).
struct TI050Line {
  std::string Rate, Month, IncomeCode, Income, DeductionCode, Deduction;
  bool operator==(const TI050Line&) const = default;
};

// A ХЫ value read: its first character separates the six fields (a missing
// field is empty).
TI050Line I050LineRead(std::string_view value);
// A ХЫ value to write: each field after a backslash, or after the first of
// "/", "|", "#", "~" that no field holds when one holds a backslash (a
// deduction line may list several codes with backslashes).
std::string I050LineWrite(const TI050Line& line);

class TI050Use : public TQzIni {
 public:
  explicit TI050Use(std::string_view fileName = {});

  int Year;  // ГО
  std::string FnsA, FnsK;
  int StartNumber;       // НС
  std::string FileGuid;  // a new GUID at every Load, not stored
  int Sign;              // 1..4 in memory
  std::string Reestr;
  int PayerType;  // 0 legal entity, 1 entrepreneur
  std::string FirmName;
  std::array<std::string, 3> Person;
  std::string Inn, Kpp, Tel, Oktmo;
  std::string Reorg, ReorgInn, ReorgKpp;
  std::string Signatory;
  std::array<std::string, 3> Head, Agent;
  std::string AgentDoc, AgentFirm, AgentType, AgentInFile, AgentInn, AgentKpp;
  std::array<std::string, 12> RememberedPerson;
  int RememberedMonth;
  std::array<std::string, 4> RememberedLine;
  std::vector<TI050Line> Lines;     // ХЫ
  std::vector<std::string> Tables;  // Х12
  std::array<std::string, 21> Address;
  bool AddressCheck;  // ИР
  int ScanFont;       // ШКф

  // The defaults with a new file identifier, then the record when there is
  // one; true when it was read.
  bool Load() override { return TQzIni::Load(); }
  // Every member into the record (appended when missing); true when written.
  bool Save() override { return TQzIni::Save(); }

  void HeaderDescribe(TQzBase& base) override;
  void Clear() override;
  void ReadFields(TQzBase& base) override;
  void WriteFields(TQzBase& base) override;

 private:
  void Defaults();
};
