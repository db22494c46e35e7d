/*
 * Carries a sheet's results into the files around it: its lines into the month's totals, its
 * period into the personnel file and its monthly allowance into the employee card. The totals
 * lines are known by a mark built from the year and the sheet key, so update and removal must
 * build it alike. The two commands are toggles steered by the model's written flags, and both
 * disable cancel before they touch a file. The employee card is edited through small helpers that
 * work on one row group of the open record.
 */
#include "modules/Brenik11a/Writes.h"

#include <vector>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/Brenik/Bestor.h"
#include "modules/Brenik/Rewrite.h"
#include "modules/Brenik/SheetLines.h"
#include "modules/Brenik11a/HeadVar.h"
#include "modules/common/formats/Karsen.h"
#include "modules/common/totals/MarkLines.h"
#include "modules/common/totals/Totals.h"
#include "platform/file.h"

namespace brenik {

namespace {

// The lines of a sheet: key suffix, code, name, sum and remark.
struct TLine {
  const char* Suffix;
  std::string TSheetModel::*Code;
  std::string TSheetModel::*Name;
  std::string TSheetModel::*Sum;
  std::string TSheetModel::*Remark;  // null: no ПРМ
};
// The first two rows give their days as the remark, the _SF rows their EditKodF text.
const TLine kLines[] = {
    {"_1", &TSheetModel::EditC_Or, &TSheetModel::EditNch_Or, &TSheetModel::EditSym_Or, &TSheetModel::EditD_Or},
    {"_2", &TSheetModel::EditC_Fss, &TSheetModel::EditNch_Fss, &TSheetModel::EditSym_Fss, &TSheetModel::EditD_Fss},
    {"_6", &TSheetModel::EditKNDFL, &TSheetModel::EditNNDFL, &TSheetModel::EditSNDFL, nullptr},
    {"_7", &TSheetModel::EditKFssNDFL, &TSheetModel::EditNFssNDFL, &TSheetModel::EditSFssNDFL, nullptr},
    {"_SF1", &TSheetModel::EditKF1, &TSheetModel::EditNF1, &TSheetModel::EditSF1, &TSheetModel::EditKodF1},
    {"_SF2", &TSheetModel::EditKF2, &TSheetModel::EditNF2, &TSheetModel::EditSF2, &TSheetModel::EditKodF2},
    {"_SF3", &TSheetModel::EditKF3, &TSheetModel::EditNF3, &TSheetModel::EditSF3, &TSheetModel::EditKodF3},
};

void Say(std::string_view title, std::string_view text) { MsgTextOK(title, text, "Продолжить"_cp); }

// НАЗ of the department in the month's departments file; empty when absent.
std::string DepartmentName(const TBrenikItem& c, const std::string& key) {
  // An empty key returns before the file is opened, so it cannot match a department whose code is
  // blank.
  TQzBase b;
  b.Assign(DepartmentFileOf(c));
  if (key.empty() || !b.Exists() || !b.BaseOpen()) return {};
  std::string name;
  // Record 1 is the header, so the search starts from the record after it; one that cannot be read
  // is passed over.
  for (bool more = b.RecordGo(1) && b.RecordNext(); more; more = b.RecordNext())
    if (b.RecordRead() && StrTrim(b.FieldGet(kQzFieldCode, "")) == key) {
      name = StrTrim(b.FieldGet("НАЗ"_cp, ""));
      break;
    }
  b.BaseClose();
  return name;
}

// The codes of a row group as the tab cursor takes them.
std::string TabCodes(std::span<const std::string_view> codes) {
  // Each code, the last one included, ends in a zero character. The result has to stay a
  // std::string with its length, since a C string would end after the first code.
  std::string out;
  for (std::string_view c : codes) (out += c) += '\0';
  return out;
}

// A row appended field by field: every code of the group the build writes,
// a value not given as one blank.
void RowAdd(TQzBase& b, const karsen::TRowGroup& g, karsen::TCardFields fields,
            const std::vector<std::pair<std::string_view, std::string>>& values) {
  // The older layout drops the last NewerOnly codes, so those must stand at the end of Codes: with
  // 10 codes and NewerOnly 2, the first 8 are written. A value given for a code outside the
  // written range is ignored.
  const std::size_t n = g.Codes.size() - (fields == karsen::TCardFields::Older ? std::size_t(g.NewerOnly) : 0);
  for (std::size_t i = 0; i < n; ++i) {
    std::string v;
    for (const auto& [code, value] : values)
      if (code == g.Codes[i]) v = value;
    b.FieldAdd(g.Codes[i], v);
  }
}

// The first row of the group whose code holds the value, deleted.
void RowDeleteFirst(TQzBase& b, const karsen::TRowGroup& g, std::string_view code, const std::string& value) {
  // Only the cell is trimmed for the comparison, so the caller must pass a value without outer
  // blanks. The cursor is cleared on both ways out, found or not.
  b.TabDefine(TabCodes(g.Codes));
  for (bool row = b.TabBind(); row; row = b.TabBindNext())
    if (StrTrim(b.TabGet(code, "")) == value) {
      b.TabRowDelete();
      break;
    }
  b.TabClear();
}

// The first day of the month after the start's, YYYYMMDD; empty without a start.
std::string AllowanceFirst(const std::string& start) {
  // The month always moves on, even from a first day: 01.03.2015 gives 20150401, and 15.12.2015
  // makes month 13, which becomes 20160101.
  const std::string ymd = DateDMYToYMD(StrTrim(start), "");
  if (ymd.empty()) return {};
  int y = TextToInt(ymd.substr(0, 4)), mo = TextToInt(ymd.substr(4, 2)) + 1;
  if (mo > 12) mo = 1, ++y;
  return DateMonthFirstYMD(y, mo, "");
}

}  // namespace

// Sheet 15 is marked БЛ_15 in 2018 and БС_15 in 2019. Changing the prefix for a year would leave
// the lines already written under the old mark out of reach of SovalRemove.
std::string SheetMark(int year, std::string_view key) { return S(year > 2018 ? "БС_"_cp : "БЛ_"_cp) + S(key); }

bool SovalUpdate(TBrenikItem& c, const TSheetModel& m) {
  TSheetLines s{soval::TotalsMonthFile(c),
                "",
                StrTrim(m.LabelCod),
                StrTrim(m.Kod),
                m.KodOpened,
                m.EditTn,
                m.EditFio,
                m.LabelKodOtd,
                {}};
  // Set after the braces because it needs the trimmed key stored there.
  s.Mark = SheetMark(c.Year, s.Key);
  // A blank sum leaves its line out, while a sum typed as 0 still makes one.
  for (const TLine& line : kLines)
    if (!StrTrim(m.*line.Sum).empty())
      s.Lines.push_back({line.Suffix, m.*line.Code, m.*line.Name, m.*line.Sum, line.Remark != nullptr,
                         line.Remark ? m.*line.Remark : std::string()});
  return SheetLinesUpdate(c.Karsen(), s);
}

void BestorCommand(TBrenikItem& c, TSheetModel& m) {
  // the personnel file is changed at once: a cancel would lose the mode
  m.CancelEnabled = false;
  // The flag and the mode belong together: Store saves the mode only under the flag, and Load
  // derives the flag from it.
  BestorToggle({c.PathData, m.Kod, m.EditSt, m.EditFn, m.ComboBox1}, m.PeriodWritten, m.Kad);
}

bool SovalRemove(TBrenikItem& c, std::string_view key, std::string_view kod) {
  return soval::TotalsMarkRemove(soval::TotalsMonthFile(c), SheetMark(c.Year, StrTrim(key)), StrTrim(kod));
}

// Adds the allowance to the employee card as one accrual row and one parameter row, or takes both
// out again if the flag says they are there.
void CardCommand(TBrenikItem& c, TSheetModel& m) {
  using namespace karsen;
  m.CancelEnabled = false;
  TDatabaseIni local;
  // The caller's settings are used when present; otherwise a local object reads Init.QzB from the
  // data folder.
  TDatabaseIni& ini = c.Ini ? *c.Ini : local;
  if (!c.Ini) ini.SetFileName(c.PathData + "Init.QzB");
  ini.LoadExisting();  // the main program owns the file: a missing one is not made here
  const std::string fr = ini.Text("ЕжФР"_cp), fk = ini.Text("ЕжФК"_cp), prk = ini.Text("ЕжПРК"_cp),
                    pro = ini.Text("ЕжПРО"_cp), prn = ini.Text("ЕжПРН"_cp);
  // Every check runs and shows its own message, so the user sees all the gaps in one go. The
  // result is consulted only for adding, after the removal branch has returned.
  bool pass = true;
  auto check = [&](bool missing, std::string_view text) {
    if (!missing) return;
    Say("Ошибка записи!"_cp, text);
    pass = false;
  };
  const std::string_view noFormula = "Отсутствует формула, для расчета!\rУкажите в настройках"_cp;
  const std::string_view noParameter =
      "Отсутствует параметр,\rгде хранится сумма ежемесячного пособия!\rУкажите в настройках"_cp;
  const std::string_view noAccrual = "Отсутствует начисление,\rежемесячного пособия!"_cp;
  check(fk.empty(), noFormula);
  check(fr.empty(), noFormula);
  check(pro.empty(), noParameter);
  check(prk.empty(), noParameter);
  check(prn.empty(), noParameter);
  check(StrTrim(m.EditC_Fss).empty(), noAccrual);
  check(StrTrim(m.EditNch_Fss).empty(), noAccrual);
  check(StrTrim(m.EditSt).empty(), "Отсутствует Дата начала предоставления,\rежемесячного пособия!"_cp);
  check(StrTrim(m.EditFn).empty(), "Отсутствует Дата конца предоставления,\rежемесячного пособия!"_cp);
  check(StrTrim(m.EditPocob).empty(), "Отсутствует Сумма ежемесячного пособия!"_cp);
  check(StrTrim(m.Kod).empty(), "Отсутствует Кому назначается пособие!"_cp);
  // 2015 still takes the older layout, 2016 the newer one.
  const TCardFields fields = c.Year > 2015 ? TCardFields::Newer : TCardFields::Older;
  const TRowGroup& accruals = kGroups[kAccruals];
  const TRowGroup& parameters = kGroups[kParameters];
  const std::string kod = StrTrim(m.Kod), accrual = StrTrim(m.EditC_Fss);
  bool any = false, posted = true;
  if (m.AllowanceWritten) {
    m.AllowanceWritten = false;
    // The rows are found by the accrual code and the parameter code as they stand now in the sheet
    // and the settings, not as they were when added.
    RecordsRewrite(CardFileOf(c), kod, any, posted, [&](TQzBase& b) {
      RowDeleteFirst(b, accruals, "ПНН"_cp, accrual);
      RowDeleteFirst(b, parameters, "ДПК"_cp, prk);
      return true;
    });
    return;
  }
  if (!pass) return;
  m.AllowanceWritten = true;
  const std::string otd = StrTrim(m.LabelKodOtd);
  std::string department = DepartmentName(c, otd);
  const std::string first = AllowanceFirst(m.EditSt), last = DateDMYToYMD(StrTrim(m.EditFn), "");
  RecordsRewrite(CardFileOf(c), kod, any, posted, [&](TQzBase& b) {
    // the card's own department name wins, as its first accrual row gives it
    b.TabDefine(TabCodes(accruals.Codes));
    // The name is replaced even when that row holds a blank one; the name from the departments
    // file serves only a card without accrual rows.
    if (b.TabBind()) department = StrTrim(b.TabGet("ОПН"_cp, ""));
    b.TabClear();
    // The period goes in as YYYYMMDD, from the month after the sheet's start to the sheet's end
    // date itself.
    RowAdd(b, accruals, fields,
           {{"ПНН"_cp, m.EditC_Fss},
            {"ПНЗ"_cp, m.EditNch_Fss},
            {"НТР"_cp, fr},
            {"НТК"_cp, fk},
            {"ОПН"_cp, department},
            {"ОПНК"_cp, m.LabelKodOtd},
            {"ФРНЧ"_cp, first},
            {"ФРКЦ"_cp, last}});
    RowAdd(b, parameters, fields, {{"ДПК"_cp, prk}, {"КДП"_cp, pro}, {"ДПП"_cp, prn}, {"СДП"_cp, m.EditPocob}});
    return true;
  });
}

}  // namespace brenik
