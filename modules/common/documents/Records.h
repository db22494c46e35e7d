#pragma once
// The vacation-pay files of a clone, per month in the year folder of the data
// folder: the calculations (<stem><MM><ext>, TLumevRecord), the two accrual
// lists (SpOt<MM>.QzB of the older payroll's codes, SnOt<MM>.QzB of the code
// book's), both TSpisUse, and the twelve coefficients (Parm<MM>.QzB, TFss_Use).
//
// TLumevRecord: header record 1 declares the dictionary below, in its order
// and with its captions as they stand. The dictionary is descriptive only:
// the card stores the vacation under ДНБ/ДКБ (not declared) and never writes
// ДНО, ДКО nor the fourth and fifth deduction rows. Every value is text;
// dates DD.MM.YYYY, amounts with ".", flags "1"/"0" (СТНВ and КакНДФЛ read as
// "1" when a record has none). The record text is "<ТНМ>": <ФИО>.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "library/modules/QzModule.h"
#include "library/records/QzIni.h"
#include "modules/common/MainUse.h"
#include "modules/common/RefBook.h"
#include "platform/codepage.h"

namespace lumev {

// Fields of a calculation.
inline constexpr std::string_view kKind = "ПеОТП"_cp, kOrder = "ПеПРК"_cp, kWorkFrom = "ПеНЧ"_cp, kWorkTo = "ПеКН"_cp,
                                  kDismissal = "УВЛ"_cp, kCard = "КОД"_cp, kNumber = "ТНМ"_cp, kName = "ФИО"_cp,
                                  kDepartment = "ОТД"_cp, kFrom = "ДНБ"_cp, kTo = "ДКБ"_cp, kSource = "СТНВ"_cp,
                                  kTaxCode = "КНДФЛ"_cp, kTaxName = "ННДФЛ"_cp, kTaxSum = "СНДФЛ"_cp,
                                  kTaxDeductions = "КакНДФЛ"_cp, kAccrued = "ДаВып"_cp, kPaid = "ДаНал"_cp;

// The calculations' record layout: the dictionary of header record 1.
struct TLumevRecord {
  static const std::vector<TQzFieldCaption>& Fields();
};

// The calculations' book (record class TMainUse of the pattern).
const TRefBook& MainBook();

// The 2008 build's calculations: header record 1 declares КОД, ТНМ, ФИО,
// ДНБ, ДКБ, the twelve СУМ<i> each followed by ТБ<i>, the five lines' НЧ,
// НАЗ, ДН, СМ, УД, НУД, СУД, then ИТС, КФ and ЗНТ of the twelve months.
// Noun "расчет"; the record text "<ТНМ>": <ФИО> as above.
struct TLumev08Record {
  static const std::vector<TQzFieldCaption>& Fields();
};
const TRefBook& Main08Book();

// The accrual lists: НАЧ the code, НАЗ its name; the record text "НАЧ НАЗ".
inline constexpr std::string_view kSpisCode = "НАЧ"_cp, kSpisName = "НАЗ"_cp;
// The lists' book; the caller names the file.
const TRefBook& SpisBook();
using TSpisUse = ::TMainUse;
using ::TMainUse;

// The files of a clone.
std::string MainFile(const TQzHeadVarItem& c);
std::string SpisFileC(const TQzHeadVarItem& c);  // SpOt<MM>.QzB
std::string SpisFileN(const TQzHeadVarItem& c);  // SnOt<MM>.QzB
std::string ParmFile(const TQzHeadVarItem& c);   // Parm<MM>.QzB

// The twelve monthly coefficients: record "Основные" with ФСС1 .. ФСС12 (no
// leading zero); value i belongs to the i-th month before the vacation.
inline constexpr std::string_view kFssRecord = "Основные"_cp;
class TFss_Use : public TQzIni {
 public:
  explicit TFss_Use(std::string_view fileName = {});
  ~TFss_Use() override;

  std::array<std::string, 12> Values;

  // Empties the values, then reads the record (a missing file is made with
  // its header record); true when it was found and read. No file name: false.
  bool ValuesRead();
  // Rewrites the record in place, or appends it when missing; true when
  // written. No file name: false.
  bool ValuesWrite();

  void HeaderDescribe(TQzBase& base) override;
  void Clear() override;
  void ReadFields(TQzBase& base) override;
  void WriteFields(TQzBase& base) override;
};

// "ФСС<i>", i from 1.
std::string FssField(int i);

}  // namespace lumev
