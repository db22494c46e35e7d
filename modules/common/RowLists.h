#pragma once
// What the cards with row lists share: a card page holding a master list
// (TQzMaster) whose rows live in the card's model in the order they were
// entered, whatever the list's sorting shows (a list row's number is its
// index in the model); a row entered in its dialog and refused while another
// row holds its code, the dialog shown again with the values as they were; a
// row removed after a question; and the row dialogs themselves, "Сохранить"
// and "Отменить" at the bottom and the model's check before closing with OK.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "library/base/QzAsk.h"
#include "library/dialogs/QzForm.h"
#include "library/lists/QzMaster.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/lists.h"

// Where a row goes: a new one, or the one being edited.
inline constexpr int kRowNew = -1;

// The refusal of a row dialog with a field left empty.
inline constexpr std::string_view kRowIncompleteTitle = "Ошибка заполнения карточки"_cp;
inline constexpr std::string_view kRowIncomplete = "Не все поля заполнены !"_cp;

// The question before a row is removed: its first lines, then the advice to
// press "Удалить" when sure.
std::string RowDeleteQuestion(std::string_view first);

// A column of a master list after its picture column.
struct TRowColumn {
  std::string_view Caption;
  std::int32_t WidthKind;
  std::int32_t Width;
  bool Sorted = false;  // a click on its header sorts by it, on and off
  bool SortedAtOpen = false;
  std::int32_t Align = kColAlignLeft;
  std::string_view WidthText{};          // kColWidthShareMin: never narrower than this text
  std::int32_t Footer = kColFooterNone;  // the bottom header's total, aligned as the cells
  bool AscendingOnly = false;            // a sorted column's click sorts it ascending, never off
  // How its keys compare: Text pads them on the left (right-aligned),
  // Plain compares the texts as they are.
  QzColLiValue Keys = QzColLiValue::Text;
};

// The panel at the bottom with "Сохранить" (default, runs onOK) and
// "Отменить" (cancel).
void RowResultButtons(TQzFormMain& form, plat::ui::Panel*& panel, plat::ui::BitBtn*& ok, plat::ui::BitBtn*& cancel,
                      std::function<void()> onOK);

// A page of the page control with a client-aligned panel `into` on it.
plat::ui::TabSheet* RowPageAdd(TQzFormMain& form, plat::ui::PageControl* pages, std::string_view name,
                               std::string_view caption, std::string_view panelName, plat::ui::Panel*& into);

// The list's columns: the picture column (its cell text kept out of sight,
// image 2 in every row), the columns, a 10-pixel filler; the header
// sections built and the widths fitted, "Ожидайте..." painted meanwhile.
void RowColumnsDefine(TQzMasterColLi& list, const std::vector<TRowColumn>& columns);

// A master list on the panel: the picture column (its cell text kept out of
// sight), the columns, a filler; Ins, Space and Del run add, edit and delete;
// edit and delete enabled only while a row is current.
std::unique_ptr<TQzMaster> RowMasterMake(plat::ui::Panel* panel, std::array<plat::ui::Bitmap, 5>& pictures,
                                         std::vector<TRowColumn> columns, std::function<void()> add,
                                         std::function<void()> edit, std::function<void()> del);

// The list's current row, kRowNew when there is none.
int RowCurrent(const TQzMaster& list);

// Puts the row at `index` (kRowNew: appends it); false, nothing changed, when
// another row holds the same code.
template <class Row, class Code>
bool RowPut(std::vector<Row>& rows, int index, const Row& row, Code code) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (int(i) != index && code(rows[i]) == code(row)) return false;
  if (index == kRowNew) rows.push_back(row);
  else rows[std::size_t(index)] = row;
  return true;
}

// The rows into the list in the order of the model, sorted, the row `select`
// current (the first shown for -1). cells(row) gives the texts from the
// picture column on.
template <class Row, class Cells>
void RowsShow(TQzMaster& master, const std::vector<Row>& rows, int select, Cells cells) {
  TQzMasterColLi& list = *master.List;
  list.BeginUpdate();
  list.Clear();
  for (const Row& r : rows) {
    std::int32_t column = 0;
    for (const std::string& text : cells(r)) list.CellAdd(column++, text);
    list.RowAdd();
  }
  list.EndUpdate();
  list.Sort();
  if (select >= 0) list.RowSelect(select);
  else list.IndexSelect(rows.empty() ? -1 : 0);
  list.DoChange();
}

// The row at `index` (kRowNew: a new one) in the dialog until it is left or
// put: a code another row holds is answered with `duplicate` and the dialog
// shown again. The number of the row put, or -1.
template <class Dialog, class Row, class Put>
int RowRun(Dialog& dialog, int index, const std::vector<Row>& rows, Put put, std::string_view duplicate) {
  dialog.ValuesSet(index == kRowNew ? Row{} : rows[std::size_t(index)]);
  for (;;) {
    if (dialog.ShowModal() != plat::ui::mrOk) return -1;
    if (put(index, dialog.ValuesGet())) break;
    AskOK("Внимание!"_cp, "Вернуться"_cp, duplicate);
  }
  return index == kRowNew ? int(rows.size()) - 1 : index;
}

// Removes the current row of the list and of the rows after the question;
// the next row becomes current.
void RowListDelete(TQzMaster& master, std::string_view question, const std::function<void(int row)>& erase);
template <class Row>
void RowDelete(TQzMaster& master, std::vector<Row>& rows, std::string_view question) {
  RowListDelete(master, question, [&](int row) { rows.erase(rows.begin() + row); });
}

// A row dialog over its model M (ValuesSet, ValuesGet, Check) of rows R: the
// derived dialog names its edits and the model's texts behind them.
template <class M, class R>
class TRowDialog : public TQzFormMain {
 public:
  TRowDialog(plat::ui::Component* owner, std::string_view name, plat::ui::Rect bounds,
             plat::ui::Control::SizeConstraints limits)
      : TQzFormMain(owner) {
    SetName(name);
    Position = plat::ui::FormPosition::ScreenCenter;
    SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    SetConstraints(limits);
    RowResultButtons(*this, PanelDown, BitBtnOK, BitBtnCancel, [this] { BitBtnOKClick(); });
    PanelMain = RefPanel(this, this, "PanelMain", plat::ui::Align::Client);
  }
  ~TRowDialog() override { OnActivate = nullptr; }

  M Model;
  plat::ui::Panel *PanelMain, *PanelDown;
  plat::ui::BitBtn *BitBtnOK, *BitBtnCancel;

  void ValuesSet(const R& row) {
    Model.ValuesSet(row);
    FromModel();
  }
  R ValuesGet() {
    ToModel();
    return Model.ValuesGet();
  }
  // The model's check may rewrite what it takes (a rate with two decimals).
  void BitBtnOKClick() {
    ToModel();
    const bool ok = Model.Check();
    FromModel();
    if (!ok) {
      AskOK(kRowIncompleteTitle, "OK", kRowIncomplete);
      return;
    }
    SetModalResult(plat::ui::mrOk);
  }

 protected:
  virtual std::vector<std::pair<plat::ui::Edit*, std::string*>> Edits() = 0;
  void FromModel() {
    for (auto [edit, text] : Edits()) edit->SetText(*text);
  }
  void ToModel() {
    for (auto [edit, text] : Edits()) *text = edit->Text();
  }
};
