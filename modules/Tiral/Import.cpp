#include "modules/Tiral/Import.h"

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllDramin16a.h"
#include "library/records/QzBase.h"
#include "library/records/QzKey.h"
#include "modules/Tiral/Funds.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/common/QzAmounts.h"
#include "modules/common/budgets/BudgetFields.h"
#include "modules/common/formats/Karsen.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/formats/Tessar.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/scope.h"

namespace tiral {

using plat::Finally;

// ---- The personnel binding ----

bool TDraminPersonnel::Bound() const { return dramin_ != nullptr && !dramin_->Unloaded(); }

std::string TDraminPersonnel::PeriodsOfPerson(const std::string& key, const std::string& first,
                                              const std::string& last) {
  return Bound() ? dramin_->FindQTiralvOfKPeriod(key, first, last, "") : std::string();
}
std::string TDraminPersonnel::Citizenship(const std::string& key, const std::string& def) {
  return Bound() ? dramin_->FindValueOfKField(key, std::string("ФГ"_cp), def) : def;
}
bool TDraminPersonnel::Certificates(const std::string& key, const std::string& year, std::vector<TCertificate>& out) {
  out.clear();
  if (!Bound()) return false;
  StrList number, established, group, start, end;
  if (!dramin_->FindInvalidDataset1OfKYear(key, year, number, established, group, start, end)) return false;
  for (std::size_t i = 0; i < established.size(); ++i)
    out.push_back({established[i], i < start.size() ? start[i] : std::string(), i < end.size() ? end[i] : ""});
  return true;
}
std::string TDraminPersonnel::PeriodsOfAll(const std::string& first, const std::string& last) {
  return Bound() ? dramin_->FindQKTiralvOfPeriod(first, last, "") : std::string();
}
std::string TDraminPersonnel::FlagsOfAll(const std::string& first, const std::string& last) {
  return Bound() ? dramin_->FindQKDataset1Tiral16OfPeriod("", first, last) : std::string();
}
std::string TDraminPersonnel::TabNumber(const std::string& key) {
  return Bound() ? dramin_->FindTNOfK(key, "") : std::string();
}
std::string TDraminPersonnel::FullName(const std::string& key) {
  if (!Bound()) return " ";
  return dramin_->FindNameOfK(key, "") + " " + dramin_->FindName1OfK(key, "") + " " + dramin_->FindName2OfK(key, "");
}

// ---- The month emptied ----

bool CardBaseMonthEmpty(const std::string& file, std::int32_t month, std::int32_t clone,
                        const std::function<void(const std::string& person)>& progress, std::string_view created) {
  if (file.empty()) return false;
  bool all = true;
  {
    TTiralCardRecord use;
    use.Clone = clone;
    use.SetFileName(file);
    LogWrite(0, std::string(created) + file);
    // a base that cannot be prepared is left alone: its messages were shown
    if (!use.BasePrepare(true, true, true)) return false;
  }
  TQzBase b;
  b.Assign(file);
  if (!b.BaseOpen()) return false;
  Finally closing([&] { b.BaseClose(); });
  if (!b.RecordGo(1)) return false;
  while (b.RecordNext()) {
    if (!b.RecordEdit()) {
      all = false;
      continue;
    }
    b.FieldLimit(AmountCode(month), 0);
    for (int g = 0; g < kGroupCount; ++g) {
      std::vector<TExemptRow> rows = GroupRows(b, TCardGroup(g));
      if (rows.empty()) continue;
      for (TExemptRow& r : rows) r.Months[std::size_t(month - 1)] = " ";
      GroupRowsWrite(b, TCardGroup(g), rows);
    }
    const std::string person = b.FieldGet(kCardPerson, "");
    if (!b.RecordPost()) all = false;
    if (progress) progress(person);
  }
  return all && b.Error.Ok();
}

// ---- The lines read first ----

bool ImportLinesRead(TQzBase& totals, const std::string& file, bool untilUnreadable, std::vector<TImportLine>& lines,
                     bool& whole) {
  lines.clear();
  whole = true;
  TQzFileAmounts amounts;
  long place = 0;
  if (!totals.RecordGo(1)) return true;
  while (totals.RecordNext()) {
    ++place;
    TImportLine& l = lines.emplace_back();
    if (!totals.RecordRead()) {
      if (untilUnreadable) break;
      continue;
    }
    l = {true,
         totals.FieldGet(soval::kKod, ""),
         totals.FieldGet(soval::kTnm, ""),
         totals.FieldGet(soval::kSum, ""),
         totals.FieldGet(soval::kNach, ""),
         totals.FieldGet(soval::kKNbf, ""),
         totals.FieldGet(soval::kOtd, "")};
    if (soval::TotalsLineWithoutPerson(l.Kod, l.Tnm)) {
      LogWrite(0, std::string("  ОШИБКА! В записи БД \"Итоги\" нет К-кода и Табельного номера сотрудника"_cp));
      soval::TotalsNoPersonMessage(file);
      return false;
    }
    long double value = 0;
    if (!amounts.Read(l.Sum, file, QzRecordName(totals.FieldGet(kCardKey, ""), place), soval::kSum, value))
      return false;
  }
  whole = totals.Error.Ok();
  return true;
}

// ---- Lists ----

std::vector<std::string> ListItems(std::string_view text) {
  std::vector<std::string> items;
  if (text.size() < 2) return items;
  const char sep = text[0];
  std::size_t at = 1;
  for (;;) {
    const std::size_t next = text.find(sep, at);
    items.emplace_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    at = next + 1;
  }
  // a closing separator ends the last item; it opens no new one
  if (!items.empty() && items.back().empty()) items.pop_back();
  return items;
}

std::size_t ListItemCount(std::string_view text) { return ListItems(text).size(); }

std::string ListFirstItem(std::string_view text) {
  const auto items = ListItems(text);
  return items.empty() ? std::string() : items.front();
}

TPeriod PeriodFields(std::string_view entry) {
  TPeriod p;
  if (entry.empty()) return p;
  const char sep = entry[0];
  std::string* fields[3] = {&p.Code, &p.Start, &p.End};
  std::size_t at = 1;
  for (std::string* f : fields) {
    if (at > entry.size()) break;
    const std::size_t next = entry.find(sep, at);
    *f = std::string(entry.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    at = next + 1;
  }
  return p;
}

std::string PeriodsSingleCode(std::string_view periods) {
  const auto items = ListItems(periods);
  if (items.empty()) return "";
  std::string first = StrTrim(PeriodFields(items.front()).Code);
  for (const std::string& i : items)
    if (StrTrim(PeriodFields(i).Code) != first) return "";
  return first;
}

std::string PeriodsCodeAtDate(std::string_view periods, std::string_view date) {
  std::string best, bestEnd;
  bool clash = false;
  for (const std::string& i : ListItems(periods)) {
    const TPeriod p = PeriodFields(i);
    std::string end = StrTrim(p.End);
    if (end.empty() || end > date) end = std::string(date);
    const std::string code = StrTrim(p.Code);
    if (best.empty() && bestEnd.empty()) {
      best = code;
      bestEnd = end;
    } else if (end > bestEnd) {
      best = code;
      bestEnd = end;
      clash = false;
    } else if (end == bestEnd && code != best) {
      clash = true;
    }
  }
  return clash ? std::string() : best;
}

std::string ExemptLimit(int fund, std::string_view code) {
  static constexpr std::string_view kLimits[3] = {"50000", "12000", "4000"};
  static constexpr std::string_view kCodes[2][3] = {{"9.1.3", "9.1.6", "9.1.11"},
                                                    {"20.2.1.3.3", "20.2.1.6", "20.2.1.12"}};
  const auto& codes = kCodes[fund == 4 ? 1 : 0];
  for (int i = 0; i < 3; ++i)
    if (code == codes[i]) return std::string(kLimits[i]);
  return "";
}

// ---- The run ----

namespace {

constexpr int kFunds = 5;
// The code book's exemption fields and the card's groups, fund by fund.
constexpr std::array<std::string_view, kFunds> kBookFields = {tessar::kNupf, tessar::kNufs, tessar::kNufo,
                                                              tessar::kNuto, tessar::kNutr};
constexpr std::array<TCardGroup, kFunds> kFundGroups = {kGroupPfrf, kGroupFss, kGroupFo, kGroupTo, kGroupTr};

std::string Lower(std::string_view t) { return plat::AnsiLower(t); }
std::string Q(std::string_view t) { return "\"" + std::string(t) + "\""; }
std::string Cp(std::string_view t) { return std::string(t); }

struct TCodeRow {
  std::string Code;
  std::array<std::string, kFunds> Exempt;
  std::string Budget;
};

struct TPerson {
  std::string Key, Name, Periods;
};

struct TLine {
  std::string Card, Tab, Sum, Nach, Contribution, Department;
};

// A card base the run holds from its first line to the end: no one else
// writes it meanwhile, so the places of its cards are kept.
struct TBaseCards {
  TQzBase base;
  bool indexed = false;
  std::unordered_map<std::string, std::int32_t> at;  // КФ TAB ТРФ: the first such card
  std::unique_ptr<TQzKey> keys;
};

std::string PairOf(std::string_view person, std::string_view tariff) {
  return std::string(person) + "\t" + std::string(tariff);
}

std::string Codes(std::initializer_list<std::string_view> codes) {
  std::string list;
  for (std::string_view c : codes) list += std::string(c) + '\0';
  return list;
}

const std::string kErrorTitle = Cp("Внимание! Ошибка!"_cp);
const std::string kNotRepeat = Cp(
    "\r\rДанное сообщение не должно появляться!\rСообщите обслуживающему персоналу!\r"_cp);

class TRun {
 public:
  TRun(const TImportInput& in, TImportPersonnel& personnel, std::int32_t clone, const TImportProgress& progress)
      : in_(in), personnel_(personnel), clone_(clone), progress_(progress) {}

  bool Go();

 private:
  void Show(const std::string& text) {
    if (progress_.Show) progress_.Show(text);
    Messages();
  }
  void Messages() {
    if (progress_.Messages) progress_.Messages();
  }
  bool StopAsked() { return progress_.Stop && progress_.Stop(); }
  // a level-0 line, or level 1
  static void Log(const std::string& text, int level = 0) { LogWrite(level, text); }

  bool Inputs();
  bool Prepare();
  void Walk();
  int CodeOf(const std::string& code) const;
  int PersonLookup(const TLine& line);
  std::string ChooseCode(const TLine& line, const std::string& key, const std::string& name);
  std::string CodeFromPeriods(const TLine& line, const std::string& key, const std::string& name);
  std::string CodeOfCitizen(const std::string& key);
  // The line into the full base, or into the base of a department and/or
  // a budget with the full base's exempt parts.
  void WriteLine(bool full, const std::string& department, const std::string& budget, const std::string& code,
                 const std::string& key, int row, const TLine& line, const std::string& name);
  bool MonthEmpty(const std::string& file);
  bool CardOpen(TQzBase& b, const std::string& key, const std::string& code, bool& found);
  void CardPost(TQzBase& b, bool found);
  // The card base, opened at its first use and held to the end of the run;
  // none when it cannot be opened.
  TBaseCards* Base(const std::string& file);
  bool BasesClose();
  TBaseCards& Known(const TQzBase& b) { return *bases_[b.FileName]; }
  bool CardAdd(const std::string& key, const std::string& code);
  void WithoutIncome();
  std::string FullBase() const { return in_.PathYear + std::string(kCardStem) + ".QzB"; }

  const TImportInput& in_;
  TImportPersonnel& personnel_;
  std::int32_t clone_;
  const TImportProgress& progress_;
  std::string mm_, start_, end_;
  std::string fileBudgets_, fileBook_, fileCards_, fileTotals_, fileDepartments_;
  TQzBase budgets_, book_, cards_, totals_, departments_;
  std::vector<std::string> departmentList_;                                   // К in file order
  std::unordered_set<std::string> emptied_;                                   // the bases whose month this run emptied
  std::unordered_map<std::string, std::string> shownNames_;                   // person: "(tab) names" while emptying
  std::vector<std::pair<std::string, std::vector<std::string>>> budgetList_;  // К, НЧС codes
  std::vector<TCodeRow> codes_;
  std::unordered_map<std::string, int> codeIndex_;  // lower-case code: first row
  std::unordered_map<std::string, TPerson> persons_;
  std::unordered_map<std::string, std::string> byPeriods_, byCitizenship_, byCitizen_;  // lower-case key
  std::array<std::string, kFunds> parts_;  // the full base's exempt parts of the line
  std::unordered_map<std::string, std::unique_ptr<TBaseCards>> bases_;
  // the payroll cards' positions by К, read once: the file stays open for the run
  std::unordered_map<std::string, std::int32_t> cardAt_;
  bool cardsRead_ = false;
  std::string newKey_;              // CardOpen's new card, for CardPost
  std::vector<TImportLine> lines_;  // the month's totals lines, read before any base is touched
  bool linesWhole_ = true;
  bool run_ = true;
  bool lineLog_ = true;
};

bool TRun::Go() {
  mm_ = StrPadLeft(IntToText(in_.Month), '0', 2);
  const int year = int(TextToInt(in_.Year));
  start_ = DateMonthFirstYMD(year, in_.Month, "00010101");
  end_ = DateMonthLastYMD(year, in_.Month, "99991231");
  if (in_.Priority == 1) Log(Cp(" Приоритет имеют \"Коды взносов\" из \"Орвела\" и \"Драмина\""_cp));
  const std::string folder = in_.PathOrvelData + in_.Year + "\\";
  fileBudgets_ = folder + std::string(budgets::kBudgetStem) + mm_ + ".QzB";
  fileBook_ = folder + "Tessar.QzB";
  fileCards_ = folder + "Karsen" + mm_ + ".QzB";
  fileTotals_ = folder + S(soval::kTotalsStem) + mm_ + ".QzB";
  fileDepartments_ = folder + "Parvis" + mm_ + ".QzB";
  bool missing = true;
  if (plat::FileExists(fileBudgets_) && plat::FileExists(fileBook_) && plat::FileExists(fileCards_) &&
      plat::FileExists(fileTotals_) && (!in_.Departments || plat::FileExists(fileDepartments_))) {
    missing = false;
    Finally closing([&] {
      for (TQzBase* b : {&budgets_, &book_, &cards_, &totals_, &departments_}) b->BaseClose();
    });
    // the bases copied and the run marked before the first of them is touched
    TImportMark mark;
    if (Inputs() && !mark.Begin(in_.PathYear, in_.Year, in_.Month)) run_ = false;
    if (mark.Held() && Prepare()) {
      Walk();
      if (run_) WithoutIncome();
      if (!BasesClose()) {
        run_ = false;
        Log(Cp("   ОШИБКА БД!"_cp));
      }
    }
    if (run_) mark.Completed();
  }
  if (missing) {
    run_ = false;
    Log(Cp(" НЕТ нужных файлов в БД \"Орвел\"!"_cp));
    MsgCancel("Внимание!"_cp, "Отмена"_cp,
              Cp("\rОтсутствуют нужные файлы ("_cp) + in_.Year + Cp(" год "_cp) + IntToText(in_.Month) +
                  Cp(" месяц)"_cp) + Cp("\rв базе данных программы \"Орвел\"!\r"_cp));
  }
  return run_;
}

// The inputs open, the budgets, the departments, the code book and the
// totals read: nothing of the card bases is touched before all of them can
// be read.
bool TRun::Inputs() {
  for (auto [b, file] :
       {std::pair{&budgets_, &fileBudgets_}, std::pair{&book_, &fileBook_}, std::pair{&cards_, &fileCards_},
        std::pair{&totals_, &fileTotals_}, std::pair{&departments_, &fileDepartments_}}) {
    if (b == &departments_ && !in_.Departments) continue;
    b->Assign(*file);
    if (!b->BaseOpen()) {
      Log(Cp("  НЕ открыт файл "_cp) + Q(*file));
      run_ = false;
      return false;
    }
  }
  if (budgets_.RecordGo(1))
    while (budgets_.RecordNext() && budgets_.RecordRead()) {
      std::vector<std::string> nchs;
      for (bool more = budgets_.FieldFind(budgets::kNchs); more; more = budgets_.FieldFindNext(budgets::kNchs))
        nchs.push_back(StrTrim(budgets_.FieldValueGet()));
      budgetList_.emplace_back(StrTrim(budgets_.FieldGet(kCardKey, "")), std::move(nchs));
    }
  if (in_.Departments && departments_.RecordGo(1))
    while (departments_.RecordNext() && departments_.RecordRead())
      departmentList_.push_back(StrTrim(departments_.FieldGet(kCardKey, "")));
  Show(Cp("Чтение БД начислений/удержаний..."_cp));
  if (book_.RecordGo(1))
    while (book_.RecordNext() && book_.RecordRead()) {
      TCodeRow row;
      row.Code = StrTrim(book_.FieldGet(tessar::kKod, ""));
      for (int f = 0; f < kFunds; ++f)
        row.Exempt[std::size_t(f)] = StrTrim(book_.FieldGet(kBookFields[std::size_t(f)], ""));
      for (const auto& [key, nchs] : budgetList_)
        if (std::find(nchs.begin(), nchs.end(), row.Code) != nchs.end()) row.Budget = key;
      codeIndex_.emplace(Lower(row.Code), int(codes_.size()));
      codes_.push_back(std::move(row));
    }
  // every totals line read once: a damaged totals file stops the run here,
  // not after the lines before its damage went into the cards
  if (totals_.RecordGo(1))
    while (totals_.RecordNext() && totals_.RecordRead()) {
    }
  if (!budgets_.Error.Ok() || !book_.Error.Ok() || !departments_.Error.Ok() || !totals_.Error.Ok()) {
    Log(Cp("   ОШИБКА БД!"_cp));
    run_ = false;
  }
  if (run_ && !ImportLinesRead(totals_, fileTotals_, true, lines_, linesWhole_)) run_ = false;
  return run_;
}

// The month emptied in every budget's base, the full base, then each
// department's base and its budgets' bases; a base that cannot be named,
// made or emptied interrupts the run before any line.
bool TRun::Prepare() {
  std::vector<std::string> files;
  for (const auto& [key, nchs] : budgetList_) {
    const std::string file = CardBaseName(in_.PathYear, "", key);
    if (file.empty()) {
      Log(Cp("  Бюджет("_cp) + key + Cp("): код не годится для имени БД"_cp));
      run_ = false;
      return false;
    }
    files.push_back(file);
  }
  files.push_back(FullBase());
  for (const std::string& department : departmentList_) {
    const std::string file = CardBaseName(in_.PathYear, department, "");
    if (file.empty()) {
      Log(Cp("  Отдел("_cp) + department + Cp("): код не годится для имени БД"_cp));
      run_ = false;
      return false;
    }
    files.push_back(file);
    for (const auto& [key, nchs] : budgetList_) files.push_back(CardBaseName(in_.PathYear, department, key));
  }
  for (const std::string& file : files)
    if (!MonthEmpty(file)) return false;
  return true;
}

bool TRun::MonthEmpty(const std::string& file) {
  if (emptied_.count(file) != 0) return true;
  if (!CardBaseMonthEmpty(file, in_.Month, clone_, [&](const std::string& person) {
        // a person's card is in several bases: his names are asked once a run
        auto it = shownNames_.find(person);
        if (it == shownNames_.end())
          it = shownNames_.emplace(person, "(" + personnel_.TabNumber(person) + ") " + personnel_.FullName(person))
                   .first;
        Show(Cp("Обнуление: "_cp) + it->second + "...");
      })) {
    Log(Cp("   ОШИБКА БД! "_cp) + Q(file));
    run_ = false;
    return false;
  }
  emptied_.insert(file);
  return true;
}

int TRun::CodeOf(const std::string& code) const {
  const auto it = codeIndex_.find(Lower(code));
  return it == codeIndex_.end() ? -1 : it->second;
}

void TRun::Walk() {
  for (const TImportLine& read : lines_) {
    lineLog_ = true;
    if (!read.Read) {
      run_ = false;
      break;
    }
    TLine line{read.Kod,           read.Tnm,           read.Sum,
               StrTrim(read.Nach), StrTrim(read.KNbf), in_.Departments ? StrTrim(read.Otd) : std::string()};
    std::string label = Cp("Итог: Код="_cp) + line.Card + Cp(", ТабНомер="_cp) + line.Tab + Cp(", НачУд="_cp) +
                        line.Nach + Cp(", Сумма="_cp) + line.Sum + Cp(", КодВзносов="_cp) + line.Contribution;
    if (in_.Departments) label += Cp(", Код отдела="_cp) + line.Department;
    Show(label);
    int row = CodeOf(line.Nach);
    // an accrual the pension fund exempts as "0.0" bears no contributions at all
    if (!in_.Build2016 && row >= 0 && codes_[std::size_t(row)].Exempt[0] == "0.0") line.Nach.clear();
    if (line.Nach.empty() || TextToInt(line.Nach.substr(0, 1)) >= 5) continue;
    const int at = PersonLookup(line);
    const TPerson* person = at >= 0 ? &persons_[line.Card] : nullptr;
    const std::string key = person ? person->Key : std::string();
    const std::string name = person ? person->Name : std::string();
    if (key.empty()) {
      Log(Cp("  Драмин. НЕТ КАРТОЧКИ \""_cp) + line.Card + "\": (" + line.Tab + ") " + Q(name));
      MsgOK("Внимание!"_cp, "Прервать"_cp,
            Cp("\rНет карточки в программе \"Драмин\":\r"_cp) + line.Card + ": (" + line.Tab + ") " + name + "!\r");
      run_ = false;
      break;
    }
    const std::string code = ChooseCode(line, key, name);
    if (code.empty()) {
      run_ = false;
      Log(Cp("  ОШИБКА! \"Код взносов\" НЕ ОПРЕДЕЛЕН!"_cp));
      MsgCancel("Внимание!"_cp, "Прервать"_cp,
                "\r" + line.Card + ": (" + line.Tab + ") " + Q(name) + "\r" + Cp("\rНачисление: \""_cp) + line.Nach +
                    Cp("\" Сумма="_cp) + line.Sum + "\r" + Cp("\r\"Код взносов\" НЕ определен!"_cp) +
                    Cp("\rСведения по сотруднику НЕ записываются!"_cp) + "\r");
      break;
    }
    if (!in_.Build2016 && code == "00") {
      Log(Cp("  \"Код взносов\"=\"00\" Сведения НЕ записываются!"_cp));
      continue;
    }
    // a department names files: one that names none writes nothing of the line
    if (!line.Department.empty() && CardBaseName(in_.PathYear, line.Department, "").empty()) {
      Log(Cp("  Отдел("_cp) + line.Department + Cp("): код не годится для имени БД"_cp));
      run_ = false;
      break;
    }
    const std::string budget = row >= 0 ? codes_[std::size_t(row)].Budget : std::string();
    WriteLine(true, "", "", code, key, row, line, name);
    if (run_ && !budget.empty()) WriteLine(false, "", budget, code, key, row, line, name);
    if (run_ && !line.Department.empty()) {
      WriteLine(false, line.Department, "", code, key, row, line, name);
      if (run_ && !budget.empty()) WriteLine(false, line.Department, budget, code, key, row, line, name);
    }
    if (!run_) break;
    if (StopAsked()) {
      run_ = false;
      break;
    }
  }
  if (!linesWhole_) run_ = false;
}

int TRun::PersonLookup(const TLine& line) {
  auto it = persons_.find(line.Card);
  if (it == persons_.end() && !cardsRead_) {
    cardsRead_ = true;
    const std::string key = Codes({karsen::kKey});
    if (cards_.RecordGo(1))
      while (cards_.RecordNext()) {
        // the record's first block: a read may leave the cursor on a later one
        const std::int32_t at = cards_.BlockPos();
        if (!cards_.RecordReadSome(key, true)) break;
        cardAt_.emplace(cards_.FieldGet(karsen::kKey, ""), at);
      }
  }
  const auto at = it == persons_.end() ? cardAt_.find(line.Card) : cardAt_.end();
  if (at != cardAt_.end() && cards_.BlockGo(at->second) && cards_.RecordRead() &&
      cards_.FieldGet(karsen::kKey, "") == line.Card) {
    TPerson p;
    p.Key = StrLastField(cards_.FieldGet(karsen::kSelector, ""));
    p.Name = cards_.FieldGet(karsen::kName, "");
    if (in_.Priority == 1) {
      p.Periods = personnel_.PeriodsOfPerson(p.Key, start_, end_);
      for (const std::string& i : ListItems(p.Periods)) {
        const TPeriod period = PeriodFields(i);
        Log("  " + Q(period.Code) + " (" + period.Start + "-" + period.End + ")");
      }
    }
    it = persons_.emplace(line.Card, std::move(p)).first;
  }
  if (lineLog_) {
    const std::string key = it == persons_.end() ? std::string() : it->second.Key;
    std::string text = " (" + line.Tab + Cp(") К=\""_cp) + key + "\" (" + line.Nach + ")=" + line.Sum;
    if (!line.Contribution.empty()) text += Cp(" КодВзносов=\""_cp) + line.Contribution + "\"";
    Log(text);
    lineLog_ = false;
  }
  return it == persons_.end() ? -1 : 0;
}

std::string TRun::CodeFromPeriods(const TLine& line, const std::string& key, const std::string& name) {
  const std::string lower = Lower(key);
  if (auto it = byPeriods_.find(lower); it != byPeriods_.end()) return it->second;
  std::string code;
  const std::string& periods = persons_[line.Card].Periods;
  const std::string head = "\r" + line.Card + ": (" + line.Tab + ") " + Q(name);
  const std::string fromSettings = Cp("\rБудет использоваться \"Код взносов\"\rиз настроек программы"_cp
                                      "\r(см. \"Настройка\" - \"Параметры\" - \"Параметры года\")!\r"_cp);
  if (periods.empty()) {
  } else if (!(code = PeriodsSingleCode(periods)).empty()) {
    Log(Cp("  В \"Драмине\" ОДИН \"Код Взносов\""_cp), 1);
  } else if (ListItemCount(periods) == 0) {
    Log(Cp("  В \"Драмине\" НЕТ \"Кодов Взносов\"!"_cp));
    MsgOK("Внимание!"_cp, "Продолжить"_cp,
          head + "\r" + Cp("\rНачисление: \""_cp) + line.Nach + "\"\r" +
              Cp("\rВ \"Драмине\" НЕТ \"Кодов взносов\",\rподходящих текущему периоду!\r"_cp) + fromSettings);
  } else if (!(code = PeriodsCodeAtDate(periods, end_)).empty()) {
    Log(Cp("  В \"Драмине\" \"Код Взносов\" на конечную дату = \""_cp) + code + "\"");
    MsgOK("Внимание!"_cp, "Продолжить"_cp,
          head + Cp("\rНачисление: \""_cp) + line.Nach + "\"\r" +
              Cp("\rВ \"Драмине\" НЕСКОЛЬКО \"Кодов взносов\",\rподходящих текущему периоду.\r"_cp) +
              Cp("\r\"Код взносов\" на конечную дату = \""_cp) + code + "\".\r");
  } else {
    Log(Cp("  В \"Драмине\" НЕСКОЛЬКО \"Кодов Взносов\" на конечную дату!"_cp));
    MsgOK("Внимание!"_cp, "Продолжить"_cp,
          head + Cp("\rНачисление: \""_cp) + line.Nach + "\"\r" +
              Cp("\rВ \"Драмине\" НЕСКОЛЬКО \"Кодов взносов\",\rподходящих конечной дате текущего периода!\r"_cp) +
              fromSettings);
  }
  byPeriods_.emplace(lower, code);
  return code;
}

std::string TRun::CodeOfCitizen(const std::string& key) {
  const std::string lower = Lower(key);
  if (auto it = byCitizen_.find(lower); it != byCitizen_.end()) return it->second;
  std::vector<TImportPersonnel::TCertificate> list;
  std::string code;
  const std::string first = in_.Year + "0101", last = in_.Year + "1231";
  if (personnel_.Certificates(key, in_.Year, list))
    for (const auto& c : list) {
      std::string from = c.Established < first ? std::string("01") : c.Established.substr(4, 2);
      from = c.Start < first ? std::string("01") : std::min(from, c.Start.substr(4, 2));
      const std::string to = c.End.empty() || c.End > last ? std::string("12") : c.End.substr(4, 2);
      if (from <= mm_ && mm_ <= to) {
        code = in_.DisabledTariffCode;
        Log(Cp("  Гражданин, Инвалид => \""_cp) + code + "\"");
        break;
      }
    }
  if (code.empty()) {
    code = in_.TariffCode;
    Log(Cp("  Гражданин => \""_cp) + code + "\"");
  }
  byCitizen_.emplace(lower, code);
  return code;
}

std::string TRun::ChooseCode(const TLine& line, const std::string& key, const std::string& name) {
  if (in_.Priority == 1) {
    if (!line.Contribution.empty()) return line.Contribution;
    std::string code = CodeFromPeriods(line, key, name);
    if (!code.empty()) return code;
  }
  const std::string lower = Lower(key);
  auto it = byCitizenship_.find(lower);
  if (it == byCitizenship_.end()) {
    static const std::string kNone = " \r ";
    const std::string answer = personnel_.Citizenship(key, kNone);
    if (answer == kNone) {
      Log(Cp(" Ошибка в БД \"Драмин\"! Не получено гражданство. К=\""_cp) + key + "\"");
    } else if (StrTrim(answer) != "643") {
      it = byCitizenship_.emplace(lower, in_.ForeignTariffCode).first;
      Log(Cp("  Иностранец => \""_cp) + in_.ForeignTariffCode + "\"");
    } else {
      it = byCitizenship_.emplace(lower, std::string()).first;
      Log(Cp("  Гражданин"_cp), 1);
    }
  }
  if (it != byCitizenship_.end() && !it->second.empty()) return it->second;
  return CodeOfCitizen(key);
}

TBaseCards* TRun::Base(const std::string& file) {
  if (file.empty()) return nullptr;
  if (auto it = bases_.find(file); it != bases_.end()) return it->second.get();
  auto held = std::make_unique<TBaseCards>();
  held->base.Assign(file);
  if (!held->base.BaseOpen()) return nullptr;
  return (bases_[file] = std::move(held)).get();
}

bool TRun::BasesClose() {
  bool ok = true;
  for (auto& [file, held] : bases_)
    if (!held->base.BaseClose()) ok = false;
  bases_.clear();
  return ok;
}

bool TRun::CardOpen(TQzBase& b, const std::string& key, const std::string& code, bool& found) {
  found = false;
  TBaseCards& known = Known(b);
  if (!known.indexed) {
    // every card's place, and its key for the first free one
    known.at.clear();
    known.keys = std::make_unique<TQzKey>(1, 32, '0', '9');
    const std::string fields = Codes({kCardKey, kCardPerson, kCardTariff});
    if (b.RecordGo(1))
      while (b.RecordNext()) {
        // the record's first block: a read may leave the cursor on a later one
        const std::int32_t at = b.BlockPos();
        if (!b.RecordReadSome(fields, true)) break;
        known.at.emplace(PairOf(StrTrim(b.FieldGet(kCardPerson, "")), StrTrim(b.FieldGet(kCardTariff, ""))), at);
        known.keys->Add(b.FieldGet(kCardKey, ""));
      }
    if (!b.Error.Ok()) {
      run_ = false;
      Log(Cp("   ОШИБКА БД!"_cp));
      return false;
    }
    known.indexed = true;
  }
  if (const auto at = known.at.find(PairOf(key, code)); at != known.at.end()) {
    if (!b.BlockGo(at->second) || !b.RecordRead() || StrTrim(b.FieldGet(kCardPerson, "")) != key ||
        StrTrim(b.FieldGet(kCardTariff, "")) != code) {
      run_ = false;
      Log(Cp("   ОШИБКА БД!"_cp));
      return false;
    }
    if (!b.RecordEdit()) {
      run_ = false;
      Log(Cp("   ОШИБКА Исправления!"_cp));
      MsgCancel(kErrorTitle, "Отмена"_cp, Cp("\rКарточка НЕ прочитана для исправления!"_cp) + kNotRepeat);
      return false;
    }
    found = true;
    return true;
  }
  newKey_ = known.keys->FirstFree();
  if (newKey_.empty()) {
    run_ = false;
    Log(Cp("   ВНИМАНИЕ! K-код НЕ определен!"_cp));
    MsgCancel(kErrorTitle, "Отмена"_cp,
              Cp("\rНе определен внутренний код!\r\rДанное сообщение не должно появляться!"_cp
                 "\rОбратитесь к обслуживающему персоналу!\r"_cp));
    return false;
  }
  b.FieldsClear();
  b.FieldAdd(kCardKey, newKey_);
  b.FieldAdd(kCardPerson, key);
  b.FieldAdd(kCardTariff, code);
  return true;
}

void TRun::CardPost(TQzBase& b, bool found) {
  b.FieldsGroup();
  const std::string person = StrTrim(b.FieldGet(kCardPerson, "")), tariff = StrTrim(b.FieldGet(kCardTariff, ""));
  if (found ? b.RecordPost() : b.RecordAppend()) {
    Log(found ? Cp("   Обновлено"_cp) : Cp("   Добавлено"_cp), found ? 1 : 0);
    TBaseCards& known = Known(b);
    if (!found) {
      known.keys->Add(newKey_);
      // an appended record leaves the cursor on its first block
      known.at.emplace(PairOf(person, tariff), b.BlockPos());
    }
    return;
  }
  run_ = false;
  Log(found ? Cp("   НЕ Обновлено"_cp) : Cp("   НЕ Добавлено"_cp));
  MsgCancel(kErrorTitle, "Отмена"_cp,
            (found ? Cp("\rКарточка НЕ обновлена!"_cp) : Cp("\rКарточка НЕ добавлена!"_cp)) + kNotRepeat);
}

void TRun::WriteLine(bool full, const std::string& department, const std::string& budget, const std::string& code,
                     const std::string& key, int row, const TLine& line, const std::string& name) {
  if (full) {
    Log("  " + Q(code) + Cp(" Полная БД"_cp));
    if (row < 0) {
      Log(Cp("  Начисление: \""_cp) + line.Nach + Cp("\" отсутствует в справочнике. \""_cp) + line.Card + "\": (" +
          line.Tab + ") " + Q(name));
      MsgOK("Внимание!"_cp, "Прервать"_cp,
            "\r" + line.Card + ": (" + line.Tab + ") " + Q(name) + "\r" + Cp("\rНачисление: \""_cp) + line.Nach + "\"" +
                Cp("\rотсутствует в справочнике!\r"_cp));
      run_ = false;
      return;
    }
    parts_.fill(std::string());
  } else if (department.empty()) {
    Log("  " + Q(code) + Cp(" Бюджет("_cp) + budget + ")");
  }
  const std::string file = full ? FullBase() : CardBaseName(in_.PathYear, department, budget);
  // a department the departments file does not list: its month emptied at its first line
  if (!department.empty() && !MonthEmpty(file)) return;
  TBaseCards* held = Base(file);
  if (held == nullptr) {
    // the month was emptied: a line left out would go missing unnoticed
    run_ = false;
    Log(Cp("   ОШИБКА БД!"_cp));
    return;
  }
  TQzBase& b = held->base;
  bool found = false;
  if (!CardOpen(b, key, code, found)) return;
  const std::string field(AmountCode(in_.Month));
  const std::string old = b.FieldGet(field, "");
  const std::string sum = Amount2(
      NumStrAdd(StrTrim(old).empty() ? "0" : StrTrim(old), StrTrim(line.Sum).empty() ? "0" : StrTrim(line.Sum)));
  b.FieldSet(field, sum);
  Log("   " + old + "+" + line.Sum + "=" + sum);
  const TCodeRow& book = codes_[std::size_t(row)];
  for (int f = 0; f < kFunds; ++f) {
    const std::string& exempt = book.Exempt[std::size_t(f)];
    if (exempt.empty()) continue;
    std::vector<TExemptRow> rows = GroupRows(b, kFundGroups[std::size_t(f)]);
    auto it = std::find_if(rows.begin(), rows.end(), [&](const TExemptRow& r) { return StrTrim(r.Code) == exempt; });
    if (it == rows.end()) {
      TExemptRow r;
      r.Code = exempt;
      r.Months.fill(" ");
      r.Cap = " ";
      rows.push_back(r);
      it = rows.end() - 1;
    }
    const std::size_t m = std::size_t(in_.Month - 1);
    if (full) {
      std::string part = line.Sum;
      if (const std::string limit = ExemptLimit(f, exempt); !limit.empty()) it->Cap = limit;
      const bool capped = f == 0 ? Amount2(it->Cap) != "0.00" : TextToNum(it->Cap) > 0;
      if (capped) {
        std::string used = "0";
        for (std::size_t k = 0; k <= m; ++k) used = NumStrAdd(used, Amount2(it->Months[k]));
        const std::string left = Amount2(NumStrSub(Amount2(it->Cap), used));
        if (TextToNum(line.Sum) >= TextToNum(left)) part = left;
      }
      parts_[std::size_t(f)] = part;
    }
    const std::string& part = parts_[std::size_t(f)];
    it->Months[m] = Amount2(NumStrAdd(StrTrim(part).empty() ? "0" : StrTrim(part), Amount2(it->Months[m])));
    GroupRowsWrite(b, kFundGroups[std::size_t(f)], rows);
  }
  CardPost(b, found);
}

bool TRun::CardAdd(const std::string& key, const std::string& code) {
  TBaseCards* held = Base(FullBase());
  if (held == nullptr) {
    run_ = false;
    Log(Cp("   ОШИБКА БД!"_cp));
    return false;
  }
  TQzBase& b = held->base;
  bool found = false;
  if (!CardOpen(b, key, code, found)) return false;
  CardPost(b, found);
  return run_;
}

void TRun::WithoutIncome() {
  const bool b16 = in_.Build2016;
  // the 2016 build's lines of this step begin with one blank fewer
  const std::string lead = b16 ? " " : "  ";
  if (!b16) Log(Cp(" Запись сотрудников без доходов..."_cp));
  std::string pairs = "\r";
  {
    TBaseCards* held = Base(FullBase());
    if (held == nullptr) {
      if (!b16) Log(Cp(" Запись сотрудников без доходов завершена"_cp));
      return;
    }
    TQzBase& b = held->base;
    const std::string fields = Codes({kCardPerson, kCardTariff});
    if (b.RecordGo(1))
      while (b.RecordNext() && b.RecordReadSome(fields, true)) {
        pairs += StrTrim(b.FieldGet(kCardPerson, "")) + "\t" + StrTrim(b.FieldGet(kCardTariff, "")) + "\r";
        Messages();
      }
  }
  Log(lead + Cp("БД содержит:"_cp) + pairs.substr(0, pairs.size() - 1), 1);
  // the pairs of cards before this step: a card added here is not among them
  auto add = [&](const std::string& key, const std::string& code, bool logNew, int newLevel, const std::string& known) {
    if (pairs.find("\r" + key + "\t" + code + "\r") != std::string::npos) {
      Log(known + Q(key) + "+" + Q(code) + Cp(" уже есть"_cp), 1);
      return;
    }
    if (logNew) Log((b16 ? " " : "  ") + Q(key) + "+" + Q(code), newLevel);
    CardAdd(key, code);
  };
  // every person of the personnel module's answer: its key and fields,
  // the window's messages after each, "Стоп" after the current one
  auto persons = [&](const std::string& answer,
                     const std::function<void(const std::string&, const std::vector<std::string>&)>& each) {
    Log(lead + Cp("Получено от \"Драмина\":"_cp) + answer, 1);
    for (const std::string& person : ListItems(answer)) {
      const std::vector<std::string> fields = ListItems(person);
      if (fields.empty()) continue;
      each(StrTrim(fields.front()), fields);
      Messages();
      if (!run_) break;
      if (StopAsked()) {
        run_ = false;
        break;
      }
    }
  };
  if (in_.Priority == 1) {
    persons(personnel_.PeriodsOfAll(start_, end_), [&](const std::string& key, const std::vector<std::string>& fields) {
      std::vector<std::string> seen;
      for (std::size_t i = 1; i < fields.size() && run_; ++i) {
        const std::string code = StrTrim(PeriodFields(fields[i]).Code);
        if (code.empty() || (!b16 && code == "00")) continue;
        if (std::find(seen.begin(), seen.end(), code) != seen.end()) continue;
        seen.push_back(code);
        add(key, code, true, b16 ? 1 : 0, " ");
      }
    });
  } else {
    persons(personnel_.FlagsOfAll(start_, end_), [&](const std::string& key, const std::vector<std::string>& fields) {
      auto has = [&](const char* flag) { return std::find(fields.begin() + 1, fields.end(), flag) != fields.end(); };
      std::string code;
      if (!has("1")) {
        Log(lead + Q(key) + Cp(" НЕТ СТАЖА!"_cp), 1);
      } else if (has("2")) {
        code = in_.ForeignTariffCode;
        Log(lead + Q(key) + Cp(" Иностранец => "_cp) + Q(code), 1);
      } else if (has("3")) {
        code = in_.DisabledTariffCode;
        Log(lead + Q(key) + Cp(" Гражданин, Инвалид => "_cp) + Q(code), 1);
      } else {
        code = in_.TariffCode;
        Log(lead + Q(key) + Cp(" Гражданин => "_cp) + Q(code), 1);
      }
      if (!code.empty() && (b16 || code != "00")) add(key, code, !b16, 0, lead);
    });
  }
  if (!b16) Log(Cp(" Запись сотрудников без доходов завершена"_cp));
}

}  // namespace

bool ImportMonth(const TImportInput& in, TImportPersonnel& personnel, std::int32_t clone,
                 const TImportProgress& progress) {
  TRun run(in, personnel, clone, progress);
  return run.Go();
}

void ImportClosing(bool completed) {
  if (completed) {
    MsgOK("Сообщение"_cp, "OK", "\rПроцесс загрузки данных завершен.\r"_cp);
    return;
  }
  LogWrite(0, " ПРЕРВАНО!"_cp);
  MsgOK("Сообщение"_cp, "OK",
        "\rЗагрузка данных была прервана!\r\rЗагрузка данных не должна прерываться,"_cp
        "\rиначе информация будет недостоверной!\r"_cp);
}

}  // namespace tiral
