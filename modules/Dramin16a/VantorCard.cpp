/*
 * Builds the card editor window and moves the card's values between three places: the record, the
 * model Editor.V and the controls. RecordToForm loads a record into the model and from there into
 * the controls; FormToRecord goes the other way. In between, commands take a round trip: ToModel
 * collects what was typed, a method of Editor changes the model, FromModel writes the result back.
 * The period lists are numbered, and one set of methods serves them by number, with filling_
 * keeping a refill from being taken for a user's choice. OK asks for a decision on the model and
 * then either closes the window or leads the user to the place to correct.
 */
#include "modules/Dramin16a/VantorCard.h"

#include <algorithm>

#include "library/base/QzSys.h"
#include "library/dialogs/QzEvent.h"
#include "library/records/QzBase.h"
#include "modules/Dramin16a/Dramin16a.h"
#include "modules/Dramin16a/VantorPictures.h"
#include "modules/common/RefControls.h"
#include "modules/common/formats/PersonnelMain.h"
#include "platform/codepage.h"

namespace ui = plat::ui;
using vantor::TCardEditor;

namespace {

// Distance in pixels from one row of controls to the next. Boxes are 21 high and buttons 23, so 26
// leaves a small gap. The main page starts at 6, and its nineteenth row, the remember buttons, is
// therefore based at 6 + 18 * 26 = 474.
constexpr int kStep = 26;

// The columns of a list after column 0: caption, width rule and sample.
struct TListColumn {
  std::string_view Caption;
  // One of the kColWidth constants; it decides how Width and Sample are used.
  int Kind;
  // Given for the share kinds; the kColWidthText rows have 0 here and rely on Sample.
  int Width;
  // Handed over as the column's WidthText; left empty in the kColWidthShare rows, which have no
  // text to measure.
  std::string_view Sample;
};

// The list number is used directly as the index, without a check, so the blocks below must stand
// in the order of the vantor::kList constants. The number of rows in a block must also agree with
// TCardEditor::ColumnCount: ColumnsFill makes its columns from this table, while ListShow adds
// cells by that count.
const std::vector<TListColumn>& ListColumns(int list) {
  const std::string_view date = " 00.00.0000 ";
  // Built once, at the first call, and shared by later calls and windows; the references returned
  // stay valid. The entries that copy the local view "date" keep pointing at a string literal,
  // which outlives the call.
  static const std::vector<TListColumn> columns[vantor::kListCount] = {
      {{"Начало"_cp, kColWidthText, 0, date},
       {"Конец"_cp, kColWidthText, 0, date},
       {"Территориальные условия"_cp, kColWidthShare, 10, ""},
       {"Особюые условия труда"_cp, kColWidthShare, 10, ""},
       {"Основание исчисления страхового стажа"_cp, kColWidthShare, 10, ""},
       {"Прочее"_cp, kColWidthShare, 10, ""},
       {"Основание досрочного назначения пенсии"_cp, kColWidthShare, 10, ""}},
      {{"Номер"_cp, kColWidthShareMin, 10, " 0000000 "},
       {"Дата выдачи"_cp, kColWidthText, 0, " Дата выдачи "_cp},
       {"Группа"_cp, kColWidthText, 0, " Группа "_cp},
       {"Дата начала"_cp, kColWidthText, 0, " Дата начала "_cp},
       {"Дата окончания"_cp, kColWidthText, 0, " Дата окончания "_cp}},
      {{"Начало"_cp, kColWidthText, 0, date},
       {"Конец"_cp, kColWidthText, 0, date},
       {"Код категории"_cp, kColWidthShare, 10, ""}},
      {{"Начало"_cp, kColWidthText, 0, date},
       {"Конец"_cp, kColWidthText, 0, date},
       {"Статус"_cp, kColWidthShare, 10, ""}},
      {{"Начало"_cp, kColWidthText, 0, date},
       {"Конец"_cp, kColWidthText, 0, date},
       {"Код взносов"_cp, kColWidthShare, 70, ""},
       {"ОПС"_cp, kColWidthShareMin, 10, " ОПС "_cp},
       {"ОМС"_cp, kColWidthShareMin, 10, " ОМС "_cp},
       {"ОСС"_cp, kColWidthShareMin, 10, " ОСС "_cp}},
      {{" Право на "_cp, kColWidthShareMin, 70, " 000 "},
       {"ФНС"_cp, kColWidthShareMin, 10, " 0000 "},
       {"Номер"_cp, kColWidthShareMin, 10, " 0000 "},
       {"Дата"_cp, kColWidthShareMin, 10, date}},
  };
  return columns[list];
}

}  // namespace

// Gives the window out as its base type, so the caller is not tied to the class that implements
// it.
TFormVantorCardRob* VantorCardEditorNew(ui::Component* owner, TDraminItem* item) {
  return new TFormVantorCard(owner, item);
}

// Makes the controls page by page, then the lists on panels that exist by then, and hooks up the
// form's own events last. No card is read here: the controls stay without a card's values until
// RecordToForm runs.
TFormVantorCard::TFormVantorCard(ui::Component* owner, TDraminItem* item) : TFormVantorCardRob(owner), Editor(item) {
  SetName("FormVantorCard");
  Position = ui::FormPosition::ScreenCenter;
  SetClientSize(600, 580);
  // Must follow SetClientSize: Width() and Height() are the outer size that results from a 600 by
  // 580 client area, and this makes the starting size the smallest one allowed.
  SetConstraints({.minWidth = Width(), .minHeight = Height()});
  // Lets the form see a key before the focused control does; FormKeyPress depends on it to catch
  // "+".
  KeyPreview = true;

  auto panel = [&](const char* name, ui::WinControl* parent, ui::Align align) {
    auto* p = new ui::Panel(this);
    p->SetName(name);
    p->SetParent(parent);
    p->SetAlign(align);
    return p;
  };
  PanelDown = panel("PanelDown", this, ui::Align::Bottom);
  PanelDown->SetHeight(33);
  PanelDown->SetHint("Кнопки завершения"_cp);
  // Sits on the bottom panel rather than on a page, so the code stays in view whichever page is
  // open.
  EditCode = new ui::Edit(this);
  EditCode->SetName("EditCode");
  EditCode->SetParent(PanelDown);
  EditCode->SetBounds(8, 6, 120, 21);
  VantorSaveCancel(this, PanelDown, BitBtnOK, BitBtnCancel);
  BitBtnOK->OnClick = [this](ui::Object*) { BitBtnOKClick(); };
  // Placed from the right edge inwards, Cancel first, because OK is measured from Cancel's left
  // side. With a panel 600 wide and buttons 90 wide, Cancel would land at 600 - 8 - 90 = 502 and
  // OK at 502 - 4 - 90 = 408.
  BitBtnCancel->SetLeft(PanelDown->ClientWidth() - 8 - BitBtnCancel->Width());
  BitBtnOK->SetLeft(BitBtnCancel->Left() - 4 - BitBtnOK->Width());
  // Set after the positions, so that the distance kept to the right edge when the window is
  // resized is the one just worked out.
  for (ui::BitBtn* b : {BitBtnOK, BitBtnCancel}) b->SetAnchors(ui::akTop | ui::akRight);

  PageControl1 = new ui::PageControl(this);
  PageControl1->SetName("PageControl1");
  PageControl1->SetParent(this);
  PageControl1->SetAlign(ui::Align::Client);
  auto sheet = [&](const char* name, std::string_view caption) {
    auto* s = new ui::TabSheet(this);
    s->SetName(name);
    s->SetCaption(caption);
    s->SetPageControl(PageControl1);
    return s;
  };
  TabSheetGroup = sheet("TabSheetGroup", "Гру&ппа"_cp);
  TabSheetMain = sheet("TabSheetMain", "О&сновное"_cp);
  TabSheetMain->SetHint("Основные данные физического лица"_cp);
  TabSheetStatus = sheet("TabSheetStatus", "С&татус НДФЛ"_cp);
  TabSheetFNS = sheet("TabSheetFNS", "Ф&НС"_cp);
  TabSheetPFR = sheet("TabSheetPFR", "&ПФР"_cp);
  TabSheetFunds = sheet("TabSheetFunds", "Внебюджетные &фонды"_cp);
  TabSheetJob = sheet("TabSheetJob", "Ст&аж"_cp);
  TabSheetInv = sheet("TabSheetInv", "Инвал&идность"_cp);
  TabSheetExtra = sheet("TabSheetExtra", "Дополнительн&ые"_cp);

  // The helpers below capture this variable by reference and put a new control on whatever it
  // points to at the time of the call. Assigning it moves the following controls to another page,
  // group box or panel; forgetting to do so leaves them on the previous one.
  ui::WinControl* parent = TabSheetMain;
  auto label = [&](std::string_view name, std::string_view caption, int left, int top, int width = 150) {
    return RefLabelAt(this, parent, name, caption, left, top, width);
  };
  // Boxes made here turn input to upper case, the date boxes included, as dateEdit goes through
  // this helper. A field that must keep its case has to be reset afterwards, as is done for the
  // disability fields.
  auto edit = [&](std::string_view name, int left, int top, int width, std::string_view hint) {
    ui::Edit* e = RefEditAt(this, parent, name, left, top, width, false, hint);
    e->Case = ui::CharCase::Upper;
    return e;
  };
  // A box for a value picked by a button. It is read-only, grey and skipped by Tab; DisplaysShow
  // fills it, and ToModel does not read it back.
  auto display = [&](std::string_view name, int left, int top, int width, std::string_view hint) {
    ui::Edit* e = edit(name, left, top, width, hint);
    e->SetReadOnly(true);
    e->SetColor(ui::clr::BtnFace);
    e->TabStop = false;
    return e;
  };
  // The first argument is a null pointer that carries only the type B to create and is not
  // dereferenced. A button is 23 high against 21 for a box, so it starts one pixel higher to stay
  // centred on its row: at top 6 the box covers 6 to 27 and the button 5 to 28.
  auto make = [&]<class B>(B*, std::string_view name, std::string_view caption, int left, int top, int width,
                           std::string_view hint) {
    auto* b = new B(this);
    b->SetName(name);
    b->SetParent(parent);
    b->SetBounds(left, top - 1, width, 23);
    b->SetCaption(caption);
    b->SetHint(hint);
    return b;
  };
  auto button = [&](std::string_view name, std::string_view caption, int left, int top, int width,
                    std::string_view hint) {
    return make(static_cast<ui::Button*>(nullptr), name, caption, left, top, width, hint);
  };
  auto bitbtn = [&](std::string_view name, std::string_view caption, int left, int top, int width,
                    std::string_view hint) {
    return make(static_cast<ui::BitBtn*>(nullptr), name, caption, left, top, width, hint);
  };
  // The drop-down style allows no free text, and the model holds the item's position. The order of
  // the items is therefore part of the data's meaning: inserting one in the middle would change
  // what existing positions stand for.
  auto list = [&](std::string_view name, int left, int top, int width, std::initializer_list<std::string_view> items) {
    auto* c = new ui::ComboBox(this);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, 21);
    c->Style = ui::ComboStyle::DropDownList;
    for (std::string_view i : items) c->Items().Add(S(i));
    return c;
  };
  // The label's pointer is returned through "info", a reference to the member, because LabelsShow
  // needs it later. The label begins 6 pixels after the 80 pixel box, and its "___" is a filler
  // until LabelsShow runs at the end of the constructor.
  auto dateEdit = [&](std::string_view name, std::string_view labelName, int left, int top, std::string_view hint,
                      ui::Label*& info) {
    ui::Edit* e = edit(name, left, top, 80, hint);
    info = label(labelName, "___", left + 86, top, 110);
    DateEditBind(e, info);
    return e;
  };

  // ---- "О&сновное" ----
  int top = 6;
  // Left edge of the value column. Captions begin at 8 and the choice buttons are 128 wide, so
  // these end at 136, 4 pixels before the boxes.
  const int x = 140;
  label("LabelNumber", "Номер"_cp, 8, top);
  EditNumber = edit("EditNumber", x, top, 80, "Номер карточки физического лица"_cp);
  EditNumber->OnKeyPress = KeyPressDigits;
  EditNumber->OnExit = [](ui::Object* s) { EditIntegerNormalize(s); };
  ButtonNumber = button("ButtonNumber", "Найти свободный"_cp, x + 86, top, 120,
                        "Определить свобоный (неиспользуемый) номер карточки физического лица"_cp);
  ButtonNumber->OnClick = [this](ui::Object*) { Command(&TCardEditor::NumberFree); };
  top += kStep;
  label("LabelName", "&2. Фамилия"_cp, 8, top);
  EditName = edit("EditName", x, top, 300, "Фамилия физического лица"_cp);
  ButtonFIOforFNS = button("ButtonFIOforFNS", "ФИО для ФНС"_cp, x + 306, top, 100, "");
  ButtonFIOforFNS->OnClick = [this](ui::Object*) { Command(&TCardEditor::FioFns); };
  top += kStep;
  label("LabelName1", "Имя"_cp, 8, top);
  EditName1 = edit("EditName1", x, top, 300, "Имя физического лица"_cp);
  ButtonFIOforPFR = button("ButtonFIOforPFR", "ФИО для ПФР"_cp, x + 306, top, 100, "");
  ButtonFIOforPFR->OnClick = [this](ui::Object*) { Command(&TCardEditor::FioPfr); };
  top += kStep;
  label("LabelName2", "Отчество"_cp, 8, top);
  EditName2 = edit("EditName2", x, top, 300, "Отчество физического лица"_cp);
  EditName2->OnExit = [this](ui::Object*) { EditName2Exit(); };
  top += kStep;
  label("LabelSex", "По&л"_cp, 8, top);
  ComboBoxSex = list("ComboBoxSex", x, top, 120, {"Мужской"_cp, "Женский"_cp});
  top += kStep;
  label("LabelINN", "ИНН"_cp, 8, top);
  EditINN = edit("EditINN", x, top, 120, "ИНН физического лица"_cp);
  EditINN->OnKeyPress = KeyPressDigits;
  LabelINNInfo = label("LabelINNInfo", "", x + 126, top, 300);
  // Worked out from the box's text rather than from the model, so the note follows the typing
  // before ToModel has run.
  EditINN->OnChange = [this](ui::Object*) { LabelINNInfo->SetCaption(vantor::InnInfo(EditINN->Text())); };
  top += kStep;
  label("LabelPFN", "СНИЛС"_cp, 8, top);
  EditPFN = edit("EditPFN", x, top, 120,
                 "Страховой номер индивидуального лицевого счета. Номер свидетельства ПФ РФ (пластиковой карточки) "_cp
                 "физического лица."_cp);
  LabelPFNInfo = label("LabelPFNInfo", "", x + 126, top, 300);
  EditPFN->OnChange = [this](ui::Object*) { LabelPFNInfo->SetCaption(vantor::PfnInfo(EditPFN->Text())); };
  top += kStep;
  label("LabelDateBorn", "Дата рождения"_cp, 8, top);
  EditDateBorn = dateEdit("EditDateBorn", "LabelDateBornInfo", x, top, "Дата рождения физического лица"_cp,
                          LabelDateBornInfo);
  top += kStep;
  ButtonDoc = button("ButtonDoc", "&3. Документ"_cp, 8, top, 128,
                     "Выбор документа физического лица из справочника документов"_cp);
  // The second argument is where the focus goes when a document was chosen: on to its series,
  // which is normally filled in next.
  ButtonDoc->OnClick = [this](ui::Object*) { Command(&TCardEditor::DocChoose, EditDocSer); };
  EditDoc = display("EditDoc", x, top, 440, "Документ физического лица"_cp);
  top += kStep;
  label("LabelDocSer", "Серия, &номер"_cp, 8, top);
  EditDocSer = edit("EditDocSer", x, top, 80, "Серия документа физического лица"_cp);
  EditDocNum = edit("EditDocNum", x + 86, top, 120, "Номер документа физического лица"_cp);
  LabelDocNumInfo = label("LabelDocNumInfo", "", x + 212, top, 100);
  // Both boxes share one handler, since the note depends on the series and the number together.
  for (ui::Edit* e : {EditDocSer, EditDocNum})
    e->OnChange = [this](ui::Object*) {
      LabelDocNumInfo->SetCaption(vantor::DocNumInfo(EditDocSer->Text(), EditDocNum->Text()));
    };
  top += kStep;
  label("LabelDocDate", "Дата выдачи"_cp, 8, top);
  EditDocDate = dateEdit("EditDocDate", "LabelDocDateInfo", x, top, "Дата выдачи документа физического лица"_cp,
                         LabelDocDateInfo);
  top += kStep;
  label("LabelDocGive", "Кем выдан"_cp, 8, top);
  EditDocGive = edit("EditDocGive", x, top, 440, "Учреждение, выдавшего документ физического лица"_cp);
  top += kStep;
  label("LabelStatus", "С&татус"_cp, 8, top);
  ComboBoxStatus = list("ComboBoxStatus", x, top, 120, {"Резидент"_cp, "Нерезидент"_cp});
  label("LabelStatusDoc", "документ"_cp, x + 126, top, 60);
  EditStatusDoc = edit("EditStatusDoc", x + 190, top, 250, "Документ, подтверждающий статус физического лица"_cp);
  top += kStep;
  ButtonCitizen = button("ButtonCitizen", "&4. Гражданство"_cp, 8, top, 128,
                         "Выбор гражданства физического лица из справочника стран"_cp);
  // ButtonKimsa is created only a few lines further down. That works because the handler captures
  // "this" and reads the member at the click, not now. The three choices form a chain:
  // citizenship, address in Russia, country of residence, address there.
  ButtonCitizen->OnClick = [this](ui::Object*) { Command(&TCardEditor::CitizenChoose, ButtonKimsa); };
  EditCitizen = display("EditCitizen", x, top, 440, "Страна, гражданином которой является физическое лицо"_cp);
  top += kStep;
  ButtonKimsa = button("ButtonKimsa", "&5. Адрес в России"_cp, 8, top, 128, "Адрес физического лица в России"_cp);
  ButtonKimsa->OnClick = [this](ui::Object*) { Command(&TCardEditor::AddressRusChoose, ButtonAOtherCountry); };
  EditKimsa = display("EditKimsa", x, top, 440, "Адрес физического лица в России"_cp);
  top += kStep;
  ButtonAOtherCountry = button("ButtonAOtherCountry", "&6. Страна прожив."_cp, 8, top, 128,
                               "Страна проживания физического лица"_cp);
  ButtonAOtherCountry->OnClick = [this](ui::Object*) { Command(&TCardEditor::ResidenceChoose, EditAOther); };
  EditAOtherCountry = display("EditAOtherCountry", x, top, 410, "Страна проживания физического лица"_cp);
  // The box before it is 410 wide instead of 440; with a gap of 6 and this button's 24 the row
  // still ends level with the others, at x + 440.
  BitBtnAOtherCountryClear = bitbtn("BitBtnAOtherCountryClear", "X", x + 416, top, 24,
                                    "Убрать значение страны проживания"_cp);
  // Follows the same order as Command. Without ToModel first, FromModel would overwrite text typed
  // since the last exchange with the model's older values.
  BitBtnAOtherCountryClear->OnClick = [this](ui::Object*) {
    ToModel();
    Editor.ResidenceClear();
    FromModel();
  };
  top += kStep;
  label("LabelAOther", "Адрес про&живания"_cp, 8, top);
  EditAOther = edit("EditAOther", x, top, 440, "Адрес физического лица в стране проживания"_cp);
  top += kStep;
  LabelINNOther = label("LabelINNOther", "ИНН в стране граж."_cp, 8, top);
  EditINNOther = edit("EditINNOther", x, top, 200, "ИНН (или аналог) в стране гражданства физического лица"_cp);
  LabelINNOtherInfo = label("LabelINNOtherInfo", "", x + 206, top, 100);
  EditINNOther->OnChange = [this](ui::Object*) {
    LabelINNOtherInfo->SetCaption(vantor::LengthInfo(EditINNOther->Text()));
  };
  top += kStep;
  BitBtnMainLoad = bitbtn("BitBtnMainLoad", "&1. Восстановить"_cp, 8, top + 4, 130,
                          "Восстановить ранее запомненные основные сведения"_cp);
  BitBtnMainLoad->TabStop = false;
  BitBtnMainLoad->OnClick = [this](ui::Object*) { Command(&TCardEditor::RememberLoad); };
  BitBtnMainSave = bitbtn("BitBtnMainSave", "&0. Запомнить"_cp, 142, top + 4, 130,
                          "Запомнить основные сведения для последующего восстановления"_cp);
  BitBtnMainSave->TabStop = false;
  // ToModel comes first so that the values remembered include what has been typed but not yet
  // passed to the model.
  BitBtnMainSave->OnClick = [this](ui::Object*) {
    ToModel();
    Editor.RememberSave();
  };

  // ---- "&ПФР" ----
  parent = TabSheetPFR;
  auto* pfr = new ui::GroupBox(this);
  pfr->SetName("GroupBoxPFR");
  pfr->SetParent(TabSheetPFR);
  pfr->SetBounds(4, 4, 584, 230);
  pfr->SetCaption(" &2. Для ПФ РФ "_cp);
  parent = pfr;
  // Positions are now relative to the group box; 20 leaves room for its caption. Seven steps later
  // the last row stands at 20 + 7 * 26 = 202 and ends at 223, inside the height of 230.
  top = 20;
  label("LabelSpecialPFTel", "Телефоны"_cp, 8, top);
  EditSpecialPFTel = edit("EditSpecialPFTel", x, top, 440, "Телефоны физического лица (домашний, рабочий и пр.)"_cp);
  top += kStep;
  label("LabelBorn", "Место рождения:"_cp, 8, top);
  top += kStep;
  // Four parallel arrays, read with the same index in the loop below, so their order must match.
  // This one holds the addresses of the member pointers, which lets the loop assign the members
  // themselves.
  ui::Edit** born[] = {&EditSpecialPFBornTown, &EditSpecialPFBornDistrict, &EditSpecialPFBornRegion,
                       &EditSpecialPFBornCountry};
  const char* bornNames[] = {"EditSpecialPFBornTown", "EditSpecialPFBornDistrict", "EditSpecialPFBornRegion",
                             "EditSpecialPFBornCountry"};
  const std::string_view bornCaptions[] = {"Населенный пункт"_cp, "Район"_cp, "Регион"_cp, "Страна"_cp};
  const std::string_view bornHints[] = {
      "Населенный пункт (город, село, деревня, ...) места рождения физического лица"_cp,
      "Район места рождения физического лица"_cp,
      "Регион (область, край, респ., ...) места рождения физического лица"_cp,
      "Страна места рождения физического лица"_cp};
  for (int i = 0; i < 4; ++i) {
    // Adding 4 skips the leading "Edit", so "EditSpecialPFBornTown" gives the label name
    // "LabelSpecialPFBornTown". The names must keep that prefix.
    label(std::string("Label") + (bornNames[i] + 4), bornCaptions[i], 8, top);
    *born[i] = edit(bornNames[i], x, top, 440, bornHints[i]);
    top += kStep;
  }
  ButtonSpecialPFCategory = button("ButtonSpecialPFCategory", "&3. Категория"_cp, 8, top, 128,
                                   "Выбор категории физического лица из справочника"_cp);
  EditSpecialPFCategory = display("EditSpecialPFCategory", x, top, 440, "Категория физического лица"_cp);
  // The category row is made but neither shown nor usable. DisplaysShow still writes to its box,
  // so the control has to exist, and the row keeps its 26 pixels in the layout.
  for (ui::Control* c :
       {static_cast<ui::Control*>(ButtonSpecialPFCategory), static_cast<ui::Control*>(EditSpecialPFCategory)}) {
    c->SetVisible(false);
    c->SetEnabled(false);
  }
  top += kStep;
  ButtonSpecialPFKimsa = button("ButtonSpecialPFKimsa", "&4. Фактический адрес"_cp, 8, top, 128,
                                "Фактический адрес места жительства физического лица"_cp);
  ButtonSpecialPFKimsa->OnClick = [this](ui::Object*) { Command(&TCardEditor::AddressFactChoose); };
  EditSpecialPFKimsa = display("EditSpecialPFKimsa", x, top, 410,
                               "Фактический адрес места жительства физического лица"_cp);
  BitBtnSpecialPFKimsaClear = bitbtn("BitBtnSpecialPFKimsaClear", "X", x + 416, top, 24,
                                     "Стереть фактический адрес"_cp);
  BitBtnSpecialPFKimsaClear->OnClick = [this](ui::Object*) {
    ToModel();
    Editor.AddressFactClear();
    FromModel();
  };
  PanelSpecialPFCategory = panel("PanelSpecialPFCategory", TabSheetPFR, ui::Align::Bottom);
  PanelSpecialPFCategory->SetHeight(180);
  // Hidden with everything on it, yet the category list is still created on it below: RecordToForm
  // goes through all list numbers and uses each one's master without testing for null.
  PanelSpecialPFCategory->SetVisible(false);
  PanelSpecialPFCategory->SetEnabled(false);

  // ---- "Ст&аж" ----
  parent = TabSheetJob;
  auto* job = panel("PanelJob", TabSheetJob, ui::Align::Top);
  // Holds two rows, the second from 32 to 53. The panel is aligned to the top, and the service
  // list's panel takes the rest of the page.
  job->SetHeight(60);
  parent = job;
  label("LabelJobName", "&2. Должность"_cp, 8, 6);
  EditJobName = edit("EditJobName", x, 6, 440, "Наименование должности физического лица"_cp);
  label("LabelJobDate", "Дата назначения"_cp, 8, 32);
  EditJobDate = dateEdit("EditJobDate", "LabelJobDateInfo", x, 32, "Дата назначения физического лица на должность"_cp,
                         LabelJobDateInfo);
  PanelColvi = panel("PanelColvi", TabSheetJob, ui::Align::Client);

  // ---- "Инвал&идность" ----
  auto* inv = panel("PanelInvTop", TabSheetInv, ui::Align::Top);
  // Five rows, the last from 110 to 131. The captions here are longer, which is why the boxes
  // start at x + 30 = 170.
  inv->SetHeight(140);
  parent = inv;
  label("LabelInvNum", "Номер документа"_cp, 8, 6);
  EditInvNum = edit("EditInvNum", x + 30, 6, 200, "Номер документа об инвалидности"_cp);
  label("LabelInvDate", "Дата выдачи"_cp, 8, 32);
  EditInvDate = dateEdit("EditInvDate", "LabelInvDateInfo", x + 30, 32, "Дата выдачи документа об инвалидности"_cp,
                         LabelInvDateInfo);
  label("LabelInvGrp", "Группа инвалидности"_cp, 8, 58);
  EditInvGrp = edit("EditInvGrp", x + 30, 58, 80, "Группа инвалидности"_cp);
  label("LabelInvDate1", "Дата начала"_cp, 8, 84);
  EditInvDate1 = dateEdit("EditInvDate1", "LabelInvDate1Info", x + 30, 84, "Дата начала срока инвалидности"_cp,
                          LabelInvDate1Info);
  label("LabelInvDate2", "Дата окончания"_cp, 8, 110);
  EditInvDate2 = dateEdit("EditInvDate2", "LabelInvDate2Info", x + 30, 110, "Дата окончания срока инвалидности"_cp,
                          LabelInvDate2Info);
  // Undoes the upper case set by the edit helper for these four. EditInvGrp is left out and goes
  // on turning input to upper case.
  for (ui::Edit* e : {EditInvNum, EditInvDate, EditInvDate1, EditInvDate2}) e->Case = ui::CharCase::Normal;
  PanelInv = panel("PanelInv", TabSheetInv, ui::Align::Client);

  // ---- "Дополнительн&ые" ----
  auto* regimes = new ui::GroupBox(this);
  regimes->SetName("GroupBoxSpecialNL");
  regimes->SetParent(TabSheetExtra);
  regimes->SetBounds(4, 4, 584, 56);
  regimes->SetCaption(" &6. Режимы налогообложения "_cp);
  regimes->SetHint("Режимы налогообложения"_cp);
  parent = regimes;
  ComboBoxSpecialNL = list("ComboBoxSpecialNL", 8, 22, 560,
                           {"Обычная система налогообложения"_cp, "УСН (Упрощенная система налогообложения)"_cp,
                            "ЕНВД (Единый налог на вмененный доход)"_cp});

  // ---- the lists ----
  PanelStatus = panel("PanelStatus", TabSheetStatus, ui::Align::Client);
  PanelTiralv = panel("PanelTiralv", TabSheetFunds, ui::Align::Client);
  PanelUved = panel("PanelUved", TabSheetFNS, ui::Align::Client);
  // Makes a heading strip above a list and returns its label, because the control the label should
  // focus does not exist yet. Adding 5 to the name skips "Panel": "PanelStatusTop" gives
  // "LabelStatusTop".
  auto caption = [&](ui::WinControl* sheet, const char* name, std::string_view text) {
    auto* p = panel(name, sheet, ui::Align::Top);
    p->SetHeight(22);
    auto* l = new ui::Label(this);
    l->SetName(std::string("Label") + (name + 5));
    l->SetParent(p);
    l->SetBounds(8, 4, 500, 13);
    l->SetCaption(text);
    return l;
  };
  ui::Label* statusCaption = caption(TabSheetStatus, "PanelStatusTop", " &5. Периоды действия \"Статуса\": "_cp);
  ui::Label* tiralvCaption = caption(TabSheetFunds, "PanelTiralvTop",
                                     " &5. Периоды действия \"Кода взносов во внебюджетные фонды\": "_cp);
  caption(TabSheetFNS, "PanelUvedTop", "Список уведомлений о праве на вычеты и/или уменьшение налога"_cp);
  ui::Label* categoryCaption = caption(PanelSpecialPFCategory, "PanelCategoryTop",
                                       " &5. Периоды действия \"Категории\": "_cp);
  auto* categoryList = panel("PanelCategoryList", PanelSpecialPFCategory, ui::Align::Client);
  // The panels must exist before these calls. A list number without a call would leave a null
  // entry in Masters, which ListShow dereferences when a card is loaded, so a new list needs its
  // line here too.
  MasterMake(vantor::kListService, PanelColvi);
  MasterMake(vantor::kListInv, PanelInv);
  MasterMake(vantor::kListCategory, categoryList);
  MasterMake(vantor::kListStatus, PanelStatus);
  MasterMake(vantor::kListTiralv, PanelTiralv);
  MasterMake(vantor::kListNotice, PanelUved);
  // Ties the "&5" in the heading to the list, so the shortcut moves the focus there. It can be set
  // only now that MasterMake has created the list box.
  categoryCaption->FocusControl = Masters[vantor::kListCategory]->List->ListBox;
  statusCaption->FocusControl = Masters[vantor::kListStatus]->List->ListBox;
  tiralvCaption->FocusControl = Masters[vantor::kListTiralv]->List->ListBox;
  Masters[vantor::kListNotice]->List->HeaderDown->SetVisible(true);

  // ---- "Гру&ппа" ----
  PanelGroup = panel("PanelGroup", TabSheetGroup, ui::Align::Client);
  GrpPanel = std::make_unique<TGrpPanel>(PanelGroup);
  // Tells the panel which row kinds are cards and which are groups, and which field gives the
  // name, using the card file's own constants.
  GrpPanel->CardKind = vantor::kKindCard;
  GrpPanel->GroupKind = vantor::kKindGroup;
  GrpPanel->NameField = std::string(vantor::kGroupName);
  vantor::ImagesOf(*GrpPanel->List->Images, {"Image09", "Image90", "ImageNormal"});
  GrpPanel->BitBtnAdd->SetGlyph(vantor::Picture("ImageAdd"));
  GrpPanel->BitBtnDel->SetGlyph(vantor::Picture("ImageDel"));

  // Hooked up last, since both handlers use controls from several pages and the group panel.
  OnActivate = [this](ui::Object*) { FormActivate(); };
  OnKeyPress = [this](ui::Object*, char& key) { FormKeyPress(key); };
  // Replaces the filler captions with notes worked out from the boxes' present texts.
  LabelsShow();
}

// The form's handlers go first, so that no activation or key press reaches members being torn
// down. The lists and the group panel are then released while the panels they were built on still
// exist, as those belong to the base part of the window, destroyed afterwards. The group panel's
// Use is cleared before the panel itself, and the window's own Use comes last.
TFormVantorCard::~TFormVantorCard() {
  OnActivate = nullptr;
  OnKeyPress = nullptr;
  for (auto& m : Masters) m.reset();
  if (GrpPanel) GrpPanel->Use = nullptr;
  GrpPanel.reset();
  Use = nullptr;
}

// ---- Lists ----

void TFormVantorCard::MasterMake(int list, ui::Panel* panel) {
  auto master = std::make_unique<TQzMaster>(panel);
  TQzMaster& m = *master;
  // Stored before the set-up goes on, because ColumnsFill, ListShow and ButtonsShow look the
  // master up by its number. The reference "m" stays valid: the move hands over the pointer, not
  // the object.
  Masters[std::size_t(list)] = std::move(master);
  vantor::ImagesOf(*m.List->Images, {"Image09", "Image90", "ImageNormal"});
  m.BitBtnAdd->SetGlyph(vantor::Picture("ImageAdd"));
  m.BitBtnEdit->SetGlyph(vantor::Picture("ImageCardEdit"));
  m.BitBtnDel->SetGlyph(vantor::Picture("ImageDel"));
  m.OnFill = [this, list](TQzMaster&, TQzMasterColLi&) { ColumnsFill(list); };
  // The cells hold the text from CellValue; this hook exchanges it for the form meant for the eye.
  // "text" is both the input and the result.
  m.OnCellText = [list](TQzMaster&, TQzMasterColLi&, std::int32_t column, std::int32_t, std::string& text) {
    text = TCardEditor::CellShown(list, column, text);
  };
  // The three commands differ only in the Editor method passed on; ListCommand does the exchange
  // with the model around it.
  m.OnAdd = [this, list](TQzMaster&) { ListCommand(list, &TCardEditor::RowAdd); };
  m.OnEdit = [this, list](TQzMaster&) { ListCommand(list, &TCardEditor::RowEdit); };
  m.OnDelete = [this, list](TQzMaster&) { ListCommand(list, &TCardEditor::RowDelete); };
  m.OnKey = [](TQzMaster&, ui::Key& key, ui::ShiftState shift) { return QzMasterKeyAction(key, shift); };
  // Keeps the model's chosen row in step with the list. During a refill the row changes come from
  // the code and not from the user, so they are ignored; ListShow restores the selection and the
  // buttons itself.
  m.List->OnChangeRow = [this, list](ui::Object*, std::int32_t row) {
    if (filling_) return;
    Editor.V.Lists[std::size_t(list)].Selected = row;
    ButtonsShow(list);
  };
  // Comes after the hooks, because the columns are supplied through OnFill. The rows follow, since
  // cells are added by column number.
  m.Refill();
  ListShow(list);
}

// Builds the chain of columns from the last to the first, as each new column is given the one that
// follows it. For the disability list with its 5 columns the order of creation is 6, 5, 4, 3, 2,
// 1, 0. Column 0 is the narrow picture column and the highest number is an empty one at the end.
void TFormVantorCard::ColumnsFill(int list) {
  TQzMasterColLi& l = *Masters[std::size_t(list)]->List;
  const std::vector<TListColumn>& columns = ListColumns(list);
  l.MessagePaint(S("Ожидайте..."_cp));
  l.BeginUpdate();
  l.ColumnsClear();
  TQzColLiItem* chain = TQzColLi::ColumnAdd({.Number = int(columns.size()) + 1, .Width = 10});
  for (int column = int(columns.size()); column >= 1; --column) {
    // Column 0 is not in the table, so column n is described by entry n - 1.
    const TListColumn& c = columns[std::size_t(column - 1)];
    chain = TQzColLi::ColumnAdd({.Number = column,
                                 .WidthKind = c.Kind,
                                 .Width = c.Width,
                                 .WidthText = S(c.Sample),
                                 .Caption = S(c.Caption),
                                 .CaptionAlign = kColAlignCenter,
                                 .ValueMode = kColKeepCellText,
                                 .Next = chain});
  }
  chain = TQzColLi::ColumnAdd({.Number = 0, .Width = 16, .ValueMode = kColKeepCellText, .CellImage = 2, .Next = chain});
  // The chain now starts at column 0 and is hung behind the list's head entry; until this line the
  // list knows nothing of the new columns.
  l.Columns->Next = chain;
  l.ColumnsBuild();
  l.ColumnsFit();
  l.EndUpdate();
}

// Rebuilds a list's rows from the model and puts the selection back. The chosen row is saved first
// and written back at the end, so the refill cannot change it, whatever rows the list passes
// through meanwhile.
void TFormVantorCard::ListShow(int list) {
  vantor::TRows& rows = Editor.V.Lists[std::size_t(list)];
  TQzMasterColLi& l = *Masters[std::size_t(list)]->List;
  const int selected = rows.Selected;
  const int columns = TCardEditor::ColumnCount(list);
  // Makes OnChangeRow return at once until the rows are complete. It has to be cleared again
  // below, or later choices by the user would no longer reach the model.
  filling_ = true;
  l.BeginUpdate();
  l.Clear();
  for (const vantor::TRow& row : rows.Rows) {
    // A row needs a cell for each column that ColumnsFill made: the picture, the values and the
    // empty last one. A list with 5 value columns gets 7 cells before RowAdd closes the row.
    l.CellAdd(0, "");
    for (int c = 1; c <= columns; ++c) l.CellAdd(c, TCardEditor::CellValue(list, c, row));
    l.CellAdd(columns + 1, "");
    l.RowAdd();
  }
  l.TotalsRecount();
  l.Sort();
  l.RowSelect(selected);
  l.EndUpdate();
  filling_ = false;
  rows.Selected = selected;
  // Needed here because the hook that normally updates the buttons was switched off during the
  // refill.
  ButtonsShow(list);
}

// Adding is possible at all times; editing and deleting need a chosen row, and a negative Selected
// means there is none.
void TFormVantorCard::ButtonsShow(int list) {
  TQzMaster& m = *Masters[std::size_t(list)];
  const bool row = Editor.V.Lists[std::size_t(list)].Selected >= 0;
  m.BitBtnAdd->SetEnabled(true);
  m.BitBtnEdit->SetEnabled(row);
  m.BitBtnDel->SetEnabled(row);
}

void TFormVantorCard::ListCommand(int list, bool (TCardEditor::*command)(int)) {
  TQzMasterColLi& l = *Masters[std::size_t(list)]->List;
  // The row is taken from the list itself just before the command, which works on the model's
  // Selected.
  Editor.V.Lists[std::size_t(list)].Selected = l.SelectedRow();
  ToModel();
  const bool changed = (Editor.*command)(list);
  // a refused period may have closed an open one all the same
  ListShow(list);
  // Without a change the text boxes are left alone. After one, FromModel rewrites them too, as a
  // command on a period may also alter values shown outside the list.
  if (!changed) return;
  FromModel();
}

// ---- Model and controls ----

void TFormVantorCard::LabelsShow() {
  // The notes are worked out afresh from the boxes, not from the model, so the method can run
  // before a card is loaded.
  LabelINNInfo->SetCaption(vantor::InnInfo(EditINN->Text()));
  LabelPFNInfo->SetCaption(vantor::PfnInfo(EditPFN->Text()));
  LabelDocNumInfo->SetCaption(vantor::DocNumInfo(EditDocSer->Text(), EditDocNum->Text()));
  LabelINNOtherInfo->SetCaption(vantor::LengthInfo(EditINNOther->Text()));
  for (auto [e, l] : {std::pair{EditDateBorn, LabelDateBornInfo},
                      {EditDocDate, LabelDocDateInfo},
                      {EditInvDate, LabelInvDateInfo},
                      {EditInvDate1, LabelInvDate1Info},
                      {EditInvDate2, LabelInvDate2Info},
                      {EditJobDate, LabelJobDateInfo}})
    l->SetCaption(WeekdayInfo(e->Text()));
}

void TFormVantorCard::DisplaysShow() {
  const vantor::TCardValues& v = Editor.V;
  EditDoc->SetText(v.DocShown);
  EditCitizen->SetText(v.CitizenShown);
  EditKimsa->SetText(v.AddressRusShown);
  EditAOtherCountry->SetText(v.ResidenceShown);
  EditSpecialPFKimsa->SetText(v.AddressFactShown);
  EditSpecialPFCategory->SetText(v.CategoryShown);
  // The tax number of the other country can be edited only for a foreign citizen. The box is made
  // read-only and grey, not emptied: its text stays, and ToModel goes on reading it.
  const bool foreign = vantor::CitizenForeign(v.Citizen);
  LabelINNOther->SetEnabled(foreign);
  LabelINNOtherInfo->SetEnabled(foreign);
  EditINNOther->SetReadOnly(!foreign);
  EditINNOther->SetColor(foreign ? ui::clr::Window : ui::clr::BtnFace);
  // A residence code that converts to 0 counts as no country, and then there is nothing to clear.
  BitBtnAOtherCountryClear->SetEnabled(TextToInt(v.Residence) != 0);
}

// Overwrites every input box, so anything typed since the last ToModel is lost; callers that react
// to the user run ToModel first. The lists are not touched here: they are ListShow's work. A new
// field needs a line both here and in ToModel.
void TFormVantorCard::FromModel() {
  const vantor::TCardValues& v = Editor.V;
  EditCode->SetText(v.Code);
  EditNumber->SetText(v.Number);
  EditName->SetText(v.Surname);
  EditName1->SetText(v.Name);
  EditName2->SetText(v.Patronymic);
  EditINN->SetText(v.Inn);
  EditPFN->SetText(v.Pfn);
  ComboBoxSex->SetItemIndex(v.Sex);
  EditDateBorn->SetText(v.BirthDate);
  EditDocSer->SetText(v.DocSeries);
  EditDocNum->SetText(v.DocNumber);
  EditDocDate->SetText(v.DocDate);
  EditDocGive->SetText(v.DocGive);
  ComboBoxStatus->SetItemIndex(v.Status);
  EditStatusDoc->SetText(v.StatusDoc);
  EditAOther->SetText(v.AddressOther);
  EditINNOther->SetText(v.InnOther);
  EditInvNum->SetText(v.InvNum);
  EditInvDate->SetText(v.InvDate);
  EditInvGrp->SetText(v.InvGrp);
  EditInvDate1->SetText(v.InvDate1);
  EditInvDate2->SetText(v.InvDate2);
  EditSpecialPFTel->SetText(v.Tel);
  EditSpecialPFBornCountry->SetText(v.BornCountry);
  EditSpecialPFBornRegion->SetText(v.BornRegion);
  EditSpecialPFBornDistrict->SetText(v.BornDistrict);
  EditSpecialPFBornTown->SetText(v.BornTown);
  EditJobName->SetText(v.JobName);
  EditJobDate->SetText(v.JobDate);
  ComboBoxSpecialNL->SetItemIndex(v.SpecialNL);
  DisplaysShow();
  LabelsShow();
}

// The counterpart of FromModel, with deliberate gaps: the code is not read back, and neither are
// the display boxes, whose values the Editor commands set in the model directly.
void TFormVantorCard::ToModel() {
  vantor::TCardValues& v = Editor.V;
  v.Number = EditNumber->Text();
  v.Surname = EditName->Text();
  v.Name = EditName1->Text();
  v.Patronymic = EditName2->Text();
  v.Inn = EditINN->Text();
  v.Pfn = EditPFN->Text();
  v.Sex = ComboBoxSex->ItemIndex();
  v.BirthDate = EditDateBorn->Text();
  v.DocSeries = EditDocSer->Text();
  v.DocNumber = EditDocNum->Text();
  v.DocDate = EditDocDate->Text();
  v.DocGive = EditDocGive->Text();
  v.Status = ComboBoxStatus->ItemIndex();
  v.StatusDoc = EditStatusDoc->Text();
  v.AddressOther = EditAOther->Text();
  v.InnOther = EditINNOther->Text();
  v.InvNum = EditInvNum->Text();
  v.InvDate = EditInvDate->Text();
  v.InvGrp = EditInvGrp->Text();
  v.InvDate1 = EditInvDate1->Text();
  v.InvDate2 = EditInvDate2->Text();
  v.Tel = EditSpecialPFTel->Text();
  v.BornCountry = EditSpecialPFBornCountry->Text();
  v.BornRegion = EditSpecialPFBornRegion->Text();
  v.BornDistrict = EditSpecialPFBornDistrict->Text();
  v.BornTown = EditSpecialPFBornTown->Text();
  v.JobName = EditJobName->Text();
  v.JobDate = EditJobDate->Text();
  v.SpecialNL = ComboBoxSpecialNL->ItemIndex();
}

void TFormVantorCard::RecordToForm(TQzBase& record) {
  LoadedCode = record.FieldGet(vantor::kCardKey, "");
  // RowKey takes precedence when it is set; otherwise the code just read from the record is used.
  // With an empty RowKey and a record coded "15", the card is loaded under "15".
  vantor::CardLoad(record, Editor.V, RowKey.empty() ? LoadedCode : RowKey);
  // Has to come before FromModel, which copies the shown texts of the document, addresses and
  // countries out of the model.
  Editor.ShowAll();
  FromModel();
  // From here on the code can be seen but not edited.
  EditCode->SetEnabled(false);
  EditCode->SetColor(ui::clr::BtnFace);
  for (int list = 0; list < vantor::kListCount; ++list) ListShow(list);
  // Taken last, once the controls are filled. It is the starting state in the same form that Texts
  // gives later, so the two can be compared field by field.
  Loaded = Texts();
}

void TFormVantorCard::FormToRecord(TQzBase& record) {
  // Done here again, so the record gets the boxes' present contents without relying on an earlier
  // handler.
  ToModel();
  vantor::CardStore(Editor.V, record);
}

TVantorCardTexts TFormVantorCard::Texts() const {
  // Filled by position, so the order must follow the members of TVantorCardTexts. Five values come
  // from the boxes and include unsaved typing; Fns and Pfr have no box and come from the model.
  return {EditNumber->Text(), EditName->Text(), EditName1->Text(),   EditName2->Text(),
          Editor.V.Fns,       Editor.V.Pfr,     EditDateBorn->Text()};
}

std::string TFormVantorCard::CodeText() const { return EditCode->Text(); }

// ---- Handlers ----

void TFormVantorCard::Command(bool (TCardEditor::*command)(), ui::WinControl* next) {
  // The typed text is saved to the model first, because FromModel rewrites the boxes afterwards.
  // That happens even when the command reports no change, so the boxes always agree with the model
  // on return. The focus moves on only after a change, and only if the next control can take it.
  ToModel();
  const bool changed = (Editor.*command)();
  FromModel();
  if (changed && next != nullptr && next->CanFocus()) SetActiveControl(next);
}

// Each activation leads back to the main page and the card number. The page is switched first, as
// a control on a hidden page cannot take the focus.
void TFormVantorCard::FormActivate() {
  PageControl1->SetActivePage(TabSheetMain);
  SetActiveControl(EditNumber);
}

// Trims the patronymic and lets SexOfPatronymic set the sex from it, given the present choice as
// well. Only the controls change; the model learns of it at the next ToModel.
void TFormVantorCard::EditName2Exit() {
  EditName2->SetText(StrTrim(EditName2->Text()));
  ComboBoxSex->SetItemIndex(vantor::SexOfPatronymic(EditName2->Text(), ComboBoxSex->ItemIndex()));
}

// Makes "+" a key for walking through the card. Clearing the key keeps the sign out of the focused
// box. At three places the walk jumps to another page, which closes a circle: main page,
// disability, group, main page; elsewhere it goes to the next control.
void TFormVantorCard::FormKeyPress(char& key) {
  if (key != '+') return;
  key = 0;
  ui::WinControl* at = ActiveControl();
  // The page is opened before CanFocus is asked, since the answer depends on the control being on
  // view.
  auto go = [this](ui::TabSheet* page, ui::WinControl* c) {
    PageControl1->SetActivePage(page);
    if (c->CanFocus()) SetActiveControl(c);
  };
  if (at == EditAOther) {
    go(TabSheetInv, EditInvNum);
  } else if (at == EditInvDate2) {
    go(TabSheetGroup, GrpPanel->List->ListBox);
  } else if (at == GrpPanel->BitBtnDel || (at == GrpPanel->BitBtnAdd && !GrpPanel->BitBtnDel->Enabled())) {
    // Reached from the Delete button, or from Add when Delete is disabled: in that case Add is the
    // last stop, and the walk would not close otherwise.
    go(TabSheetMain, EditNumber);
  } else {
    SelectNext(true);
  }
}

void TFormVantorCard::PlaceShow(const vantor::TCardPlace& place) {
  using C = vantor::TCardControl;
  // Indexed by the number of place.Page without a check, so the order must be that of the
  // enumeration; a new page has to be entered at the same position in both.
  ui::TabSheet* pages[] = {TabSheetGroup, TabSheetMain, TabSheetStatus, TabSheetFNS,  TabSheetPFR,
                           TabSheetFunds, TabSheetJob,  TabSheetInv,    TabSheetExtra};
  PageControl1->SetActivePage(pages[int(place.Page)]);
  // Stays null for None, in which case the page is opened and the focus is left where it is.
  ui::WinControl* c = nullptr;
  switch (place.Control) {
    case C::EditNumber: c = EditNumber; break;
    case C::EditName: c = EditName; break;
    case C::EditName1: c = EditName1; break;
    case C::EditName2: c = EditName2; break;
    case C::EditINN: c = EditINN; break;
    case C::EditPFN: c = EditPFN; break;
    case C::EditDateBorn: c = EditDateBorn; break;
    case C::ButtonDoc: c = ButtonDoc; break;
    case C::EditDocSer: c = EditDocSer; break;
    case C::EditDocDate: c = EditDocDate; break;
    case C::ButtonCitizen: c = ButtonCitizen; break;
    case C::ButtonKimsa: c = ButtonKimsa; break;
    case C::ButtonAOtherCountry: c = ButtonAOtherCountry; break;
    case C::EditAOther: c = EditAOther; break;
    case C::ButtonFIOforFNS: c = ButtonFIOforFNS; break;
    case C::ButtonFIOforPFR: c = ButtonFIOforPFR; break;
    case C::EditInvDate: c = EditInvDate; break;
    case C::EditInvDate1: c = EditInvDate1; break;
    case C::EditInvDate2: c = EditInvDate2; break;
    case C::EditJobDate: c = EditJobDate; break;
    case C::ServiceList: c = Masters[vantor::kListService]->List->ListBox; break;
    case C::StatusList: c = Masters[vantor::kListStatus]->List->ListBox; break;
    case C::TiralvList: c = Masters[vantor::kListTiralv]->List->ListBox; break;
    case C::None: break;
  }
  if (c != nullptr && c->CanFocus()) SetActiveControl(c);
}

// Decides whether the window may close. FromModel runs in both cases, so values altered during the
// confirmation are shown. If saving is confirmed, the modal result ends the window, and writing
// the record is left to FormToRecord; if not, the window stays open and PlaceShow goes to the page
// and control reported in "place".
void TFormVantorCard::BitBtnOKClick() {
  ToModel();
  vantor::TCardPlace place;
  const bool save = vantor::ConfirmSave(Editor, place);
  FromModel();
  if (save) SetModalResult(ui::mrOk);
  else PlaceShow(place);
}
