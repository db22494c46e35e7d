/*
 * Checks the values of an edited personnel card before they are stored and turns the outcome into
 * a decision to save or to go back to one control. ConfirmSave runs CheckCard, which goes through
 * the fields in a fixed order and then the duplicate, service, status and contribution checks.
 * They all report to one TFindings, which fills a shared text list and keeps the first error code
 * and the first warning code. ErrorPlace or WarningPlace then maps that code to a page and
 * control. The displays of citizenship and residence must be worked out beforehand, since the
 * check reads them, and the check itself trims several card fields in place.
 */
#include "modules/Dramin16a/VantorCheck.h"

#include <cstdint>

#include "library/base/QzDate.h"
#include "library/base/QzINN.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/modules/bindings/DllDataset.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/VantorCardModel.h"
#include "modules/Dramin16a/VantorDialogs.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"

namespace vantor {

namespace {

// Collects the findings of one check run. The list and both codes are the caller's, held by
// reference, so the object must not outlive them. An error and a warning code are kept apart
// because the same number means different things in each, as 1 is a missing surname among errors
// and a missing patronymic among warnings.
class TFindings {
 public:
  TFindings(plat::StringList& lines, int& error, int& warning, std::string header)
      : lines_(lines), error_(error), warning_(warning), header_(std::move(header)) {
    error_ = warning_ = 0;
  }
  void Error(int code, const std::string& line) {
    Add(line);
    // The first error wins, so the order of the checks decides where the user is sent: with number
    // and surname both empty the code stays 3, not 1.
    if (error_ == 0) error_ = code;
  }
  void Warning(int code, const std::string& line) {
    Add(line);
    if (warning_ == 0) warning_ = code;
  }
  void Add(const std::string& line) {
    // The line naming the card is put before the first finding only, so a card without findings
    // leaves the caller's list untouched.
    if (empty_) lines_.Add(header_);
    empty_ = false;
    lines_.Add(line);
  }
  // Sets a code without a line, for findings of several lines written through Add. Empty looks at
  // lines alone, so a code set without any Add would still count as no finding.
  void Code(int code, bool error) {
    int& c = error ? error_ : warning_;
    if (c == 0) c = code;
  }
  bool Empty() const { return empty_; }

 private:
  plat::StringList& lines_;
  int& error_;
  int& warning_;
  std::string header_;
  bool empty_ = true;
};

// The reasons of a refused DD.MM.YYYY date, run together.
std::string DateReasons(const TQzDate& d) {
  // Several bits may be set at once, and each adds its sentence with no separator, as every
  // sentence ends in its own exclamation mark.
  std::string reasons;
  if (d.ErrorBits & TQzDate::kBadLength) reasons += S("неверен формат записи!"_cp);
  if (d.ErrorBits & TQzDate::kBadDay) reasons += S("неверно указан день!"_cp);
  if (d.ErrorBits & TQzDate::kBadMonth) reasons += S("неверно указан месяц!"_cp);
  if (d.ErrorBits & TQzDate::kBadYear) reasons += S("неверно указан год!"_cp);
  return reasons;
}

// An identifier check's detail: the two texts of a result, or the bad character.
std::string CheckDetail(const std::string& text, int result, std::string_view length) {
  // Takes a non-zero result: -2 is a wrong checksum, -1 a wrong length worded by the caller, and a
  // positive number the position of the bad character counted from 1. Result 3 therefore quotes
  // text[2].
  if (result == -2) return S("Неверная контрольная сумма."_cp);
  if (result == -1) return S(length);
  return S("Неверный символ \""_cp) + text.substr(std::size_t(result - 1), 1) + S("\" в позиции: "_cp) +
         IntToText(result);
}

std::string Period(const std::string& s, const std::string& e) { return PeriodShown(s, e); }

std::string Open(const std::string& end) { return OpenEnd(end); }

// Both ends belong to the period. Comparing texts gives date order because the dates are YYYYMMDD,
// of fixed width with the year first.
bool Within(const std::string& d, const std::string& s, const std::string& e) { return s <= d && d <= e; }

// A date edit that is not empty and no date: its line and code.
void DateWarning(TFindings& f, std::string& text, int code, std::string_view caption) {
  // The reference is to the card's own field, so the trimmed text stays in the card. The caption
  // ends with an open bracket that the message closes after the date.
  text = StrTrim(text);
  TQzDate d;
  if (text.empty() || d.SetTextDMY(text)) return;
  f.Warning(code, S(caption) + text + S(") указана неверно ("_cp) + DateReasons(d) + ")");
}

void CheckDuplicates(TCardEditor& e, TFindings& f) {
  if (!e.Item || !e.Item->Use) return;
  const TCardValues& v = e.V;
  TQzBase base;
  base.Assign(e.Item->Use->FileName);
  if (!base.BaseOpen()) return;
  // The records hold dates as YYYYMMDD while the edit holds DD.MM.YYYY, so the birth date is
  // converted once before the scan to be comparable with each record.
  const std::string born = v.BirthDate.empty() ? std::string()
                                               : DateDMYToYMD(v.BirthDate, DateDMYToYMDRaw(v.BirthDate));
  if (base.RecordGo(e.Item->Use->HeaderCount)) {
    while (base.RecordNext()) {
      if (!base.RecordRead()) continue;
      const std::string key = base.FieldGet(kCardKey, "");
      // Records without a card key are passed over, and so is the stored version of the card being
      // edited, which would match itself. A new card with an empty code is compared with every
      // keyed record.
      if (key.empty() || key == v.Code) continue;
      std::string matches;
      auto add = [&](std::string_view what) {
        if (!matches.empty()) matches += ", ";
        matches += S(what);
      };
      // All three parts must be equal, and empty parts count as equal, so two people without a
      // patronymic can match.
      const bool names = base.FieldGet(kSurname, "") == v.Surname && base.FieldGet(kFirstName, "") == v.Name &&
                         base.FieldGet(kPatronymic, "") == v.Patronymic;
      // An equal birth date is no match by itself, since many people share one; it is only named
      // beside another match.
      const bool date = !v.BirthDate.empty() && base.FieldGet(kBirthDate, "") == born;
      // The document needs a code and a series or number, and the two identifiers below must be
      // filled in; otherwise blank fields would match the blank fields of other cards.
      const bool doc = !v.DocCode.empty() && (!v.DocSeries.empty() || !v.DocNumber.empty()) &&
                       base.FieldGet(kDocument, "") == v.DocCode && base.FieldGet(kDocumentSeries, "") == v.DocSeries &&
                       base.FieldGet(kDocumentNumber, "") == v.DocNumber;
      const bool inn = !v.Inn.empty() && base.FieldGet(kInn, "") == v.Inn;
      const bool pfn = !v.Pfn.empty() && base.FieldGet(kPfn, "") == v.Pfn;
      if (!(names || doc || inn || pfn)) continue;
      if (names) add("ФИО"_cp);
      if (date) add("Дата рождения"_cp);
      if (doc) add("Документ"_cp);
      if (inn) add("ИНН"_cp);
      if (pfn) add("ПФН"_cp);
      f.Warning(200, "  - " + matches + S(" совпадает с "_cp) + "(" + base.FieldGet(kTabNumber, "") + ") " +
                         base.FieldGet(kSurname, "") + " " + base.FieldGet(kFirstName, "") + " " +
                         base.FieldGet(kPatronymic, ""));
    }
  }
  base.BaseClose();
}

// Works on copies, so the card's lists stay as they are. Resizing gives every row exactly width
// cells, which lets the callers index the columns without checking the length.
std::vector<TRow> Trimmed(const TRows& rows, std::size_t width) {
  std::vector<TRow> out;
  for (TRow row : rows.Rows) {
    row.resize(width);
    for (std::string& cell : row) cell = StrTrim(cell);
    out.push_back(std::move(row));
  }
  return out;
}

std::vector<TPeriodRow> PeriodRows(const std::vector<TRow>& rows) {
  std::vector<TPeriodRow> out;
  // Rows need at least two columns. Service rows are cut to start and end, so their code is empty;
  // status and contribution rows bring the code in the third.
  for (const TRow& r : rows) out.push_back({r[0], r[1], r.size() > 2 ? r[2] : std::string()});
  return out;
}

void CheckServicePeriods(TCardEditor& e, TFindings& f) {
  const std::vector<TRow> rows = Trimmed(e.V.Lists[kListService], 2);
  // One row can neither overlap another nor be a second open one, and a card without service
  // periods is accepted.
  if (rows.size() < 2) return;
  const std::vector<TPeriodRow> periods = PeriodRows(rows);
  const int open = OpenRows(periods).Count;
  // Two open rows also overlap each other, as both run to the same far end, so they give this line
  // and the one below; the recorded code remains 4.
  if (open > 1) f.Error(4, S("  ? Открытых стажей (у которых не указан конец периода): "_cp) + IntToText(open));
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (PeriodsOverlap(periods[i], periods[j]))
        f.Error(5, S("  ? Пересекающиеся стажи: ("_cp) + Period(rows[i][0], rows[i][1]) + S(") и ("_cp) +
                       Period(rows[j][0], rows[j][1]) + ")");
}

// Pairs whose starts lie within the other, as "(a) и (b)" texts.
std::vector<std::string> StartOverlaps(const std::vector<TRow>& rows) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      // Testing the starts is enough when no period ends before it starts: if two periods share a
      // day, the later start lies within the other. Reversed periods get their own finding from
      // the callers.
      const std::string s1 = rows[i][0], e1 = Open(rows[i][1]), s2 = rows[j][0], e2 = Open(rows[j][1]);
      if (Within(s1, s2, e2) || Within(s2, s1, e1))
        out.push_back("(" + Period(rows[i][0], rows[i][1]) + S(") и ("_cp) + Period(rows[j][0], rows[j][1]) + ")");
    }
  return out;
}

void CheckStatusPeriods(TCardEditor& e, TFindings& f) {
  const std::vector<TRow> rows = Trimmed(e.V.Lists[kListStatus], 3);
  // A missing status list blocks saving, and there is nothing further to compare.
  if (rows.empty()) {
    f.Error(300, S("  ? \"Статус НДФЛ\" НЕ указан"_cp));
    return;
  }
  const TOpenRows opened = OpenRows(PeriodRows(rows));
  const int open = opened.Count;
  if (open == 1) {
    const std::string& code = opened.LastCode;
    // The combo box counts from 0 and the status codes from 1, so "Резидент" (0) is compared as 1
    // and "Нерезидент" (1) as 2. This comparison needs exactly one open row; with none, the field
    // is not compared.
    const int field = e.V.Status + 1;
    const std::string tail = S(" \"Статус НДФЛ\" (Открытый) не совпадает с полем \"Статус\": "_cp) + code +
                             S(" и "_cp) + IntToText(field);
    switch (StatusFit(TextToInt(code), field)) {
      case TStatusFit::Fits: break;
      case TStatusFit::Mismatch: f.Error(300, "  ?" + tail); break;
      case TStatusFit::MismatchRemark: f.Warning(300, "  -" + tail); break;
      case TStatusFit::NotGiven: f.Warning(300, S("  - \"Статус НДФЛ\" (Открытый) НЕ указан"_cp)); break;
    }
  } else if (open > 1) {
    f.Error(300, S("  ? Открытых \"Статусов НДФЛ\" (у которых не указан конец периода): "_cp) + IntToText(open));
  }
  // An open end becomes 99999999, so only a closed period can be reversed, for example 20210101 to
  // 20201231.
  for (const TRow& r : rows)
    if (r[0] > Open(r[1])) f.Error(301, S("  ? Неверный период \"Статуса НДФЛ\": ("_cp) + Period(r[0], r[1]) + ")");
  for (const std::string& pair : StartOverlaps(rows))
    f.Error(301, S("  ? Пересекающиеся периоды \"Статуса НДФЛ\": "_cp) + pair);
}

void CheckContributionCodes(TCardEditor& e, TFindings& f) {
  const std::vector<TRow> rows = Trimmed(e.V.Lists[kListTiralv], 3);
  const std::string noun = S("\"Код взносов во внебюджетные фонды\""_cp);
  if (rows.empty()) {
    f.Error(320, "  ? " + noun + S(" НЕ указан"_cp));
    return;
  }
  const TOpenRows opened = OpenRows(PeriodRows(rows));
  const int open = opened.Count;
  // An open row without a code is treated like no open row. With several open rows the code of the
  // last one decides between this message and the count below.
  if (open == 0 || opened.LastCode.empty()) f.Warning(320, "  - " + noun + S(" (Открытый) НЕ указан"_cp));
  else if (open > 1)
    f.Warning(320, S("  - \"Кодов взносов во внебюджетные фонды\" (Открытых, у которых не указан конец периода): "_cp) +
                       IntToText(open));
  for (const TRow& r : rows)
    if (r[0] > Open(r[1]))
      f.Error(320, S("  ? Неверный период \"Кода взносов во внебюджетные фонды\": ("_cp) + Period(r[0], r[1]) + ")");
  // Overlapping contribution codes are only a warning, whereas overlapping statuses are an error
  // that blocks saving.
  for (const std::string& pair : StartOverlaps(rows))
    f.Warning(320, S("  - Пересекающиеся периоды \"Кода взносов во внебюджетные фонды\": "_cp) + pair);
  TDllQzBs10a* books = e.Item ? e.Item->QzBs.get() : nullptr;
  for (const TRow& r : rows) {
    // Result 1 passes silently, 2 to 4 mean the code holds for part of the period, and 5 or 6 that
    // it does not hold there. Anything else, including the 0 given without the reference module,
    // is reported as not checked with its number.
    const int result = CodeValidity(books, r[2], r[0], r[1]);
    const std::string period = Period(r[0], r[1]);
    const std::string head = S("  - \"Код взносов во внебюджетные фонды\"=\""_cp) + r[2] + "\"";
    if (result == 1) continue;
    if (result >= 2 && result <= 4) f.Warning(320, head + S(" действует НЕ ВО ВСЕМ периоде ("_cp) + period + ")");
    else if (result >= 5 && result <= 6) f.Warning(320, head + S(" НЕ ДЕЙСТВУЕТ в периоде ("_cp) + period + ")");
    else f.Warning(320, head + " (" + period + ")" + S(" НЕ ПРОВЕРЕН"_cp) + " (" + IntToText(result) + ")");
  }
}

}  // namespace

// The substitute sorts after any YYYYMMDD date, so open periods can go through the same text
// comparisons as closed ones.
std::string OpenEnd(const std::string& end) { return end.empty() ? std::string("99999999") : end; }

// A shared day is an overlap: 20200101-20200131 and 20200131-20200229 overlap, while a second
// start of 20200201 would not.
bool PeriodsOverlap(const TPeriodRow& a, const TPeriodRow& b) {
  const std::string s1 = a.Start, e1 = OpenEnd(a.End), s2 = b.Start, e2 = OpenEnd(b.End);
  return Within(s2, s1, e1) || Within(e2, s1, e1) || Within(s1, s2, e2) || Within(e1, s2, e2);
}

// Counts the rows without an end and keeps the code of the last of them in list order. Only with a
// count of 1 does that code stand for the single open period.
TOpenRows OpenRows(const std::vector<TPeriodRow>& rows) {
  TOpenRows open;
  for (const TPeriodRow& r : rows)
    if (r.End.empty()) {
      ++open.Count;
      open.LastCode = r.Code;
    }
  return open;
}

// Codes 1 and 2 must equal the field. Codes 3 to 6 never fit fully: with field 2 they give a
// remark the user may accept, with field 1 a mismatch that blocks saving. Open code 3 with
// "Нерезидент" is thus a warning, with "Резидент" an error.
TStatusFit StatusFit(int open, int field) {
  if (open == 1 || open == 2) return field == open ? TStatusFit::Fits : TStatusFit::Mismatch;
  if (open >= 3 && open <= 6) return field == 2 ? TStatusFit::MismatchRemark : TStatusFit::Mismatch;
  return TStatusFit::NotGiven;
}

// Returns 0 when there is no module or it gives no periods for the code, which callers must tell
// apart from a located result. Otherwise the code's periods are merged first and the asked period,
// with an open end replaced, is located among them.
int CodeValidity(TDllQzBs10a* books, const std::string& code, const std::string& start, const std::string& end) {
  std::string periods;
  if (books == nullptr || !books->TiralvQPeriod_Kod(code, periods)) return 0;
  return PeriodLocate(PeriodsMerge(2, '0', '9', periods), start, OpenEnd(end));
}

std::string PeriodShown(const std::string& start, const std::string& end) {
  return DateYMDToDMY(start, start) + "-" + DateYMDToDMY(end, "");
}

bool PassportNumberValid(const std::string& series, const std::string& number) {
  // Only the first blank divides the series, so "45 03" with "123456" passes, while "4503" or a
  // series with two blanks fails on the length of a part.
  const std::size_t blank = series.find(' ');
  const std::string head = blank == std::string::npos ? series : series.substr(0, blank);
  const std::string rest = blank == std::string::npos ? std::string() : series.substr(blank + 1);
  auto digits = [](const std::string& t, std::size_t n) {
    if (t.size() != n) return false;
    for (char c : t)
      if (c < '0' || c > '9') return false;
    return true;
  };
  return digits(head, 2) && digits(rest, 2) && digits(number, 6);
}

// Returns true only when there is no finding at all; warnings alone also give false, and the
// caller tells them apart by the two codes. The sequence of checks matters, because the first code
// of each kind chooses the control the user returns to.
bool CheckCard(TCardEditor& e, plat::StringList& lines, int& error, int& warning) {
  TCardValues& v = e.V;
  // Trimmed before the findings are set up, because their header line is built from these four
  // values.
  for (std::string* t : {&v.Number, &v.Surname, &v.Name, &v.Patronymic}) *t = StrTrim(*t);
  TFindings f(lines, error, warning, "(" + v.Number + ") " + v.Surname + " " + v.Name + " " + v.Patronymic);
  if (v.Number.empty()) {
    f.Error(3, S("  ? Не указан номер карточки (табельный номер)"_cp));
  } else if (e.Item && e.Item->Use) {
    TVantorUse& use = *e.Item->Use;
    std::string code;
    use.FieldOfFieldDef(kKindCard, kTabNumber, v.Number, "", code);
    // Finding the number under the card's own code is normal when an existing card is edited; only
    // another code is a conflict.
    if (!code.empty() && code != v.Code) {
      std::string names[3];
      use.FieldOfCodeDef(kKindCard, code, kSurname, "", names[0]);
      use.FieldOfCodeDef(kKindCard, code, kFirstName, "", names[1]);
      use.FieldOfCodeDef(kKindCard, code, kPatronymic, "", names[2]);
      f.Error(3, S("  ? Номер ("_cp) + v.Number + S(") уже используется: "_cp) + names[0] + " " + names[1] + " " +
                     names[2]);
    }
  }
  if (v.Surname.empty()) f.Error(1, S("  ? Не указана фамилия физического лица"_cp));
  if (v.Name.empty()) f.Error(2, S("  ? Не указано имя физического лица"_cp));
  if (v.Patronymic.empty()) f.Warning(1, S("  - Не указано отчество физического лица"_cp));
  const std::string* names[3] = {&v.Surname, &v.Name, &v.Patronymic};
  static const std::string_view fns[3] = {"  - Указана \"Фамилия для ФНС\" = \""_cp,
                                          "  - Указано \"Имя для ФНС\" = \""_cp,
                                          "  - Указано \"Отчество для ФНС\" = \""_cp};
  static const std::string_view pfr[3] = {"  - Указана \"Фамилия для ПФР\" = \""_cp,
                                          "  - Указано \"Имя для ПФР\" = \""_cp,
                                          "  - Указано \"Отчество для ПФР\" = \""_cp};
  // A separate name for the tax office is reported only when it is given and differs from the main
  // one; an empty one is accepted. The pension fund names below follow the same rule.
  for (std::size_t i = 0; i < 3; ++i)
    if (!names[i]->empty() && !v.Fns[i].empty() && v.Fns[i] != *names[i]) f.Warning(11, S(fns[i]) + v.Fns[i] + "\"");
  for (std::size_t i = 0; i < 3; ++i)
    if (!names[i]->empty() && !v.Pfr[i].empty() && v.Pfr[i] != *names[i]) f.Warning(12, S(pfr[i]) + v.Pfr[i] + "\"");
  v.Inn = StrTrim(v.Inn);
  if (!v.Inn.empty())
    if (const int r = InnCheck12(v.Inn); r != 0)
      f.Warning(2,
                S("  - ИНН указан неверно: "_cp) + CheckDetail(v.Inn, r, "Неверная длина (должно быть 12 цифр)."_cp));
  v.Pfn = StrTrim(v.Pfn);
  if (!v.Pfn.empty())
    if (const int r = SnilsCheck(v.Pfn); r != 0)
      f.Warning(10,
                S("  - Номер свидетельства ПФ указан неверно: "_cp) +
                    CheckDetail(v.Pfn, r, "Неверная длина (должно быть 14 символов формата \"999-999-999 99\")."_cp));
  v.BirthDate = StrTrim(v.BirthDate);
  TQzDate born;
  // There is no exemption for an empty text here, unlike the optional dates checked through
  // DateWarning.
  if (!born.SetTextDMY(v.BirthDate)) {
    f.Warning(3, S("  - Дата рождения ("_cp) + v.BirthDate + S(") указана неверно ("_cp) + DateReasons(born) + ")");
  } else {
    int years = 0, months = 0, days = 0;
    const std::string today = e.Today.empty() ? DateTodayYMD() : e.Today;
    // The age is counted in whole years on the check date, so 17 years and 11 months is reported
    // and exactly 18 years is not.
    if (born.SpanTo(today, years, months, days) && years < 18)
      f.Warning(3, S("  - Возраст меньше 18 лет: Лет="_cp) + IntToText(years) + S(" Месяцев="_cp) + IntToText(months) +
                       S(" Дней="_cp) + IntToText(days) + ".");
  }
  if (v.DocCode.empty()) {
    f.Warning(4, S("  - Не указан код документа"_cp));
  } else {
    const std::string book = (e.Item ? e.Item->PathSystem : std::string()) + "DocumFNS.QzB";
    // The code is looked up as of the start of the card's year, so an entry has to be found for
    // that year.
    if (BookCodeName(e.Item ? e.Item->QzBs.get() : nullptr, book, e.YearStart(), v.DocCode).empty())
      f.Warning(4, S("  - Нет такого кода документа в справочнике"_cp));
  }
  if (v.DocCode == "21" && !PassportNumberValid(v.DocSeries, v.DocNumber))
    f.Warning(5, S("  - Серия и номер указаны неверно (Формат записи: серия \"99 99\" номер \"999999\")"_cp));
  // The display is tested beside the code, so a code for which no name was found is reported like
  // a missing one.
  if (v.Citizen.empty() || v.CitizenShown.empty()) f.Warning(6, S("  - Не указано гражданство"_cp));
  if (e.Item && e.Item->Kimsa && e.Item->Kimsa->ProcExists("Verify")) {
    StrList remarks;
    if (!e.Item->Kimsa->Verify(remarks, "\r", v.AddressRus)) {
      // The heading and the remarks together form one warning, so they are added as plain lines
      // and code 7 is set once after them.
      f.Add(S("  - Ошибки реквизита \"Адрес в России\""_cp));
      LogWrite(0, "    Ошибки реквизита \"Адрес в России\""_cp);
      for (const std::string& line : remarks) {
        f.Add("  -   " + line);
        LogWrite(0, "      " + line);
      }
      f.Code(7, false);
    }
  }
  if (!v.Residence.empty() && v.ResidenceShown.empty()) f.Warning(8, S("  - Не указана страна проживания"_cp));
  if (!v.Residence.empty() && StrTrim(v.AddressOther).empty())
    f.Warning(9, S("  - Не указан адрес в стране проживания"_cp));
  DateWarning(f, v.InvDate, 101, "  - Дата выдачи документа об инвалидности ("_cp);
  DateWarning(f, v.InvDate1, 102, "  - Дата начала срока инвалидности ("_cp);
  DateWarning(f, v.InvDate2, 103, "  - Дата окончания срока инвалидности ("_cp);
  // The store keeps only whole dates: a shorter one would be lost unseen.
  DateWarning(f, v.DocDate, 104, "  - Дата выдачи документа ("_cp);
  DateWarning(f, v.JobDate, 105, "  - Дата назначения на должность ("_cp);
  // The list checks run last, so their codes choose the place only if no field above set a code of
  // the same kind.
  CheckDuplicates(e, f);
  CheckServicePeriods(e, f);
  CheckStatusPeriods(e, f);
  CheckContributionCodes(e, f);
  return f.Empty();
}

// The codes must stay in step with those passed to Error; an unlisted one opens the main page
// without choosing a control.
TCardPlace ErrorPlace(int code) {
  using P = TCardPage;
  using C = TCardControl;
  switch (code) {
    case 1: return {P::Main, C::EditName};
    case 2: return {P::Main, C::EditName1};
    case 3: return {P::Main, C::EditNumber};
    case 4:
    case 5: return {P::Service, C::ServiceList};
    case 300:
    case 301: return {P::Status, C::StatusList};
    case 320: return {P::Funds, C::TiralvList};
    default: return {P::Main, C::None};
  }
}

TCardPlace WarningPlace(int code) {
  using P = TCardPage;
  using C = TCardControl;
  switch (code) {
    case 1: return {P::Main, C::EditName2};
    case 2: return {P::Main, C::EditINN};
    case 3: return {P::Main, C::EditDateBorn};
    case 4: return {P::Main, C::ButtonDoc};
    case 5: return {P::Main, C::EditDocSer};
    case 6: return {P::Main, C::ButtonCitizen};
    case 7: return {P::Main, C::ButtonKimsa};
    case 8: return {P::Main, C::ButtonAOtherCountry};
    case 9: return {P::Main, C::EditAOther};
    case 10: return {P::Main, C::EditPFN};
    case 11: return {P::Main, C::ButtonFIOforFNS};
    case 12: return {P::Main, C::ButtonFIOforPFR};
    case 101: return {P::Inv, C::EditInvDate};
    case 102: return {P::Inv, C::EditInvDate1};
    case 103: return {P::Inv, C::EditInvDate2};
    case 104: return {P::Main, C::EditDocDate};
    case 105: return {P::Service, C::EditJobDate};
    // A possible duplicate leads to the surname whichever fields matched, since one code covers
    // them all.
    case 200: return {P::Main, C::EditName};
    case 300: return {P::Status, C::StatusList};
    case 320: return {P::Funds, C::TiralvList};
    default: return {P::Main, C::None};
  }
}

// True lets the save go on. The place is written only when the result is false, so the caller must
// not read it otherwise.
bool ConfirmSave(TCardEditor& e, TCardPlace& place) {
  plat::StringList lines;
  int error = 0, warning = 0;
  if (CheckCard(e, lines, error, warning)) return true;
  // Errors go first and offer no way to keep the values. The list shown also holds the warnings,
  // but the place comes from the first error.
  if (error != 0) {
    InfoShowList("Результаты проверки"_cp, "Вернуться"_cp, lines);
    place = ErrorPlace(error);
    return false;
  }
  // Answer 1 returns the user to the card; any other answer keeps the values as they are and lets
  // the save go on.
  if (warning != 0 && InfoAskList("Результаты проверки"_cp, "Вернуться"_cp, "Оставить так"_cp, lines) == 1) {
    place = WarningPlace(warning);
    return false;
  }
  return true;
}

}  // namespace vantor
