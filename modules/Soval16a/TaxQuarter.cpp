/*
 * Books the lines of the monthly totals files into a tree and turns the tree into the result's
 * periods, section 1 and section 2. QuarterBuild sees to the progress window and hands over to
 * TQuarter, whose Run makes one pass per month up to the run's month, with December of the year
 * before in front when it is taken. Within a pass the leave modules and the cards are raised, and
 * Record files each usable line under pair, person, rate, month, document and income code, dated
 * by QuarterLineDates. The result is formed after the last pass, since section 1 needs a person's
 * whole year. Amounts stay texts throughout, and a failure or a stop clears the result.
 */
#include "modules/Soval16a/TaxQuarter.h"

#include <map>
#include <set>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/lists/QzMaster.h"
#include "library/modules/QzModule.h"
#include "library/modules/bindings/DllDataset.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/Soval/TaxData.h"
#include "modules/Soval16a/Stages.h"
#include "modules/common/totals/Totals.h"
#include "platform/file.h"
#include "platform/ui/forms.h"

namespace soval {

namespace {

const std::string kError(S("Внимание! Ошибка!"_cp));
const std::string kCheck(S("\rСообщите обслуживающему персоналу!\r"_cp));
void Log(int level, const std::string& text) { LogWrite(level, text); }
// Lets the windows repaint and take clicks while the build keeps the thread busy.
void Pump() { plat::ui::App().ProcessMessages(); }
std::string Two(int n) { return StrPadLeft(std::to_string(n), '0', 2); }
bool IsZero(const std::string& t) { return TextToNum(t) == 0; }

// The five sums of an income code in a document.
struct TSums {
  std::string Income, Discount, Deduction, Withheld, Advance;
};

// The working tree: variant -> person -> rate -> (year, month) -> document -> code.
struct TNode {
  // Codes and Sums run in parallel and Index gives the position in both, so a code must be added
  // to all three together. Deductions, withheld tax and advances have no income code and gather
  // under the empty one.
  std::string Date1, Date2, Date3, Remark;
  std::vector<std::string> Codes;
  std::vector<TSums> Sums;
  std::map<std::string, std::size_t> Index;
};
struct TMonthNodes {
  // The year is kept beside the month because December of the year before lies in the same list,
  // and section 1 has to leave it out.
  int Year = 0, Month = 0;
  std::vector<TNode> Nodes;
  std::map<std::string, std::size_t> Index;
};
struct TRate {
  std::string Rate;
  std::vector<TMonthNodes> Months;
};
struct TPerson {
  std::string Card;
  std::vector<TRate> Rates;
};
struct TVariant {
  // The list keeps the order of first appearance, and Index finds a card's place in it.
  std::vector<TPerson> Persons;
  std::map<std::string, std::size_t> Index;
};

// Finds the entry of a key or appends one. The list's size is offered as the position: in a list
// of two a new key gets 2 and push_back fills exactly that place, while a known key keeps its old
// number and make is not called. The reference holds only until the same list grows again.
template <class T, class Make>
T& Child(std::vector<T>& list, std::map<std::string, std::size_t>& index, const std::string& key, Make make) {
  const auto [it, added] = index.emplace(key, list.size());
  if (added) list.push_back(make());
  return list[it->second];
}

// Rates have few entries: a plain search.
TRate& RateOf(TPerson& p, const std::string& rate) {
  // Rates are compared as texts, so "13" and "13.0" would be two entries.
  for (TRate& r : p.Rates)
    if (r.Rate == rate) return r;
  p.Rates.push_back(TRate{rate, {}});
  return p.Rates.back();
}

TMonthNodes& MonthOf(TRate& r, int year, int month) {
  for (TMonthNodes& m : r.Months)
    if (m.Year == year && m.Month == month) return m;
  r.Months.push_back(TMonthNodes{year, month, {}, {}});
  return r.Months.back();
}

// A line is booked as exactly one kind; Income is the one that also brings a discount.
enum class TKind { Income, Deduction, Withheld, Advance };

// A progress window right of the main one for the scope, its gauge over n steps.
class TSideWait {
 public:
  // Without a main window, or when the form cannot be created, form_ stays null and Step merely
  // processes messages.
  TSideWait(TFormWait* main, const std::string& remark, int n) {
    if (!main) return;
    form_ = FormWaitCreate<TFormWait>(nullptr);
    if (!form_) return;
    form_->SetLeft(main->Left() + main->Width());
    form_->SetTop(main->Top());
    form_->Show();
    form_->RemarkSet(remark);
    form_->GaugeSet(0, n, 0);
  }
  ~TSideWait() {
    if (!form_) return;
    form_->Hide();
    delete form_;
  }
  void Step() {
    if (form_) form_->GaugeStep(1);
    Pump();
  }

 private:
  TFormWait* form_ = nullptr;
};

// What Record makes of a line before its document is known. IncomeCode and Discount are filled for
// income alone.
struct TBooking {
  TKind Kind;
  std::string Rate, IncomeCode, Sum, Discount;
};

// Good for one run: the tree and the row index are not emptied by Run, so every build needs a new
// object.
class TQuarter {
 public:
  TQuarter(TQuarterRun& run, TQuarterResult& result) : r_(run), out_(result) {}

  bool Run() {
    StageSet(S("Инициализация расчета"_cp));
    // The bounds are texts of the form YYYYMMDD, which sort like dates. Year 2023 with month 3
    // gives 20230101 and 20230331.
    start_ = std::to_string(r_.Year) + "0101";
    end_ = DateMonthLastYMD(r_.Year, r_.Month, "");
    bool ok = true;
    if (DecemberTaken()) ok = Pass(r_.Year - 1, 12);
    for (int m = 1; ok && m <= r_.Month; ++m) ok = Pass(r_.Year, m);
    if (ok) ok = Result();
    // Rows may already stand in the result when a stop comes, and a partial result must not reach
    // the caller.
    if (!ok) out_.Clear();
    return ok;
  }

 private:
  TQuarterRun& r_;
  TQuarterResult& out_;
  TTaxEntries variants_;  // the pairs, keyed under an empty person
  // Indexed by the entry numbers of variants_, so tree_[e] and variants_.Oktmo(e) speak of the
  // same pair.
  std::vector<TVariant> tree_;
  std::string start_, end_, ndfl6_, departments_;
  std::string reading_, adding_;  // the stages of the pass
  std::map<std::string, std::string> taxRates_;
  // codeByKey_ leads from a book key to its code, the second text staying empty; codeData_ leads
  // from the code to income code and rate.
  std::map<std::string, std::pair<std::string, std::string>> codeByKey_, codeData_;
  std::map<std::string, std::size_t> section2_;  // row of (variant, dates, remark)
  // bookYear_ is the year whose code book is held, 0 before the first. The other two name the last
  // month whose file could be opened, for which Result raises the cards again.
  int bookYear_ = 0, lastYear_ = 0, lastMonth_ = 0;
  bool warned_ = false;

  // Without a window there is nothing to stop the run with.
  bool Stopped() const { return r_.Wait && r_.Wait->Stopped; }
  void StageSet(const std::string& stage) {
    if (r_.Stage) *r_.Stage = stage;
  }

  // December of the year before: paid in the year by its statement, or when the user says so.
  bool DecemberTaken() {
    const int before = r_.Year - 1;
    Log(1, S("   Учитывать ли \"Декабрь-"_cp) + std::to_string(before) + "\"?");
    bool taken = false;
    TQzBase b;
    b.Assign(r_.PathData + StrPadLeft(std::to_string(before), '0', 4) + "\\Vedm12.QzB");
    if (b.Exists() && b.BaseOpen()) {
      // For the year 2024 the tail is ".2024", so a single statement line dated 15.01.2024 is
      // enough to take December 2023 in.
      const std::string tail = "." + StrPadLeft(std::to_string(r_.Year), '0', 4);
      if (b.RecordGo(1))
        while (!taken && b.RecordNext() && b.RecordRead()) taken = StrTrim(b.FieldGet("ДВД"_cp, "")).ends_with(tail);
      b.BaseClose();
    }
    // The user is asked only when the statement gave no such date and December's totals file
    // exists. Without that file December stays out and no question appears.
    if (!taken) {
      TQzBase dec;
      dec.Assign(TaxMonthFile(r_.PathData, r_.Stem, before, 12));
      if (dec.Exists())
        taken = MsgTextOKCancel(S("Внимание!"_cp),
                                S("\rУчитывать ли \"Декабрь-"_cp) + std::to_string(before) + "\"?\r" +
                                    S("\rУчитывать НУЖНО, если декабрьская зарплата"_cp) +
                                    S("\rвыплачивалась в январе "_cp) + std::to_string(r_.Year) + S(" года.\r"_cp),
                                "Учитывать"_cp, "Нет"_cp) == 1;
    }
    Log(0, S(taken ? "   Декабрь предыдущего года учитывается"_cp : "   Декабрь предыдущего года НЕ учитывается"_cp));
    return taken;
  }

  bool Pass(int year, int month) {
    const std::string period = std::to_string(year) + "." + std::to_string(month);
    reading_ = S("Расчет "_cp) + period;
    adding_ = S("Добавление в списки "_cp) + period;
    StageSet(S("\"Подъем\" Dll ("_cp) + period + ")");
    // The leave modules must be up during the whole read, because Record asks them for dates line
    // by line. LeaveDone follows a failed read as well.
    r_.S.LeaveMonth(year, month);
    bool ok = PassRead(year, month);
    r_.S.LeaveDone();
    if (r_.Wait) r_.Wait->GaugeStep(1);
    Pump();
    // A stop during the month counts as failure, which ends the loop in Run and clears the result.
    if (Stopped()) ok = false;
    return ok;
  }

  bool PassRead(int year, int month) {
    // The code book is fetched once per year, not per month: December 2023 and then January to
    // March 2024 make two fetches, for months 12 and 1.
    if (year != bookYear_) {
      std::string taxCodes;
      ndfl6_.clear();
      if (!r_.S.BookYear(year, month, ndfl6_, taxCodes)) return false;
      Log(1, "    " + ndfl6_);
      Log(1, "    " + taxCodes);
      // Without these rows no accrual could be given an income code or a rate, so the run ends
      // here. bookYear_ is set only after this check.
      if (ndfl6_.empty()) {
        Log(0, S("ОШИБКА! Нет начислений в справочнике!"_cp));
        MsgTextCancel(kError, S("\rОШИБКА!\rНет начислений в справочнике\rНачислений/Удержаний!\r"_cp), "Отмена"_cp);
        return false;
      }
      bookYear_ = year;
      taxRates_ = TaxCodeRates(taxCodes);
      codeByKey_.clear();
      codeData_.clear();
      // The four columns are key, code, income code and rate. emplace keeps the first row when a
      // key or code occurs twice.
      const auto c = DatasetColumns(ndfl6_, 4, false);
      for (std::size_t i = 0; i < c[0].size(); ++i) {
        codeByKey_.emplace(c[0][i], std::pair{c[1][i], std::string()});
        codeData_.emplace(c[1][i], std::pair{c[2][i], c[3][i]});
      }
    }
    departments_ = r_.S.Departments(year, month);
    warned_ = false;
    // Cards that were not raised need no CardsDone, hence the direct return. Every later outcome
    // runs on to the CardsDone at the end.
    if (!r_.S.CardsMonth(year, month)) return false;
    StageSet(reading_);
    bool ok = true;
    const std::string path = TaxMonthFile(r_.PathData, r_.Stem, year, month);
    TQzBase b;
    b.Assign(path);
    // A missing month is the user's decision: on going on, the pass succeeds with nothing booked
    // and lastMonth_ keeps its value.
    if (!b.Exists()) {
      Log(0, S("    Файл: \""_cp) + path + S("\" НЕ существует"_cp));
      ok = MsgTextOKCancel(S("Внимание!"_cp),
                           S("\rНет информации за \""_cp) + Two(month) + "-" + MonthName(month) + " " +
                               std::to_string(year) + "\"!\r",
                           "Продолжить"_cp, "Отменить"_cp) == 1;
    } else if (!b.BaseOpen()) {
      ok = false;
    } else {
      ok = b.RecordGo(1);
      // A record that cannot be read makes the month fail. A stop just leaves the loop with ok
      // still true, and Pass turns it into a failure.
      while (ok && !Stopped() && b.RecordNext()) {
        if (!b.RecordRead()) {
          ok = false;
          break;
        }
        Record(b, year, month);
        Pump();
      }
      b.BaseClose();
      lastYear_ = year, lastMonth_ = month;
    }
    r_.S.CardsDone();
    return ok;
  }

  // Turns one line into a booking and files it. The line's own card code comes first, then the one
  // found by its number; a line with neither is dropped.
  void Record(TQzBase& b, int year, int month) {
    auto v = [&](std::string_view code) { return StrTrim(b.FieldGet(code, "")); };
    const std::string kod = v(kKod);
    const std::string card = !kod.empty() ? kod : r_.S.KOfTN(v(kTnm));
    if (card.empty()) return;
    const std::string otd = v(kOtd);
    std::string oktmo, kpp;
    if (!OKTMO_KPPOfK(departments_, otd, oktmo, kpp)) {
      Log(0, S("ОШИБКА! Отдел: Код=\""_cp) + otd + S("\" ОКТМО=\"\" КПП=\"\""_cp));
      // The line is booked despite the unknown department; the window is only a warning, shown
      // once a month at most. June 2016 would just be logged, while July 2016 and every month from
      // 2017 on also bring the window.
      if (!warned_ && (year >= 2017 || month >= 7)) {
        warned_ = true;
        MsgTextOK(kError,
                  S("\rОшибка в справочнике Отделов!\rНет информации об ОТДЕЛЕ!\r\rМесяц=\""_cp) +
                      std::to_string(month) + S("\" Год=\""_cp) + std::to_string(year) + S("\"\rКод=\""_cp) + otd +
                      S("\" ОКТМО=\"\" КПП=\"\"\r"_cp) + kCheck,
                  "Продолжить"_cp);
      }
    }
    const std::string nuk = v(kNuk);
    std::string code;
    if (!nuk.empty()) {
      const auto it = codeByKey_.find(nuk);
      // A key that the book lacks leaves code empty, so the line is next tried as a deduction.
      if (it != codeByKey_.end()) code = it->second.first;
    } else {
      code = v(kNach);
    }
    TBooking k;
    const std::string sum = v(kSum);
    if (code.empty()) {
      const std::string kvych = v(kKvych);
      if (kvych.empty()) return;
      const std::string pr = v(kPrVych);
      // A deduction goes under the rate "13" and takes the amount of kPrVych when that is filled,
      // otherwise that of kSvych.
      k = {TKind::Deduction, "13", "", pr.empty() ? v(kSvych) : pr, ""};
    } else if (code[0] == '5') {
      const std::string rate = TotalsAdvanceRate(code);
      if (rate.empty()) return;
      k = {TKind::Advance, rate, "", sum, ""};
    } else if (code[0] >= '6' && code[0] <= '9') {
      // Codes from 6 to 9 are withheld tax, whose rate comes from the tax-code data. A code
      // missing there is passed over without a message.
      const auto it = taxRates_.find(code);
      if (it == taxRates_.end()) return;
      k = {TKind::Withheld, it->second, "", sum, ""};
    } else {
      const auto it = codeData_.find(code);
      // Only this line is lost: after the message the month is read on.
      if (it == codeData_.end()) {
        Log(0, S("ОШИБКА! Нет \"Кода дохода\" и \"Ставки налога\": "_cp) + code);
        MsgTextCancel(kError,
                      S("\rОшибка в справочнике Начислений/Удержаний!\r\r("_cp) + code + ")" +
                          S("\rНет информации о \"Коде дохода\" и \"Ставке налога\"!\r"_cp) + kCheck,
                      "Отмена"_cp);
        return;
      }
      const auto& [income, rate] = it->second;
      // Both must be lacking for a line to count as untaxed. One with an income code and a zero
      // rate, or the reverse, is still booked.
      if (income.empty() && IsZero(rate)) {
        Log(1, S("    Не облагается: "_cp) + code);
        return;
      }
      k = {TKind::Income, rate, income, sum, v(kSskd)};
    }
    // The dates come after the kind because they depend on the income code. A line of another kind
    // passes an empty code, so without a leave mark it gets the salary dates.
    const TLineDates d = QuarterLineDates(r_.S, year, month, v(kKved), k.IncomeCode, card,
                                          QzMonthFile(r_.PathData, year, "HsAl", month, ".QzB"));
    StageSet(adding_);
    // A line is booked under every entry that its department's pair yields. The tree is enlarged
    // before a reference into it is taken, since resize may move the variants.
    for (int e : variants_.OfDepartment("", oktmo, kpp)) {
      if (tree_.size() <= std::size_t(e)) tree_.resize(std::size_t(e) + 1);
      TVariant& var = tree_[std::size_t(e)];
      TPerson& p = Child(var.Persons, var.Index, card, [&] { return TPerson{card, {}}; });
      TMonthNodes& m = MonthOf(RateOf(p, k.Rate), year, month);
      // The zero characters keep neighbouring fields apart, so that "ab" and "c" cannot meet "a"
      // and "bc". The mark is part of this key but not of the node: documents with different marks
      // and equal dates stay apart here and come together in Section2Row.
      TNode& n = Child(m.Nodes, m.Index, v(kKved) + '\0' + d.Date1 + '\0' + d.Date2 + '\0' + d.Date3 + '\0' + d.Remark,
                       [&] { return TNode{d.Date1, d.Date2, d.Date3, d.Remark, {}, {}, {}}; });
      const auto [at, added] = n.Index.emplace(k.IncomeCode, n.Codes.size());
      if (added) {
        n.Codes.push_back(k.IncomeCode);
        n.Sums.emplace_back();
      }
      TSums& s = n.Sums[at->second];
      switch (k.Kind) {
        case TKind::Income:
          TaxAmountAdd(s.Income, k.Sum);
          TaxAmountAdd(s.Discount, k.Discount);
          break;
        case TKind::Deduction: TaxAmountAdd(s.Deduction, k.Sum); break;
        case TKind::Withheld: TaxAmountAdd(s.Withheld, k.Sum); break;
        case TKind::Advance: TaxAmountAdd(s.Advance, k.Sum); break;
      }
    }
    // Puts the stage back, so an error at the next record is not reported as one of filing.
    StageSet(reading_);
  }

  // Both ends belong to the period and an empty date lies outside it.
  bool InPeriod(const std::string& date) const { return !date.empty() && date >= start_ && date <= end_; }

  bool Result() {
    StageSet(S("Формирование результата"_cp));
    Log(0, S("   Формирование результата"_cp));
    // Section1 needs the cards for the number and name in its message, and each pass has lowered
    // them. If only December of the year before could be read, January of the run's year is
    // raised. A zero lastMonth_ means that no file was opened.
    if (lastMonth_ > 0) r_.S.CardsMonth(r_.Year, lastYear_ == r_.Year ? lastMonth_ : 1);
    if (r_.Wait) {
      r_.Wait->RemarkSet(S("Формирование результата..."_cp));
      r_.Wait->GaugeSet(0, int(tree_.size()), 0);
    }
    for (std::size_t e = 0; e < tree_.size(); ++e) {
      Pump();
      if (Stopped()) break;
      Variant(int(e));
      if (r_.Wait) r_.Wait->GaugeStep(1);
    }
    if (lastMonth_ > 0) r_.S.CardsDone();
    return !Stopped();
  }

  void Variant(int e) {
    const TVariant& var = tree_[std::size_t(e)];
    const std::string& oktmo = variants_.Oktmo(e);
    const std::string& kpp = variants_.Kpp(e);
    Log(1, "    " + oktmo + "/" + kpp);
    int persons = 0;
    std::string withheld;
    // A person counts when any month of the run's year has lines, whatever their kind. Withheld
    // tax goes by Date2 instead: a December 2022 salary has 20230101 and counts in 2023, while a
    // March 2023 salary has 20230401 and falls outside the first quarter.
    for (const TPerson& p : var.Persons) {
      bool inYear = false;
      for (const TRate& r : p.Rates)
        for (const TMonthNodes& m : r.Months) {
          inYear = inYear || m.Year == r_.Year;
          for (const TNode& n : m.Nodes)
            if (InPeriod(n.Date2))
              for (const TSums& s : n.Sums) TaxAmountAdd(withheld, s.Withheld);
        }
      persons += inYear ? 1 : 0;
    }
    // One row per pair in the order of the tree, so the position here equals the Variant number in
    // the rows of both sections.
    out_.Periods.push_back({oktmo, kpp, std::to_string(persons), withheld});
    const int n = int(var.Persons.size());
    {
      // The inner block closes this window before the second one opens at the same place.
      TSideWait side(r_.Wait, S("Выбор сведений для Раздела 1..."_cp), n);
      for (const TPerson& p : var.Persons) {
        for (const TRate& r : p.Rates) Section1(e, p, r);
        side.Step();
      }
    }
    TSideWait side(r_.Wait, S("Выбор сведений для Раздела 2..."_cp), n);
    for (const TPerson& p : var.Persons) {
      side.Step();
      for (const TRate& r : p.Rates)
        for (const TMonthNodes& m : r.Months)
          for (const TNode& n : m.Nodes) {
            // One date within the period is enough: a March salary enters the first quarter
            // through its Date1 of 20230331 although the other two fall in April.
            if (!InPeriod(n.Date1) && !InPeriod(n.Date2) && !InPeriod(n.Date3)) continue;
            auto& row = Section2Row(e, n);
            for (const TSums& s : n.Sums) {
              TaxAmountAdd(row.Income, s.Income);
              TaxAmountAdd(row.Withheld, s.Withheld);
            }
          }
    }
  }

  // Works out one person at one rate and only then adds to the pair's row. The limits on
  // deductions and advance and the tax itself hold per person, so they cannot be taken from the
  // row's totals.
  void Section1(int e, const TPerson& p, const TRate& r) {
    std::string income, dividends, deductions, advance;
    bool any = false;
    for (const TMonthNodes& m : r.Months) {
      if (m.Year != r_.Year) continue;
      any = true;
      for (const TNode& n : m.Nodes)
        for (std::size_t i = 0; i < n.Codes.size(); ++i) {
          const TSums& s = n.Sums[i];
          TaxAmountAdd(income, s.Income);
          // Income of code 1010 is counted twice on purpose of the two columns: within the whole
          // income and apart as dividends.
          if (n.Codes[i] == "1010") TaxAmountAdd(dividends, s.Income);
          TaxAmountAdd(deductions, s.Discount);
          TaxAmountAdd(deductions, s.Deduction);
          TaxAmountAdd(advance, s.Advance);
        }
    }
    if (!any) return;
    // Deductions are held to the income so that the base does not go below zero. Income of 1000
    // with deductions of 1400 shows the message and goes on with 1000, giving base 0.
    if (!IsZero(deductions) && TextToNum(income) < TextToNum(deductions)) {
      const std::string text = "\r(" + r_.S.TNOf(p.Card) + ") \"" + r_.S.FIOOf(p.Card) + "\"\r\r" +
                               S("Доход МЕНЬШЕ Вычетов ("_cp) + NumStrAdd(income, "") + " < " + deductions + ")!\r";
      Log(0, text);
      MsgTextOK(S("Сообщение"_cp), text, "Продолжить"_cp);
      deductions = NumStrAdd(income, "");
    }
    const std::string base = NumStrSub(income, deductions);
    std::string tax = MulDiv(base, r.Rate, "100", 0);
    const std::string taxDividends = MulDiv(dividends, r.Rate, "100", 0);
    // The advance cannot exceed the person's tax: base 10000 at rate 13 gives 1300, so an advance
    // of 1500 is entered as 1300. The tax on dividends above is taken from their full sum, without
    // deductions.
    if (TextToNum(advance) > TextToNum(tax)) advance = tax;
    TQuarterResult::TSection1* row = nullptr;
    for (auto& s : out_.Section1)
      if (s.Variant == e && s.Rate == r.Rate) row = &s;
    if (!row) {
      out_.Section1.push_back({e, r.Rate, {}, {}, {}, {}, {}, {}});
      row = &out_.Section1.back();
    }
    TaxAmountAdd(row->Income, income);
    TaxAmountAdd(row->Dividends, dividends);
    TaxAmountAdd(row->Deductions, deductions);
    TaxAmountAdd(row->Tax, tax);
    TaxAmountAdd(row->TaxDividends, taxDividends);
    TaxAmountAdd(row->Advance, advance);
  }

  TQuarterResult::TSection2& Section2Row(int e, const TNode& n) {
    // Neither person, month nor rate is in the key, so all documents of a pair with equal dates
    // and remark share one row. The reference returned holds until the next row is added.
    const std::string key = std::to_string(e) + '\0' + n.Date1 + '\0' + n.Date2 + '\0' + n.Date3 + '\0' + n.Remark;
    const auto [it, added] = section2_.emplace(key, out_.Section2.size());
    if (added) out_.Section2.push_back({e, n.Date1, n.Date2, n.Date3, n.Remark, {}, {}});
    return out_.Section2[it->second];
  }
};

}  // namespace

namespace {

// The sheet of that key in a sick-leave file belongs to another person.
bool SheetOfAnother(const std::string& sheets, const std::string& key, const std::string& card) {
  // Whatever prevents the check, such as an absent or unopenable file or a key not found, gives
  // false, and the leave module is then asked as usual.
  if (sheets.empty() || !plat::FileExists(sheets)) return false;
  TQzBase b;
  b.Assign(sheets);
  if (!b.BaseOpen()) return false;
  const std::string kod(soval::kKod);
  bool another = false;
  // Only the owner's field is read from the record found.
  if (b.GoSystem() && b.RecordFind(kQzFieldCode, key) && b.RecordReadSome(kod + '\0', true))
    another = StrTrim(b.FieldGet(kod, "")) != card;
  b.BaseClose();
  return another;
}

}  // namespace

// Gives a line its accrual date, withholding date and a third one derived from the second. A leave
// mark decides first, then the income code, and what remains is salary. Gaps in a leave's dates
// are filled and named in the remark, so such documents form rows of their own.
TLineDates QuarterLineDates(TQuarterServices& s, int year, int month, const std::string& mark,
                            const std::string& incomeCode, const std::string& card, const std::string& sheets) {
  TLineDates d;
  const std::string last = DateMonthLastYMD(year, month, "");
  const std::string noPaid = S("\"Дата начисления\"-? "_cp), noTaxed = S("\"Дата удержания\"-? "_cp);
  const std::string kved = mark == S(kMarkOther) ? std::string() : mark;
  const std::size_t under = kved.find('_');
  // The mark is split at its first underscore: "БЛ_123" gives the prefix "БЛ_" and the key "123".
  // A mark without an underscore leaves both empty and goes to the block at the end.
  const std::string prefix = under == std::string::npos ? std::string() : kved.substr(0, under + 1);
  const std::string key = under == std::string::npos ? std::string() : kved.substr(under + 1);
  const bool old = prefix == S("БС_"_cp) || prefix == S("БЛА_"_cp);
  const bool sick = prefix == S("БЛ_"_cp), vacation = prefix == S("ОТ_"_cp);
  if ((old || sick || vacation) && !key.empty()) {
    if (old) {
      d.Remark = S("Больничные (стар.форма) (Код=\""_cp) + key + "\") ";
      // For the old form no module is asked: both dates are the month's last day, and the remark
      // says that both were lacking.
      d.Date1 = last;
      d.Date2 = d.Date1;
      d.Remark += noPaid + noTaxed;
    } else {
      d.Remark = S(sick ? "Больничные (Код=\""_cp : "Отпускные (Код=\""_cp) + key + "\") ";
      std::string paid, taxed;
      // A sheet that belongs to another card is treated like a failed question, since its dates
      // would be those of someone else.
      const bool asked = !(sick && SheetOfAnother(sheets, key, card));
      if (!asked || !(sick ? s.SickDates(key, paid, taxed) : s.VacationDates(key, paid, taxed)))
        paid.clear(), taxed.clear();
      d.Date1 = paid, d.Date2 = taxed;
      const std::string of = S(sick ? " в расчете больничного!"_cp : " в расчете отпускных!"_cp);
      if (d.Date1.empty()) {
        Log(1, S("  Нет \"Даты начисления\""_cp) + of);
        // Date1 must be filled before Date2, which falls back on it. For February 2023 with
        // neither date known both become 20230228; with only the withholding date 20230210 known,
        // Date1 alone is replaced.
        d.Date1 = last;
        d.Remark += noPaid;
      }
      if (d.Date2.empty()) {
        Log(1, S("  Нет \"Даты удержания\""_cp) + of);
        d.Date2 = d.Date1;
        d.Remark += noTaxed;
      }
    }
    d.Date3 = DateMonthLastOfYMD(d.Date2, "");
    d.Remark = StrTrim(d.Remark);
  }
  // The leave block fills at least Date1 and Date2, so only lines without a usable leave mark
  // arrive here.
  if (d.Date1.empty() && d.Date2.empty() && d.Date3.empty()) {
    d.Date1 = last;
    // These two income codes without a mark are taken as leave entered by hand: both dates are the
    // month's end, and so is the third.
    if (incomeCode == "2012" || incomeCode == "2300") {
      d.Remark = S(incomeCode == "2012" ? "Отпускные (Указаны вручную?)"_cp : "Больничные (Указаны вручную?)"_cp);
      d.Date2 = d.Date1;
      d.Date3 = DateMonthLastOfYMD(d.Date2, "");
    } else {
      d.Remark = S("Зарплата"_cp);
      // Each date is one day after the one before: January 2023 gives 20230131, 20230201 and
      // 20230202.
      d.Date2 = DateAddDaysYMD(d.Date1, 1, "");
      d.Date3 = DateAddDaysYMD(d.Date2, 1, "");
    }
  }
  return d;
}

bool QuarterBuild(TQuarterRun& run, TQuarterResult& result) {
  const std::string title = S("Расчет сведений для 6-НДФЛ"_cp);
  Log(0, "   " + title + "...");
  result.Clear();
  if (run.Stage) *run.Stage = S("Создание прогресс-окна"_cp);
  // the window of its own closed on every way out, an unexpected error's too
  struct TOwn {
    // Form is set only for a window created here, so a caller's own window is left alone. Run.Wait
    // is reset before the deletion, or the caller's run would keep a pointer to a dead form.
    TQuarterRun& Run;
    TFormWait* Form = nullptr;
    ~TOwn() {
      if (!Form) return;
      Run.Wait = nullptr;
      Form->Hide();
      delete Form;
    }
  } own{run};
  if (!run.Wait) {
    own.Form = FormWaitCreate<TFormWait>(nullptr);
    if (own.Form) {
      own.Form->Show();
      own.Form->RemarkSet(title + "...");
      // One step per pass: the months of the run and one more for a possible December. Month 3
      // makes 4.
      own.Form->GaugeSet(0, run.Month + 1, 0);
      own.Form->StopShow();
      run.Wait = own.Form;
    }
  }
  TQuarter q(run, result);
  const bool ok = q.Run();
  Log(0, "   " + title + S(" завершен="_cp) + (ok ? S("Успешно"_cp) : S("НЕУДАЧНО"_cp)));
  return ok;
}

}  // namespace soval
