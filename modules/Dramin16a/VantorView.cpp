#include "modules/Dramin16a/VantorView.h"

#include <algorithm>
#include <cstdio>

#include "library/base/QzDate.h"
#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/Queries.h"
#include "modules/Dramin16a/VantorCard.h"
#include "modules/Dramin16a/VantorForm.h"
#include "modules/Dramin16a/VantorGrp.h"
#include "modules/Dramin16a/VantorPictures.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"

namespace ui = plat::ui;

namespace {

enum : std::int32_t {
  kColKind = 0,
  kColMark,
  kColNumber,
  kColSurname,
  kColName,
  kColPatronymic,
  kColBorn,
  kColInn,
  kColPfn,
  kColDocument,
  kColKey,
  kColFns,
  kColPfr,
  kColService,
  kColEnd,
};

const std::string kCard(vantor::kCardKey);
const std::string kGroup(vantor::kGroupKey);

std::string Year4(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

// "+" when any of the three name fields is filled.
std::string Filled(TQzBase& record, const std::array<std::string_view, 3>& codes) {
  std::string all;
  for (std::string_view code : codes) all += record.FieldGet(code, "");
  return all.empty() ? std::string() : std::string("+");
}

}  // namespace

namespace vantor {

void ColumnsSet(TQzColLi& list, const std::vector<TQzColLiItem>& columns) {
  TQzColLiItem* chain = nullptr;
  for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
    TQzColLiItem c = *it;
    c.Next = chain;
    chain = TQzColLi::ColumnAdd(c);
  }
  list.Columns->Next = chain;
  list.ColumnsBuild();
  list.ColumnsFit();
}

std::string ServicePeriods(TQzBase& record, int year) {
  const std::string y = Year4(year);
  std::string text = "\r";
  for (const std::vector<std::string>& row : GroupRows(record, kServiceRows)) {
    const std::string& first = row[0];
    const std::string& last = row[1];
    const std::string from = first.empty() ? y : first.substr(0, 4);
    const std::string to = last.empty() ? y : last.substr(0, 4);
    if (from <= y && to >= y) text += "\t" + first + "\t" + last + "\r";
  }
  return text;
}

std::string ServicePeriodsText(const std::string& stored) {
  std::string shown;
  for (const std::string& period : StrFieldsLed(stored)) {
    if (period.empty()) continue;
    const std::vector<std::string> ends = StrFieldsLed(period);
    const std::string start = DateYMDToDMY(ends.size() > 0 ? ends[0] : std::string(), "");
    const std::string end = DateYMDToDMY(ends.size() > 1 ? ends[1] : std::string(), "");
    if (!shown.empty()) shown += "   ";
    shown += start + "-" + (end.empty() ? S("<Открыт>"_cp) : end);
  }
  return shown;
}

}  // namespace vantor

TVantorView::TVantorView(ui::Panel* panel) : TQzBVisIt(panel), Rob(std::make_unique<TVantorRob>()) {
  HeaderDown->SetVisible(false);
  HeaderDown->SetEnabled(false);
  Rob->VisIt = this;
  Job = Rob.get();
  CardEditorMake = [this] { return VantorCardEditorNew(nullptr, Item); };
}

TVantorView::~TVantorView() {
  Job = nullptr;
  Rob.reset();
  CurrentGroup.clear();
  OnHandled = nullptr;
  CardEditorMake = nullptr;
}

void TVantorView::CloneSet(TDraminItem* item) {
  Item = item;
  CloneNo = item ? item->Clone : -1;
  Rob->Use = item ? item->Use.get() : nullptr;
  Rob->Documents = item ? item->Documents.get() : nullptr;
}

void TVantorView::ColumnsDefine() {
  MessagePaint(S("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  const std::string nameMin = S(" ШШШШШШШШШШШ "_cp);
  auto column = [](TQzColLiItem c) {
    c.SortImageUp = 0;
    c.SortImageDown = 1;
    c.SortImagePos = kColImageRight;
    c.CaptionAlign = c.Caption.starts_with('!') ? kColAlignLeft : kColAlignCenter;
    return c;
  };
  using V = QzColLiValue;
  using D = QzColLiDir;
  using M = QzColLiSort;
  const std::vector<TQzColLiItem> columns = {
      column({.Number = kColKind,
              .Width = 16,
              .SortMode = M::AscendingOnly,
              .SortDir = D::Ascending,
              .ValueMode = kColKeepCellText,
              .CellImage = vantor::kImageCard}),
      column({.Number = kColMark, .Width = 0, .ValueMode = kColKeepCellText}),
      column({.Number = kColNumber,
              .WidthKind = kColWidthText,
              .WidthText = " 000 ",
              .SortMode = M::AscendingOrOff,
              .ValueType = V::Integer,
              .SortDir = D::Ascending,
              .Caption = "N",
              .FooterMode = kColFooterCount,
              .FooterAlign = kColAlignRight,
              .ValueMode = kColKeepShown,
              .CellAlign = kColAlignRight}),
      column({.Number = kColSurname,
              .WidthKind = kColWidthShareMin,
              .Width = 25,
              .WidthText = nameMin,
              .SortMode = M::AscendingOrOff,
              .SortDir = D::Ascending,
              .Caption = S("Фамилия"_cp),
              .ValueMode = kColKeepShown}),
      column({.Number = kColName,
              .WidthKind = kColWidthShareMin,
              .Width = 20,
              .WidthText = nameMin,
              .SortMode = M::AscendingOrOff,
              .Caption = S("Имя"_cp),
              .ValueMode = kColKeepShown}),
      column({.Number = kColPatronymic,
              .WidthKind = kColWidthShareMin,
              .Width = 20,
              .WidthText = nameMin,
              .SortMode = M::AscendingOrOff,
              .Caption = S("Отчество"_cp),
              .ValueMode = kColKeepShown}),
      column({.Number = kColBorn,
              .WidthKind = kColWidthText,
              .WidthText = " 00.00.0000 ",
              .SortMode = M::AscendingOrOff,
              .Caption = S("Дата рождения"_cp),
              .ValueMode = kColKeepCellText}),
      column({.Number = kColInn,
              .WidthKind = kColWidthText,
              .WidthText = " 000000000000 ",
              .SortMode = M::AscendingOrOff,
              .Caption = S("ИНН"_cp),
              .ValueMode = kColKeepShown}),
      column({.Number = kColPfn,
              .WidthKind = kColWidthText,
              .WidthText = " 000-000-000 00 ",
              .SortMode = M::AscendingOrOff,
              .Caption = S("СНИЛС"_cp),
              .ValueMode = kColKeepShown}),
      column({.Number = kColDocument,
              .WidthKind = kColWidthShareMin,
              .Width = 1,
              .WidthText = S("Документ"_cp),
              .SortMode = M::AscendingOrOff,
              .Caption = S("Документ"_cp),
              .ValueMode = kColKeepCellText,
              .CellImagePos = kColImageBefore}),
      column({.Number = kColKey,
              .Width = 0,
              .SortMode = M::AscendingOrOff,
              .ValueType = V::Text,
              .Caption = S("Код"_cp),
              .ValueMode = kColKeepShown,
              .CellAlign = kColAlignRight}),
      column({.Number = kColFns,
              .WidthKind = kColWidthShareMin,
              .Width = 1,
              .WidthText = S(" Ш "_cp),
              .Caption = S("! ФИО для ФНС"_cp),
              .ValueMode = kColKeepCellText,
              .CellAlign = kColAlignCenter,
              .CellImagePos = kColImageBefore}),
      column({.Number = kColPfr,
              .WidthKind = kColWidthShareMin,
              .Width = 1,
              .WidthText = S(" Ш "_cp),
              .Caption = S("! ФИО для ПФР"_cp),
              .ValueMode = kColKeepCellText,
              .CellAlign = kColAlignCenter,
              .CellImagePos = kColImageBefore}),
      column({.Number = kColService,
              .WidthKind = kColWidthShareMin,
              .Width = 40,
              .WidthText = " 00.00.0000-00.00.0000 ",
              .Caption = S("Стаж"_cp),
              .ValueMode = kColKeepCellText}),
      column({.Number = kColEnd, .Width = 12}),
  };
  vantor::ColumnsSet(*this, columns);
  EndUpdate();
}

void TVantorView::FillRecord(TQzBase& record) {
  if (Item == nullptr) return;
  bool listed = true;
  for (bool more = record.FieldFind(vantor::kGroupsOf); more; more = record.FieldFindNext(vantor::kGroupsOf)) {
    listed = false;
    if (record.FieldValueGet() == CurrentGroup) {
      listed = true;
      break;
    }
  }
  if (!listed) return;
  const std::string mark = !record.FieldGet(kQzFieldEdit, "").empty()   ? S(kQzFieldEdit)
                           : !record.FieldGet(kQzFieldBusy, "").empty() ? S(kQzFieldBusy)
                                                                        : std::string(" ");
  if (record.FieldFind(vantor::kCardKey)) {
    const std::string key = record.FieldValueGet();
    std::string document;
    if (const std::string kind = record.FieldGet(vantor::kDocument, ""); !kind.empty()) document += "(" + kind + ") ";
    if (const std::string series = record.FieldGet(vantor::kDocumentSeries, ""); !series.empty())
      document += series + " ";
    document += record.FieldGet(vantor::kDocumentNumber, "");
    ItemCodes->ItemAdd(vantor::kKindCard, key);
    CellAdd(kColKind, kCard);
    CellAdd(kColMark, mark);
    CellAdd(kColNumber, record.FieldGet(vantor::kTabNumber, ""));
    CellAdd(kColSurname, record.FieldGet(vantor::kSurname, ""));
    CellAdd(kColName, record.FieldGet(vantor::kFirstName, ""));
    CellAdd(kColPatronymic, record.FieldGet(vantor::kPatronymic, ""));
    CellAdd(kColBorn, record.FieldGet(vantor::kBirthDate, ""));
    CellAdd(kColInn, record.FieldGet(vantor::kInn, ""));
    CellAdd(kColPfn, record.FieldGet(vantor::kPfn, ""));
    CellAdd(kColDocument, document);
    CellAdd(kColKey, key);
    CellAdd(kColFns, Filled(record, vantor::kNamesFns));
    CellAdd(kColPfr, Filled(record, vantor::kNamesPfr));
    CellAdd(kColService, vantor::ServicePeriods(record, Item->Year));
    RowAdd();
    return;
  }
  if (!record.FieldFind(vantor::kGroupKey)) return;
  const std::string key = record.FieldValueGet();
  // a group is never listed inside itself (nor the root in the root)
  if (key == CurrentGroup) return;
  ItemCodes->ItemAdd(vantor::kKindGroup, key);
  for (std::int32_t c = kColKind; c <= kColService; ++c) {
    std::string value;
    if (c == kColKind) value = kGroup;
    else if (c == kColMark) value = mark;
    else if (c == kColSurname) value = record.FieldGet(vantor::kGroupName, "");
    else if (c == kColKey) value = key;
    CellAdd(c, value);
  }
  RowAdd();
}

int TVantorView::RowKind(std::int32_t row, std::string& key) const {
  int kind = -1;
  ItemCodes->ItemGet(row, kind, key);
  return kind;
}

void TVantorView::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  text.clear();
  const std::string stored = CellGetByColumn(column, row, def);
  std::string key;
  if (column == kColBorn) {
    if (RowKind(row, key) == vantor::kKindGroup) return;
    auto part = [&](std::size_t from, std::size_t n) { return from < stored.size() ? stored.substr(from, n) : ""; };
    if (!stored.empty()) text = part(6, 2) + "." + part(4, 2) + "." + part(0, 4);
  } else if (column == kColDocument) {
    text = stored;
  } else if (column == kColService) {
    text = vantor::ServicePeriodsText(stored);
  }
}

void TVantorView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzBVisIt::CellImage(column, row, image);
  std::string key;
  const int kind = RowKind(row, key);
  const std::string value = CellGetByColumn(column, row);
  if (column == kColKind) {
    const std::string mark = CellGetByColumn(kColMark, row);
    const bool edit = mark == kQzFieldEdit, busy = mark == kQzFieldBusy;
    if (kind == vantor::kKindGroup)
      image = edit ? vantor::kImageGroupEdit : busy ? vantor::kImageGroupBusy : vantor::kImageGroup;
    else if (edit) image = vantor::kImageCardEdit;
    else if (busy) image = vantor::kImageCardBusy;
  } else if (column == kColDocument) {
    if (!value.empty()) image = vantor::kImagePlus;
    else if (kind == vantor::kKindCard) image = vantor::kImageMinus;
  } else if (column == kColFns || column == kColPfr) {
    if (value == "+") image = vantor::kImagePlus;
  }
}

void TVantorView::ListBoxDblClick(ui::Object* sender) {
  TQzBVisIt::ListBoxDblClick(sender);
  ChooseItem();
}

bool TVantorView::ChooseAllowed(int kind) { return kind == vantor::kKindGroup || PickerMode; }
bool TVantorView::AddAllowed(int) { return !PickerMode; }
bool TVantorView::EditAllowed(int) { return !PickerMode; }
bool TVantorView::DeleteAllowed(int) { return !PickerMode; }
bool TVantorView::UnlockAllowed(int) { return !PickerMode && CloneNo == 0; }

void TVantorView::CardCreate(int kind, TQzForm*& card) {
  Rob->CurrentGroup = CurrentGroup;
  TFormVantorRob* editor = nullptr;
  if (kind == vantor::kKindGroup) editor = new TFormVantorGrp(nullptr);
  else if (CardEditorMake) editor = CardEditorMake();
  if (editor != nullptr) {
    editor->CloneNo = CloneNo;
    editor->UseSet(Item ? Item->Use.get() : nullptr);
  }
  card = editor;
}

void TVantorView::CardFree(int, TQzForm*& card) {
  delete card;
  card = nullptr;
}

void TVantorView::Handled(int kind, const std::string& key) {
  if (OnHandled) OnHandled(kind, key);
}

bool TVantorView::Logged(std::string_view first, std::string_view success, std::string_view last,
                         const std::function<bool(int& kind, std::string& key)>& action) {
  LogWrite(0, first);
  int kind = -1;
  std::string key;
  const bool done = action(kind, key);
  if (done) LogWrite(1, S(success) + std::to_string(kind) + "-" + key + ")");
  LogWrite(0, last);
  Handled(kind, key);
  return done;
}

bool TVantorView::ChooseItem() {
  int chosen = -1;
  const bool done = Logged("Выбор..."_cp, "- выполнен: ("_cp, "Выбор завершен"_cp, [&](int& kind, std::string& key) {
    const bool result = Choose(kind, key);
    if (!result) {
      kind = -1;
      key.clear();
    }
    chosen = kind;
    return result;
  });
  if (done && chosen == vantor::kKindGroup) {
    // a group entered: its members at once
    if (Job && Job->Use) Job->Use->Stamp.Clear();
    DoTimer();
  }
  return done;
}

bool TVantorView::Added(int kind, std::string_view first, std::string_view last) {
  return Logged(first, "- выполнено: ("_cp, last, [this, kind](int& handled, std::string& key) {
    std::int32_t error;
    handled = kind;
    return Add(kind, key, error);
  });
}

bool TVantorView::AddCard() {
  return Added(vantor::kKindCard, "Добавление карточки..."_cp, "Добавление карточки завершено"_cp);
}

bool TVantorView::AddGroup() {
  return Added(vantor::kKindGroup, "Добавление группы..."_cp, "Добавление группы завершено"_cp);
}

bool TVantorView::EditItem() {
  return Logged("Исправление карточки (или группы)..."_cp, "- выполнено: ("_cp,
                "Исправление карточки (или группы) завершено"_cp, [this](int& kind, std::string& key) {
                  std::int32_t error;
                  return Edit(kind, key, error);
                });
}

bool TVantorView::DeleteItem() {
  return Logged("Удаление карточки (или группы)..."_cp, "- выполнено: ("_cp,
                "Удаление карточки (или группы) завершено"_cp, [this](int& kind, std::string& key) {
                  std::int32_t error;
                  return Delete(kind, key, error);
                });
}

bool TVantorView::UnlockItem() {
  return Logged("Разблокирование карточки (или группы)..."_cp, "- выполнено: ("_cp,
                "Разблокирование карточки (или группы) завершено"_cp, [this](int& kind, std::string& key) {
                  std::int32_t error;
                  return Unlock(kind, key, error);
                });
}
