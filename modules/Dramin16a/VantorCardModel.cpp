#include "modules/Dramin16a/VantorCardModel.h"

#include <algorithm>

#include "library/base/QzDate.h"
#include "library/base/QzINN.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/Queries.h"
#include "modules/Dramin16a/VantorDialogs.h"
#include "modules/common/QzCombo.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"

namespace vantor {

namespace {

// The list's row group in the order of its values.
const TRowGroup& GroupOf(int list) {
  static const TRowGroup category{rows::kCategoryWrite, rows::kCategoryWrite};
  static const TRowGroup status{rows::kStatusWrite, rows::kStatusWrite};
  static const TRowGroup tiralv{rows::kTiralvWrite, rows::kTiralvWrite};
  switch (list) {
    case kListService: return kServiceRows;
    case kListInv: return kDisabilityRows;
    case kListCategory: return category;
    case kListStatus: return status;
    case kListTiralv: return tiralv;
    default: return kNoticeRows;
  }
}

// The load order of the row groups is the editor's, not the list order.
void RowsLoad(TQzBase& record, TCardValues& v, int list) {
  TRows& rows = v.Lists[std::size_t(list)];
  rows.Rows = GroupRows(record, GroupOf(list));
  rows.Selected = rows.Rows.empty() ? -1 : 0;
}

void RowsStore(const TCardValues& v, TQzBase& record, int list) {
  const TRowGroup& group = GroupOf(list);
  for (std::string_view code : group.Write) record.FieldLimit(code, 0);
  for (const TRow& row : v.Lists[std::size_t(list)].Rows)
    for (std::size_t i = 0; i < group.Write.size(); ++i)
      record.FieldAdd(group.Write[i], i < row.size() ? StrTrim(row[i]) : std::string());
}

// The actual address uses the codes of the address in Russia with "П" before.
std::string FactCode(std::string_view code) { return S("П"_cp) + S(code); }

inline constexpr std::string_view kBorn[] = {"ПМСН"_cp, "ПМРН"_cp, "ПМЙН"_cp, "ПМПН"_cp};

void Set(TQzBase& r, std::string_view code, const std::string& value) { r.FieldSet(code, StrTrim(value)); }

std::string Get(TQzBase& r, std::string_view code) { return r.FieldGet(code, ""); }

}  // namespace

std::string DateIn(const std::string& ymd) {
  if (ymd.size() != 8) return {};
  const std::string shown = DateYMDToDMY(ymd, "");
  return shown.empty() ? DateYMDToDMYRaw(ymd) : shown;
}

std::string DateOut(const std::string& dmy) {
  if (dmy.size() != 10) return {};
  const std::string stored = DateDMYToYMD(dmy, "");
  return stored.empty() ? DateDMYToYMDRaw(dmy) : stored;
}

void CardLoad(TQzBase& r, TCardValues& v, const std::string& code) {
  v = TCardValues{};
  v.Code = code;
  v.Number = Get(r, kTabNumber);
  v.Surname = Get(r, kSurname);
  v.Name = Get(r, kFirstName);
  v.Patronymic = Get(r, kPatronymic);
  for (std::size_t i = 0; i < 3; ++i) {
    v.Fns[i] = Get(r, kNamesFns[i]);
    v.Pfr[i] = Get(r, kNamesPfr[i]);
  }
  v.Inn = Get(r, kInn);
  v.Pfn = Get(r, kPfn);
  v.Sex = TextToInt(r.FieldGet("ФП"_cp, "1")) - 1;
  v.BirthDate = DateIn(Get(r, kBirthDate));
  v.DocCode = Get(r, kDocument);
  v.DocSeries = Get(r, kDocumentSeries);
  v.DocNumber = Get(r, kDocumentNumber);
  v.DocDate = DateIn(Get(r, "ФМд"_cp));
  v.DocGive = Get(r, "ФМв"_cp);
  v.Status = TextToInt(r.FieldGet(kStatus, "1")) - 1;
  v.StatusDoc = Get(r, "ФСм"_cp);
  v.Citizen = Get(r, kCitizenship);
  RowsLoad(r, v, kListStatus);
  for (std::size_t i = 0; i < kAddressFields.size(); ++i) v.AddressRus[i] = Get(r, kAddressFields[i]);
  v.Residence = Get(r, "ЖС"_cp);
  v.AddressOther = Get(r, "ЖА"_cp);
  v.InnOther = Get(r, "ЖИНН"_cp);
  v.InvNum = Get(r, "ИН"_cp);
  v.InvDate = DateIn(Get(r, "ИД"_cp));
  v.InvGrp = Get(r, "ИГ"_cp);
  v.InvDate1 = DateIn(Get(r, "ИДН"_cp));
  v.InvDate2 = DateIn(Get(r, "ИДК"_cp));
  RowsLoad(r, v, kListInv);
  v.Tel = Get(r, "ПТел"_cp);
  v.Category = Get(r, kCategory);
  RowsLoad(r, v, kListCategory);
  for (std::size_t i = 0; i < kAddressFields.size(); ++i) v.AddressFact[i] = Get(r, FactCode(kAddressFields[i]));
  v.BornCountry = Get(r, kBorn[0]);
  v.BornRegion = Get(r, kBorn[1]);
  v.BornDistrict = Get(r, kBorn[2]);
  v.BornTown = Get(r, kBorn[3]);
  RowsLoad(r, v, kListTiralv);
  RowsLoad(r, v, kListService);
  v.JobName = Get(r, "ДН"_cp);
  v.JobDate = DateIn(Get(r, "ДД"_cp));
  v.SpecialNL = TextToInt(Get(r, "ЫВУ"_cp));
  RowsLoad(r, v, kListNotice);
}

void CardStore(const TCardValues& v, TQzBase& r) {
  Set(r, kTabNumber, v.Number);
  Set(r, kSurname, v.Surname);
  Set(r, kFirstName, v.Name);
  Set(r, kPatronymic, v.Patronymic);
  for (std::size_t i = 0; i < 3; ++i) Set(r, kNamesFns[i], v.Fns[i]);
  for (std::size_t i = 0; i < 3; ++i) Set(r, kNamesPfr[i], v.Pfr[i]);
  Set(r, kInn, v.Inn);
  Set(r, kPfn, v.Pfn);
  Set(r, "ФП"_cp, IntToText(v.Sex + 1));
  Set(r, kBirthDate, DateOut(StrTrim(v.BirthDate)));
  Set(r, kDocument, v.DocCode);
  Set(r, kDocumentSeries, v.DocSeries);
  Set(r, kDocumentNumber, v.DocNumber);
  Set(r, "ФМд"_cp, DateOut(StrTrim(v.DocDate)));
  Set(r, "ФМв"_cp, v.DocGive);
  Set(r, kStatus, IntToText(v.Status + 1));
  Set(r, "ФСм"_cp, v.StatusDoc);
  Set(r, kCitizenship, v.Citizen);
  RowsStore(v, r, kListStatus);
  for (std::size_t i = 0; i < kAddressFields.size(); ++i) Set(r, kAddressFields[i], v.AddressRus[i]);
  Set(r, "ЖС"_cp, v.Residence);
  Set(r, "ЖА"_cp, v.AddressOther);
  if (CitizenForeign(v.Citizen)) Set(r, "ЖИНН"_cp, v.InnOther);
  else r.FieldLimit("ЖИНН"_cp, 0);
  Set(r, "ИН"_cp, v.InvNum);
  Set(r, "ИД"_cp, DateOut(StrTrim(v.InvDate)));
  Set(r, "ИГ"_cp, v.InvGrp);
  Set(r, "ИДН"_cp, DateOut(StrTrim(v.InvDate1)));
  Set(r, "ИДК"_cp, DateOut(StrTrim(v.InvDate2)));
  RowsStore(v, r, kListInv);
  Set(r, "ПТел"_cp, v.Tel);
  Set(r, kCategory, v.Category);
  RowsStore(v, r, kListCategory);
  for (std::size_t i = 0; i < kAddressFields.size(); ++i) Set(r, FactCode(kAddressFields[i]), v.AddressFact[i]);
  Set(r, kBorn[0], v.BornCountry);
  Set(r, kBorn[1], v.BornRegion);
  Set(r, kBorn[2], v.BornDistrict);
  Set(r, kBorn[3], v.BornTown);
  RowsStore(v, r, kListTiralv);
  RowsStore(v, r, kListService);
  Set(r, "ДН"_cp, v.JobName);
  Set(r, "ДД"_cp, DateOut(StrTrim(v.JobDate)));
  Set(r, "ЫВУ"_cp, IntToText(v.SpecialNL));
  RowsStore(v, r, kListNotice);
}

// ---- Texts ----

std::string InnInfo(const std::string& inn) {
  return IntToText(std::int64_t(inn.size())) + " - " + InnErrorTextAt(inn, InnCheck12(inn));
}

std::string PfnInfo(const std::string& pfn) {
  return IntToText(std::int64_t(pfn.size())) + " - " + SnilsErrorTextAt(pfn, SnilsCheck(pfn));
}

std::string DocNumInfo(const std::string& series, const std::string& number) {
  return IntToText(std::int64_t(series.size())) + " / " + IntToText(std::int64_t(number.size()));
}

std::string LengthInfo(const std::string& text) { return IntToText(std::int64_t(text.size())); }

std::string AddressLine(const TAddressTexts& a) {
  std::array<TAddressPart, 10> p;
  auto set = [&](int slot, std::size_t value, std::string type, int mode) {
    p[std::size_t(slot)] = {!a[value].empty(), slot, mode, "", a[value], std::move(type)};
  };
  set(0, 1, "", 1);
  set(1, 2, "", 0);
  for (int i = 0; i < 5; ++i) set(2 + i, std::size_t(4 + 3 * i), a[std::size_t(5 + 3 * i)], 1);
  set(7, 18, S("Д."_cp), -1);
  set(8, 19, S("КОРП."_cp), -1);
  set(9, 20, S("КВ."_cp), -1);
  return TDllKimsa08a::ComposeAddress(", ", false, p);
}

int SexOfPatronymic(const std::string& patronymic, int current) {
  auto ends = [&](std::string_view tail) { return patronymic.ends_with(tail); };
  if (ends("ИЧ"_cp)) return 0;
  if (ends("НА"_cp)) return 1;
  if (ends("ОГЛЫ"_cp)) return 0;
  if (ends("КЫЗЫ"_cp)) return 1;
  return current;
}

bool CitizenForeign(const std::string& citizen) { return !citizen.empty() && citizen != kRussia; }

// ---- The editor ----

TCardEditor::TCardEditor(TDraminItem* item) : Item(item) {
  Editor = [this](int list, TRow& values, bool adding) { return ModuleEditor(list, values, adding); };
}

int TCardEditor::Year() const { return Item ? Item->Year : 0; }

std::string TCardEditor::YearStart() const { return vantor::YearStart(Year()); }

void TCardEditor::DocumentShow() {
  const std::string book = (Item ? Item->PathSystem : std::string()) + "DocumFNS.QzB";
  V.DocShown = CodeShown(V.DocCode, V.DocCode.empty() ? std::string()
                                                      : BookCodeName(Item ? Item->QzBs.get() : nullptr, book,
                                                                     YearStart(), V.DocCode));
}

void TCardEditor::PfrCategoryShow() {
  const std::string book = (Item ? Item->PathSystem : std::string()) + "Category.QzB";
  V.CategoryShown = CodeShown(V.Category, V.Category.empty() ? std::string()
                                                             : BookCodeName(Item ? Item->QzBs.get() : nullptr, book,
                                                                            YearStart(), V.Category));
}

void TCardEditor::CitizenshipShow() {
  V.CitizenShown = Item && Item->Kimsa ? Item->Kimsa->CountryNameOfKod(V.Citizen, "") : std::string();
}

void TCardEditor::ResidenceShow() {
  V.ResidenceShown = Item && Item->Kimsa ? Item->Kimsa->CountryNameOfKod(V.Residence, "") : std::string();
}

void TCardEditor::AddressRusShow() { V.AddressRusShown = AddressLine(V.AddressRus); }
void TCardEditor::AddressFactShow() { V.AddressFactShown = AddressLine(V.AddressFact); }

void TCardEditor::ShowAll() {
  DocumentShow();
  CitizenshipShow();
  AddressRusShow();
  ResidenceShow();
  PfrCategoryShow();
  AddressFactShow();
}

bool TCardEditor::NumberFree() {
  V.Number = Item && Item->Use ? Item->Use->FreeNumber() : std::string();
  if (V.Number.empty()) MsgOK("Сообщение"_cp, "OK", "\rСтранно, но свободных номеров больше нет!\r"_cp);
  return true;
}

bool TCardEditor::FioFns() {
  TFormFIOCard dialog;
  return dialog.Execute(S("ФИО для ФНС..."_cp), S("ФИО для ФНС заполняется только в случае отличия!"_cp), V.Fns[0],
                        V.Fns[1], V.Fns[2]);
}

bool TCardEditor::FioPfr() {
  TFormFIOCard dialog;
  return dialog.Execute(S("ФИО для ПФР..."_cp), S("ФИО для ПФР заполняется только в случае отличия!"_cp), V.Pfr[0],
                        V.Pfr[1], V.Pfr[2]);
}

bool TCardEditor::DocChoose() {
  const std::string book = (Item ? Item->PathSystem : std::string()) + "DocumFNS.QzB";
  std::string code = V.DocCode, key;
  if (!BookCodeChoose(Item ? Item->QzBs.get() : nullptr, book, YearStart(), code, key)) return false;
  V.DocCode = code;
  LogWrite(0, S("- Документ выбран. Код \""_cp) + code + "\" (" + key + ")");
  DocumentShow();
  return true;
}

bool TCardEditor::CitizenChoose() {
  std::string name;
  if (!Item || !Item->Kimsa || !Item->Kimsa->CountryExecuteKod(S("Гражданство"_cp), V.Citizen, name)) return false;
  CitizenshipShow();
  return true;
}

bool TCardEditor::ResidenceChoose() {
  std::string name;
  if (!Item || !Item->Kimsa || !Item->Kimsa->CountryExecuteKod(S("Страна проживания"_cp), V.Residence, name))
    return false;
  ResidenceShow();
  return true;
}

void TCardEditor::ResidenceClear() {
  V.Residence.clear();
  ResidenceShow();
}

bool TCardEditor::AddressRusChoose() {
  if (!Item || !Item->Kimsa || !Item->Ini ||
      !Item->Kimsa->Execute(S("Адрес в России"_cp), S("Адрес в России"_cp), Item->Ini->FileName, V.AddressRus))
    return false;
  AddressRusShow();
  return true;
}

bool TCardEditor::AddressFactChoose() {
  if (!Item || !Item->Kimsa || !Item->Ini ||
      !Item->Kimsa->Execute(S("Адрес фактический"_cp), S("Адрес в России"_cp), Item->Ini->FileName, V.AddressFact))
    return false;
  AddressFactShow();
  return true;
}

void TCardEditor::AddressFactClear() {
  V.AddressFact = {};
  AddressFactShow();
}

void TCardEditor::RememberSave() {
  if (!Item || !Item->Ini) return;
  TRememberedCardIni& ini = *Item->Ini;
  ini.Load();
  ini.Surname = StrTrim(V.Surname);
  ini.FirstName = StrTrim(V.Name);
  ini.Patronymic = StrTrim(V.Patronymic);
  ini.Sex = IntToText(V.Sex);
  ini.Inn = StrTrim(V.Inn);
  ini.BirthDate = StrTrim(V.BirthDate);
  ini.DocumentKind = StrTrim(V.DocCode);
  ini.DocumentSeries = StrTrim(V.DocSeries);
  ini.DocumentNumber = StrTrim(V.DocNumber);
  ini.Status = IntToText(V.Status);
  ini.Citizenship = StrTrim(V.Citizen);
  ini.ResidenceCountry = StrTrim(V.Residence);
  ini.ForeignAddress = StrTrim(V.AddressOther);
  if (ini.Save()) MsgTextOK("Сообщение"_cp, "\rОсновные сведения запомнены!\r"_cp, "OK");
  else MsgTextOK("Сообщение"_cp, "\rОсновные сведения НЕ запомнены!\r"_cp, "Отмена"_cp);
  if (MsgTextYesNo("Внимание!"_cp, "\rЗапомнить указанный \"Адрес в России\"\rдля восстановления в дальнейшем?\r"_cp,
                   "Запомнить"_cp, "Нет"_cp) != 6)
    return;
  ini.Load();
  ini.Address = V.AddressRus;
  if (ini.Save()) MsgTextOK("Сообщение"_cp, "\r\"Адрес в России\" запомнен!\r"_cp, "OK");
  else MsgTextOK("Сообщение"_cp, "\r\"Адрес в России\" НЕ запомнен!\r"_cp, "Отмена"_cp);
}

bool TCardEditor::RememberLoad() {
  if (!Item || !Item->Ini) return false;
  TRememberedCardIni& ini = *Item->Ini;
  ini.Load();
  bool changed = false;
  if (MsgOKCancel("Внимание!"_cp, "Заменить"_cp, "Отмена"_cp,
                  "\rЗаменить имеющиеся основные сведения\rна ранее запомненные?\r"_cp) == 1) {
    V.Surname = StrTrim(ini.Surname);
    V.Name = StrTrim(ini.FirstName);
    V.Patronymic = StrTrim(ini.Patronymic);
    V.Sex = TextToInt(ini.Sex);
    V.Inn = StrTrim(ini.Inn);
    V.BirthDate = StrTrim(ini.BirthDate);
    V.DocCode = StrTrim(ini.DocumentKind);
    V.DocSeries = StrTrim(ini.DocumentSeries);
    V.DocNumber = StrTrim(ini.DocumentNumber);
    V.Status = TextToInt(ini.Status);
    V.Citizen = StrTrim(ini.Citizenship);
    V.Residence = StrTrim(ini.ResidenceCountry);
    V.AddressOther = StrTrim(ini.ForeignAddress);
    DocumentShow();
    CitizenshipShow();
    ResidenceShow();
    changed = true;
  }
  if (MsgOKCancel("Внимание!"_cp, "Заменить"_cp, "Отмена"_cp,
                  "\rЗаменить указанный адрес в России\rна ранее запомненный?\r"_cp) == 1) {
    V.AddressRus = ini.Address;
    AddressRusShow();
    changed = true;
  }
  return changed;
}

// ---- Period lists ----

namespace {

// An empty start counts as the year's start, an empty end as open.
std::string From(const std::string& start, const std::string& yearStart) { return start.empty() ? yearStart : start; }
std::string To(const std::string& end) { return end.empty() ? std::string("99999999") : end; }

bool Overlap(const std::string& s1, const std::string& e1, const std::string& s2, const std::string& e2) {
  auto within = [](const std::string& d, const std::string& s, const std::string& e) { return s <= d && d <= e; };
  return within(s1, s2, e2) || within(e1, s2, e2) || within(s2, s1, e1) || within(e2, s1, e1);
}

const std::string_view kStatusNames[] = {
    " - Резидент"_cp,
    " - Нерезидент"_cp,
    " - Нерезидент-высококвалифицированный специалист"_cp,
    " - Нерезидент (добровольное переселение / член экипажа)"_cp,
    " - Нерезидент-беженец (временное убежище)"_cp,
    " - Иностранный гражданин (труд по патенту)"_cp,
};

const std::string_view kNoticeNames[] = {
    "1 - Имущественный вычет"_cp,
    "2 - Социальный вычет"_cp,
    "3 - Уменьшение на авансовые платежи"_cp,
};

// The value index behind a column (1 on) of a list, and whether the column is
// shown through the cell rules (kind: 'd' date, 's' status, 'f' flag, 't' notice type).
struct TColumn {
  int Value;
  char Kind;
};

const std::vector<TColumn>& ColumnsOf(int list) {
  static const std::vector<TColumn> columns[kListCount] = {
      {{0, 'd'}, {1, 'd'}, {2, 0}, {3, 0}, {4, 0}, {7, 0}, {8, 0}},
      {{0, 0}, {1, 'd'}, {2, 0}, {3, 'd'}, {4, 'd'}},
      {{0, 'd'}, {1, 'd'}, {2, 0}},
      {{0, 'd'}, {1, 'd'}, {2, 's'}},
      {{0, 'd'}, {1, 'd'}, {2, 0}, {3, 'f'}, {4, 'f'}, {5, 'f'}},
      {{0, 't'}, {1, 0}, {2, 0}, {3, 'd'}},
  };
  return columns[list];
}

std::string Cell(const TRow& row, std::size_t i) { return i < row.size() ? row[i] : std::string(); }

// The row appended and selected, or the selected row replaced; true.
bool RowPut(TRows& rows, const TRow& values, bool adding, int selected) {
  if (adding) {
    rows.Rows.push_back(values);
    rows.Selected = int(rows.Rows.size()) - 1;
  } else {
    rows.Rows[std::size_t(selected)] = values;
  }
  return true;
}

// The selected row, -1 for none.
int SelectedOf(const TRows& rows) {
  return rows.Selected >= 0 && rows.Selected < int(rows.Rows.size()) ? rows.Selected : -1;
}

}  // namespace

int TCardEditor::ColumnCount(int list) { return int(ColumnsOf(list).size()); }

std::string TCardEditor::CellValue(int list, int column, const TRow& row) {
  const std::vector<TColumn>& columns = ColumnsOf(list);
  if (column < 1 || column > int(columns.size())) return {};
  return Cell(row, std::size_t(columns[std::size_t(column - 1)].Value));
}

std::string TCardEditor::CellShown(int list, int column, const std::string& value) {
  const std::vector<TColumn>& columns = ColumnsOf(list);
  if (column < 1 || column > int(columns.size()) || value.empty()) return {};
  const TColumn c = columns[std::size_t(column - 1)];
  switch (c.Kind) {
    case 'd': return DateYMDToDMYRaw(value);
    case 's': {
      const int code = TextToInt(value);
      return value + S(code >= 1 && code <= 6 ? kStatusNames[code - 1] : " - === НЕИЗВЕСТНО ==="_cp);
    }
    case 'f': return value == "1" ? S("Да"_cp) : value == "2" ? S("Нет"_cp) : std::string("?");
    case 't': {
      const int code = TextToInt(value);
      return code >= 1 && code <= 3 ? S(kNoticeNames[code - 1]) : value;
    }
    default: return value;
  }
}

std::string TCardEditor::DefaultStart(int list) const {
  std::string start = YearStart();
  for (const TRow& row : V.Lists[std::size_t(list)].Rows) {
    const std::string first = Cell(row, 0), last = Cell(row, 1);
    if (!last.empty() && start <= last) start = DateAddDaysYMD(last, 1, start);
    if (!first.empty() && start <= first) start = DateAddDaysYMD(first, 1, start);
  }
  return start;
}

bool TCardEditor::RowAdd(int list) {
  if (list == kListInv) return InvRun(true);
  if (list == kListNotice) return NoticeRun(true);
  return PeriodRun(list, true);
}

bool TCardEditor::RowEdit(int list) {
  if (V.Lists[std::size_t(list)].Selected < 0) return false;
  if (list == kListInv) return InvRun(false);
  if (list == kListNotice) return NoticeRun(false);
  return PeriodRun(list, false);
}

bool TCardEditor::PeriodRun(int list, bool adding) {
  TRows& rows = V.Lists[std::size_t(list)];
  const int selected = SelectedOf(rows);
  if (!adding && selected < 0) return false;
  const std::size_t width = GroupOf(list).Write.size();
  TRow values(width);
  if (!adding) {
    values = rows.Rows[std::size_t(selected)];
    values.resize(width);
  } else {
    values[0] = DefaultStart(list);
    if (selected >= 0) {
      const TRow& from = rows.Rows[std::size_t(selected)];
      if (list == kListService)
        for (std::size_t i = 2; i < width; ++i) values[i] = Cell(from, i);
      else values[2] = Cell(from, 2);
    }
  }
  const bool coded = list != kListService;
  const std::string yearStart = YearStart();
  for (;;) {
    if (!Editor(list, values, adding)) return false;
    const std::string newStart = From(values[0], yearStart), newEnd = To(values[1]);
    const std::string dayBefore = DateSubDaysYMD(newStart, 1, "");
    const std::string newCode = coded ? values[2] : std::string();
    bool passed = true;
    for (std::size_t i = 0; i < rows.Rows.size() && passed; ++i) {
      if (!adding && int(i) == selected) continue;
      TRow& row = rows.Rows[i];
      row.resize(width);
      const std::string exStart = From(row[0], yearStart);
      std::string exEnd = To(row[1]);
      const std::string code = coded ? row[2] : std::string();
      if (Overlap(newStart, newEnd, exStart, exEnd) && row[1].empty() && (row[0].empty() || row[0] <= dayBefore)) {
        const std::string shownStart = DateYMDToDMYRaw(row[0]), shownBefore = DateYMDToDMYRaw(dayBefore);
        std::string text;
        if (!coded) {
          text = S("\rОбнаружен открытый период стажа:\r("_cp) + shownStart + "-??.??.????).\r";
        } else {
          text = S(list == kListStatus && adding ? "\rОбнаружен открытый период действия статуса:\r("_cp
                                                 : "\rОбнаружен открытый период действия категории:\r("_cp) +
                 shownStart + "-??.??.????) \"" + code + "\".\r";
        }
        text += S("\rОткрытый период нужно закрыть!\r"_cp) + S("\r\"Выполнить\" - открытый период будет ЗАКРЫТ:"_cp) +
                "\r(" + shownStart + "-" + shownBefore + ")" + (coded ? " \"" + code + "\"" : std::string()) + ".\r" +
                S("\r\"Вернуться\" - период останется без изменений,"_cp) +
                S("\rбудет осуществлен возврат к редактированию периода."_cp) + "\r";
        if (MsgOKCancel("Внимание!"_cp, "Выполнить"_cp, "Вернуться"_cp, text) != 1) {
          passed = false;
          break;
        }
        row[1] = dayBefore;
        exEnd = dayBefore;
      }
      if (Overlap(newStart, newEnd, exStart, exEnd)) {
        std::string text = S("\rСохраняемый период пересекается с уже существующим:\r\rСуществующий ("_cp) +
                           DateYMDToDMYRaw(row[0]) + "-" + DateYMDToDMYRaw(row[1]) + ")" +
                           (coded ? " \"" + code + "\"" : std::string()) + S("\rСохраняемый ("_cp) +
                           DateYMDToDMYRaw(values[0]) + "-" + DateYMDToDMYRaw(values[1]) + ")" +
                           (coded ? " \"" + newCode + "\"" : std::string()) + ".\r";
        if (MsgOKCancel("Внимание!"_cp, "Вернуться"_cp, "Оставить так"_cp, text) == 1) passed = false;
      }
    }
    if (!passed) continue;
    return RowPut(rows, values, adding, selected);
  }
}

bool TCardEditor::InvRun(bool adding) {
  TRows& rows = V.Lists[kListInv];
  const int selected = SelectedOf(rows);
  if (!adding && selected < 0) return false;
  TRow values = selected >= 0 ? rows.Rows[std::size_t(selected)] : TRow(5);
  values.resize(5);
  if (!Editor(kListInv, values, adding)) return false;
  return RowPut(rows, values, adding, selected);
}

bool TCardEditor::NoticeRun(bool adding) {
  TRows& rows = V.Lists[kListNotice];
  const int selected = SelectedOf(rows);
  if (!adding && selected < 0) return false;
  TRow values = selected >= 0 ? rows.Rows[std::size_t(selected)] : TRow(4);
  values.resize(4);
  for (;;) {
    if (!Editor(kListNotice, values, adding)) return false;
    auto other = [&](const std::function<bool(const TRow&)>& match) {
      for (std::size_t i = 0; i < rows.Rows.size(); ++i)
        if ((adding || int(i) != selected) && match(rows.Rows[i])) return true;
      return false;
    };
    auto back = [](std::string_view text) {
      return MsgOKCancel("Внимание"_cp, "Вернуться"_cp, "Оставить так"_cp, text) == 1;
    };
    if (values[0] == "3" && other([](const TRow& r) { return Cell(r, 0) == "3"; }) &&
        back(
            "\rУведомление о праве на уменьшение налога\rна фиксированные авансовые платежи\rможет быть только одно!\r"_cp))
      continue;
    if (other([&](const TRow& r) {
          return Cell(r, 0) == values[0] && Cell(r, 1) == values[1] && Cell(r, 2) == values[2] &&
                 Cell(r, 3) == values[3];
        }) &&
        back("\rТакое уведомление уже записано.\rДублирование не допускается!\r"_cp))
      continue;
    break;
  }
  return RowPut(rows, values, adding, selected);
}

bool TCardEditor::RowDelete(int list) {
  TRows& rows = V.Lists[std::size_t(list)];
  if (rows.Selected < 0 || rows.Selected >= int(rows.Rows.size())) return false;
  const TRow& row = rows.Rows[std::size_t(rows.Selected)];
  int answer = 0;
  switch (list) {
    case kListService:
      answer = MsgTextOKCancel("Внимание!"_cp, "\rУдалить запись о стаже?\r"_cp, "Удалить"_cp, "Отменить"_cp);
      break;
    case kListInv:
      answer = MsgTextOKCancel("Внимание!"_cp, "\rУдалить запись об инвалидности?\r"_cp, "Удалить"_cp, "Отменить"_cp);
      break;
    case kListNotice:
      answer = MsgTextOKCancel("Внимание!"_cp, "\rУдалить запись?\r"_cp, "Удалить"_cp, "Отменить"_cp);
      break;
    default:
      answer = MsgOKCancel(
          "Внимание!"_cp, "Удалить"_cp, "Отменить"_cp,
          S(list == kListStatus ? "\rУдалить запись о статусе?\r("_cp : "\rУдалить запись о категории?\r("_cp) +
              DateYMDToDMYRaw(Cell(row, 0)) + "-" + DateYMDToDMYRaw(Cell(row, 1)) + ") \"" + Cell(row, 2) + "\"\r");
  }
  if (answer != 1) return false;
  rows.Rows.erase(rows.Rows.begin() + rows.Selected);
  if (rows.Selected >= int(rows.Rows.size())) rows.Selected = int(rows.Rows.size()) - 1;
  return true;
}

bool TCardEditor::ModuleEditor(int list, TRow& v, bool adding) {
  switch (list) {
    case kListService: {
      TServiceRow row;
      std::copy(v.begin(), v.begin() + 13, row.begin());
      if (!Item || !Item->Colvi || !Item->Colvi->Execute(row)) return false;
      for (std::size_t i = 0; i < 13; ++i) v[i] = StrTrim(row[i]);
      return true;
    }
    case kListInv: {
      TFormInvCard dialog;
      dialog.CloneNo = Item ? Item->Clone : -1;
      dialog.SetCaption(adding ? "Добавление справки об инвалидности..."_cp
                               : "Исправление справки об инвалидности..."_cp);
      return dialog.Execute(v[0], v[1], v[2], v[3], v[4]);
    }
    case kListCategory: {
      TFormPembaCard dialog;
      dialog.Item = Item;
      return dialog.Execute(v[0], v[1], v[2]);
    }
    case kListStatus: {
      TFormStatus dialog;
      dialog.Item = Item;
      return dialog.Execute(v[0], v[1], v[2]);
    }
    case kListTiralv: {
      TFormTiralvCard dialog;
      dialog.Item = Item;
      return dialog.Execute(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    default: {
      TFormUvedCard dialog;
      dialog.ComboBox1->SetItemIndex(ComboIndexOfCode(*dialog.ComboBox1, v[0]));
      dialog.EditFNS->SetText(v[1]);
      dialog.EditNum->SetText(v[2]);
      dialog.EditDate->SetText(DateYMDToDMY(v[3], ""));
      if (!dialog.Execute()) return false;
      v[0] = ComboItemCode(*dialog.ComboBox1, "");
      v[1] = dialog.EditFNS->Text();
      v[2] = dialog.EditNum->Text();
      v[3] = DateDMYToYMD(StrTrim(dialog.EditDate->Text()), "");
      return true;
    }
  }
}

}  // namespace vantor
