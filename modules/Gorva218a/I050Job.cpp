#include "modules/Gorva218a/I050Job.h"

#include "library/dialogs/QzEvent.h"
#include "modules/common/MainCard.h"
#include "platform/codepage.h"
#include "platform/scope.h"
#include "platform/ui/forms.h"

namespace ui = plat::ui;

namespace {

// Where a control stands and what its label says: the label at (lx, ly),
// the control at (x, y) w wide, its info label right of it.
struct TPlace {
  std::string_view Label;
  std::string_view Hint;
  int lx, ly, x, y, w;
};

constexpr int kRow = 21;

const TPlace kPlaces[kI050FieldCount] = {
    {"Отчетный год"_cp, "Год, за который предоставляется отчет"_cp, 8, 14, 340, 10, 60},
    {"&1. Код инспекции ФНС (промежуточная)"_cp, "Код инспекции ФНС, в которую предоставляется файл"_cp, 8, 42, 340, 38,
     60},
    {"Код инспекции ФНС"_cp, "Код инспекции ФНС, в которой агент состоит на учете"_cp, 8, 70, 340, 66, 60},
    {"&2. Начальный номер справок"_cp, "Номер, с которого начнется нумерация справок о доходах в отчете"_cp, 8, 98, 340,
     94, 60},
    {"Уникальный идентификатор файла"_cp, "Уникальный идентификатор файла (GUID)"_cp, 8, 126, 300, 122, 280},
    {"&3. Признак справок"_cp, {}, 8, 154, 8, 172, 580},
    {"&4. Номер реестра"_cp, "Номер реестра"_cp, 8, 210, 340, 206, 60},
    {"&5. Шрифт для штрих-кода"_cp, "Шрифт для штрих-кода в печатной форме"_cp, 8, 238, 340, 234, 200},
    {" &1. ", "Тип плательщика"_cp, 0, 0, 8, 4, 548},
    {"Наименование организации"_cp, {}, 8, 56, 8, 72, 548},
    {"ФИО предпринимателя"_cp, {}, 8, 100, 8, 116, 182},
    {{}, {}, 0, 0, 196, 116, 182},
    {{}, {}, 0, 0, 384, 116, 164},
    {"&2. ИНН"_cp, {}, 8, 144, 8, 160, 120},
    {"КПП"_cp, {}, 300, 144, 300, 160, 100},
    {"&3. Телефон"_cp, {}, 8, 188, 8, 204, 182},
    {"ОКТМО"_cp, {}, 300, 188, 300, 204, 100},
    {"Форма реорганизации (ликвидация) (код)"_cp, {}, 8, 232, 8, 248, 548},
    {"ИНН реорганизованной организации"_cp, {}, 8, 276, 8, 292, 120},
    {"КПП реорганизованной организации"_cp, {}, 300, 276, 300, 292, 100},
    {"Признак лица, подписавшего документ"_cp, {}, 8, 320, 8, 336, 548},
    {"Фамилия руководителя"_cp, {}, 8, 364, 8, 380, 182},
    {"Имя руководителя"_cp, {}, 196, 364, 196, 380, 182},
    {"Отчество руководителя"_cp, {}, 384, 364, 384, 380, 164},
    {"Фамилия представителя"_cp, {}, 8, 408, 8, 424, 182},
    {"Имя представителя"_cp, {}, 196, 408, 196, 424, 182},
    {"Отчество представителя"_cp, {}, 384, 408, 384, 424, 164},
    {"Документ полномочий представителя"_cp, {}, 8, 452, 8, 468, 548},
    {"Представитель"_cp, {}, 8, 496, 8, 512, 260},
    {"Наименование организации-представителя"_cp, {}, 8, 540, 8, 556, 548},
    {"В имени файла ИНН/КПП представителя"_cp, {}, 0, 0, 300, 514, 248},
    {"ИНН представителя"_cp, {}, 8, 584, 8, 600, 120},
    {"КПП представителя"_cp, {}, 300, 584, 300, 600, 100},
};

// The fields whose edits take digits only, and the reason codes.
bool DigitsOnly(TI050Field f) {
  return f == kI050Year || f == kI050FnsA || f == kI050FnsK || f == kI050Sprav || f == kI050Oktmo || f == kI050Inn ||
         f == kI050ReorgInn || f == kI050AgentInn;
}
bool ReasonCode(TI050Field f) { return f == kI050Kpp || f == kI050ReorgKpp || f == kI050AgentKpp; }
bool UpperCase(TI050Field f) {
  return f == kI050FirmName || f == kI050Busyman0 || f == kI050Busyman1 || f == kI050Busyman2 || f == kI050Kpp;
}

template <class T>
T* Make(ui::Component* owner, ui::WinControl* parent, std::string_view name) {
  auto* c = new T(owner);
  c->SetName(name);
  c->SetParent(parent);
  return c;
}

}  // namespace

TFormI050Job::TFormI050Job(ui::Component* owner, TI050Use& params, THeadVar& var, const ui::Bitmap& icon)
    : TQzFormMain(owner), Model(params, var), icon_(icon) {
  SetName("FormI050Job");
  Position = ui::FormPosition::ScreenCenter;
  SetBorderStyle(ui::BorderStyle::Dialog);
  KeyPreview = true;
  SetClientSize(612, 573);
  SetConstraints({.minWidth = 600, .minHeight = 600});
  Build();
  FormCreate();
  OnKeyPress = [this](ui::Object*, char& key) { FormKeyPress(key); };
}

TFormI050Job::~TFormI050Job() {
  OnKeyPress = nullptr;
  ++lock_;  // controls freed from here on fire nothing into the model
}

void TFormI050Job::Build() {
  PanelFirmExt = Make<ui::Panel>(this, this, "PanelFirmExt");
  PanelFirmExt->SetAlign(ui::Align::Top);
  PanelFirmExt->SetHeight(36);
  PanelFirmExt->SetCaption("");
  BitBtnFirm = RefButton(this, PanelFirmExt, "BitBtnFirm", "Организаци&я"_cp, "", 8, 110);
  BitBtnFirm->OnClick = [this](ui::Object*) { BitBtnFirmClick(); };
  EditFirm = Make<ui::Edit>(this, PanelFirmExt, "EditFirm");
  EditFirm->SetBounds(124, 10, 440, kRow);
  EditFirm->SetReadOnly(true);
  EditFirm->SetColor(ui::clr::BtnFace);
  EditFirm->TabStop = false;
  EditFirm->SetAnchors(ui::akLeft | ui::akTop | ui::akRight);
  BitBtnFirmClear = RefButton(this, PanelFirmExt, "BitBtnFirmClear", "X", "", 570, 34);
  BitBtnFirmClear->SetAnchors(ui::akTop | ui::akRight);
  BitBtnFirmClear->OnClick = [this](ui::Object*) { BitBtnFirmClearClick(); };

  PanelDown = Make<ui::Panel>(this, this, "PanelDown");
  PanelDown->SetAlign(ui::Align::Bottom);
  PanelDown->SetHeight(41);
  PanelDown->SetCaption("");
  BitBtnOK = RefButton(this, PanelDown, "BitBtnOK", "Далее"_cp, "Принять изменения и перейти к работе с отчетом"_cp, 0,
                       100);
  BitBtnOK->SetDefault(true);
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  BitBtnCancel = RefButton(this, PanelDown, "BitBtnCancel", "Отменить"_cp,
                           "Отменить изменения и прекратить работу с отчетом"_cp, 0, 100);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = ui::mrCancel;

  PageControl1 = Make<ui::PageControl>(this, this, "PageControl1");
  PageControl1->SetAlign(ui::Align::Client);
  TabSheetMain = new ui::TabSheet(this);
  TabSheetMain->SetName("TabSheetMain");
  TabSheetMain->SetPageControl(PageControl1);
  TabSheetMain->SetCaption("Параметр&ы отчета"_cp);
  TabSheetProperty = new ui::TabSheet(this);
  TabSheetProperty->SetName("TabSheetProperty");
  TabSheetProperty->SetPageControl(PageControl1);
  TabSheetProperty->SetCaption("Данные о налого&вом агенте"_cp);
  ScrollBox1 = Make<ui::ScrollBox>(this, TabSheetProperty, "ScrollBox1");
  ScrollBox1->SetAlign(ui::Align::Client);
  ScrollBox1->Border = ui::BorderKind::None;

  for (int i = 0; i < kI050FieldCount; ++i) {
    const TI050Field f = TI050Field(i);
    const TI050Control& def = I050Control(f);
    const TPlace& at = kPlaces[i];
    ui::WinControl* parent = def.Page == 1 ? static_cast<ui::WinControl*>(TabSheetMain) : ScrollBox1;
    ui::WinControl* c = nullptr;
    switch (def.Kind) {
      case TI050Kind::Edit: {
        auto* e = Make<ui::Edit>(this, parent, def.Name);
        if (DigitsOnly(f)) e->OnKeyPress = KeyPressDigits;
        if (ReasonCode(f)) e->OnKeyPress = KeyPressKPP;
        if (UpperCase(f)) e->Case = ui::CharCase::Upper;
        e->OnChange = [this, f](ui::Object*) { Changed(f); };
        c = e;
        break;
      }
      case TI050Kind::Combo: {
        auto* b = Make<ui::ComboBox>(this, parent, def.Name);
        b->Style = ui::ComboStyle::DropDownList;
        for (std::string_view item : def.Items) b->Items().Add(item);
        b->OnChange = [this, f](ui::Object*) { Changed(f); };
        c = b;
        break;
      }
      case TI050Kind::Radio: {
        auto* r = Make<ui::RadioGroup>(this, parent, def.Name);
        r->Columns = 2;
        for (std::string_view item : def.Items) r->Items().Add(item);
        r->SetCaption(at.Label);
        r->OnClick = [this, f](ui::Object*) { Changed(f); };
        c = r;
        break;
      }
      case TI050Kind::Check: {
        auto* x = Make<ui::CheckBox>(this, parent, def.Name);
        x->SetCaption(at.Label);
        x->OnClick = [this, f](ui::Object*) { Changed(f); };
        c = x;
        break;
      }
    }
    c->SetBounds(at.x, at.y, at.w, def.Kind == TI050Kind::Radio ? 40 : kRow);
    if (!at.Hint.empty()) c->SetHint(at.Hint);
    c->OnEnter = [this, f](ui::Object*) { Entered(f); };
    Controls[std::size_t(i)] = c;
    if (!at.Label.empty() && def.Kind != TI050Kind::Radio && def.Kind != TI050Kind::Check) {
      std::string name = def.Label.empty() ? "Label" + std::string(def.Name).substr(def.Kind == TI050Kind::Edit ? 4 : 8)
                                           : std::string(def.Label);
      ui::Label* l = Make<ui::Label>(this, parent, name);
      l->SetBounds(at.lx, at.ly, def.Page == 1 ? 320 : 260, 14);
      // the label leads to its control
      l->SetCaption(at.Label);
      l->FocusControl = c;
      Labels[std::size_t(i)] = l;
    }
    if (!def.Info.empty()) {
      ui::Label* info = Make<ui::Label>(this, parent, def.Info);
      info->SetBounds(at.x + at.w + 6, at.y + 4, 140, 14);
      Infos[std::size_t(i)] = info;
    }
  }
  // the entrepreneur's three names share one label
  Labels[kI050Busyman1] = Labels[kI050Busyman2] = Labels[kI050Busyman0];
  static_cast<ui::Edit*>(ControlOf(kI050Guid))->SetReadOnly(true);
  static_cast<ui::Edit*>(ControlOf(kI050Inn))->SetReadOnly(true);
  static_cast<ui::Edit*>(ControlOf(kI050Year))->OnExit = [this](ui::Object*) {
    Model.YearExit();
    Push();
  };
  static_cast<ui::Edit*>(ControlOf(kI050Sprav))->OnExit = [this](ui::Object*) {
    Model.SpravExit();
    Push();
  };
  ControlOf(kI050Face)->SetHint("Тип плательщика"_cp);
  RefStatusBarLast(*this);
}

void TFormI050Job::FormCreate() {
  if (ui::Scr().Height() <= 640) State = ui::WindowState::Maximized;
  else SetBounds(Left(), Top(), Width(), 640);
  RefButtonsFromRight(PanelDown, BitBtnOK, BitBtnCancel);
}

bool TFormI050Job::Run(bool firstRun) {
  return Model.Run(firstRun, [this] {
    Push();
    Show();
    PageControl1->SetActivePage(TabSheetMain);
    SetActiveControl(PageControl1);
    return ShowModal() == ui::mrOk;
  });
}

void TFormI050Job::Push() {
  ++lock_;
  plat::Finally unlock([this] { --lock_; });
  for (int i = 0; i < kI050FieldCount; ++i) {
    const TI050Value& v = Model.Values[std::size_t(i)];
    ui::WinControl* c = Controls[std::size_t(i)];
    switch (I050Control(TI050Field(i)).Kind) {
      case TI050Kind::Edit: c->SetText(v.Text); break;
      case TI050Kind::Combo: static_cast<ui::ComboBox*>(c)->SetItemIndex(v.Index); break;
      case TI050Kind::Radio: static_cast<ui::RadioGroup*>(c)->SetItemIndex(v.Index); break;
      case TI050Kind::Check: static_cast<ui::CheckBox*>(c)->SetChecked(v.Checked); break;
    }
  }
}

void TFormI050Job::Pull(TI050Field f) {
  TI050Value& v = Model[f];
  ui::WinControl* c = ControlOf(f);
  switch (I050Control(f).Kind) {
    case TI050Kind::Edit: v.Text = c->Text(); break;
    case TI050Kind::Combo: v.Index = static_cast<ui::ComboBox*>(c)->ItemIndex(); break;
    case TI050Kind::Radio: v.Index = static_cast<ui::RadioGroup*>(c)->ItemIndex(); break;
    case TI050Kind::Check: v.Checked = static_cast<ui::CheckBox*>(c)->Checked(); break;
  }
}

void TFormI050Job::Show() {
  ++lock_;
  plat::Finally unlock([this] { --lock_; });
  for (int i = 0; i < kI050FieldCount; ++i) {
    const TI050Field f = TI050Field(i);
    const TI050Value& v = Model.Values[std::size_t(i)];
    ui::WinControl* c = Controls[std::size_t(i)];
    c->SetEnabled(v.Enabled);
    switch (I050Control(f).Kind) {
      case TI050Kind::Edit: c->SetColor(v.Enabled && f != kI050Guid ? ui::clr::Window : ui::clr::BtnFace); break;
      case TI050Kind::Combo: c->SetColor(v.Enabled ? ui::clr::Yellow : ui::clr::BtnFace); break;
      default: break;
    }
    ui::Label* label = Labels[std::size_t(i)];
    if (label && f != kI050Busyman1 && f != kI050Busyman2) label->SetEnabled(v.Enabled);
    ui::Label* info = Infos[std::size_t(i)];
    if (!info || f == kI050Oktmo) continue;
    const TReportVerdict& verdict = Model.Verdicts[std::size_t(i)];
    info->SetEnabled(v.Enabled);
    info->SetCaption(verdict.Info());
    info->SetHint(verdict.Text);
    c->SetHint(verdict.Hint(Model.CheckOf(f)));
    for (ui::Label* l : {label, info}) {
      if (!l) continue;
      ui::Font font = l->GetFont();
      font.color = verdict.Error ? ui::clr::Red : ui::clr::WindowText;
      l->SetFont(font);
    }
  }
  Infos[kI050Oktmo]->SetCaption(Model.OktmoInfo);
  ControlOf(kI050Priznak)->SetHint(Model.PriznakHint);
  EditFirm->SetText(Model.Firm);
  StatusBar->SetSimpleText(Model.Status);
}

void TFormI050Job::Changed(TI050Field f) {
  if (lock_ > 0) return;
  Pull(f);
  Model.Rule(f);
  Show();
}

void TFormI050Job::Entered(TI050Field f) {
  if (lock_ > 0) return;
  Model.Rule(f);
  Show();
}

void TFormI050Job::Focus(int page, TI050Field f) {
  PageControl1->SetActivePage(page == 2 ? TabSheetProperty : TabSheetMain);
  if (ui::WinControl* c = ControlOf(f); c && c->CanFocus()) SetActiveControl(c);
}

void TFormI050Job::FormKeyPress(char& key) {
  if (key != '+') return;
  key = 0;
  ui::WinControl* active = ActiveControl();
  const TI050Field from = active ? I050FieldOf(active->Name()) : kI050FieldCount;
  if (const auto target = Model.PlusTarget(from)) Focus(target->first, target->second);
  else SelectNext();
}

void TFormI050Job::BitBtnOKClick() {
  // the edit left runs its exit handler first
  if (BitBtnOK->CanFocus()) SetActiveControl(BitBtnOK);
  const bool passed = Model.Check();
  Push();
  Show();
  if (passed) SetModalResult(ui::mrOk);
  else if (Model.Focus != kI050FieldCount) Focus(Model.FocusPage, Model.Focus);
}

void TFormI050Job::BitBtnFirmClick() {
  if (TDllGavro08a* d = Model.Var.Gavro08aDll.Get()) d->AppIconDefine(icon_);
  Model.FirmChoose();
  Push();
  Show();
}

void TFormI050Job::BitBtnFirmClearClick() {
  Model.FirmClear();
  Push();
  Show();
}
