/*
 * Builds the constant tables that make one accrual and deduction code book behave as its 2008,
 * 2010, 2012 or 2016 module. The 2016 column list is the base: the 2012 list is cut from it, and
 * the 2010 and 2008 lists are cut from the 2012 one, so a change to the first reaches them all.
 * The 2010 and 2008 tables also share one template that their accessors then adjust. A table is
 * built on the first call of its accessor and handed out by const reference, and BuildColumn finds
 * a column's position in it.
 */
#include "modules/Tessar/TessarBook.h"

#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "modules/common/QzFrame.h"

namespace tessar {

// Six singular cases, then the same six in the plural, so index 6 is the nominative plural that
// the window titles below start with. Reordering the forms would change those titles.
const TRefNouns kNouns = {"начисление"_cp,  "начисления"_cp, "начислению"_cp,   "начисление"_cp,
                          "начислением"_cp, "начислении"_cp, "начисления"_cp,   "начислений"_cp,
                          "начислениям"_cp, "начисления"_cp, "начислениями"_cp, "начислениях"_cp};

namespace {

using V = TColumnValue;

// Yields 14 columns, numbered 0 to 13. The shorter lists address them by position: 5 is the funds
// column, 10 the rest of the rate, 11 and 12 the type and its errors, 13 the closing column.
// Inserting or moving a column here means checking the erase and index steps in Columns12 and
// Columns10.
std::vector<TTessarColumn> Columns16() {
  // Columns that leave Sort out get the struct's default, AscendingOrOff, so the ones not meant
  // for sorting have to opt out.
  const QzColLiSort none = QzColLiSort::None;
  return {
      {.WidthKind = kColWidthFixed, .Width = 16, .Value = V::Status, .Sort = none},
      {.Caption = "Код"_cp, .Width = 5, .Field = kKod, .SortedAtOpen = true},
      {.Caption = "Начисление/Удержание"_cp, .WidthKind = kColWidthShare, .Width = 80, .Field = kNaz},
      {.Caption = "Доход"_cp, .Width = 6, .Field = kNud, .Align = kColAlignRight, .Key = QzColLiValue::Text},
      {.Caption = "Скидка"_cp, .Width = 6, .Field = kNus, .Align = kColAlignRight, .Key = QzColLiValue::Text},
      {.Caption = "НБФ"_cp, .Width = 10, .Value = V::Funds, .Align = kColAlignRight, .Key = QzColLiValue::Text},
      {.Caption = "+", .Width = 3, .Value = V::JoinIncomes, .Align = kColAlignCenter},
      {.Caption = "-", .Width = 3, .Value = V::JoinDiscounts, .Align = kColAlignCenter},
      {.Caption = "Сумма скидки"_cp,
       .WidthKind = kColWidthShareMin,
       .Width = 20,
       .WidthText = "000000",
       .Field = kNuu,
       .Align = kColAlignRight,
       .Key = QzColLiValue::Decimal},
      {.Caption = "%",
       .WidthKind = kColWidthText,
       .WidthText = " 00 ",
       .Value = V::RateDigits,
       .Align = kColAlignRight,
       .Key = QzColLiValue::Integer},
      {.Caption = "+",
       .WidthKind = kColWidthText,
       .WidthText = " 00 ",
       .Value = V::RateRest,
       .Key = QzColLiValue::Integer},
      // The two narrow columns carry what the colours and the type warning read.
      {.Caption = "Тип"_cp, .WidthKind = kColWidthFixed, .Width = 0, .Field = kType, .Sort = none},
      {.Caption = "Ошибки"_cp, .WidthKind = kColWidthFixed, .Width = 0, .Value = V::TypeErrors, .Sort = none},
      {.WidthKind = kColWidthFixed, .Width = 10, .Value = V::Closing, .Sort = none},
  };
}

// A build's dictionary: the fields in its order, each with its caption.
std::vector<TQzFieldCaption> Dictionary(std::initializer_list<std::string_view> codes) {
  // Captions are looked up by code and copied out, so a build that renames a field in its own
  // dictionary leaves this table and the other builds untouched.
  static const TQzFieldCaption captions[] = {{kKod, "Код начисления/удержания"_cp},
                                             {kNaz, "Наименование"_cp},
                                             {kNud, "Код дохода"_cp},
                                             {kNus, "Код скидки"_cp},
                                             {kNusJoin, "Объединение скидки"_cp},
                                             {kNuu, "Сумма скидки"_cp},
                                             {kNue, "Код ЕСН"_cp},
                                             {kNupf, "Код ПФ"_cp},
                                             // "ФCC": the last two letters are the Latin C
                                             {kNufs, "Код ФCC"_cp},
                                             {kNufo, "Код ФО"_cp},
                                             {kNuto, "Код ТО"_cp},
                                             {kNutr, "Код Травм"_cp},
                                             {kNdfl, "НДФЛ"_cp},
                                             {kBuZp, "Сч ЗП"_cp},
                                             {kBuUch, "Сч Уч"_cp},
                                             {kDbKr, "Д/К"_cp},
                                             {kHide, "Скрыть"_cp},
                                             {kType, "Тип"_cp},
                                             {kType1, "Тип удержания"_cp}};
  std::vector<TQzFieldCaption> out;
  // The outer loop runs over the requested codes, so the result keeps the caller's order and not
  // that of the caption table. A code without a row in the table is dropped silently; a new field
  // therefore needs its caption there as well as its place in a build's list.
  for (std::string_view code : codes)
    for (const TQzFieldCaption& f : captions)
      if (f.Code == code) out.push_back(f);
  return out;
}

// The 2012 list: the 2016 one without the type and error columns.
std::vector<TTessarColumn> Columns12() {
  std::vector<TTessarColumn> c = Columns16();
  // Counts from the end: of 14 columns this removes numbers 11 and 12 and keeps the closing one,
  // which moves from 13 to 11. The 2012 build accordingly colours by class and has Types off, as
  // the values those features read are no longer in its list.
  c.erase(c.end() - 3, c.end() - 1);
  return c;
}

// The 2010 list: no dividend, type and error columns, the four older funds;
// the 2008 one shows the unified social tax code instead of the funds.
std::vector<TTessarColumn> Columns10(bool esn) {
  std::vector<TTessarColumn> c = Columns12();
  // Number 10 is the rest of the rate, still in its 2016 place because Columns12 cuts only behind
  // it. The closing column moves from 11 to 10, leaving 11 columns.
  c.erase(c.begin() + 10);
  // The whole column is replaced, width and sort key included, while its position stays the same,
  // so the columns after it keep their numbers in both variants.
  c[5] = esn ? TTessarColumn{.Caption = "ЕСН"_cp,
                             .Width = 4,
                             .Field = kNue,
                             .Align = kColAlignRight,
                             .Key = QzColLiValue::Text}
             : TTessarColumn{.Caption = "НБФ"_cp,
                             .Width = 10,
                             .Value = V::FundsFour,
                             .Align = kColAlignRight,
                             .Key = QzColLiValue::Text};
  return c;
}

// The builds of 2010 and 2008: the list array, folders as given, the
// look-ups' and choices' texts made always, no conversions, editing only
// the books before 2016.
TTessarBuild OlderBuild(std::string name, int year, const std::string& tail, std::vector<TQzFieldCaption> fields,
                        bool esn, std::vector<std::string_view> cardFields) {
  // Members not named here keep the header's defaults: no colours, no hidden codes, no types, no
  // conversions. The card size is among them, and its default is the taller 2016 form, so both
  // callers set their own. Designated initializers must follow the order of declaration in the
  // struct.
  return {.Module = {.Name = std::move(name),
                     .Version = "20161124",
                     .Table = TQzCloneTable::Array,
                     .Alarm = TQzAlarmKind::Older,
                     .FileStem = "Tessar",
                     .Year = year,
                     .FileNameKind = TQzResultKind::TruncFull,
                     .CardKind = TQzResultKind::TruncFull,
                     .QueryKind = TQzResultKind::TruncMin},
          .Caption = StrFirstUpper(kNouns[6]) + tail,
          .Fields = std::move(fields),
          .Columns = Columns10(esn),
          .ChooseKind = TQzResultKind::TruncMin,
          .Dataset1Kind = TQzResultKind::TruncMin,
          .TaxratesKind = TQzResultKind::TruncMin,
          .EditBefore = 2016,
          .CardFields = std::move(cardFields),
          .FiveAccrues = true,
          .OlderQzBs = true,
          .CardCompact = true,
          .ZeroFund = false,
          .CardFormCreate = false,
          .CardDividend = false,
          .EditPanelHint = "Кнопки правки карточек"_cp,
          .ResultPanelHint = "Кнопки завершения"_cp,
          .AliveFlag = false};
}

}  // namespace

const TTessarBuild& TessarBuild10() {
  // The lambda allows changes after the template is filled and before the table becomes const. It
  // runs once, so references to the table or its columns stay valid until the program's static
  // objects are destroyed.
  static const TTessarBuild build = [] {
    // The dictionary names kNue but the card's field list does not, so that field has a caption
    // here without being written by the card.
    TTessarBuild b = OlderBuild(
        "Tessar10a", 2010, std::string(" (Модуль 2010) (Версия 2016.11.24)"_cp),
        Dictionary({kKod, kNaz, kNud, kNus, kNue, kNupf, kNufs, kNufo, kNuto, kNusJoin, kNuu, kNdfl}), false,
        {kKod, kNaz, kNud, kNus, kNupf, kNufs, kNufo, kNuto, kNuu, kNusJoin, kNdfl});
    // Renames the caption of kNdfl, which is the last code passed to Dictionary. A field appended
    // after it would get this caption instead.
    b.Fields.back().Caption = "Процент налога"_cp;
    // the 2016 card's panels without what the 2010 one does not write
    b.CardSize = FixedCardSize(420, 320);
    return b;
  }();
  return build;
}

const TTessarBuild& TessarBuild08() {
  static const TTessarBuild build = [] {
    // Passing true for esn puts kNue in column 5 in place of the funds, matching a dictionary and
    // card list that have no fund fields.
    TTessarBuild b = OlderBuild("Tessar08a", 2008, std::string(" (Модуль 2008) (Версия 2016.11.24)"_cp),
                                Dictionary({kKod, kNaz, kNud, kNus, kNue, kNusJoin, kNuu, kNdfl}), true,
                                {kKod, kNaz, kNud, kNus, kNue, kNuu, kNusJoin, kNdfl});
    // Relies on kNdfl being last in the dictionary, as in the 2010 build.
    b.Fields.back().Caption = "Процент налога"_cp;
    b.QuickSearch = false;
    // one panel: the tax and unified-tax pickers, the sum and the rate
    b.CardSize = {.Width = 419, .Height = 300, .MinWidth = 400, .MinHeight = 200, .MaxWidth = 0, .MaxHeight = 0};
    b.RateOnTaxPanel = true;
    // With the rate on the tax-code panel, hiding that panel for a deduction would leave this card
    // without its only field panel, so the row is locked instead.
    b.CardLockOnDeduction = true;
    return b;
  }();
  return build;
}

const TTessarBuild& TessarBuild16() {
  // CardFields and EditBefore stay at their defaults, so the card writes all its fields and books
  // of any year can be edited. The card size is also the default one, with only the height fixed.
  static const TTessarBuild build{
      .Module = {.Name = "Tessar16a",
                 .Version = "20170810",
                 .Table = TQzCloneTable::List,
                 .Alarm = TQzAlarmKind::Newer,
                 .VersionLine = true,
                 .FileStem = "Tessar",
                 .Year = 2016,
                 .Folders = QzFoldersNewer()},
      .Caption = QzListCaption(kNouns[6], "20170810"),
      .Fields = Dictionary({kKod, kNaz, kNud, kNus, kNusJoin, kNuu, kNue, kNupf, kNufs, kNufo, kNuto, kNutr, kNdfl,
                            kBuZp, kBuUch, kDbKr, kHide, kType, kType1}),
      .Columns = Columns16(),
      .Colours = TTessarColours::ByType,
      .HiddenCodes = true,
      .Types = true,
      .Conversions = {.Run160314 = true, .Run161227 = true},
  };
  return build;
}

const TTessarBuild& TessarBuild12() {
  // Editing stops at EditBefore: a 2015 book can be changed, a 2016 one cannot. The card's list
  // holds the dictionary's fields except kNue, so a field added to one usually needs a decision
  // about the other.
  static const TTessarBuild build{
      .Module = {.Name = "Tessar12a",
                 .Version = "20161124",
                 .Table = TQzCloneTable::List,
                 .Alarm = TQzAlarmKind::Older,
                 .FileStem = "Tessar",
                 .Year = 2010,
                 .FileNameKind = TQzResultKind::TruncFull,
                 .CardKind = TQzResultKind::TruncFull,
                 .QueryKind = TQzResultKind::TruncMin},
      .Caption = StrFirstUpper(kNouns[6]) + std::string(" (Модуль 2012) (Версия 2016.11.24)"_cp),
      .Fields = Dictionary({kKod, kNaz, kNud, kNus, kNue, kNupf, kNufs, kNufo, kNuto, kNutr, kNusJoin, kNuu, kNdfl,
                            kBuZp, kBuUch, kDbKr, kHide}),
      .Columns = Columns12(),
      .Colours = TTessarColours::ByClass,
      .HiddenCodes = true,
      .Types = false,
      .ChooseKind = TQzResultKind::TruncMin,
      .Dataset1Kind = TQzResultKind::TruncMin,
      .TaxratesKind = TQzResultKind::TruncMin,
      .Conversions = {.Run160314 = true, .Blank160314 = true},
      .EditBefore = 2016,
      .CardFields = {kKod, kHide, kNaz, kNud, kNus, kNupf, kNufs, kNufo, kNuto, kNutr, kNuu, kNusJoin, kNdfl, kBuZp,
                     kBuUch, kDbKr},
      .HideChoosing = true,
      .OlderQzBs = true,
      .CardSize = FixedCardSize(420, 400),
      .CardCompact = true,
      .RateOnTaxPanel = true,
      .FundCaption = "Отчисления в небюджетные фонды"_cp,
      .ZeroFund = false,
  };
  return build;
}

// The field is compared only for Field columns and ignored for other kinds. Closing, for example,
// gives 13 in the 2016 build, 11 in 2012 and 10 in 2010 and 2008. The first match wins.
std::int32_t BuildColumn(const TTessarBuild& build, TColumnValue value, std::string_view field) {
  for (std::size_t i = 0; i < build.Columns.size(); ++i)
    if (build.Columns[i].Value == value && (value != TColumnValue::Field || build.Columns[i].Field == field))
      return std::int32_t(i);
  // A normal outcome, not an error: RateRest is 10 in the 2016 and 2012 builds but absent from the
  // older two. Test for it before using the result as an index.
  return -1;
}

}  // namespace tessar
