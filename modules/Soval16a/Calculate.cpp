// The monthly calculation run: the check of the totals file against the
// cards, the list of people, the preparation with its reserve copy, and the
// stages behind the progress window. The income tax and the budget split
// are models of their own (Stages.h), answered here from the sisters.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/modules/bindings/DllKarsen16a.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "library/modules/bindings/DllYolan08a.h"
#include "library/modules/bindings/DllTable.h"
#include "modules/Soval/BackYolan.h"
#include "modules/Soval16a/Stages.h"
#include "orvel/IniDUse.h"
#include "library/records/QzBase.h"
#include "library/system/QzDir.h"
#include "modules/Soval16a/Soval.h"
#include "modules/common/QzRanges.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace soval {

namespace {

std::string S(std::string_view t) { return std::string(t); }
const std::string kAttention(S("Внимание!"_cp));
const std::string kRun = "CalculateOfKarsen: ";
std::string TrueFalse(bool b) { return b ? "True" : "False"; }
void Pump() { plat::ui::App().ProcessMessages(); }

// A progress window shown for the scope.
class TWait {
 public:
  TWait() : form_(FormWaitCreate<TFormWait>(nullptr)) {
    if (form_) form_->Show();
  }
  ~TWait() {
    if (!form_) return;
    form_->Hide();
    delete form_;
  }
  TFormWait* operator->() const { return form_; }
  explicit operator bool() const { return form_ != nullptr; }

 private:
  TFormWait* form_;
};

// What one run carries from step to step.
struct TRun {
  TSovalItem& C;
  TDllTessar16a& Tessar;
  TDllKarsen16a& Karsen;
  TDllNolve08a& Nolve;
  std::vector<std::string> People;  // the listed people in the order of the keys
  bool AppendFailed = false;        // a line the stages meant to write is missing
  std::string Reserve;              // the reserve copy made at the start, once made
  // The code book's key and name of each code, asked once a run.
  std::map<std::string, std::pair<std::string, std::string>> Codes;
  const std::pair<std::string, std::string>& CodeOf(const std::string& code) {
    auto it = Codes.find(code);
    if (it == Codes.end())
      it = Codes.emplace(code, std::pair{Tessar.FindKOfNU(code, ""), Tessar.FindNameOfNU(code, "")}).first;
    return it->second;
  }
};

std::string Details(TQzBase& b) {
  static const std::pair<std::string_view, std::string_view> kShown[] = {
      {kTnm, "\rТаб.номер=\""_cp}, {kFio, "\rФИО=\""_cp},     {kNach, "\rНач./Удерж.=\""_cp},
      {kSum, "\rСумма=\""_cp},     {kKskd, "\rСкидка=\""_cp}, {kSskd, "\rСумма скидки=\""_cp},
      {kKvych, "\rВычет=\""_cp},   {kSvych, "\rСумма вычета=\""_cp}};
  std::string out;
  for (const auto& [code, head] : kShown) {
    const std::string v = StrTrim(b.FieldGet(code, ""));
    if (!v.empty()) out += std::string(head) + v + "\"";
  }
  return out.empty() ? out : out + ".";
}

// The second question of an unknown line: delete it or leave it.
void OfferDeletion(TQzBase& b, const std::string& what) {
  const std::string warning = S("\rУдаление НЕОБРАТИМО, поэтому убедитесь"_cp
                              "\rв правильности выполняемых действий,"_cp
                              "\rза консультацией обратитесь к обслуживающему"_cp
                              "\rперсоналу или поставщику программы!\r"_cp);
  const std::string text = std::string("\rНа данном этапе имеется возможность\rудалить ошибочную запись из БД \"Итоги\".\r\r"_cp) +
                           what + "\r" + warning;
  if (MsgTextOKCancel(kAttention, text, "Удалить"_cp, "Оставить так"_cp) == 1) {
    SovalLog(0, std::string("- \"Удалить ошибочную запись\""_cp));
    SovalLog(0, b.RecordDelete() ? std::string("  Удалено!"_cp) : std::string("  НЕ УДАЛЕНО!"_cp));
  } else {
    SovalLog(0, std::string("- \"Продолжить\""_cp));
  }
}

// Asks about a line the cards do not know; false when the user stops the run.
bool AskUnknown(TQzBase& b, const std::string& question, const std::string& what) {
  if (MsgTextOKCancel(kAttention, question, "Продолжить"_cp, "Отменить"_cp) != 1) {
    SovalLog(0, std::string("- \"Отменить\""_cp));
    return false;
  }
  OfferDeletion(b, what);
  return true;
}

// The check of the totals file against the cards; `withLines` gets every
// person that has a line. False when the user stopped the run.
bool CheckAgainstCards(TRun& run, std::set<std::string>& withLines) {
  std::string keys = run.Karsen.FindKList("");
  std::string numbers = run.Karsen.FindNumberList("");
  if (!keys.empty()) keys += keys[0];
  TQzBase b;
  b.Assign(run.C.Use->FileName);
  if (!b.Exists() || !b.BaseOpen()) return true;  // the preparation reports it
  const std::string fields = std::string(kKod) + '\0' + std::string(kTnm) + '\0' + std::string(kFio) + '\0' +
                             std::string(kNach) + '\0' + std::string(kSum) + '\0' + std::string(kKskd) + '\0' +
                             std::string(kSskd) + '\0' + std::string(kKvych) + '\0' + std::string(kSvych) + '\0';
  bool go = true;
  if (b.RecordGo(run.C.Use->HeaderCount))
    while (go && b.RecordNext() && b.RecordReadSome(fields, true)) {
      const std::string kod = StrTrim(b.FieldGet(kKod, ""));
      const std::string tnm = StrTrim(b.FieldGet(kTnm, ""));
      const std::string details = Details(b);
      if (!kod.empty()) {
        withLines.insert(kod);
        if (!keys.empty() && keys.find(keys.substr(0, 1) + kod + keys.substr(0, 1)) != std::string::npos) continue;
        SovalLog(0, kRun + std::string("ОШИБКА! Нет К-кода в БД \"Карточки людей\":\rК-код = \""_cp) + kod + "\"" +
                        details);
        const std::string what = std::string("Код = \""_cp) + kod + "\"" + details;
        go = AskUnknown(b,
                        std::string("\rВ БД \"Итоги\" есть запись о сотруднике, кода\rкоторого нет в справочнике "_cp
                                    "\"Карточки людей\"!\r\r"_cp) +
                            what + "\r",
                        what);
      } else if (tnm.empty()) {
        SovalLog(0, kRun + std::string("ОШИБКА! В записи БД \"Итоги\" нет К-кода и Табельного номера сотрудника"_cp));
        MsgTextCancel(kAttention,
                      "\rВ итоговом файле есть запись, у которой\rне указан код и табельный номер!\r\r"_cp
                      "СООБЩИТЕ об этой ошибке обслуживающему \rперсоналу или поставщику программы!\r"_cp,
                      "Отменить"_cp);
        go = false;
      } else {
        SovalLog(0, kRun + std::string("СООБЩЕНИЕ! В записи БД \"Итоги\" нет К-кода сотрудника:"_cp) + details);
        // the card module lists the numbers as ranges
        if (NumberInRanges(tnm, numbers)) continue;
        SovalLog(0, kRun + std::string("ОШИБКА! Нет Табельного номера в БД \"Карточки людей\":"_cp) + details);
        go = AskUnknown(b,
                        std::string("\rВ итоговом файле есть запись о сотруднике,\rтабельного номера которого нет\r"_cp
                                    "в справочнике \"Карточки людей\"!\r"_cp) +
                            details + "\r",
                        details);
      }
    }
  b.BaseClose();
  return go;
}

// The keys of the list in order, people dismissed before the month without
// lines left out.
std::vector<std::string> PeopleOf(TRun& run, const std::string& separator, const std::string& keys,
                                  const std::set<std::string>& withLines) {
  const std::string month = DateMonthFirstYMD(run.C.Year, run.C.Month, "00000000").substr(0, 6);
  std::vector<std::string> people;
  std::string rest = keys;
  while (!rest.empty()) {
    std::string key;
    if (separator.empty()) std::swap(key, rest);
    else StrNextToken(key, rest, separator);  // the last key without a separator too
    if (key.empty()) continue;
    const std::string dmy = run.Karsen.FindUvolDMYOfK(key, "");
    const std::string ymd = DateDMYToYMD(dmy, "99991201");
    const std::string left = DateYMDMonthFirst(ymd.empty() ? "99991201" : ymd, "99991201").substr(0, 6);
    if (left < month) {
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

// The reserve copy of the totals file. Without it no line may change, as the
// copy is the way back from a run that fails: false (told) when the file is
// there and no copy of it could be made. A month without its file goes on, to
// be refused by the preparation.
bool Reserve(TRun& run) {
  TSovalItem& c = run.C;
  TQzFile source;
  source.Assign(c.Use->FileName);
  const bool there = source.Exists();
  auto refused = [] {
    MsgTextCancel("Сообщение"_cp,
                  "\rРезерв итоговой базы данных НЕ создан!\r\rРасчет НЕ выполнен. ОБЯЗАТЕЛЬНО\r"_cp
                  "сообщите об этом обслуживающему персоналу!\r"_cp,
                  "Отмена"_cp);
    return false;
  };
  std::string folder = c.PathData;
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
  if (ok) run.Reserve = copy;
  return ok || !there || refused();
}

// The bytes of a file; false when it cannot be read.
bool WholeRead(const std::string& path, std::string& out) {
  out.clear();
  TQzFile f;
  f.Assign(path);
  f.OpenRead();
  for (std::string piece; f.Error.Ok();) {
    f.ReadStr(65536, piece);
    if (piece.empty()) break;
    out += piece;
  }
  const bool ok = f.IsOpen && f.Error.Ok();
  f.Close();
  return ok;
}

// A run that failed after the reserve copy was made puts the totals file back
// as the copy holds it, so that nothing reads the half-made month; in one
// step (a new file renamed over it), so that a failure leaves it as it is.
void Restore(TRun& run) {
  const std::string& path = run.C.Use->FileName;
  if (run.Reserve.empty() || !plat::FileExists(path)) return;
  std::string kept, now;
  const bool read = WholeRead(run.Reserve, kept) && WholeRead(path, now);
  if (read && kept == now) return;  // nothing was changed
  const bool ok = read && plat::WriteFileWhole(path, kept, true) == plat::WriteWholeResult::Written;
  SovalLog(0, kRun + std::string("Итоговый файл"_cp) + (ok ? "" : std::string(" НЕ"_cp)) +
                  std::string(" восстановлен из резерва \""_cp) + run.Reserve + "\"");
}

bool Prepare(TRun& run) {
  SovalLog(1, "CalcPrepare...");
  if (run.People.empty()) {
    SovalLog(0, "CalcPrepare=False");
    return false;
  }
  const std::string path = run.C.Use->FileName;
  SovalLog(0, std::string("CalcPrepare: БД=\""_cp) + path + "\"");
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
        SovalLog(0, text + std::string(" НЕ удалена"_cp));
        ok = false;
      }
      Pump();
    }
    ok = ok && b.Error.Ok();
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

// The texts and rows that tell the accruals' stage from the deductions'.
struct TPermanentKind {
  bool Accruals;
  std::string_view Start, Remark, Step, Done;
};
const TPermanentKind kAccruals{true, "Расчет постоянных начислений..."_cp, "Постоянные начисления..."_cp,
                               "Постоянные начисления: "_cp, "Расчет постоянных начислений завершен"_cp};
const TPermanentKind kDeductions{false, "Расчет постоянных удержаний..."_cp, "Постоянные удержания..."_cp,
                                 "Постоянные удержания: "_cp, "Расчет постоянных удержаний завершен"_cp};

// One card row as the stage reads it.
struct TPermanentRow {
  std::string Code, Type, Otd, Target, Skip, First, Last, KNbf;
};

std::vector<TPermanentRow> RowsOf(TRun& run, const TPermanentKind& kind, const std::string& key) {
  StrList l[8];
  std::vector<TPermanentRow> rows;
  const bool any = kind.Accruals
                       ? run.Karsen.FindNachDataset2Of(key, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7])
                       : run.Karsen.FindUderDataset2Of(key, l[0], l[1], l[2], l[3], l[4], l[5], l[6]);
  if (!any) return rows;
  auto at = [&](int list, std::size_t i) { return i < l[list].size() ? l[list][i] : std::string(); };
  for (std::size_t i = 0; i < l[0].size(); ++i)
    rows.push_back({at(0, i), at(1, i), at(2, i), at(3, i), at(4, i), at(5, i), at(6, i),
                    kind.Accruals ? at(7, i) : std::string()});
  return rows;
}

bool Permanent(TRun& run, const TPermanentKind& kind) {
  SovalLog(0, std::string(kind.Start));
  const TMonthBounds month = TotalsMonthBounds(run.C.Year, run.C.Month);
  plat::StringList rates;
  {
    TWait wait;
    const int count = int(run.People.size());
    if (wait) {
      wait->SetLeft(300);
      wait->RemarkSet(kind.Remark);
      wait->GaugeSet(0, count - 1, 0);
    }
    // the stage's lines go into the file held open for it
    run.C.Use->Hold();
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
        if (span.Empty) {
          SovalLog(0, head + std::string(" ПРОПУЩЕНО ("_cp) + span.From + " > " + span.To + ")");
          continue;
        }
        std::string amount, message;
        const bool got = kind.Accruals ? run.Nolve.Calculate_K_KKarsen_QVyslMsg(row.Type, key, message, amount)
                                       : run.Nolve.Calculate_K_KKarsen(row.Type, key, amount);
        if (!got) continue;
        if (kind.Accruals && !message.empty()) {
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
          sum = TotalsProrate(whole, span.Days, month.Days);
          text = whole + "*" + std::to_string(span.Days) + "/" + std::to_string(month.Days) + "=" + sum;
        }
        text = head + "=" + text;
        if (NumStrIsZero(sum)) {
          SovalLog(0, text + std::string(" НУЛЕВОЕ НЕ ЗАПИСЫВАЕТСЯ!"_cp));
          continue;
        }
        TTotalsLine line;
        bool written = run.Karsen.FindDebKred_K_NU(key, code, line.Deb, line.Krd);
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
          written = TotalsLineAppend(*run.C.Use, line);
          if (!written) run.AppendFailed = true;
        }
        SovalLog(0, text + (written ? "" : std::string(" НЕ"_cp)) + std::string(" записано в Итоги"_cp));
      }
      Pump();
    }
    run.C.Use->Release();
  }
  bool ok = true;
  if (!rates.Empty()) {
    rates.Insert(0, "=============================");
    rates.Insert(0, "Изменились ставки за выслугу:"_cp);
    ok = InfoAskList("Измененные ставки за выслугу"_cp, "Продолжить"_cp, "Прервать"_cp, rates) == 1;
  }
  SovalLog(0, std::string(kind.Done));
  return ok;
}

// The stages' questions to the sisters.
class TSisterServices : public TCalcServices {
 public:
  TSisterServices(TRun& run, TDllParvis08a* parvis, TDllYolan08a* yolan) : r_(run), parvis_(parvis), yolan_(yolan) {}
  std::string KOfTN(const std::string& tn) override { return r_.Karsen.FindKOfTN(tn, ""); }
  std::string TNOf(const std::string& k) override { return r_.Karsen.FindTNOfK(k, ""); }
  std::string FIOOf(const std::string& k) override { return r_.Karsen.FindFIOOfK(k, ""); }
  std::string DepartmentOf(const std::string& k) override { return r_.Karsen.FindParvisOfK(k, ""); }
  std::string DismissalOf(const std::string& k) override { return r_.Karsen.FindUvolDMYOfK(k, ""); }
  std::string DedTypeOf(const std::string& k) override { return r_.Karsen.FindDedTypeOfK(k, ""); }
  std::string DedListOf(const std::string& k) override { return r_.Karsen.FindDedListOf(k, "=", ";", ""); }
  bool DebKred(const std::string& k, const std::string& code, std::string& deb, std::string& krd) override {
    return r_.Karsen.FindDebKred_K_NU(k, code, deb, krd);
  }
  std::string Taxrates() override { return r_.Tessar.Taxrates(",", "13"); }
  std::string DatasetSoval16() override { return r_.Tessar.QDatasetSoval16(); }
  bool Dataset1OfNU(const std::string& code, std::string& income, std::string& discount, std::string& united,
                    std::string& allowance, std::string& rate) override {
    return r_.Tessar.FindDataset1OfNU(code, income, discount, united, allowance, rate);
  }
  std::string KOfNU(const std::string& code) override { return r_.CodeOf(code).first; }
  std::string NameOfNU(const std::string& code) override { return r_.CodeOf(code).second; }
  std::string DepartmentName(const std::string& d) override {
    std::string name;
    if (parvis_ && !d.empty()) parvis_->FindkItOfCardDef(d, "", name);
    return name;
  }
  int BudgetCount() override { return yolan_ ? yolan_->CountGet() : -1; }
  bool BudgetRules(TTexts& budgets, TTexts& codes, TTexts& exclusions) override {
    return yolan_ && yolan_->ListK_QUderQIskluch(budgets, codes, exclusions);
  }
  std::string BudgetOfAccrual(const std::string& code) override { return yolan_ ? yolan_->FindKOfNach(code, "") : ""; }
  bool BudgetRowsOf(const std::string& code, TTexts& budgets, TTexts& general, TTexts& own) override {
    return yolan_ && yolan_->FindDataset1OfUder(code, budgets, general, own);
  }
  std::string BudgetName(const std::string& k) override { return yolan_ ? yolan_->FindNameOfK(k, "") : ""; }
  bool Unusable(const std::string& code) override { return yolan_ && yolan_->IsUnusable(code); }

 private:
  TRun& r_;
  TDllParvis08a* parvis_;
  TDllYolan08a* yolan_;
};

TStageRun StageRunOf(TRun& run, TCalcServices& services) {
  TStageRun s{services, *run.C.Use, run.C.PathData, run.C.FileName.empty() ? "Soval" : run.C.FileName,
              run.C.Year, run.C.Month, run.People};
  // the switches of the clone's own month; a missing settings file is never made here
  TDatabaseIni ini;
  ini.SetFileName(run.C.PathData + "Init.QzB");
  ini.DefaultsPeriodSet(run.C.Year, run.C.Month);
  if (ini.LoadExisting()) {
    s.TaxSplit = ini.TaxSplit;
    s.DeductionsSplit = ini.DeductionsSplit;
    s.BudgetSplit = ini.BudgetSplit;
  } else {
    // without the file the record's own defaults of the month
    s.TaxSplit = s.BudgetSplit = SplitByDefault(run.C.Year, run.C.Month) ? 1 : 0;
  }
  return s;
}

bool IncomeTax(TRun& run) {
  TSisterServices services(run, run.C.Sisters->As<TDllParvis08a>(), nullptr);
  TStageRun s = StageRunOf(run, services);
  const bool ok = IncomeTaxStage(s);
  run.AppendFailed = run.AppendFailed || s.LineLost;
  return ok;
}

bool BudgetSplit(TRun& run) {
  auto* yolan = run.C.Sisters->As<TDllYolan08a>();
  if (!yolan || yolan->Unloaded() || yolan->Alarm() == 0) {
    if (yolan) yolan->MissingMessage();
    SovalLog(0, std::string("Разбивка по бюджетам НЕ выполнена"_cp));
    return false;
  }
  TSisterServices services(run, run.C.Sisters->As<TDllParvis08a>(), yolan);
  TStageRun s = StageRunOf(run, services);
  const TBackSources sources{[&](const std::string& k) { return services.TNOf(k); },
                             [&](const std::string& k) { return services.FIOOf(k); },
                             [&](const std::string& k) { return services.BudgetName(k); },
                             [&](const std::string& code, TTexts& budgets, TTexts& general, TTexts& own) {
                               return services.BudgetRowsOf(code, budgets, general, own);
                             }};
  s.BackSplit = [&](const std::string& person, const std::string& code, const std::string& sum,
                    std::vector<std::pair<std::string, std::string>>& rows) {
    return BackYolanSplit(sources, run.C.Clone, person, code, sum, rows);
  };
  const bool ok = BudgetSplitStage(s);
  yolan->Retreat();
  run.AppendFailed = run.AppendFailed || s.LineLost;
  return ok;
}

}  // namespace

bool TSovalModule::CalculateOfKarsen(TSovalItem& c, const std::string& separator, const std::string& keys) {
  SovalLog(0, std::string(20, '='));
  std::string shown = keys;
  if (!separator.empty() && keys.find(separator) != std::string::npos)
    shown = keys.substr(0, keys.find(separator)) + std::string("/и др./"_cp);
  SovalLog(0, kRun + "(kKarsen=" + shown + ")...");
  bool ok = false;
  {
    TWait wait;
    if (wait) {
      wait->SetLeft(300);
      wait->GaugeSet(0, 5, 0);
      wait->RemarkSet("Этап-1: Подготовка к расчету..."_cp);
    }
    // the modules the run needs, in the order their absence is told
    std::vector<TQzDll*> needed;
    for (std::string_view m : {"Tessar16a", "Karsen16a", "Nolve08a", "Parvis08a"})
      needed.push_back(c.Sisters ? c.Sisters->Find(m) : nullptr);
    bool present = c.Opened();
    for (TQzDll* d : needed) {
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
    std::vector<TQzDll*> opened;
    if (present)
      for (TQzDll* d : needed) {
        if (d->Alarm() == 0) {
          present = false;
          break;
        }
        opened.push_back(d);
      }
    if (present) {
      TRun run{c, *c.Sisters->As<TDllTessar16a>(), *c.Sisters->As<TDllKarsen16a>(), *c.Sisters->As<TDllNolve08a>(),
               {}, false};
      std::set<std::string> withLines;
      if (CheckAgainstCards(run, withLines)) {
        run.People = PeopleOf(run, separator, keys, withLines);
        ok = Prepare(run);
        struct TStage {
          std::string_view Remark;
          bool (*Run)(TRun&);
        };
        static const TStage kStages[] = {
            {"Этап-2: Расчет постоянных начислений..."_cp, [](TRun& r) { return Permanent(r, kAccruals); }},
            {"Этап-3: Основной расчет..."_cp, IncomeTax},
            {"Этап-4: Расчет постоянных удержаний..."_cp, [](TRun& r) { return Permanent(r, kDeductions); }},
            {"Этап-5: Разбивка по бюджетам..."_cp, BudgetSplit},
            {"Этап-6: Завершение расчета..."_cp, nullptr},
        };
        for (const TStage& s : kStages) {
          if (!ok) break;
          if (wait) {
            wait->GaugeStep(1);
            wait->RemarkSet(s.Remark);
          }
          if (s.Run) ok = s.Run(run);
        }
        ok = ok && !run.AppendFailed;
        if (!ok) Restore(run);
      }
    }
    // released in the reverse order
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) (*it)->Retreat();
  }
  SovalLog(0, kRun + "(kKarsen=" + shown + "):=" + TrueFalse(ok));
  return ok;
}

}  // namespace soval
