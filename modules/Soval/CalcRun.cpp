// The monthly calculation run's pieces both year builds share.
#include "modules/Soval/CalcRun.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/records/QzBase.h"
#include "library/system/QzDir.h"
#include "modules/Soval/BackYolan.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace soval {

namespace {

const std::string kAttention(S("Внимание!"_cp));
const std::string kRun = "CalculateOfKarsen: ";
void SovalLog(int level, const std::string& text) { LogWrite(level, text); }
void Pump() { CalcPump(); }
std::string TrueFalse(bool b) { return b ? "True" : "False"; }

// The bytes of a file; false when it cannot be read.
bool WholeRead(const std::string& path, std::string& out) {
  // A failed read may leave part of the file in `out`, so the content counts just when the result
  // is true.
  out.clear();
  TQzFile f;
  f.Assign(path);
  f.OpenRead();
  for (std::string piece; f.Error.Ok();) {
    f.ReadStr(65536, piece);
    // An empty piece without an error is the end of the file.
    if (piece.empty()) break;
    out += piece;
  }
  // The state is taken before Close, while IsOpen still tells whether the file was opened.
  const bool ok = f.IsOpen && f.Error.Ok();
  f.Close();
  return ok;
}

}  // namespace

void CalcPump() { plat::ui::App().ProcessMessages(); }

// The window may not come into being; callers test the object before using it, and the calculation
// runs without it.
TCalcWait::TCalcWait() : form_(FormWaitCreate<TFormWait>(nullptr)) {
  if (form_) form_->Show();
}

// The window goes away with the scope, which is why Permanent puts it in an inner block: it is
// gone before the question to the user appears.
TCalcWait::~TCalcWait() {
  if (!form_) return;
  form_->Hide();
  delete form_;
}

// Both lookups fall back to an empty text, and that answer is kept as well, so an unknown code is
// asked about once.
const std::pair<std::string, std::string>& TCalcRun::CodeOf(const std::string& code) {
  auto it = Codes.find(code);
  if (it == Codes.end())
    it = Codes.emplace(code, std::pair{Tessar.FindKOfNU(code, ""), Tessar.FindNameOfNU(code, "")}).first;
  return it->second;
}

// The keys of the list in order, people dismissed before the month without
// lines left out.
std::vector<std::string> PeopleOf(TCalcRun& run, const std::string& separator, const std::string& keys,
                                  const std::set<std::string>& withLines) {
  // Months are compared as YYYYMM texts, whose alphabetical order is the order in time. For March
  // 2024 this is "202403"; a dismissal on 15.02.2024 gives "202402" and counts as earlier, while
  // one on 01.03.2024 doesn't.
  const std::string month = DateMonthFirstYMD(run.C.Year, run.C.Month, "00000000").substr(0, 6);
  std::vector<std::string> people;
  std::string rest = keys;
  while (!rest.empty()) {
    std::string key;
    // Without a separator the whole text is one key; the swap also empties `rest`, which ends the
    // loop.
    if (separator.empty()) std::swap(key, rest);
    else StrNextToken(key, rest, separator);  // the last key without a separator too
    if (key.empty()) continue;
    const std::string dmy = run.Karsen.FindUvolDMYOfK(key, "");
    // Someone with no dismissal date gets a month far in the future and so is never left out.
    const std::string ymd = DateDMYToYMD(dmy, "99991201");
    const std::string left = DateYMDMonthFirst(ymd.empty() ? "99991201" : ymd, "99991201").substr(0, 6);
    if (left < month) {
      // This is a notice and not a question: a dismissed person who has lines is told about and
      // then calculated like the others.
      if (!withLines.count(key)) continue;
      const std::string tn = run.Karsen.FindTNOfK(key, ""), fio = run.Karsen.FindFIOOfK(key, "");
      MsgTextOK(kAttention,
                "\r(" + tn + ") \"" + fio + std::string("\"\r\rпроставлена дата уволения \""_cp) + dmy +
                    std::string("\",\rно указаны начисления/удержания!\r\rПоэтому расчет будет произведен!\r"_cp),
                "Продолжить"_cp);
      SovalLog(0, "(" + tn + ") \"" + fio + std::string("\" Дата увольнения=\""_cp) + dmy + "\"");
    }
    people.push_back(key);
  }
  return people;
}

// The reserve copy's name: the moment, and a number when it is taken.
std::string ReserveName(const std::string& folder) {
  TD_Class now;
  now.SetNow();
  auto two = [](int v) { return StrPadLeft(std::to_string(v), '0', 2); };
  // 5 March 2024, 14:07:09.042 gives "240305_140709_042", so copies sort by time. If that name is
  // taken, "_1", "_2" and so on are tried.
  const std::string stem = two(now.Year() % 100) + two(now.Month()) + two(now.Day()) + "_" + two(now.Hour()) +
                           two(now.Minute()) + two(now.Second()) + "_" + StrPadLeft(std::to_string(now.MSec()), '0', 3);
  // two runs in one millisecond never overwrite a copy
  TQzFile probe;
  std::string name = folder + stem + ".QzB";
  for (int n = 1;; ++n) {
    probe.Assign(name);
    if (!probe.Exists()) return name;
    name = folder + stem + "_" + std::to_string(n) + ".QzB";
  }
}

namespace {

// The month's mark while the run changes it: the copy of the last whole
// month, and the people an earlier run left and this run's.
TTotalsIncomplete Marked(const TCalcRun& run) {
  // Starts from the earlier run's mark, read into Before by Reserve, so people left unfinished
  // then stay listed.
  TTotalsIncomplete mark = run.Before;
  // When the month was already incomplete, this run's copy was taken from that half-made file, so
  // the older copy named in the mark is kept as the way back.
  if (!run.WasIncomplete || mark.Reserve.empty()) mark.Reserve = run.Reserve;
  // `seen` holds views into the strings of mark.People. If push_back moved them to new storage,
  // short strings, whose characters sit inside the string object, would leave those views
  // dangling.
  mark.People.reserve(mark.People.size() + run.People.size());  // the views below stay put
  std::unordered_set<std::string_view> seen(mark.People.begin(), mark.People.end());
  for (const std::string& p : run.People)
    if (seen.insert(p).second) mark.People.push_back(p);
  return mark;
}

}  // namespace

// The reserve copy of the totals file. Without it no line may change, as the
// copy is the way back from a run that fails: false (told) when the file is
// there and no copy of it could be made. A month without its file goes on, to
// be refused by the preparation.
bool Reserve(TCalcRun& run) {
  TQzHeadVarItem& c = run.C;
  TQzFile source;
  source.Assign(run.Use.FileName);
  const bool there = source.Exists();
  auto refused = [] {
    MsgTextCancel("Сообщение"_cp,
                  "\rРезерв итоговой базы данных НЕ создан!\r\rРасчет НЕ выполнен. ОБЯЗАТЕЛЬНО\r"_cp
                  "сообщите об этом обслуживающему персоналу!\r"_cp,
                  "Отмена"_cp);
    return false;
  };
  std::string folder = c.PathData;
  // Each call takes `folder` one level down, so the order matters: for March 2024 first
  // "2024save", then the file name followed by "03".
  if (!DirInto(folder, StrPadLeft(std::to_string(c.Year), '0', 4) + "save", true, true) ||
      !DirInto(folder, c.FileName + StrPadLeft(std::to_string(c.Month), '0', 2), true, true)) {
    SovalLog(0, std::string("CalcPrepare: Резерв НЕ создан!"_cp));
    return !there || refused();
  }
  const std::string copy = ReserveName(folder);
  std::int32_t code = 0;
  const bool ok = there && source.CopyTo(copy, code) && code == 0;
  SovalLog(0, std::string("CalcPrepare: Резерв=\""_cp) + copy + "\"" + (ok ? "" : std::string(" НЕ"_cp)) +
                  std::string(" создан"_cp));
  if (ok) {
    // Set after a successful copy and not before: Restore and IncompleteAfter take an empty
    // Reserve to mean that there is nothing to undo.
    run.Reserve = copy;
    // from here on a run that does not end whole leaves the month marked
    run.WasIncomplete = TotalsIncomplete(run.Use.FileName, run.Before);
    // Marked needs both Reserve and Before, and this call replaces the mark that Before was read
    // from, so it has to come last. A mark that can't be made doesn't stop the run.
    if (!TotalsIncompleteSet(run.Use.FileName, Marked(run)))
      SovalLog(0, std::string("CalcPrepare: Отметка неполного расчета НЕ создана"_cp));
  }
  return ok || !there || refused();
}

// A run that failed after the reserve copy was made puts the totals file back
// as the copy holds it, so that nothing reads the half-made month; in one
// step (a new file renamed over it), so that a failure leaves it as it is.
bool Restore(TCalcRun& run) {
  // Uses this run's own copy and not the older one a mark may name. The month returns to what it
  // was when this run began, which may itself be incomplete; IncompleteAfter therefore puts the
  // earlier mark back with it.
  const std::string& path = run.Use.FileName;
  if (run.Reserve.empty() || !plat::FileExists(path)) return true;
  std::string kept, now;
  const bool read = WholeRead(run.Reserve, kept) && WholeRead(path, now);
  // Equal contents spare the file a rewrite. Both files are held in memory whole for the
  // comparison.
  if (read && kept == now) return true;  // nothing was changed
  const bool ok = read && plat::WriteFileWhole(path, kept, true) == plat::WriteWholeResult::Written;
  SovalLog(0, kRun + std::string("Итоговый файл"_cp) + (ok ? "" : std::string(" НЕ"_cp)) +
                  std::string(" восстановлен из резерва \""_cp) + run.Reserve + "\"");
  return ok;
}

namespace {

// The month's mark after a run. Ended whole: its people are calculated,
// the mark keeps the earlier run's others (none left: it goes). Failed and
// the file back: the mark as it was before the run. Failed and the file not
// back: kept with this run's people, and told.
void IncompleteAfter(TCalcRun& run, bool ok) {
  // No copy means the run was refused before it could change a line, so the mark is left alone.
  if (run.Reserve.empty()) return;
  const std::string& path = run.Use.FileName;
  TTotalsIncomplete left;
  if (ok) {
    left = run.Before;
    const std::unordered_set<std::string_view> calculated(run.People.begin(), run.People.end());
    // If the earlier run left A and B and this one calculated B and C, A remains and the mark
    // stays, still naming the earlier reserve. Had this run covered both, the mark would be
    // cleared.
    std::erase_if(left.People, [&](const std::string& p) { return calculated.contains(p); });
  } else if (Restore(run)) {
    left = run.Before;
  } else {
    const TTotalsIncomplete mark = Marked(run);
    // a mark that could not be made at the start: one more try
    TotalsIncompleteSet(path, mark);
    // Names the copy from the mark, which may be older than this run's own.
    TotalsNotRestoredMessage(mark.Reserve);
    return;
  }
  // Before.People matters just when there was a mark at the start; in a month that was whole, the
  // mark this run set is cleared.
  const bool kept = run.WasIncomplete && !left.People.empty() ? TotalsIncompleteSet(path, left)
                                                              : TotalsIncompleteClear(path);
  if (!kept) SovalLog(0, std::string("Отметка неполного расчета НЕ обновлена"_cp));
}

}  // namespace

// Clears the way for the stages, which append their lines afresh: the listed people's lines that
// TotalsLineUnmarked accepts are deleted, and marked lines and other people's stay. `notDeleted`
// is the caller's ending for the log line of a failed deletion.
bool Prepare(TCalcRun& run, std::string_view notDeleted) {
  SovalLog(1, "CalcPrepare...");
  // Refused before the reserve copy is made, so nothing has to be undone.
  if (run.People.empty()) {
    SovalLog(0, "CalcPrepare=False");
    return false;
  }
  const std::string path = run.Use.FileName;
  SovalLog(0, std::string("CalcPrepare: БД=\""_cp) + path + "\"");
  // Must come before the file is opened for deleting, as the copy has to hold the month untouched.
  if (!Reserve(run)) {
    SovalLog(0, "CalcPrepare=False");
    return false;
  }
  const std::set<std::string> listed(run.People.begin(), run.People.end());
  TQzBase b;
  b.Assign(path);
  bool ok = b.Exists() && b.BaseOpen();
  if (ok) {
    ok = b.RecordGo(1);
    const std::string fields = std::string(kKod) + '\0' + std::string(kKved) + '\0';
    while (ok && b.RecordNext() && b.RecordReadSome(fields, true)) {
      const std::string kod = StrTrim(b.FieldGet(kKod, "")), kved = StrTrim(b.FieldGet(kKved, ""));
      const std::string text = "CalcPrepare: kKarsen=(" + kod + ") kVed=(" + kved + std::string(") запись"_cp);
      if (!listed.count(kod) || !TotalsLineUnmarked(kved)) {
        SovalLog(1, text + std::string(" оставлена"_cp));
      } else if (b.RecordDelete()) {
        SovalLog(1, text + std::string(" удалена"_cp));
      } else {
        SovalLog(0, text + std::string(notDeleted));
        // Ends the loop at the first line that can't be deleted; CalcStagesRun then has the file
        // put back.
        ok = false;
      }
      Pump();
    }
    // The loop also ends when a record can't be reached or read, so the error state tells that
    // apart from the end of the file.
    ok = ok && b.Error.Ok();
    // Closed in either case, and a failed close counts as a failure.
    ok = b.BaseClose() && ok;
  }
  if (!ok)
    MsgTextCancel(kAttention,
                  std::string("\rОшибка обработки итогового файла\r\""_cp) + path + "\"!\r" +
                      std::string("\rЗавершите программу и\rобратитесь к обслуживающему персоналу!\r"_cp
                                  "\rНЕ предпринимайте самостоятельных действий!"_cp
                                  "\rДопускается ТОЛЬКО завершение программы!\r"_cp),
                  "Отмена"_cp);
  SovalLog(0, "CalcPrepare=" + TrueFalse(ok));
  return ok;
}

// The flag picks the card lookup and the calculation call in RowsOf and Permanent; the texts are
// for the log and the progress window.
const TPermanentKind kPermanentAccruals{true, "Расчет постоянных начислений..."_cp, "Постоянные начисления..."_cp,
                                        "Постоянные начисления: "_cp, "Расчет постоянных начислений завершен"_cp};
const TPermanentKind kPermanentDeductions{false, "Расчет постоянных удержаний..."_cp, "Постоянные удержания..."_cp,
                                          "Постоянные удержания: "_cp, "Расчет постоянных удержаний завершен"_cp};

namespace {

// One card row as the stage reads it.
struct TPermanentRow {
  // Texts as the card lookup gives them. KNbf is filled for accruals and stays empty for
  // deductions.
  std::string Code, Type, Otd, Target, Skip, First, Last, KNbf;
};

// The lookup answers in parallel lists, eight for accruals and seven for deductions. The first
// list decides the number of rows, and a list shorter than that yields empty texts instead of
// reading past its end.
std::vector<TPermanentRow> RowsOf(TCalcRun& run, const TPermanentKind& kind, const std::string& key) {
  StrList l[8];
  std::vector<TPermanentRow> rows;
  const bool any = kind.Accruals ? run.Karsen.FindNachDataset2Of(key, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7])
                                 : run.Karsen.FindUderDataset2Of(key, l[0], l[1], l[2], l[3], l[4], l[5], l[6]);
  if (!any) return rows;
  auto at = [&](int list, std::size_t i) { return i < l[list].size() ? l[list][i] : std::string(); };
  for (std::size_t i = 0; i < l[0].size(); ++i)
    rows.push_back({at(0, i), at(1, i), at(2, i), at(3, i), at(4, i), at(5, i), at(6, i),
                    kind.Accruals ? at(7, i) : std::string()});
  return rows;
}

}  // namespace

// Turns each person's card rows into lines of the totals file. A row passes the skip flag, the
// date span, the calculation, rounding and sharing by days, and the zero test before it is
// appended. A false result comes from the user's answer about changed rates; lines that couldn't
// be written are reported through run.AppendFailed.
bool Permanent(TCalcRun& run, const TPermanentKind& kind) {
  SovalLog(0, std::string(kind.Start));
  const TMonthBounds month = TotalsMonthBounds(run.C.Year, run.C.Month);
  plat::StringList rates;
  {
    TCalcWait wait;
    const int count = int(run.People.size());
    if (wait) {
      wait->SetLeft(300);
      wait->RemarkSet(kind.Remark);
      wait->GaugeSet(0, count - 1, 0);
    }
    // the stage's lines go into the file held open for it
    run.Use.Hold();
    for (int p = 0; p < count; ++p) {
      const std::string& key = run.People[std::size_t(p)];
      if (wait) {
        wait->RemarkSet(std::string(kind.Step) + std::to_string(p + 1) + " / " + std::to_string(count));
        wait->GaugeStep(1);
      }
      const std::string fio = run.Karsen.FindFIOOfK(key, "");
      std::string number;  // asked at the person's first line
      SovalLog(0, " " + fio);
      for (const TPermanentRow& row : RowsOf(run, kind, key)) {
        const std::string code = StrTrim(row.Code);
        const std::string head = "  (" + code + ")";
        Pump();
        if (TextToInt(StrTrim(row.Skip)) != 0) {
          SovalLog(0, head + std::string(" ПРОПУЩЕНО (Выполнять=\"Нет\")"_cp));
          continue;
        }
        const TRowSpan span = TotalsRowSpan(month, row.First, row.Last);
        // The row's own dates don't meet the working month, so nothing is due.
        if (span.Empty) {
          SovalLog(0, head + std::string(" ПРОПУЩЕНО ("_cp) + span.From + " > " + span.To + ")");
          continue;
        }
        std::string amount, message;
        const bool got = kind.Accruals ? run.Nolve.Calculate_K_KKarsen_QVyslMsg(row.Type, key, message, amount)
                                       : run.Nolve.Calculate_K_KKarsen(row.Type, key, amount);
        if (!got) continue;
        if (kind.Accruals && !message.empty()) {
          // The message's first character is its separator: "|10|15" gives a length of "10" and a
          // rate of "15". Without a second separator the rate is empty.
          const std::string rest = message.substr(1);
          const std::string::size_type at = rest.find(message[0]);
          const std::string length = rest.substr(0, at), rate = at == std::string::npos ? "" : rest.substr(at + 1);
          if (number.empty()) number = run.Karsen.FindTNOfK(key, "");
          rates.Add("(" + number + ") " + StrTrim(fio));
          rates.Add(std::string(" ") + std::string(" Выслуга = "_cp) + length +
                    std::string("; Ставка за выслугу  = "_cp) + rate);
        }
        std::string sum = TotalsRound2(amount), text = sum;
        if (span.Partial) {
          const std::string whole = sum;
          // The amount is rounded first and then shared by days: 3000 for 10 of 30 days becomes
          // 1000. The log text shows the whole calculation.
          sum = TotalsProrate(whole, span.Days, month.Days);
          text = whole + "*" + std::to_string(span.Days) + "/" + std::to_string(month.Days) + "=" + sum;
        }
        text = head + "=" + text;
        // Tested after the sharing by days, so an amount that shrinks to zero there isn't written
        // either.
        if (NumStrIsZero(sum)) {
          SovalLog(0, text + std::string(" НУЛЕВОЕ НЕ ЗАПИСЫВАЕТСЯ!"_cp));
          continue;
        }
        TTotalsLine line;
        bool written = run.Karsen.FindDebKred_K_NU(key, code, line.Deb, line.Krd);
        // Fills the accounts straight into the line. If the lookup fails, the line isn't appended
        // and the log says so, but AppendFailed stays as it was.
        if (written) {
          line.Kod = key;
          if (number.empty()) number = run.Karsen.FindTNOfK(key, "");
          line.Tnm = number;
          line.Fio = fio;
          line.Nuk = run.CodeOf(code).first;
          line.Nach = code;
          line.Naz = run.CodeOf(code).second;
          line.Sum = sum;
          line.Otd = row.Otd;
          line.Kzr = row.Target;
          line.KNbf = row.KNbf;
          written = TotalsLineAppend(run.Use, line);
          // The remaining rows are still worked through; CalcStagesRun turns the flag into a
          // failed run after the stages.
          if (!written) run.AppendFailed = true;
        }
        SovalLog(0, text + (written ? "" : std::string(" НЕ"_cp)) + std::string(" записано в Итоги"_cp));
      }
      Pump();
    }
    // Gives up the held file before the user is asked anything.
    run.Use.Release();
  }
  bool ok = true;
  if (!rates.Empty()) {
    // Both go in at the top, so the heading inserted second ends up above the rule.
    rates.Insert(0, "=============================");
    rates.Insert(0, "Изменились ставки за выслугу:"_cp);
    // The lines are already in the file by now. Choosing "Прервать" makes the stage fail, and it
    // is the restore in IncompleteAfter that takes them out again.
    ok = InfoAskList("Измененные ставки за выслугу"_cp, "Продолжить"_cp, "Прервать"_cp, rates) == 1;
  }
  SovalLog(0, std::string(kind.Done));
  return ok;
}

// Works in passes: find the modules, check them all, raise them, run `body`, release. Checking all
// before raising any means that an absent module is noticed while nothing has to be released. With
// `opened` false, nothing is checked or raised and the result is false.
bool CalcRunFramed(bool opened, TQzSisterSet* sisters, std::initializer_list<std::string_view> needed,
                   const std::string& separator, const std::string& keys, const std::function<bool(TCalcWait&)>& body) {
  SovalLog(0, std::string(20, '='));
  std::string shown = keys;
  if (!separator.empty() && keys.find(separator) != std::string::npos)
    shown = keys.substr(0, keys.find(separator)) + std::string("/и др./"_cp);
  SovalLog(0, kRun + "(kKarsen=" + shown + ")...");
  bool ok = false;
  {
    TCalcWait wait;
    if (wait) {
      wait->SetLeft(300);
      wait->GaugeSet(0, 5, 0);
      wait->RemarkSet("Этап-1: Подготовка к расчету..."_cp);
    }
    // the modules the run needs, in the order their absence is told
    std::vector<TQzDll*> dlls;
    // Without a sister set every entry is null, which the check below treats as absent.
    for (std::string_view m : needed) dlls.push_back(sisters ? sisters->Find(m) : nullptr);
    bool present = opened;
    for (TQzDll* d : dlls) {
      if (!present || !d) {
        present = false;
        break;
      }
      if (d->Unloaded()) {
        d->MissingMessage();
        present = false;
        break;
      }
    }
    std::vector<TQzDll*> raised;
    if (present)
      for (TQzDll* d : dlls) {
        // Modules raised before the failing one are already in `raised`. If the third of three
        // fails, `body` is skipped, and the second and then the first are released.
        if (d->Alarm() == 0) {
          present = false;
          break;
        }
        raised.push_back(d);
      }
    if (present) ok = body(wait);
    // released in the reverse order
    for (auto it = raised.rbegin(); it != raised.rend(); ++it) (*it)->Retreat();
  }
  SovalLog(0, kRun + "(kKarsen=" + shown + "):=" + TrueFalse(ok));
  return ok;
}

// Runs the stages in order until one fails. Preparation goes on under the stage 1 remark that
// CalcRunFramed set, and the five entries below match the five steps of its gauge. The last entry
// has no function and just moves the gauge.
bool CalcStagesRun(TCalcRun& run, TCalcWait& wait, std::string_view notDeleted, bool (*incomeTax)(TCalcRun&),
                   bool (*budgets)(TCalcRun&)) {
  bool ok = Prepare(run, notDeleted);
  const struct {
    std::string_view Remark;
    std::function<bool(TCalcRun&)> Run;
  } stages[] = {
      {"Этап-2: Расчет постоянных начислений..."_cp, [](TCalcRun& r) { return Permanent(r, kPermanentAccruals); }},
      {"Этап-3: Основной расчет..."_cp, incomeTax},
      {"Этап-4: Расчет постоянных удержаний..."_cp, [](TCalcRun& r) { return Permanent(r, kPermanentDeductions); }},
      {"Этап-5: Разбивка по бюджетам..."_cp, budgets},
      {"Этап-6: Завершение расчета..."_cp, nullptr},
  };
  for (const auto& s : stages) {
    if (!ok) break;
    if (wait) {
      wait->GaugeStep(1);
      wait->RemarkSet(s.Remark);
    }
    if (s.Run) ok = s.Run(run);
  }
  // a line the stages meant to write and could not is no success
  ok = ok && !run.AppendFailed;
  // Reached on every path, a failed preparation included, so a half-made month is put back or
  // stays marked. It needs the final verdict and must therefore follow the AppendFailed test; an
  // early return above would skip it.
  IncompleteAfter(run, ok);
  return ok;
}

// The lambdas keep a reference to `s`, so the returned function must not be used after `s` is
// gone. `sources` and `clone` are copied into it.
TBackSplit BackSplitBy(TCalcServices& s, std::int32_t clone) {
  const TBackSources sources{[&s](const std::string& k) { return s.TNOf(k); },
                             [&s](const std::string& k) { return s.FIOOf(k); },
                             [&s](const std::string& k) { return s.BudgetName(k); },
                             [&s](const std::string& code, TTexts& budgets, TTexts& general, TTexts& own) {
                               return s.BudgetRowsOf(code, budgets, general, own);
                             }};
  return [sources, clone](const std::string& person, const std::string& code, const std::string& sum,
                          std::vector<std::pair<std::string, std::string>>& rows) {
    return BackYolanSplit(sources, clone, person, code, sum, rows);
  };
}

// The tests run left to right, so Alarm isn't called on a null or unloaded module. A null one
// can't show its own message and leaves just the log line. A returned module has been raised, so
// it is due a Retreat, as CalcRunFramed does for those it raises.
TDllYolan08a* BudgetsOpened(TDllYolan08a* yolan) {
  if (!yolan || yolan->Unloaded() || yolan->Alarm() == 0) {
    if (yolan) yolan->MissingMessage();
    SovalLog(0, std::string("Разбивка по бюджетам НЕ выполнена"_cp));
    return nullptr;
  }
  return yolan;
}

}  // namespace soval
