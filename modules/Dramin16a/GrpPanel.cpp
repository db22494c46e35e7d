#include "modules/Dramin16a/GrpPanel.h"

#include "library/dialogs/QzMsg.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/VantorUse.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"

namespace ui = plat::ui;
namespace key = plat::ui::key;

namespace {

constexpr int kColumnKey = 0, kColumnName = 1;

// An item of the select box: "\" key "\" name.
std::string Candidate(const std::string& key, const std::string& name) { return "\\" + key + "\\" + name; }

}  // namespace

// ---- The list ----

void TGrpPanelColLi::CellText(std::int32_t, std::int32_t, const std::string&, std::string& text) { text.clear(); }

void TGrpPanelColLi::ListBoxKeyDown(ui::Object* sender, ui::Key& k, ui::ShiftState shift) {
  if (shift == 0 && (k == key::Insert || k == key::Delete)) {
    const bool add = k == key::Insert;
    k = 0;
    if (add) Owner->AddClick();
    else Owner->DelClick();
    return;
  }
  TQzColLi::ListBoxKeyDown(sender, k, shift);
}

void TGrpPanelColLi::Change(ui::Object* sender) {
  TQzColLi::Change(sender);
  Owner->BitBtnAdd->SetEnabled(true);
  Owner->BitBtnDel->SetEnabled(ListBox->Count() > 1 && SelectedIndex() >= 0);
}

// ---- The panel ----

TGrpPanel::TGrpPanel(ui::Panel* host) : NameField(vantor::kGroupName) {
  ui::Component* owner = host->Owner();
  const std::string prefix = host->Name();
  auto panel = [&](ui::WinControl* parent, const char* suffix, ui::Align align) {
    auto* p = new ui::Panel(owner);
    p->SetName(prefix + suffix);
    p->SetParent(parent);
    p->SetAlign(align);
    p->SetBevels(ui::Bevel::None, ui::Bevel::None);
    return p;
  };
  LabelTop = new ui::Label(owner);
  LabelTop->SetName(prefix + "GrpPanelLabelTop");
  LabelTop->SetParent(host);
  LabelTop->SetAlign(ui::Align::Top);
  LabelTop->SetCaption("Принадлежит группам:"_cp);

  PanelSelect = panel(host, "GrpPanelPanelSelect", ui::Align::Bottom);
  PanelSelect->SetHeight(32);
  PanelSelect->SetHint("Группы, доступные для добавления в список"_cp);
  PanelSelect->SetVisible(false);
  PanelSelect->SetEnabled(false);
  ComboBoxSelect = new ui::ComboBox(owner);
  ComboBoxSelect->SetName(prefix + "GrpPanelComboBoxSelect");
  ComboBoxSelect->SetParent(PanelSelect);
  ComboBoxSelect->Style = ui::ComboStyle::OwnerDrawFixed;
  ComboBoxSelect->ItemHeight = 18;
  ComboBoxSelect->SetBounds(4, 4, PanelSelect->ClientWidth() - 8, 24);
  ComboBoxSelect->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  ComboBoxSelect->OnDrawItem = [this](ui::WinControl*, int index, ui::Rect rect, unsigned) {
    SelectDrawItem(index, rect);
  };
  ComboBoxSelect->OnExit = [this](ui::Object*) { SelectExit(); };

  PanelButton = panel(host, "GrpPanelPanelButton", ui::Align::Right);
  PanelButton->SetWidth(108);
  auto button = [&](const char* suffix, int top, std::string_view caption, std::string_view hint) {
    auto* b = new ui::BitBtn(owner);
    b->SetName(prefix + suffix);
    b->SetParent(PanelButton);
    b->SetBounds(4, top, 100, 25);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
  };
  BitBtnAdd = button("GrpPanelBitBtnAdd", 4, "Добавить"_cp, "Добавить группу в список"_cp);
  BitBtnAdd->OnClick = [this](ui::Object*) { AddClick(); };
  BitBtnDel = button("GrpPanelBitBtnDel", 32, "Удалить"_cp, "Удалить группу из списка"_cp);
  BitBtnDel->OnClick = [this](ui::Object*) { DelClick(); };

  PanelMain = panel(host, "GrpPanelPanelMain", ui::Align::Client);
  PanelSelect->SetTabOrder(0);
  PanelMain->SetTabOrder(1);
  PanelButton->SetTabOrder(2);

  List = new TGrpPanelColLi(PanelMain, this);
  List->HeaderDown->SetVisible(false);
  List->HeaderDown->SetEnabled(false);
  List->BeginUpdate();
  List->ColumnsClear();
  auto column = [](TQzColLiItem c) {
    c.SortImageUp = 0;
    c.SortImageDown = 1;
    return TQzColLi::ColumnAdd(c);
  };
  TQzColLiItem* chain = column({.Number = 2, .Width = 10});
  chain = column({.Number = 1,
                  .WidthKind = kColWidthShare,
                  .Width = 100,
                  .SortMode = QzColLiSort::Cycle,
                  .SortDir = QzColLiDir::Ascending,
                  .Caption = S("Группа"_cp),
                  .CaptionAlign = kColAlignCenter,
                  .ValueMode = kColKeepShown,
                  .Next = chain});
  chain = column({.Number = 0, .Width = 16, .ValueMode = kColKeepCellText, .CellImage = 2, .Next = chain});
  List->Columns->Next = chain;
  List->ColumnsBuild();
  List->ColumnsFit();
  List->EndUpdate();
  List->DoChange();
}

TGrpPanel::~TGrpPanel() {
  if (ComboBoxSelect) {
    ComboBoxSelect->OnExit = nullptr;
    ComboBoxSelect->OnDrawItem = nullptr;
  }
  BitBtnAdd->OnClick = nullptr;
  BitBtnDel->OnClick = nullptr;
  delete List;
  List = nullptr;
}

void TGrpPanel::CandidateAdd(const std::string& key, const std::string& name) {
  for (int i = 0; i < RowCount(); ++i)
    if (KeyAt(i) == key) return;
  ComboBoxSelect->Items().Add(Candidate(key, name));
}

void TGrpPanel::AddClick() {
  ComboBoxSelect->Items().Clear();
  if (Use != nullptr) {
    const std::string cardField = Use->CodeField(CardKind);
    const std::string groupField = Use->CodeField(GroupKind);
    TQzBase record;
    record.Assign(Use->FileName);
    if (record.BaseOpen()) {
      if (record.RecordGo(Use->HeaderCount))
        while (record.RecordNext() && record.RecordRead()) {
          if (record.FieldFind(cardField) || !record.FieldFind(groupField)) continue;
          const std::string key = record.FieldValueGet();
          CandidateAdd(key, record.FieldGet(NameField, ""));
        }
      record.BaseClose();
    }
  }
  if (ComboBoxSelect->Items().Count() > 0) {
    PanelSelect->SetVisible(true);
    PanelSelect->SetEnabled(true);
    ComboBoxSelect->SetItemIndex(0);
    ComboBoxSelect->SetFocus();
    return;
  }
  const std::string owner = Use ? Use->NounCapital(CardKind, 0) : std::string();
  MsgTextOK("Сообщение"_cp,
            "\r" + owner + S("\rпринадлежит ко всем имеющимся группам!"_cp) + S("\rДобавление невозможно!"_cp) + "\r",
            "OK");
}

void TGrpPanel::SelectExit() {
  PanelSelect->SetVisible(false);
  PanelSelect->SetEnabled(false);
  const int chosen = ComboBoxSelect->ItemIndex();
  if (chosen < 0 || chosen >= ComboBoxSelect->Items().Count()) return;
  const std::string item = ComboBoxSelect->Items()[chosen];
  const std::size_t second = item.find('\\', 1);
  const std::string key = item.substr(1, second == std::string::npos ? std::string::npos : second - 1);
  const std::string name = second == std::string::npos ? std::string() : item.substr(second + 1);
  TQzBCnt counters;
  if (Use) counters.Add(Use->FileName, vantor::kGroupKey, key, 0, 1);
  List->BeginUpdate();
  List->CellAdd(kColumnKey, key);
  List->CellAdd(kColumnName, name);
  List->RowAdd();
  List->EndUpdate();
  const std::int32_t row = List->ListBox->Count() - 1;
  counters.Apply();
  List->Sort();
  List->RowSelect(row);
}

void TGrpPanel::DelClick() {
  const int index = List->SelectedIndex();
  if (index < 0 || RowCount() <= 1) return;
  const std::string name = NameAt(index);
  const std::string noun = Use ? Use->Noun(CardKind, 1) : std::string();
  const std::string question = S("\rУбрать принадлежность "_cp) + noun + S("\rк группе"_cp) + "\r(" +
                               (name.empty() ? std::string("?") : name) + ")?" + "\r";
  if (MsgTextYesNo("Внимание!"_cp, question, "Да"_cp, "Нет"_cp) != 6) return;
  const std::string key = KeyAt(index);
  TQzBCnt counters;
  if (Use) counters.Add(Use->FileName, vantor::kGroupKey, key, 0, -1);
  List->RowDelete(index);
  counters.Apply();
  List->Sort();
  List->IndexSelectMax(index);
  if (!BitBtnDel->Enabled() && List->ListBox->CanFocus()) List->ListBox->SetFocus();
}

void TGrpPanel::SelectDrawItem(int index, ui::Rect rect) {
  ui::Canvas& canvas = ComboBoxSelect->GetCanvas();
  canvas.FillRect(rect);
  ui::Bitmap* bitmap = nullptr;
  ui::Color colour = 0;
  int x = rect.left;
  if (List->Images->Find(2, bitmap, colour) && bitmap) {
    canvas.DrawTransparent(x, rect.top + 1, *bitmap, colour, rect);
    x += bitmap->Width();
  }
  if (index < 0 || index >= ComboBoxSelect->Items().Count()) return;
  const std::string& item = ComboBoxSelect->Items()[index];
  canvas.TextOut(x + 2, rect.top + 1, item.substr(item.rfind('\\') + 1));
}

int TGrpPanel::RowCount() const { return List->ListBox->Count(); }

std::string TGrpPanel::KeyAt(int index) const { return List->CellGetByColumn(kColumnKey, List->RowOfIndex(index)); }

std::string TGrpPanel::NameAt(int index) const { return List->CellGetByColumn(kColumnName, List->RowOfIndex(index)); }

void TGrpPanel::NameSet(int index, const std::string& name) {
  List->CellSet(kColumnName, List->RowOfIndex(index), name);
}

void TGrpPanel::RowAdd(const std::string& key, const std::string& name) {
  List->BeginUpdate();
  List->CellAdd(kColumnKey, key);
  List->CellAdd(kColumnName, name);
  List->RowAdd();
  List->EndUpdate();
}

void TGrpPanel::RowsClear() { List->Clear(); }
