/*
 * Shows one personnel card for editing: a header of fields, six pages with a list each, and the
 * buttons below. The data lives in Editor.Model; FromModel copies it to the controls and ToModel
 * reads the header back. Header commands and prints call ToModel first, and commands that change
 * the card show it again through FromModel. List commands work on the model's rows directly
 * through ListCommand, which redraws just that list. Loaded has to run once the editor holds a
 * card, since the constructor does not fill the header from the model.
 */
#include "modules/Karsen/MainCard.h"

#include <algorithm>
#include <string_view>

#include "library/dialogs/QzEvent.h"
#include "modules/Karsen/CardPrint.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace karsen {

namespace ui = plat::ui;

namespace {

// A visible list column: its caption and share of the width; an empty
// caption is a hidden column. Column 0, the picture, is not listed.
struct TListColumn {
  std::string_view Caption;
  // A relative weight, so the shares of a list need not come to 100: those of the first list add
  // up to 76, those of the third to 122.
  int Share = 10;
  bool Right = false;
};

// Columns 1 on of each group's list, by column.
const std::vector<TListColumn>& ListColumns(TGroupIndex group) {
  // Indexed by TGroupIndex, in the same order as kPlaces and the page arrays of the constructor.
  // Entry i describes list column i + 1, so a list needs at least Width() - 1 entries. The three
  // empty entries of the second list keep its columns 4 to 6 present but hidden.
  static const std::vector<TListColumn> columns[kGroupCount] = {
      {{"Наименование"_cp, 40}, {"Код вычета"_cp, 12}, {"Сумма вычета"_cp, 14, true}, {"Учитывать"_cp, 10}},
      {{"Наименование параметра"_cp, 40}, {"Код"_cp, 12}, {"Значение параметра"_cp, 24, true}, {}, {}, {}},
      {{"Нач-ие"_cp, 8},
       {"Наименование"_cp, 24},
       {"Тип расчета"_cp, 16},
       {"Код"_cp, 6},
       {"Отдел"_cp, 16},
       {"Код отдела"_cp, 8},
       {"Итог"_cp, 8},
       {"Вычислять"_cp, 8},
       {"c", 10},
       {"по"_cp, 10},
       {"Код взноса"_cp, 8}},
      {{"Уд-ние"_cp, 8},
       {"Наименование"_cp, 24},
       {"Тип расчета"_cp, 16},
       {"Код"_cp, 6},
       {"Отдел"_cp, 16},
       {"Код отдела"_cp, 8},
       {"Итог"_cp, 8},
       {"Вычислять"_cp, 8},
       {"c", 10},
       {"по"_cp, 10}},
      {{"Начисл./Удерж."_cp, 12}, {"Наименование"_cp, 40}, {"Дебет"_cp, 12}, {"Кредит"_cp, 12}},
      {{"Код дохода"_cp, 10},
       {"Сумма дохода"_cp, 12, true},
       {"Код скидки"_cp, 10},
       {"Сумма скидки"_cp, 12, true},
       {"Процент"_cp, 8, true},
       {"Сумма НДФЛ"_cp, 12, true},
       {"Вычет"_cp, 8},
       {"Сумма вычета"_cp, 12, true}},
  };
  return columns[group];
}

// The lists' names, their pages' captions and panels' names.
struct TListPlace {
  // Prefix for the names of the list's two move buttons, see MasterMake.
  const char* Name;
  const char* Sheet;
  std::string_view Caption;
  const char* Panel;
};
const TListPlace kPlaces[kGroupCount] = {
    {"MasterNDFL", "TabSheetNDFL", "Вычет&ы по НДФЛ"_cp, "PanelNDFL"},
    {"MasterDop", "TabSheetDop", "Доп. &параметры"_cp, "PanelDop"},
    {"MasterNac", "TabSheetNac", "Пост. &начисления"_cp, "PanelNac"},
    {"MasterUd", "TabSheetUd", "Пост. уд&ержания"_cp, "PanelUd"},
    {"MasterDK", "TabSheetDK", "Начислени&я-(Дт-Кт)"_cp, "PanelDK"},
    {"MasterDr", "TabSheetDr", "Дохо&ды "_cp, "PanelDr"},
};

// Distance between header lines: with the first at 6, the four lines start at 6, 33, 60 and 87.
constexpr int kLineStep = 27;

}  // namespace

// Builds from the edges inward: the button strip and the pages are aligned to the bottom, then the
// header panel takes the space left. The lists come last, because MasterMake needs their panels,
// the pictures and the editor's model. Some controls exist only for the newer fields, so other
// methods test ComboBoxNDFLtype before using it.
TFormMainCard::TFormMainCard(ui::Component* owner, TCardFields fields, const TCardContext& context)
    : TQzFormMain(owner), Editor(fields, context) {
  const bool newer = fields == TCardFields::Newer;
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  MainMenu1 = new ui::MainMenu(this);
  MainMenu1->SetName("MainMenu1");
  MenuPrint = RefMenuItem(this, MainMenu1->Items(), "N1", "Печать"_cp);
  N11 = RefMenuItem(this, MenuPrint, "N11", "Налоговая карто&чка (1-НДФЛ)"_cp);
  N2 = RefMenuItem(this, MenuPrint, "N2", "Карточка-&справка "_cp);
  N11->OnClick = [this](ui::Object*) { N11Click(); };
  N2->OnClick = [this](ui::Object*) { N2Click(); };
  SetMenu(MainMenu1);
  SetBounds(0, 0, newer ? 720 : 680, 450);
  SetConstraints({.minWidth = newer ? 680 : 600, .minHeight = 400});

  // ---- the buttons at the bottom ----
  PanelDown = RefPanel(this, this, "PanelDown", ui::Align::Bottom);
  PanelDown->SetHeight(41);
  ButtonMemoryFrom = new ui::Button(this);
  ButtonMemoryFrom->SetName("ButtonMemoryFrom");
  ButtonMemoryFrom->SetParent(PanelDown);
  ButtonMemoryFrom->SetBounds(8, 8, 120, 25);
  ButtonMemoryFrom->SetCaption("&1. Восстановить"_cp);
  ButtonMemoryTo = new ui::Button(this);
  ButtonMemoryTo->SetName("ButtonMemoryTo");
  ButtonMemoryTo->SetParent(PanelDown);
  ButtonMemoryTo->SetBounds(132, 8, 120, 25);
  ButtonMemoryTo->SetCaption("&0. Запомнить"_cp);
  BitBtnOK = RefButton(this, PanelDown, "BitBtnOK", "Сохранить"_cp, "Завершить и сохранить все изменения"_cp, 0, 100);
  BitBtnOK->SetDefault(true);
  BitBtnCancel = RefButton(this, PanelDown, "BitBtnCancel", "Отменить"_cp, "Завершить с отменой всех изменений"_cp, 0,
                           100);
  BitBtnCancel->SetCancel(true);
  // Closes the dialog with mrCancel by itself, so this button needs no click handler and the
  // header is not read into the model.
  BitBtnCancel->ModalResult = ui::mrCancel;
  RefButtonsFromRight(PanelDown, BitBtnOK, BitBtnCancel, 8);

  // ---- the six pages ----
  PageControl1 = new ui::PageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetHeight(231);
  PageControl1->SetAlign(ui::Align::Bottom);
  RefStatusBarLast(*this);
  // The addresses of the page and panel members, in TGroupIndex order, so that one loop can fill
  // them. Changing the order here alone would put a list on another list's page.
  ui::TabSheet** sheets[kGroupCount] = {&TabSheetNDFL, &TabSheetDop, &TabSheetNac,
                                        &TabSheetUd,   &TabSheetDK,  &TabSheetDr};
  ui::Panel** panels[kGroupCount] = {&PanelNDFL, &PanelDop, &PanelNac, &PanelUd, &PanelDK, &PanelDr};
  for (int g = 0; g < kGroupCount; ++g) {
    auto* sheet = new ui::TabSheet(this);
    sheet->SetName(kPlaces[g].Sheet);
    sheet->SetCaption(kPlaces[g].Caption);
    sheet->SetPageControl(PageControl1);
    *sheets[g] = sheet;
  }
  if (newer) {
    auto* order = RefPanel(this, TabSheetNDFL, "PanelNDFLtype", ui::Align::Top);
    order->SetHeight(50);
    LabelNDFLtype = new ui::Label(this);
    LabelNDFLtype->SetName("LabelNDFLtype");
    LabelNDFLtype->SetParent(order);
    LabelNDFLtype->SetBounds(8, 4, 500, 13);
    LabelNDFLtype->SetCaption("ВНИМАНИЕ! Порядок записи вычетов по отделам при расчете:"_cp);
    // The combo box and the help button share this width with gaps of 8: at 700 the box runs from
    // 8 to 584 and the button from 592 to 692. The anchors keep these margins when the form is
    // resized.
    const int width = order->ClientWidth();
    ComboBoxNDFLtype = new ui::ComboBox(this);
    ComboBoxNDFLtype->SetName("ComboBoxNDFLtype");
    ComboBoxNDFLtype->SetParent(order);
    ComboBoxNDFLtype->SetBounds(8, 22, width - 124, 21);
    ComboBoxNDFLtype->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    ComboBoxNDFLtype->Style = ui::ComboStyle::DropDownList;
    // The position of a line is the value itself: FromModel selects by DedOrder and ToModel stores
    // the item index, so reordering the lines would change what saved cards mean.
    for (std::string_view line : kDedOrderLines) ComboBoxNDFLtype->Items().Add(std::string(line));
    LabelNDFLtype->FocusControl = ComboBoxNDFLtype;
    BitBtnNDFLtype = new ui::BitBtn(this);
    BitBtnNDFLtype->SetName("BitBtnNDFLtype");
    BitBtnNDFLtype->SetParent(order);
    BitBtnNDFLtype->SetBounds(width - 108, 21, 100, 23);
    BitBtnNDFLtype->SetAnchors(ui::akTop | ui::akRight);
    BitBtnNDFLtype->SetCaption("Справка..."_cp);
    BitBtnNDFLtype->OnClick = [this](ui::Object*) { BitBtnNDFLtypeClick(); };
  }
  // Needs the sheets filled in by the loop above. On the first page the panel takes what the
  // deduction order strip leaves.
  for (int g = 0; g < kGroupCount; ++g) *panels[g] = RefPanel(this, *sheets[g], kPlaces[g].Panel, ui::Align::Client);

  // ---- the header ----
  PanelTop = RefPanel(this, this, "PanelTop", ui::Align::Client);
  // The right edge for the fields that stretch, 8 pixels inside the panel. It is measured after
  // the form has its size; from then on the anchors set by toRight keep the margin.
  const int right = PanelTop->ClientWidth() - 8;
  auto label = [&](std::string_view name, std::string_view caption, int left, int top, int width) {
    return RefLabelAt(this, PanelTop, name, caption, left, top, width);
  };
  auto edit = [&](std::string_view name, int left, int top, int width, std::string_view hint) {
    return RefEditAt(this, PanelTop, name, left, top, width, false, hint);
  };
  auto button = [&](std::string_view name, std::string_view caption, int left, int top, int width,
                    std::string_view hint) {
    return RefButtonAt(this, PanelTop, name, caption, left, top, width, hint);
  };
  auto toRight = [](ui::Control* c) { c->SetAnchors(ui::akLeft | ui::akTop | ui::akRight); };

  int top = 6;
  LabelNom = label("LabelNom", "Табельный номер "_cp, 8, top, 110);
  EditNom = edit("EditNom", 120, top, 64, "Табельный номер"_cp);
  EditNom->SetReadOnly(true);
  EditNom->SetColor(ui::clr::BtnFace);
  LabelNom->FocusControl = EditNom;
  LabelCod = label("LabelCod", "", 190, top, 90);
  LabelCW = label("LabelCW", "Категория персонала"_cp, 380, top, 140);
  ComboBoxCW = new ui::ComboBox(this);
  ComboBoxCW->SetName("ComboBoxCW");
  ComboBoxCW->SetParent(PanelTop);
  ComboBoxCW->SetBounds(524, top, right - 524, 21);
  toRight(ComboBoxCW);
  ComboBoxCW->Style = ui::ComboStyle::DropDownList;
  // The item index is the model's Category: 0 for the first line, 1 for the second.
  ComboBoxCW->Items().Add(std::string("Основной работник"_cp));
  ComboBoxCW->Items().Add(std::string("Совместитель"_cp));
  LabelCW->FocusControl = ComboBoxCW;

  top += kLineStep;
  ButtonFIO = button("ButtonFIO", "&2.Фамилия И.О."_cp, 8, top, 140, "Фамилия И О"_cp);
  EditName = edit("EditName", 152, top, right - 152, "Фамилия И О"_cp);
  toRight(EditName);

  top += kLineStep;
  ButtonOtd = button("ButtonOtd", "&3.Отдел (участок)"_cp, 8, top, 140,
                     "Название отдела (участка) в котором работает человек"_cp);
  EditOtd = edit("EditOtd", 152, top, 222, "Название отдела (участка) в котором работает человек"_cp);
  // Read-only, since the department comes from DepartmentPick and ToModel does not read this field
  // back. The same holds for EditJob.
  EditOtd->SetReadOnly(true);
  Button1 = button("Button1", "Должность"_cp, 380, top, 100, "Должность"_cp);
  EditJob = edit("EditJob", 484, top, right - 484, "Должность"_cp);
  EditJob->SetReadOnly(true);
  toRight(EditJob);

  top += kLineStep;
  // The 2008 editor is 40 pixels narrower: its dismissal line gives up that
  // much from the labels' spare room, so "Запись" and the clear button stay
  // inside the panel.
  const int squeeze = newer ? 0 : 10;
  LabelVys = label("LabelVys", "Дата для выслуги"_cp, 8, top, 110);
  EditVys = edit("EditVys", 120, top, 74, "Дата с которой производится расчет выслуги лет"_cp);
  LabelVys->FocusControl = EditVys;
  // x runs along the line, and each step is the control's width plus its gap. With squeeze 0 the
  // clear button starts at 678 and ends at 703; with squeeze 10 it starts at 628 and ends at 653,
  // within form widths of 720 and 680.
  int x = 198;
  LabelVysInfo = label("LabelVysInfo", "___", x, top, 80 - 2 * squeeze);
  x += 84 - 2 * squeeze;
  LabelGr = label("LabelGr", "Группа рассчета"_cp, x, top, 106 - squeeze);
  x += 108 - squeeze;
  EditGr = edit("EditGr", x, top, 30, "Последовательность рассчета "_cp);
  LabelGr->FocusControl = EditGr;
  x += 36;
  LabelUv = label("LabelUv", "Дата увольнения"_cp, x, top, 106 - squeeze);
  x += 108 - squeeze;
  EditUv = edit("EditUv", x, top, 74, "Когда уволен"_cp);
  LabelUv->FocusControl = EditUv;
  x += 78;
  ButtonBestor = button("ButtonBestor", "Запись"_cp, x, top, 62 - squeeze, "Запись даты увольнения в ПО \"Драмин\""_cp);
  x += 66 - squeeze;
  BitBtnUvClear = new ui::BitBtn(this);
  BitBtnUvClear->SetName("BitBtnUvClear");
  BitBtnUvClear->SetParent(PanelTop);
  BitBtnUvClear->SetBounds(x, top - 1, 25, 23);
  BitBtnUvClear->SetHint("Очистить поле \"Дата уволнения\" при повторном устройстве на работу"_cp);
  BitBtnUvClear->SetGlyph(RefCrossGlyph());

  for (ui::Edit* e : {EditVys, EditUv}) e->OnKeyPress = DateEditKeyPress;
  EditVys->OnChange = [this](ui::Object*) { EditVysChange(); };
  const std::pair<ui::Control*, void (TFormMainCard::*)()> clicks[] = {
      {ButtonFIO, &TFormMainCard::ButtonFIOClick},
      {ButtonOtd, &TFormMainCard::ButtonOtdClick},
      {Button1, &TFormMainCard::Button1Click},
      {ButtonBestor, &TFormMainCard::ButtonBestorClick},
      {BitBtnUvClear, &TFormMainCard::BitBtnUvClearClick},
      {ButtonMemoryTo, &TFormMainCard::ButtonMemoryToClick},
      {ButtonMemoryFrom, &TFormMainCard::ButtonMemoryFromClick},
      {BitBtnOK, &TFormMainCard::BitBtnOKClick},
  };
  // The member pointer is copied into each handler, because the loop variable is gone by the time
  // of the click.
  for (auto [control, click] : clicks) control->OnClick = [this, click = click](ui::Object*) { (this->*click)(); };

  // ---- the lists, their pictures and moves ----
  RefImagesMake(this, PanelTop, pictures_, {&image09_, &image90_, &imageNormal_, &imageEdit_, &imageBusy_});
  for (int g = 0; g < kGroupCount; ++g) MasterMake(TGroupIndex(g), *panels[g]);
  Editor.DepartmentName.clear();
  Editor.Model.Otdel.clear();
  PageControl1->SetActivePage(TabSheetNDFL);
  PageControl1->OnChange = [this](ui::Object*) {
    if (PageControl1->CanFocus()) PageControl1->SetFocus();
  };
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

TFormMainCard::~TFormMainCard() {
  // Cleared first so that an activation during teardown cannot call FormActivate on a form being
  // destroyed.
  OnActivate = nullptr;
  for (auto& m : Masters) m.reset();  // before the form frees its controls
}

void TFormMainCard::MasterMake(TGroupIndex group, ui::Panel* panel) {
  auto master = std::make_unique<TQzMaster>(panel);
  TQzMaster& m = *master;
  // Stored before the handlers are set, because ColumnsFill, ListShow and ButtonsShow find the
  // list through Master(group).
  Masters[group] = std::move(master);
  RefImagesToList(*m.List, pictures_);
  m.BitBtnAdd->SetGlyph(pictures_[2]);
  m.BitBtnEdit->SetGlyph(pictures_[3]);
  m.BitBtnDel->SetGlyph(pictures_[4]);
  m.OnFill = [this, group](TQzMaster&, TQzMasterColLi&) { ColumnsFill(group); };
  // Changes just the text shown in a cell; the lines of the model keep their own values.
  m.OnCellText = [group](TQzMaster&, TQzMasterColLi&, std::int32_t column, std::int32_t, std::string& text) {
    text = TCardEditor::CellShown(group, column, text);
  };
  m.OnAdd = [this, group](TQzMaster&) { ListCommand(group, &TCardEditor::RowAdd); };
  m.OnEdit = [this, group](TQzMaster&) { ListCommand(group, &TCardEditor::RowEdit); };
  m.OnDelete = [this, group](TQzMaster&) { ListCommand(group, &TCardEditor::RowDelete); };
  m.OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return QzMasterKeyAction(key, shift); };
  // Keeps the model's selection in step with the list, as the editor's commands work on Selected.
  // While ListShow refills the list these events are ignored, or they would overwrite the
  // selection it is about to restore.
  m.List->OnChangeRow = [this, group](ui::Object*, std::int32_t row) {
    if (filling_) return;
    Editor.Model.Rows[group].Selected = row;
    ButtonsShow(group);
  };
  // Comes after the handlers are set, since the columns are supplied by OnFill.
  m.Refill();
  // Only ordered groups get move buttons. For the others Ups stays empty, which is what
  // ButtonsShow tests. They are made before ListShow below so that their first state is set with
  // the rest.
  if (kGroups[group].Ordered) {
    const std::string name = kPlaces[group].Name;
    auto move = [&](const char* suffix, std::string_view caption, std::string_view hint, int top, int step) {
      auto* b = new ui::BitBtn(this);
      b->SetName(name + suffix);
      b->SetParent(m.PanelButton);
      b->SetBounds(4, top, 100, b->Height());
      b->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
      b->SetCaption(caption);
      b->SetHint(hint);
      b->OnClick = [this, group, step](ui::Object*) {
        ListCommand(group, step < 0 ? &TCardEditor::RowUp : &TCardEditor::RowDown);
      };
      return b;
    };
    Ups[group] = move("BitBtnUp", "Вверх"_cp, "Переместить строку вверх"_cp, 88, -1);
    Downs[group] = move("BitBtnDn", "Вниз"_cp, "Переместить строку вниз"_cp, 116, +1);
  }
  ListShow(group);
}

// Describes the columns of one list as a linked chain. Each new item points to the one made before
// it, so the loop runs from the last column down to 1 and column 0 is put in front at the end: a
// width of 5 creates 4, 3, 2, 1, 0 and reads 0 to 4.
void TFormMainCard::ColumnsFill(TGroupIndex group) {
  TQzMasterColLi& list = *Master(group).List;
  const TCardRows& rows = Editor.Model.Rows[group];
  const bool ordered = kGroups[group].Ordered;
  const std::vector<TListColumn>& columns = ListColumns(group);
  list.MessagePaint(std::string("Ожидайте..."_cp));
  list.BeginUpdate();
  list.ColumnsClear();
  TQzColLiItem* chain = nullptr;
  for (int column = rows.Width() - 1; column >= 1; --column) {
    const TListColumn& c = columns[std::size_t(column - 1)];
    // Columns without a caption, or from rows.Columns() on, get an item with no width, caption or
    // sorting set. They stay in the chain so that cell numbers still match those of the model's
    // lines.
    if (c.Caption.empty() || column >= rows.Columns()) {
      chain = TQzColLi::ColumnAdd({.Number = column, .ValueMode = kColKeepCellText, .Next = chain});
      continue;
    }
    // In ordered lists the user cannot sort by these columns, because the line order is data there
    // and is changed by the move commands.
    chain = TQzColLi::ColumnAdd({.Number = column,
                                 .WidthKind = kColWidthShare,
                                 .Width = c.Share,
                                 .SortMode = ordered ? QzColLiSort::None : QzColLiSort::AscendingOrOff,
                                 .SortImageUp = 0,
                                 .SortImageDown = 1,
                                 .SortImagePos = kColImageRight,
                                 .Caption = std::string(c.Caption),
                                 .CaptionAlign = kColAlignCenter,
                                 .ValueMode = kColKeepCellText,
                                 .CellAlign = c.Right ? kColAlignRight : kColAlignLeft,
                                 .Next = chain});
  }
  // column 0: the picture; in the ordered lists the line's number, which orders them
  chain = TQzColLi::ColumnAdd({.Number = 0,
                               .Width = 16,
                               .SortMode = ordered ? QzColLiSort::AscendingOnly : QzColLiSort::None,
                               .ValueType = ordered ? QzColLiValue::Integer : QzColLiValue::Plain,
                               .SortDir = ordered ? QzColLiDir::Ascending : QzColLiDir::Off,
                               .ValueMode = kColKeepCellText,
                               .CellImage = 2,
                               .Next = chain});
  // The chain hangs behind the item that Columns points to, so it must be attached after
  // ColumnsClear and before ColumnsBuild.
  list.Columns->Next = chain;
  list.ColumnsBuild();
  list.ColumnsFit();
  list.EndUpdate();
}

// Redraws one list from the model and puts the selection back. Selected is a row number, not a
// display position, so it still points to the same line after Sort has rearranged the view.
void TFormMainCard::ListShow(TGroupIndex group) {
  TCardRows& rows = Editor.Model.Rows[group];
  TQzMasterColLi& list = *Master(group).List;
  const int selected = rows.Selected;
  filling_ = true;
  list.BeginUpdate();
  list.Clear();
  for (const TCardLine& line : rows.Lines) {
    for (std::size_t c = 0; c < line.size(); ++c) list.CellAdd(std::int32_t(c), line[c]);
    list.RowAdd();
  }
  list.Sort();
  list.RowSelect(selected);
  list.EndUpdate();
  // Cleared only after EndUpdate, so selection events raised during the whole refill are skipped.
  filling_ = false;
  rows.Selected = selected;
  ButtonsShow(group);
}

// Adding is possible in an empty list, while editing and deleting need a selected row; a negative
// Selected means there is none.
void TFormMainCard::ButtonsShow(TGroupIndex group) {
  TQzMaster& m = Master(group);
  const bool row = Editor.Model.Rows[group].Selected >= 0;
  m.BitBtnAdd->SetEnabled(true);
  m.BitBtnEdit->SetEnabled(row);
  m.BitBtnDel->SetEnabled(row);
  // the deduction list keeps its moves enabled
  if (Ups[group] && group != kTaxDeductions) {
    Ups[group]->SetEnabled(row);
    Downs[group]->SetEnabled(row);
  }
}

// Runs an editor command on one list. The clone number and the selected row are handed over first,
// because the command receives just the group. When it returns false, nothing is redrawn and the
// totals are not recounted.
void TFormMainCard::ListCommand(TGroupIndex group, bool (TCardEditor::*command)(TGroupIndex)) {
  TQzMasterColLi& list = *Master(group).List;
  Editor.Clone = CloneNo;
  Editor.Model.Rows[group].Selected = list.SelectedRow();
  // The display position is taken before the command, since the row it belongs to may be gone
  // afterwards.
  const int index = list.SelectedIndex();
  if (!(Editor.*command)(group)) return;
  ListShow(group);
  if (command == &TCardEditor::RowDelete && list.ListBox->Count() > 0) {
    // the line now under the selection, as the list shows them
    list.IndexSelect(std::min(index, list.ListBox->Count() - 1));
    Editor.Model.Rows[group].Selected = list.SelectedRow();
    ButtonsShow(group);
  }
  list.TotalsRecount();
}

void TFormMainCard::Loaded() {
  // Comes first because FromModel shows Editor.DepartmentName.
  Editor.DepartmentShow();
  FromModel();
}

// Shows the whole card, the six lists included. Text typed in the header but not yet read by
// ToModel is overwritten, so callers that act on user input run ToModel beforehand.
void TFormMainCard::FromModel() {
  const TCardModel& m = Editor.Model;
  EditNom->SetText(m.TabNumber);
  LabelCod->SetCaption(m.Key);
  EditName->SetText(m.Name);
  EditOtd->SetText(Editor.DepartmentName);
  // Any category other than 1 is shown as the first line, and the next ToModel then stores 0.
  ComboBoxCW->SetItemIndex(m.Category == 1 ? 1 : 0);
  EditJob->SetText(m.Job);
  EditVys->SetText(m.Vysl);
  EditGr->SetText(m.Group);
  EditUv->SetText(m.Dismissal);
  DismissalShow();
  // With cancelling locked, Esc is moved to the OK button, so the key leads to BitBtnOKClick and
  // its check. Nothing here undoes this, so it lasts for the life of the form.
  if (Editor.CancelLocked) {
    BitBtnCancel->SetEnabled(false);
    BitBtnCancel->SetCancel(false);
    BitBtnOK->SetCancel(true);
  }
  if (ComboBoxNDFLtype) ComboBoxNDFLtype->SetItemIndex(m.DedOrder);
  for (int g = 0; g < kGroupCount; ++g) ListShow(TGroupIndex(g));
}

// Reads back just the fields the user can change in the header. The number, key, department and
// job are changed through the editor, and the list rows are already in the model.
void TFormMainCard::ToModel() {
  TCardModel& m = Editor.Model;
  m.Name = EditName->Text();
  // An index of -1, meaning nothing is selected, becomes category 0.
  m.Category = std::max(0, ComboBoxCW->ItemIndex());
  m.Vysl = EditVys->Text();
  m.Group = EditGr->Text();
  m.Dismissal = EditUv->Text();
  // The enabled state of the date field stands for the flag, the reverse of DismissalShow. Code
  // that sets DismissalRecorded must therefore show it before the next ToModel, or the old state
  // is read back.
  m.DismissalRecorded = !EditUv->Enabled();
  if (ComboBoxNDFLtype) m.DedOrder = ComboBoxNDFLtype->ItemIndex();
}

// A recorded date is locked against editing, and the same button then offers to delete the record
// instead of writing it.
void TFormMainCard::DismissalShow() {
  const bool recorded = Editor.Model.DismissalRecorded;
  EditUv->SetEnabled(!recorded);
  ButtonBestor->SetCaption(recorded ? "Удалить"_cp : "Запись"_cp);
  ButtonBestor->SetHint(recorded ? "Удаление даты увольнения из ПО \"Драмин\""_cp
                                 : "Запись даты увольнения в ПО \"Драмин\""_cp);
}

// Typed text goes into the model before the command, or the FromModel after it would wipe it out.
// A command returning false leaves the controls as they are.
void TFormMainCard::HeaderCommand(bool (TCardEditor::*command)()) {
  ToModel();
  if ((Editor.*command)()) FromModel();
}

void TFormMainCard::FormActivate() {
  if (EditNom->CanFocus()) EditNom->SetFocus();
}

void TFormMainCard::ButtonFIOClick() { HeaderCommand(&TCardEditor::PersonPick); }
void TFormMainCard::ButtonOtdClick() { HeaderCommand(&TCardEditor::DepartmentPick); }
void TFormMainCard::Button1Click() { HeaderCommand(&TCardEditor::PositionRefresh); }
void TFormMainCard::EditVysChange() { LabelVysInfo->SetCaption(WeekdayInfo(EditVys->Text())); }
void TFormMainCard::BitBtnNDFLtypeClick() { DedOrderHelpShow(); }

namespace {

// A hook of the editor between the controls read and shown again.
void Hooked(TFormMainCard& form, const std::function<void(TCardEditor&)>& hook) {
  // A hook nobody has set makes the button do nothing. Otherwise the card is shown again whatever
  // the hook did, since it returns no result.
  if (!hook) return;
  form.ToModel();
  hook(form.Editor);
  form.FromModel();
}

}  // namespace

void TFormMainCard::ButtonBestorClick() { Hooked(*this, Editor.OnDismissalWrite); }
void TFormMainCard::BitBtnUvClearClick() { Hooked(*this, Editor.OnDismissalClear); }
void TFormMainCard::ButtonMemoryToClick() { Hooked(*this, Editor.OnRemember); }
void TFormMainCard::ButtonMemoryFromClick() { Hooked(*this, Editor.OnRestore); }

// The dialog closes with mrOk only when CardCheck accepts the card. Otherwise it stays open with
// the entered data, and the focus goes to the name button.
void TFormMainCard::BitBtnOKClick() {
  ToModel();
  if (Editor.CardCheck()) {
    SetModalResult(ui::mrOk);
    return;
  }
  if (ButtonFIO->CanFocus()) ButtonFIO->SetFocus();
}

void TFormMainCard::N11Click() {
  // The header is read first, so the print uses what is on screen even before the card is saved.
  ToModel();
  Ndfl1Print(Editor);
}

void TFormMainCard::N2Click() {
  ToModel();
  CertificatePrint(Editor);
}

}  // namespace karsen
