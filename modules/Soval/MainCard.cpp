#include "modules/Soval/MainCard.h"

#include "library/dialogs/QzEvent.h"
#include "modules/common/RefControls.h"
#include "platform/codepage.h"
#include "platform/ui/forms.h"

namespace soval {

namespace ui = plat::ui;

namespace {

constexpr int kMargin = 8, kLineStep = 28, kLabelWidth = 176, kEditLeft = kMargin + kLabelWidth + 4;

}  // namespace

TFormMainCard::TFormMainCard(ui::Component* owner, TLinePickers* pickers) : TQzFormMain(owner), Model(pickers) {
  SetName("FormMainCard");
  Position = ui::FormPosition::ScreenCenter;
  SetBounds(0, 0, 620, 440);
  SetConstraints({.minWidth = 420, .minHeight = 440, .maxHeight = 440});

  const TRefCardButtons buttons = RefCardButtons(*this, 41);
  PanelDown = buttons.Panel;
  BitBtnOK = buttons.OK;
  BitBtnCancel = buttons.Cancel;
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };

  PanelMain = RefPanel(this, this, "PanelMain", ui::Align::Client);
  const int width = PanelMain->ClientWidth();
  const int right = width - kMargin;
  auto anchorRight = [](ui::Control* c) { c->SetAnchors(ui::akLeft | ui::akTop | ui::akRight); };
  auto edit = [&](std::string_view name, int left, int top, int w) {
    auto* e = new ui::Edit(this);
    e->SetName(name);
    e->SetParent(PanelMain);
    e->SetBounds(left, top, w, 21);
    return e;
  };
  auto button = [&](std::string_view name, std::string_view caption, int left, int top, int w) {
    auto* b = new ui::Button(this);
    b->SetName(name);
    b->SetParent(PanelMain);
    b->SetBounds(left, top - 1, w, 23);
    b->SetCaption(caption);
    return b;
  };
  auto label = [&](std::string_view name, std::string_view caption, int left, int top, ui::WinControl* control) {
    auto* l = new ui::Label(this);
    l->SetName(name);
    l->SetParent(PanelMain);
    l->SetBounds(left, top + 3, kLabelWidth, 13);
    l->SetCaption(caption);
    l->FocusControl = control;
  };
  // a labelled edit at the start of a line, or beside the one before it
  auto labelled = [&](std::string_view name, std::string_view caption, int left, int top, int w) {
    ui::Edit* e = edit(name, left + kLabelWidth + 4, top, w);
    label(std::string("Label") + std::string(name.substr(4)), caption, left, top, e);
    return e;
  };
  auto readOnly = [](ui::Edit* e) {
    e->SetReadOnly(true);
    e->TabStop = false;
    e->SetColor(ui::clr::BtnFace);
  };

  // the person: the choice, the number and ">", the name, the card key at the right
  int top = kMargin;
  ButtonKarsen = button("ButtonKarsen", "&1. Табельный номер"_cp, kMargin, top, kLabelWidth);
  EditTN = edit("EditTN", kEditLeft, top, 70);
  ButtonKarsenTN = button("ButtonKarsenTN", ">", kEditLeft + 74, top, 23);
  EditKod = edit("EditKod", right - 70, top, 70);
  EditKod->SetAnchors(ui::akTop | ui::akRight);
  readOnly(EditKod);
  EditFIO = edit("EditFIO", kEditLeft + 101, top, right - 74 - kEditLeft - 101);
  anchorRight(EditFIO);
  // the code: the choice, the code and ">", the name, the code-book key at the right
  top += kLineStep;
  ButtonTessar = button("ButtonTessar", "&2. Начисление/Удержание"_cp, kMargin, top, kLabelWidth);
  EditNch = edit("EditNch", kEditLeft, top, 70);
  ButtonTessarNU = button("ButtonTessarNU", ">", kEditLeft + 74, top, 23);
  EditTessar = edit("EditTessar", right - 70, top, 70);
  EditTessar->SetAnchors(ui::akTop | ui::akRight);
  readOnly(EditTessar);
  EditNaz_N = edit("EditNaz_N", kEditLeft + 101, top, right - 74 - kEditLeft - 101);
  anchorRight(EditNaz_N);

  const int second = kMargin + (width - kMargin) / 2;  // where the second edit of a line starts
  const int half = second - kEditLeft - 8;
  top += kLineStep + 8;
  EditSym = labelled("EditSym", "Сумма"_cp, kMargin, top, half);
  top += kLineStep;
  EditDb = labelled("EditDb", "Дебет"_cp, kMargin, top, half);
  EditKr = labelled("EditKr", "Кредит"_cp, second, top, half);
  top += kLineStep;
  EditS_Sk = labelled("EditS_Sk", "Сумма скидки"_cp, kMargin, top, half);
  EditK_Sk = labelled("EditK_Sk", "Код скидки"_cp, second, top, half);
  top += kLineStep;
  ComboBoxRed = new ui::ComboBox(this);
  ComboBoxRed->SetName("ComboBoxRed");
  ComboBoxRed->SetParent(PanelMain);
  ComboBoxRed->SetBounds(kEditLeft, top, half, 21);
  ComboBoxRed->Style = ui::ComboStyle::DropDownList;
  ComboBoxRed->Items().Add(std::string("Нет"_cp));
  ComboBoxRed->Items().Add(std::string("Да"_cp));
  label("LabelRed", "Скидка рассчитана"_cp, kMargin, top, ComboBoxRed);
  top += kLineStep;
  EditK_Vch = labelled("EditK_Vch", "Код вычета"_cp, kMargin, top, half);
  EditS_Vch = labelled("EditS_Vch", "Сумма вычета"_cp, second, top, half);
  top += kLineStep;
  ButtonVchCopy = button("ButtonVchCopy", ">", kEditLeft + half + 4, top, 23);
  EditPr_Vch = labelled("EditPr_Vch", "Учтено при расчете"_cp, kMargin, top, half);
  top += kLineStep;
  EditK_Vd = labelled("EditK_Vd", "Код ведомости"_cp, kMargin, top, half);
  EditOtd = labelled("EditOtd", "Отдел"_cp, second, top, half);
  top += kLineStep;
  EditYolan = labelled("EditYolan", "Бюджет финан-рования"_cp, kMargin, top, half);
  top += kLineStep + 8;
  Button_kNBF = button("Button_kNBF", "&3. Код взносов"_cp, kMargin, top, kLabelWidth);
  Button_kNBF->SetHint("Код взносов во внебюджетные фонды"_cp);
  Edit_kNBF = edit("Edit_kNBF", kEditLeft, top, 70);
  readOnly(Edit_kNBF);
  BitBtnKNBF = new ui::BitBtn(this);
  BitBtnKNBF->SetName("BitBtnKNBF");
  BitBtnKNBF->SetParent(PanelMain);
  BitBtnKNBF->SetBounds(kEditLeft + 74, top - 1, 23, 23);
  BitBtnKNBF->SetHint("Очистить поле итог"_cp);
  BitBtnKNBF->SetGlyph(RefCrossGlyph());

  for (ui::Edit* e : {EditSym, EditS_Sk, EditS_Vch, EditPr_Vch}) e->OnKeyPress = KeyPressMoney;
  const std::pair<ui::Control*, void (TFormMainCard::*)()> clicks[] = {
      {ButtonKarsen, &TFormMainCard::ButtonKarsenClick},   {ButtonKarsenTN, &TFormMainCard::ButtonKarsenTNClick},
      {ButtonTessar, &TFormMainCard::ButtonTessarClick},   {ButtonTessarNU, &TFormMainCard::ButtonTessarNUClick},
      {Button_kNBF, &TFormMainCard::Button_kNBFClick},     {BitBtnKNBF, &TFormMainCard::BitBtnKNBFClick},
      {ButtonVchCopy, &TFormMainCard::ButtonVchCopyClick},
  };
  for (auto [control, click] : clicks) control->OnClick = [this, click = click](ui::Object*) { (this->*click)(); };
  OnActivate = [this](ui::Object*) { FormActivate(); };
}

TFormMainCard::~TFormMainCard() { OnActivate = nullptr; }

void TFormMainCard::FromModel() {
  const TLineTexts& t = Model.Texts;
  const std::pair<ui::Edit*, const std::string*> edits[] = {
      {EditKod, &t.PersonKey}, {EditTN, &t.Tn},         {EditFIO, &t.Fio},   {EditTessar, &t.CodeKey},
      {EditNch, &t.Code},      {EditNaz_N, &t.Name},    {EditSym, &t.Sum},   {EditDb, &t.Deb},
      {EditKr, &t.Krd},        {EditS_Sk, &t.Sskd},     {EditK_Sk, &t.Kskd}, {EditS_Vch, &t.Svych},
      {EditK_Vch, &t.Kvych},   {EditPr_Vch, &t.PrVych}, {EditK_Vd, &t.Kved}, {EditOtd, &t.Otd},
      {EditYolan, &t.Bud},     {Edit_kNBF, &t.KNbf}};
  for (auto [e, text] : edits) e->SetText(*text);
  ComboBoxRed->SetItemIndex(t.Fixed >= 0 && t.Fixed < ComboBoxRed->Items().Count() ? t.Fixed : -1);
}

void TFormMainCard::ToModel() {
  TLineTexts& t = Model.Texts;
  // the two keys are the card's own, shown read-only
  const std::pair<ui::Edit*, std::string*> edits[] = {
      {EditTN, &t.Tn},     {EditFIO, &t.Fio},     {EditNch, &t.Code},    {EditNaz_N, &t.Name},
      {EditSym, &t.Sum},   {EditDb, &t.Deb},      {EditKr, &t.Krd},      {EditS_Sk, &t.Sskd},
      {EditK_Sk, &t.Kskd}, {EditS_Vch, &t.Svych}, {EditK_Vch, &t.Kvych}, {EditPr_Vch, &t.PrVych},
      {EditK_Vd, &t.Kved}, {EditOtd, &t.Otd},     {EditYolan, &t.Bud},   {Edit_kNBF, &t.KNbf}};
  for (auto [e, text] : edits) *text = e->Text();
  t.Fixed = ComboBoxRed->ItemIndex();
}

template <class Op>
auto TFormMainCard::Through(Op op) {
  ToModel();
  auto result = op();
  FromModel();
  return result;
}

void TFormMainCard::FormActivate() {
  if (EditTN->CanFocus()) EditTN->SetFocus();
}

void TFormMainCard::ButtonKarsenClick() {
  if (Through([this] { return Model.PersonChoose(); }) && ButtonTessar->CanFocus()) ButtonTessar->SetFocus();
}

void TFormMainCard::ButtonKarsenTNClick() {
  Through([this] {
    Model.PersonByNumber();
    return true;
  });
  if (EditNch->CanFocus()) EditNch->SetFocus();
}

void TFormMainCard::ButtonTessarClick() {
  if (Through([this] { return Model.CodeChoose(); }) && EditSym->CanFocus()) EditSym->SetFocus();
}

void TFormMainCard::ButtonTessarNUClick() {
  Through([this] {
    Model.CodeByNumber();
    return true;
  });
  if (EditSym->CanFocus()) EditSym->SetFocus();
}

void TFormMainCard::Button_kNBFClick() {
  Through([this] { return Model.TariffChoose(); });
}

void TFormMainCard::BitBtnKNBFClick() {
  Through([this] {
    Model.TariffClear();
    return true;
  });
}

void TFormMainCard::ButtonVchCopyClick() {
  Through([this] {
    Model.DeductionCopy();
    return true;
  });
}

void TFormMainCard::BitBtnOKClick() { SetModalResult(ui::mrOk); }

}  // namespace soval
