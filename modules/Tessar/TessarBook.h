#pragma once
// The accrual and deduction code book and what its year builds differ in.
//
// The file and its field codes: modules/common/formats/Tessar.h.
//
// A build is a table (TTessarBuild): the module's frame settings, its field
// dictionary, its list's columns and colours, and the result kinds of the
// exports whose kind differs between the builds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/lists/QzColLi.h"
#include "library/modules/QzModule.h"
#include "modules/Tessar/Conversions.h"
#include "modules/common/RefBook.h"
#include "modules/common/formats/Tessar.h"
#include "platform/codepage.h"

namespace tessar {

// The record noun "начисление" by case.
extern const TRefNouns kNouns;

// What the cells of a list column hold.
enum class TColumnValue {
  Status,         // "И" being edited, else "З" busy, else "Ъ" hidden; shown as a picture only
  Field,          // the field as stored
  Funds,          // НУПФ/НУФС/НУФО/НУТО/НУТР, empty when all five are absent
  FundsFour,      // НУПФ/НУФС/НУФО/НУТО, "///" when all four are absent
  JoinIncomes,    // "+" when НУСЪ is absent
  JoinDiscounts,  // "+" when НУСЪ is present
  RateDigits,     // the first run of digits of НДФЛ
  RateRest,       // what follows them ("d"), shown as "+"
  TypeErrors,     // "1" for a deduction without Тип; its footer total counts them
  Closing,        // the empty last column
};

struct TTessarColumn {
  std::string_view Caption{};
  std::int32_t WidthKind = kColWidthChars;
  std::int32_t Width = 0;
  std::string_view WidthText{};
  TColumnValue Value = TColumnValue::Field;
  std::string_view Field{};
  std::int32_t Align = kColAlignLeft;
  QzColLiSort Sort = QzColLiSort::AscendingOrOff;
  QzColLiValue Key = QzColLiValue::Plain;
  bool SortedAtOpen = false;
};

// How the list colours the rows that are not selected.
enum class TTessarColours {
  ByType,   // accruals green; deductions by Тип and rate; untyped ones grey
  ByClass,  // accruals green, deductions pale pink
  None,
};

// The size of the code card's form; the 2016 one has only its height fixed.
struct TCardSize {
  std::int32_t Width = 420, Height = 468;
  std::int32_t MinWidth = 420, MinHeight = 468, MaxWidth = 0, MaxHeight = 468;  // 0: no limit
};

struct TTessarBuild {
  TQzModuleSettings Module;
  // The window's title: the noun's plural with a capital, then the build's tail.
  std::string Caption;
  // The dictionary after the library's К, В, И, З, in order.
  std::vector<TQzFieldCaption> Fields;
  std::vector<TTessarColumn> Columns;
  TTessarColours Colours = TTessarColours::None;
  // ЪЫ leaves a code out of the list unless hidden codes are shown; without
  // it every code is listed and the window has no hiding, showing or printing.
  bool HiddenCodes = false;
  bool Types = false;  // Тип and Тип1: the type warning and the rate check of the window
  // ExecuteNU; FindDataset1OfNU and FindDebKrd_NU; Taxrates.
  TQzResultKind ChooseKind = TQzResultKind::Checked;
  TQzResultKind Dataset1Kind = TQzResultKind::TruncMinFound;
  TQzResultKind TaxratesKind = TQzResultKind::Checked;
  // The one-time conversions the window runs on a prepared code book before
  // it is shown.
  TConversionSet Conversions;
  // Adding, editing, deleting and unlocking only in years before this one
  // (0: in every year); an older build leaves the newer books as they are.
  std::int32_t EditBefore = 0;
  // The fields the code card writes; empty: every field it has.
  std::vector<std::string_view> CardFields;
  // The card's older rules: "5" an accrual with a rate, no reserved prefixes.
  bool FiveAccrues = false;
  // Hiding and showing also in choose mode.
  bool HideChoosing = false;
  // QzBs10a beside the System and program folders ("..\SysDll\") rather
  // than below the installation base.
  bool OlderQzBs = false;
  // The code card's form: its size with its least and greatest (0: no
  // limit); the compact layout (the code and name labels beside their
  // edits, the union boxes beside their pickers, closer fund rows) for the
  // smaller forms; the rate edit and the dividend box on the tax-code panel
  // rather than on their own, the caption of the fund panel, and whether
  // the pension code "0.0" fills and locks the other funds.
  TCardSize CardSize;
  bool CardCompact = false;
  bool RateOnTaxPanel = false;
  std::string_view FundCaption = "Отчисления во внебюджетные фонды"_cp;
  bool ZeroFund = true;
  // A deduction disables and clears the tax-code row's edits and pickers
  // rather than hiding the panel; the discount code leaves the sum as the
  // code typed set it.
  bool CardLockOnDeduction = false;
  // FormCreate sets the buttons against the right edge and anchors them
  // there (off: an empty FormCreate, the buttons where they were laid out).
  bool CardFormCreate = true;
  // The dividend box; the hide box, the fund pickers and the accounts panel
  // are there when the card writes their fields.
  bool CardDividend = true;
  // The window's hints of its edit and result panels; empty: none.
  std::string_view EditPanelHint{}, ResultPanelHint{};
  // The window takes activations only between its creation and destruction
  // (off: at every activation).
  bool AliveFlag = true;
  // The quick search over the code column and the enlargement to 800 x 600.
  bool QuickSearch = true;
};

// A form of this size that cannot be resized.
constexpr TCardSize FixedCardSize(std::int32_t width, std::int32_t height) {
  return {width, height, width, height, width, height};
}

// The 2016 build and the older ones of 2012, 2010 and 2008.
const TTessarBuild& TessarBuild16();
const TTessarBuild& TessarBuild12();
const TTessarBuild& TessarBuild10();
const TTessarBuild& TessarBuild08();

// The number of the build's list column of that kind (a Field column: of
// that field), -1 when it has none.
std::int32_t BuildColumn(const TTessarBuild& build, TColumnValue value, std::string_view field = {});

}  // namespace tessar
