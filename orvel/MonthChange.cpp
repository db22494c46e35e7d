/*
 * Turns a typed period into the program's working month. PeriodTextMended and PeriodTextValid
 * prepare the text, PeriodMoveOf sorts the move, and MonthSwitch or MonthCreate carries it out.
 * Those two slice the text by position without checking it, so validation has to come before them.
 * MonthCreate takes its work list from MonthRulesRead and passes a freshly made card file through
 * CardsMend. Both write the period to settings first and bring hv to it last through
 * WorkPeriodSet.
 */
#include "orvel/MonthChange.h"

#include "library/base/QzAsk.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/modules/QzModule.h"
#include "library/records/QzBUse.h"
#include "library/system/QzDir.h"
#include "modules/common/formats/Jelko.h"
#include "modules/common/formats/Karsen.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/file.h"

namespace {

// Empty text counts as no number, so callers can pass whatever succeeds here on to TextToInt.
bool Digits(std::string_view t) {
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return !t.empty();
}

std::string MonthFile(const std::string& dataFolder, int year, std::string_view stem, int month) {
  return QzMonthFile(dataFolder, year, stem, month, ".QzB");
}

void Log(std::string_view text) { LogWrite(0, text); }

}  // namespace

// Joins the parts as they stand, without padding: month "3" gives "3.2017", which PeriodTextValid
// rejects for its length.
std::string PeriodText(std::string_view month, std::string_view year) {
  return std::string(month) + "." + std::string(year);
}

// "03,2017" becomes "03.2017". The length test keeps text[2] and the slice from position 3 in
// range; the result still needs PeriodTextValid.
std::string PeriodTextMended(std::string_view text) {
  if (text.size() < 3 || text[2] != ',') return std::string(text);
  return std::string(text.substr(0, 2)) + "." + std::string(text.substr(3, 4));
}

// The length is tested before any indexing. "13.2017" passes the digit tests and fails on the
// month; the year may be any four digits.
bool PeriodTextValid(std::string_view text) {
  if (text.size() != 7 || text[2] != '.') return false;
  if (!Digits(text.substr(0, 2)) || !Digits(text.substr(3, 4))) return false;
  const int month = TextToInt(text.substr(0, 2));
  return month >= 1 && month <= 12;
}

TPeriodMove PeriodMoveOf(const std::string& dataFolder, int fromYear, int fromMonth, int year, int month) {
  if (plat::FileExists(MonthFile(dataFolder, year, "Karsen", month)) ||
      plat::FileExists(MonthFile(dataFolder, year, soval::kTotalsStem, month)))
    return TPeriodMove::Existing;
  // Counts the distance in months, so a year's end needs no case of its own: 12.2016 to 01.2017
  // gives 1 * 12 + 1 - 12 = 1. Existing data was tested first, so a month that has files is
  // reachable at any distance, backwards too.
  if ((year - fromYear) * 12 + month - fromMonth == 1) return TPeriodMove::Next;
  return TPeriodMove::Refused;
}

// The list is cleared first, so a failed open leaves it empty. True can also come with no rules,
// which is why MonthCreate tests both. Unreadable records are skipped.
bool MonthRulesRead(const std::string& file, std::vector<TMonthRule>& rules) {
  rules.clear();
  TQzBase b;
  b.Assign(file);
  if (!b.Exists() || !b.BaseOpen()) return false;
  if (b.RecordGo(1))
    while (b.RecordNext())
      if (b.RecordRead())
        rules.push_back({StrTrim(b.FieldGet(jelko::kFile, "")), StrTrim(b.FieldGet(jelko::kEmpty, "")) == "0"});
  b.BaseClose();
  return true;
}

// 118 takes index 4 and gives 134. The new numbers all lie outside 114..125, so a code already
// renumbered yields 0 and is not moved twice.
int DeductionCodeRenumbered(int code) {
  static constexpr int kNew[] = {126, 127, 128, 129, 134, 136, 138, 140, 142, 144, 146, 148};
  return code >= 114 && code <= 125 ? kNew[code - 114] : 0;
}

// Works card by card and stops at the first failure; cards posted before it are not rolled back,
// and report keeps the lines gathered so far.
bool CardsMend(const std::string& file, bool yearStart, bool renumber, std::vector<std::string>& report) {
  TQzBase b;
  b.Assign(file);
  if (!b.BaseOpen()) return false;
  bool ok = b.RecordGo(1);
  while (ok && b.RecordNext()) {
    if (!b.RecordEdit()) {
      ok = false;
      break;
    }
    if (yearStart)
      for (std::string_view code : karsen::kIncomeRowCodes) b.FieldLimit(code, 0);
    if (renumber) {
      // The column list is one text with a zero character after each code. Of these columns, index
      // 1 holds the deduction code and index 2 its sum.
      std::string codes;
      for (std::string_view code : karsen::kDedRowCodes) codes.append(code).push_back('\0');
      b.TabDefine(codes);
      for (bool row = b.TabBind(); row; row = b.TabBindNext()) {
        const std::string old = StrTrim(b.TabGet(karsen::kDedRowCodes[1], ""));
        // A blank or non-numeric code never reaches TextToInt; it counts as 0 and the row stays as
        // it is.
        const int renumbered = Digits(old) ? DeductionCodeRenumbered(TextToInt(old)) : 0;
        if (renumbered == 0) continue;
        const std::string code = IntToText(renumbered), sum = b.TabGet(karsen::kDedRowCodes[2], "");
        b.TabSet(karsen::kDedRowCodes[1], code);
        const std::string line = "(" + b.FieldGet(karsen::kTabNumber, "") + ") \"" + b.FieldGet(karsen::kName, "") +
                                 std::string("\" Вычет \""_cp) + old + "=" + sum + "\" => \"" + code + "=" + sum + "\"";
        Log(" " + line);
        report.push_back(line);
      }
      b.TabClear();
    }
    b.FieldsGroup();
    ok = b.RecordPost();
  }
  // BaseClose stands first so that short-circuiting cannot skip it: the file is closed even after
  // a failed card.
  ok = b.BaseClose() && ok && b.Error.Ok();
  return ok;
}

void MonthSwitch(THeadVar& hv, TDatabaseIni& settings, std::string_view text) {
  const std::string period(text);
  Log(std::string("Смена рабочего месяца ("_cp) + period + ")...");
  settings.SetText(kIniYear, period.substr(3, 4));
  settings.SetText(kIniMonth, period.substr(0, 2));
  settings.Save();
  WorkPeriodSet(hv, settings.Year(), settings.Month());
  Log(std::string("Смена рабочего месяца ("_cp) + period + std::string(") выполнена"_cp));
}

bool MonthCreate(THeadVar& hv, TDatabaseIni& settings, std::string_view text) {
  const std::string period(text), data = hv.PathData, rulesFile = data + "Jelko.QzB";
  std::vector<TMonthRule> rules;
  if (!MonthRulesRead(rulesFile, rules) || rules.empty()) {
    // without rules the new month would have no cards and no totals file
    Log(std::string("Создание нового рабочего месяца ("_cp) + period +
        std::string(") НЕ выполнено (нет правил перехода)"_cp));
    AskTextOK("Сообщение"_cp,
              std::string("\rПереход на НОВЫЙ месяц НЕВОЗМОЖЕН!\r\rНет правил перехода в файле\r\""_cp) + rulesFile +
                  "\"\r",
              "OK");
    return false;
  }
  // The old period must be read before SetText replaces it below, since y and m name the source
  // files.
  const int y = TextToInt(settings.Year()), m = TextToInt(settings.Month());
  const int year = TextToInt(period.substr(3, 4)), month = TextToInt(period.substr(0, 2));
  Log(std::string("Создание нового рабочего месяца ("_cp) + period + ")...");
  settings.SetText(kIniYear, period.substr(3, 4));
  settings.SetText(kIniMonth, period.substr(0, 2));
  settings.Save();
  // Holds for every month created in 2017, not only January; rows renumbered earlier are left
  // alone by DeductionCodeRenumbered.
  const bool renumber = year == 2017;
  bool yearStart = false;
  std::vector<std::string> failed;
  std::string folder = data;
  DirInto(folder, period.substr(3, 4), true, true);
  const std::string book = QzYearFolder(data, year) + "Tessar.QzB";
  // A year start is recognised by the missing code book, not by month 1. The flag is set even when
  // the copy fails, so clearing the cards does not depend on it.
  if (!plat::FileExists(book)) {
    if (!plat::CopyFileNoOverwrite(QzYearFolder(data, y) + "Tessar.QzB", book)) failed.push_back(book);
    yearStart = true;
  }
  for (const TMonthRule& rule : rules) {
    Log(" \"" + rule.Stem + "\" " + std::string(rule.Empty ? "" : "НЕ "_cp) + std::string("очищать"_cp));
    // a stem names a file of the year folder only as one plain name
    if (!QzNameFromDataPlain(rule.Stem)) {
      failed.push_back(rule.Stem);
      continue;
    }
    const std::string target = MonthFile(data, year, rule.Stem, month);
    // Skips the mending as well, so cards already there are not touched. If two rules name the
    // same stem, the first one that makes the file decides how it starts.
    if (plat::FileExists(target)) continue;
    const std::string source = MonthFile(data, y, rule.Stem, m);
    // a month without that file gives nothing to copy, and no open to complain about
    const bool made = plat::FileExists(source) &&
                      (rule.Empty ? BaseCreateWithHeaderOf(source, target) : plat::CopyFileNoOverwrite(source, target));
    if (!made) {
      failed.push_back(target);
      continue;
    }
    if (rule.Stem != "Karsen" || (!yearStart && !renumber)) continue;
    std::vector<std::string> report;
    if (!CardsMend(target, yearStart, renumber, report)) failed.push_back(target);
    // Tested whatever CardsMend returned, so lines gathered before a failure are still shown.
    if (report.empty()) continue;
    std::string lines(std::string_view("\rВнимание! Изменения в справочнике \"Карточки людей\"...\r"_cp));
    for (const std::string& line : report) lines += "\r" + line;
    InfoShowText("Изменения в справочнике \"Карточки людей\"..."_cp, "Продолжить"_cp, lines);
  }
  WorkPeriodSet(hv, settings.Year(), settings.Month());
  Log(std::string("Создание нового рабочего месяца ("_cp) + period + std::string(") завершено"_cp));
  // Holds full paths, and bare stems for refused names. Failures here do not change the answer:
  // only missing rules make it false.
  if (!failed.empty()) {
    std::string lines(std::string_view("\rВнимание! Файлы нового месяца НЕ созданы:\r"_cp));
    for (const std::string& file : failed) {
      Log(std::string(" НЕ создан \""_cp) + file + "\"");
      lines += "\r\"" + file + "\"";
    }
    InfoShowText(std::string("Создание нового рабочего месяца ("_cp) + period + ")", "Продолжить"_cp, lines);
  }
  return true;
}
