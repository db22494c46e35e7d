/*
 * Holds the logic behind six row editing dialogs without any widgets. RowSistersOf gathers the
 * modules a row may pick from, and a row model keeps its own copy of that set. From there a row
 * goes in through ValuesSet as a list of strings, is changed by typing or by picks, is tested by
 * the model's Check where it has one, and leaves through ValuesGet in the same positions. Picks
 * work on a copy of the current code, so a cancelled choice leaves the row as it was. The layout
 * in Fields decides how many values the tax deduction and parameter rows write back.
 */
#include "modules/Karsen/RowModels.h"

#include "library/base/QzDate.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/modules/bindings/DllNolve08a.h"
#include "library/modules/bindings/DllNubra08a.h"
#include "library/modules/bindings/DllParvis08a.h"
#include "library/modules/bindings/DllQzBs10a.h"
#include "library/modules/bindings/DllTable.h"
#include "library/modules/bindings/DllTessar16a.h"
#include "library/modules/bindings/DllWislo08a.h"
#include "modules/Karsen/Karsen.h"
#include "modules/common/QzSisters.h"
#include "platform/codepage.h"

namespace karsen {

namespace {

// Positions past the end read as empty, so a shorter row, such as one from the older layout, loads
// without a length test in each ValuesSet.
std::string At(const std::vector<std::string>& v, std::size_t i) { return i < v.size() ? v[i] : std::string(); }
bool Empty(std::string_view t) { return StrTrim(t).empty(); }

void NotFilled() { MsgTextOK("Ошибка заполнения карточки"_cp, "Не все поля заполнены !"_cp, "OK"); }

// A module bound for the one pick, set up as the card module's own sister.
template <class TDll, class Choose>
bool PickOnce(const TRowSisters& s, const char* up, const std::string& data, Choose choose) {
  // The clone is tested first because the call dereferences it; without one the pick just reports
  // false.
  return s.Clone && QzPickOnce<TDll>(*s.Clone, s.Module, QzCandidatesProgram(up), data, choose);
}

// A code of the code book, then its name.
bool CodeBookPick(TTessarBook* book, std::string& code, std::string& name) {
  if (!book) return false;
  // The chooser gets a copy holding the current code, and the row's own code is replaced only
  // after it returns true.
  std::string chosen = code;
  if (!QzGuardedCall(*book, [&] { return book->ExecuteNU(chosen); })) return false;
  QzGuardedCall(*book, [&] {
    code = chosen;
    name = book->FindNameOfNU(chosen, "");
    return true;
  });
  return true;
}

// A key of a card module (types, departments), then its name.
template <class TDll>
bool CardPick(TDll* d, std::string& key, std::string& name) {
  if (!d) return false;
  std::string chosen = key;
  if (!QzGuardedCall(*d, [&] { return d->ExecuteCard(chosen); })) return false;
  key = chosen;
  QzGuardedCall(*d, [&] {
    std::string text;
    // A key without a name clears the old text, so the name of the previous key never stays beside
    // the new one.
    name = d->FindNameOfCard(chosen, text) ? text : std::string();
    return true;
  });
  return true;
}

// The social deductions are "Ц": without it the chooser would never offer one.
constexpr std::string_view kDedKinds = "СИФЦ"_cp;
constexpr std::string_view kIncomeTaxes = "ДПВ"_cp;
constexpr std::string_view kDedTaxes = "П"_cp;

// Shared by the deduction picks of the tax deduction row and the previous employer row, which
// differ in caption only. The code is written only when the chooser returns true.
bool DedCodePick(const TRowSisters& s, std::string_view caption, const std::string& taxes, const std::string& kinds,
                 std::string& code) {
  if (!s.TaxCodes) return false;
  TDllQzBs10a& d = *s.TaxCodes;
  return QzGuardedCall(d, [&] {
    std::string chosen = code;
    if (!d.NDFLDedExecuteKod(S(caption), TaxPeriod(s), taxes, kinds, chosen)) return false;
    code = chosen;
    return true;
  });
}

}  // namespace

// The result holds plain pointers into the item and its sister set, so it must not be used after
// the item is gone. A null item still gives a usable value: the layout is set and the pointers are
// null, which the picks test for.
TRowSisters RowSistersOf(TKarsenItem* item, TCardFields fields) {
  TRowSisters s;
  s.Fields = fields;
  if (!item) return s;
  s.Clone = item;
  s.Module = item->Module;
  if (TQzSisterSet* set = item->Sisters.get()) {
    // The two layouts use different code book classes; both are cast to their common base so that
    // CodeBookPick need not know which one it has.
    s.Codes = fields == TCardFields::Newer ? static_cast<TTessarBook*>(set->As<TDllTessar16a>())
                                           : static_cast<TTessarBook*>(set->As<TDllTessar10a>());
    s.Types = set->As<TDllNolve08a>();
    s.Departments = set->As<TDllParvis08a>();
    s.TaxCodes = set->As<TDllQzBs10a>();
    s.Parameters = set->As<TDllWislo08a>();
  }
  return s;
}

// Pads the year to four digits so that the period always has the year first: 2015 gives
// "20150101", and no clone gives "00000101".
std::string TaxPeriod(const TRowSisters& s) {
  const int year = s.Clone ? s.Clone->Year : 0;
  std::string y = std::to_string(year);
  while (y.size() < 4) y.insert(y.begin(), '0');
  return y + "0101";
}

// ---- Accruals, deductions, debit and credit ----

TPermanentRow::TPermanentRow(TKind kind, const TRowSisters& sisters, std::string cardKey)
    : Kind(kind), Sisters(sisters), CardKey(std::move(cardKey)) {}

void TPermanentRow::ValuesSet(const std::vector<std::string>& v) {
  Code = At(v, 0);
  Name = At(v, 1);
  // Accounts rows use positions 2 and 3 for debit and credit, where the other kinds keep the type
  // name and key, so they must return before the common reading starts.
  if (Kind == Accounts) {
    Debit = At(v, 2);
    Credit = At(v, 3);
    return;
  }
  TypeName = At(v, 2);
  TypeKey = At(v, 3);
  DeptName = At(v, 4);
  DeptKey = At(v, 5);
  Extra = At(v, 6);
  // Only an exact "1" stays "1". Anything else loads as "0", including the "-1" that FlagOfBox
  // gives for unknown text.
  Flag = At(v, 7) == "1" ? "1" : "0";
  Start = At(v, 8);
  End = At(v, 9);
  if (Kind == Accrual) Tariff = At(v, 10);
}

std::vector<std::string> TPermanentRow::ValuesGet() const {
  if (Kind == Accounts) return {Code, Name, Debit, Credit};
  // The order must match the positions read in ValuesSet; the tariff goes last because only
  // accruals have it, at position 10.
  std::vector<std::string> v = {Code, Name, TypeName, TypeKey, DeptName, DeptKey, Extra, Flag, Start, End};
  if (Kind == Accrual) v.push_back(Tariff);
  return v;
}

bool TPermanentRow::CodePick() { return CodeBookPick(Sisters.Codes, Code, Name); }
bool TPermanentRow::TypePick() { return CardPick(Sisters.Types, TypeKey, TypeName); }
bool TPermanentRow::DepartmentPick() { return CardPick(Sisters.Departments, DeptKey, DeptName); }

bool TPermanentRow::ExtraPick() {
  // The copy keeps Extra unchanged unless the pick succeeds. The clone is tested here as well as
  // in PickOnce because its data folder is read while the arguments are built.
  std::string code = Extra;
  if (!Sisters.Clone || !PickOnce<TDllNubra08a>(Sisters, "", Sisters.Clone->PathData,
                                                [&](TDllNubra08a& d) { return d.ExecuteNubra(code); }))
    return false;
  Extra = code;
  return true;
}

bool TPermanentRow::TariffPick() {
  std::string code = Tariff;
  if (!Sisters.Clone || !PickOnce<TDllMirel16a>(Sisters, "..\\Tiral10\\", Sisters.Clone->PathSystem,
                                                [&](TDllMirel16a& d) { return d.ExecuteTarlo(code); }))
    return false;
  Tariff = code;
  return true;
}

bool TPermanentRow::Calculate() {
  if (!Sisters.Types) return false;
  TDllNolve08a& d = *Sisters.Types;
  std::string text;
  // Only the type key and card key are passed, so other values typed into the row have no effect
  // on the result shown.
  if (!QzGuardedCall(d, [&] { return d.Calculate_K_KKarsen(TypeKey, CardKey, text); })) return false;
  MsgTextOK("", text, "");
  return true;
}

bool TPermanentRow::Check(TRowFocus& focus) {
  focus = TRowFocus::None;
  // The extra sum, flag, dates and tariff are not required. For accounts all four values are.
  const bool filled = Kind == Accounts ? !Empty(Code) && !Empty(Name) && !Empty(Debit) && !Empty(Credit)
                                       : !Empty(Code) && !Empty(Name) && !Empty(TypeName) && !Empty(DeptName);
  if (!filled) {
    NotFilled();
    return false;
  }
  if (Kind == Accounts) return true;
  Start = StrTrim(Start);
  End = StrTrim(End);
  // Start is tested before End and the first bad date ends the check, so one message appears and
  // the focus matches it. An empty date is accepted; a date counts as bad when its conversion
  // returns an empty string.
  for (auto [date, where] : {std::pair{&Start, TRowFocus::Start}, std::pair{&End, TRowFocus::End}}) {
    if (date->empty() || !DateDMYToYMD(*date, "").empty()) continue;
    MsgTextOK("Внимание!"_cp, "\rНеверно указана дата!\r\rИсправьте или удалите значение.\r"_cp, "Вернуться"_cp);
    focus = where;
    return false;
  }
  return true;
}

// The item index or the matching text is enough, so a typed answer counts even when no item is
// selected. Index 0 gives "0", index 1 gives "1", and index -1 with other text gives "-1".
std::string FlagOfBox(int index, const std::string& text) {
  if (index == 0 || text == kFlagYes) return "0";
  if (index == 1 || text == kFlagNo) return "1";
  return "-1";
}

// ---- Income-tax deduction ----

void TTaxDeductionRow::ValuesSet(const std::vector<std::string>& v) {
  Name = At(v, 0);
  Code = At(v, 1);
  Sum = At(v, 2);
  // Any text that is not blank becomes "1", even "0"; only a blank value means the flag is not
  // set.
  NotCounted = StrTrim(At(v, 3)).empty() ? "" : "1";
}

std::vector<std::string> TTaxDeductionRow::ValuesGet() const {
  std::vector<std::string> v = {Name, Code, Sum};
  if (Sisters.Fields == TCardFields::Newer) v.push_back(NotCounted);
  return v;
}

bool TTaxDeductionRow::CodePick() {
  std::string code = Code;
  // Success here also means that TaxCodes is not null, which the dereference below relies on.
  if (!DedCodePick(Sisters, "Вычеты (ФНС)..."_cp, S(kDedTaxes), S(kDedKinds), code)) return false;
  TDllQzBs10a& d = *Sisters.TaxCodes;
  QzGuardedCall(d, [&] {
    // The name is found in two steps: the period and code give the entry's key in the deduction
    // book, then the key gives the name.
    const std::string book = d.FileNDFLDedGet();
    std::string key;
    d.FindKOfPeriodKod(book, TaxPeriod(Sisters), code, "", key);
    Code = code;
    Name = d.FindNameOf(book, key, "");
    return true;
  });
  return true;
}

bool TTaxDeductionRow::Check() {
  // The sum is compared in its two-decimal form, so "0" and "0.00" are both refused. Sum is
  // rewritten only on success, so a failed check leaves the typed text alone.
  const std::string sum = NumToText2(TextToNum(StrTrim(Sum)));
  if (Empty(Name) || Empty(Code) || sum == "0.00") {
    NotFilled();
    return false;
  }
  Sum = sum;
  return true;
}

// ---- Card parameter ----

void TParameterRow::ValuesSet(const std::vector<std::string>& v) {
  Key = At(v, 0);
  Name = At(v, 1);
  Code = At(v, 2);
  Value = At(v, 3);
  Type = At(v, 4);
  Bank = At(v, 5);
  Bic = At(v, 6);
}

std::vector<std::string> TParameterRow::ValuesGet() const {
  // ValuesSet reads all seven values in either layout, but the older one gets only the first four
  // back.
  if (!Newer()) return {Key, Name, Code, Value};
  return {Key, Name, Code, Value, Type, Bank, Bic};
}

bool TParameterRow::Pick() {
  if (!Sisters.Parameters) return false;
  TDllWislo08a& d = *Sisters.Parameters;
  std::string chosen = Key;
  if (!QzGuardedCall(d, [&] { return d.ExecuteCard(chosen); })) return false;
  Key = chosen;
  QzGuardedCall(d, [&] {
    Code = d.FindParamOfCard(chosen, "");
    Name = d.FindNameOfCard(chosen, "");
    // The type decides IsBank, so a new pick can turn the bank tests in Check on or off. Value,
    // Bank and Bic keep what they held.
    if (Newer()) Type = d.FindTypeOfCard(chosen, "");
    return true;
  });
  return true;
}

bool TParameterRow::Check(TRowFocus& focus) {
  focus = TRowFocus::None;
  if (Empty(Code) || Empty(Name) || Empty(Value)) {
    NotFilled();
    return false;
  }
  if (!IsBank()) return true;
  const std::string_view title = "Ошибка!"_cp, back = "Вернуться"_cp;
  // These tests don't return early, so each failure shows its own message and a later one takes
  // over the focus. An account of 19 characters with a good BIC and a blank bank name gives two
  // messages and ends on BankName.
  if (StrTrim(Value).size() != 20) {
    MsgTextOK(title, "\rСчет должен содержать\r\rне менее и не более 20 знаков!\r"_cp, back);
    focus = TRowFocus::Value;
  }
  if (StrTrim(Bic).size() != 9) {
    MsgTextOK(title, "\rБИК должен содержать\r\rне менее и не более 9 знаков!\r"_cp, back);
    focus = TRowFocus::Bic;
  }
  if (Empty(Bank)) {
    MsgTextOK(title, "\rНаименование банка\r\rдолжно быть не пустое!\r"_cp, back);
    focus = TRowFocus::BankName;
  }
  return focus == TRowFocus::None;
}

// ---- Previous employer ----

void TIncomeRow::ValuesSet(const std::vector<std::string>& v) {
  IncomeCode = StrTrim(At(v, 0));
  IncomeSum = StrTrim(At(v, 1));
  DiscountCode = StrTrim(At(v, 2));
  DiscountSum = StrTrim(At(v, 3));
  // The row stores one percent but each kind has its own edit, so all three start with the same
  // value and the one for the chosen kind is written back.
  Percent.fill(StrTrim(At(v, 4)));
  TaxSum = StrTrim(At(v, 5));
  DedCode = StrTrim(At(v, 6));
  DedSum = StrTrim(At(v, 7));
  // The percent is tested last because income and deduction rows may carry one too. A row with
  // only "13" and "-123" in positions 4 and 5 is Tax; with a deduction code added it becomes
  // Deduction.
  Kind = !IncomeCode.empty() ? Income : !DedCode.empty() ? Deduction : !Percent[0].empty() ? Tax : None;
}

std::vector<std::string> TIncomeRow::ValuesGet() const {
  // Starts with eight empty values and fills only those of the current kind. Values typed for
  // another kind stay in the model but are not returned, and None gives eight empty strings.
  std::vector<std::string> v(8);
  auto t = [](const std::string& x) { return StrTrim(x); };
  switch (Kind) {
    case Income:
      v[0] = t(IncomeCode), v[1] = t(IncomeSum), v[2] = t(DiscountCode), v[3] = t(DiscountSum);
      // The kind's number is the index into Percent, so the enum order and the array must stay in
      // step; None is -1 and must not be used as an index.
      v[4] = t(Percent[Income]);
      break;
    case Deduction: v[6] = t(DedCode), v[7] = t(DedSum), v[4] = t(Percent[Deduction]); break;
    case Tax: v[4] = t(Percent[Tax]), v[5] = t(TaxSum); break;
    case None: break;
  }
  return v;
}

std::vector<std::string> TIncomeRow::Guidance(TKind kind) {
  switch (kind) {
    case Income:
      return {
          S("  Доходы, полученные на предыдущих местах работы, влияют на предоставление стандартных вычетов (в частности, вычетов на детей) при выполнении расчета зарплаты. Поэтому их указание ОБЯЗАТЕЛЬНО!"_cp),
          S("  Кроме того, по некоторым доходам предоставляются вычеты (скидки), уменьшающие налогооблагаемую величину доходов, причем эти скидки ограничены по сумме. Если такие доходы+скидки предоставлялись на предыдущих местах работы, их тоже НУЖНО указать, чтобы при расчете зарплаты скидки были предоставлены корректно (без превышения ограничения)."_cp)};
    case Deduction:
      return {S(
          "  Вычеты, предоставленные на предыдущем месте работы можно не указывать. При расчете зарплаты предоставляются только указанные во вкладке \"Вычеты НДФЛ\"."_cp)};
    case Tax:
      return {
          S("  Налог (ставка и сумма) указываются только в том случае, если требуется учесть переплату по налогу или доудержаеть его."_cp),
          S("  Чтобы была учтена переплата, нужно указать положительную сумму налога (например, \"123\")."_cp),
          S("  Чтобы налог был доудержан, сумму недоудержанного налога нужно указать со знаком минус (например, \"-123\")."_cp),
          S("  Если долг/переплату по налогу предыдущего места работы учитывать не требуется, то запись такого типа НЕ НУЖНА!"_cp)};
    case None: break;
  }
  // Reached for None, when no kind has been chosen yet.
  return {S("Укажите тип информации!"_cp)};
}

bool TIncomeRow::IncomePick() {
  if (!Sisters.TaxCodes) return false;
  TDllQzBs10a& d = *Sisters.TaxCodes;
  return QzGuardedCall(d, [&] {
    std::string chosen = IncomeCode;
    if (!d.NDFLProExecuteKod(S("Доходы (ФНС)..."_cp), TaxPeriod(Sisters), S(kIncomeTaxes), chosen)) return false;
    IncomeCode = chosen;
    return true;
  });
}

bool TIncomeRow::DeductionPick() {
  return DedCodePick(Sisters, "Вычеты (стандартные, имущественные, социальные)..."_cp, S(kDedTaxes), S(kDedKinds),
                     DedCode);
}

bool TIncomeRow::DiscountPick() {
  bool chosen = false;
  if (Sisters.TaxCodes) {
    TDllQzBs10a& d = *Sisters.TaxCodes;
    chosen = QzGuardedCall(d, [&] {
      const std::string period = TaxPeriod(Sisters);
      // The chooser is narrowed by the income code: its entry for the period supplies both the
      // taxes and the kinds of deduction offered. IncomeCode should therefore be set before this
      // pick.
      const std::string taxes = d.FindTaxOfPeriodKod(IncomeCode, period, S(kIncomeTaxes));
      const std::string kinds = d.FindRedOfPeriodKod(IncomeCode, period, "");
      std::string code = DiscountCode;
      if (!d.NDFLDedExecuteKod(S("Вычеты..."_cp), period, taxes, kinds, code)) return false;
      DiscountCode = code;
      return true;
    });
  }
  // Runs after a cancelled pick or with no module too, so a code already in the row unlocks its
  // sum. The flag is only ever set here, not cleared, and the return value still tells whether a
  // code was chosen.
  if (!StrTrim(DiscountCode).empty()) DiscountEditable = true;
  return chosen;
}

}  // namespace karsen
