/*
 * Holds the report's data and carries out the user's actions, apart from the window. The fields
 * live as texts in Values under their record codes, beside the signatory's edits, the persons and
 * the section 5 lines; modified_ notes a change for CloseQuery. Open fills them from the firm's
 * card, then the stored record, then the host's values, and Close hands the period and date back
 * and saves. RecordToForm and FormToRecord translate between the form and the record as Ini's
 * events. The editors and the chooser are functions set from outside; while one is empty, its
 * action leaves the lists alone.
 */
#include "modules/Pelkor18a/PelkorModel.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "library/base/QzAsk.h"
#include "library/base/QzDate.h"
#include "library/base/QzINN.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzInfo.h"
#include "library/records/QzBase.h"
#include "modules/Pelkor18a/PelkorCheck.h"
#include "modules/common/QzCombo.h"
#include "modules/common/reports/ReportEdits.h"
#include "modules/common/reports/ReportRecord.h"
#include "platform/codepage.h"
#include "platform/system.h"

// Joins each record code to the control that shows it. The order matters: FormToRecord writes the
// fields in this sequence and puts the persons' rows right after R2TipForm.
const std::array<TPelkorField, 35> kPelkorFields = {{
    {"NumPFR", "EditNumPFR"},   {"PFR", "EditPFR"},           {"Type", "ComboBoxType"},
    {"NameK", "EditNameK"},     {"INN", "EditINN"},           {"KPP", "EditKPP"},
    {"Year", "EditYear"},       {"Period", "ComboBoxPeriod"}, {"TipForm", "ComboBoxTipForm"},
    {"Date", "EditDate"},       {"Time", "EditTime"},         {"GUID", "EditGUID"},
    {"СТЖД"_cp, "EditStg"},     {"ИСХД"_cp, "EditIsh"},       {"КОРД"_cp, "EditKorr"},
    {"ДКУ"_cp, "EditDoc"},      {"ДКУК"_cp, "EditDocKol"},    {"НСТХ"_cp, "EditSthB"},
    {"ПСТХ"_cp, "EditSthN"},    {"УСТХ"_cp, "EditSthU"},      {"КСТХ"_cp, "EditSthE"},
    {"ННАК"_cp, "EditStNk"},    {"ПНАК"_cp, "EditNNk"},       {"УНАК"_cp, "EditUpNk"},
    {"КНАК"_cp, "EditKNk"},     {"НТРФ"_cp, "EditStTr"},      {"ПТРФ"_cp, "EditNTr"},
    {"УТРФ"_cp, "EditUpTr"},    {"КТРФ"_cp, "EditKTr"},       {"ВСТХ"_cp, "EditSthAll"},
    {"ВНАК"_cp, "EditNkAll"},   {"ВТРФ"_cp, "EditTrAll"},     {"R2TipForm", "ComboBoxR2TipForm"},
    {"ODV1R5M", "EditODV1R5M"}, {"ODV1R5F", "EditODV1R5F"},
}};

// The place here is the index into TPelkorPerson: 0 to 2 the name parts, 3 the СНИЛС, 4 the text
// of the periods. Rows are copied by position, so the two must change together.
const std::array<std::string_view, 5> kPersonCodes = {"R2_И0"_cp, "R2_И1"_cp, "R2_И2"_cp, "R2_СНИЛС"_cp, "R2_qColvi"};
const std::array<std::string_view, 8> kRazd5Codes = {"ODV1R5_N",     "ODV1R5_НО"_cp, "ODV1R5_НП"_cp, "ODV1R5_УМ"_cp,
                                                     "ODV1R5_УФ"_cp, "ODV1R5_ХТ"_cp, "ODV1R5_НД"_cp, "ODV1R5_q89"};

namespace {

// The fields section 3 and 4 and the section 5 totals: emptied by a clear.
bool KeptByClear(std::string_view code) {
  // RecordToForm reads these codes by itself, with their own fallbacks; a code not listed is
  // emptied when the record lacks it.
  for (std::string_view c : {"NumPFR", "PFR", "Type", "NameK", "INN", "KPP", "Year", "Period", "TipForm", "Date",
                             "Time", "GUID", "R2TipForm"})
    if (c == code) return true;
  return false;
}

std::string Year4(const std::string& text) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", std::atoi(text.c_str()) % 10000);
  return buf;
}

std::string NowHMS() {
  const plat::DateTime t = plat::Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

// An unknown value agrees with any other, which lets PersonsTextLoad join a half-filled row with
// its fuller twin.
bool SameOrEmpty(const std::string& a, const std::string& b) { return a.empty() || b.empty() || a == b; }

constexpr std::string_view kImportHelp =
    "\rДоступны для импорта только сведения о\rзастрахованных лицах, у которых:\r- корректно указан СНИЛС;\r"_cp
    "- имеется запись о стаже в отчетном периоде.\r\rЕсли требуется выбрать иного сотрудника,\r"_cp
    "например без записей о стаже,\rто нужно выделить строку с этим сотрудником\rи нажать кнопку \"Разрешить\".\r"_cp;

constexpr std::string_view kImportDone =
    "\rВНИМАНИЕ!\r\rЕсли даты стажа, импортированные из БД программы \"Драмин\",\r"_cp
    "оказались вне границ отчетного периода, то исправлять НЕ ТРЕБУЕТСЯ!\r"_cp
    "При выгрузке в XML-файл или при печати документа, такие\rдаты стажа будут преобразованы автоматически.\r"_cp
    "Например стаж 12.07.2015 - 02.01.2019 для отчета за 2018 год\rстанет 01.01.2018 - 31.12.2018.\r\r"_cp
    "Если сотрудник не уволен 31 декабря, то стаж должен быть указан\r"_cp
    "открытым, то есть конечная дата периода стажа должна быть пустой.\r"_cp
    "Даже при условии, что 31 декабря закончился один период стажа,\rа 01 января начался другой.\r"_cp
    "Например, отчет за 2018 год, сотрудник закрыл больничный 31.12.2018,\rк работе приступил 01.01.2019. \r"_cp
    "В этом случае в Драмине указываются два периода стажа:\r\"... - 31.12.2018 ВРНЕТРУД\" и \"01.01.2019 - ...\".\r"_cp
    "После импорта в сведениях будут отображен только один стаж:\r"_cp
    "\"... - 31.12.2018 ВРНЕТРУД\" (второй относится к 2018 году).\r"_cp
    "Для такого сотрудника конец периода стажа нужно убрать,\rт.е. открыть стаж, чтобы он не считался уволенным.\r\r"_cp
    "Если конечной дате записи стажа указано 31 декабря, то\rв печатной форме и в XML-файле будет указана дата\r"_cp
    "увольнения 31 декабря отчетного года.\r"_cp;

}  // namespace

// The lists are static, so the returned reference stays good. A control without a list gets the
// empty one, and ComboSet then stores an empty text.
const std::vector<std::string>& PelkorComboItems(std::string_view control) {
  static const std::vector<std::string> type = {S("1 - Юридическое лицо"_cp), S("2 - Физическое лицо"_cp)};
  static const std::vector<std::string> period = {S("0 - год"_cp)};
  static const std::vector<std::string> tipForm = {S("0 - Исходная"_cp)};
  static const std::vector<std::string> r2 = {S("0 - исходная"_cp), S("1 - дополняющая"_cp),
                                              S("2 - назначение пенсии"_cp)};
  static const std::vector<std::string> none;
  if (control == "ComboBoxType") return type;
  if (control == "ComboBoxPeriod") return period;
  if (control == "ComboBoxTipForm") return tipForm;
  if (control == "ComboBoxR2TipForm") return r2;
  return none;
}

// Takes the first two dash-separated parts of the number, each cut to its last three characters or
// filled with zeros on the left: "87-1-5" gives "087" and "001", so "087001". Without a dash the
// second half is "000", and an empty number gives "000000", so the result is six characters in
// each case.
std::string PelkorPfrOf(std::string_view numPfr) {
  auto three = [](std::string_view s) {
    std::string t(s);
    if (t.size() < 3) return std::string(3 - t.size(), '0') + t;
    return t.substr(t.size() - 3);
  };
  const std::size_t a = numPfr.find('-');
  const std::string_view first = numPfr.substr(0, a);
  std::string_view second;
  if (a != std::string_view::npos) {
    const std::string_view rest = numPfr.substr(a + 1);
    second = rest.substr(0, rest.find('-'));
  }
  return three(first) + three(second);
}

// Adds the persons of a text, one per line, joining those already known. Matches are sought in the
// growing list, so a repeat inside the text is caught too. Sorting is left to the caller.
void PersonsTextLoad(std::vector<TPelkorPerson>& persons, const std::vector<std::string>& lines,
                     const std::function<void(const std::string&)>& log) {
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    TPelkorPerson p;
    const std::vector<std::string> fields = LedRows(line);
    for (std::size_t i = 0; i < p.size() && i < fields.size(); ++i) p[i] = StrTrim(fields[i]);
    std::string said = "  \"" + p[3] + "\" (" + p[4] + ") \"" + p[0] + " " + p[1] + " " + p[2] + "\"";
    auto match = std::find_if(persons.begin(), persons.end(), [&](const TPelkorPerson& q) {
      // The name parts must be equal, while the СНИЛС and the periods may be missing on one side.
      // Two people of one name with different numbers therefore stay two rows.
      return q[0] == p[0] && q[1] == p[1] && q[2] == p[2] && SameOrEmpty(q[3], p[3]) && SameOrEmpty(q[4], p[4]);
    });
    if (match != persons.end()) {
      // A known value is kept; the new row fills gaps alone.
      if ((*match)[3].empty()) (*match)[3] = p[3];
      if ((*match)[4].empty()) (*match)[4] = p[4];
      said += " повтор"_cp;
    } else {
      persons.push_back(p);
    }
    if (log) log(said);
  }
}

// ---------------------------------------------------------------- the model

TPelkorModel::TPelkorModel(THeadVar& var) : Var(var), busy_(var.FileFirmQzB) {
  Values["Type"] = "1";
  Ini.SetFileName(Var.FileMain);
  Ini.Name = S("Основные"_cp);
  Ini.OnHeaderDescribe = [](TQzIni&, TQzBase& base) {
    base.FieldSet("Ф_*"_cp, "Информация об отправителе"_cp);
    base.FieldSet("Д_*"_cp, "Документ"_cp);
  };
  // A clear is the reading of an empty record, so the fallbacks of RecordToForm decide what stays:
  // the title fields do, while the sections and lists are emptied. The handlers hold this, so the
  // model must stay at its address.
  Ini.OnClear = [this](TQzIni&) {
    TQzBFieldList empty;
    RecordToForm(empty);
  };
  Ini.OnReadFields = [this](TQzIni&, TQzBase& base) { RecordToForm(base); };
  Ini.OnWriteFields = [this](TQzIni&, TQzBase& base) { FormToRecord(base); };
  Notice = [](const std::string& text) { InfoShowTextEx("Внимание!"_cp, "Продолжить"_cp, 500, 460, "", text); };
  DocumentCheck = [this] { return PelkorDocumentCheck(*this); };
  TextList = [](const std::string& title, const std::string& first, const std::string& second,
                const std::vector<std::string>& lines) {
    plat::StringList list;
    for (const std::string& l : lines) list.Add(l);
    // With one button there is nothing to choose, and the answer is the one that stands for
    // returning.
    if (second.empty()) {
      InfoShowListEx(title, first, 500, 460, "", list);
      return kQzAskOK;
    }
    return InfoAskListEx(title, first, second, 500, 460, "", list);
  };
}

// Makes an empty entry for an unknown code, so the reference can be written through; Get is the
// reading twin that leaves Values alone.
std::string& TPelkorModel::Value(std::string_view code) {
  auto it = Values.find(code);
  if (it == Values.end()) it = Values.emplace(std::string(code), std::string()).first;
  return it->second;
}

std::string TPelkorModel::Get(std::string_view code) const {
  auto it = Values.find(code);
  return it == Values.end() ? std::string() : it->second;
}

// Stores the code if the control's list has an item for it, else an empty text: Period takes "0"
// but not "1". The document check then stops on the empty field.
void TPelkorModel::ComboSet(std::string_view code, std::string_view itemCode) {
  const char* control = "";
  for (const TPelkorField& f : kPelkorFields)
    if (f.Code == code) control = f.Control;
  const std::vector<std::string>& items = PelkorComboItems(control);
  Value(code) = ComboIndexOfCode(std::span<const std::string>(items), itemCode) >= 0 ? std::string(itemCode) : "";
}

void TPelkorModel::UserEdit(std::string_view code, const std::string& text) {
  // A control that repeats the stored text does not count as an edit.
  if (Get(code) == text) return;
  Value(code) = text;
  modified_ = true;
  if (code == "INN") EditINNChange();
  if (code == "KPP") EditKPPChange();
  if (code == "Date") EditDateChange();
  if (code == "Type") ComboBoxTypeChange();
}

// ---------------------------------------------------------------- handlers

void TPelkorModel::EditYearExit() {
  // Keeps the leading digits, drops their zeros, pads to four and takes the last four: "18" gives
  // "0018", "012018" gives "2018", and an edit with no digits gives "0000".
  const std::string t = Get("Year");
  std::size_t n = 0;
  while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
  std::string y = t.substr(0, n);
  y.erase(0, std::min(y.find_first_not_of('0'), y.size()));
  if (y.size() < 4) y = std::string(4 - y.size(), '0') + y;
  Value("Year") = y.substr(y.size() - 4);
}

void TPelkorModel::EditPFRExit() {
  // Cuts at the first character that is not a digit, so "087-123" becomes "087".
  const std::string t = StrTrim(Get("PFR"));
  std::size_t n = 0;
  while (n < t.size() && t[n] >= '0' && t[n] <= '9') ++n;
  Value("PFR") = t.substr(0, n);
}

namespace {

// A live check's verdict into its label (and the status line).
void LabelShow(const TReportVerdict& v, TPelkorLabel& label, std::string& status) {
  status = v.Text;
  label.Hint = v.Text;
  label.Error = v.Error;
  label.Caption = v.Error ? S("Ошибка"_cp) : v.Text;
}

}  // namespace

void TPelkorModel::EditINNChange() {
  // the type's number of digits; any other type counts as valid
  const std::string type = Get("Type");
  const TReportVerdict v = type == "1"   ? ReportVerdictOf(TReportCheck::Inn10, Get("INN"))
                           : type == "2" ? ReportVerdictOf(TReportCheck::Inn12, Get("INN"))
                                         : TReportVerdict{true, false, InnErrorTextAt(Get("INN"), 0)};
  LabelShow(v, LabelINNInfo, Status);
}

void TPelkorModel::EditKPPChange() {
  // A KPP is judged for type 1 alone; otherwise the label is emptied and the status line keeps its
  // text.
  if (Get("Type") != "1") {
    LabelKPPInfo.Caption.clear();
    LabelKPPInfo.Hint.clear();
    LabelKPPInfo.Error = false;
    return;
  }
  LabelShow(ReportVerdictOf(TReportCheck::Kpp, Get("KPP")), LabelKPPInfo, Status);
}

void TPelkorModel::ComboBoxTypeEnter() {
  KppEnabled = Get("Type") != "2";
  LabelKPPInfo.Enabled = KppEnabled;
  EditKPPChange();
}

void TPelkorModel::ComboBoxTypeChange() {
  // The erasing belongs to the change and not to ComboBoxTypeEnter, because RecordToForm calls the
  // latter and must not lose a stored KPP.
  if (Get("Type") == "2") Value("KPP").clear();
  ComboBoxTypeEnter();
}

void TPelkorModel::EditDateChange() { LabelDateInfo = DateWeekDayName(Get("Date"), "ДД.ММ.ГГГГ"_cp); }

void TPelkorModel::TechInfo() {
  Value("Date") = DateTodayDMY();
  Value("Time") = NowHMS();
  Value("GUID") = plat::NewGuidText();
  EditDateChange();
}

// Fills the title page from the firm's card. With all false just the firm's shown name is renewed,
// and the other fields keep what they held.
void TPelkorModel::FirmFill(bool all) {
  if (all) modified_ = true;
  TDllGavro08a* d = Var.Gavro08aDll.Get();
  std::string t1, t2;
  if (d) d->FindNamesOfCard(Var.OrgCode, t1, t2);
  EditFirm = t2;
  if (!all) return;
  const std::string key = Var.OrgKey;
  // Without the library each answer is empty, so the fields are emptied and not left as they were.
  auto ask = [&](std::string (TDllGavro08a::*q)(const std::string&)) { return d ? StrTrim((d->*q)(key)) : ""; };
  // The card counts types from 0 and the combo from 1: 0 becomes "1", 1 becomes "2". A larger
  // number has no item and leaves the type empty; without the library the type is "1".
  const int type = d ? std::atoi(d->FindTypeOfCard("\\ \\" + Var.OrgCode).c_str()) : 0;
  ComboSet("Type", std::to_string(type + 1));
  Value("NumPFR") = ask(&TDllGavro08a::FindRNROfCard);
  Value("PFR") = PelkorPfrOf(Get("NumPFR"));
  EditPFRExit();
  Value("NameK") = ask(&TDllGavro08a::FindNameKOfCard);
  Value("INN") = ask(&TDllGavro08a::FindINNOfCard);
  Value("KPP") = ask(&TDllGavro08a::FindKPPOfCard);
  // The type has to be set by now, as it decides who signs: the head for a legal entity, else the
  // sender.
  if (Get("Type") != "1") {
    EditPodpisant1Job = ask(&TDllGavro08a::FindSenderJobOfCard);
    if (EditPodpisant1Job.empty()) EditPodpisant1Job = "Индивидуальный предприниматель"_cp;
    EditPodpisant1Name0 = ask(&TDllGavro08a::FindSenderNameOfCard);
    EditPodpisant1Name1 = ask(&TDllGavro08a::FindSenderName1OfCard);
    EditPodpisant1Name2 = ask(&TDllGavro08a::FindSenderName2OfCard);
    // The second set of name fields is used when all three parts of the first are empty, so parts
    // of the two sets are not mixed.
    if (EditPodpisant1Name0.empty() && EditPodpisant1Name1.empty() && EditPodpisant1Name2.empty()) {
      EditPodpisant1Name0 = ask(&TDllGavro08a::FindFNameOfCard);
      EditPodpisant1Name1 = ask(&TDllGavro08a::FindFName1OfCard);
      EditPodpisant1Name2 = ask(&TDllGavro08a::FindFName2OfCard);
    }
  } else {
    EditPodpisant1Job = ask(&TDllGavro08a::FindBossJobOfCard);
    EditPodpisant1Name0 = ask(&TDllGavro08a::FindBossNameOfCard);
    EditPodpisant1Name1 = ask(&TDllGavro08a::FindBossName1OfCard);
    EditPodpisant1Name2 = ask(&TDllGavro08a::FindBossName2OfCard);
  }
  // Must follow the filling of the KPP, since this call erases it for type 2. The INN check after
  // it also depends on the type.
  ComboBoxTypeChange();
  EditINNChange();
}

void TPelkorModel::FirmChosen(const std::string& code) {
  if (code == Var.OrgCode) return;
  // OrgCodeSet goes first because the key read from Var after it has to be the new firm's.
  Var.OrgCodeSet(code);
  busy_.Move(Var.OrgKey);
  modified_ = true;
  FirmFill(true);
}

void TPelkorModel::FirmClear() {
  Var.OrgCodeSet("");
  busy_.Move("");
  modified_ = true;
  FirmFill(false);
}

// ---------------------------------------------------------------- the run

void TPelkorModel::HostValues() {
  // Open calls this on both sides of the load: before it to give the fallbacks, and after it so
  // that the host's year, period and form type win over the stored ones.
  Value("Year") = Var.Year;
  ComboSet("Period", Var.Period);
  ComboSet("TipForm", Var.Status);
}

bool TPelkorModel::Open() {
  if (!Ini.BasePrepare(false, false, false)) return false;
  FirmFill(true);
  busy_.Raise(Var.OrgKey);
  HostValues();
  const std::string hostDate = DateYMDToDMY(Var.DateYMD, "");
  Value("Date") = hostDate.empty() ? DateTodayDMY() : hostDate;
  Ini.Load();
  HostValues();
  // The date the record brought is set against the one of this run, both as YYYYMMDD so that
  // spelling does not matter. With 15.01.2019 stored and 20190301 from the host they differ, and
  // the service data are renewed.
  const std::string shown = DateDMYToYMD(Get("Date"), "");
  Value("Date") = hostDate.empty() ? DateTodayDMY() : hostDate;
  if (shown != DateDMYToYMD(Get("Date"), "")) {
    AskTextOK("Внимание!"_cp, "\rДата документа изменилась.\r\rБудет обновлена \"Служебная информация\"!\r"_cp,
              "Продолжить"_cp);
    TechInfo();
  }
  EditYearExit();
  EditDateChange();
  // Comes last, because FirmFill has set it; filling the form is not an edit to ask about on
  // closing.
  modified_ = false;
  return true;
}

bool TPelkorModel::CloseQuery() {
  if (!modified_) return true;
  if (AskTextOKCancel("Внимание!"_cp,
                      "\rВ декларацию были внесены изменения!\rОтменить их или вернуться для сохранения?\r"_cp,
                      "Вернуться"_cp, "Отменить"_cp) == kQzAskOK) {
    Focus = "BitBtnOK";
    return false;
  }
  return true;
}

bool TPelkorModel::SaveQuery() {
  // A missing check counts as passed. After a failed check the user may still save, so true does
  // not mean that the document is in order.
  if (!DocumentCheck || DocumentCheck()) return true;
  return AskTextOKCancel(
             "Внимание"_cp,
             "\rОбнаружены ОШИБКИ!\r\rВернуться к реботе с документом\rили сохранить документ в таком виде?\r"_cp,
             "Вернуться"_cp, "Сохранить"_cp) != kQzAskOK;
}

bool TPelkorModel::Close(bool ok) {
  // Released on both ways out, saved or cancelled.
  busy_.Release();
  if (!ok) return false;
  Var.Year = Get("Year");
  Var.Period = Get("Period");
  Var.Status = Get("TipForm");
  // A date that cannot be read goes to the host as today's.
  Var.DateYMD = DateDMYToYMD(Get("Date"), DateTodayYMD());
  Var.Number.clear();
  return Ini.Save();
}

// ---------------------------------------------------------------- record

void TPelkorModel::RecordToForm(TQzBFieldList& record) {
  // The present value is the fallback, which is how a clear, or a record without the field, keeps
  // what the firm's card gave.
  auto read = [&](std::string_view code) {
    std::string v = Get(code);
    ReportFieldRead(record, code, v);
    return v;
  };
  for (std::string_view c : {"NumPFR", "PFR"}) Value(c) = read(c);
  ComboSet("Type", read("Type"));
  for (std::string_view c : {"NameK", "INN", "KPP", "Year"}) Value(c) = read(c);
  EditYearExit();
  ComboSet("Period", read("Period"));
  ComboSet("TipForm", read("TipForm"));
  ComboBoxTypeEnter();
  EditINNChange();
  // the date: stored, else the one shown, else the host's
  std::string date = DateDMYToYMD(Get("Date"), "");
  if (date.empty()) date = Var.DateYMD;
  ReportFieldRead(record, "Date", date);
  const std::string shown = DateYMDToDMY(date, "");
  // A date that will not convert leaves the one shown; today's fills in when there is none at all.
  if (!shown.empty()) Value("Date") = shown;
  if (Get("Date").empty()) Value("Date") = DateTodayDMY();
  std::string time = NowHMS(), guid;
  ReportFieldRead(record, "Time", time);
  Value("Time") = time;
  ReportFieldRead(record, "GUID", guid);
  Value("GUID") = guid.empty() ? plat::NewGuidText() : guid;
  // The remaining fields start from an empty text, unlike those above, so a value from before does
  // not outlive the load.
  for (const TPelkorField& f : kPelkorFields) {
    if (KeptByClear(f.Code)) continue;
    std::string v;
    ReportFieldRead(record, f.Code, v);
    Value(f.Code) = v;
  }
  ComboSet("R2TipForm", read("R2TipForm"));
  Persons.clear();
  for (const std::vector<std::string>& row : ReportRowsRead(record, kPersonCodes)) {
    TPelkorPerson p;
    // Each row has to hold a text for each person code; copy_n does not look at the row's length.
    std::copy_n(row.begin(), p.size(), p.begin());
    Persons.push_back(p);
  }
  PersonsSort();
  Lines.clear();
  for (const std::vector<std::string>& row : ReportRowsRead(record, kRazd5Codes)) {
    TPelkorLine l;
    std::copy_n(row.begin(), l.size(), l.begin());
    Lines.push_back(l);
  }
  LinesSort();
  PersonSelected = Persons.empty() ? -1 : 0;
  LineSelected = Lines.empty() ? -1 : 0;
}

void TPelkorModel::FormToRecord(TQzBFieldList& record) {
  for (const TPelkorField& f : kPelkorFields) {
    std::string v = StrTrim(Get(f.Code));
    if (f.Code == "Date") {
      v = DateDMYToYMD(v, "");
      // A date that does not convert is still stored: ten characters or more are regrouped by
      // place, "45.13.2018" into "20181345", and a shorter text goes in as typed.
      if (v.empty()) {
        const std::string d = Get("Date");
        v = (d.size() >= 10 ? d.substr(6, 4) + d.substr(3, 2) + d.substr(0, 2) : d);
      }
    }
    ReportFieldWrite(record, f.Code, v);
    // The persons' rows go between R2TipForm and the section 5 totals; the section 5 lines close
    // the record.
    if (f.Code == "R2TipForm") {
      std::vector<std::vector<std::string>> rows;
      for (const TPelkorPerson& p : Persons) rows.emplace_back(p.begin(), p.end());
      ReportRowsWrite(record, kPersonCodes, rows);
    }
  }
  std::vector<std::vector<std::string>> rows;
  for (const TPelkorLine& l : Lines) rows.emplace_back(l.begin(), l.end());
  ReportRowsWrite(record, kRazd5Codes, rows);
}

// ---------------------------------------------------------------- lists

void TPelkorModel::PersonsSort() {
  // The periods are not a key, so rows equal in name and СНИЛС keep their order. An index taken
  // before the sort may point at another person after it.
  std::stable_sort(Persons.begin(), Persons.end(), [](const TPelkorPerson& a, const TPelkorPerson& b) {
    return std::tie(a[0], a[1], a[2], a[3]) < std::tie(b[0], b[1], b[2], b[3]);
  });
}

void TPelkorModel::LinesSort() {
  std::stable_sort(Lines.begin(), Lines.end(), [](const TPelkorLine& a, const TPelkorLine& b) { return a[0] < b[0]; });
}

std::string TPelkorModel::LinesSum(int column) const {
  std::string sum = "0";
  // Callers count columns from 1 to 8, while the array starts at 0. No lines give "0".
  for (const TPelkorLine& l : Lines) sum = NumStrAdd(sum, l[std::size_t(column - 1)]);
  return sum;
}

void TPelkorModel::StgRefresh() { Value("СТЖД"_cp) = std::to_string(Persons.size()); }

bool TPelkorModel::PersonRun(bool adding) {
  // An addition may have a row selected too, and the editor then starts from a copy of it.
  const bool selected = PersonSelected >= 0 && PersonSelected < int(Persons.size());
  if (!adding && !selected) return false;
  TDllColvi08a* dll = Var.Colvi08aDll.Get();
  if (!dll || !dll->Load()) return false;
  // Undoes the preparation on every way out from here, a refusal by the editor included. It is
  // declared before m, so m and its callback that holds dll are gone before the library is
  // unloaded.
  struct TUndo {
    TDllColvi08a& d;
    ~TUndo() {
      d.Retreat();
      d.LogDisable();
      d.Unload();
    }
  } undo{*dll};
  if (SisterSetUp) SisterSetUp(*dll);
  dll->PathSystemSet(Var.PathSystem);
  dll->PathSysDllSet(Var.PathSysDll);
  const std::string year = Year4(Get("Year"));
  dll->PeriodSet(year + "0101");
  dll->Alarm();
  TSmallRaschetModel m;
  m.Year = year;
  if (selected) {
    const TPelkorPerson& p = Persons[std::size_t(PersonSelected)];
    m.EditName0 = p[0];
    m.EditName1 = p[1];
    m.EditName2 = p[2];
    m.EditSNILS = p[3];
    m.PeriodsTextSet(p[4]);
  }
  m.Colvi = [dll](TPeriod& p) { return dll->Execute(p); };
  if (!PersonEditor || !PersonEditor(m)) return false;
  const TPelkorPerson person = {m.EditName0, m.EditName1, m.EditName2, m.EditSNILS, m.PeriodsTextGet()};
  if (adding) Persons.push_back(person);
  else Persons[std::size_t(PersonSelected)] = person;
  modified_ = true;
  PersonsSort();
  // The sort may have moved the row, so it is found again by its full content; of identical rows
  // the first is selected.
  PersonSelected = int(std::find(Persons.begin(), Persons.end(), person) - Persons.begin());
  return true;
}

void TPelkorModel::PersonAdd() {
  PersonRun(true);
  StgRefresh();
}

void TPelkorModel::PersonEdit() {
  PersonRun(false);
  StgRefresh();
}

void TPelkorModel::PersonDelete() {
  if (PersonSelected < 0 || PersonSelected >= int(Persons.size())) return;
  if (AskTextOKCancel("Внимание!"_cp, "\rУдалить запись?\r"_cp, "Удалить"_cp, "Отменить"_cp) != kQzAskOK) return;
  modified_ = true;
  Persons.erase(Persons.begin() + PersonSelected);
  // The selection keeps its place and so falls on the next row; after the last row it steps back
  // one, to -1 when the list is empty.
  if (PersonSelected >= int(Persons.size())) PersonSelected = int(Persons.size()) - 1;
  PersonsSort();
  StgRefresh();
}

bool TPelkorModel::LineRun(bool adding) {
  const bool selected = LineSelected >= 0 && LineSelected < int(Lines.size());
  if (!adding && !selected) return false;
  TRazd5Model m;
  m.Year = Year4(Get("Year"));
  if (selected) {
    const TPelkorLine& l = Lines[std::size_t(LineSelected)];
    // The first seven columns are plain edits; the eighth, the codes, goes through its own text
    // form both ways.
    std::copy_n(l.begin(), 7, m.Edits.begin());
    m.CodesTextSet(l[7]);
  }
  if (!LineEditor || !LineEditor(m)) return false;
  TPelkorLine line;
  std::copy_n(m.Edits.begin(), 7, line.begin());
  line[7] = m.CodesTextGet();
  if (adding) Lines.push_back(line);
  else Lines[std::size_t(LineSelected)] = line;
  LinesSort();
  LineSelected = int(std::find(Lines.begin(), Lines.end(), line) - Lines.begin());
  modified_ = true;
  return true;
}

void TPelkorModel::Razd5Add() { LineRun(true); }
void TPelkorModel::Razd5Edit() { LineRun(false); }

void TPelkorModel::Razd5Delete() {
  if (LineSelected < 0 || LineSelected >= int(Lines.size())) return;
  if (AskTextOKCancel("Внимание!"_cp, "\rУдалить запись?\r"_cp, "Удалить"_cp, "Отменить"_cp) != kQzAskOK) return;
  modified_ = true;
  Lines.erase(Lines.begin() + LineSelected);
  if (LineSelected >= int(Lines.size())) LineSelected = int(Lines.size()) - 1;
}

void TPelkorModel::Import() {
  AskTextOK("Внимание!"_cp, kImportHelp, "Продолжить"_cp);
  const std::string yearText = Get("Year");
  const int year = std::atoi(yearText.c_str());
  TDraminModel d;
  d.First = DateMonthFirstYMD(year, 1, "");
  d.Last = DateMonthLastYMD(year, 12, "");
  d.Year = yearText;
  d.File = DraminFile(Var.PathBestorData, yearText);
  // The question about the present persons comes after the choice, so leaving the chooser loses
  // nothing.
  if (d.Open() && Chooser && Chooser(d)) {
    if (!Persons.empty() &&
        AskTextOKCancel("Внимание"_cp, "\rУдалить уже имещиеся сведения\rо застрахованных лицах?\r"_cp, "Удалить"_cp,
                        "Оставить"_cp) == kQzAskOK)
      Persons.clear();
    std::vector<std::string> skipped;
    for (std::size_t i = 0; i < d.Keys.size(); ++i) {
      TQzBFieldList card;
      // A card that cannot be read does not stop the import; its key is kept for the closing
      // notice.
      if (!DraminCardRead(d.File, d.Keys[i], card)) {
        skipped.push_back(d.Keys[i]);
        continue;
      }
      auto first = [&](std::string_view code) { return StrTrim(card.FieldGet(code, "")); };
      // Rows are appended without a search for the same person, unlike in PersonsTextLoad. A
      // second import into a kept list gives repeats, which the document check reports by their
      // СНИЛС.
      Persons.push_back({first("ФФ"_cp), first("ФИ"_cp), first("ФО"_cp), first("ФПФН"_cp),
                         ImportPeriodsText(DraminServiceRows(card), Year4(yearText))});
      // Both numbers count from 0: five cards run from "0 / 4" to "4 / 4".
      Progress = std::to_string(i) + " / " + std::to_string(d.Keys.size() - 1);
    }
    PersonsSort();
    PersonSelected = Persons.empty() ? -1 : 0;
    Progress.clear();
    modified_ = true;
    std::string text(kImportDone);
    if (!skipped.empty()) {
      text += "\rНе прочитаны карточки (ключ):\r"_cp;
      for (const std::string& k : skipped) text += "  " + k + "\r";
    }
    if (Notice) Notice(text);
  }
  StgRefresh();
}

void TPelkorModel::PrefixAdd(char c) {
  const std::string ch(1, c);
  if (AskTextOKCancel("Внимание!"_cp,
                      S("\rДобавить к \"Фамилиям\" начальный символ \""_cp) + ch +
                          S("\"?\r(Если символ есть, будет добавлен еще один.)\r"_cp),
                      "Добавить"_cp, "Нет"_cp) != kQzAskOK)
    return;
  // A symbol already there is not looked for, as the question says, so it can stand twice. The
  // surname is the first sort key, hence the new sort.
  for (TPelkorPerson& p : Persons) p[0].insert(0, ch);
  PersonsSort();
  StgRefresh();
  modified_ = true;
}

void TPelkorModel::PrefixRemove(char c) {
  const std::string ch(1, c);
  if (AskTextOKCancel("Внимание!"_cp,
                      S("\rУбрать у \"Фамилий\" начальный символ \""_cp) + ch +
                          S("\"?\r(Если такого символа нет, \"Фамилия\" не изменится.)\r"_cp),
                      "Убрать"_cp, "Нет"_cp) != kQzAskOK)
    return;
  // At most one leading symbol goes, so a surname with two keeps the second.
  for (TPelkorPerson& p : Persons)
    if (!p[0].empty() && p[0][0] == c) p[0].erase(0, 1);
  PersonsSort();
  StgRefresh();
  modified_ = true;
}

void TPelkorModel::TextLoad(const std::vector<std::string>& lines) {
  // The answer also decides the merging: with the old rows gone, the text's rows are compared with
  // one another alone.
  if (!Persons.empty() &&
      AskTextOKCancel("Внимание"_cp, "\rУдалить уже имещиеся сведения\rо застрахованных лицах?\r"_cp, "Удалить"_cp,
                      "Оставить"_cp) == kQzAskOK)
    Persons.clear();
  PersonsTextLoad(Persons, lines, [this](const std::string& l) {
    if (Log) Log(0, l);
  });
  PersonsSort();
  StgRefresh();
  modified_ = true;
}
