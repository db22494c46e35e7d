/*
 * Builds the card's window in its constructor and joins the controls to the model. Texts travel
 * both ways through one table, kTexts: ToModel reads each edit into Model.Texts and FromModel
 * writes them back. A button click, or leaving the number or code edit, runs ToModel, one model
 * operation and then FromModel; saving runs ToModel and the model's Check, and sets mrOk only when
 * Check agrees. FromModel must have filled the edits before the first ToModel, or their empty
 * texts replace the model's.
 */
#include "modules/Calvo08a/MainCard.h"

#include <tuple>

#include "library/dialogs/QzEvent.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace calvo {

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8, kLineStep = 28, kLabelWidth = 150, kEditLeft = kMargin + kLabelWidth + 4;

}  // namespace

TFormMainCard::TFormMainCard(ui::Component* owner, const TOtherContext& context) : TQzFormMain(owner), Model(context) {
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 500, 450);
  SetConstraints({.minWidth = 460, .minHeight = 450});

  // "Отменить" 8 pixels from the right, "Сохранить" 4 pixels left of it
  const TRefCardButtons buttons = RefCardButtons(*this, 41);
  PanelDown = buttons.Panel;
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  // Read once, after the bounds are set and the panel is aligned; positions counted from it fit
  // this width, and the anchors below follow a later resize.
  const int right = PanelMain->ClientWidth() - kMargin;
  auto edit = [&](std::string_view name, int left, int top, int w, bool readOnly = false) {
    return RefEditAt(this, PanelMain, name, left, top, w, readOnly);
  };
  auto button = [&](std::string_view name, std::string_view caption, int left, int top, int w) {
    return RefButtonAt(this, PanelMain, name, caption, left, top, w);
  };
  auto label = [&](std::string_view name, std::string_view caption, int left, int top, ui::WinControl* control) {
    RefLabelAt(this, PanelMain, name, caption, left, top, kLabelWidth)->FocusControl = control;
  };
  // a labelled edit at the start of a line
  auto labelled = [&](std::string_view labelName, std::string_view caption, std::string_view name, int top, int w,
                      bool readOnly = false) {
    ui::Edit* e = edit(name, kEditLeft, top, w, readOnly);
    label(labelName, caption, kMargin, top, e);
    return e;
  };
  // "Очистить поле итог" beside an edit
  auto clear = [&](std::string_view name, int left, int top) {
    auto* b = new ui::BitBtn(this);
    b->SetName(name);
    b->SetParent(PanelMain);
    b->SetBounds(left, top - 1, 23, 23);
    b->SetHint("Очистить поле итог"_cp);
    b->SetGlyph(RefCrossGlyph());
    return b;
  };
  auto stretch = [](ui::Control* c) { c->SetAnchors(ui::akLeft | ui::akTop | ui::akRight); };
  auto atRight = [](ui::Control* c) { c->SetAnchors(ui::akTop | ui::akRight); };

  // The second column is counted back from the right: with a client width of 484, right is 476,
  // secondEdit 386 and secondLabel 296.
  const int half = 100, narrow = 90, secondEdit = right - narrow, secondLabel = secondEdit - 90;
  // The running line: 8 for EditKod, 28 more for each line after it, 316 for ButtonMemoryTo. The
  // controls of a line must be made before the next step.
  int top = kMargin;
  EditKod = labelled("LabelName", "Код"_cp, "EditKod", top, 70);
  EditKod->SetEnabled(false);
  ButtonMemoryFrom = button("ButtonMemoryFrom", "&1. Восстановить"_cp, right - 130, top, 130);
  atRight(ButtonMemoryFrom);
  top += kLineStep;
  EditTN = labelled("LabelND", "Табельный номер"_cp, "EditTN", top, 70);
  top += kLineStep;
  ButtonKarsen = button("ButtonKarsen", "&2. Фамилия И.О."_cp, kMargin, top, kLabelWidth);
  EditFIO = edit("EditFIO", kEditLeft, top, right - kEditLeft, true);
  stretch(EditFIO);
  top += kLineStep;
  ButtonNU = button("ButtonNU", "&3. Начисление / Удерж."_cp, kMargin, top, kLabelWidth);
  EditNch = edit("EditNch", kEditLeft, top, 50);
  EditNaz_N = edit("EditNaz_N", kEditLeft + 54, top, right - kEditLeft - 54, true);
  stretch(EditNaz_N);
  top += kLineStep;
  EditSym = labelled("Label9", "&4. Сумма"_cp, "EditSym", top, half);
  EditSym->OnKeyPress = KeyPressMoney;
  top += kLineStep;
  // the accounts and the exemption in two columns
  EditDb = labelled("Label10", "Дебет"_cp, "EditDb", top, narrow, true);
  EditKr = edit("EditKr", secondEdit, top, narrow, true);
  label("Label7", "Кредит"_cp, secondLabel, top, EditKr);
  top += kLineStep;
  EditS_Sk = labelled("Label8", "Сумма скидки"_cp, "EditS_Sk", top, narrow, true);
  EditK_Sk = edit("EditK_Sk", secondEdit, top, narrow, true);
  label("Label5", "Код скидки"_cp, secondLabel, top, EditK_Sk);
  top += kLineStep;
  EditOtd = labelled("Label1", "Отдел"_cp, "EditOtd", top, half);
  top += kLineStep;
  Button3 = button("Button3", "&5. Куда записывать"_cp, kMargin, top, kLabelWidth);
  EditPr = edit("EditPr", kEditLeft, top, half, true);
  BitBtn1 = clear("BitBtn1", kEditLeft + half + 4, top);
  top += kLineStep;
  EditK_Vd = labelled("Label4", "Код ведомости"_cp, "EditK_Vd", top, half);
  EditK_Vd->SetEnabled(false);
  top += kLineStep;
  ButtonKNBF = button("ButtonKNBF", "&6. Код взносов"_cp, kMargin, top, kLabelWidth);
  EditKNBF = edit("EditKNBF", kEditLeft, top, half, true);
  BitBtnKNBF = clear("BitBtnKNBF", kEditLeft + half + 4, top);
  top += kLineStep;
  ButtonMemoryTo = button("ButtonMemoryTo", "&0. Запомнить"_cp, right - 130, top, 130);
  atRight(ButtonMemoryTo);

  // Set only when the text changes outside FromModel, so the model can tell typing from its own
  // texts coming back. The form never clears the flag.
  EditTN->OnChange = [this](ui::Object*) {
    if (!showing_) Model.TnChanged = true;
  };
  EditNch->OnChange = [this](ui::Object*) {
    if (!showing_) Model.NchChanged = true;
  };
  EditTN->OnExit = [this](ui::Object*) { Through(&TOtherCard::TnLeave, ButtonNU); };
  EditNch->OnExit = [this](ui::Object*) { Through(&TOtherCard::NchLeave, EditSym); };
  // Each row is a control, its operation and the control that takes the focus after true. The two
  // null rows leave the focus where it is, since Focus ignores null.
  const std::tuple<ui::Control*, bool (TOtherCard::*)(), ui::WinControl*> clicks[] = {
      {ButtonKarsen, &TOtherCard::PersonChoose, ButtonNU},
      {ButtonNU, &TOtherCard::CodeChoose, EditSym},
      {Button3, &TOtherCard::TargetChoose, nullptr},
      {ButtonKNBF, &TOtherCard::TariffChoose, nullptr},
  };
  // op and next are copied into the handler: the table is a local of the constructor and is gone
  // when a click comes.
  for (auto [control, op, next] : clicks)
    control->OnClick = [this, op = op, next = next](ui::Object*) { Through(op, next); };
  const std::pair<ui::Control*, void (TOtherCard::*)()> commands[] = {
      {BitBtn1, &TOtherCard::TargetClear},
      {BitBtnKNBF, &TOtherCard::TariffClear},
      {ButtonMemoryTo, &TOtherCard::Remember},
      {ButtonMemoryFrom, &TOtherCard::Restore},
  };
  for (auto [control, op] : commands)
    control->OnClick = [this, op = op](ui::Object*) {
      ToModel();
      (Model.*op)();
      FromModel();
    };
  OnActivate = [this](ui::Object*) { Focus(EditTN); };
}

TFormMainCard::~TFormMainCard() {
  // Model is a member and is destroyed before the base form part, so handlers that could still
  // fire while that part is torn down are detached here.
  OnActivate = nullptr;
  // closing must not look anything up
  EditTN->OnExit = nullptr;
  EditNch->OnExit = nullptr;
}

namespace {

using TEditText = std::pair<ui::Edit * TFormMainCard::*, std::string TOtherTexts::*>;
// An edit added to the form needs its row here: without one it is neither filled nor read back,
// and nothing fails to compile.
constexpr TEditText kTexts[] = {
    {&TFormMainCard::EditKod, &TOtherTexts::Kod},   {&TFormMainCard::EditTN, &TOtherTexts::Tn},
    {&TFormMainCard::EditFIO, &TOtherTexts::Fio},   {&TFormMainCard::EditNch, &TOtherTexts::Nch},
    {&TFormMainCard::EditNaz_N, &TOtherTexts::Naz}, {&TFormMainCard::EditSym, &TOtherTexts::Sum},
    {&TFormMainCard::EditDb, &TOtherTexts::Deb},    {&TFormMainCard::EditKr, &TOtherTexts::Krd},
    {&TFormMainCard::EditS_Sk, &TOtherTexts::Sskd}, {&TFormMainCard::EditK_Sk, &TOtherTexts::Kskd},
    {&TFormMainCard::EditOtd, &TOtherTexts::Otd},   {&TFormMainCard::EditPr, &TOtherTexts::Pr},
    {&TFormMainCard::EditK_Vd, &TOtherTexts::Kved}, {&TFormMainCard::EditKNBF, &TOtherTexts::KNbf}};

}  // namespace

void TFormMainCard::FromModel() {
  showing_ = true;
  for (auto [edit, text] : kTexts) (this->*edit)->SetText(Model.Texts.*text);
  showing_ = false;
}

// Read-only and disabled edits are read as well; they hold what FromModel put there, so their
// texts pass through unchanged.
void TFormMainCard::ToModel() {
  for (auto [edit, text] : kTexts) Model.Texts.*text = (this->*edit)->Text();
}

void TFormMainCard::Focus(ui::WinControl* c) {
  if (c && c->CanFocus()) c->SetFocus();
}

// The edits are shown again after false too, so a failed look-up is visible: a number nobody has,
// such as 999, leaves the person's edits empty.
void TFormMainCard::Through(bool (TOtherCard::*op)(), ui::WinControl* next) {
  ToModel();
  const bool done = (Model.*op)();
  FromModel();
  if (done) Focus(next);
}

// ToModel comes first because EditSym and EditOtd have no handler that hands their text over when
// they change, and Check has only the model to look at. On refusal no modal result is set, so the
// card stays open.
void TFormMainCard::BitBtnOKClick() {
  ToModel();
  TOtherFocus focus = TOtherFocus::None;
  if (Model.Check(focus)) {
    SetModalResult(ui::mrOk);
    return;
  }
  // A focus value without a row here, None included, moves nothing.
  const std::pair<TOtherFocus, ui::Edit*> edits[] = {
      {TOtherFocus::Nch, EditNch}, {TOtherFocus::Tn, EditTN}, {TOtherFocus::Sum, EditSym}};
  for (auto [f, e] : edits)
    if (f == focus) Focus(e);
}

}  // namespace calvo
