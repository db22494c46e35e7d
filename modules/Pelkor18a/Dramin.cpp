/*
 * Lets the user mark personal cards in a modal window and import them. The model holds the rows,
 * their marks and the selected row, and the window is redrawn from it. Button and chooser actions
 * go through Act, which changes the model and then calls Sync to rebuild the list and the button
 * states. A row picked in the list travels the other way, into Model.Selected, with syncing_
 * keeping the two directions apart. DraminRun must open the model before the form exists; the rows
 * are filled when the window is activated.
 */
#include "modules/Pelkor18a/Dramin.h"

#include "library/dialogs/QzInfo.h"
#include "modules/common/QzChooser.h"
#include "modules/common/reports/ReportControls.h"
#include "platform/codepage.h"

using namespace reportui;

namespace {

constexpr ui::Key kNumStar = 106;  // the numeric keypad's "*"
// These values are picture numbers and must keep the order in which the constructor fills
// pictures_.
enum { kPicMarked, kPicEligible, kPicPlus };

// The list of the cards: the mark is kept (its footer sums it) but shown as a picture.
class TDraminList : public TQzColLi {
 public:
  using TQzColLi::TQzColLi;
  // Column 0 is cleared after the base call, so that nothing the base puts into the text is drawn
  // beside the picture.
  void CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) override {
    TQzColLi::CellText(column, row, def, text);
    if (column == 0) text.clear();
  }
};

}  // namespace

TFormDramin::TFormDramin(TDraminModel& model, ui::Component* owner) : TQzFormMain(owner), Model(model) {
  SetName("FormDramin");
  Position = ui::FormPosition::ScreenCenter;
  // Width and height are chosen separately: a 1024 by 576 screen gives a window of 800 by 400.
  SetBounds(0, 0, ui::Scr().Width() >= 800 ? 800 : 640, ui::Scr().Height() >= 600 ? 600 : 400);
  SetConstraints({.minWidth = 400, .minHeight = 200});
  PanelDown = NewPanel(this, this, "PanelDown", ui::Align::Bottom, 72);
  BitBtnSelect = NewButton(this, PanelDown, "BitBtnSelect", "Отметить"_cp, 4, 6, 120,
                           "Отметить карточку / Убрать отметку (Ins)"_cp);
  BitBtnSelectAll = NewButton(this, PanelDown, "BitBtnSelectAll", "Отметить все"_cp, 128, 6, 110,
                              "Отметить все карточки (Numpad \"+\")"_cp);
  BitBtnDeselectAll = NewButton(this, PanelDown, "BitBtnDeselectAll", "Снять отметки"_cp, 242, 6, 110,
                                "Снять отметки со всех карточек (Numpad \"-\")"_cp);
  BitBtnColvi = NewButton(this, PanelDown, "BitBtnColvi", "Показать стаж"_cp, 356, 6, 110,
                          "Показать стаж (Numpad \"*\")"_cp);
  BitBtnAllow = NewButton(this, PanelDown, "BitBtnAllow", "Разрешить"_cp, 4, 38, 120,
                          "Разрешить и отметить карточку"_cp);
  BitBtnOK = NewButton(this, PanelDown, "BitBtnOK", "Импорт"_cp, 0, 38, 110, "Выполнить импорт"_cp);
  BitBtnOK->SetDefault(true);
  BitBtnCancel = NewButton(this, PanelDown, "BitBtnCancel", "Отмена"_cp, 0, 38, 110, "Отмена импорта"_cp);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  // Cancel is placed from the right edge and OK from Cancel. With a client width of 800 they land
  // at 686 and 572. The anchors follow, so these gaps hold when the window is resized.
  BitBtnCancel->SetLeft(PanelDown->ClientWidth() - BitBtnCancel->Width() - 4);
  BitBtnOK->SetLeft(BitBtnCancel->Left() - BitBtnOK->Width() - 4);
  BitBtnOK->SetAnchors(ui::akTop | ui::akRight);
  BitBtnCancel->SetAnchors(ui::akTop | ui::akRight);
  PanelList = NewPanel(this, this, "PanelList", ui::Align::Client, 0);
  PanelList->SetHint("Список личных карточек"_cp);
  List = std::make_unique<TDraminList>(PanelList);
  pictures_ = {Picture("ImageV"), Picture("ImageCardNormal"), Picture("ImagePlus")};
  TQzImageItem* chain = nullptr;
  // The chain is built from the last picture to the first, because each new item is given the one
  // that follows it; picture 0 ends up in front.
  for (int i = int(pictures_.size()) - 1; i >= 0; --i)
    chain = TQzImageList::ItemAdd(i, &pictures_[std::size_t(i)], false, ui::clr::Olive, chain);
  List->Images->Head->Next = chain;
  // marked, eligible; a SNILS that passes its check, periods in the year
  List->OnCellImage = [this](ui::Object*, std::int32_t column, std::int32_t row, std::int32_t& image) {
    // A row without a model record leaves image as it came in.
    if (row < 0 || row >= int(Model.Rows.size())) return;
    const TDraminRow& r = Model.Rows[std::size_t(row)];
    // A mark other than "1" or "0" gives -1. Columns 5 and 6 below change image only when their
    // condition holds.
    if (column == 0) image = r.Mark == "1" ? kPicMarked : r.Mark == "0" ? kPicEligible : -1;
    if (column == 5 && r.SnilsValid) image = kPicPlus;
    if (column == 6 && r.Count > 0) image = kPicPlus;
  };
  List->BeginUpdate();
  List->ColumnsClear();
  const struct {
    std::string_view caption;
    int align;
    std::string_view width;
  } cols[8] = {{"", kColAlignCenter, ""},
               {"Таб.номер"_cp, kColAlignRight, " Таб.номер "_cp},
               {"Фамилия"_cp, kColAlignLeft, " ШШШШШШШШШ "_cp},
               {"Имя"_cp, kColAlignLeft, " ШШШШШШ "_cp},
               {"Отчество"_cp, kColAlignLeft, " ШШШШШШШШШ "_cp},
               {"СНИЛС"_cp, kColAlignCenter, " WW 000-000-000 00 "},
               {"Стаж (кол-во)"_cp, kColAlignCenter, " Стаж (кол-во) "_cp},
               {"Спец. стаж"_cp, kColAlignCenter, " Спец. стаж "_cp}};
  TQzColLiItem* columns = nullptr;
  // Built backwards for the same reason as the pictures, so columns points at column 1 when the
  // loop ends. Column 0 is then linked ahead of it, with a fixed width and a footer of its own.
  for (int c = 7; c >= 1; --c)
    columns = TQzColLi::ColumnAdd({.Number = c,
                                   .WidthKind = kColWidthText,
                                   .WidthText = std::string(cols[c].width),
                                   .SortMode = QzColLiSort::AscendingOrOff,
                                   .ValueType = c == 1 ? QzColLiValue::Integer : QzColLiValue::Text,
                                   .SortImageUp = -1,
                                   .SortImageDown = -1,
                                   .SortDir = QzColLiDir::Off,
                                   .Caption = std::string(cols[c].caption),
                                   .CaptionAlign = kColAlignCenter,
                                   .ValueMode = kColKeepShown,
                                   .CellAlign = cols[c].align,
                                   .Next = columns});
  // the footer of the marks: how many are marked
  List->Columns->Next = TQzColLi::ColumnAdd({.Number = 0,
                                             .Width = 24,
                                             .FooterMode = kColFooterInteger,
                                             .FooterAlign = kColAlignCenter,
                                             .ValueMode = kColKeepCellText,
                                             .Next = columns});
  List->ColumnsBuild();
  List->ColumnsFit();
  List->HeaderDown->SetEnabled(true);  // the footer of the marks
  List->HeaderDown->SetVisible(true);
  List->EndUpdate();
  List->OnChangeRow = [this](ui::Object*, std::int32_t row) {
    // Rebuilding the list may change its row. Without this guard such a change could overwrite
    // Model.Selected before Sync has used it, and start Sync again inside itself.
    if (syncing_) return;
    Model.Selected = row;
    Sync();
  };
  BitBtnAllow->OnClick = [this](ui::Object*) { Act([this] { Model.Allow(); }); };
  BitBtnColvi->OnClick = [this](ui::Object*) {
    plat::StringList lines;
    for (const std::string& l : Model.ServiceLines()) lines.Add(l);
    InfoShowList("Записи о стаже..."_cp, "Закрыть"_cp, lines);
  };
  BitBtnOK->OnClick = [this](ui::Object*) {
    // The import runs while the window is still open; mrOk then ends ShowModal and makes DraminRun
    // return true.
    Model.Import();
    SetModalResult(ui::mrOk);
  };
  qzmarks::ChooserWire({*List, BitBtnSelect, BitBtnSelectAll, BitBtnDeselectAll, BitBtnOK, BitBtnCancel},
                       {.Toggle = [this] { Act([this] { Model.Toggle(); }); },
                        .MarkAll = [this] { Act([this] { Model.MarkAll(); }); },
                        .UnmarkAll = [this] { Act([this] { Model.UnmarkAll(); }); }});
  // Numpad "*" anywhere in the window
  KeyPreview = true;
  OnKeyDown = [this](ui::Object*, ui::Key& key, ui::ShiftState) {
    // While the button is disabled the key passes on untouched, so the shortcut can't get round
    // the state set by Sync. Otherwise key is zeroed, which keeps "*" from the focused control.
    if (key != kNumStar || !BitBtnColvi->Enabled()) return;
    key = 0;
    BitBtnColvi->Click();
  };
  // read again on every activation: the marks start afresh
  OnActivate = [this](ui::Object*) {
    // Going through Act matters here: its Sync is what first puts rows into the list and sets the
    // buttons.
    Act([this] { Model.Fill(); });
    if (List->ListBox->CanFocus()) List->ListBox->SetFocus();
  };
}

// The list is released in the destructor body, while its parent panel and pictures_ still exist.
TFormDramin::~TFormDramin() { List.reset(); }

// Runs one change of the model and then redraws, so callers need no Sync of their own. The body
// stands in this file, so calls with new lambdas belong here too.
template <class Fn>
void TFormDramin::Act(Fn fn) {
  fn();
  Sync();
}

void TFormDramin::Sync() {
  // Stays set until the last line, covering both the clearing of the list and RowSelect.
  syncing_ = true;
  List->BeginUpdate();
  List->Clear();
  for (const TDraminRow& r : Model.Rows) {
    // The raw mark goes into the cell because the footer adds it up: marks "1", "0", "1" give 2.
    List->CellAdd(0, r.Mark);
    List->CellAdd(1, r.Tab);
    List->CellAdd(2, r.Name0);
    List->CellAdd(3, r.Name1);
    List->CellAdd(4, r.Name2);
    List->CellAdd(5, r.Snils);
    List->CellAdd(6, std::to_string(r.Count));
    List->CellAdd(7, std::string(r.Special ? "Есть"_cp : "Нет"_cp));
    List->RowAdd();
  }
  List->TotalsRecount();
  List->EndUpdate();
  // Clearing dropped the list's selection, so it is restored from the model after the rows are
  // back.
  List->RowSelect(Model.Selected);
  const TDraminButtons b = Model.Buttons();
  BitBtnOK->SetEnabled(b.Ok);
  BitBtnDeselectAll->SetEnabled(b.DeselectAll);
  BitBtnSelectAll->SetEnabled(b.SelectAll);
  BitBtnColvi->SetEnabled(b.Colvi);
  BitBtnAllow->SetEnabled(b.Allow);
  BitBtnSelect->SetEnabled(b.Select);
  BitBtnSelect->SetCaption(b.SelectUnmarks ? "Снять отметку"_cp : "Отметить"_cp);
  syncing_ = false;
}

// False means either that the model did not open, in which case no window appears, or that the
// window was closed without mrOk.
bool DraminRun(TDraminModel& model, int logLevel) {
  if (!model.Open()) return false;
  TFormDramin form(model);
  form.SetCaption(model.Caption(logLevel));
  form.BitBtnOK->SetHint("Выполнить импорт"_cp);
  form.BitBtnCancel->SetHint("Отмена импорта"_cp);
  return form.ShowModal() == plat::ui::mrOk;
}
