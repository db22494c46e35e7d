#include "modules/Soval/Kore.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "library/modules/bindings/DllFamily.h"
#include "library/records/QzBUseIt.h"
#include "library/records/QzBase.h"
#include "modules/common/QzSisters.h"
#include "modules/common/RefControls.h"
#include "modules/common/mainwindow/MainView.h"
#include "modules/common/totals/Incomplete.h"
#include "modules/common/totals/Totals.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace soval {

namespace ui = plat::ui;
namespace key = plat::ui::key;
using mainwindow::kImageBusy;
using mainwindow::kImageDown;
using mainwindow::kImageNormal;
using mainwindow::kImageUp;
using plat::Finally;

// ---------------------------------------------------------------- model

void TKoreModel::PreselectionRead(const std::string& file) {
  if (file.empty()) return;
  TQzBase codes;
  codes.Assign(file);
  if (!codes.Exists() || !codes.BaseOpen()) return;
  // record 1 is the file's header
  if (codes.RecordGo(1))
    while (codes.RecordNext() && codes.RecordRead())
      if (std::string code = StrTrim(codes.FieldGet(kNach, "")); !code.empty()) Preselected.push_back(code);
  codes.BaseClose();
}

bool TKoreModel::Takes(const std::string& kod, const std::string& tnm, const std::string& nuk,
                       const std::string& nach) const {
  // an empty key or number is nobody's: it must not gather the lines without one
  const bool person = (!CardKey.empty() && kod == CardKey) || (!TabNumber.empty() && tnm == TabNumber);
  return person && (!nuk.empty() || !nach.empty());
}

std::string TKoreModel::MarkOf(const std::string& nuk, const std::string& nach) const {
  const std::string code = nuk.empty() || !CodeOfKey ? nach : StrTrim(CodeOfKey(nuk, nach));
  if (code.empty() || TotalsLineClass(code, TNonDigit::AsZero) != TLineClass::Accrual) return {};
  const bool named = std::find(Preselected.begin(), Preselected.end(), code) != Preselected.end();
  return std::string(Preselected.empty() || named ? kKoreIn : kKoreOut);
}

const std::string& TKoreModel::Toggle(std::int32_t row) {
  std::string& mark = Rows.at(std::size_t(row)).Mark;
  if (mark == kKoreIn) mark = kKoreOut;
  else if (!mark.empty()) mark = kKoreIn;
  SumRecount();
  return mark;
}

void TKoreModel::SumRecount() {
  Sum.clear();
  for (const TRow& r : Rows)
    if (r.Mark == kKoreIn) Sum = NumStrAdd(Sum, r.Sum);
}

TKoreButton TKoreModel::ButtonOf(std::string_view mark) {
  if (mark == kKoreIn) return {kKoreGlyphMinus, "Исключить"_cp, "Исключить из расчета (Ins)"_cp};
  if (mark == kKoreOut) return {kKoreGlyphPlus, "Включить"_cp, "Включить в расчет (Ins)"_cp};
  return {kKoreGlyphSkip, "Пропустить"_cp, "Пропустить (Ins)"_cp};
}

// ---------------------------------------------------------------- list

TKoreView::TKoreView(ui::Panel* panel, TKoreModel& model)
    : TQzBVisIt(panel), Model(model), Rob(std::make_unique<mainwindow::TMainRob>()) {
  Rob->VisIt = this;
  Job = Rob.get();
}

TKoreView::~TKoreView() {
  Job = nullptr;
  Rob.reset();
  OnRefilled = nullptr;
}

void TKoreView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzBVisIt::CellImage(column, row, image);
  if (column != 0) return;
  const std::string mark = CellGetByColumn(0, row);
  image = mark == kKoreIn ? kImageBusy : mark == kKoreOut ? kImageNormal : -1;
}

void TKoreView::CellText(std::int32_t, std::int32_t, const std::string&, std::string& text) { text.clear(); }

void TKoreView::Clear() {
  Model.Rows.clear();
  TQzBVisIt::Clear();
}

void TKoreView::FillRecord(TQzBase& record) {
  auto get = [&](std::string_view field) { return StrTrim(record.FieldGet(field, "")); };
  const std::string nuk = get(kNuk), nach = get(kNach);
  if (!Model.Takes(get(kKod), get(kTnm), nuk, nach)) return;
  ItemCodes->ItemAdd(0, record.FieldGet(kQzFieldCode, ""));
  const std::string mark = Model.MarkOf(nuk, nach);
  const std::string sum = record.FieldGet(kSum, "");
  Model.Rows.push_back({mark, sum});
  CellAdd(0, mark);
  CellAdd(1, record.FieldGet(kNach, ""));
  CellAdd(2, record.FieldGet(kNaz, ""));
  CellAdd(3, sum);
  RowAdd();
}

void TKoreView::ColumnsDefine() {
  MessagePaint(std::string("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  auto sorted = [](std::int32_t number, std::int32_t share, std::string_view caption, std::int32_t align,
                   QzColLiValue value, TQzColLiItem* next) {
    return ColumnAdd({.Number = number,
                      .WidthKind = kColWidthShare,
                      .Width = share,
                      .SortMode = QzColLiSort::Cycle,
                      .ValueType = value,
                      .SortImageUp = kImageUp,
                      .SortImageDown = kImageDown,
                      .SortImagePos = kColImageRight,
                      .Caption = std::string(caption),
                      .CaptionAlign = kColAlignCenter,
                      .ValueMode = kColKeepShown,
                      .CellAlign = align,
                      .Next = next});
  };
  TQzColLiItem* chain = ColumnAdd({.Number = 4, .WidthKind = kColWidthFixed, .Width = 10});
  chain = sorted(3, 20, "Сумма"_cp, kColAlignRight, QzColLiValue::Decimal, chain);
  chain = sorted(2, 50, "Наименование"_cp, kColAlignLeft, QzColLiValue::Plain, chain);
  chain = sorted(1, 30, "Начисление/Удержание"_cp, kColAlignLeft, QzColLiValue::Plain, chain);
  Columns->Next = mainwindow::StatusColumnAdd(chain);
  ColumnsBuild();
  ColumnsFit();
  EndUpdate();
}

void TKoreView::Refill(bool showWait, bool, bool, bool) {
  // read only: neither made when missing nor given a new header
  TQzBUseIt* use = Job ? Job->Use : nullptr;
  TQzBase file;
  if (use) file.Assign(use->FileName);
  if (use && file.Exists()) {
    TQzBVisIt::Refill(showWait, false, false, false);
  } else {
    BeginUpdate();
    ItemCodes->Clear();
    Clear();
    EndUpdate();
  }
  // the sum always follows the marks a refill rebuilt
  Model.SumRecount();
  if (OnRefilled) OnRefilled();
}

// ---------------------------------------------------------------- window

namespace {

// The glyphs of BitBtn2: minus (red) and plus (green); olive is see-through.
ui::Bitmap Glyph(bool plus) {
  ui::Bitmap b(16, 16, ui::clr::Olive);
  b.TransparentColor = ui::clr::Olive;
  const ui::Color c = plus ? ui::clr::Green : ui::clr::Red;
  for (int i = 3; i <= 12; ++i)
    for (int w = 7; w <= 8; ++w) {
      b.SetPixel(i, w, c);
      if (plus) b.SetPixel(w, i, c);
    }
  b.Name = plus ? "ImagePlus" : "ImageMinus";
  return b;
}

// A counted line's picture: a green tick in a box.
ui::Bitmap Tick() {
  ui::Bitmap b(16, 16, ui::clr::Olive);
  b.TransparentColor = ui::clr::Olive;
  for (int y = 3; y <= 12; ++y)
    for (int x = 2; x <= 13; ++x)
      b.SetPixel(x, y, x == 2 || x == 13 || y == 3 || y == 12 ? ui::clr::Navy : ui::clr::White);
  for (int i = 0; i < 3; ++i) b.SetPixel(4 + i, 7 + i, ui::clr::Green);
  for (int i = 0; i < 5; ++i) b.SetPixel(7 + i, 9 - i, ui::clr::Green);
  b.Name = "ImageBusy";
  return b;
}

}  // namespace

TFormKore::TFormKore(ui::Component* owner, TQzBUseIt& use) : TQzFormMain(owner) {
  SetName("FormKore");
  Position = ui::FormPosition::ScreenCenter;
  SetConstraints({.minWidth = 540, .minHeight = 360});

  PanelResult = RefPanel(this, this, "PanelResult", ui::Align::Bottom);
  PanelResult->SetHeight(41);
  BitBtn2 = RefButton(this, PanelResult, "BitBtn2", "Пропустить"_cp, "Пропустить (Ins)"_cp, 8, 120);
  BitBtn2->OnClick = [this](ui::Object*) { SelectToggle(); };
  BitBtn1 = RefButton(this, PanelResult, "BitBtn1", "S", "", 132, 25);
  BitBtn1->SetVisible(false);
  BitBtn1->SetEnabled(false);
  BitBtn1->OnClick = [this](ui::Object*) { SumShow(); };
  LabelSum = new ui::Label(this);
  LabelSum->SetName("LabelSum");
  LabelSum->SetParent(PanelResult);
  LabelSum->SetBounds(140, 12, 40, 13);
  LabelSum->SetCaption("Сумма"_cp);
  EditSum = new ui::Edit(this);
  EditSum->SetName("EditSum");
  EditSum->SetParent(PanelResult);
  EditSum->SetBounds(184, 10, 110, 21);
  EditSum->SetReadOnly(true);
  EditSum->SetHint("Сумма, принимаемая к расчету"_cp);
  EditSum->TextAlignment = ui::Alignment::Right;
  LabelSum->FocusControl = EditSum;
  BitBtnOK = RefButton(this, PanelResult, "BitBtnOK", "Принять"_cp, "Принять сумму к расчету"_cp, 0, 100);
  BitBtnOK->SetDefault(true);
  BitBtnOK->ModalResult = ui::mrOk;
  BitBtnCancel = RefButton(this, PanelResult, "BitBtnCancel", "Отмена"_cp, "Отмена"_cp, 0, 100);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  RefButtonsFromRight(PanelResult, BitBtnOK, BitBtnCancel);
  RefStatusBarLast(*this);

  ActionList1 = new ui::ActionList(this);
  ActionList1->SetName("ActionList1");
  ActionSelect = new ui::Action(ActionList1);
  ActionSelect->SetName("ActionSelect");
  ActionSelect->SetShortCut(ui::MakeShortCut(key::Insert));
  ActionSelect->SetEnabled(false);
  ActionSelect->OnExecute = [this](ui::Object*) { SelectToggle(); };

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client, "Список начислений/удержаний"_cp);
  RefImagesMake(this, PanelMain, pictures_, {&Image09, &Image90, &ImageNormal, &ImageEdit, &ImageBusy});
  pictures_[kImageBusy] = Tick();
  ImageBusy->SetPicture(pictures_[kImageBusy]);
  glyphs_ = {Glyph(false), Glyph(true)};
  for (auto [image, glyph] : {std::pair{&ImageMinus, &glyphs_[0]}, std::pair{&ImagePlus, &glyphs_[1]}}) {
    *image = new ui::Image(this);
    (*image)->SetName(glyph->Name);
    (*image)->SetParent(PanelMain);
    (*image)->SetVisible(false);
    (*image)->SetPicture(*glyph);
  }

  View = std::make_unique<TKoreView>(PanelMain, Model);
  View->Rob->Use = &use;
  RefImagesToList(*View, pictures_);
  View->OnItemEnter = [this](TQzBVisIt&, std::int32_t, int, const std::string&) { ActionSelect->SetEnabled(true); };
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t, int, const std::string&) { ActionSelect->SetEnabled(false); };
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) { RowChanged(row); };
  // while the quick search shows, Enter belongs to it
  View->OnSearchEnter = [this](ui::Object*) { BitBtnOK->SetDefault(false); };
  View->OnSearchClose = [this](ui::Object*) { BitBtnOK->SetDefault(true); };
  View->OnRefilled = [this] { SumShow(); };
  View->BeginUpdate();
  View->ColumnsDefine();
  View->SearchColumnSet(1);
  View->SearchCaptionSet(std::string("Быстрый поиск"_cp), std::string("Поиск по номеру"_cp),
                         std::string("Номер, который требуется найти"_cp));
  View->SearchEnable();
  View->EndUpdate();
  SetBounds(Left(), Top(), 400, 540);

  OnActivate = [this](ui::Object*) { FormActivate(); };
  OnClose = [this](ui::Object*, ui::CloseAction&) { FormClose(); };
}

TFormKore::~TFormKore() {
  OnActivate = nullptr;
  OnClose = nullptr;
  View.reset();  // with its job, before the form frees its controls
}

bool TFormKore::Run() {
  SetCaption("Корешок"_cp);
  PanelMain->SetHint("Список начислений/удержаний"_cp);
  BitBtnOK->SetHint("Принять сумму к расчету"_cp);
  BitBtnCancel->SetHint("Отмена"_cp);
  return ShowModal() == ui::mrOk;
}

void TFormKore::FormActivate() {
  PanelMain->SetEnabled(false);
  BitBtnCancel->SetEnabled(true);
  {
    Finally enable([this] {
      PanelMain->SetEnabled(true);
      View->ListBoxClick(View->ListBox);
      if (View->ListBox->CanFocus()) View->ListBox->SetFocus();
    });
    View->BeginUpdate();
    Finally end([this] { View->EndUpdate(); });
    View->Refill(false, false, false, false);
    SumShow();
    View->IndexSelect(0);
  }
  View->TimerUnlock();
}

void TFormKore::FormClose() { View->TimerLock(); }

void TFormKore::SumShow() {
  Model.SumRecount();
  EditSum->SetText(Model.Sum);
}

void TFormKore::SelectToggle() {
  const std::int32_t index = View->SelectedIndex();
  const std::int32_t row = View->RowOfIndexChecked(index);
  if (row < 0) return;
  View->CellSet(0, row, Model.Toggle(row));
  View->IndexSelectMax(index + 1);
  SumShow();
  RowChanged(View->SelectedRow());
}

void TFormKore::RowChanged(std::int32_t row) {
  BitBtn2->SetEnabled(true);
  if (row < 0 || std::size_t(row) >= Model.Rows.size()) return;
  const TKoreButton b = TKoreModel::ButtonOf(Model.Rows[std::size_t(row)].Mark);
  BitBtn2->SetGlyph(b.Glyph == kKoreGlyphSkip ? pictures_[1] : glyphs_[b.Glyph == kKoreGlyphMinus ? 0 : 1]);
  BitBtn2->SetCaption(b.Caption);
  BitBtn2->SetHint(b.Hint);
}

// ---------------------------------------------------------------- the routine

bool KoreRun(std::int32_t clone, TQzBUseIt& use, TQzDll& cards, TTessarBook& codes, const std::string& cardKey,
             const std::string& tabNumber, const std::string& codesFile, std::string& sum) {
  return QzGuardedCalls({&cards, &codes}, [&] {
    TotalsIncompleteWarn(use.FileName);
    TFormKore form(nullptr, use);
    form.CloneNo = clone;
    form.Model.CardKey = cardKey;
    form.Model.TabNumber = tabNumber;
    form.Model.CodeOfKey = [&codes](const std::string& key, const std::string& def) {
      return codes.FindNUOf(key, def);
    };
    form.Model.PreselectionRead(codesFile);
    if (!form.Run()) return false;
    sum = StrTrim(form.EditSum->Text());
    return true;
  });
}

}  // namespace soval
