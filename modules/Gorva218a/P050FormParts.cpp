/*
 * Builds the controls and lists that the certificate's forms have in common, so that they look and
 * behave alike. The helpers keep no state of their own: callers pass in the owner, the parent and
 * the array of six pictures, and keep what comes back. For a list the order matters: PicturesMake
 * fills the array first, then MasterMake or PicturesToList hands it to the list, then the columns
 * are made, and RowsFill comes last and can be repeated.
 */
#include "modules/Gorva218a/P050FormParts.h"

#include "library/dialogs/QzImg.h"

namespace p050parts {

ui::Edit* Row(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption, int top,
              int left, int width, int labelLeft, std::string_view hint, ui::Label** labelOut) {
  auto* edit = New<ui::Edit>(owner, parent, name, "", left, top, width);
  edit->SetHint(hint);
  // The label's name is the edit's with its first four characters replaced, so "EditFNS" gives
  // "LabelFNS"; a name shorter than four characters makes substr throw. The label ends 4 pixels
  // before the edit: with left 150 and labelLeft 8 its width is 138.
  auto* label = NewLabel(owner, parent, std::string("Label") + std::string(name).substr(4), caption, labelLeft, top + 3,
                         left - labelLeft - 4);
  label->FocusControl = edit;
  if (labelOut) *labelOut = label;
  return edit;
}

void Upper(std::initializer_list<ui::Edit*> edits) {
  for (ui::Edit* e : edits) e->Case = ui::CharCase::Upper;
}

// Text that is already shown is not set again, so a refresh of the whole form touches only the
// edits that differ.
void Show(ui::Edit* edit, const std::string& text) {
  if (edit->Text() != text) edit->SetText(text);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  // The break goes before a line and only once text holds something, so there is none at the end,
  // and empty lines at the start add nothing.
  for (const std::string& l : lines) text += (text.empty() ? "" : "\r\n") + l;
  return text;
}

ui::GroupBox* Group(ui::Component* owner, ui::WinControl* parent, std::string_view name, std::string_view caption,
                    int left, int top, int width, int height, std::string_view hint) {
  auto* g = New<ui::GroupBox>(owner, parent, name, caption, left, top, width, height);
  g->SetHint(hint);
  return g;
}

void PlusMovesOn(ui::Form& form) {
  // With KeyPreview the form gets the key before the focused control does. Zeroing it below keeps
  // the "+" out of the edit. The handler takes the place of any OnKeyPress the form had.
  form.KeyPreview = true;
  form.OnKeyPress = [&form](ui::Object*, char& key) {
    if (key != '+') return;
    key = 0;
    form.SelectNext(true);
  };
}

void PicturesMake(std::array<ui::Bitmap, 6>& pictures) {
  // The names stand in the order of the kPic enum, which is used as the index into the array; a
  // new picture needs its place in both, and a larger array.
  const std::string_view names[] = {"Image09",      "Image90",       "ImageCardNormal",
                                    "ImageCardAdd", "ImageCardEdit", "ImageCardDel"};
  for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i] = Picture(names[i]);
}

void PicturesToList(TQzColLi& list, std::array<ui::Bitmap, 6>& pictures) {
  // The chain is built from its tail: counting down from kPicNormal, each new item receives the
  // chain made so far, and picture 0 ends up first after Head. The three button glyphs stay out of
  // it.
  TQzImageItem* chain = nullptr;
  for (int i = kPicNormal; i >= 0; --i)
    chain = TQzImageList::ItemAdd(i, &pictures[std::size_t(i)], false, ui::clr::Olive, chain);
  list.Images->Head->Next = chain;
}

void ColumnsMake(TQzColLi& list, const std::vector<TListColumn>& columns) {
  list.MessagePaint(std::string("Ожидайте..."_cp));
  ListColumnsMake(list, columns, kPicNormal, true);
}

void RowsFill(TQzColLi& list, const std::vector<std::vector<std::string>>& rows, int selected) {
  list.BeginUpdate();
  list.Clear();
  for (const auto& cells : rows) {
    // Column 0 gets an empty cell, so the data starts at column 1: cells[0] of a line is the month
    // that TP050JPDColLi::CellText expects there.
    list.CellAdd(0, "");
    for (std::size_t c = 0; c < cells.size(); ++c) list.CellAdd(int(c) + 1, cells[c]);
    list.RowAdd();
  }
  list.TotalsRecount();
  list.EndUpdate();
  list.Sort();
  // An index outside the rows, -1 included, selects nothing; an empty list therefore needs no
  // check by the caller.
  if (selected >= 0 && selected < int(rows.size())) list.RowSelect(selected);
}

int LineKeyAction(ui::Key& key, ui::ShiftState shift) {
  const int master = QzMasterKeyAction(key, shift);
  // The master list's own keys come first. What it leaves is looked at only without modifiers, so
  // Shift+F8 returns 0 and keeps its key, while plain F8 returns 3 and is zeroed.
  if (master != 0 || shift != 0) return master;
  const int action = key == ui::key::F2 ? 1 : key == ui::key::F4 ? 2 : key == ui::key::F8 ? 3 : 0;
  if (action != 0) key = 0;
  return action;
}

std::vector<TListColumn> LineColumns() {
  // The month is kept as a number, and CellText turns 9 into "09: " and the month's name; the
  // sample text here has that same form. The shares of the other four columns add up to 100.
  return {{"Месяц"_cp, QzColLiValue::Integer, kColAlignLeft, kColKeepCellText, kColWidthText, 0,
           std::string(" 00: Сентябрь "_cp), kColFooterCount, true},
          {"Доход"_cp, QzColLiValue::Integer, kColAlignRight, kColKeepShown, kColWidthShare, 20, {}},
          {"Сумма"_cp, QzColLiValue::Money, kColAlignRight, kColKeepShown, kColWidthShare, 30, {}, kColFooterMoney},
          {"Вычет"_cp, QzColLiValue::Integer, kColAlignRight, kColKeepShown, kColWidthShare, 20, {}},
          {"Сумма"_cp, QzColLiValue::Money, kColAlignRight, kColKeepShown, kColWidthShare, 30, {}, kColFooterMoney}};
}

std::vector<TListColumn> UvedColumns() {
  return {{" Право на "_cp, QzColLiValue::Text, kColAlignLeft, kColKeepCellText, kColWidthText, 0,
           std::string("3 - Уменьшение на авансовые платежи"_cp), kColFooterCount, true},
          {"ФНС"_cp, QzColLiValue::Text, kColAlignLeft, kColKeepShown, kColWidthText, 0, " 0000 "},
          {"Номер"_cp, QzColLiValue::Text, kColAlignLeft, kColKeepShown, kColWidthShare, 50, {}},
          {"Дата"_cp, QzColLiValue::Text, kColAlignCenter, kColKeepCellText, kColWidthText, 0, " 00.00.0000 "}};
}

std::vector<TListColumn> StavColumns() {
  return {{"Ставка"_cp, QzColLiValue::Text, kColAlignRight, kColKeepShown, kColWidthText, 0, " 99% ", kColFooterNone,
           true},
          {"Примечание"_cp, QzColLiValue::Text, kColAlignLeft, kColKeepShown, kColWidthShare, 80, {}}};
}

TQzMaster* MasterMake(ui::Panel* panel, std::array<ui::Bitmap, 6>& pictures, std::vector<TListColumn> (*columns)()) {
  auto* m = new TQzMaster(panel);
  PicturesToList(*m->List, pictures);
  m->BitBtnAdd->SetGlyph(pictures[kPicAdd]);
  m->BitBtnEdit->SetGlyph(pictures[kPicEdit]);
  m->BitBtnDel->SetGlyph(pictures[kPicDel]);
  // The function is kept rather than its result, so every fill builds the columns afresh. It is
  // assigned before Refill so that the first fill already has it.
  m->OnFill = [columns](TQzMaster&, TQzMasterColLi& list) { ColumnsMake(list, columns()); };
  m->Refill();
  m->List->HeaderDown->SetVisible(true);
  m->OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return QzMasterKeyAction(key, shift); };
  return m;
}

}  // namespace p050parts
