#pragma once
// The statement module's two record classes, each layout stated here once:
// the statement header of the month's list Vedm<MM>.QzB, and a statement's
// line, which is a line of the month's totals file (field codes of the
// totals unit) carrying the header's key in КВЕД.
#include <cstdint>
#include <string>
#include <string_view>

#include "library/records/QzBUseIt.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"

namespace vesto {

// ---- the statement header ----
inline constexpr std::string_view kNom = "НОМ"_cp;     // number as typed
inline constexpr std::string_view kDvd = "ДВД"_cp;     // date DD.MM.YYYY
inline constexpr std::string_view kNaz = "НАЗ"_cp;     // name
inline constexpr std::string_view kTip = "ТИП"_cp;     // type "0".."4"
inline constexpr std::string_view kNchl = "НЧЛ"_cp;    // accrual code
inline constexpr std::string_view kUdr = "УДР"_cp;     // deduction code
inline constexpr std::string_view kNchnz = "НЧНЗ"_cp;  // accrual name
inline constexpr std::string_view kUdnz = "УДНЗ"_cp;   // deduction name
inline constexpr std::string_view kPln = "ПЛН"_cp;     // payment-order number
inline constexpr std::string_view kPld = "ПЛД"_cp;     // payment-order date

// The statement types, in the order of the editor's list.
enum TVedmType : int { kCashOrder = 0, kSalary = 1, kPayroll = 2, kAdvance = 3, kBank = 4 };

class TMainUse : public TQzBUseIt {
 public:
  explicit TMainUse(std::int32_t clone = -1) : CloneNo(clone) {}
  std::int32_t CloneNo;

  void HeaderFill(TQzBase& record, int n) override;
  // документ, документа ... документах.
  std::string Noun(int kind, int wordCase) override;
  // НОМ " " ДВД " " НАЗ
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

// ---- a salary or advance statement's line in the totals file ----
class TVDPAUse : public TQzBUseIt {
 public:
  explicit TVDPAUse(std::int32_t clone = -1) : CloneNo(clone) {}
  std::int32_t CloneNo;

  // The library's fields, then КОД .. НАЗ with the statement's captions
  // (БЮД is written but not described).
  void HeaderFill(TQzBase& record, int n) override;
  // запись, записи ... записях.
  std::string Noun(int kind, int wordCase) override;
  // ТНМ " " ФИО
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

// ---- a bank statement's line: the same line with its own dictionary ----
class TDPVDUse : public TVDPAUse {
 public:
  using TVDPAUse::TVDPAUse;
  // The library's fields, then КОД .. КЗР as TVDPAUse, УДР and ПРМ "Лицевой
  // счет".
  void HeaderFill(TQzBase& record, int n) override;
};

// "<data>YYYY\Vedm<MM>.QzB"-like names are the frame's; these are the
// month's files the statements read directly.
std::string TotalsFile(const std::string& dataFolder, int year, int month);
std::string CardFile(const std::string& dataFolder, int year, int month);
// "<data>YYYY\<key>PltV<MM>.QzB": a payroll statement's own lines; empty
// when the key leaves no plain file name of the year folder.
std::string PayrollFile(const std::string& dataFolder, int year, int month, std::string_view key);
// Whether the statement's key makes its file's name; when not, the user is
// told which statement it is.
bool PayrollKeyPlain(std::string_view key);

// ---- a payroll statement's entry in its own file ----
// КОД ТНМ ФИО ОТД НАЧ НАЗ СУМ as the totals line names them; then whether and
// how the entry was paid out; НУК, ДЕБ, КРД, УУК, УДЕБ, УКРД and the three
// deduction rows are described but never written here.
inline constexpr std::string_view kVvv = "ВВВ"_cp;  // "1" when paid out
inline constexpr std::string_view kUuk = "УУК"_cp;
inline constexpr std::string_view kUkn = "УКН"_cp;  // name of УДР, the payment's code
inline constexpr std::string_view kUsm = "УСМ"_cp;  // total paid out
inline constexpr std::string_view kUdeb = "УДЕБ"_cp;
inline constexpr std::string_view kUkrd = "УКРД"_cp;

// A deduction row of the entry (income tax, alimony, pension fund): key code,
// code, name, sum, debit, credit.
struct TPltVRow {
  std::string_view KeyCode, Code, Name, Sum, Debit, Credit;
};
inline constexpr TPltVRow kPltVRows[3] = {{"ПНУК"_cp, "УПН"_cp, "ПНН"_cp, "ПНС"_cp, "ПНД"_cp, "ПНК"_cp},
                                          {"АЛУК"_cp, "УАЛ"_cp, "АЛН"_cp, "АЛС"_cp, "АЛД"_cp, "АЛК"_cp},
                                          {"ПФУК"_cp, "УПФ"_cp, "ПФН"_cp, "ПФС"_cp, "ПФД"_cp, "ПФК"_cp}};

class TPltVUse : public TQzBUseIt {
 public:
  explicit TPltVUse(std::int32_t clone = -1) : CloneNo(clone) {}
  std::int32_t CloneNo;

  // The library's fields, then every code above with its caption.
  void HeaderFill(TQzBase& record, int n) override;
  // запись, записи ... записях.
  std::string Noun(int kind, int wordCase) override;
  // ТНМ " " ФИО
  void CodeOf(int kind, TQzBase& record, std::string& code) override;
};

}  // namespace vesto
