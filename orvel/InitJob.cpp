/*
 * Runs the settings dialog, in which the user edits the print program, the organisation's details
 * and three calculation switches. Two tables, kFields and kSwitches, drive the whole path: the
 * form builds its controls from them, and the model loads and stores its values by them. Texts
 * pass from the settings objects to the model, from there to the controls, and back the same way.
 * The model keys its texts by control name, so a name must agree between the table, the model and
 * the form. Execute sets the order: load, show, read back, store, save.
 */
#include "orvel/InitJob.h"

#include "library/base/QzAsk.h"
#include "library/base/QzSys.h"
#include "library/modules/bindings/DllWislo08a.h"
#include "platform/codepage.h"

using namespace plat::ui;

namespace {

// One past the last tab index, 3. A row with this value must be given the group box as parent
// before its Tab is used as an index into Tabs.
constexpr int kChildCare = 4;  // the group of the child-care payments on the tab "Настройка"

// The position here is the tab number used in the rows of kFields, so a change of order moves the
// fields to other tabs.
constexpr std::string_view kTabs[] = {"Основные"_cp, "Счета / Данные для ведомостей"_cp, "Реквизиты для карт"_cp,
                                      "Настройка"_cp};

// Adding a row is enough to have a field shown, loaded and stored. Control names such as
// "EditPrint", "EditFK" or "LabelKP" also stand as literals in the code below, so renaming one
// here means renaming it there. An empty caption means that no label is put above the control.
constexpr TInitField kFields[] = {
    {0, "EditPrint", "Просмотр и &печать"_cp, "ПФ"_cp, 8, 24, 440, true},
    {0, "EditOrg", "Наименование организации"_cp, "ПРД"_cp, 8, 68, 538},
    {0, "EditINN", "ИНН"_cp, "ИНН"_cp, 8, 112, 170},
    {0, "EditKPP", "КПП"_cp, "КПП"_cp, 190, 112, 170},
    {0, "EditOGRN", "ОГРН"_cp, "ОГРН"_cp, 372, 112, 174},
    {0, "EditDBoss", "Наименование должности руководителя"_cp, "ДДР"_cp, 8, 156, 300},
    {0, "EditBossSur", "Фамилия И.О. руководителя"_cp, "ФДР"_cp, 320, 156, 226},
    {0, "EditDBook", "Наименование должности гл.бухгалтера"_cp, "ДБХ"_cp, 8, 200, 300},
    {0, "EditBookSur", "Фамилия И.О. гл.бухгалтера"_cp, "ФБХ"_cp, 320, 200, 226},
    {0, "EditDOrvel", "Наименование должности бухгалтера по ЗП"_cp, "ДЗП"_cp, 8, 244, 300},
    {0, "EditOrvelSur", "Фамилия И.О. бухгалтера по З/плате"_cp, "ФЗП"_cp, 320, 244, 226},
    {1, "EditOrvelpl", "Счет зарплаты"_cp, "СЧ_ЗП"_cp, 8, 24, 170},
    {1, "EditKassa", "Счет кассы"_cp, "СЧ_КС"_cp, 190, 24, 170},
    {1, "EditBank", "Счет банка"_cp, "СЧ_БН"_cp, 372, 24, 174},
    {1, "EditDlOut", "Должность раздатчика"_cp, "ДРЧ"_cp, 8, 68, 538},
    {1, "EditOutSur", "Фамилия И.О. раздатчика"_cp, "ФРЧ"_cp, 8, 112, 260},
    {1, "EditKasSur", "Фамилия И.О. кассира"_cp, "ФКС"_cp, 286, 112, 260},
    {1, "EditMROT", "Минимальная зарплата (МРОТ)"_cp, "МРТ"_cp, 8, 156, 170},
    {2, "EditRDNm", "Расчетные документы"_cp, "РД1"_cp, 8, 24, 170},
    {2, "EditRDNaz", {}, "РД2"_cp, 190, 24, 356},
    {2, "EditND", "Номер договора"_cp, "НД1"_cp, 8, 68, 170},
    {2, "EditNazD", {}, "НД2"_cp, 190, 68, 356},
    {2, "EditSBRF", "Наименование СБ РФ"_cp, "НЗБН"_cp, 8, 112, 538},
    {2, "EditOSB", "Номер ОСБ"_cp, "НМБК"_cp, 8, 156, 170},
    {2, "EditINN_B", "ИНН Банка"_cp, "БНИНН"_cp, 190, 156, 170},
    {2, "EditNFOSB", "Номер филиала ОСБ"_cp, "НФБ"_cp, 372, 156, 174},
    {2, "EditNS_B", "Номер кор. счета"_cp, "БННС"_cp, 8, 200, 260},
    {2, "EditRS_ORG", "Номер расчетного (текущего) счета Организации"_cp, "РСО"_cp, 286, 200, 260},
    {2, "EditDop", "Дополнительная информация"_cp, "ИНФ"_cp, 8, 244, 260},
    {2, "EditVal", "Валюта"_cp, "ВАЛ"_cp, 286, 244, 80},
    {2, "EditLS_SB", {}, "ККАР"_cp, 116, 286, 170},
    {kChildCare, "EditFK", {}, "ЕжФК"_cp, 96, 22, 100, false, true},
    {kChildCare, "EditNazF", {}, "ЕжФР"_cp, 204, 22, 326, false, true},
    {kChildCare, "LabelKP", {}, "ЕжПРК"_cp, 96, 56, 50, false, true, true},
    {kChildCare, "EditParam", {}, "ЕжПРО"_cp, 150, 52, 80, false, true},
    {kChildCare, "EditParamNaz", {}, "ЕжПРН"_cp, 238, 52, 292, false, true},
};

// The index of a row is also the index into Switches, SwitchOff and SwitchOn, and it sets the
// place of the group on the tab.
constexpr TInitSwitch kSwitches[] = {
    {" Запись вычетов НДФЛ по отделам при расчете зарплаты: "_cp, "Отключить режим записи вычетов по отделам"_cp,
     "Включить режим записи вычетов по отделам"_cp, "Вычеты записываются полностью по основному отделу сотрудника"_cp,
     "Порядок записи вычетов определяется настройками вычетов каждого сотрудника"_cp, kIniDeductionsSplit},
    {" Запись НДФЛ по отделам при расчете зарплаты: "_cp, "Отключить режим записи НДФЛ по отделам"_cp,
     "Включить режим записи НДФЛ по отделам"_cp, "НДФЛ записывается полностью по основному отделу сотрудника"_cp,
     "НДФЛ записывается по отделам, пропорционально облагаемым доходам"_cp, kIniTaxSplit},
    {" Запись удержаний по отделам при выполнении разбивки по бюджетам финансирования: "_cp,
     "Отключить режим записи удержаний по отделам"_cp, "Включить режим записи удержаний по отделам"_cp,
     "Удержания бюджетов записываются по основному отделу сотрудника"_cp,
     "Удержания бюджетов записываются по тому отделу, по которому было записано разбиваемое удержание"_cp,
     kIniBudgetSplit},
};

// Gives a reference to the member behind a switch's field code, const for a const database, so
// that Load can read through it and Store can assign. A code that matches neither test falls to
// DeductionsSplit, so a new switch needs a test of its own here.
template <class TDatabase>
decltype(auto) SwitchOf(TDatabase& database, std::string_view field) {
  auto* value = &database.DeductionsSplit;
  if (field == kIniTaxSplit) value = &database.TaxSplit;
  if (field == kIniBudgetSplit) value = &database.BudgetSplit;
  return *value;
}

}  // namespace

std::span<const TInitField> InitFields() { return kFields; }
std::span<const TInitSwitch> InitSwitches() { return kSwitches; }

// ---- Model ----

void TInitJobModel::Load(const TMachineIni& machine, const TDatabaseIni& database) {
  // Reads the objects as they are in memory; the caller must have loaded them from their files
  // before.
  for (const TInitField& f : kFields)
    Texts[std::string(f.Control)] = StrTrim(f.Machine ? machine.Viewer : database.Text(f.Field));
  for (std::size_t i = 0; i < Switches.size(); ++i) {
    const std::int32_t value = SwitchOf(database, kSwitches[i].Field);
    // 0 marks Off and 1 marks On. Another value, say 2, leaves both clear, and Store then writes 0
    // unless On has been chosen.
    Switches[i] = {value == 0, value == 1};
  }
}

void TInitJobModel::Store(TMachineIni& machine, TDatabaseIni& database) const {
  for (const TInitField& f : kFields) {
    const auto it = Texts.find(f.Control);
    // A control with no entry in Texts counts as empty, so its stored setting is cleared rather
    // than left alone.
    const std::string text = StrTrim(it == Texts.end() ? std::string() : it->second);
    if (f.Machine) machine.Viewer = text;
    else database.SetText(f.Field, text);
  }
  for (std::size_t i = 0; i < Switches.size(); ++i) SwitchOf(database, kSwitches[i].Field) = Switches[i].On ? 1 : 0;
}

bool TInitJobModel::OkCheck() {
  // A reference into Texts, so the trimmed text stays in the model and the form can show it. A
  // name of blanks alone becomes empty and is refused.
  std::string& viewer = Texts["EditPrint"];
  viewer = StrTrim(viewer);
  if (!viewer.empty()) return true;
  AskTextOK("Внимание!"_cp, "\rНе указана программа просмотра и печати!\r\rУкажите полное имя программы.\r"_cp,
            "Вернуться"_cp);
  return false;
}

// Changes the model alone; the setting follows when Store runs, so a cancelled dialog leaves it as
// it was.
void TInitJobModel::AccountCode() { Texts["EditLS_SB"] = "ОБК"_cp; }

void TInitJobModel::FormulaPick(const TModuleHostValues& host) {
  ModuleRun(FormulaPickBuild(), host, [this](TLordDll& types) {
    std::string code;
    // A cancelled choice leaves before Texts is touched, so the earlier formula and its name stay
    // together.
    if (!types.ExecuteCard(code)) return;
    std::string name;
    types.FindNameOfCardDef(code, "", name);
    Texts["EditFK"] = code;
    Texts["EditNazF"] = name;
  });
}

void TInitJobModel::ParamPick(const TModuleHostValues& host) {
  ModuleRun(ParamPickBuild(), host, [this](TLordDll& dll) {
    // The cast is unchecked: it holds only while ParamPickBuild supplies a module of this very
    // class, so the two must be changed together.
    auto& params = static_cast<TDllWislo08a&>(dll);
    std::string key;
    if (!params.ExecuteCard(key)) return;
    // Key, parameter and name are replaced together, since all three describe the one card chosen.
    Texts["LabelKP"] = key;
    Texts["EditParam"] = params.FindParamOfCard(key, "");
    Texts["EditParamNaz"] = params.FindNameOfCard(key, "");
  });
}

// ---- Form ----

TFormInitJob::TFormInitJob(TMachineIni& machine, TDatabaseIni& database, TModuleHostValues host, Component* owner)
    : TQzFormMain(owner), machine_(machine), database_(database), host_(std::move(host)) {
  SetName("FormInitJob");
  SetCaption("Параметры"_cp);
  SetBorderStyle(BorderStyle::Dialog);
  Position = FormPosition::ScreenCenter;
  SetClientSize(570, 420);

  PanelBottom = new Panel(this);
  PanelBottom->SetName("PanelBottom");
  PanelBottom->SetParent(this);
  PanelBottom->SetAlign(Align::Bottom);
  PanelBottom->SetHeight(40);

  BitBtnOK = new BitBtn(this);
  BitBtnOK->SetName("BitBtnOK");
  BitBtnOK->SetParent(PanelBottom);
  BitBtnOK->SetCaption("Сохранить"_cp);
  BitBtnOK->SetHint("Завершить и сохранить все изменения"_cp);
  BitBtnOK->SetDefault(true);
  // The left edge of 0 is provisional here and for the cancel button; FormCreate sets both from
  // the panel's width.
  BitBtnOK->SetBounds(0, 7, 110, 26);
  BitBtnOK->Glyph.Name = "OK";
  // OK gets a handler and no modal result of its own, so the dialog can refuse to close; the
  // cancel button carries its result and skips the check.
  BitBtnOK->OnClick = [this](Object* s) { BitBtnOKClick(s); };

  BitBtnCancel = new BitBtn(this);
  BitBtnCancel->SetName("BitBtnCancel");
  BitBtnCancel->SetParent(PanelBottom);
  BitBtnCancel->SetCaption("Отменить"_cp);
  BitBtnCancel->SetHint("Завершить и отменить все изменения"_cp);
  BitBtnCancel->SetCancel(true);
  BitBtnCancel->ModalResult = mrCancel;
  BitBtnCancel->SetBounds(0, 7, 110, 26);
  BitBtnCancel->Glyph.Name = "Cancel";

  PageControl1 = new PageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(Align::Client);
  for (std::size_t i = 0; i < Tabs.size(); ++i) {
    Tabs[i] = new TabSheet(this);
    Tabs[i]->SetName("TabSheet" + std::to_string(i + 1));
    // kTabs must have an entry for each element of Tabs.
    Tabs[i]->SetCaption(kTabs[i]);
    Tabs[i]->SetPageControl(PageControl1);
  }

  // Places a group on the fourth tab, with a shared left edge and width, so callers choose only
  // the vertical place.
  auto group = [this](std::string_view caption, int top, int height) {
    auto* g = new GroupBox(this);
    g->SetParent(Tabs[3]);
    g->SetCaption(caption);
    g->SetBounds(8, top, 538, height);
    return g;
  };
  // Takes the pointer by reference, so the member named in the call receives the new button.
  auto button = [this](Button*& b, const char* name, std::string_view caption, WinControl* parent, int left, int top,
                       int width) {
    b = new Button(this);
    b->SetName(name);
    b->SetParent(parent);
    b->SetCaption(caption);
    b->SetBounds(left, top, width, 25);
  };

  // Made before the loop, which needs it as parent for the kChildCare rows. It ends at 4 + 86 =
  // 90, just above the first switch group at 96.
  GroupBox* childCare = group(" Ежемесячные выплаты по уходу за ребенком: "_cp, 4, 86);
  childCare->SetName("GroupBoxChildCare");
  for (const TInitField& f : kFields) {
    WinControl* parent = f.Tab == kChildCare ? static_cast<WinControl*>(childCare) : Tabs[std::size_t(f.Tab)];
    Control* c = nullptr;
    if (f.IsLabel) {
      c = new Label(this);
    } else {
      auto* edit = new Edit(this);
      edit->SetReadOnly(f.ReadOnly);
      c = edit;
    }
    // This name is what ControlOf searches for later; the caption labels below get none.
    c->SetName(f.Control);
    c->SetParent(parent);
    c->SetBounds(f.Left, f.Top, f.Width, 21);
    if (f.Caption.empty()) continue;
    auto* label = new Label(this);
    label->SetParent(parent);
    label->SetCaption(f.Caption);
    // The caption stands 16 pixels above its field: a field at top 68 has it at 52. Rows on a tab
    // therefore need that much room above them.
    label->SetLeft(f.Left);
    label->SetTop(f.Top - 16);
    if (auto* edit = dynamic_cast<Edit*>(c)) label->FocusControl = edit;
  }
  static_cast<Edit*>(ControlOf("EditPrint"))->SetHint("Путь и имя программы просмотра и печати RTF-документов"_cp);
  button(ButtonPrint, "ButtonPrint", "Обзор..."_cp, Tabs[0], 456, 22, 90);
  button(Button1, "Button1", "Код л/счета"_cp, Tabs[2], 8, 284, 100);
  button(Button3, "Button3", "Формула"_cp, childCare, 8, 20, 80);
  button(Button4, "Button4", "Код  "_cp, childCare, 8, 50, 80);
  ButtonPrint->OnClick = [this](Object* s) { ButtonPrintClick(s); };
  // The three picking buttons share one order: read the controls, change the model, show it.
  // Without the read, ModelShow would put older model texts over what the user has typed since.
  Button1->OnClick = [this](Object*) {
    ModelRead();
    Model.AccountCode();
    ModelShow();
  };
  Button3->OnClick = [this](Object*) {
    ModelRead();
    Model.FormulaPick(host_);
    ModelShow();
  };
  Button4->OnClick = [this](Object*) {
    ModelRead();
    Model.ParamPick(host_);
    ModelShow();
  };

  for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
    const TInitSwitch& s = kSwitches[i];
    // Groups start at 96, 180 and 264, 4 pixels apart. The last ends at 344, and the space above
    // the bottom panel is 420 - 40 = 380 less the row of tabs, so a fourth group would not fit.
    GroupBox* g = group(s.Group, 96 + int(i) * 84, 80);
    g->SetName("GroupBoxSwitch" + std::to_string(i + 1));
    // Each button has its explanation 17 pixels below: Off at 16 with its note at 33, On at 46
    // with its note at 63, within the group's height of 80.
    auto radio = [&](RadioButton*& r, std::string_view caption, std::string_view note, int top, const char* what) {
      r = new RadioButton(this);
      r->SetName("RadioButton" + std::string(what) + std::to_string(i + 1));
      r->SetParent(g);
      r->SetCaption(caption);
      r->SetBounds(8, top, 520, 17);
      auto* explanation = new Label(this);
      explanation->SetParent(g);
      explanation->SetCaption(note);
      explanation->SetLeft(26);
      explanation->SetTop(top + 17);
    };
    radio(SwitchOff[i], s.Off, s.OffNote, 16, "Off");
    radio(SwitchOn[i], s.On, s.OnNote, 46, "On");
  }
  // Comes last, because it places the buttons and selects a tab that must exist by then.
  FormCreate();
}

// Gives null when no control bears the name. The callers use the result at once, so they may pass
// only names that stand in kFields.
Control* TFormInitJob::ControlOf(std::string_view name) const { return dynamic_cast<Control*>(FindDeep(name)); }

void TFormInitJob::FormCreate() {
  // the cancel button 8 pixels from the panel's right edge, OK 4 pixels left of it
  BitBtnCancel->SetLeft(PanelBottom->ClientWidth() - BitBtnCancel->Width() - 8);
  // Needs the cancel button's final place. On a panel 570 wide that is 570 - 110 - 8 = 452, which
  // puts OK at 452 - 110 - 4 = 338.
  BitBtnOK->SetLeft(BitBtnCancel->Left() - BitBtnOK->Width() - 4);
  BitBtnCancel->SetAnchors(akTop | akRight);
  BitBtnOK->SetAnchors(akTop | akRight);
  PageControl1->SetActivePage(Tabs[0]);
}

void TFormInitJob::ModelRead() {
  // Labels are read as well as edits, so the key shown in LabelKP makes the round trip with the
  // other texts.
  for (const TInitField& f : kFields) Model.Texts[std::string(f.Control)] = ControlOf(f.Control)->Text();
  for (std::size_t i = 0; i < Model.Switches.size(); ++i)
    Model.Switches[i] = {SwitchOff[i]->Checked(), SwitchOn[i]->Checked()};
}

void TFormInitJob::ModelShow() {
  for (const TInitField& f : kFields) ControlOf(f.Control)->SetText(Model.Texts[std::string(f.Control)]);
  for (std::size_t i = 0; i < Model.Switches.size(); ++i) {
    // Both are cleared first, so a switch with neither mark in the model shows neither and no
    // earlier choice stays visible.
    SwitchOff[i]->SetChecked(false);
    SwitchOn[i]->SetChecked(false);
    if (Model.Switches[i].Off) SwitchOff[i]->SetChecked(true);
    if (Model.Switches[i].On) SwitchOn[i]->SetChecked(true);
  }
}

// False means either a cancelled dialog or a failed save. After a cancel the settings objects hold
// what was just loaded; after a failed save they already hold the new values. The database
// settings are saved only once the machine settings have been.
bool TFormInitJob::Execute() {
  machine_.Load();
  database_.Load();
  Model.Load(machine_, database_);
  ModelShow();
  if (ShowModal() != mrOk) return false;
  ModelRead();
  Model.Store(machine_, database_);
  return machine_.Save() && database_.Save();
}

void TFormInitJob::BitBtnOKClick(Object*) {
  ModelRead();
  const bool ok = Model.OkCheck();
  // Puts the trimmed text back into the field, from which Execute reads it again after the dialog
  // closes.
  ControlOf("EditPrint")->SetText(Model.Texts["EditPrint"]);
  if (!ok) {
    // The page is brought forward before the focus is set, since the browse button stands on it.
    // No modal result is given, so the dialog stays open.
    PageControl1->SetActivePage(Tabs[0]);
    SetActiveControl(ButtonPrint);
    return;
  }
  SetModalResult(mrOk);
}

// Works on the field itself and leaves the model alone; the next ModelRead picks the new path up.
// When ViewerBrowse returns false the field keeps its text.
void TFormInitJob::ButtonPrintClick(Object*) {
  std::string viewer = ControlOf("EditPrint")->Text();
  if (ViewerBrowse(this, viewer)) ControlOf("EditPrint")->SetText(viewer);
}
