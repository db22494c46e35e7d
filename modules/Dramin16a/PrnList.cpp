#include "modules/Dramin16a/PrnList.h"

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/VantorView.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace ui = plat::ui;
using plat::Finally;

TFormPrnList* TFormPrnList::CreateForClone(TDraminItem& clone) { return new TFormPrnList(clone); }

TFormPrnList::TFormPrnList(TDraminItem& clone) : TQzFormMain(nullptr), Item(clone) {
  CloneNo = clone.Clone;
  FormCreate();
}

TFormPrnList::~TFormPrnList() { View = nullptr; }

void TFormPrnList::FormCreate() {
  SetName("FormPrnList");
  SetCaption("Печать списка..."_cp);
  Position = ui::FormPosition::ScreenCenter;
  constexpr int kRowHeight = 24, kTop = 20;
  SetClientSize(400, kTop + vantor::kPrnListRows * kRowHeight + 30 + 33 + 20);

  PanelDown = new ui::Panel(this);
  PanelDown->SetName("PanelDown");
  PanelDown->SetParent(this);
  PanelDown->SetAlign(ui::Align::Bottom);
  PanelDown->SetHeight(33);
  auto button = [this](const char* name, std::string_view caption, std::string_view hint) {
    auto* b = new ui::BitBtn(this);
    b->SetName(name);
    b->SetParent(PanelDown);
    b->SetBounds(4, 4, 100, 25);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
  };
  BitBtnPrint = button("BitBtnPrint", "Пе&чать"_cp, "Формирование и просмотр документа"_cp);
  BitBtnCancel = button("BitBtnCancel", "Отменить"_cp, "Завершить с отменой всех изменений"_cp);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  BitBtnCancel->SetLeft(ClientWidth() - 4 - BitBtnCancel->Width());
  BitBtnCancel->SetAnchors(ui::akTop | ui::akRight);
  LabelProgress = new ui::Label(this);
  LabelProgress->SetName("LabelProgress");
  LabelProgress->SetParent(PanelDown);
  LabelProgress->SetBounds(112, 10, 150, 13);
  LabelProgress->SetCaption("");

  auto box = [this](const char* name, std::string_view caption, std::string_view hint, int left, int width) {
    auto* g = new ui::GroupBox(this);
    g->SetName(name);
    g->SetParent(this);
    g->SetBounds(left, 4, width, kTop + vantor::kPrnListRows * kRowHeight + 30);
    g->SetCaption(caption);
    g->SetHint(hint);
    return g;
  };
  GroupBoxColumns = box("GroupBoxColumns", " Столбцы таблицы "_cp, "", 4, 200);
  GroupBoxN = box("GroupBoxN", " N "_cp, "Номер столбца в таблице"_cp, 208, 60);
  GroupBoxWidth = box("GroupBoxWidth", " См. "_cp, "Ширина столбцов в см."_cp, 272, 60);
  GroupBoxFS = box("GroupBoxFS", " Шрифт "_cp, "Размер шрифта"_cp, 336, 60);
  auto edit = [this](const std::string& name, ui::GroupBox* parent, int top) {
    auto* e = new ui::Edit(this);
    e->SetName(name);
    e->SetParent(parent);
    e->SetBounds(8, top, 44, 21);
    e->OnKeyPress = KeyPressDigits;
    e->SetEnabled(false);
    return e;
  };
  for (int i = 0; i < vantor::kPrnListRows; ++i) {
    const vantor::TPrnListRow& r = vantor::PrnListRows()[std::size_t(i)];
    const std::string key(r.Key);
    const int top = kTop + i * kRowHeight;
    auto* c = new ui::CheckBox(this);
    c->SetName("CheckBox" + key);
    c->SetParent(GroupBoxColumns);
    c->SetBounds(8, top + 2, 184, 17);
    c->SetCaption(r.CheckCaption);
    c->SetHint(r.CheckHint);
    c->OnClick = [this, i](ui::Object*) { CheckBoxNppClick(i); };
    CheckBoxes[std::size_t(i)] = c;
    EditN[std::size_t(i)] = edit("EditN" + key, GroupBoxN, top);
    EditWidth[std::size_t(i)] = edit("EditWidth" + key, GroupBoxWidth, top);
    EditWidth[std::size_t(i)]->OnChange = [this](ui::Object*) { EditWidthTNChange(); };
    EditFS[std::size_t(i)] = edit("EditFS" + key, GroupBoxFS, top);
  }
  LabelWidth = new ui::Label(this);
  LabelWidth->SetName("LabelWidth");
  LabelWidth->SetParent(GroupBoxWidth);
  LabelWidth->SetBounds(8, kTop + vantor::kPrnListRows * kRowHeight + 4, 44, 13);

  OnActivate = [this](ui::Object*) { FormActivate(); };
  BitBtnPrint->OnClick = [this](ui::Object*) { BitBtnPrintClick(); };
  BitBtnPrint->SetEnabled(false);
  EditWidthTNChange();
}

void TFormPrnList::ModelShow() {
  showing_ = true;
  Finally done([this] { showing_ = false; });
  for (int i = 0; i < vantor::kPrnListRows; ++i) {
    const vantor::TPrnListRowState& r = Model.Rows[std::size_t(i)];
    CheckBoxes[std::size_t(i)]->SetChecked(r.Ticked);
    EditN[std::size_t(i)]->SetText(r.N);
    EditWidth[std::size_t(i)]->SetText(r.Width);
    EditFS[std::size_t(i)]->SetText(r.FontSize);
    for (ui::Edit* e : {EditN[std::size_t(i)], EditWidth[std::size_t(i)], EditFS[std::size_t(i)]})
      e->SetEnabled(r.Ticked);
  }
  BitBtnPrint->SetEnabled(Model.PrintEnabled());
}

// What the user typed into the fields becomes the model's.
static void ModelRead(TFormPrnList& f) {
  for (int i = 0; i < vantor::kPrnListRows; ++i) {
    vantor::TPrnListRowState& r = f.Model.Rows[std::size_t(i)];
    r.Ticked = f.CheckBoxes[std::size_t(i)]->Checked();
    r.N = f.EditN[std::size_t(i)]->Text();
    r.Width = f.EditWidth[std::size_t(i)]->Text();
    r.FontSize = f.EditFS[std::size_t(i)]->Text();
  }
}

void TFormPrnList::FormActivate() {
  ModelRead(*this);
  Model.Activate();
  ModelShow();
  EditWidthTNChange();
  LabelProgress->SetCaption("");
}

void TFormPrnList::CheckBoxNppClick(int row) {
  if (showing_) return;
  ModelRead(*this);
  Model.RowSetUp(row);
  ModelShow();
  EditWidthTNChange();
}

void TFormPrnList::EditWidthTNChange() {
  if (showing_) return;
  ModelRead(*this);
  LabelWidth->SetCaption(std::to_string(Model.TotalWidth()));
  ui::Font font = LabelWidth->GetFont();
  font.color = Model.TotalRed() ? ui::clr::Red : ui::clr::BtnFace;
  LabelWidth->SetFont(font);
}

void TFormPrnList::BitBtnPrintClick() {
  LabelProgress->SetCaption("");
  BitBtnPrint->SetEnabled(false);
  Finally restore([this] {
    LabelProgress->SetCaption("");
    BitBtnPrint->SetEnabled(Model.PrintEnabled());
  });
  ModelRead(*this);
  vantor::TPrnSources sources{*Item.Use, Item.Pemba.get(), Item.Kimsa.get()};
  vantor::TPrnRows rows;
  if (View) rows = vantor::ListRows(*View, LabelProgress);
  vantor::PrnListPrint(Item.PrnPath, Item.PrnApp, sources, vantor::PrnListColumns(Model.Picks()), Model.Landscape(),
                       rows);
}

vantor::TPrnRows vantor::ListRows(TVantorView& view, ui::Label* progress) {
  TPrnRows rows;
  rows.Count = view.ListBox->Count();
  rows.Row = [&view](int position, std::string& key) {
    int kind = -1;
    view.ItemCodes->ItemGet(view.RowOfIndexChecked(position), kind, key);
    return kind;
  };
  rows.Step = [progress](int position, int count) {
    progress->SetCaption(std::to_string(position) + " / " + std::to_string(count));
    ui::App().ProcessMessages();
  };
  return rows;
}
