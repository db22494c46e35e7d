/*
 * Decides the state of the window's commands and runs the long jobs over the certificate file. A
 * job asks first, then opens the file through a TWalk, edits record by record with RecordEdit,
 * FieldSet and RecordPost, and reports progress and log lines as it goes. The walk lives in an
 * inner block, so the file is closed before the closing message waits for the user. The lookups of
 * numbers walk the file in the same way but only read, and ask and show nothing.
 */
#include "modules/Gorva218a/P050Model.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Gorva218a/P050Use.h"
#include "platform/codepage.h"

namespace {

namespace key = plat::ui::key;
using namespace p050;

// Makes a string of a view, since two views cannot be joined with +.
std::string T(std::string_view s) { return std::string(s); }

// The section codes the zeroing empties (the advance payments and the
// notifications stay).
constexpr std::string_view kZeroed[] = {
    kRateLetter,        kRate,          kRateNote,    kLineMonth,   kLineIncomeCode, kLineIncome,
    kLineDeductionCode, kLineDeduction, kIncome,      kTaxable,     kStandard,       kSocial,
    kProperty,          kOther,         kTaxComputed, kTaxWithheld, kTaxTransferred, kTaxNotWithheld,
    kTaxExcess,         "НПв"_cp,       "НПз"_cp,     "НПу"_cp,     "Нфнс"_cp};

// The certificate file held for one walk.
class TWalk {
 public:
  // A file that does not open is no exception here: First then returns false, so the loop over the
  // records does not run, and Ok returns false.
  explicit TWalk(const std::string& file) {
    base.Assign(file);
    opened = base.BaseOpen();
  }
  ~TWalk() {
    if (opened) base.BaseClose();
  }
  // The records after the header record; false at the end.
  bool First() { return opened && base.RecordGo(1) && base.RecordNext(); }
  bool Next() { return base.RecordNext(); }
  // First and Next return false at the end, so a loop's end alone does not prove success; this
  // tells a completed walk from a broken one.
  bool Ok() const { return opened && base.Error.Ok(); }

  TQzBase base;
  bool opened = false;
};

bool Ask(std::string_view title, std::string_view text, std::string_view go, std::string_view stop) {
  return AskTextOKCancel(title, text, go, stop) == kQzAskOK;
}

}  // namespace

// ---- Commands ----

void TP050Commands::Update(const TP050Rights& r, TQzBUseIt& use, bool change) {
  // Space, Delete and Return are given as shortcuts only while a row is entered or changed and the
  // search is hidden; otherwise their Key is 0. Escape does not depend on change, only on the
  // window and the search.
  const bool keys = change && !SearchShowing;
  Cancel = {WindowEnabled, true, WindowEnabled && !SearchShowing ? plat::ui::MakeShortCut(key::Escape) : 0, {}};
  Others = WindowEnabled;
  const std::string noun3 = use.Noun(0, 3);
  // Adding needs no selected row, unlike the commands below, which are disabled and hidden without
  // one.
  Add = {r.Add, true, 0, T("Добавить "_cp) + noun3};
  Edit = {r.Row && r.Edit, r.Row && r.Edit, r.Row && r.Edit && keys ? plat::ui::MakeShortCut(key::Space) : 0,
          T("Исправить "_cp) + noun3};
  Delete = {r.Row && r.Delete, r.Row && r.Delete, r.Row && r.Delete && keys ? plat::ui::MakeShortCut(key::Delete) : 0,
            T("Удалить "_cp) + noun3};
  Unlock = {r.Row && r.Unlock, r.Row && r.Unlock, 0, T("Разрешить доступ к "_cp) + use.Noun(0, 2)};
  OK = {r.Row && r.Choose, r.Row && r.Choose, r.Row && r.Choose && keys ? plat::ui::MakeShortCut(key::Return) : 0,
        T("Выбрать "_cp) + noun3};
}

// ---- Tools ----

TP050Tools::TP050Tools(std::string file) : file_(std::move(file)) {}

void TP050Tools::Show(const std::string& text) const {
  // Progress may be unset, and calling an empty std::function would throw.
  if (Progress) Progress(text);
}

void TP050Tools::Renumber(const std::string& startText, const std::vector<std::string>& rowCodes) {
  std::int64_t n = TextToInt(startText);
  if (!Ask("Внимание"_cp,
           T("\rВыполнить перенумерацию справок?\rНомера справок будут начинаться с \""_cp) + IntToText(n) +
               T("\".\rНумерация будет выполняться в том порядке,\rв каком сейчас расположены справки\r"_cp
                 "(с учетом текущей установленной сортировки).\r"_cp),
           "Выполнить"_cp, "Отменить"_cp))
    return;
  LogWrite(0, "  Перенумерация справок ..."_cp);
  {
    // where each certificate starts, read once: no row searches the file from its start
    TWalk walk(file_);
    std::unordered_map<std::string, std::int32_t> starts;
    // emplace keeps the first position found for a code, so a repeated code leads to its first
    // record.
    for (bool more = walk.First(); more; more = walk.Next())
      if (walk.base.RecordReadSome(kQzFieldCode, true))
        starts.emplace(walk.base.FieldGet(kQzFieldCode, ""), walk.base.BlockPos());
    // a certificate whose rows are apart (the list sorted by a sum) is
    // numbered once, at its first row
    std::unordered_set<std::string> numbered;
    const std::string rows = IntToText(std::int64_t(rowCodes.size()));
    for (std::size_t i = 0; i < rowCodes.size(); ++i) {
      const std::string& code = rowCodes[i];
      // insert tells whether the code is new. With start 5 and rows A, B, A, certificate A gets 5,
      // B gets 6, and the third row changes nothing. Rows without a code use up no number.
      if (!code.empty() && numbered.insert(code).second) {
        const auto at = starts.find(code);
        TQzBase& b = walk.base;
        // The code is read again at the stored position, so the number is written only to a record
        // that still carries the code of this row.
        if (at != starts.end() && b.BlockGo(at->second) && b.RecordReadSome(kQzFieldCode, true) &&
            b.FieldGet(kQzFieldCode, "") == code && b.RecordEdit()) {
          b.FieldSet(kNumber, IntToText(n));
          b.RecordPost();
        }
        // The number moves on for each new code, even one not found in the file, so a
        // certificate's number depends only on its place in the list.
        ++n;
      }
      Show(IntToText(std::int64_t(i + 1)) + " / " + rows);
    }
  }
  LogWrite(0, "  Перенумерация справок завершена"_cp);
  AskOK("Сообщение"_cp, "Продолжить"_cp, "\rПеренумерация справок завершена.\r"_cp);
}

// The argument rows serves only as the total in the progress text; the walk itself goes by the
// file.
bool TP050Tools::Zero(int rows) {
  if (!Ask("Внимание"_cp,
           "\rВыполнить обнуление справок?\rБудут удалены все доходы, вычеты и налоги\rво всех справках.\r"_cp,
           "Выполнить"_cp, "Отменить"_cp))
    return false;
  LogWrite(0, "  Обнуление справок ..."_cp);
  bool failed = false;
  bool ok;
  {
    TWalk walk(file_);
    if (walk.opened) Show(T("Ожидайте..."_cp));
    int k = 0;
    for (bool more = walk.First(); more && !failed; more = walk.Next()) {
      Show(IntToText(++k) + " / " + IntToText(rows));
      TQzBase& b = walk.base;
      if (!b.RecordEdit()) continue;
      // The count has to be read before the next line clears it, as it sets how many sections are
      // emptied.
      const int n = TextToInt(b.FieldGet(kSections, ""));
      b.FieldSet(kSections, "");
      // The upper bound is included: a count of 2 empties sections 0, 1 and 2, and a certificate
      // with no count still has section 0 emptied.
      for (int i = 0; i <= n; ++i)
        for (std::string_view code : kZeroed) b.FieldLimit(Section(i, code), 0);
      // A failed post ends the loop through its condition. Records posted before it stay emptied.
      failed = !b.RecordPost();
    }
    // Taken while the walk still exists, since its error state goes with it. It is false too when
    // the file did not open.
    ok = !failed && walk.Ok();
  }
  LogWrite(0, T(" Обнуление справок "_cp) + (ok ? "" : T("НЕ "_cp)) + T("выполнено"_cp));
  if (ok) AskOK("Сообщение"_cp, "Продолжить"_cp, "\rОбнуление справок выполнено.\r"_cp);
  else AskCancel("Внимание"_cp, "Продолжить"_cp, "\rПроизошла ошибка. Попробуйте повторить действие.\r"_cp);
  return ok;
}

bool TP050Tools::NumberElsewhere(const std::string& number, const std::string& key) const {
  TWalk walk(file_);
  for (bool more = walk.First(); more; more = walk.Next()) {
    if (!walk.base.RecordRead()) continue;
    // Numbers are compared as integers, so "007" and "7" are the same. The first match decides:
    // when it is the certificate's own record the answer is false, and later records are not
    // looked at.
    if (TextToInt(walk.base.FieldGet(kNumber, "")) == TextToInt(number))
      return walk.base.FieldGet(kQzFieldCode, "") != key;
  }
  return false;
}

std::function<bool(const std::string&, const std::string&)> TP050Tools::NumberElsewhereOnce() const {
  // The returned function outlives this call and may be copied, so the map is shared by pointer.
  // It is a snapshot: numbers changed in the file afterwards are not seen.
  auto first = std::make_shared<std::map<int, std::string>>();
  TWalk walk(file_);
  for (bool more = walk.First(); more; more = walk.Next())
    if (walk.base.RecordRead())
      first->try_emplace(TextToInt(walk.base.FieldGet(kNumber, "")), walk.base.FieldGet(kQzFieldCode, ""));
  return [first](const std::string& number, const std::string& key) {
    const auto it = first->find(TextToInt(number));
    return it != first->end() && it->second != key;
  };
}

std::map<std::pair<std::string, std::string>, std::string> TP050Tools::NumbersByPerson() const {
  std::map<std::pair<std::string, std::string>, std::string> numbers;
  TWalk walk(file_);
  for (bool more = walk.First(); more; more = walk.Next()) {
    if (!walk.base.RecordRead()) continue;
    // Both parts of the key are trimmed, so a caller must look a person up with trimmed texts too.
    numbers.try_emplace({StrTrim(walk.base.FieldGet(kTabNumber, "")), StrTrim(walk.base.FieldGet(kSurname, ""))},
                        StrTrim(walk.base.FieldGet(kNumber, "")));
  }
  return numbers;
}

bool TP050Tools::TaxTransferredZero() { return TaxWalk(false); }
bool TP050Tools::TaxTransferredCopy() { return TaxWalk(true); }

// Runs both tools on the transferred tax: with copy each section takes its withheld tax, without
// it the field is set to an empty text. The first record that cannot be edited or posted stops the
// walk, and those already posted keep their new values.
bool TP050Tools::TaxWalk(bool copy) {
  const std::string start = copy ? T("  Копирование \"Налог удержанный\" в \"Налог перечисленный\"..."_cp)
                                 : T("  Обнуление реквизита \"Налог перечисленный\""_cp);
  // The heading for zeroing is stored without dots because the refusal line below appends its own
  // ending to it.
  LogWrite(0, copy ? start : start + "...");
  const bool asked =
      copy ? Ask("Внимание!"_cp,
                 "\rСкопировать значение реквизита\r\"Сумма налога удержанная\"\rв реквизит \"Сумма налога "_cp
                 "перечисленная\"\rво всех справках?\r"_cp,
                 "Копировать"_cp, "Отменить"_cp)
           : Ask("Внимание!"_cp, "\rОбнулить реквизит \"Сумма налога перечисленная\"\rво всех справках?\r"_cp,
                 "Обнулить"_cp, "Отменить"_cp);
  if (!asked) {
    LogWrite(0, start + T(" ОТМЕНЕНО"_cp));
    return false;
  }
  bool failed = false;
  bool ok;
  {
    TWalk walk(file_);
    for (bool more = walk.First(); more && !failed && walk.Ok(); more = walk.Next()) {
      TQzBase& b = walk.base;
      if (!b.RecordEdit()) {
        failed = true;
        break;
      }
      const std::string code = b.FieldGet(kQzFieldCode, "");
      // A record without a code is noted in the log and its taxes are not touched.
      if (code.empty()) {
        LogWrite(0, "    K=\"\"");
        continue;
      }
      // Built before the sections change, and used for the progress, the success line and the
      // failure line, so the log names the certificate at which a walk stopped.
      const std::string line = "    (" + StrTrim(b.FieldGet(kNumber, "")) + ") " + StrTrim(b.FieldGet(kSurname, "")) +
                               " " + StrTrim(b.FieldGet(kName, "")) + " " + StrTrim(b.FieldGet(kPatronymic, "")) +
                               " (TN=" + StrTrim(b.FieldGet(kTabNumber, "")) + T(") К=("_cp) + code + ")";
      Show(line);
      const int n = TextToInt(b.FieldGet(kSections, ""));
      // Sections are numbered from 0: a count of 2 covers 0 and 1, and a count of 0 leaves only
      // the post.
      for (int i = 0; i < n; ++i)
        b.FieldSet(Section(i, kTaxTransferred), copy ? b.FieldGet(Section(i, kTaxWithheld), "") : std::string());
      if (!b.RecordPost()) {
        LogWrite(0, line + (copy ? T(" НЕ скопировано"_cp) : T(" НЕ обнулен"_cp)));
        failed = true;
        break;
      }
      LogWrite(0, line);
    }
    ok = !failed && walk.Ok();
  }
  if (ok) {
    LogWrite(0, copy ? start + T(" выполнено"_cp) : T("  Обнуление реквизита \"Налог перечисленный\" выполнено"_cp));
    AskOK("Сообщение"_cp, "Продолжить"_cp,
          copy ? "\rКопирование реквизита выполнено.\r"_cp : "\rОбнуление реквизита выполнено.\r"_cp);
  } else {
    LogWrite(0,
             copy ? start + T(" НЕ выполнено"_cp) : T("  Обнуление реквизита \"Налог перечисленный\" НЕ выполнено"_cp));
    AskOK("Сообщение"_cp, "Отмена"_cp,
          copy ? "\rКопирование реквизита НЕ выполнено!\r\rСообщите обслуживающему персоналу.\r"_cp
               : "\rОбнуление реквизита НЕ выполнено!\r\rСообщите обслуживающему персоналу.\r"_cp);
  }
  return ok;
}

bool TP050Tools::DeleteAsked(const std::string& sections) {
  // With one section or none there is nothing more to warn of, so the answer is yes without a
  // question.
  if (TextToInt(sections) < 2) return true;
  return Ask("Внимание"_cp,
             "\rВ данной справке о доходах\rотражены несколько ставок налога.\rВСЕ ОНИ БУДУТ УДАЛЕНЫ!\r\r"_cp
             "Если требуется удалить только одну из ставок,\rнужно открыть справку и на вкладке\r"_cp
             "\"Разделы по ставкам\" удалить ненужную ставку.\r"_cp,
             "Продолжить"_cp, "Отменить"_cp);
}

bool TP050Tools::ImportAllowed(const std::string& year, int monthIndex) {
  // The year is compared as a number: 2017 is refused and 2018 passes.
  if (TextToInt(year) < 2018) {
    LogWrite(0, T("  Отклонен. Год "_cp) + year + T(" недопустим!"_cp));
    AskCancel("Внимание"_cp, "Отмена"_cp,
              T("\rОтчетный год: "_cp) + year + T(".\r\rФорма действует, начиная\rналогового периода 2018 года!\r"_cp));
    return false;
  }
  // The index counts from 0, so 11 is December. Another month brings only a message, and the
  // import still goes on.
  if (monthIndex != 11)
    AskOK("Внимание"_cp, "Продолжить"_cp,
          "\rПредельный месяц,\rпо который выбираются сведения,\r\rНЕ \"ДЕКАБРЬ\"!\r"_cp);
  return true;
}
