/*
 * Loads one month of payroll totals into the contribution card bases, a full base and one base for
 * each budget. A run reads the budgets, the codebook and the totals lines into memory, marks
 * itself as begun, empties the month in the card bases and only then adds the lines one by one.
 * The order matters because amounts are added to what a month cell already holds, so a cell not
 * emptied first would count twice. Each line goes to the full base first, which works out the
 * exempt parts under their caps, and the budget's base then takes over those parts. Failures and
 * stop requests meet in one flag that decides how the run ends.
 */
#include "modules/Tiral/OlderImport.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <unordered_map>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllTable.h"
#include "library/records/QzBase.h"
#include "library/records/QzKey.h"
#include "modules/Tiral/Funds.h"
#include "modules/Tiral/Import.h"
#include "modules/Tiral/ImportMark.h"
#include "modules/common/budgets/BudgetFields.h"
#include "modules/common/formats/Karsen.h"
#include "modules/common/formats/SocProfRecord.h"
#include "modules/common/formats/Tessar.h"
#include "modules/common/totals/TotalsFields.h"
#include "platform/codepage.h"
#include "platform/file.h"
#include "platform/scope.h"

namespace tiral::older {

using plat::Finally;

// The year chooses more than the titles: 2011 gives Variant2012 false, 2012 gives true. With it
// set, a run handles five funds instead of four, asks for residency, and stops at an unreadable
// totals line instead of skipping it.
TOlderImportRules ImportRules2010(int year) {
  TOlderImportRules r;
  r.Variant2012 = year > 2011;
  r.BookTitle = r.Variant2012 ? "Main (7487)" : "Main 3076";
  r.BudgetTitle = r.Variant2012 ? "Main (7653)" : "Main 3076";
  return r;
}
// Starts from the rules of 2012 whatever the working year, so Variant2012 is set here and in the
// 2015 rules built on these. With Ask off, a run begins without a question.
TOlderImportRules ImportRules2014() {
  TOlderImportRules r = ImportRules2010(2012);
  r.Ask = false;
  r.ShortBudgetLog = true;
  return r;
}
TOlderImportRules ImportRules2015() {
  TOlderImportRules r = ImportRules2014();
  r.SkipAbove = 4;
  return r;
}

// Built on the year 2010, so Variant2012 stays false: four funds and no residency look-up.
// Unrounded makes CardLineWrite count the stored month cells as they are instead of rounding them
// first.
TOlderImportRules ImportRulesDbase() {
  TOlderImportRules r = ImportRules2010(2010);
  r.ShortBudgetLog = true;
  r.Unrounded = true;
  return r;
}

// ---- The personnel binding ----

bool TDramin08aPersonnel::Disability(const std::string& key, const std::string& year, std::vector<TPeriod>& out) {
  // Cleared before the first return, so a caller that reuses its list never sees the periods of
  // another person after a false answer.
  out.clear();
  if (dramin_ == nullptr || dramin_->Unloaded()) return false;
  StrList number, l2, l3, l4, l5;
  if (!dramin_->FindInvalidDataset1OfKYear(key, year, number, l2, l3, l4, l5)) return false;
  // The first list sets the count. Start and end come from two other lists that may be shorter,
  // and a missing entry becomes an empty text instead of a read past the end.
  for (std::size_t i = 0; i < number.size(); ++i)
    out.push_back({i < l2.size() ? l2[i] : std::string(), i < l5.size() ? l5[i] : std::string()});
  return true;
}
// The caller's default comes back when the module is absent or unloaded. TRun::Tariff relies on
// this to tell "no answer" from a real status.
std::string TDramin08aPersonnel::Residency(const std::string& key, const std::string& def) {
  if (dramin_ == nullptr || dramin_->Unloaded()) return def;
  return dramin_->FindValueOfKField(key, std::string("ФС"_cp), def);
}
std::string TDramin08aPersonnel::KeyOfTab(const std::string& tab) {
  return dramin_ == nullptr || dramin_->Unloaded() ? std::string() : dramin_->FindKOfTN(tab, "");
}
std::string TDramin08aPersonnel::Caption(const std::string& key) {
  // The same text the line below would build from empty answers: the brackets and the three blanks
  // between the parts.
  if (dramin_ == nullptr || dramin_->Unloaded()) return "()   ";
  return "(" + dramin_->FindTNOfK(key, "") + ") " + dramin_->FindNameOfK(key, "") + " " +
         dramin_->FindName1OfK(key, "") + " " + dramin_->FindName2OfK(key, "");
}

// ---- Small parts ----

bool PrepareMonthBase(const std::string& file, std::int32_t month, std::int32_t clone, TOlderImportPersonnel& personnel,
                      const TOlderImportProgress& progress) {
  // Captions by person key. Each costs four look-ups in the personnel module, so a person met
  // again while the base is emptied is answered from here.
  std::unordered_map<std::string, std::string> shown;
  const auto emptied = [&](const std::string& person) {
    auto it = shown.find(person);
    if (it == shown.end()) it = shown.emplace(person, personnel.Caption(person)).first;
    if (progress.Show) progress.Show(std::string("Обнуление: "_cp) + it->second + "...");
    if (progress.Messages) progress.Messages();
  };
  return CardBaseMonthEmpty(file, month, clone, emptied, "Создание БД="_cp);
}

// Works on whole months, with dates as YYYYMMDD texts that compare in date order. A start before
// the year counts as January and an end after it as December. For 2012, a period from 20110315 to
// 20120410 gives 01 and 04, so months 1 to 4 are inside and the day plays no part. The period is
// expected to overlap the year.
bool DisabledInMonth(const std::string& year, std::int32_t month, const std::string& start, const std::string& end) {
  // substr throws when its position lies past the end of the text, so the position is limited to
  // the length; a date shorter than four characters then gives an empty month.
  const std::string first = start < year + "0101" ? std::string("01")
                                                  : start.substr(std::min<std::size_t>(4, start.size()), 2);
  const std::string last = end > year + "1231" ? std::string("12")
                                               : end.substr(std::min<std::size_t>(4, end.size()), 2);
  const auto from = TextToInt(first), to = TextToInt(last);
  return from <= month && month <= to;
}

// Only answer 1, the first button, counts as consent. With any other, TRun::Go ends as Declined
// before it looks at a single file.
bool OlderImportAsk(const TOlderImportRules& rules) {
  return MsgOKCancel("Внимание!"_cp, "Выполнить"_cp, "Отменить"_cp,
                     rules.Variant2012 ? "\rВыполнить запись данных из НОВОЙ программы \"Орвел+\"?\r"_cp
                                       : "\rВыполнить запись данных из НОВОЙ программы \"Орвел\"?\r"_cp) == 1;
}

// One period covering the month is enough for the disabled tariff. The loop does not stop at the
// first hit, so each matching period is logged. The plain tariff is used when the personnel module
// gives no answer, when no period matches, and also when the disabled tariff itself is empty.
std::string DisabilityTariff(TOlderImportPersonnel& personnel, const std::string& key, const std::string& year,
                             std::int32_t month, const std::string& disabled, const std::string& plain) {
  std::string tariff;
  std::vector<TOlderImportPersonnel::TPeriod> periods;
  if (personnel.Disability(key, year, periods))
    for (const auto& p : periods)
      if (DisabledInMonth(year, month, p.Start, p.End)) {
        tariff = disabled;
        LogWrite(0, std::string("Период инвалидности-"_cp) + key + " " + tariff);
      }
  if (tariff.empty()) {
    tariff = plain;
    LogWrite(0, std::string("Период инвалидности НЕТ-"_cp) + key + " " + tariff);
  }
  return tariff;
}

namespace {

// The position in this list is the fund's number throughout: in kBookFields, in a line's Exempt
// codes, in the parts and in the call of ExemptLimit. Reordering one list without the others would
// book exempt amounts to the wrong fund.
constexpr std::array<TCardGroup, 5> kFundGroups = {kGroupPfrf, kGroupFss, kGroupFo, kGroupTo, kGroupTr};
constexpr std::array<std::string_view, 5> kBookFields = {tessar::kNupf, tessar::kNufs, tessar::kNufo, tessar::kNuto,
                                                         tessar::kNutr};

std::string Q(std::string_view t) { return "\"" + std::string(t) + "\""; }

// Each code is closed by a zero character, the last one too. The result therefore has to travel as
// a std::string with its length, since a plain C string would end after the first code.
std::string Codes(std::initializer_list<std::string_view> codes) {
  std::string list;
  for (std::string_view c : codes) list += std::string(c) + '\0';
  return list;
}

}  // namespace

// Defined here, where TQzKey is a complete type, as destroying the owned key object requires.
TCardBaseCache::TCardBaseCache() = default;
TCardBaseCache::~TCardBaseCache() = default;

namespace {

// The file's size and modification time: another writer changes one of them.
std::string FileStamp(const std::string& file) {
  // Each failure gives an empty stamp. CardLineWrite never takes an empty stamp as a match, so an
  // unreadable file state leads to a new index and not to the use of an old one.
  const auto native = plat::NativePath(file);
  if (!native) return "";
  std::error_code ec;
  const auto size = std::filesystem::file_size(*native, ec);
  if (ec) return "";
  const auto time = std::filesystem::last_write_time(*native, ec);
  if (ec) return "";
  return std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
}

// The tab keeps the two parts apart: person "1" with tariff "23" and person "12" with tariff "3"
// would otherwise share one key.
std::string PairOf(std::string_view person, std::string_view tariff) {
  return std::string(person) + "\t" + std::string(tariff);
}

// A month cell as a number text, an empty or blank one as 0.
std::string CellNumber(const std::string& cell) {
  const std::string t = StrTrim(cell);
  return t.empty() ? std::string("0") : t;
}

}  // namespace

// Adds one amount to the card of a person and tariff, creating the card if there is none. For one
// totals line the full base must be written before the budget's, with the same parts vector: the
// first call fills it, the second only reads it. A cache belongs to one file and saves the pass
// over its keys while the file's stamp is unchanged; without a cache the index is built anew on
// each call.
TCardWrite CardLineWrite(const std::string& file, std::int32_t month, const TCardLine& line, bool budget,
                         const TOlderImportRules& rules, std::vector<std::string>& parts, TCardBaseCache* cache) {
  // "Бюджеты" before the full base's texts, which begin with their own blanks
  const std::string pre = budget ? (rules.ShortBudgetLog ? std::string("Бюджеты"_cp) : std::string("  Бюджеты"_cp))
                                 : std::string();
  // the 2014 and 2015 builds log a budget base's write results as the full base's
  const std::string preResult = budget && !rules.ShortBudgetLog ? pre : std::string();
  TCardBaseCache own;
  TCardBaseCache& known = cache ? *cache : own;
  // the stamp before opening: opening and closing may touch the file themselves
  const std::string before = cache ? FileStamp(file) : std::string();
  TQzBase b;
  b.Assign(file);
  if (!b.BaseOpen()) return TCardWrite::NotOpened;
  // The guard covers the early returns. The normal path sets the flag and closes the base itself,
  // because it needs the result of closing for the new stamp.
  bool closed = false;
  Finally closing([&] {
    if (!closed) b.BaseClose();
  });
  auto index = [&] {
    // the free key and the cards' places, in one pass over the keys
    known.At.clear();
    known.Keys = std::make_unique<TQzKey>(1, 32, '0', '9');
    const std::string fields = Codes({kCardKey, kCardPerson, kCardTariff});
    if (b.RecordGo(1))
      while (b.RecordNext()) {
        // The place is noted before the fields are read, as it is the record's start that BlockGo
        // must return to for an edit.
        const std::int32_t here = b.BlockPos();
        if (!b.RecordReadSome(fields, true)) break;
        known.Keys->Add(b.FieldGet(kCardKey, ""));
        // emplace keeps the first entry, so when two cards share person and tariff, the one met
        // first receives the amounts.
        known.At.emplace(PairOf(b.FieldGet(kCardPerson, ""), b.FieldGet(kCardTariff, "")), here);
      }
    return b.Error.Ok();
  };
  if (!cache || known.Stamp.empty() || known.Stamp != before || !known.Keys) {
    // Dropped before the pass, so an index left half built by an error is not taken for a valid
    // one by the next call.
    known.Stamp.clear();
    if (!index()) return TCardWrite::Failed;
  }
  const auto found_at = known.At.find(PairOf(line.Person, line.Tariff));
  std::int32_t at = found_at == known.At.end() ? -1 : found_at->second;
  const std::string who = "kOtKa=\"" + line.Person + "\" vTarif=\"" + line.Tariff + "\"";
  bool found = false;
  if (at >= 0) {
    LogWrite(0, pre + std::string("  Исправление: "_cp) + who);
    // the edit reads the card itself: no read before it
    if (!b.BlockGo(at) || !b.RecordEdit() || b.FieldGet(kCardPerson, "") != line.Person ||
        b.FieldGet(kCardTariff, "") != line.Tariff) {
      known.Stamp.clear();
      LogWrite(0, preResult + std::string("  НЕ СМОГ ИСПРАВИТЬ"_cp));
      MsgCancel(budget ? rules.BudgetTitle : rules.BookTitle, "Отмена"_cp, "Не смог исправить :("_cp);
      return TCardWrite::NotEdited;
    }
    found = true;
  } else {
    LogWrite(0, pre + std::string("  Добавление: "_cp) + who);
    const std::string key = known.Keys->FirstFree();
    if (key.empty()) LogWrite(0, pre + std::string("  ВНИМАНИЕ! K-код НЕ определен!"_cp));
    // A new card starts without fields, so the old amount read below is empty and the month's sum
    // is the line's amount alone.
    b.FieldsClear();
    b.FieldAdd(kCardKey, key);
    b.FieldAdd(kCardPerson, line.Person);
    b.FieldAdd(kCardTariff, line.Tariff);
  }
  const std::string field(AmountCode(month));
  const std::string old = b.FieldGet(field, "");
  // Several totals lines may fall on the same card and month, so the amount is added and not set:
  // 1000.00 followed by 250.50 leaves 1250.50.
  const std::string sum = AmountAdd2(line.Amount, old);
  b.FieldSet(field, sum);
  LogWrite(0, pre + "   " + sum + "=" + line.Amount + "+" + old);
  const std::size_t m = std::size_t(month - 1);
  // One empty part for each fund. A part still empty after the full base's call means the fund got
  // nothing, and the budget's call passes over it.
  if (!budget) parts.assign(line.Exempt.size(), std::string());
  for (std::size_t f = 0; f < line.Exempt.size() && f < kFundGroups.size(); ++f) {
    const std::string& exempt = line.Exempt[f];
    if (exempt.empty()) continue;
    // a budget's base gets the full base's parts only; none when that base did not open
    if (budget && (f >= parts.size() || parts[f].empty())) continue;
    std::vector<TExemptRow> rows = GroupRows(b, kFundGroups[f]);
    auto it = std::find_if(rows.begin(), rows.end(), [&](const TExemptRow& r) { return r.Code == exempt; });
    if (it == rows.end()) {
      TExemptRow r;
      r.Code = exempt;
      r.Months.fill("");
      rows.push_back(r);
      // Taken again after push_back, which may move the rows and leave the earlier iterator
      // invalid.
      it = rows.end() - 1;
    }
    std::string part;
    if (budget) {
      // The cap is not tested again. A budget's base holds only that budget's lines, so its months
      // could not show how much of the cap the whole card has used.
      part = parts[f];
    } else {
      part = line.Amount;
      // A limit found for the code replaces the cap stored in the row and is written back with it;
      // without one the stored cap stays. A cap of zero means no cap, and the whole amount is
      // exempt.
      if (const std::string limit = ExemptLimit(int(f), exempt); !limit.empty()) it->Cap = limit;
      const bool capped = f == 0 ? Amount2(it->Cap) != "0.00" : TextToNum(it->Cap) > 0;
      if (capped) {
        // the dBase import sums the months as they are stored, unrounded
        std::string used = "0.00";
        // The current month is included, since earlier lines of this run may already have used
        // part of the cap. With a cap of 4000 and 3500.00 used, a line of 1000.00 leaves 500.00
        // and only that is exempt; a line of 300.00 is exempt in full.
        for (std::size_t k = 0; k <= m; ++k)
          used = NumStrAdd(used, rules.Unrounded ? CellNumber(it->Months[k]) : Amount2(it->Months[k]));
        const std::string left = NumStrSub(it->Cap, used);
        if (NumStrCompare(left, line.Amount) <= 0) part = left;
      }
      parts[f] = part;
    }
    // Under the dBase rules only the full base keeps the month cell unrounded; the budget's base
    // still adds with AmountAdd2.
    if (rules.Unrounded)
      it->Months[m] = budget ? AmountAdd2(part, it->Months[m]) : NumStrAdd(part, CellNumber(it->Months[m]));
    else it->Months[m] = NumStrAdd(part, Amount2(it->Months[m]));
    GroupRowsWrite(b, kFundGroups[f], rows);
  }
  b.FieldsGroup();
  const bool ok = found ? b.RecordPost() : b.RecordAppend();
  if (ok && !found) {
    // The index follows the file: the next line for this person and tariff finds the new card, and
    // its key is not given out a second time.
    known.Keys->Add(b.FieldGet(kCardKey, ""));
    // an appended record leaves the cursor on its first block
    known.At.emplace(PairOf(line.Person, line.Tariff), b.BlockPos());
  }
  closed = true;
  const bool shut = b.BaseClose();
  // The write itself changes the file, so the stamp is taken again after closing; otherwise each
  // following line would index the base anew. A failed write or close leaves it empty, which
  // forces that new index.
  known.Stamp = ok && shut ? FileStamp(file) : std::string();
  const std::string result(found ? (ok ? "  Исправление выполнено"_cp : "  Исправление НЕ выполнено"_cp)
                                 : (ok ? "  Добавление выполнено"_cp : "  Добавление НЕ выполнено"_cp));
  LogWrite(0, preResult + result);
  return ok ? TCardWrite::Written : TCardWrite::Failed;
}

// ---- The run ----

namespace {

// A codebook entry: the exemption code of each fund by fund number, empty where the fund has none,
// and the key of the budget the code belongs to, or empty.
struct TCodeRow {
  std::string Code;
  std::vector<std::string> Exempt;
  std::string Budget;
};
struct TPerson {
  std::string Key, Name;
};

// Rules, input, personnel and progress are held by reference, so the caller's objects must outlive
// the run. An object serves one call of Go, as the lists and stop_ are not reset.
class TRun {
 public:
  TRun(const TOlderImportRules& rules, const TOlderImportInput& in, TOlderImportPersonnel& personnel,
       std::int32_t clone, const TOlderImportProgress& progress)
      : r_(rules), in_(in), personnel_(personnel), clone_(clone), progress_(progress) {}
  TOlderImportEnd Go();

 private:
  void Show(const std::string& text) {
    if (progress_.Show) progress_.Show(text);
    if (progress_.Messages) progress_.Messages();
  }
  bool Inputs();
  bool Prepare();
  void Walk();
  bool Person(const std::string& card, TPerson& out);
  std::string Tariff(const std::string& key);
  std::string FullBase() const { return in_.PathYear + std::string(kCardStem) + ".QzB"; }
  // Without Variant2012 the last entry of kFundGroups is left out. The Exempt lists are then four
  // long, and CardLineWrite, bounded by that length, leaves the fifth group of a card alone.
  std::size_t Funds() const { return r_.Variant2012 ? 5 : 4; }

  const TOlderImportRules& r_;
  const TOlderImportInput& in_;
  TOlderImportPersonnel& personnel_;
  std::int32_t clone_;
  const TOlderImportProgress& progress_;
  std::string mm_, fileBudgets_, fileBook_, fileCards_, fileTotals_;
  TQzBase budgets_, book_, cards_, totals_;
  std::vector<TImportLine> lines_;  // the month's totals lines, read before any base is touched
  std::vector<std::pair<std::string, std::vector<std::string>>> budgetList_;
  std::vector<TCodeRow> codes_;
  std::unordered_map<std::string, TPerson> persons_;  // payroll card key, exactly
  bool personsRead_ = false;
  std::unordered_map<std::string, std::string> tariffs_;    // person key, exactly
  std::unordered_map<std::string, std::string> residency_;  // person key: "" or the non-resident code
  std::unordered_map<std::string, TCardBaseCache> bases_;   // by file
  // Set by whichever step fails, and by a stop request. Go then answers Stopped and does not
  // complete the mark.
  bool stop_ = false;
};

TOlderImportEnd TRun::Go() {
  if (r_.Ask && !OlderImportAsk(r_)) return TOlderImportEnd::Declined;
  mm_ = StrPadLeft(IntToText(in_.Month), '0', 2);
  const std::string folder = in_.PathOrvelData + in_.Year + "\\";
  fileBudgets_ = folder + std::string(budgets::kBudgetStem) + mm_ + ".QzB";
  fileBook_ = folder + "Tessar.QzB";
  fileCards_ = folder + "Karsen" + mm_ + ".QzB";
  fileTotals_ = folder + S(soval::kTotalsStem) + mm_ + ".QzB";
  if (!plat::FileExists(fileBudgets_) || !plat::FileExists(fileBook_) || !plat::FileExists(fileCards_) ||
      !plat::FileExists(fileTotals_)) {
    MsgCancel("Внимание!"_cp, "Отмена"_cp,
              std::string("\rОтсутствует один из файлов в период: "_cp) + in_.Year + std::string(" год "_cp) +
                  IntToText(in_.Month) + std::string(" месяц "_cp) + "\r\\Yolan" + mm_ + ".QzB  \\Tessar.QzB" +
                  "\\Karsen" + mm_ + ".QzB \\Soval" + mm_ + ".QzB" +
                  std::string("\rв базе данных НОВОЙ программы \"Орвел\"!\r"_cp));
    return TOlderImportEnd::Completed;
  }
  // Inputs closes the budgets and the codebook as soon as they are read, so for these two this is
  // a second close. The payroll cards must stay open until here, because Person reads them during
  // the walk.
  Finally closing([&] {
    for (TQzBase* b : {&budgets_, &book_, &cards_, &totals_}) b->BaseClose();
  });
  // the bases copied and the run marked before the first of them is touched
  TImportMark mark;
  // Begin runs only when all inputs are in memory, so a run that fails on its inputs has marked
  // nothing. The test of Held below keeps a run without its mark away from the card bases.
  if (Inputs() && !mark.Begin(in_.PathYear, in_.Year, in_.Month)) stop_ = true;
  if (mark.Held() && Prepare()) Walk();
  if (stop_) return TOlderImportEnd::Stopped;
  mark.Completed();
  return TOlderImportEnd::Completed;
}

// Every input opened and read before a card base is touched.
bool TRun::Inputs() {
  for (auto [b, file] : {std::pair{&budgets_, &fileBudgets_}, std::pair{&book_, &fileBook_},
                         std::pair{&cards_, &fileCards_}, std::pair{&totals_, &fileTotals_}}) {
    b->Assign(*file);
    if (!b->BaseOpen()) {
      LogWrite(0, std::string("  НЕ открыт файл "_cp) + Q(*file));
      stop_ = true;
      return false;
    }
  }
  if (budgets_.RecordGo(1))
    while (budgets_.RecordNext()) {
      if (!budgets_.RecordRead()) continue;
      std::vector<std::string> nchs;
      // The field repeats within one budget record, once for each code, so it is walked with
      // FieldFind and FieldFindNext.
      for (bool more = budgets_.FieldFind(budgets::kNchs); more; more = budgets_.FieldFindNext(budgets::kNchs))
        nchs.push_back(StrTrim(budgets_.FieldValueGet()));
      budgetList_.emplace_back(StrTrim(budgets_.FieldGet(kCardKey, "")), std::move(nchs));
    }
  budgets_.BaseClose();
  Show(std::string("Чтение БД начислений/удержаний..."_cp));
  if (book_.RecordGo(1))
    while (book_.RecordNext()) {
      if (!book_.RecordRead()) continue;
      TCodeRow row;
      row.Code = StrTrim(book_.FieldGet(tessar::kKod, ""));
      // Empty codes are stored too, because the position in the list is the fund's number.
      for (std::size_t f = 0; f < Funds(); ++f) row.Exempt.push_back(StrTrim(book_.FieldGet(kBookFields[f], "")));
      // The search goes on after a hit, so a code listed under two budgets belongs to the later
      // one.
      for (const auto& [key, nchs] : budgetList_)
        if (std::find(nchs.begin(), nchs.end(), row.Code) != nchs.end()) row.Budget = key;
      codes_.push_back(std::move(row));
    }
  book_.BaseClose();
  bool whole = true;
  // Lines that could not be read stay in the list with Read false; Walk decides whether they are
  // skipped or end the run.
  if (!ImportLinesRead(totals_, fileTotals_, r_.Variant2012, lines_, whole)) {
    stop_ = true;
    return false;
  }
  return true;
}

// The budgets' bases, then the full base; a budget key that names no base
// ends the run before any of them is touched.
bool TRun::Prepare() {
  std::vector<std::string> files;
  for (const auto& [key, nchs] : budgetList_) {
    const std::string file = CardBaseName(in_.PathYear, "", key);
    if (file.empty()) {
      LogWrite(0, std::string("  Бюджет("_cp) + key + std::string("): код не годится для имени БД"_cp));
      stop_ = true;
      return false;
    }
    files.push_back(file);
  }
  files.push_back(FullBase());
  // A failure may come after other bases have already lost the month, so the run ends as Stopped
  // and its mark is not completed.
  for (const std::string& file : files)
    if (!PrepareMonthBase(file, in_.Month, clone_, personnel_, progress_)) {
      LogWrite(0, std::string("   ОШИБКА БД! "_cp) + Q(file));
      MsgCancel("Внимание!"_cp, "Прервать"_cp, std::string("\rМесяц не обнулен в БД:\r"_cp) + file + "\r");
      stop_ = true;
      return false;
    }
  return true;
}

// The run holds the payroll cards from its start to its end, so they are
// read once, at the first person asked: each key's first card answers.
bool TRun::Person(const std::string& card, TPerson& out) {
  if (!personsRead_) {
    // Set before reading, so the pass is made once even if it fails; later calls answer from what
    // was read. The pass ends at the first card that cannot be read.
    personsRead_ = true;
    if (cards_.RecordGo(1))
      while (cards_.RecordNext() && cards_.RecordRead())
        persons_.try_emplace(cards_.FieldGet(karsen::kKey, ""),
                             TPerson{StrLastField(cards_.FieldGet(karsen::kSelector, "")),
                                     cards_.FieldGet(karsen::kName, "")});
  }
  const auto it = persons_.find(card);
  // An unknown card empties the result. Walk tests only the person's key, which covers both a
  // missing card and a card without a key.
  out = it != persons_.end() ? it->second : TPerson{};
  return it != persons_.end();
}

// Non-residency comes first, then disability, then the plain tariff. A person known as resident is
// kept with an empty text, which falls through to the second step. Both answers are remembered by
// person, which is sound because a run covers a single month.
std::string TRun::Tariff(const std::string& key) {
  std::string t;
  if (r_.Variant2012) {
    if (auto it = residency_.find(key); it != residency_.end()) {
      t = it->second;
    } else {
      // A default no ordinary status would equal, built with its length because it begins with a
      // zero character. When it comes back, nothing is remembered, so the next line of this person
      // asks again.
      static const std::string kNone("\0\r\0", 3);
      const std::string answer = personnel_.Residency(key, kNone);
      if (answer == kNone) {
        LogWrite(0, std::string("Ошибка в БД \"Драмин\"! Не получен статус. К-код=\""_cp) + key + "\"");
      } else if (TextToInt(answer) == 1) {
        residency_.emplace(key, "");
        LogWrite(0, std::string("Резидент -"_cp) + key);
      } else {
        residency_.emplace(key, in_.NonResidentCode);
        t = in_.NonResidentCode;
        LogWrite(0, std::string("Нерезидент -"_cp) + key + " " + t);
      }
    }
  }
  if (t.empty())
    if (auto it = tariffs_.find(key); it != tariffs_.end()) t = it->second;
  if (t.empty()) {
    t = DisabilityTariff(personnel_, key, in_.Year, in_.Month, in_.DisabledTariffCode, in_.TariffCode);
    tariffs_.emplace(key, t);
  }
  return t;
}

void TRun::Walk() {
  for (const TImportLine& read : lines_) {
    if (!read.Read) {
      if (r_.Variant2012) {
        stop_ = true;
        break;
      }
      continue;
    }
    const std::string card = read.Kod, tab = read.Tnm, amount = read.Sum, code = StrTrim(read.Nach);
    Show("Soval: kKarsen=" + card + " sTNom=" + tab + " GSym=" + amount + " vnach=" + code);
    // Only the first character of the code counts. With SkipAbove 4, "512" is passed over and
    // "412" is loaded.
    if (code.empty() || TextToInt(code.substr(0, 1)) > r_.SkipAbove) continue;
    TPerson person;
    Person(card, person);
    if (person.Key.empty()) {
      if (r_.Variant2012)
        LogWrite(0, std::string(" Драмин. НЕТ КАРТОЧКИ \""_cp) + card + "\": (" + tab + ") " + Q(person.Name));
      MsgOK("Внимание!"_cp, "Прервать"_cp,
            (r_.Variant2012 ? std::string("\rНет карточки в программе \"Драмин\":\r"_cp)
                            : std::string("\rНет карточки в Отделе Кадров:\r"_cp)) +
                card + ": (" + tab + ") " + person.Name + "!\r");
      stop_ = true;
      break;
    }
    const std::string tariff = Tariff(person.Key);
    LogWrite(0, std::string(" БД="_cp) + FullBase());
    // The first entry with the code wins, compared without regard to case.
    const auto row = std::find_if(codes_.begin(), codes_.end(),
                                  [&](const TCodeRow& c) { return plat::AnsiSameText(c.Code, code); });
    if (row == codes_.end()) {
      LogWrite(0, std::string(" Начисление/Удержание: \""_cp) + code +
                      std::string("\" отсутствует в справочнике. \""_cp) + card + "\": (" + tab + ") " +
                      Q(person.Name));
      MsgOK("Внимание!"_cp, "Прервать"_cp,
            "\r" + card + ": (" + tab + ") " + Q(person.Name) + "\r" + std::string("\rНачисление/Удержание: \""_cp) +
                code + "\"" + std::string("\rотсутствует в справочнике!\r"_cp));
      stop_ = true;
      break;
    }
    const TCardLine line{person.Key, tariff, amount, row->Exempt};
    std::vector<std::string> parts;
    // The index of each base is kept by file name for the whole walk, so a base is normally
    // indexed once and not for each line.
    TCardWrite w = CardLineWrite(FullBase(), in_.Month, line, false, r_, parts, &bases_[FullBase()]);
    if (w == TCardWrite::Written && !row->Budget.empty()) {
      const std::string file = CardBaseName(in_.PathYear, "", row->Budget);
      LogWrite(0, (r_.ShortBudgetLog ? std::string("Бюджеты БД="_cp) : std::string("  Бюджеты БД="_cp)) + file);
      w = CardLineWrite(file, in_.Month, line, true, r_, parts, &bases_[file]);
    }
    // a base that did not open or write would lose the line unnoticed
    if (w == TCardWrite::NotOpened || w == TCardWrite::Failed) {
      // NotEdited does not end the run: CardLineWrite has already told the user, and the walk goes
      // on without writing that line to the budget's base.
      LogWrite(0, std::string("   ОШИБКА БД!"_cp));
      stop_ = true;
      break;
    }
    if (progress_.Messages) progress_.Messages();
    // Asked only after a line has gone to both its bases, so a stop request does not leave a line
    // in the full base that its budget's base lacks.
    if (progress_.Stop && progress_.Stop()) {
      stop_ = true;
      break;
    }
  }
}

}  // namespace

TOlderImportEnd OlderImportMonth(const TOlderImportRules& rules, const TOlderImportInput& in,
                                 TOlderImportPersonnel& personnel, std::int32_t clone,
                                 const TOlderImportProgress& progress) {
  TRun run(rules, in, personnel, clone, progress);
  return run.Go();
}

void OlderImportClosing(const TOlderImportRules& rules, TOlderImportEnd end) {
  // A declined question has changed nothing, so no closing message follows. A stopped run gets a
  // warning, as the month may be only partly loaded.
  if (end == TOlderImportEnd::Declined) return;
  if (end == TOlderImportEnd::Completed) {
    MsgOK("Сообщение"_cp, "OK", "\rПроцесс загрузки данных завершен.\r"_cp);
    return;
  }
  MsgOK("Сообщение"_cp, "OK",
        (rules.Variant2012 ? std::string("\rЗагрузка данных была прервана!\r"_cp)
                           : std::string("\rЗагрузка данных была отменена!\r"_cp)) +
            std::string("\rЗагрузка данных не должна прерываться,\rиначе информация будет недостоверной!\r"_cp));
}

}  // namespace tiral::older
