/*
 * Decides what the code-book window may do and carries out the file work behind its commands.
 * CommandsUpdate turns the row kind, the rights and the window's state into enabled flags,
 * shortcut keys and the hide caption. The usage check and the rates check both read files through
 * RefWalk and collect their result in a lambda that sees one record after another. The message
 * functions return text and leave showing it to the caller.
 */
#include "modules/Tessar/MainModel.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBase.h"
#include "modules/common/MainUse.h"
#include "modules/common/budgets/BudgetFields.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"

namespace tessar {

namespace key = plat::ui::key;
using plat::ui::MakeShortCut;

// Recomputes the commands from the callbacks, so it has to run again after a change of row, mode
// or rights. An unset Rights leaves a default TRights, which allows nothing. Add does not ask for
// a row, so it also works with kind -1, while Delete needs DeleteEnabled besides the right.
void TMainModel::CommandsUpdate(int kind, const std::string& key, bool shortcuts) {
  const bool window = !WindowEnabled || WindowEnabled();
  const TRights may = Rights ? Rights(kind) : TRights{};
  const bool row = kind != -1;
  const bool choosing = ChooseMode && ChooseMode();
  Cancel = {window, MakeShortCut(key::Escape)};
  Print = {HideAndPrint && window, 0};
  Add = {window && may.Add, MakeShortCut(key::Insert)};
  OK.Enabled = window && row && may.Choose;
  // Enter and Space are given up when shortcuts is false or the command is disabled; Escape,
  // Insert and Delete keep their keys even while disabled.
  OK.Key = shortcuts && OK.Enabled ? MakeShortCut(key::Return) : 0;
  Edit.Enabled = window && row && may.Edit;
  Edit.Key = shortcuts && Edit.Enabled ? MakeShortCut(key::Space) : 0;
  Delete = {window && row && may.Delete && DeleteEnabled, MakeShortCut(key::Delete)};
  Unlock = {window && row && may.Unlock, 0};
  Hide = {HideAndPrint && window && row && (!choosing || HideChoosing), 0};
  HideCaption = RowHidden && RowHidden(kind, key) ? "Показ&ывать"_cp : "Скр&ывать"_cp;
}

void TMainModel::Note(int kind, const std::string& key) {
  CurrentKind = kind;
  CurrentKey = key;
}

namespace {

// Whether some record of an existing month file matches; nullopt when the
// file is there but could not be read whole.
std::optional<bool> FileUses(const std::string& file, std::string_view fields, bool allValues,
                             const std::function<bool(TQzBase&)>& match) {
  // After the first hit match is no longer called, but the walk runs on, so a file that fails
  // further down still gives nullopt instead of a use.
  bool found = false;
  if (!RefWalk(
          file, 1, [&](TQzBase& r) { found = found || match(r); }, fields, allValues))
    return std::nullopt;
  return found;
}

}  // namespace

TUsage CodeUsage(const std::string& dataFolder, int year, int month, const std::string& extension,
                 const std::string& code, const std::string& key) {
  for (int m = month; m >= 1; --m) {
    // The File entries below hold references to these two names, so both must outlive the array.
    const std::string totals = QzMonthFile(dataFolder, year, soval::kTotalsStem, m, extension);
    const std::string budgetFile = QzMonthFile(dataFolder, year, budgets::kBudgetStem, m, extension);
    struct File {
      const std::string& name;
      TUsage::TWhere where;
      std::string fields;
      bool allValues;
      std::function<bool(TQzBase&)> match;
    } files[] = {
        {totals, TUsage::TWhere::Totals, TessarFields({"НУК"_cp, "НАЧ"_cp}), false,
         [&](TQzBase& r) {
           // a record without a key or code names nothing in a line that lacks one
           return (!key.empty() && r.FieldGet("НУК"_cp, "") == key) ||
                  (!code.empty() && r.FieldGet("НАЧ"_cp, "") == code);
         }},
        {budgetFile, TUsage::TWhere::Budgets, TessarFields({budgets::kNchs, budgets::kUdj, budgets::kBdj}), true,
         [&](TQzBase& r) {
           // Without this an empty value in one of the fields would equal an empty code and count
           // as a use.
           if (code.empty()) return false;
           // A field can occur several times in a record, so each occurrence is compared, not just
           // the first.
           for (std::string_view f : {budgets::kNchs, budgets::kUdj, budgets::kBdj})
             for (bool more = r.FieldFind(f); more; more = r.FieldFindNext(f))
               if (r.FieldValueGet() == code) return true;
           return false;
         }},
    };
    for (const File& f : files) {
      // The probe separates a missing file, which is skipped, from one that exists but fails in
      // the walk, which ends the check as unreadable.
      TQzFile probe;
      probe.Assign(f.name);
      if (!probe.Exists()) continue;
      const std::optional<bool> uses = FileUses(f.name, f.fields, f.allValues, f.match);
      if (!uses) return {TUsage::TWhere::Unreadable, m, f.name};
      if (*uses) return {f.where, m, f.name};
    }
  }
  return {};
}

std::string UsageMessage(const TUsage& usage, int year) {
  // Expects a result other than None. The file name is used for Unreadable, the month for a found
  // use.
  if (usage.Where == TUsage::TWhere::Unreadable)
    return std::string("\rУдаление невозможно!\rФайл недоступен для проверки:\r"_cp) + usage.File + "\r";
  return std::string("\rУдаление невозможно!\rДанный код используется!\r\r"_cp) +
         std::string(usage.Where == TUsage::TWhere::Totals ? "Итоги:"_cp : "Бюджеты финансирования:"_cp) + " " +
         MonthName(usage.Month) + " " + std::to_string(year) + std::string(" года.\r"_cp);
}

bool HideToggle(TMainUse& use, int kind, const std::string& key) {
  std::string hidden;
  // Returns before writing when the record is not found, so a missing key changes nothing.
  if (!use.FieldOfCodeDef(kind, key, kHide, "", hidden)) return false;
  // an empty value removes the field
  return use.FieldSetOfCode(kind, key, kHide, hidden.empty() ? "1" : "");
}

int RowAfterHiding(int index, int count, bool showHidden) {
  // Positions count in the list before hiding. Row 1 of 5 gives 2; row 4 of 5 gives 4 if hidden
  // rows stay shown, else 3. A single row that disappears gives -1, meaning no row.
  if (index + 1 < count) return index + 1;
  return showHidden ? index : index - 1;
}

std::optional<TMessage> TypeWarningMessage(std::int32_t typeErrors) {
  if (typeErrors == 0) return std::nullopt;
  return TMessage{std::string("Внимание!"_cp),
                  std::string("\rВ справочнике обнаружены НЕДОЧЕТЫ!\r\rПроверьте ТИП удержаний!\r"_cp
                              "Не должно быть строк с СЕРЫМ фоном!\r"_cp)};
}

std::optional<TMessage> RatesCheckMessage(const std::string& file) {
  // both lists begin with a tab and hold each rate followed by one
  std::string accruals = "\t", deductions = "\t";
  // Searching with a tab on both sides compares whole rates: "3" is not found inside "\t13\t". It
  // also keeps duplicates out.
  auto keep = [](std::string& list, const std::string& rate) {
    if (list.find("\t" + rate + "\t") == std::string::npos) list += rate + "\t";
  };
  auto take = [&](TQzBase& r) {
    const std::string rate = StrTrim(r.FieldGet(kNdfl, "")), code = StrTrim(r.FieldGet(kKod, ""));
    const char first = StrCharAt(code, 1, ' ');
    if (first >= '0' && first <= '4') keep(accruals, rate);
    // only the income tax of the calculation answers for a rate
    else if (first >= '6' && first <= '9' && r.FieldGet(kType, "") == "1" && r.FieldGet(kType1, "") == "1")
      keep(deductions, rate);
  };
  if (!RefWalk(file, 1, take, TessarFields({kKod, kType, kType1, kNdfl}))) return std::nullopt;
  const TMessage fine{std::string("Сообщение"_cp), std::string("\rПроверка выполнена. Ошибок не выявлено.\r"_cp)};
  // Equal strings mean the same rates in the same order. Lists that differ just in order go on to
  // the comparison by rate below and reach the same message.
  if (accruals == deductions) return fine;
  // Drops the closing tab. If no accrual was met the list was a single tab and is now empty.
  accruals.pop_back();
  if (accruals.empty())
    return TMessage{std::string("Внимание!"_cp), std::string("\rНачисления указаны без ставок НДФЛ!\r"_cp)};
  std::string lines, rest = accruals.substr(1);
  for (bool more = true; more;) {
    std::string rate;
    more = StrNextTokenChar(rate, rest, '\t');
    const std::string digits = StrTakeWhile(rate, "0123456789");
    // The whole rate is looked up, suffix included. With accruals 13 and 13d and a deduction at
    // 13, the first is covered and the second is reported as 13% with the dividend note. Rates
    // whose leading digits are missing or zero need no deduction.
    if (TextToInt(digits) == 0 || deductions.find("\t" + rate + "\t") != std::string::npos) continue;
    if (!lines.empty()) lines += ",\r";
    lines += digits + "%" + (rate.ends_with('d') ? std::string(" (дивиденды)"_cp) : std::string());
  }
  if (lines.empty()) return fine;
  return TMessage{std::string("Внимание!"_cp),
                  std::string("\rНет соответствующих \"Удержаний\"\rдля следующих ставок НДФЛ:\r\r"_cp) + lines +
                      ".\r"};
}

}  // namespace tessar
