#include "modules/Dramin16a/VantorSetForm.h"

#include <cstdio>
#include <vector>

#include "library/base/QzLog.h"
#include "library/base/QzSys.h"
#include "library/dialogs/QzMsg.h"
#include "library/records/QzBCnt.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/VantorCard.h"
#include "modules/Dramin16a/VantorDialogs.h"
#include "modules/Dramin16a/VantorPictures.h"
#include "modules/Dramin16a/VantorView.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace ui = plat::ui;
using plat::Finally;
using vantor::TSetKind;

namespace {

enum : std::int32_t { kColState = 0, kColMark, kColNumber, kColSurname, kColName, kColPatronymic, kColPeriods };

constexpr ui::Key kNumPlus = 107, kNumMinus = 109;  // the numeric keypad's keys
constexpr std::int32_t kImageSelect = 5;
const std::string kMarked = "1";

std::string Year4(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

}  // namespace

// ---- The list ----

TVantorSetView::TVantorSetView(ui::Panel* panel, TSetKind kind)
    : TQzBVisIt(panel), Kind(kind), Rob(std::make_unique<TVantorRob>()) {
  Rob->VisIt = this;
  Job = Rob.get();
  FilterMode = 0;
}

TVantorSetView::~TVantorSetView() {
  Job = nullptr;
  Rob.reset();
}

void TVantorSetView::ColumnsDefine() {
  MessagePaint(S("Ожидайте..."_cp));
  BeginUpdate();
  ColumnsClear();
  using M = QzColLiSort;
  auto column = [](TQzColLiItem c) {
    c.SortImageUp = 0;
    c.SortImageDown = 1;
    c.SortImagePos = kColImageRight;
    c.CaptionAlign = kColAlignCenter;
    return c;
  };
  std::vector<TQzColLiItem> columns = {
      column({.Number = kColState, .Width = 16, .ValueMode = kColKeepCellText, .CellImage = vantor::kImageCard}),
      column({.Number = kColMark,
              .Width = 16,
              .FooterMode = kColFooterInteger,
              .FooterAlign = kColAlignCenter,
              .ValueMode = kColKeepCellText}),
      column({.Number = kColNumber,
              .WidthKind = kColWidthText,
              .WidthText = " 000 ",
              .SortMode = M::AscendingOrOff,
              .ValueType = QzColLiValue::Integer,
              .SortDir = QzColLiDir::Ascending,
              .Caption = "N",
              .ValueMode = kColKeepShown,
              .CellAlign = kColAlignRight}),
      column({.Number = kColSurname,
              .WidthKind = kColWidthShare,
              .Width = 40,
              .SortMode = M::AscendingOrOff,
              .Caption = S("Фамилия"_cp),
              .ValueMode = kColKeepShown}),
      column({.Number = kColName,
              .WidthKind = kColWidthShare,
              .Width = 25,
              .SortMode = M::AscendingOrOff,
              .Caption = S("Имя"_cp),
              .ValueMode = kColKeepShown}),
      column({.Number = kColPatronymic,
              .WidthKind = kColWidthShare,
              .Width = 35,
              .SortMode = M::AscendingOrOff,
              .Caption = S("Отчество"_cp),
              .ValueMode = kColKeepShown}),
  };
  if (vantor::SetTextsOf(Kind).PeriodColumn)
    columns.push_back(column({.Number = kColPeriods,
                              .WidthKind = kColWidthShare,
                              .Width = 50,
                              .Caption = S("Период"_cp),
                              .ValueMode = kColKeepCellText}));
  columns.push_back({.Number = std::int32_t(columns.size()), .Width = 10});
  vantor::ColumnsSet(*this, columns);
  EndUpdate();
}

void TVantorSetView::FillRecord(TQzBase& record) {
  if (!record.FieldFind(vantor::kCardKey)) return;
  const std::string key = record.FieldValueGet();
  if (key.empty()) return;
  int count = 0;
  const std::vector<vantor::TSetPeriod> periods = vantor::SetPeriodsCounted(record, Kind, Filter(), count);
  if (!vantor::SetListed(count, FilterMode)) return;
  const std::string state = !record.FieldGet(kQzFieldEdit, "").empty()   ? S(kQzFieldEdit)
                            : !record.FieldGet(kQzFieldBusy, "").empty() ? S(kQzFieldBusy)
                                                                         : std::string();
  ItemCodes->ItemAdd(vantor::kKindCard, key);
  CellAdd(kColState, state);
  CellAdd(kColMark, "");
  CellAdd(kColNumber, record.FieldGet(vantor::kTabNumber, ""));
  CellAdd(kColSurname, record.FieldGet(vantor::kSurname, ""));
  CellAdd(kColName, record.FieldGet(vantor::kFirstName, ""));
  CellAdd(kColPatronymic, record.FieldGet(vantor::kPatronymic, ""));
  if (vantor::SetTextsOf(Kind).PeriodColumn) CellAdd(kColPeriods, vantor::SetPeriodsStored(periods));
  RowAdd();
}

void TVantorSetView::CellImage(std::int32_t column, std::int32_t row, std::int32_t& image) {
  TQzBVisIt::CellImage(column, row, image);
  if (column == kColState) {
    const std::string state = CellGetByColumn(kColState, row);
    if (state == kQzFieldEdit) image = vantor::kImageCardEdit;
    else if (state == kQzFieldBusy) image = vantor::kImageCardBusy;
  } else if (column == kColMark && RowMarked(row)) {
    image = kImageSelect;
  }
}

void TVantorSetView::CellText(std::int32_t column, std::int32_t row, const std::string& def, std::string& text) {
  text.clear();
  if (column == kColPeriods && vantor::SetTextsOf(Kind).PeriodColumn)
    text = vantor::SetPeriodsShown(CellGetByColumn(column, row, def));
}

int TVantorSetView::Marked() const {
  return HeaderDown->SectionCount() > kColMark ? TextToInt(HeaderDown->Section(kColMark).text) : 0;
}

bool TVantorSetView::RowMarked(std::int32_t row) const { return row >= 0 && CellGetByColumn(kColMark, row) == kMarked; }

// ---- The form ----

TFormVantorSet::TFormVantorSet(TSetKind kind, TDraminItem& clone,
                               const std::function<std::unique_ptr<TVantorSetView>(ui::Panel*)>& view)
    : TQzFormMain(nullptr), Kind(kind), Item(&clone) {
  CloneNo = clone.Clone;
  Build();
  View = view(PanelView);
  View->Rob->Use = clone.Use.get();
  vantor::ImagesOf(*View->Images, {"Image09", "Image90", "ImageCard", "ImageCardEdit", "ImageCardBusy", "ImageSelect"});
  View->HeaderDown->SetVisible(true);
  View->HeaderDown->SetEnabled(true);
  View->OnItemChange = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) { ControlsUpdate(row); };
  View->OnItemEnter = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) {
    listFocused_ = true;
    ControlsUpdate(row);
  };
  View->OnItemExit = [this](TQzBVisIt&, std::int32_t row, int, const std::string&) {
    listFocused_ = false;
    ControlsUpdate(row);
  };
  View->BeginUpdate();
  View->ColumnsDefine();
  View->EndUpdate();
  OnActivate = [this](ui::Object*) { FormActivate(); };
  OnClose = [this](ui::Object*, ui::CloseAction&) { FormClose(); };
  ControlsUpdate(-1);
}

TFormVantorSet::~TFormVantorSet() {
  OnActivate = nullptr;
  OnClose = nullptr;
  DefinedSet(false);
  Values.clear();
  Definer = nullptr;
  View.reset();  // with its job, before the form frees its controls
}

void TFormVantorSet::Build() {
  const vantor::TSetTexts& t = vantor::SetTextsOf(Kind);
  auto panel = [this](const char* name, ui::WinControl* parent, ui::Align align, int size) {
    auto* p = new ui::Panel(this);
    p->SetName(name);
    p->SetParent(parent);
    p->SetAlign(align);
    if (align == ui::Align::Left || align == ui::Align::Right) p->SetWidth(size);
    else if (align != ui::Align::Client) p->SetHeight(size);
    return p;
  };
  auto button = [this](const char* name, ui::WinControl* parent, std::string_view caption, std::string_view hint,
                       int left, int top) {
    auto* b = new ui::BitBtn(this);
    b->SetName(name);
    b->SetParent(parent);
    b->SetBounds(left, top, 120, 25);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
  };
  auto check = [this](const char* name, ui::WinControl* parent, std::string_view caption, int left, int top,
                      int width) {
    auto* c = new ui::CheckBox(this);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, 17);
    c->SetCaption(caption);
    return c;
  };
  SetName(t.FormName);
  SetCaption(t.Caption);
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, t.Width, t.Height);
  SetConstraints({.minWidth = t.MinWidth, .minHeight = t.MinHeight});
  const int width = ClientWidth();

  PanelDown = panel("PanelDown", this, ui::Align::Bottom, 33);
  BitBtnCancel = button("BitBtnCancel", PanelDown, "Выход"_cp, t.CancelHint, width - 124, 4);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;
  PanelProgress = panel("PanelProgress", this, ui::Align::Bottom, 33);
  BitBtnStop = button("BitBtnStop", PanelProgress, "Стоп"_cp, "Остановить выполнение операции"_cp, width - 124, 4);
  Gauge1 = new ui::Gauge(this);
  Gauge1->SetName("Gauge1");
  Gauge1->SetParent(PanelProgress);
  Gauge1->SetBounds(4, 6, width - 132, 21);
  PanelProgress->SetVisible(false);
  PanelProgress->SetEnabled(false);

  PanelTop = panel("PanelTop", this, ui::Align::Top, 108);
  BitBtnDefine = button(std::string(t.DefineName).c_str(), PanelTop, t.DefineCaption, t.DefineHint, 4, 4);
  MemoDefine = new ui::Memo(this);
  MemoDefine->SetName("MemoDefine");
  MemoDefine->SetParent(PanelTop);
  MemoDefine->SetBounds(128, 4, width - 132, 60);
  MemoDefine->SetReadOnly(true);
  MemoDefine->Lines().Add(t.MemoEmpty);
  CheckBoxYear = check("CheckBoxYear", PanelTop, "Учитывать год"_cp, 4, 68, 300);
  CheckBoxYear->SetChecked(true);
  if (t.CloseOpen) {
    CheckBoxIntellect = check("CheckBoxIntellect", PanelTop,
                              "Закрывать открытые периоды для предотвращения пересечений"_cp, 4, 86, width - 8);
    CheckBoxIntellect->SetEnabled(false);
  }
  GroupBoxFilter = new ui::GroupBox(this);
  GroupBoxFilter->SetName("GroupBoxFilter");
  GroupBoxFilter->SetParent(this);
  GroupBoxFilter->SetAlign(ui::Align::Top);
  GroupBoxFilter->SetHeight(t.OpenCaption.empty() ? 44 : 64);
  GroupBoxFilter->SetTop(PanelTop->Height());
  GroupBoxFilter->SetCaption(" &2. В списке показывать только карточки, отвечающие условиям: "_cp);
  int top = 18;
  if (!t.OpenCaption.empty()) {
    CheckBoxOpen = check("CheckBoxOpen", GroupBoxFilter, t.OpenCaption, 8, top, width - 16);
    CheckBoxOpen->SetChecked(true);
    top += 22;
  }
  ui::RadioButton** radios[3] = {&RadioButtonFilterNull, &RadioButtonFilterOne, &RadioButtonFilterMul};
  for (int i = 0; i < 3; ++i) {
    auto* r = new ui::RadioButton(this);
    r->SetName(t.RadioNames[std::size_t(i)]);
    r->SetParent(GroupBoxFilter);
    r->SetBounds(8 + i * 210, top, 200, 17);
    r->SetCaption(t.Radio[std::size_t(i)]);
    *radios[i] = r;
  }
  RadioButtonFilterNull->SetChecked(true);

  PanelButtons = panel("PanelButtons", this, ui::Align::Right, 128);
  BitBtnSelect = button("BitBtnSelect", PanelButtons, "Отметить"_cp, "Отметить карточку / Убрать отметку (Ins)"_cp, 4,
                        4);
  BitBtnSelectAll = button("BitBtnSelectAll", PanelButtons, "Отметить все"_cp,
                           "Отметить все карточки (Numpad \"+\")"_cp, 4, 32);
  BitBtnDeselectAll = button("BitBtnDeselectAll", PanelButtons, "Снять отметки"_cp,
                             "Снять отметки со всех карточек (Numpad \"-\")"_cp, 4, 60);
  BitBtnOK = button("BitBtnOK", PanelButtons, "Выполнить"_cp, t.OkHint, 4, 96);
  PanelView = panel("PanelView", this, ui::Align::Client, 0);

  // the right edge: "Выход" and "Стоп" 4 from it, the memo and the gauge
  // up to 4 before it or the button, the open-only box across the group
  for (ui::Control* c : {static_cast<ui::Control*>(BitBtnCancel), static_cast<ui::Control*>(BitBtnStop)})
    c->SetAnchors(ui::akTop | ui::akRight);
  if (t.Layout) {
    MemoDefine->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    Gauge1->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
    if (CheckBoxOpen) CheckBoxOpen->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  }

  ActionList1 = new ui::ActionList(this);
  ActionList1->SetName("ActionList1");
  auto action = [this](const char* name, ui::ShortCut key, std::function<void()> run) {
    auto* a = new ui::Action(ActionList1);
    a->SetName(name);
    a->SetShortCut(key);
    a->SetEnabled(false);
    a->OnExecute = [run = std::move(run)](ui::Object*) { run(); };
    return a;
  };
  ActionSelect = action("ActionSelect", ui::MakeShortCut(ui::key::Insert), [this] { BitBtnSelectClick(); });
  ActionSelectAll = action("ActionSelectAll", ui::MakeShortCut(kNumPlus), [this] { BitBtnSelectAllClick(); });
  ActionDeselectAll = action("ActionDeselectAll", ui::MakeShortCut(kNumMinus), [this] { BitBtnDeselectAllClick(); });

  BitBtnDefine->OnClick = [this](ui::Object*) { BitBtnDefineClick(); };
  CheckBoxYear->OnClick = [this](ui::Object*) { CheckBoxYearClick(); };
  if (CheckBoxOpen) CheckBoxOpen->OnClick = [this](ui::Object*) { CheckBoxOpenClick(); };
  if (CheckBoxIntellect) CheckBoxIntellect->OnClick = [this](ui::Object*) { CheckBoxIntellectClick(); };
  for (ui::RadioButton* r : {RadioButtonFilterNull, RadioButtonFilterOne, RadioButtonFilterMul})
    r->OnClick = [this](ui::Object*) { RadioButtonFilterClick(); };
  BitBtnSelect->OnClick = [this](ui::Object*) { BitBtnSelectClick(); };
  BitBtnSelectAll->OnClick = [this](ui::Object*) { BitBtnSelectAllClick(); };
  BitBtnDeselectAll->OnClick = [this](ui::Object*) { BitBtnDeselectAllClick(); };
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  BitBtnStop->OnClick = [this](ui::Object*) { BitBtnStopClick(); };
}

void TFormVantorSet::Prepare(int year) {
  View->Year = Year4(year);
  View->YearOnly = true;
  View->OpenOnly = Kind != TSetKind::Pemba;
  CheckBoxYearClick();
}

// ---- Keeping the list current ----

void TFormVantorSet::FormActivate() {
  View->FilterMode = RadioButtonFilterMul->Checked() ? 2 : RadioButtonFilterOne->Checked() ? 1 : 0;
  View->ColumnsDefine();
  View->BeginUpdate();
  {
    Finally end([this] { View->EndUpdate(); });
    View->Refill(false, false, false, false);
    View->IndexSelect(0);
  }
  View->TimerUnlock();
  ControlsUpdate(View->SelectedRow());
}

void TFormVantorSet::FormClose() { View->TimerLock(); }

void TFormVantorSet::FilterRefresh() {
  if (View->Job && View->Job->Use) View->Job->Use->Stamp.Clear();
  View->TimerTimer();
}

void TFormVantorSet::CheckBoxYearClick() {
  View->YearOnly = CheckBoxYear->Checked();
  GroupBoxFilter->SetCaption(View->YearOnly
                                 ? S(" &2. В списке показывать только карточки, отвечающие условиям (для "_cp) +
                                       View->Year + S(" года): "_cp)
                                 : S(" &2. В списке показывать только карточки, отвечающие условиям: "_cp));
  FilterRefresh();
}

void TFormVantorSet::CheckBoxOpenClick() {
  View->OpenOnly = CheckBoxOpen->Checked();
  FilterRefresh();
}

void TFormVantorSet::CheckBoxIntellectClick() { CloseOpen = CheckBoxIntellect->Checked(); }

void TFormVantorSet::RadioButtonFilterClick() {
  View->FilterMode = RadioButtonFilterMul->Checked() ? 2 : RadioButtonFilterOne->Checked() ? 1 : 0;
  if (!vantor::SetTextsOf(Kind).RefillAtOnce) {
    FilterRefresh();
    return;
  }
  View->BeginUpdate();
  {
    Finally end([this] { View->EndUpdate(); });
    View->Refill(false, false, false, false);
  }
  View->IndexSelect(0);
  ControlsUpdate(View->SelectedRow());
}

// ---- Marks ----

void TFormVantorSet::ControlsUpdate(std::int32_t row) {
  vantor::TSetState s;
  s.Enabled = Enabled() && View && View->FormDisableDepth == 0;
  s.Selected = row >= 0;
  s.SelectedMarked = View && View->RowMarked(row);
  s.Rows = View ? View->ListBox->Count() : 0;
  s.Marked = View ? View->Marked() : 0;
  s.ListFocused = listFocused_;
  const vantor::TSetControls c = vantor::SetControlsOf(s);
  BitBtnCancel->SetEnabled(c.Cancel);
  BitBtnDefine->SetEnabled(c.Define);
  GroupBoxFilter->SetEnabled(c.Filter);
  BitBtnSelect->SetEnabled(c.Select);
  BitBtnSelect->SetCaption(c.SelectCaption);
  BitBtnSelect->SetHint(c.SelectCaption);
  BitBtnSelectAll->SetEnabled(c.SelectAll);
  BitBtnDeselectAll->SetEnabled(c.DeselectAll);
  BitBtnOK->SetEnabled(c.Ok);
  ActionSelect->SetEnabled(c.ActionSelect);
  ActionSelectAll->SetEnabled(c.ActionSelectAll);
  ActionDeselectAll->SetEnabled(c.ActionDeselectAll);
}

void TFormVantorSet::BitBtnSelectClick() {
  const std::int32_t index = View->SelectedIndex();
  const std::int32_t row = View->RowOfIndexChecked(index);
  if (row < 0) return;
  View->CellSet(kColMark, row, View->RowMarked(row) ? std::string() : kMarked);
  View->TotalsRecount();
  View->IndexSelectMax(index + 1);
  ControlsUpdate(View->SelectedRow());
}

void TFormVantorSet::MarksSet(const std::string& mark) {
  for (std::int32_t row = 0; row < View->ItemCodes->Count(); ++row) View->CellSet(kColMark, row, mark);
  View->TotalsRecount();
  View->ListBox->Invalidate();
  ControlsUpdate(View->SelectedRow());
}

void TFormVantorSet::BitBtnSelectAllClick() { MarksSet(kMarked); }
void TFormVantorSet::BitBtnDeselectAllClick() { MarksSet(std::string()); }

// ---- The definition ----

void TFormVantorSet::DefinedSet(bool flag) {
  Defined = flag;
  if (CheckBoxIntellect == nullptr) return;
  if (flag) {
    if (!CheckBoxIntellect->Enabled()) CloseOpenSet(true);
    CheckBoxIntellect->SetEnabled(true);
  } else {
    CheckBoxIntellect->SetEnabled(false);
    CloseOpenSet(false);
  }
}

void TFormVantorSet::CloseOpenSet(bool flag) {
  CloseOpen = flag;
  if (CheckBoxIntellect) CheckBoxIntellect->SetChecked(flag);
}

bool TFormVantorSet::DefineRun(vantor::TSetValues& v) {
  if (Definer) return Definer(v);
  switch (Kind) {
    case TSetKind::Colvi: {
      if (!Item || !Item->Colvi) return false;
      TServiceRow row;
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = v[i];
      if (!Item->Colvi->Execute(row)) return false;
      for (std::size_t i = 0; i < row.size(); ++i) v[i] = row[i];
      return true;
    }
    case TSetKind::Tiralv: {
      std::unique_ptr<TFormTiralvCard> d(CreateFor<TFormTiralvCard>(nullptr, CloneNo));
      d->Item = Item;
      return d->Execute(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    case TSetKind::Pemba: {
      std::unique_ptr<TFormPembaCard> d(CreateFor<TFormPembaCard>(nullptr, CloneNo));
      d->Item = Item;
      return d->Execute(v[0], v[1], v[2]);
    }
    case TSetKind::Status: {
      std::unique_ptr<TFormStatus> d(CreateFor<TFormStatus>(nullptr, CloneNo));
      d->Item = Item;
      return d->Execute(v[0], v[1], v[2]);
    }
  }
  return false;
}

void TFormVantorSet::MemoShow() {
  MemoDefine->Lines().Clear();
  for (const std::string& line : vantor::SetMemoLines(Kind, Values)) MemoDefine->Lines().Add(line);
  MemoDefine->SetSelStart(0);
}

void TFormVantorSet::BitBtnDefineClick() {
  BitBtnDefine->SetEnabled(false);
  Finally again([this] { BitBtnDefine->SetEnabled(Enabled() && View->FormDisableDepth == 0); });
  vantor::TSetValues v = vantor::SetPreset(Kind, Defined, Values, View->Year);
  v.resize(vantor::SetTextsOf(Kind).Values);
  if (!DefineRun(v)) return;
  Values = v;
  MemoShow();
  if (Kind == TSetKind::Colvi) Defined = true;
  else DefinedSet(true);
}

// ---- The run ----

void TFormVantorSet::BitBtnOKClick() {
  const vantor::TSetTexts& t = vantor::SetTextsOf(Kind);
  if (!Defined) {
    MsgOK("Внимание!"_cp, "Венуться"_cp, t.Undefined);
    return;
  }
  for (const std::string& line : vantor::SetTitleLines(Kind, Values, CloseOpen)) LogWrite(0, line);
  View->SearchHide();
  View->TimerLock();
  View->FormDisable();
  // the window itself takes input again for "Стоп"; its buttons stay disabled
  SetEnabled(true);
  Finally restore([this] {
    BitBtnStop->SetCancel(false);
    BitBtnCancel->SetCancel(true);
    PanelProgress->SetVisible(false);
    PanelProgress->SetEnabled(false);
    View->FormEnable();
    View->TimerUnlock();
    View->TimerTimer();
    LogWrite(0, vantor::SetTitleDone(Kind, Values, CloseOpen));
  });
  const int marked = View->Marked();
  Gauge1->SetMinValue(0);
  Gauge1->SetMaxValue(marked);
  Gauge1->SetProgress(0);
  PanelProgress->SetEnabled(true);
  PanelProgress->SetVisible(true);
  BitBtnCancel->SetCancel(false);
  BitBtnStop->SetCancel(true);
  std::vector<std::string> keys;
  for (std::int32_t i = 0; i < View->ListBox->Count(); ++i) {
    const std::int32_t row = View->RowOfIndexChecked(i);
    if (!View->RowMarked(row)) continue;
    std::string key;
    View->ItemCodes->CodeOf(row, "", key);
    if (!key.empty()) keys.push_back(key);
  }
  LogWrite(0, vantor::SetCountLine(Kind, View->ListBox->Count(), marked));
  LogWrite(0, t.Heading);
  Stopped = false;
  Gauge1->SetMaxValue(int(keys.size()));
  TVantorRob& job = *View->Rob;
  for (std::string key : keys) {
    Gauge1->AddProgress(1);
    job.OnCardQuiet = [this](int, TQzForm* card, bool) { return PeriodAdd(card); };
    {
      std::unique_ptr<TFormVantorCard> editor(new TFormVantorCard(nullptr, Item));
      editor->CloneNo = CloneNo;
      editor->UseSet(static_cast<TVantorUse*>(job.Use));
      std::int32_t error = 0;
      job.EditRecord(vantor::kKindCard, key, error, editor.get(), true);
    }
    ui::App().ProcessMessages();
    if (Stopped) break;
  }
  job.OnCardQuiet = nullptr;
}

void TFormVantorSet::BitBtnStopClick() { Stopped = true; }

int TFormVantorSet::PeriodAdd(ui::Form* card) {
  auto* editor = dynamic_cast<TFormVantorCard*>(card);
  if (editor == nullptr) return 1;
  vantor::PeriodAdd(Kind, Values, CloseOpen, editor->Editor);
  editor->ListShow(vantor::SetTextsOf(Kind).List);
  return 1;
}

// ---- The four writers ----

namespace {

template <class View>
std::function<std::unique_ptr<TVantorSetView>(ui::Panel*)> ViewOf() {
  return [](ui::Panel* p) -> std::unique_ptr<TVantorSetView> { return std::make_unique<View>(p); };
}

}  // namespace

TFormColviSet::TFormColviSet(TDraminItem& clone) : TFormVantorSet(TSetKind::Colvi, clone, ViewOf<TColviView>()) {}
TFormTiralvSet::TFormTiralvSet(TDraminItem& clone) : TFormVantorSet(TSetKind::Tiralv, clone, ViewOf<TTiralvView>()) {}
TFormPembaSet::TFormPembaSet(TDraminItem& clone) : TFormVantorSet(TSetKind::Pemba, clone, ViewOf<TPembaView>()) {}
TFormStatSet::TFormStatSet(TDraminItem& clone) : TFormVantorSet(TSetKind::Status, clone, ViewOf<TStatView>()) {}

TFormColviSet* TFormColviSet::CreateForClone(TDraminItem& clone) { return new TFormColviSet(clone); }
TFormTiralvSet* TFormTiralvSet::CreateForClone(TDraminItem& clone) { return new TFormTiralvSet(clone); }
TFormPembaSet* TFormPembaSet::CreateForClone(TDraminItem& clone) { return new TFormPembaSet(clone); }
TFormStatSet* TFormStatSet::CreateForClone(TDraminItem& clone) { return new TFormStatSet(clone); }

namespace vantor {

void SetRun(TSetKind kind, TDraminItem& clone) {
  std::unique_ptr<TFormVantorSet> form;
  switch (kind) {
    case TSetKind::Colvi: form.reset(TFormColviSet::CreateForClone(clone)); break;
    case TSetKind::Tiralv: form.reset(TFormTiralvSet::CreateForClone(clone)); break;
    case TSetKind::Pemba: form.reset(TFormPembaSet::CreateForClone(clone)); break;
    case TSetKind::Status: form.reset(TFormStatSet::CreateForClone(clone)); break;
  }
  form->Prepare(clone.Year);
  form->ShowModal();
}

}  // namespace vantor
