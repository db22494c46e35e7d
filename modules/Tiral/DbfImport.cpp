/*
 * Carries one month of the dBase payroll into the card bases of a year folder. DbfImportMonth
 * first reads the period's codes into parallel lists of code, class and budget, turns the classes
 * into exemption codes, and checks the files and budget keys. Then it marks the run, prepares the
 * month in every base, and walks the month's lines, writing each accepted one to the full base
 * and, where its code has a budget, to that budget's base. The checks must stay ahead of the mark
 * and the preparation, because until then a refusal leaves the bases as they were.
 */
#include "modules/Tiral/DbfImport.h"

#include <unordered_map>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "modules/Tiral/DBaseLists.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/common/formats/SocProf.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace tiral::older {

// The folder is joined to the name as it stands, so pathOrvel must end with its separator.
std::unique_ptr<TDBedUse> TDBedUse::CreateFor(std::int32_t clone, const std::string& pathOrvel) {
  auto use = std::make_unique<TDBedUse>();
  use->SetFileName(pathOrvel + "6EDBUD.DBF");
  use->CloneId = clone;
  return use;
}

// Scans the file from the start on every call and stops at the first match. The code is compared
// as exact text, so "5" does not match "05".
bool TDBedUse::BudgetOfCode(const std::string& code, std::string& budget) {
  // a missing file is no budget, without the reader's message for each code
  if (FileName.empty() || !plat::FileExists(FileName)) return false;
  TQvBase file;
  std::int32_t n = 0;
  bool found = false;
  if (FindFirst(file, n)) do {
      if (file.FieldByName("NACH") == code) {
        budget = file.FieldByName("D");
        found = true;
        break;
      }
    } while (FindNext(file, n));
  FindClose(file);
  return found;
}

bool TDNU_Use::InPeriod(TQvBase& file) { return file.FieldByName("PERIOD") == Period; }

// Stops at the first record of the period, so the caller can refuse an absent month before
// anything else is read.
bool TDNU_Use::PeriodExists() {
  if (FileName.empty() || !plat::FileExists(FileName)) return false;
  TQvBase file;
  std::int32_t n = 0;
  bool found = false;
  if (FindFirst(file, n)) do
      found = InPeriod(file);
    while (!found && FindNext(file, n));
  FindClose(file);
  return found;
}

// Fills three lists that run in step: index i is the same code in each, and a code without a
// budget gets an empty string to keep them aligned. False means a missing file or a read error; a
// period without records still gives true with empty lists.
bool TDNU_Use::CodeLists(std::vector<std::string>& codes, std::vector<std::string>& classes,
                         std::vector<std::string>& budgets, TDBedUse& budget) {
  codes.clear();
  classes.clear();
  budgets.clear();
  TQvBase file;
  std::int32_t n = 0;
  if (FileName.empty() || !plat::FileExists(FileName)) return false;
  if (FindFirst(file, n)) do {
      // The continue goes on to FindNext in the loop's condition, so a record of another period is
      // skipped without ending the scan.
      if (!InPeriod(file)) continue;
      const std::string code = file.FieldByName(KeyField);
      codes.push_back(code);
      classes.push_back(file.FieldByName("PEN"));
      std::string b;
      budgets.push_back(budget.BudgetOfCode(code, b) ? b : std::string());
    } while (FindNext(file, n));
  // Taken before FindClose, so that the answer is the state the scan itself ended in.
  const bool ok = file.Error.Ok();
  FindClose(file);
  return ok;
}

bool TDNU_Use::Lookup(std::string_view value, std::string_view fieldName, std::string_view def, std::string& result) {
  TQvBase file;
  // The default goes in first, so a value that is not found leaves it in result.
  result = std::string(def);
  if (!Locate(file, value)) return false;
  result = file.FieldByName(fieldName);
  return true;
}

// The key alone does not decide: the same code may stand under several periods, and only the
// record of Period is taken.
bool TDNU_Use::Locate(TQvBase& file, std::string_view value) {
  std::int32_t n = 0;
  bool found = false;
  if (FindFirst(file, n)) do
      found = InPeriod(file) && file.FieldByName(KeyField) == value;
    while (!found && FindNext(file, n));
  FindClose(file);
  return found;
}

// Classes above 80 are first translated to a lower one, then looked up. For example "93" becomes
// "3" and gives "9.9" for all four funds, "82" becomes "1" and gives four empty codes, while "85"
// has no translation and comes back as the pension code "85".
std::array<std::string, 4> ClassExempt(const std::string& pen) {
  std::string text = pen;
  const auto v = TextToInt(pen);
  if (v > 80) {
    if (v == 87) text = "77";
    else if (v == 82) text = "1";
    else if (v > 90) text = IntToText(std::int32_t(v - 90));
  }
  auto all = [](const char* c) { return std::array<std::string, 4>{c, c, c, c}; };
  if (text == "0") return all("9.1.01.1");
  if (text == "1" || text == "2" || text == "5" || text == "6") return {};
  if (text == "3") return all("9.9");
  if (text == "4") return all("9.14");
  if (text == "7" || text == "77") return all("9.1.11");
  if (text == "8") return {"", "9.3.2", "", ""};
  if (text == "9") return all("9.1.01");
  // a class the table does not know: its own text as the pension code
  return {text, "", "", ""};
}

namespace {

// Tries a file by opening it and closing it again at once; used where existence alone is not
// enough.
bool Opens(const std::string& name) {
  TQvBase f;
  f.Assign(name);
  const bool ok = f.Open();
  f.Close();
  return ok;
}

}  // namespace

bool DbfImportAsk() {
  return MsgOKCancel("Внимание!"_cp, "Выполнить"_cp, "Отменить"_cp,
                     "\rВыполнить запись данных из СТАРОЙ программы \"Орвел\"?\r"_cp) == 1;
}

TOlderImportEnd DbfImportMonth(const TDbfImportInput& in, TOlderImportPersonnel& personnel, std::int32_t clone,
                               const TOlderImportProgress& progress) {
  // A caller that has already put the question passes Ask as false, otherwise the user would be
  // asked twice.
  if (in.Ask && !DbfImportAsk()) return TOlderImportEnd::Declined;
  const TOlderImportRules rules = ImportRulesDbase();
  const std::string mm = StrPadLeft(IntToText(in.Month), '0', 2);
  const std::string people = in.PathPeople + "PEOPLE.DBF";
  if (!plat::FileExists(people)) {
    MsgTextOK("Внимание!"_cp, "\rНе обнаружена БД Личных карточек!\r"_cp, "Отмена"_cp);
    return TOlderImportEnd::Completed;
  }
  std::string year = in.Year;
  // Only the last four characters of the year count and a shorter one is padded with zeros, so
  // year "2010" and month 3 give the period "201003", used both to pick the code records and to
  // name the month's file.
  if (year.size() > 4) year = year.substr(year.size() - 4);
  const std::string period = StrPadLeft(year, '0', 4) + mm;
  // Tells the user that the period is not there and ends the run as Completed; each use comes
  // before the mark and the first change to a base.
  auto missing = [&] {
    MsgTextOK("Внимание!"_cp,
              std::string("\rПериод: "_cp) + in.Year + std::string(" год "_cp) + IntToText(in.Month) +
                  std::string(" месяц не найден"_cp) + std::string("\rв базе данных программы \"Орвел\"!"_cp) + "\r",
              "Отмена"_cp);
    return TOlderImportEnd::Completed;
  };
  TDNU_Use nu;
  nu.Period = period;
  nu.SetFileName(in.PathOrvel + "NACHUD.DBA");
  std::vector<std::string> codes, classes, budgets;
  auto bed = TDBedUse::CreateFor(clone, in.PathOrvel);
  auto bud = TDBudUse::CreateFor(clone, in.PathOrvel);
  if (!nu.PeriodExists()) return missing();
  // a budget file that is there but does not open would leave the budgets'
  // bases emptied and not filled again, or filled and not emptied
  for (const std::string& f : {bed->FileName, bud->FileName})
    if (plat::FileExists(f) && !Opens(f)) {
      LogWrite(0, std::string("  НЕ открыт файл \""_cp) + f + "\"");
      return TOlderImportEnd::Stopped;
    }
  if (!nu.CodeLists(codes, classes, budgets, *bed)) return missing();
  // Stays in step with codes: exempt[i] belongs to codes[i].
  std::vector<std::array<std::string, 4>> exempt;
  for (const std::string& c : classes) exempt.push_back(ClassExempt(c));
  const std::string month = in.PathOrvel + "IT" + period + ".DBF";
  if (!plat::FileExists(month)) return missing();
  // every input opened and every budget key checked before a base is touched
  if (!Opens(people) || !Opens(month)) {
    LogWrite(0, std::string("  НЕ открыт файл"_cp));
    return TOlderImportEnd::Stopped;
  }
  std::vector<std::string> files;
  // Every budget of the list gets its base prepared, whether or not a line of this month uses it.
  // An empty name marks a key that cannot name a base.
  for (const std::string& b : bud->Codes()) files.push_back(CardBaseName(in.PathYear, "", b));
  // Budgets met in the code list are only checked here: a bad key adds an empty name, which makes
  // the loop below stop the run.
  for (const std::string& b : budgets)
    if (!b.empty() && CardBaseName(in.PathYear, "", b).empty()) files.push_back("");
  for (const std::string& f : files)
    if (f.empty()) {
      LogWrite(0, std::string("  Бюджет: код не годится для имени БД"_cp));
      return TOlderImportEnd::Stopped;
    }
  const std::string full = in.PathYear + std::string(kCardStem) + ".QzB";
  files.push_back(full);
  // the bases copied and the run marked before the first of them is touched
  TImportMark mark;
  // From here on each early return leaves without mark.Completed(), which is reached only after
  // the last line went through.
  if (!mark.Begin(in.PathYear, in.Year, in.Month)) return TOlderImportEnd::Stopped;
  for (const std::string& f : files)
    if (!PrepareMonthBase(f, in.Month, clone, personnel, progress)) {
      LogWrite(0, std::string("   ОШИБКА БД! \""_cp) + f + "\"");
      MsgCancel("Внимание!"_cp, "Прервать"_cp, std::string("\rМесяц не обнулен в БД:\r"_cp) + f + "\r");
      return TOlderImportEnd::Stopped;
    }
  if (progress.Stop && progress.Stop()) return TOlderImportEnd::Stopped;
  bool stop = false;
  // Tariffs are kept by person key, so DisabilityTariff is asked once for a person however many
  // lines he has.
  std::unordered_map<std::string, std::string> tariffs;
  // One cache for each base file, handed to every write into that file during the run.
  std::unordered_map<std::string, TCardBaseCache> bases;
  TDBF_Use lines;
  lines.SetFileName(month);
  TDBF_Use persons;
  persons.SetFileName(people);
  TQvBase f;
  std::int32_t n = 0;
  if (lines.FindFirst(f, n)) do {
      if (progress.Show) progress.Show(IntToText(n) + "/" + IntToText(f.RecordCount) + ": ");
      // The number goes through an integer and back, so the tab number is looked up without
      // padding.
      const std::string tab = IntToText(std::int32_t(TextToInt(f.FieldByName("NOM"))));
      const std::string code = f.FieldByName("NACH"), amount = f.FieldByName("SYM");
      const auto c = TextToInt(code);
      // Only accrual codes 1 to 49 are imported; the continue still moves on to the next line
      // through the loop's condition.
      if (c < 1 || c > 49) continue;
      TQvBase person;
      // A tab number absent from the people list is passed over silently, whereas one found there
      // without a personnel card stops the run below.
      if (!persons.Locate(person, tab)) continue;
      const std::string key = personnel.KeyOfTab(tab);
      std::string tariff;
      if (auto it = tariffs.find(key); it != tariffs.end()) {
        tariff = it->second;
      } else {
        tariff = DisabilityTariff(personnel, key, in.Year, in.Month, in.DisabledTariffCode, in.TariffCode);
        tariffs.emplace(key, tariff);
      }
      LogWrite(0, "KOtKa=" + key);
      if (key.empty()) {
        MsgTextOK("Внимание!"_cp,
                  std::string("\rВ базе данных Отдела Кадров нет карточки\r("_cp) + tab + ") " +
                      person.FieldByName("SURNAME") + " " + person.FieldByName("NAME") + " " +
                      person.FieldByName("NAME2") + "!" + "\r",
                  "Прервать"_cp);
        stop = true;
      } else {
        // The search ends with i equal to codes.size() when the code is not in the period's list.
        // Such a line is still written to the full base, but without exemption codes and without a
        // budget.
        std::size_t i = 0;
        while (i < codes.size() && !plat::AnsiSameText(codes[i], code)) ++i;
        TCardLine line{key, tariff, amount, {}};
        std::string budget;
        if (i < codes.size()) {
          line.Exempt.assign(exempt[i].begin(), exempt[i].end());
          budget = budgets[i];
        }
        std::vector<std::string> parts;
        LogWrite(0, std::string(" БД="_cp) + full);
        TCardWrite w = CardLineWrite(full, in.Month, line, false, rules, parts, &bases[full]);
        // The budget's base is written only after the full base took the line. The result replaces
        // w, so the check below covers whichever write came last.
        if (w != TCardWrite::NotOpened && w != TCardWrite::Failed && !budget.empty()) {
          const std::string file = CardBaseName(in.PathYear, "", budget);
          LogWrite(0, std::string("Бюджеты БД="_cp) + file);
          w = CardLineWrite(file, in.Month, line, true, rules, parts, &bases[file]);
        }
        // a base that did not open or write would lose the line unnoticed
        if (w == TCardWrite::NotOpened || w == TCardWrite::Failed) {
          LogWrite(0, std::string("   ОШИБКА БД!"_cp));
          stop = true;
        }
      }
      if (progress.Messages) progress.Messages();
      // The caller's stop is honoured between lines, after both writes of the current one, so a
      // line is not left in the full base alone by it.
      if (!stop && progress.Stop && progress.Stop()) stop = true;
    } while (!stop && lines.FindNext(f, n));
  lines.FindClose(f);
  if (stop) return TOlderImportEnd::Stopped;
  mark.Completed();
  return TOlderImportEnd::Completed;
}

}  // namespace tiral::older
