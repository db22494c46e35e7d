/*
 * Builds the field dictionaries and book descriptions of the vacation files, names a clone's
 * monthly files and carries the twelve coefficients between a record and an array. Each Fields()
 * assembles its dictionary on the first call, and the matching book takes it from there.
 * Dictionary entries hold views, so a text composed at run time must pass through Keep, whose
 * store is shared by both dictionaries. TFss_Use leaves the file work to the base class's Load and
 * Save and supplies the overrides that clear, read and write its values.
 */
#include "modules/common/documents/Records.h"

#include <deque>
#include <utility>

#include "library/base/QzSys.h"
#include "library/records/QzBase.h"

namespace lumev {

namespace {

// Texts built at start-up that the dictionary's views point into.
std::string_view Keep(std::string text) {
  // A deque leaves its elements in place when it grows at the end. In a vector the strings would
  // move, and views into short ones would dangle. Nothing is ever removed, so call this only for
  // texts built once.
  static std::deque<std::string> kept;
  return kept.emplace_back(std::move(text));
}

// СУМ<i> "Сумма в месяце #" each followed by ТБ<i> "дней в  месяце #": one
// caption for every month, "#" as it stands.
void AddMonths(std::vector<TQzFieldCaption>& f) {
  // Adds 24 entries in pairs: СУМ1, ТБ1, СУМ2, ТБ2 and so on. Just the codes are composed and need
  // Keep; the captions are literals.
  for (int i = 1; i <= 12; ++i) {
    const std::string n = std::to_string(i);
    f.push_back({Keep(std::string("СУМ"_cp) + n), "Сумма в месяце #"_cp});
    f.push_back({Keep(std::string("ТБ"_cp) + n), "дней в  месяце #"_cp});
  }
}

// <code>1 .. <code>5 of the five lines of the vacation pay and of the
// deductions, as captioned.
void AddFive(std::vector<TQzFieldCaption>& f, std::string_view code, std::string_view caption) {
  static const std::array<std::string_view, 5> lines = {"2 дня"_cp, "ФСС"_cp, "СП"_cp, "ФСС"_cp, "СП"_cp};
  for (int i = 0; i < 5; ++i)
    f.push_back({Keep(std::string(code) + std::to_string(i + 1)),
                 Keep(std::string(caption) + " " + std::string(lines[std::size_t(i)]))});
}

// ИТС, КФ and ЗНТ of the twelve months, "<caption> <i>м".
void AddTwelves(std::vector<TQzFieldCaption>& f) {
  const std::pair<std::string_view, std::string_view> columns[] = {
      {"ИТС"_cp, "Итоговая Сумма"_cp}, {"КФ"_cp, "Коэффициент"_cp}, {"ЗНТ"_cp, "Значение табеля"_cp}};
  // The columns are the outer loop, so ИТС1 to ИТС12 come first, then all of КФ, then all of ЗНТ:
  // 36 entries, not interleaved as in AddMonths.
  for (const auto& [code, caption] : columns)
    for (int i = 1; i <= 12; ++i)
      f.push_back({Keep(std::string(code) + std::to_string(i)),
                   Keep(std::string(caption) + " " + std::to_string(i) + std::string("м"_cp))});
}

std::vector<TQzFieldCaption> MakeFields() {
  // The order of these calls is the order of the declared fields, so a new field's position
  // matters. The total is 7 + 24 + 20 + 3 + 15 + 3 + 36 = 108 entries.
  std::vector<TQzFieldCaption> f = {{kCard, "Код карточки"_cp},   {kNumber, "Таб.номер"_cp},  {kName, "Фамилия"_cp},
                                    {"ДНО"_cp, "С какого"_cp},    {"ДКО"_cp, "До какого"_cp}, {kDepartment, "Отдел"_cp},
                                    {kSource, "Старя/Новая З"_cp}};
  AddMonths(f);
  AddFive(f, "НЧ"_cp, "Начисление"_cp);
  AddFive(f, "НАЗ"_cp, "Название"_cp);
  AddFive(f, "ДН"_cp, "Дни"_cp);
  AddFive(f, "СМ"_cp, "Сумма"_cp);
  for (int i = 1; i <= 3; ++i) f.push_back({Keep(std::string("ФР"_cp) + std::to_string(i)), "Код формулы"_cp});
  AddFive(f, "УД"_cp, "Начисление"_cp);
  AddFive(f, "НУД"_cp, "Название"_cp);
  AddFive(f, "СУД"_cp, "Сумма"_cp);
  f.push_back({kTaxCode, ""});
  f.push_back({kTaxName, ""});
  f.push_back({kTaxSum, ""});
  AddTwelves(f);
  return f;
}

// The 2008 build's dictionary: the person and the vacation, the months
// with their days interleaved, the five pay and deduction lines, then the
// corrected earnings, coefficients and timesheet days.
std::vector<TQzFieldCaption> MakeFields08() {
  // Holds 5 + 24 + 35 + 36 = 100 entries. Unlike MakeFields it declares the vacation under ДНБ and
  // ДКБ, and has no department, source, ФР or tax fields.
  std::vector<TQzFieldCaption> f = {{kCard, "Код карточки"_cp},
                                    {kNumber, "Таб.номер"_cp},
                                    {kName, "Фамилия"_cp},
                                    {kFrom, "С какого"_cp},
                                    {kTo, "До какого"_cp}};
  AddMonths(f);
  AddFive(f, "НЧ"_cp, "Начисление"_cp);
  AddFive(f, "НАЗ"_cp, "Название"_cp);
  AddFive(f, "ДН"_cp, "Дни"_cp);
  AddFive(f, "СМ"_cp, "Сумма"_cp);
  AddFive(f, "УД"_cp, "Начисление"_cp);
  AddFive(f, "НУД"_cp, "Название"_cp);
  AddFive(f, "СУД"_cp, "Сумма"_cp);
  AddTwelves(f);
  return f;
}

// "<dataFolder><YYYY>\<stem><MM>.QzB"
std::string Monthly(const TQzHeadVarItem& c, std::string_view stem) {
  return QzMonthFile(c.PathData, c.Year, stem, c.Month, ".QzB");
}

}  // namespace

const std::vector<TQzFieldCaption>& TLumevRecord::Fields() {
  // Built once, on first use, so it does not depend on the start-up order of other files' statics.
  // Keep's store is finished during this call and is therefore destroyed after the dictionary that
  // points into it.
  static const std::vector<TQzFieldCaption> fields = MakeFields();
  return fields;
}

const TRefBook& MainBook() {
  // The twelve nouns go by position: six singular cases from nominative to prepositional, then the
  // same six in the plural.
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Fields = TLumevRecord::Fields(),
      .Nouns = {"отпуск"_cp, "отпуска"_cp, "отпуску"_cp, "отпуск"_cp, "отпуском"_cp, "отпуске"_cp, "отпуска"_cp,
                "отпусков"_cp, "отпускам"_cp, "отпусков"_cp, "отпусками"_cp, "отпусках"_cp},
      .TextFields = {{kNumber, "\"", "\""}, {kName}},
      .TextSeparator = ": ",
  };
  return book;
}

const std::vector<TQzFieldCaption>& TLumev08Record::Fields() {
  static const std::vector<TQzFieldCaption> fields = MakeFields08();
  return fields;
}

const TRefBook& Main08Book() {
  // Differs from MainBook in the dictionary and the nouns alone.
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Fields = TLumev08Record::Fields(),
      .Nouns = {"расчет"_cp, "расчета"_cp, "расчету"_cp, "расчет"_cp, "расчетом"_cp, "расчете"_cp, "расчеты"_cp,
                "расчетов"_cp, "расчетам"_cp, "расчеты"_cp, "расчетами"_cp, "расчетах"_cp},
      .TextFields = {{kNumber, "\"", "\""}, {kName}},
      .TextSeparator = ": ",
  };
  return book;
}

const TRefBook& SpisBook() {
  static const TRefBook book{
      .File = TRefFileRule::Monthly,
      .Fields = {{kSpisCode, "Номер начисления"_cp}, {kSpisName, "Название"_cp}},
      .Nouns = {"начисление"_cp, "начисления"_cp, "начислению"_cp, "начисление"_cp, "начислением"_cp, "начислении"_cp,
                "начисления"_cp, "начислений"_cp, "начислениям"_cp, "начисления"_cp, "начислениями"_cp,
                "начислениях"_cp},
      .TextFields = {kSpisCode, kSpisName},
      .TextSeparator = " ",
      .Columns = {{.Caption = "Нач."_cp,
                   .WidthKind = kColWidthText,
                   .WidthText = "0000",
                   .Field = kSpisCode,
                   .Align = kColAlignCenter,
                   .Key = QzColLiValue::Integer,
                   .Footer = kColFooterCount},
                  {.Caption = "Наименование"_cp, .WidthKind = kColWidthShare, .Width = 100, .Field = kSpisName}},
      // never shown: the lists' card step is a chooser that fills it
      .Card = {.Name = "FormSpisCard",
               .Width = 696,
               .Height = 480,
               .Edits = {{"EditNach", "Номер начисления"_cp, kSpisCode}, {"EditName", "Название"_cp, kSpisName}}},
      .Window =
          [] {
            // The lambda runs at once, adjusting the batch window's defaults inside the static's
            // initialiser.
            TRefWindow w = RefWindowBatch();
            w.QuickSearch = true;
            // This is the name column, second in Columns above; it has to follow if the columns
            // are reordered.
            w.SearchColumn = 2;
            w.SearchTexts = {"Быстрый поиск"_cp, "Поиск по наименованию"_cp,
                             "Наименование, которое требуется найти"_cp};
            w.RunLog = true;
            w.BatchLimit = 200;
            return w;
          }(),
  };
  return book;
}

// Stem and extension come from the clone's own settings here, while the three files below have
// fixed stems and ".QzB".
std::string MainFile(const TQzHeadVarItem& c) {
  return QzMonthFile(c.PathData, c.Year, c.FileName, c.Month, c.FileExt);
}
std::string SpisFileC(const TQzHeadVarItem& c) { return Monthly(c, "SpOt"); }
std::string SpisFileN(const TQzHeadVarItem& c) { return Monthly(c, "SnOt"); }
std::string ParmFile(const TQzHeadVarItem& c) { return Monthly(c, "Parm"); }

std::string FssField(int i) { return std::string("ФСС"_cp) + std::to_string(i); }

// The file name may be empty; ValuesWrite then refuses until one is set.
TFss_Use::TFss_Use(std::string_view fileName) {
  Name = std::string(kFssRecord);
  SetFileName(fileName);
}

TFss_Use::~TFss_Use() { Values = {}; }

bool TFss_Use::ValuesRead() { return Load(); }

bool TFss_Use::ValuesWrite() {
  // Stops before Save is reached; ValuesRead has no such check and returns whatever Load answers.
  if (FileName.empty()) return false;
  return Save();
}

void TFss_Use::HeaderDescribe(TQzBase& base) { base.FieldSet("ФСС*"_cp, "ФСС возмещение"_cp); }

void TFss_Use::Clear() { Values = {}; }

// A field the record lacks becomes an empty string, so no earlier value survives. Values[0] takes
// ФСС1 and Values[11] takes ФСС12.
void TFss_Use::ReadFields(TQzBase& base) {
  for (int i = 0; i < 12; ++i) Values[std::size_t(i)] = StrTrim(base.FieldGet(FssField(i + 1), ""));
}

// Sets all twelve fields, empty ones included, with the same shift by one as ReadFields. The
// trimming affects what is stored, not Values.
void TFss_Use::WriteFields(TQzBase& base) {
  for (int i = 0; i < 12; ++i) base.FieldSet(FssField(i + 1), StrTrim(Values[std::size_t(i)]));
}

}  // namespace lumev
